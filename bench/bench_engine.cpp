// Benchmarks of the formula engine: deciding and compiling texts of up to
// 255 characters, and evaluating compiled formulas.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "expr/Build.h"
#include "expr/Pars.h"

using namespace tolvane;

namespace {

std::string Repeat(const std::string& unit, const std::string& tail) {
    std::string s;
    while (s.size() + unit.size() + tail.size() <= 255) s += unit;
    return s + tail;
}

struct Text {
    const char* name;
    std::string text;
};

// The shapes that make the recogniser search the most, each 255 characters
// or close to it.
std::vector<Text> LongTexts() {
    std::vector<Text> t = {
        {"chain_plus", Repeat("x+", "x")},
        {"chain_minus", Repeat("x-", "x")},
        {"chain_times", Repeat("x*", "x")},
        {"chain_power", Repeat("x^", "x")},
        {"chain_mixed", Repeat("x+x*x^", "x")},
        {"signs_points", Repeat("---.", "")},
        {"minus_points", Repeat("-.", ".")},
        {"minus_ones", Repeat("1-", "1")},
        {"power_signs", Repeat("2^-", "2")},
        {"exponent_forms", Repeat("1e-1-", "1")},
        {"refused_tail", Repeat("x+", "x") + "+"},
    };
    std::string deep(127, '(');
    t.push_back({"deep_brackets", deep + "x" + std::string(127, ')')});
    std::string calls;
    while (calls.size() + 5 + calls.size() / 4 < 255) calls += "sin(";
    t.push_back({"nested_calls", calls + "x" + std::string(calls.size() / 4, ')')});
    std::string commas = "x";
    while (commas.size() + 8 <= 255) commas = "max(" + commas + ",x)";
    t.push_back({"nested_commas", commas});
    std::string args = "x";
    while (args.size() + 8 <= 255) args = "min(x," + args + ")";
    t.push_back({"right_commas", args});
    std::string flat;
    while (flat.size() + 9 <= 255) flat += "max(x,x)+";
    t.push_back({"many_calls", flat + "x"});
    return t;
}

void BM_Decide(benchmark::State& state, std::string text) {
    for (auto _ : state) {
        SetRecogniserTexts(text, "xyz", "abcdef");
        TRangeInfo info{};
        benchmark::DoNotOptimize(Classify(1, static_cast<int>(FormulaText().size()), info));
    }
    state.SetLabel(std::to_string(text.size()) + " chars");
}

void BM_Compile(benchmark::State& state, std::string text) {
    for (auto _ : state) {
        bool error = false;
        TCompiledExpr* e = Compile(text, "xyz", "abcdef", error);
        benchmark::DoNotOptimize(e);
        FreeCompiled(e);
    }
}

const int registered = [] {
    for (const Text& t : LongTexts()) {
        benchmark::RegisterBenchmark((std::string("Decide255/") + t.name).c_str(), BM_Decide, t.text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Compile255/") + t.name).c_str(), BM_Compile, t.text)
            ->Unit(benchmark::kMicrosecond);
    }
    return 0;
}();

}  // namespace

BENCHMARK_MAIN();
