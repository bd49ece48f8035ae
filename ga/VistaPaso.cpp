/*
 * Turns the record of one generation into the numbers and texts a step-by-step view shows. The
 * functions keep no state and only read the record, so they can be called in any order. Wheel
 * shares, ranks and copies come out in the order of Antes, with parent number p at index p - 1.
 * Reals are formatted first and then given the decimal separator in force.
 */
#include "ga/VistaPaso.h"

#include <cmath>
#include <cstdio>

#include "ga/Genetico.h"
#include "rtl/Convert.h"

namespace tolvane::ga {

namespace {

std::string ConSeparadorEnVigor(std::string text) {
    const char separador = DecimalSeparator();
    for (char& c : text)
        if (c == '.') c = separador;
    return text;
}

std::vector<double> FitnessDeLosPadres(const TTrazaGeneracion& traza) {
    std::vector<double> fitness;
    fitness.reserve(traza.Antes.size());
    for (const TIndividuo& ind : traza.Antes) fitness.push_back(ind.Fitness);
    return fitness;
}

}  // namespace

std::string NumeroPaso(double v) {
    const std::string fixed = FormatFixed(v);
    if (v == 0 || !std::isfinite(v)) return fixed;
    // A digit from 1 to 9 means the fixed form already shows something of the value. 0.00004 gives
    // only zeros in 4 decimals, so it falls through to "%.4g" and comes out as 4e-05.
    for (const char c : fixed)
        if (c >= '1' && c <= '9') return fixed;
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return ConSeparadorEnVigor(text);
}

std::string NumeroGeneral(double v, int digitos) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*g", digitos, v);
    return ConSeparadorEnVigor(text);
}

std::string BinarioDeGray(const TCromosoma& gray, std::int32_t longitud) {
    std::string bits;
    bool bit = false;
    // Genes are numbered from 1, the leading bit first.
    for (std::int32_t i = 1; i <= longitud; ++i) {
        bit = bit != gray[i];  // each plain bit is the running parity of the Gray bits
        bits += bit ? '1' : '0';
    }
    return bits;
}

std::vector<double> PartesDeSeleccion(const TTrazaGeneracion& traza) {
    switch (traza.Operadores.Seleccion) {
        case TSeleccion::Torneo:
            return {};
        case TSeleccion::Rango:
            // The wheel of ranking is walked over each individual's expected copies.
            return PartesRuleta(CopiasPorRango(FitnessDeLosPadres(traza), traza.Operadores.Presion), traza.TotalRuleta);
        default:
            return PartesRuleta(FitnessDeLosPadres(traza), traza.TotalRuleta);
    }
}

std::vector<double> RangosDeSeleccion(const TTrazaGeneracion& traza) {
    if (traza.Operadores.Seleccion != TSeleccion::Rango) return {};
    return RangosMedios(FitnessDeLosPadres(traza));
}

std::vector<std::int32_t> CopiasObtenidas(const TTrazaGeneracion& traza) {
    std::vector<std::int32_t> copias(traza.Antes.size(), 0);
    // A parent paired with itself counts twice. A number outside 1 to the population's size is
    // passed over, as it has no place in the vector.
    for (const TPareja& p : traza.Parejas)
        for (std::int32_t padre : {p.Padre1, p.Padre2})
            if (padre >= 1 && static_cast<std::size_t>(padre) <= copias.size())
                ++copias[static_cast<std::size_t>(padre - 1)];
    return copias;
}

std::int32_t MejorNuevo(const TTrazaGeneracion& traza) {
    std::int32_t mejor = -1;
    // The strict comparison keeps the first of equals.
    for (std::size_t j = 0; j < traza.Despues.size(); ++j)
        if (mejor < 0 || traza.Despues[j].Fitness > traza.Despues[static_cast<std::size_t>(mejor)].Fitness)
            mejor = static_cast<std::int32_t>(j);
    return mejor;
}

bool HijoSobrante(const TTrazaGeneracion& traza, std::size_t pareja) {
    // A population of 5 needs 3 pairs, which breed 6 children.
    return pareja + 1 == traza.Parejas.size() && traza.TamPoblacion % 2 == 1;
}

std::int32_t EliteEnLugar(const TTrazaGeneracion& traza, std::size_t pareja, int hijo) {
    // Places run from 1 across the pairs: child 1 of pair 2 has place 2 * 2 + 1 = 5.
    const auto lugar = static_cast<std::int32_t>(2 * pareja) + hijo;
    for (const TElite& e : traza.Elites)
        if (e.Lugar == lugar) return e.Padre;
    return 0;
}

}  // namespace tolvane::ga
