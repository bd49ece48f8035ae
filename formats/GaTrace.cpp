/*
 * Writes one bred generation as a single JSON object, built by appending text. TraceLine follows
 * the breeding: settings, parents, picks, pairs, then offspring. Chromosome, Recombination and
 * Picks return fragments that begin with a comma, so they can only follow an earlier member of the
 * object. Several keys depend on the operators, the coding or the scaling, so a reader has to go
 * by the keys present. The trace's lists are indexed from 0 but numbered from 1 in the text; the
 * trace is only read.
 */
#include "formats/GaTrace.h"

#include <vector>

#include "formats/GaOutput.h"

namespace tolvane::formats {

namespace {

// Adds the quotes and escapes nothing, so it may only be given text that needs no JSON escape,
// such as genes or the operators' names.
std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string List(const std::vector<std::int32_t>& values) {
    std::string text = "[";
    // The comma goes before each value but the first: 3 and 7 give [3,7], and no values give [].
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

// The choices other than the simple algorithm's (scaling aside), which the
// line then names; a generation bred with the simple algorithm's is
// written as it always was.
bool OtherChoices(const ga::TTrazaGeneracion& t) {
    // The coding is compared on its own, from the trace's field; either difference is enough.
    return !t.Operadores.Simples() || t.Codificacion != ga::TCodificacion::Binaria;
}

// A chromosome's genes and, read in Gray code, the plain binary number
// that is decoded.
std::string Chromosome(const ga::TTrazaGeneracion& t, const TCromosoma& c) {
    const std::int32_t n = t.LongCromosoma;
    std::string text = ",\"chromosome\":" + Quoted(Bits(c, n));
    if (t.Codificacion == ga::TCodificacion::Gray) {
        std::uint32_t code = 0;
        // Gene 1 becomes the highest bit, and the loop below takes the bits out in the same order.
        // Genes 110 give code 6, which is 4 in plain binary, written as "100". The code has 32
        // bits, so n must not exceed 32.
        for (std::int32_t i = 1; i <= n; ++i) code = code << 1 | (c[i] ? 1u : 0u);
        code = ga::GrayABinario(code);
        TCromosoma plain{};
        for (std::int32_t i = 1; i <= n; ++i) plain[i] = (code >> (n - i)) & 1u;
        text += ",\"binary\":" + Quoted(Bits(plain, n));
    }
    return text;
}

// How the pair was recombined: the one cut, the two cuts, or the mask.
std::string Recombination(const ga::TTrazaGeneracion& t, const ga::TPareja& p) {
    switch (t.Operadores.Recombinacion) {
        case ga::TRecombinacion::DosPuntos:
            // An uncrossed pair keeps the key with null, so the key alone does not mean that a cut
            // was made.
            if (!t.Cruzada(p)) return ",\"sites\":null";
            // A second site of 0 means that there was one cut, and the list then has one element.
            return ",\"sites\":" +
                   List(p.Sitio2 ? std::vector<std::int32_t>{p.Sitio, p.Sitio2} : std::vector<std::int32_t>{p.Sitio});
        case ga::TRecombinacion::Uniforme: {
            // Starts as zeros: a pair without a mask is written as a string of n zeros, not as
            // null.
            TCromosoma mask{};
            if (p.ConMascara) mask = p.Mascara;
            return ",\"mask\":" + Quoted(Bits(mask, t.LongCromosoma));
        }
        case ga::TRecombinacion::UnPunto:
            // The one-point case leaves the switch for the return below, which writes a single
            // "site" in place of the "sites" list.
            break;
    }
    return ",\"site\":" + (t.Cruzada(p) ? std::to_string(p.Sitio) : std::string("null"));
}

// Every pick of a parent: the wheel's spins, universal sampling's
// pointers, or the tournaments.
std::string Picks(const ga::TTrazaGeneracion& t) {
    std::string text;
    // Tournaments have a list of their own; the other selections share Giros and differ only in
    // the key, "pointers" or "spins".
    if (t.Operadores.Seleccion == ga::TSeleccion::Torneo) {
        text = ",\"tournaments\":[";
        for (std::size_t k = 0; k < t.Torneos.size(); ++k)
            text += std::string(k ? "," : "") + "{\"entrants\":" + List(t.Torneos[k].Participantes) +
                    ",\"winner\":" + std::to_string(t.Torneos[k].Ganador) + "}";
        return text + "]";
    }
    text = t.Operadores.Seleccion == ga::TSeleccion::Universal ? ",\"pointers\":[" : ",\"spins\":[";
    for (std::size_t k = 0; k < t.Giros.size(); ++k)
        text += std::string(k ? "," : "") + "{\"target\":" + Real(t.Giros[k].Objetivo) +
                ",\"chosen\":" + std::to_string(t.Giros[k].Elegido) + "}";
    return text + "]";
}

}  // namespace

std::string TraceLine(std::int64_t run, const ga::TTrazaGeneracion& t) {
    const std::int32_t n = t.LongCromosoma;
    // Decides both the operators' names and the "elites" list, so that the two appear or are
    // missing together.
    const bool other = OtherChoices(t);
    std::string line = "{\"run\":" + std::to_string(run) + ",\"generation\":" + std::to_string(t.Generacion) +
                       ",\"population\":" + std::to_string(t.TamPoblacion) + ",\"length\":" + std::to_string(n) +
                       ",\"scaling\":" + (t.Escalado ? "true" : "false");
    if (other)
        line += ",\"selection\":" + Quoted(ga::NombreSeleccion(t.Operadores)) +
                ",\"elitism\":" + std::to_string(t.Operadores.Elite) +
                ",\"recombination\":" + Quoted(ga::NombreRecombinacion(t.Operadores.Recombinacion)) +
                ",\"coding\":" + Quoted(ga::NombreCodificacion(t.Codificacion));
    line += ",\"wheel_total\":" + Real(t.TotalRuleta);
    line += ",\"parents\":[";
    for (std::size_t j = 0; j < t.Antes.size(); ++j) {
        const TIndividuo& ind = t.Antes[j];
        line += std::string(j ? "," : "") + "{\"individual\":" + std::to_string(j + 1) + Chromosome(t, ind.Cromosoma) +
                ",\"x\":" + Real(ind.X) + ",\"fitness\":" + Real(ind.Fitness);
        // The scaled values are a separate list parallel to the parents; where it is shorter, the
        // key is left out and nothing is read past its end.
        if (t.Escalado && j < t.EscaladoAntes.size()) line += ",\"scaled_fitness\":" + Real(t.EscaladoAntes[j]);
        line += "}";
    }
    line += "]" + Picks(t);
    // With other choices the key is present even when no elite was kept, as an empty list.
    if (other) {
        line += ",\"elites\":[";
        for (std::size_t k = 0; k < t.Elites.size(); ++k)
            line += std::string(k ? "," : "") + "{\"parent\":" + std::to_string(t.Elites[k].Padre) +
                    ",\"place\":" + std::to_string(t.Elites[k].Lugar) + "}";
        line += "]";
    }
    line += ",\"pairs\":[";
    for (std::size_t k = 0; k < t.Parejas.size(); ++k) {
        const ga::TPareja& p = t.Parejas[k];
        // Children come in twos, so an odd population has no place for the last pair's second
        // child. With a population of 5 and three pairs, only k = 2 gets "child2_kept" false; the
        // child itself is still written.
        const bool spare = k + 1 == t.Parejas.size() && t.TamPoblacion % 2 == 1;
        line += std::string(k ? "," : "") + "{\"pair\":" + std::to_string(k + 1) +
                ",\"parent1\":" + std::to_string(p.Padre1) + ",\"parent2\":" + std::to_string(p.Padre2) +
                Recombination(t, p) + ",\"child1\":" + Quoted(Bits(p.Hijo1, n)) +
                ",\"child2\":" + Quoted(Bits(p.Hijo2, n)) + ",\"mutated1\":" + List(t.Mutados(p, 1)) +
                ",\"mutated2\":" + List(t.Mutados(p, 2)) + ",\"child2_kept\":" + (spare ? "false" : "true") + "}";
    }
    line += "],\"offspring\":[";
    for (std::size_t j = 0; j < t.Despues.size(); ++j) {
        const TIndividuo& ind = t.Despues[j];
        line += std::string(j ? "," : "") + "{\"individual\":" + std::to_string(j + 1) + Chromosome(t, ind.Cromosoma) +
                ",\"x\":" + Real(ind.X) + ",\"fitness\":" + Real(ind.Fitness);
        // Unlike the parents' scaled value, this extra figure is a field of the individual itself.
        if (t.Escalado) line += ",\"raw_fitness\":" + Real(ind.FitnessBruto);
        line += "}";
    }
    line += "]";
    if (t.Escalado) line += ",\"coefficients\":{\"a\":" + Real(t.CoefA) + ",\"b\":" + Real(t.CoefB) + "}";
    // The only line break in the text, which keeps the object on one line as JSON Lines requires.
    return line + "}\n";
}

}  // namespace tolvane::formats
