// Benchmarks of the formula engine: deciding and compiling texts of up to
// 255 characters, and evaluating compiled formulas.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "expr/Build.h"
#include "expr/Pars.h"

#ifdef TOLVANE_HAVE_MUPARSER
#include <muParser.h>
#endif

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
        TCompiledPtr e = CompileOwned(text, "xyz", "abcdef", error);
        benchmark::DoNotOptimize(e.get());
    }
}

// ---------------------------------------------------------------------------
// Evaluation of the formula set, beside the same formulas written by hand
// over long double (the limit for an 80-bit evaluator) and a well-known
// double-precision evaluator.
std::string F8() {
    std::string s = "x";
    for (int i = 1; i < 31; ++i) s += "+x";
    return s;
}

struct Formula {
    const char* name;
    std::string text;
    long double (*hand)(long double);
};

const std::vector<Formula>& FormulaSet() {
    static const std::vector<Formula> set = {
        {"F1", "x^2", [](long double x) { return x * x; }},
        {"F2", "x*x+2*x+1", [](long double x) { return x * x + 2 * x + 1; }},
        {"F3", "sin(x)*exp(-x/10)+cos(2*x)",
         [](long double x) { return std::sin(x) * std::exp(-x / 10) + std::cos(2 * x); }},
        {"F4", "sqrt(abs(x))+ln(x+1)",
         [](long double x) {
             const long double a = std::fabs(x), b = x + 1;
             return (a > 0 ? std::sqrt(a) : 0.0L) + (b > 0 ? std::log(b) : 0.0L);
         }},
        {"F5", "1+x+x^2/2+x^3/6+x^4/24+x^5/120",
         [](long double x) {
             return 1 + x + x * x / 2 + x * x * x / 6 + (x * x) * (x * x) / 24 +
                    x * x * x * x * x / 120;
         }},
        {"F6", "max(sin(x),cos(x))*min(x,3)",
         [](long double x) {
             const long double s = std::sin(x), c = std::cos(x);
             return (c > s ? c : s) * (x < 3 ? x : 3);
         }},
        {"F7", "((x+1)*(x-1)+(x+2)*(x-2))/((x+3)*(x-3)+1)",
         [](long double x) {
             const long double d = (x + 3) * (x - 3) + 1;
             return d == 0 ? 0.0L : ((x + 1) * (x - 1) + (x + 2) * (x - 2)) / d;
         }},
        {"F8", F8(),
         [](long double x) {
             long double s = x;
             for (int i = 1; i < 31; ++i) s += x;
             return s;
         }},
    };
    return set;
}

// x sweeps [0, 10) so that nothing can be hoisted out of the loop.
constexpr long double kStep = 10.0L / 1024;

void BM_Evaluate(benchmark::State& state, const Formula* f) {
    bool error = false;
    const TCompiledPtr e = CompileOwned(f->text, "xyz", "abcdef", error);
    const TValue ones[kParameterCount] = {1, 1, 1, 1, 1, 1};
    SetParameters(*e, ones);
    int i = 0;
    for (auto _ : state) {
        const TValue x = (i++ & 1023) * kStep;
        benchmark::DoNotOptimize(Evaluate(*e, x, 0, 0));
    }
}

void BM_Hand(benchmark::State& state, const Formula* f) {
    int i = 0;
    auto* volatile fn = f->hand;  // called like the evaluator: not inlined away
    for (auto _ : state) {
        const long double x = (i++ & 1023) * kStep;
        benchmark::DoNotOptimize(fn(x));
    }
}

void BM_CompileFormula(benchmark::State& state, const Formula* f) {
    for (auto _ : state) {
        bool error = false;
        TCompiledPtr e = CompileOwned(f->text, "xyz", "abcdef", error);
        benchmark::DoNotOptimize(e.get());
    }
}

#ifdef TOLVANE_HAVE_MUPARSER
// The other evaluator writes ln as "ln" and knows no "^" special cases; its
// formulas are the same texts.
void BM_MuparserEval(benchmark::State& state, const Formula* f) {
    mu::Parser p;
    double x = 0;
    p.DefineVar("x", &x);
    p.SetExpr(f->text);
    int i = 0;
    for (auto _ : state) {
        x = static_cast<double>((i++ & 1023) * kStep);
        benchmark::DoNotOptimize(p.Eval());
    }
}

void BM_MuparserParse(benchmark::State& state, const Formula* f) {
    double x = 0;
    for (auto _ : state) {
        mu::Parser p;
        p.DefineVar("x", &x);
        p.SetExpr(f->text);
        benchmark::DoNotOptimize(p.Eval());  // parsing happens at the first evaluation
    }
}
#endif

const int registered = [] {
    for (const Formula& f : FormulaSet()) {
        const std::string n = f.name;
        benchmark::RegisterBenchmark(("Eval/" + n + "/tolvane").c_str(), BM_Evaluate, &f);
        benchmark::RegisterBenchmark(("Eval/" + n + "/hand").c_str(), BM_Hand, &f);
#ifdef TOLVANE_HAVE_MUPARSER
        benchmark::RegisterBenchmark(("Eval/" + n + "/muparser").c_str(), BM_MuparserEval, &f);
#endif
        benchmark::RegisterBenchmark(("Compile/" + n + "/tolvane").c_str(), BM_CompileFormula, &f)
            ->Unit(benchmark::kMicrosecond);
#ifdef TOLVANE_HAVE_MUPARSER
        benchmark::RegisterBenchmark(("Compile/" + n + "/muparser").c_str(), BM_MuparserParse, &f)
            ->Unit(benchmark::kMicrosecond);
#endif
    }
#ifndef TOLVANE_HAVE_MUPARSER
    std::fprintf(stderr, "muparser not found: its reference benchmarks are skipped\n");
#endif
    return 0;
}();

const int registeredLong = [] {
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
