// What the step-by-step view of a generation shows that takes arithmetic,
// worked out from the generation's record (ga/Traza) without any window:
// each parent's share of the wheel as the chosen selection walks it, the
// copies each got, the best of the new generation, the plain binary of a
// Gray chromosome, the places elites took, the spare child, and the view's
// way of writing a real.  The desktop's window and the browser edition's
// binding both show these, so that the two show the same numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ga/Tipos.h"
#include "ga/Traza.h"

namespace tolvane::ga {

// A real as the step-by-step view writes it: with 4 decimals, as the main
// window's columns (FormatFixed, the decimal separator in force); a value
// that this would show as 0 although it is not (1e-320) in 4 significant
// digits in exponent form instead ("9.881e-321").
std::string NumeroPaso(double v);

// A real in up to `digitos` significant digits, trailing zeros dropped, with
// the decimal separator in force (the ranks' and the pressure's format).
std::string NumeroGeneral(double v, int digitos);

// A Gray chromosome's genes read as plain binary ("0110" -> "0100").
std::string BinarioDeGray(const TCromosoma& gray, std::int32_t longitud);

// Each parent's share of the wheel, as the generation's selection walks it:
// its fitness on the roulette wheel and universal sampling, its expected
// copies under ranking; empty for a tournament, which spins no wheel.
std::vector<double> PartesDeSeleccion(const TTrazaGeneracion& traza);

// Each parent's rank under ranking (1 the worst; equal fitness share their
// mean); empty under any other selection.
std::vector<double> RangosDeSeleccion(const TTrazaGeneracion& traza);

// The copies each parent got: its times as a parent of a pair.  With an odd
// population they add up to one more than its size: the spare child's
// parents count too.
std::vector<std::int32_t> CopiasObtenidas(const TTrazaGeneracion& traza);

// The best of the new generation as the statistics take it: the first with
// the largest fitness (scaled, when scaling is on); its index in Despues,
// or -1 for an empty generation.
std::int32_t MejorNuevo(const TTrazaGeneracion& traza);

// Whether the second child of pair `pareja` (from 0) is the spare of an
// odd population: bred, never kept.
bool HijoSobrante(const TTrazaGeneracion& traza, std::size_t pareja);

// The elite (its parent's number) that took the place of child `hijo` (1 or
// 2) of pair `pareja` (from 0); 0 when none did.
std::int32_t EliteEnLugar(const TTrazaGeneracion& traza, std::size_t pareja, int hijo);

// The fitness a new individual is drawn at on the curve: the raw one.
inline double FitnessSobreLaCurva(const TTrazaGeneracion& traza, const TIndividuo& individuo) {
    return traza.Escalado ? individuo.FitnessBruto : individuo.Fitness;
}

}  // namespace tolvane::ga
