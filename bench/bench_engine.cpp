// Benchmarks of the formula engine: recognising and compiling texts of up to
// 255 characters, and evaluating compiled formulas beside the same formulas
// written by hand, with the ratio of the two printed after the table.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "expr/Build.h"
#include "expr/Pars.h"

#ifdef TOLVANE_HAVE_MUPARSER
#include <muParser.h>
#endif

using namespace tolvane;

namespace {

// ---------------------------------------------------------------------------
// Texts of up to 255 characters, the longest the engine takes: the shapes
// that cost the recogniser and the translation the most.  Each case is named
// by what it measures: its decision, its shape and its length.

enum class Outcome {
    kAccepted,        // recognised and compiled
    kRefused,         // refused by the recogniser
    kRefusedAtLimit,  // recognised, refused at the translation's depth or width
};

struct LongText {
    const char* shape;
    std::string text;
    Outcome outcome;
};

std::string Repeat(const std::string& unit, const std::string& tail) {
    std::string s;
    while (s.size() + unit.size() + tail.size() <= kMaxFormulaLength) s += unit;
    return s + tail;
}

// Brings a formula up to exactly kMaxFormulaLength characters by putting
// brackets around its last x; for an odd difference that x is written as
// the number "1." first.
std::string PadToLimit(std::string text) {
    const std::size_t at = text.rfind('x');
    std::size_t missing = kMaxFormulaLength - text.size();
    std::string operand = "x";
    if (missing % 2) {
        operand = "1.";
        --missing;
    }
    return text.substr(0, at) + std::string(missing / 2, '(') + operand + std::string(missing / 2, ')') +
           text.substr(at + 1);
}

const char* const kNames1[] = {"cos", "sin",  "exp",  "ln", "arctan", "sqrt", "abs",    "heav",
                               "ph",  "sinh", "cosh", "fr", "tan",    "tanh", "arcsin", "arccos"};
const char* const kNames2[] = {"min", "max", "arg", "r", "lt", "le", "eq", "ne"};  // rn, rm reseed

std::vector<LongText> LongTexts() {
    std::vector<LongText> t;

    // Accepted worst cases, each within the translation's limits: 30 levels
    // of steps, 50 steps on a level.
    t.push_back({"deep_nesting", std::string(127, '(') + "x" + std::string(127, ')'), Outcome::kAccepted});
    std::string calls = "x";
    for (int level = 0; level < MaxStepLevel; ++level) calls = std::string(kNames1[level % 16]) + "(" + calls + ")";
    t.push_back({"nested_calls", PadToLimit(calls), Outcome::kAccepted});
    // 31 terms: the left-grouped sum reaches the deepest level.
    std::string sum;
    for (int term = 0; term < MaxStepLevel; ++term) sum += std::to_string(100000 + 7919 * term).insert(1, ".") + "+";
    t.push_back({"long_sum", PadToLimit(sum + "x"), Outcome::kAccepted});
    // Every function once, then the longest names: 30 terms, so that the
    // calls of the first two stand on the deepest level.
    std::vector<std::string> terms;
    for (const char* name : kNames1) terms.push_back(std::string(name) + "(x)");
    for (const char* name : kNames2) terms.push_back(std::string(name) + "(x,y)");
    for (const char* name : {"arctan", "arcsin", "arccos", "sinh", "cosh", "tanh"})
        terms.push_back(std::string(name) + "(x)");
    std::string many = terms[0];
    for (std::size_t k = 1; k < terms.size(); ++k) many += "+" + terms[k];
    t.push_back({"many_calls", PadToLimit(many), Outcome::kAccepted});
    // A balanced sum of 64 terms: 32 steps on its widest level.
    std::string wide = "x";
    for (int doubling = 0; doubling < 6; ++doubling) wide = "(" + wide + "+" + wide + ")";
    t.push_back({"wide_sum", PadToLimit(wide.substr(1, wide.size() - 2)), Outcome::kAccepted});
    // One literal: every range of it is tried as a number.
    std::string digits;
    while (digits.size() < 128) digits += "0123456789";
    t.push_back(
        {"long_number", "1" + digits.substr(0, 119) + "." + digits.substr(0, 128) + "e-1234", Outcome::kAccepted});

    // The recogniser's longest searches; the translation then stops at its
    // deepest level.
    t.push_back({"chain_plus", Repeat("x+", "x"), Outcome::kRefusedAtLimit});
    t.push_back({"chain_minus", Repeat("x-", "x"), Outcome::kRefusedAtLimit});
    t.push_back({"chain_times", Repeat("x*", "x"), Outcome::kRefusedAtLimit});
    t.push_back({"chain_power", Repeat("x^", "x"), Outcome::kRefusedAtLimit});
    t.push_back({"chain_mixed", Repeat("x+x*x^", "x"), Outcome::kRefusedAtLimit});
    t.push_back({"minus_ones", Repeat("1-", "1"), Outcome::kRefusedAtLimit});
    t.push_back({"power_signs", Repeat("2^-", "2"), Outcome::kRefusedAtLimit});
    t.push_back({"exponent_forms", Repeat("1e-1-", "1"), Outcome::kRefusedAtLimit});
    std::string commas = "x";
    while (commas.size() + 8 <= kMaxFormulaLength) commas = "max(" + commas + ",x)";
    t.push_back({"nested_commas", commas, Outcome::kRefusedAtLimit});
    std::string args = "x";
    while (args.size() + 8 <= kMaxFormulaLength) args = "min(x," + args + ")";
    t.push_back({"right_commas", args, Outcome::kRefusedAtLimit});

    // Refusals that the recogniser reaches only at the end of its search.
    t.push_back({"signs_points", Repeat("---.", ""), Outcome::kRefused});
    t.push_back({"minus_points", Repeat("-.", "."), Outcome::kRefused});
    t.push_back({"sum_missing_last_term", Repeat("x+", ""), Outcome::kRefused});
    return t;
}

// Whether the engine decides the text as the case says; a case that
// measures something else than its name says is an error of the benchmark.
bool DecidedAsNamed(const LongText& t) {
    SetRecogniserTexts(t.text, "xyz", "abcdef");
    TRangeInfo info{};
    const bool recognised = Classify(1, static_cast<int>(FormulaText().size()), info);
    bool error = false;
    const TCompiledPtr e = CompileOwned(t.text, "xyz", "abcdef", error);
    const bool atLimit = error && e->VarSlots[0] != nullptr;
    const bool sizeOk = t.text.size() <= static_cast<std::size_t>(kMaxFormulaLength);
    switch (t.outcome) {
        case Outcome::kAccepted:
            return sizeOk && recognised && !error;
        case Outcome::kRefused:
            return sizeOk && !recognised && error && !atLimit;
        case Outcome::kRefusedAtLimit:
            return sizeOk && recognised && atLimit;
    }
    return false;
}

std::string CaseName(const LongText& t, bool compiling) {
    const char* decision = "accepted_";
    if (t.outcome == Outcome::kRefused)
        decision = "refused_";
    else if (t.outcome == Outcome::kRefusedAtLimit && compiling)
        decision = "refused_at_limit_";
    return decision + std::string(t.shape) + "_" + std::to_string(t.text.size());
}

void BM_Recognise(benchmark::State& state, std::string text) {
    for (auto _ : state) {
        SetRecogniserTexts(text, "xyz", "abcdef");
        TRangeInfo info{};
        benchmark::DoNotOptimize(Classify(1, static_cast<int>(FormulaText().size()), info));
    }
}

void BM_Compile(benchmark::State& state, std::string text) {
    for (auto _ : state) {
        bool error = false;
        TCompiledPtr e = CompileOwned(text, "xyz", "abcdef", error);
        benchmark::DoNotOptimize(e.get());
    }
}

bool RegisterLongTexts() {
    bool ok = true;
    for (const LongText& t : LongTexts()) {
        if (!DecidedAsNamed(t)) {
            std::fprintf(stderr, "bench_engine: %s is not decided as its name says\n", CaseName(t, true).c_str());
            ok = false;
        }
        benchmark::RegisterBenchmark(("BM_Recognise/" + CaseName(t, false)).c_str(), BM_Recognise, t.text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Compile/" + CaseName(t, true)).c_str(), BM_Compile, t.text)
            ->Unit(benchmark::kMicrosecond);
    }
    return ok;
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
             return 1 + x + x * x / 2 + x * x * x / 6 + (x * x) * (x * x) / 24 + x * x * x * x * x / 120;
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
    if (error) {
        state.SkipWithError("the formula is refused");
        return;
    }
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

void RegisterFormulaSet() {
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
}

// The console table, followed by the evaluator's time over the hand-written
// code's for every formula both were run for: the figure to compare between
// machines and runs.  The median of repetitions when there are any.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            if (median || !fromMedian_.count(name)) times_[name] = run.GetAdjustedCPUTime();
            if (median) fromMedian_.insert(name);
        }
    }

    void Finalize() override {
        bool header = false;
        for (const Formula& f : FormulaSet()) {
            const std::string base = std::string("Eval/") + f.name;
            const auto engine = times_.find(base + "/tolvane");
            const auto hand = times_.find(base + "/hand");
            if (engine == times_.end() || hand == times_.end() || hand->second <= 0) continue;
            if (!header) {
                GetOutputStream() << "\nevaluator over hand-written long double code (CPU time):\n";
                header = true;
            }
            char line[160];
            std::snprintf(line, sizeof line, "%-10s %-44s %9.1f ns %9.1f ns   x%.2f\n", base.c_str(),
                          f.text.size() > 44 ? (f.text.substr(0, 41) + "...").c_str() : f.text.c_str(), engine->second,
                          hand->second, engine->second / hand->second);
            GetOutputStream() << line;
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> fromMedian_;
};

// The ratio table is for the console; any other format is left as Google
// Benchmark writes it.
bool ConsoleFormat(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_format=", 0) == 0) return arg == "--benchmark_format=console";
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterFormulaSet();
    if (!RegisterLongTexts()) return 1;
    const bool console = ConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (console) {
        RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                     : benchmark::ConsoleReporter::OO_Tabular);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
