// The simple genetic algorithm without any window: binary chromosomes
// decoded into an interval, roulette selection, one-point crossover, bit
// mutation, optional linear scaling with a fitness multiple of 2, and the
// population's statistics.  The main window and the command-line runner both
// drive it; neither holds any of its arithmetic.
//
// Every random decision draws on the run-time layer's one shared generator,
// in a fixed order, so that equal inputs from an equal generator state give
// equal runs wherever they are run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "ga/Tipos.h"
#include <limits>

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
};

struct TTrazaGeneracion;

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
    // with coefficients taken from the offspring's raw fitness.
    void Generacion(bool scaling);
    // The scaling coefficients from the latest statistics.
    void Prescale();
    // The scaling coefficients for values with these statistics; slope 1
    // and offset 0 when a double cannot tell the values apart or a
    // coefficient would not fit a double.
    void Prescale(long double maximo, long double promedio, long double minimo);
    // CoefA * v + CoefB, never below 0.
    double scale(double v) const;

    // One generation as every tick of a run makes it: the parents scored
    // again (unscaled), the counter advanced, the offspring bred and
    // scored, the parents' statistics, then `conPadres` (the window draws
    // the parents' best on its curve there), the offspring replacing the
    // parents and their statistics, which the display, the next wheel and
    // the next scaling use.  A step that fails ends it there.
    void Paso(std::int32_t& contador, bool scaling, const std::function<void()>& conPadres = {});

private:
    class TRueda;
    // The decoded value of each code of the latest interval and length,
    // kept as each code is first decoded there: decoding is then a look-up,
    // the value the same to the bit.  A code whose value is no double is
    // never kept (it raises its error each time).
    struct TDecodificados {
        unsigned char min[10], max[10];  // the interval's bounds, bit for bit
        std::int32_t length = -1;         // -1: nothing kept
        std::array<double, 1 << kMaxLongitud> values;
        std::array<bool, 1 << kMaxLongitud> known;
    };
    mutable TDecodificados decodificados_{};
    TEntorno& Fuente() const;
    // The wheel, also telling the target it drew.
    std::int32_t Girar(double& objetivo) const;
};

}  // namespace tolvane::ga
