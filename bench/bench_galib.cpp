// A generation of Tolvane's core beside a generation of GAlib, a
// general-purpose C++ genetic algorithm library (Debian's libga-dev), at the
// same settings: 100 chromosomes of 10 bits decoded into [0, 15], roulette
// selection, one-point crossover with probability 0.6, bit mutation with
// probability 0.033, no scaling, no elitism.  Both evaluate each
// chromosome the same way: x^2, or x^2 plus a random 0 or 1 (rn(2,0)), the
// formula that draws a number at every evaluation.  GAlib's objective is
// plain compiled code, so what is compared is the whole generation: the
// engine's steps against a C++ function, and each library's breeding.
#include <benchmark/benchmark.h>
#include <ga/GA1DBinStrGenome.h>
#include <ga/GASimpleGA.h>
#include <ga/garandom.h>

#include <chrono>
#include <limits>
#include <string>

#include "ga/Corrida.h"
#include "rtl/Random.h"

namespace {

using namespace tolvane;

bool gDraws = false;  // the objective adds rn(2,0)

float Objective(GAGenome& g) {
    auto& genome = static_cast<GA1DBinaryStringGenome&>(g);
    unsigned v = 0;
    for (int i = 0; i < genome.length(); ++i) v = v << 1 | static_cast<unsigned>(genome.gene(i));
    const long double x = static_cast<double>(15.0L * v / 1023);
    long double f = x * x;
    if (gDraws) f += GARandomInt(0, 1) == 0 ? 1 : 0;
    return static_cast<float>(f);
}

ga::TAjustes Largest() {
    ga::TAjustes settings;
    settings.TamPoblacion = ga::kMaxPoblacion;
    settings.LongCromosoma = ga::kMaxLongitud;
    settings.MaxGeneraciones = std::numeric_limits<std::int32_t>::max() - 1;
    return settings;
}

// One generation of each per iteration, each timed on its own:
// tolvane/galib is the ratio of their times per generation.
void BM_CoreAgainstGAlib(benchmark::State& state, const std::string& formula, bool draws) {
    gDraws = draws;
    ResetRandom();
    ga::TGenetico ag;
    ga::TFormulaFija function(formula, {0, 15});
    ga::TCorrida run(ag, function, Largest());
    run.Inicializar();

    GA1DBinaryStringGenome genome(10, Objective);
    genome.crossover(GA1DBinaryStringGenome::OnePointCrossover);
    GASimpleGA other(genome);
    other.populationSize(100);
    other.pCrossover(0.6f);
    other.pMutation(0.033f);
    other.selector(GARouletteWheelSelector());
    other.scaling(GANoScaling());
    other.elitist(gaFalse);
    other.nGenerations(std::numeric_limits<int>::max());
    other.initialize(7);

    using Clock = std::chrono::steady_clock;
    Clock::duration core{}, library{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run.SiguienteDeLaCorrida();
        const auto t1 = Clock::now();
        other.step();
        const auto t2 = Clock::now();
        core += t1 - t0;
        library += t2 - t1;
        benchmark::DoNotOptimize(ag.Maximo);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tolvane_per_s"] = n / std::chrono::duration<double>(core).count();
    state.counters["galib_per_s"] = n / std::chrono::duration<double>(library).count();
    state.counters["tolvane/galib"] = std::chrono::duration<double>(core) / std::chrono::duration<double>(library);
    state.SetLabel(formula);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CoreAgainstGAlib, Square, std::string("x^2"), false);
BENCHMARK_CAPTURE(BM_CoreAgainstGAlib, SquareAndADraw, std::string("x^2+rn(2,0)"), true);

BENCHMARK_MAIN();
