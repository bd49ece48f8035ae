// How one generation was made, recorded while it is bred: the population
// the wheel walked, every spin of the wheel, every pair with its cut and the
// genes that mutation flipped, and the new population.  Windows and the
// command-line tool only read it; recording it draws no random number, so a
// run is the same, bit for bit, with or without it.
//
// Also the pure arithmetic that explains a generation: each individual's
// share of the wheel as the wheel really walks it, and the diversity of a
// population.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ga/Operadores.h"
#include "ga/Tipos.h"

namespace tolvane::ga {

// A spin of the roulette wheel: the target drawn (a share of the wheel's
// total) and the individual it chose.
struct TGiro {
    double Objetivo = 0;
    std::int32_t Elegido = 0;
};

// A pair bred from two parents.  Child 1 takes parent 2's genes after
// Sitio (up to Sitio2 when there is a second cut) and parent 1's elsewhere,
// child 2 the other way round; a pair not crossed has Sitio at the
// chromosome's length (the children are then copies of their own parents
// before mutation).  With uniform recombination the mask says instead
// where child 1 takes parent 2's gene.
struct TPareja {
    std::int32_t Padre1 = 0;
    std::int32_t Padre2 = 0;
    std::int32_t Sitio = 0;
    TCromosoma Hijo1{};  // the children as bred, after mutation
    TCromosoma Hijo2{};
    std::int32_t Sitio2 = 0;  // the second cut; 0: none
    bool ConMascara = false;
    TCromosoma Mascara{};

    // Whether child 1 takes parent 2's gene at locus j.
    bool DelOtro(std::int32_t j) const { return ConMascara ? Mascara[j] : j > Sitio && (Sitio2 == 0 || j <= Sitio2); }
};

// A tournament: its entrants in the order drawn, and the winner.
struct TTorneo {
    std::vector<std::int32_t> Participantes;
    std::int32_t Ganador = 0;
};

// An elite: the parent kept, and the place of the new population it took.
struct TElite {
    std::int32_t Padre = 0;
    std::int32_t Lugar = 0;
};

struct TTrazaGeneracion {
    std::int32_t Generacion = 0;  // the run's generation counter
    std::int32_t TamPoblacion = 0;
    std::int32_t LongCromosoma = 0;
    bool Escalado = false;                                // scaling was on for this generation
    TOperadores Operadores;                               // the choices this generation was bred with
    TCodificacion Codificacion = TCodificacion::Binaria;  // how its chromosomes were read
    // The wheel's total: the sum of the weights it walks (the fitness, or
    // the expected copies under ranking).
    double TotalRuleta = 0;
    // The parents as the wheel walked them (Fitness freshly scored, never
    // scaled); with scaling on, Escalado of each holds the scaled fitness
    // it had before it was scored again.
    std::vector<TIndividuo> Antes;
    std::vector<double> EscaladoAntes;
    std::vector<TGiro> Giros;      // two per pair, in order; universal sampling: its pointers in wheel order
    std::vector<TTorneo> Torneos;  // two per pair, in order (tournament selection)
    std::vector<TElite> Elites;    // from the best down
    std::vector<TPareja> Parejas;  // the last one's second child is the spare when the size is odd
    // The new population, individuals 1..TamPoblacion (Fitness scaled when
    // scaling was on, FitnessBruto then the raw one).
    std::vector<TIndividuo> Despues;
    double CoefA = 0;  // the scaling coefficients in force (scaling on)
    double CoefB = 0;

    bool Cruzada(const TPareja& p) const {
        if (!p.ConMascara) return p.Sitio != LongCromosoma;
        for (std::int32_t j = 1; j <= LongCromosoma; ++j)
            if (p.Mascara[j]) return true;
        return false;
    }
    // The child before mutation: child 1 takes parent 1's genes except where
    // the pair takes the other's (TPareja::DelOtro), child 2 the other way
    // round.
    TCromosoma SinMutar(const TPareja& p, int hijo) const;
    // The loci (from 1) at which mutation flipped the child's genes.
    std::vector<std::int32_t> Mutados(const TPareja& p, int hijo) const;
};

// Each individual's share of the wheel as select() walks it: the walk adds
// the fitness values in order and stops at the first partial sum that
// reaches a target drawn uniformly in [0, total); the last individual also
// takes every target that the partial sums never reach.  With a total of 0
// every target is 0 and the first individual is always chosen.  Shares are
// in [0, 1] and add up to 1 (to rounding); fitness values are never
// negative.
std::vector<double> PartesRuleta(const std::vector<double>& fitness, double total);

// The diversity of a population's chromosomes.
struct TDiversidad {
    std::vector<double> Unos;    // share of 1s at each locus 1..length (index 0 is locus 1)
    std::int32_t Distintos = 0;  // number of distinct chromosomes
    double Hamming = 0;          // mean Hamming distance over all pairs of individuals
};
TDiversidad Diversidad(const std::vector<TIndividuo>& poblacion, std::int32_t length);

// Every generation of the current run, kept compactly: about 3 KB for a
// generation of 100 individuals of 10 genes without scaling, so 10,000
// generations take about 30 MB; at most 64 MB are kept: past that the oldest
// generations are dropped (Primera() tells the first one kept).
class THistoria {
public:
    static constexpr std::size_t kLimiteBytes = std::size_t{64} << 20;

    void Vaciar();
    void Agregar(const TTrazaGeneracion& traza);
    bool Vacia() const { return registros_.empty(); }
    std::size_t Cantidad() const { return registros_.size(); }
    // Generation counters of the first and the last generation kept.
    std::int32_t Primera() const;
    std::int32_t Ultima() const;
    // The generation counter of the i-th generation kept.
    std::int32_t GeneracionDe(std::size_t i) const { return registros_.at(i).Generacion; }
    // The i-th generation kept (0 is the oldest), whole again.
    TTrazaGeneracion Obtener(std::size_t i) const;
    std::size_t Bytes() const { return bytes_; }

private:
    struct TRegistro {
        std::int32_t Generacion, TamPoblacion, LongCromosoma;
        bool Escalado;
        TOperadores Operadores;
        TCodificacion Codificacion;
        double TotalRuleta, CoefA, CoefB;
        // The parents, unless they are the previous generation's offspring
        // with the same values (the usual case, which costs nothing).
        bool AntesComoPrevio;
        std::vector<std::uint16_t> AntesGenes;
        std::vector<double> AntesX, AntesFitness, EscaladoAntes;
        std::vector<double> Objetivos;
        std::vector<std::uint8_t> Elegidos;
        std::vector<std::uint8_t> Padres, Sitios, Sitios2;
        std::vector<std::uint16_t> Mascaras;                 // uniform recombination: one per pair
        std::vector<std::uint8_t> Participantes, Ganadores;  // tournaments: K entrants each
        std::vector<TElite> Elites;
        std::vector<std::uint16_t> ElitesGenes;  // the chromosome each elite took its place with
        std::vector<std::uint16_t> Hijos;        // two per pair
        std::vector<double> DespuesX, DespuesFitness, DespuesBruto;
        std::size_t Bytes() const;
    };
    std::vector<TIndividuo> DespuesDe(const TRegistro& r) const;
    std::deque<TRegistro> registros_;
    std::size_t bytes_ = 0;
};

}  // namespace tolvane::ga
