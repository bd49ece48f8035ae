/*
 * Breeds one run generation by generation, hands its output to a sink, and chooses the random
 * numbers each run starts from. TLayout settles once, from the options, what is produced; BreedRun
 * follows it and returns the figures kept for later, which WriteSummary can then combine across
 * runs. BreedRun does not seed, so SeedRun has to come before it.
 */
#include "tools/GaRunner.h"

#include <exception>

#include "ga/Traza.h"
#include "rtl/Random.h"
#include "formats/GaOutput.h"
#include "formats/GaTrace.h"

namespace tolvane::gatool {

using namespace tolvane::formats;

// Text blocks already list the individuals, so the separate table is off for them. The
// per-generation figures are kept only for several runs, a plot or a comparison, and a comparison
// prints no rows.
TLayout::TLayout(const TOptions& o)
    : format(o.format),
      individuals(o.individuals && o.format != TFormat::Text),
      trace(!o.trace.empty()),
      keep(o.runs > 1 || !o.plot.empty() || o.compare),
      rows(!o.compare),
      schemata(o.schemata) {}

ga::TOperadoresCota BoundOperators(const ga::TAjustes& settings) {
    return {settings.ProbCruce, settings.ProbMutacion, ga::CotaAplicable(settings.Operadores)};
}

// A stop is noticed only between generations, so a generation once begun is reported whole unless
// something throws. Exceptions from the sink are caught here too, and what was gathered before
// them is still returned.
TRunEnd BreedRun(ga::TGenetico& ag, ga::TFormulaFija& formula, const ga::TAjustes& settings, std::int64_t run,
                 const TLayout& layout, TRunSink& sink) {
    const char sep = layout.Separator();
    ga::TTrazaGeneracion traza;
    // The algorithm borrows a local object, so the pointer is cleared again before returning.
    ag.Traza = layout.trace ? &traza : nullptr;
    ga::TCorrida corrida(ag, formula, settings);
    TRunEnd end;
    end.instances.resize(layout.rows ? 0 : layout.schemata.size());
    const ga::TOperadoresCota operators = BoundOperators(settings);
    try {
        corrida.Inicializar();
        while (!corrida.Terminada() && !sink.Stopped()) {
            // Set before breeding, so that after a failure it names the generation that failed.
            end.generation = corrida.Contador() + 1;
            corrida.SiguienteDeLaCorrida();
            const std::int64_t generation = end.generation;
            if (layout.trace) sink.Trace(TraceLine(run, traza));
            if (!layout.rows) {
            } else if (!layout.Text()) {
                sink.Rows(StatsRow(sep, run, generation, StatsOf(ag)));
                if (layout.individuals) sink.Individuals(IndividualRows(sep, run, generation, ag));
            } else {
                // A blank line precedes each block except the very first of run 1.
                sink.Rows((run == 1 && generation == 1 ? "" : "\n") + TextBlock(run, generation, ag));
            }
            if (!layout.schemata.empty()) {
                // Drops the unused element 0: with TamPoblacion 3 it copies elements 1 to 3, and
                // population[0] is Poblacion[1].
                const std::vector<TIndividuo> population(ag.Poblacion.begin() + 1,
                                                         ag.Poblacion.begin() + 1 + ag.TamPoblacion);
                const std::vector<ga::TFilaEsquema> rows =
                    ga::FilasEsquemas(generation, population, settings.Operadores.Escalado, layout.schemata, operators);
                if (!layout.rows) {
                    for (std::size_t k = 0; k < rows.size(); ++k) end.instances[k].push_back(rows[k].Instancias);
                } else {
                    sink.Schemata(layout.Text() ? TextSchemaRows(run, rows) : SchemaRows(sep, run, rows));
                }
            }
            if (layout.keep) {
                end.best.push_back(ag.Maximo);
                end.average.push_back(ag.Promedio);
            }
            sink.Bred(run, generation);
        }
    } catch (const std::exception& e) {
        end.failure = e.what();
    }
    ag.Traza = nullptr;
    return end;
}

// The mixing steps of SplitMix64, wrapping modulo 2^64. Each step is reversible and the
// multipliers are odd, so different runs of one seed get different results.
std::uint64_t RunSeed(std::uint64_t seed, std::int64_t run) {
    std::uint64_t z = seed + static_cast<std::uint64_t>(run) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Run 1 uses the given seed unmixed; later runs derive theirs from the seed, or from 0 without
// one. No run's start depends on how many numbers an earlier run drew.
void SeedRun(bool seeded, std::uint64_t seed, std::int64_t run) {
    if (run != 1)
        RandSeed(RunSeed(seeded ? seed : 0, run));
    else if (seeded)
        RandSeed(seed);
    else
        ResetRandom();
}

// A stated generator state serves run 1 only; later runs are still derived from the seed.
void SeedRun(const TOptions& o, std::int64_t run) {
    if (run == 1 && o.stated)
        StartFrom(o.state);
    else
        SeedRun(o.seeded, o.seed, run);
}

void StartFrom(const std::array<std::uint64_t, 4>& state) {
    TRandomState start{};
    for (std::size_t w = 0; w < 4; ++w) start.words[w] = state[w];
    RestoreRandom(start);
}

// The first run sets the number of generations, so every other run must have at least as many.
// Values are regrouped by generation: runs {1, 4} and {3, 2} are summarised as {1, 3}, then {4,
// 2}. With no runs only the header is written.
void WriteSummary(const std::vector<std::vector<double>>& best, const TLayout& layout,
                  const std::function<void(const std::string&)>& write, const std::function<bool()>& stopped) {
    const char sep = layout.Separator();
    write(layout.Text() ? "\n" + TextSummaryHeader() : "\n" + SummaryHeader(sep));
    const std::size_t generations = best.empty() ? 0 : best.front().size();
    std::vector<double> values;
    values.reserve(best.size());
    for (std::size_t g = 0; g < generations && !stopped(); ++g) {
        values.clear();
        for (const std::vector<double>& r : best) values.push_back(r[g]);
        const TSummary summary = Summarise(values);
        const auto generation = static_cast<std::int64_t>(g + 1);
        write(layout.Text() ? TextSummaryRow(generation, summary) : SummaryRow(sep, generation, summary));
    }
}

}  // namespace tolvane::gatool
