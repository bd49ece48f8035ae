// tolvane-ga's run loop: one run bred generation by generation, its rows
// handed to a sink as they are made, and the summary of the best fitness
// over the runs.  Without Qt and without any file of its own, so that a run
// can be checked on its own and several can run side by side.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ga/Corrida.h"
#include "ga/Esquemas.h"
#include "tools/GaOptions.h"

namespace tolvane::gatool {

// What a run writes, and where the caller keeps what the summary and the
// picture need.
struct TLayout {
    TFormat format = TFormat::Tsv;
    bool individuals = false;  // the table of every individual (tables only)
    bool trace = false;        // one trace line per generation
    bool keep = false;         // the best and average fitness of every generation
    bool rows = true;          // the statistics rows or text blocks
    // The schemata whose rows each generation writes (with the rows) or
    // whose instances each run keeps (for --compare).
    std::vector<std::string> schemata;

    TLayout() = default;
    explicit TLayout(const TOptions& o);
    bool Text() const { return format == TFormat::Text; }
    char Separator() const { return format == TFormat::Csv ? ',' : '\t'; }
};

// Where a run's rows go, in the order they are made.
class TRunSink {
public:
    virtual ~TRunSink() = default;
    // The statistics rows, or the text blocks.
    virtual void Rows(const std::string& text) = 0;
    virtual void Individuals(const std::string& text) = 0;
    virtual void Trace(const std::string& text) = 0;
    virtual void Schemata(const std::string& text) = 0;
    // True when no more generations are wanted (the output failed).
    virtual bool Stopped() = 0;
    // Generation `generation` of `run` was bred and written.
    virtual void Bred(std::int64_t /*run*/, std::int64_t /*generation*/) {}
};

// How a run ended, and what it kept.
struct TRunEnd {
    std::vector<double> best, average;  // per generation bred, when kept
    // Per schema, the instances of every generation bred, when kept.
    std::vector<std::vector<double>> instances;
    std::string failure;          // the failed step's message; "" when none failed
    std::int64_t generation = 0;  // the generation being made when it failed, 0 for the initial one
    bool Failed() const { return !failure.empty(); }
};

// What the schema theorem's bound needs of a run's operators.  The bound
// holds for this algorithm's roulette wheel, one-point crossover and bit
// mutation.
ga::TOperadoresCota BoundOperators(const ga::TAjustes& settings);

// One run numbered `run`: Inicializar, then one generation after another
// until the run ends, the sink is stopped or a step fails.  Draws on the
// calling thread's generator as it stands; `ag` and `formula` go on from
// whatever runs they made before, as in one session of the window.
TRunEnd BreedRun(ga::TGenetico& ag, ga::TFormulaFija& formula, const ga::TAjustes& settings, std::int64_t run,
                 const TLayout& layout, TRunSink& sink);

// Each run on a generator of its own (with --seed or --jobs), so that runs
// may be made in any order and on any thread with the same result.  Run 1
// starts as a single run does: from RandSeed(seed), or without a seed from
// the generator's fixed initial state.  Run r, 2 and on, starts from
// RandSeed(RunSeed(seed, r)), with seed 0 when none was given.
//
// RunSeed is the r-th number of the SplitMix64 sequence started at the
// seed: z = seed + r * 0x9E3779B97F4A7C15, z = (z ^ (z >> 30)) *
// 0xBF58476D1CE4E5B9, z = (z ^ (z >> 27)) * 0x94D049BB133111EB, z ^ (z >>
// 31), modulo 2^64.  A single run with --seed RunSeed(seed, r) repeats run r.
std::uint64_t RunSeed(std::uint64_t seed, std::int64_t run);
// Prepares the calling thread's generator for run `run`.
void SeedRun(bool seeded, std::uint64_t seed, std::int64_t run);
// The same for the options' seed; with --state, run 1 starts from that
// state instead of the fixed initial one.
void SeedRun(const TOptions& o, std::int64_t run);
// The generator of the calling thread set to --state's words.
void StartFrom(const std::array<std::uint64_t, 4>& state);

// The summary after several runs: a header, then one row per generation
// of the best fitness over the runs (best[r][g]: run r+1, generation g+1).
// Each line goes to `write` as it is made; stops early when `stopped`.
void WriteSummary(const std::vector<std::vector<double>>& best, const TLayout& layout,
                  const std::function<void(const std::string&)>& write, const std::function<bool()>& stopped);

}  // namespace tolvane::gatool
