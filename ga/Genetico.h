// The simple genetic algorithm without any window: binary chromosomes
// decoded into an interval, roulette selection, one-point crossover, bit
// mutation, optional linear scaling with a fitness multiple of 2, and the
// population's statistics; and the choices a course compares with it
// (ga/Operadores.h), each made once per generation.  The main window and the command-line runner both
// drive it; neither holds any of its arithmetic.
//
// Every random decision draws on the run-time layer's one shared generator,
// in a fixed order, so that equal inputs from an equal generator state give
// equal runs wherever they are run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <limits>
#include <string>
#include <vector>

#include "expr/Constants.h"
#include "ga/Operadores.h"
#include "ga/Tipos.h"

namespace tolvane {
class TDraws;
}  // namespace tolvane

namespace tolvane::ga {

// The sizes the arrays hold, and the least length crossing needs.
constexpr std::int32_t kMaxPoblacion = 100;
constexpr std::int32_t kMaxLongitud = 10;
constexpr std::int32_t kMinLongitud = 2;
// The largest number of generations: a run ends once its generation
// counter, a 32-bit integer, exceeds it.
constexpr std::int32_t kMaxGeneraciones = std::numeric_limits<std::int32_t>::max() - 1;

// The interval a chromosome is decoded into; Min above Max spreads the
// codes downwards.
struct TIntervalo {
    long double Min;
    long double Max;
};

// What the algorithm reads from outside while it runs.  The window reads its
// fields at each call, so that a bound that does not convert is reported at
// the decoding that needs it, after the draws that come before; a batch run
// hands fixed values.
class TEntorno {
public:
    virtual ~TEntorno() = default;
    // The interval in force; asked at every decoding.
    virtual TIntervalo Intervalo() = 0;
    // The function to maximise at x, before clamping.
    virtual long double Funcion(double x) = 0;
    // New scaling coefficients were computed (the window shows them).
    virtual void CoeficientesNuevos(double /*a*/, double /*b*/) {}
    // A text that names the function for as long as it stays the same, when
    // its value depends on x alone; null when its values must not be
    // remembered (it draws random numbers, or the owner cannot tell).
    virtual const std::string* Clave() { return nullptr; }
};

struct TTrazaGeneracion;
struct TPareja;
struct TTorneo;
struct TElite;
class TGenetico;

// What a generation tells while it is bred, to whoever records it (the
// trace is recorded by one).  Each call comes after what it tells was
// drawn; observing draws nothing and changes nothing, so a run is the
// same, bit for bit, with or without an observer.
class TObservador {
public:
    virtual ~TObservador() = default;
    // The generation begins, from the parents the previous one left.
    virtual void Empieza(const TGenetico&, const TOperadores&) {}
    // The parents scored again; the run's counter is at this generation.
    virtual void Puntuados(const TGenetico&, std::int32_t /*generacion*/) {}
    // The wheel the parents are chosen on, and its total.
    virtual void Rueda(const TOperadores&, double /*total*/) {}
    // A spin of the wheel, or a pointer of universal sampling.
    virtual void Giro(double /*objetivo*/, std::int32_t /*elegido*/) {}
    virtual void Torneo(const TTorneo&) {}
    // A pair bred, with its parents and children.
    virtual void Pareja(const TPareja&) {}
    virtual void Elite(const TElite&) {}
    // The offspring have taken the parents' place, with their statistics.
    virtual void Termina(const TGenetico&) {}
};

// A biased coin: true with probability p; p of exactly 1 draws nothing.
bool flip(float p);

// The chromosome's genes 1..length read as a binary number, spread evenly
// over the interval with both ends included.  Computed in extended
// precision: the width of an interval near the ends of the double range
// does not fit a double, while every decoded value does.
double decod(const TCromosoma& c, std::int32_t length, TIntervalo interval);

// The algorithm's state and operators.  The state is plain data, zero at
// the start, which the owner may read and write between calls.
class TGenetico {
public:
    TPoblacion Poblacion{};
    TPoblacion NuevaPoblacion{};
    std::int32_t TamPoblacion = 0;
    std::int32_t LongCromosoma = 0;
    float ProbCruce = 0;
    float ProbMutacion = 0;
    std::int32_t MaxGeneraciones = 0;
    std::int32_t SitioCruce = 0;  // the crossing site of the latest crossover
    double Maximo = 0;
    double Promedio = 0;
    double Minimo = 0;
    double SumaFitness = 0;
    double MejorX = 0;  // X of the first individual with the Maximo
    double CoefA = 0;
    double CoefB = 0;
    // How a chromosome is read as a number; a run sets it at Inicializar.
    TCodificacion Codificacion = TCodificacion::Binaria;

    // Where the interval and the function come from; must be set before an
    // operation that decodes or scores.
    TEntorno* Entorno = nullptr;
    // When set, Paso records how its generation is made there.  Recording
    // draws no random number.
    TTrazaGeneracion* Traza = nullptr;

    // Every field back to zero, as at the program's start; the environment
    // stays.
    void Reiniciar();

    // Random chromosomes for individuals 1..TamPoblacion (gene 1 first,
    // one draw per gene), each decoded as soon as its genes are drawn.
    void InitPob();
    // Decodes with the interval in force (asked at every decoding) and
    // LongCromosoma.  The values decoded are kept for the interval and
    // length they belong to, so an object serves one thread at a time.
    double decod(const TCromosoma& c) const;
    // The function's value at x as a double, clamped at 0; beyond the double
    // range it raises EOverflow.
    double fitness(double x) const;
    // Fitness of every individual of Poblacion.
    void Score();
    // Sum, maximum (with MejorX), minimum and average of Poblacion's fitness.
    void Estadistica();
    bool Mutacion(bool gene) const;
    // One-point crossover of two parents of Poblacion into two children.
    void Cruce(std::int32_t mate1, std::int32_t mate2, TCromosoma& child1, TCromosoma& child2);
    // Roulette wheel over Poblacion's fitness with the latest SumaFitness.
    std::int32_t select() const;
    // Breeds NuevaPoblacion in pairs and scores it, scaled when `scaling`
    // with coefficients taken from the offspring's raw fitness.  The wheel's
    // total is the sum of the fitness it walks, taken as the statistics take
    // it: in a run it is the SumaFitness the latest statistics left, unless
    // the fitness changed since (another formula or interval, scaling).
    void Generacion(bool scaling);
    // The same with the choices `op` (its coding aside, which decod reads
    // from Codificacion): selection, elitism, recombination and scaling.
    void Generacion(const TOperadores& op);
    // The scaling coefficients from the latest statistics.
    void Prescale();
    // The scaling coefficients for values with these statistics; slope 1
    // and offset 0 when a double cannot tell the values apart or a
    // coefficient would not fit a double.
    void Prescale(long double maximo, long double promedio, long double minimo);
    // CoefA * v + CoefB, never below 0.  For values a double can barely tell
    // apart, whose offset is far larger than the values themselves, the
    // same line is taken through the point it was fitted on, so that the
    // minimum still maps onto 0 and the maximum onto twice the average.
    double scale(double v) const;

    // One generation as every tick of a run makes it: the parents scored
    // again (unscaled), the counter advanced, the offspring bred and
    // scored, the parents' statistics, then `conPadres` (the window draws
    // the parents' best on its curve there), the offspring replacing the
    // parents and their statistics, which the display, the next wheel and
    // the next scaling use.  A step that fails ends it there.
    void Paso(std::int32_t& contador, const TOperadores& op, const std::function<void()>& conPadres = {});

private:
    // The fitness of an individual with the function of the environment,
    // remembered per code for a function that depends on x alone: the same
    // value, to the bit, as evaluating it again.  `clave` is the function's
    // key for this pass (null: nothing is remembered).
    double FitnessDe(const TIndividuo& ind, const std::string* clave) const;
    const std::string* ClaveVigente() const;
    // The recombinations besides Cruce's one point: two parents into two
    // children, mutating every gene copied; the cuts or the mask into
    // `pareja`.
    void CruceDosPuntos(std::int32_t mate1, std::int32_t mate2, TCromosoma& child1, TCromosoma& child2,
                        TPareja& pareja);
    void CruceUniforme(std::int32_t mate1, std::int32_t mate2, TCromosoma& child1, TCromosoma& child2, TPareja& pareja);
    // Their copying: child 1 takes mate 2's gene where `swap` is set.
    void CopiarMutando(TDraws& draws, const std::array<bool, kMaxLongitud + 1>& swap, std::int32_t mate1,
                       std::int32_t mate2, TCromosoma& child1, TCromosoma& child2) const;
    // The K best parents in the places of the K worst children.
    void Elitismo(std::int32_t k, bool scaling, TObservador* observador);
    // The observer of the generation Paso is making (its trace's recorder).
    TObservador* observador_ = nullptr;
    struct TMemoFitness {
        std::string clave;  // the function the values belong to
        std::array<double, 1 << kMaxLongitud> x, f;
        std::array<bool, 1 << kMaxLongitud> known;
    };
    mutable TMemoFitness memo_{};
    // The line of the latest Prescale through the point it was fitted on:
    // scale(v) = pendiente * (v - pivote) + imagen, used when the offset
    // would swamp the values.
    struct TLineaEscala {
        bool estable = false;
        double a = 0, b = 0;  // CoefA and CoefB as Prescale left them
        long double pendiente = 0, pivote = 0, imagen = 0;
    } linea_{};
    // The decoded value of each code of the latest interval and length,
    // kept as each code is first decoded there: decoding is then a look-up,
    // the value the same to the bit.  A code whose value is no double is
    // never kept (it raises its error each time).
    struct TDecodificados {
        unsigned char min[kValueBytes], max[kValueBytes];  // the interval's bounds, bit for bit
        std::int32_t length = -1;                          // -1: nothing kept
        std::array<double, 1 << kMaxLongitud> values;
        std::array<bool, 1 << kMaxLongitud> known;
    };
    mutable TDecodificados decodificados_{};
    TEntorno& Fuente() const;
    // The wheel over Poblacion's fitness with the given total, also telling
    // the target it drew.
    std::int32_t Girar(double& objetivo, double total) const;
};

// Linear ranking: each individual's expected copies for fitness values in
// population order and a pressure S in 1 .. 2.  The worst expects 2 - S
// copies, the best S, the others in even steps between by their rank;
// equal fitness share the mean of their ranks.  A lone individual expects
// 1.  They add up to the population's size.
std::vector<double> CopiasPorRango(const std::vector<double>& fitness, double presion);
// The same into `copias`, for n values (at most kMaxPoblacion).
void CopiasPorRango(const double* fitness, std::int32_t n, double presion, double* copias);
// The ranks themselves (1 the worst), equal fitness sharing their mean.
std::vector<double> RangosMedios(const std::vector<double>& fitness);

}  // namespace tolvane::ga
