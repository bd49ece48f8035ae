/*
 * Turns one recorded generation into a single line of JSON, appended piece by piece to one string:
 * parents, wheel spins, pairs, then offspring. Individuals and pairs are numbered from 1 in the
 * output though the vectors start at 0. Scaling adds keys to parents and offspring and a closing
 * object of coefficients, so a reader has to look at "scaling" first.
 */
#include "tools/GaTrace.h"

#include <vector>

#include "tools/GaOutput.h"

namespace tolvane::gatool {

namespace {

// Nothing is escaped, so the text must hold no quote or backslash; the callers here pass only what
// Bits returns.
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The comma goes before each value but the first: {4, 7} gives [4,7] and no values give [].
std::string List(const std::vector<std::int32_t>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

}  // namespace

std::string TraceLine(std::int64_t run, const ga::TTrazaGeneracion& t) {
    const std::int32_t n = t.LongCromosoma;
    std::string line = "{\"run\":" + std::to_string(run) + ",\"generation\":" + std::to_string(t.Generacion) +
                       ",\"population\":" + std::to_string(t.TamPoblacion) + ",\"length\":" + std::to_string(n) +
                       ",\"scaling\":" + (t.Escalado ? "true" : "false") + ",\"wheel_total\":" + Real(t.TotalRuleta);
    line += ",\"parents\":[";
    for (std::size_t j = 0; j < t.Antes.size(); ++j) {
        const TIndividuo& ind = t.Antes[j];
        line += std::string(j ? "," : "") + "{\"individual\":" + std::to_string(j + 1) +
                ",\"chromosome\":" + Quoted(Bits(ind.Cromosoma, n)) + ",\"x\":" + Real(ind.X) +
                ",\"fitness\":" + Real(ind.Fitness);
        // A scaled list shorter than the parents leaves the key out instead of reading past its
        // end.
        if (t.Escalado && j < t.EscaladoAntes.size()) line += ",\"scaled_fitness\":" + Real(t.EscaladoAntes[j]);
        line += "}";
    }
    line += "],\"spins\":[";
    for (std::size_t k = 0; k < t.Giros.size(); ++k)
        line += std::string(k ? "," : "") + "{\"target\":" + Real(t.Giros[k].Objetivo) +
                ",\"chosen\":" + std::to_string(t.Giros[k].Elegido) + "}";
    line += "],\"pairs\":[";
    for (std::size_t k = 0; k < t.Parejas.size(); ++k) {
        const ga::TPareja& p = t.Parejas[k];
        // Pairs make an even number of children: for a population of 3, two pairs make 4, so the
        // last pair's second child has no place.
        const bool spare = k + 1 == t.Parejas.size() && t.TamPoblacion % 2 == 1;
        line += std::string(k ? "," : "") + "{\"pair\":" + std::to_string(k + 1) +
                ",\"parent1\":" + std::to_string(p.Padre1) + ",\"parent2\":" + std::to_string(p.Padre2) +
                ",\"site\":" + (t.Cruzada(p) ? std::to_string(p.Sitio) : "null") +
                ",\"child1\":" + Quoted(Bits(p.Hijo1, n)) + ",\"child2\":" + Quoted(Bits(p.Hijo2, n)) +
                ",\"mutated1\":" + List(t.Mutados(p, 1)) + ",\"mutated2\":" + List(t.Mutados(p, 2)) +
                ",\"child2_kept\":" + (spare ? "false" : "true") + "}";
    }
    line += "],\"offspring\":[";
    for (std::size_t j = 0; j < t.Despues.size(); ++j) {
        const TIndividuo& ind = t.Despues[j];
        line += std::string(j ? "," : "") + "{\"individual\":" + std::to_string(j + 1) +
                ",\"chromosome\":" + Quoted(Bits(ind.Cromosoma, n)) + ",\"x\":" + Real(ind.X) +
                ",\"fitness\":" + Real(ind.Fitness);
        // Here the added value comes from the individual itself, not from a separate list as for
        // the parents.
        if (t.Escalado) line += ",\"raw_fitness\":" + Real(ind.FitnessBruto);
        line += "}";
    }
    line += "]";
    if (t.Escalado) line += ",\"coefficients\":{\"a\":" + Real(t.CoefA) + ",\"b\":" + Real(t.CoefB) + "}";
    return line + "}\n";
}

}  // namespace tolvane::gatool
