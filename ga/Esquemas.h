// Holland's schemata over a run's chromosomes: a schema is a string of
// '0', '1' and '*' as long as the chromosome, and a chromosome is one of its
// instances when it has the schema's 0s and 1s where the schema has them.
// For each generation of a run: how many of its individuals are instances,
// their average fitness, and the schema theorem's lower bound on how many
// the next generation is expected to hold.
//
// The fitness is the one the roulette wheel walks when it breeds the next
// generation: the raw fitness (the population is scored again, unscaled,
// before the wheel turns), so FitnessBruto when scaling was on and Fitness
// otherwise.
//
// The bound for generation t is
//
//   m(H,t) * f(H,t) / fbar(t) * max(0, 1 - pc * Pcut(H) - o(H) * pm)
//
// with m the instances, f(H,t) their average fitness, fbar(t) the
// population's average fitness, o(H) the order and Pcut(H) the chance that
// this program's one-point cut falls inside the schema's defining length.
// The cut after gene k (k = 1 .. L-2, never after gene L-1; always 1 for
// L = 2) is drawn uniformly, so Pcut(H) is the share of those sites k with
// first <= k < last, first and last being the schema's outermost fixed
// genes.  Mutation's term o(H)*pm stands below the exact survival
// (1-pm)^o(H), and crossover's below its exact survival, so the bound is a
// lower bound on the expected count for roulette-wheel selection with
// one-point crossover and bit mutation.  With an average fitness of 0 the
// wheel picks individual 1 at every spin: the bound then does not apply.
//
// Pure functions without any window; each side words its own messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ga/Operadores.h"
#include "ga/Tipos.h"

namespace tolvane::ga {

// Why a list of schemata was refused.
enum class TFallaEsquema {
    Vacio,     // a schema with no character (as in "1*,,0*")
    Caracter,  // a character other than 0, 1 and *
    Longitud,  // not as long as the chromosome
};

// The first schema of a list that was refused, and where.
struct TErrorEsquema {
    TFallaEsquema Falla = TFallaEsquema::Vacio;
    std::int32_t Numero = 0;    // the schema's place in the list, from 1
    std::string Esquema;        // as given, without the blanks around it (UTF-8)
    std::int32_t Posicion = 0;  // Caracter: the character's place in the schema, from 1
    std::string Caracter;       // Caracter: the refused character (UTF-8)
    std::int32_t Longitud = 0;  // Longitud: the schema's length in characters
    std::int32_t Esperada = 0;  // Longitud: the chromosome's length
};

// A list read: its schemata, or why it was refused.
struct TListaEsquemas {
    std::vector<std::string> Esquemas;
    std::optional<TErrorEsquema> Error;
    bool Aceptada() const { return !Error; }
};

// Reads a comma-separated list of schemata ("1**0, *1*0"), each without the
// spaces and tabs around it, for chromosomes of `longitud` genes.  A list
// of blanks alone holds no schema.  Each schema in turn is refused when it
// is empty, then at its first character that is not 0, 1 or *, then when
// its length is not the chromosome's (a negative `longitud`, no chromosome
// yet, checks no length); positions and lengths count characters, not
// bytes.
TListaEsquemas LeerEsquemas(const std::string& lista, std::int32_t longitud);

// o(H): the fixed genes (0 or 1).
std::int32_t Orden(const std::string& esquema);
// delta(H): last fixed gene minus first fixed gene; 0 with fewer than two.
std::int32_t LongitudDefinicion(const std::string& esquema);
// Pcut(H) for chromosomes as long as the schema, with this program's sites
// (see above).
double ProbCorte(const std::string& esquema);

// Whether the chromosome's genes 1..length match the schema's fixed genes.
bool EsInstancia(const TCromosoma& cromosoma, const std::string& esquema);

// The fitness the wheel walks for an individual of a population whose
// fitness was scaled (`escalado`) or not.
inline double FitnessDeRuleta(const TIndividuo& individuo, bool escalado) {
    return escalado ? individuo.FitnessBruto : individuo.Fitness;
}

// A schema in a population: its instances, the sum of their fitness and of
// the whole population's (in extended precision), and the population's size.
struct TConteoEsquema {
    std::int32_t Instancias = 0;
    long double SumaInstancias = 0;
    long double SumaPoblacion = 0;
    std::int32_t Poblacion = 0;

    // f(H,t): none without instances.
    std::optional<double> FitnessMedio() const;
    // fbar(t): none for an empty population.
    std::optional<double> FitnessPoblacion() const;
};
TConteoEsquema Contar(const std::vector<TIndividuo>& poblacion, bool escalado, const std::string& esquema);

// What the bound needs of the operators that breed the next generation.
// `Aplica` is false where selection, recombination or elitism differ from
// roulette (or universal sampling) with one-point crossover and no elitism:
// the theorem's bound is not that of such a run.
struct TOperadoresCota {
    float ProbCruce = 0;
    float ProbMutacion = 0;
    bool Aplica = true;
};

// Whether the bound is that of a run bred with these choices.
inline bool CotaAplicable(const TOperadores& o) {
    return (o.Seleccion == TSeleccion::Ruleta || o.Seleccion == TSeleccion::Universal) && o.Elite == 0 &&
           o.Recombinacion == TRecombinacion::UnPunto;
}

// The schema theorem's lower bound on the next generation's expected
// instances; none when it does not apply (`aplica` false) or the
// population's fitness sums to 0.  0 without instances.
std::optional<double> CotaHolland(const TConteoEsquema& conteo, const std::string& esquema,
                                  const TOperadoresCota& operadores);

// One schema in one generation, as the tables show it.
struct TFilaEsquema {
    std::int64_t Generacion = 0;
    std::string Esquema;
    std::int32_t Orden = 0;
    std::int32_t LongitudDefinicion = 0;
    std::int32_t Instancias = 0;
    std::optional<double> FitnessMedio;  // none without instances
    std::optional<double> Cota;          // none where the bound does not apply
};
TFilaEsquema FilaEsquema(std::int64_t generacion, const std::string& esquema, const TConteoEsquema& conteo,
                         const TOperadoresCota& operadores);
// Every schema of the list in one generation's population, in the list's order.
std::vector<TFilaEsquema> FilasEsquemas(std::int64_t generacion, const std::vector<TIndividuo>& poblacion,
                                        bool escalado, const std::vector<std::string>& esquemas,
                                        const TOperadoresCota& operadores);

}  // namespace tolvane::ga
