// Generations per second of the genetic algorithm's core, as tolvane-ga
// runs it, at the largest settings the window takes (population 100,
// length 10) on the formula set of bench_engine, and one whole run of
// 10,000 generations on x^2 (the goal: under a second).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ga/Corrida.h"
#include "rtl/Random.h"

using namespace tolvane;

namespace {

// bench_engine's F8: x added to itself 31 times.
std::string F8() {
    std::string s = "x";
    for (int i = 1; i < 31; ++i) s += "+x";
    return s;
}

ga::TAjustes Largest(std::int32_t generations) {
    ga::TAjustes settings;
    settings.TamPoblacion = ga::kMaxPoblacion;
    settings.LongCromosoma = ga::kMaxLongitud;
    settings.MaxGeneraciones = generations;
    return settings;
}

// One generation per iteration of a run that never ends.
void BM_Generation(benchmark::State& state, std::string formula) {
    ResetRandom();
    ga::TGenetico ag;
    ga::TFormulaFija function(formula, {0, 15});
    ga::TCorrida run(ag, function, Largest(std::numeric_limits<std::int32_t>::max() - 1));
    run.Inicializar();
    for (auto _ : state) {
        run.Siguiente();
        benchmark::DoNotOptimize(ag.Maximo);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(formula.size() > 30 ? formula.substr(0, 27) + "..." : formula);
}

// A whole run of 10,000 generations (Inicializar, then generations 1 to
// 10,000), as `tolvane-ga --population 100 --length 10 --generations 9999`.
void BM_Run10000(benchmark::State& state) {
    ResetRandom();
    ga::TGenetico ag;
    ga::TFormulaFija function("x^2", {0, 15});
    ga::TCorrida run(ag, function, Largest(9999));
    for (auto _ : state) {
        run.Inicializar();
        while (!run.Terminada()) run.Siguiente();
        benchmark::DoNotOptimize(ag.Maximo);
    }
    state.SetItemsProcessed(state.iterations() * ga::GeneracionesDeLaCorrida(9999));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Generation, F1, std::string("x^2"));
BENCHMARK_CAPTURE(BM_Generation, F2, std::string("x*x+2*x+1"));
BENCHMARK_CAPTURE(BM_Generation, F3, std::string("sin(x)*exp(-x/10)+cos(2*x)"));
BENCHMARK_CAPTURE(BM_Generation, F4, std::string("sqrt(abs(x))+ln(x+1)"));
BENCHMARK_CAPTURE(BM_Generation, F5, std::string("1+x+x^2/2+x^3/6+x^4/24+x^5/120"));
BENCHMARK_CAPTURE(BM_Generation, F6, std::string("max(sin(x),cos(x))*min(x,3)"));
BENCHMARK_CAPTURE(BM_Generation, F7, std::string("((x+1)*(x-1)+(x+2)*(x-2))/((x+3)*(x-3)+1)"));
BENCHMARK_CAPTURE(BM_Generation, F8, F8());
BENCHMARK(BM_Run10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
