// Generations per second of the genetic algorithm's core, as tolvane-ga
// runs it, at the largest settings the window takes (population 100,
// length 10) on the formula set of bench_engine, and one whole run of
// 10,000 generations on x^2 (the goal: under a second); and each operator
// choice's generation against the simple algorithm's, side by side.
//
// Beside it, the floor: the same algorithm written by hand for these
// settings alone (population 100, length 10, crossover 0.6, mutation 0.033,
// no scaling, x on [0, 15]), with the same generator, the same draws in the
// same order and the same 80-bit evaluations of x^2 and of F3, the parents
// scored again as the tick does, and the same wheel (the running sums
// halved without branches).  What it leaves out is what makes the core
// general: the formula goes through the engine, the interval is asked at
// every decoding, the sizes and probabilities are values.  At start-up it
// must give the core's generations exactly, 1,000 of them (else the
// benchmark stops), and BM_CoreAgainstReference times both side by side,
// generation for generation, and reports core/reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "ga/Corrida.h"
#include "rtl/Random.h"

using namespace tolvane;

namespace {

const char* const kF1 = "x^2";
const char* const kF3 = "sin(x)*exp(-x/10)+cos(2*x)";

ga::TAjustes Largest(std::int32_t generations) {
    ga::TAjustes settings;
    settings.TamPoblacion = ga::kMaxPoblacion;
    settings.LongCromosoma = ga::kMaxLongitud;
    settings.MaxGeneraciones = generations;
    return settings;
}

// ---------------------------------------------------------------------------
// The reference

namespace reference {

// The program's generator, xoshiro256**, on a state of its own.
struct TGenerator {
    std::uint64_t s[4];

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t Next() {
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
    double Random() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    std::int32_t RandomInt(std::int32_t n) {  // n > 0 here
        return static_cast<std::int32_t>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }
    bool Flip(float p) { return p == 1.0f || Random() <= p; }
};

// To double; beyond the double range the core raises an error, which these
// functions never reach on [0, 15].
inline double ToDouble(long double v) {
    const double d = static_cast<double>(v);
    if (!std::isfinite(d)) {
        std::fprintf(stderr, "reference: a value beyond the double range\n");
        std::abort();
    }
    return d;
}

long double Square(double x) { return static_cast<long double>(x) * x; }

long double F3(double x) {
    const long double v = x;
    return std::sin(v) * std::exp(-v / 10) + std::cos(2 * v);
}

constexpr int kSize = 100, kLength = 10;
constexpr float kCrossover = 0.6f, kMutation = 0.033f;
constexpr long double kMin = 0, kMax = 15;

struct TIndividual {
    std::uint32_t genes;  // gene 1 is bit kLength - 1
    double x, fitness;
};

// One run: the population, its statistics and the generator.  A generation
// is the tick's: the parents scored again, the offspring bred pair by pair
// (two spins of the wheel, crossover, mutation gene by gene, decoding) and
// scored, the parents' statistics, the offspring in their place and their
// statistics.
template <long double (*F)(double)>
class TRun {
public:
    explicit TRun(const TGenerator& generator) : random_(generator) {
        for (int j = 0; j < kSize; ++j) {
            TIndividual& individual = population_[j];
            individual.genes = 0;
            for (int i = kLength - 1; i >= 0; --i) individual.genes |= std::uint32_t{random_.Flip(0.5f)} << i;
            individual.x = Decode(individual.genes);
        }
        Score(population_);
        Statistics(population_);
    }

    void Generation() {
        Score(population_);
        // The wheel's running sums, in the order of the walk.
        double partial = 0;
        for (int j = 0; j < kSize; ++j) wheel_[j] = partial = partial + population_[j].fitness;
        for (int j = 0; j < kSize; j += 2) {
            const TIndividual& mate1 = population_[Spin()];
            const TIndividual& mate2 = population_[Spin()];
            const int site = random_.Flip(kCrossover) ? random_.RandomInt(kLength - 2) + 1 : kLength;
            std::uint32_t child1 = 0, child2 = 0;
            for (int gene = 1; gene <= kLength; ++gene) {
                const std::uint32_t bit = kLength - gene;
                const bool head = gene <= site;
                const std::uint32_t from1 = (head ? mate1 : mate2).genes >> bit & 1;
                const std::uint32_t from2 = (head ? mate2 : mate1).genes >> bit & 1;
                child1 |= (from1 ^ std::uint32_t{random_.Flip(kMutation)}) << bit;
                child2 |= (from2 ^ std::uint32_t{random_.Flip(kMutation)}) << bit;
            }
            offspring_[j] = {child1, Decode(child1), 0};
            offspring_[j + 1] = {child2, Decode(child2), 0};
        }
        Score(offspring_);
        Statistics(population_);
        std::swap(population_, offspring_);
        Statistics(population_);
    }

    const TIndividual& Individual(int j) const { return population_[j]; }
    const TGenerator& Generator() const { return random_; }
    double maximum = 0, average = 0, minimum = 0, sum = 0, bestX = 0;

private:
    static double Decode(std::uint32_t genes) {
        constexpr long double top = (1u << kLength) - 1;
        return ToDouble(kMin + (kMax - kMin) * static_cast<long double>(genes) / top);
    }

    static void Score(TIndividual* population) {
        for (int j = 0; j < kSize; ++j) {
            const double v = ToDouble(F(population[j].x));
            population[j].fitness = v > 0 ? v : 0;
        }
    }

    // The first individual whose running sum reaches the target, or the
    // last: halved without branches.
    int Spin() {
        const double target = random_.Random() * sum;
        const double* first = wheel_;
        int count = kSize;
        while (count > 1) {
            const int half = count / 2;
            first = !(first[half - 1] >= target) ? first + half : first;
            count -= half;
        }
        return static_cast<int>(first - wheel_);
    }

    // The sum in extended precision rounded at each step, as the core adds.
    void Statistics(const TIndividual* population) {
        sum = maximum = minimum = population[0].fitness;
        bestX = population[0].x;
        for (int j = 1; j < kSize; ++j) {
            const double f = population[j].fitness;
            sum = ToDouble(static_cast<long double>(sum) + f);
            if (f > maximum) {
                maximum = f;
                bestX = population[j].x;
            }
            if (f < minimum) minimum = f;
        }
        average = sum / kSize;
    }

    TGenerator random_;
    TIndividual storage_[2][kSize];
    TIndividual* population_ = storage_[0];
    TIndividual* offspring_ = storage_[1];
    double wheel_[kSize];
};

}  // namespace reference

reference::TGenerator GeneratorNow() {
    const TRandomState state = SaveRandom();
    return {{state.words[0], state.words[1], state.words[2], state.words[3]}};
}

// The core and the reference from the generator's initial state, generation
// after generation: the same genes, values, fitness, statistics and
// generator state, or the benchmark stops.
template <long double (*F)(double)>
void CheckReference(const char* formula) {
    ResetRandom();
    const reference::TGenerator start = GeneratorNow();
    ga::TGenetico ag;
    ga::TFormulaFija function(formula, {reference::kMin, reference::kMax});
    ga::TCorrida run(ag, function, Largest(std::numeric_limits<std::int32_t>::max() - 1));
    run.Inicializar();
    reference::TRun<F> hand(start);
    for (int generation = 0; generation <= 1000; ++generation) {
        if (generation > 0) {
            run.SiguienteDeLaCorrida();
            hand.Generation();
        }
        bool same = hand.maximum == ag.Maximo && hand.average == ag.Promedio && hand.minimum == ag.Minimo &&
                    hand.sum == ag.SumaFitness && hand.bestX == ag.MejorX;
        const reference::TGenerator now = GeneratorNow();
        same = same && std::equal(now.s, now.s + 4, hand.Generator().s);
        for (int j = 0; j < reference::kSize && same; ++j) {
            const TIndividuo& core = ag.Poblacion[j + 1];
            std::uint32_t genes = 0;
            for (int i = 1; i <= reference::kLength; ++i) genes = genes << 1 | std::uint32_t{core.Cromosoma[i]};
            same = genes == hand.Individual(j).genes && core.X == hand.Individual(j).x &&
                   core.Fitness == hand.Individual(j).fitness;
        }
        if (!same) {
            std::fprintf(stderr, "the reference differs from the core on %s at generation %d\n", formula, generation);
            std::abort();
        }
    }
}

// bench_engine's F8: x added to itself 31 times.
std::string F8() {
    std::string s = "x";
    for (int i = 1; i < 31; ++i) s += "+x";
    return s;
}

// One generation per iteration of a run that never ends.
void BM_Generation(benchmark::State& state, std::string formula) {
    ResetRandom();
    ga::TGenetico ag;
    ga::TFormulaFija function(formula, {0, 15});
    ga::TCorrida run(ag, function, Largest(std::numeric_limits<std::int32_t>::max() - 1));
    run.Inicializar();
    for (auto _ : state) {
        run.SiguienteDeLaCorrida();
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
        while (!run.Terminada()) run.SiguienteDeLaCorrida();
        benchmark::DoNotOptimize(ag.Maximo);
    }
    state.SetItemsProcessed(state.iterations() * ga::GeneracionesDeLaCorrida(9999));
}

// One generation of the core and one of the reference per iteration, each
// timed on its own, side by side from the same generator state (so both
// breed the very same generations): core/reference is the ratio of their
// times.
template <long double (*F)(double)>
void CoreAgainstReference(benchmark::State& state, const char* formula) {
    ResetRandom();
    reference::TRun<F> hand(GeneratorNow());
    ga::TGenetico ag;
    ga::TFormulaFija function(formula, {reference::kMin, reference::kMax});
    ga::TCorrida run(ag, function, Largest(std::numeric_limits<std::int32_t>::max() - 1));
    run.Inicializar();
    using Clock = std::chrono::steady_clock;
    Clock::duration core{}, byHand{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run.SiguienteDeLaCorrida();
        const auto t1 = Clock::now();
        hand.Generation();
        const auto t2 = Clock::now();
        core += t1 - t0;
        byHand += t2 - t1;
        benchmark::DoNotOptimize(ag.Maximo);
        benchmark::DoNotOptimize(hand.maximum);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["core_per_s"] = n / std::chrono::duration<double>(core).count();
    state.counters["reference_per_s"] = n / std::chrono::duration<double>(byHand).count();
    state.counters["core/reference"] = std::chrono::duration<double>(core) / std::chrono::duration<double>(byHand);
    state.SetLabel(formula);
}

void BM_CoreAgainstReference(benchmark::State& state, int formula) {
    if (formula == 1) {
        CoreAgainstReference<reference::Square>(state, kF1);
    } else {
        CoreAgainstReference<reference::F3>(state, kF3);
    }
}

// A generation bred with one operator choice and one bred with the simple
// algorithm's, side by side per iteration, each timed on its own, both at
// the largest settings on x^2 (where the formula costs least, so that the
// operators' own cost shows most): choice/default is the ratio of their
// times per generation.
void BM_ChoiceAgainstDefault(benchmark::State& state, const char* name) {
    ga::TAjustes choice = Largest(std::numeric_limits<std::int32_t>::max() - 1);
    const ga::TAjustes simple = choice;
    std::string error;
    const std::string text = name;
    if (text.rfind("elitism:", 0) == 0) {
        choice.Operadores.Elite = std::stoi(text.substr(8));
    } else if (!ga::LeerSeleccion(text, choice.TamPoblacion, choice.Operadores, error) &&
               !ga::LeerRecombinacion(text, choice.Operadores, error) &&
               !ga::LeerCodificacion(text, choice.Operadores, error)) {
        state.SkipWithError(("no such choice: " + text).c_str());
        return;
    }
    ResetRandom();
    ga::TGenetico agChoice, agSimple;
    ga::TFormulaFija fChoice(kF1, {0, 15}), fSimple(kF1, {0, 15});
    ga::TCorrida runChoice(agChoice, fChoice, choice), runSimple(agSimple, fSimple, simple);
    runChoice.Inicializar();
    runSimple.Inicializar();
    using Clock = std::chrono::steady_clock;
    Clock::duration withChoice{}, withDefault{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        runChoice.SiguienteDeLaCorrida();
        const auto t1 = Clock::now();
        runSimple.SiguienteDeLaCorrida();
        const auto t2 = Clock::now();
        withChoice += t1 - t0;
        withDefault += t2 - t1;
        benchmark::DoNotOptimize(agChoice.Maximo);
        benchmark::DoNotOptimize(agSimple.Maximo);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["choice_us"] = std::chrono::duration<double, std::micro>(withChoice).count() / n;
    state.counters["default_us"] = std::chrono::duration<double, std::micro>(withDefault).count() / n;
    state.counters["choice/default"] =
        std::chrono::duration<double>(withChoice) / std::chrono::duration<double>(withDefault);
    state.SetLabel(name);
}

}  // namespace

// First, so that a CSV report's header names their counters.
BENCHMARK_CAPTURE(BM_CoreAgainstReference, F1, 1);
BENCHMARK_CAPTURE(BM_CoreAgainstReference, F3, 3);

BENCHMARK_CAPTURE(BM_Generation, F1, std::string("x^2"));
BENCHMARK_CAPTURE(BM_Generation, F2, std::string("x*x+2*x+1"));
BENCHMARK_CAPTURE(BM_Generation, F3, std::string("sin(x)*exp(-x/10)+cos(2*x)"));
BENCHMARK_CAPTURE(BM_Generation, F4, std::string("sqrt(abs(x))+ln(x+1)"));
BENCHMARK_CAPTURE(BM_Generation, F5, std::string("1+x+x^2/2+x^3/6+x^4/24+x^5/120"));
BENCHMARK_CAPTURE(BM_Generation, F6, std::string("max(sin(x),cos(x))*min(x,3)"));
BENCHMARK_CAPTURE(BM_Generation, F7, std::string("((x+1)*(x-1)+(x+2)*(x-2))/((x+3)*(x-3)+1)"));
BENCHMARK_CAPTURE(BM_Generation, F8, F8());
BENCHMARK(BM_Run10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, sus, "sus");
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, tournament2, "tournament:2");
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, tournament4, "tournament:4");
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, rank, "rank:1.5");
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, elitism1, "elitism:1");
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, elitism10, "elitism:10");
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, twopoint, "two-point");
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, uniform, "uniform");
BENCHMARK_CAPTURE(BM_ChoiceAgainstDefault, gray, "gray");

int main(int argc, char** argv) {
    CheckReference<reference::Square>(kF1);
    CheckReference<reference::F3>(kF3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
