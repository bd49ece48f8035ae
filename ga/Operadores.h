// The choices a course compares, as one plain value that a run holds and a
// generation's trace records: how parents are selected, how many of the best
// parents pass unchanged (elitism), how two parents are recombined, how a
// chromosome is read as a number, and whether the fitness is scaled.  Every
// choice at its default is the simple genetic algorithm as the program has
// always bred it, draw for draw.
//
// The names are those of the command line and the run files: "roulette",
// "sus", "tournament:4", "rank:1.5"; "one-point", "two-point", "uniform";
// "binary", "gray".
#pragma once

#include <cstdint>
#include <string>

namespace tolvane::ga {

enum class TSeleccion : std::uint8_t {
    Ruleta,     // the roulette wheel: one spin per parent
    Universal,  // stochastic universal sampling: one spin, evenly spaced pointers
    Torneo,     // the fittest of K entrants drawn with replacement
    Rango,      // linear ranking with pressure S, walked like the wheel
};

enum class TRecombinacion : std::uint8_t {
    UnPunto,    // one cut, its site in 1 .. length - 2
    DosPuntos,  // two distinct cuts, the middle exchanged
    Uniforme,   // each gene from either parent by a fair coin (the mask)
};

enum class TCodificacion : std::uint8_t {
    Binaria,  // plain binary, gene 1 the most significant bit
    Gray,     // reflected Gray code: neighbouring values differ in one gene
};

// The accepted values of the parameters.
inline constexpr std::int32_t kTorneoMin = 2;
inline constexpr double kPresionMin = 1.0;
inline constexpr double kPresionMax = 2.0;

struct TOperadores {
    TSeleccion Seleccion = TSeleccion::Ruleta;
    std::int32_t TamTorneo = 2;  // K of a tournament: 2 .. population size
    double Presion = 1.5;        // S of linear ranking: 1 .. 2
    std::int32_t Elite = 0;      // parents kept unchanged: 0 .. population size - 1
    TRecombinacion Recombinacion = TRecombinacion::UnPunto;
    TCodificacion Codificacion = TCodificacion::Binaria;
    bool Escalado = false;  // linear scaling with a fitness multiple of 2

    // Selection, elitism and recombination as the simple algorithm has them
    // (the coding and the scaling aside): the generation then takes the
    // original path, with its speed and its draws.
    bool Simples() const {
        return Seleccion == TSeleccion::Ruleta && Elite == 0 && Recombinacion == TRecombinacion::UnPunto;
    }
    bool operator==(const TOperadores& o) const {
        return Seleccion == o.Seleccion && TamTorneo == o.TamTorneo && Presion == o.Presion && Elite == o.Elite &&
               Recombinacion == o.Recombinacion && Codificacion == o.Codificacion && Escalado == o.Escalado;
    }
    bool operator!=(const TOperadores& o) const { return !(*this == o); }
};

// The names of the choices.  The selection's name carries its parameter
// when it has one ("tournament:4", "rank:1.5").
std::string NombreSeleccion(const TOperadores& o);
std::string NombreRecombinacion(TRecombinacion r);
std::string NombreCodificacion(TCodificacion c);

// Readings of a name into `o`.  On a refusal they return false, leave `o`
// as it was and put into `error` what is accepted ("tournament:K with K
// from 2 to 100"); `poblacion` bounds a tournament's K (and below 2 allows
// no tournament).
bool LeerSeleccion(const std::string& texto, std::int32_t poblacion, TOperadores& o, std::string& error);
bool LeerRecombinacion(const std::string& texto, TOperadores& o, std::string& error);
bool LeerCodificacion(const std::string& texto, TOperadores& o, std::string& error);
// Elitism's K: 0 .. poblacion - 1.
bool ElitismoValido(std::int64_t k, std::int32_t poblacion);

// Plain binary from reflected Gray, and back, on the low `bits` bits.
inline std::uint32_t GrayABinario(std::uint32_t g) {
    g ^= g >> 16;
    g ^= g >> 8;
    g ^= g >> 4;
    g ^= g >> 2;
    g ^= g >> 1;
    return g;
}
inline std::uint32_t BinarioAGray(std::uint32_t b) { return b ^ (b >> 1); }

}  // namespace tolvane::ga
