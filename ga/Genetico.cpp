#include "ga/Genetico.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "ga/Traza.h"

namespace tolvane::ga {

namespace {

// Statistics whose spread is at most this many units in the last place of
// their largest magnitude count as equal: a double cannot tell such values
// apart from rounding, and a slope taken from them would be of the order
// of 1e15.
constexpr long double kUlpsIguales = 4;

// The gap between a magnitude and the next double below it; for 0, the
// smallest subnormal.
long double Ulp(long double magnitude) {
    const double v = static_cast<double>(magnitude);
    return v > 0 ? v - std::nextafter(v, 0.0) : DBL_TRUE_MIN;
}

// Genes 1 to 10 read as a binary number, gene 1 the most significant bit;
// a chromosome of length L is this number's L leading bits.  Each bool is
// a byte 0 or 1: genes 1 to 8 are gathered by one multiplication (byte k of
// the reversed word lands on bit k of the top byte, with no carries between
// them), genes 9 and 10 added below.
std::uint32_t Codigo(const TCromosoma& c) {
    static_assert(kMaxLongitud == 10 && sizeof(bool) == 1, "ten genes of a byte each");
    std::uint64_t head;
    std::memcpy(&head, &c[1], sizeof head);
    const auto top = static_cast<std::uint32_t>((__builtin_bswap64(head) * 0x0102040810204080ull) >> 56);
    const auto gene9 = static_cast<std::uint32_t>(c[9]), gene10 = static_cast<std::uint32_t>(c[10]);
    return top << 2 | gene9 << 1 | gene10;
}

[[noreturn]] void SinEntorno() {
    throw Exception("The genetic algorithm has no interval and no function to work with");
}

}  // namespace

bool flip(float p) {
    if (p == 1.0f) return true;
    return Random() <= p;
}

double decod(const TCromosoma& c, std::int32_t length, TIntervalo interval) {
    long double v, top;
    if (length >= 0 && length < 63) {
        // The genes read as an integer and 2^length - 1, both exact in
        // extended precision: the same values as summed bit by bit there,
        // without the library's power of two.
        std::uint64_t code = 0;
        for (std::int32_t i = 1; i <= length; ++i) code = code << 1 | (c[i] ? 1 : 0);
        v = static_cast<long double>(code);
        top = static_cast<long double>((std::uint64_t{1} << length) - 1);
    } else {
        v = 0;
        for (std::int32_t i = 1; i <= length; ++i) v = 2 * v + (c[i] ? 1 : 0);
        top = std::ldexp(1.0L, length) - 1;
    }
    return RoundToDouble(interval.Min + (interval.Max - interval.Min) * v / top);
}

inline TEntorno& TGenetico::Fuente() const {
    if (!Entorno) SinEntorno();
    return *Entorno;
}

void TGenetico::Reiniciar() {
    TEntorno* const entorno = Entorno;
    *this = TGenetico{};
    Entorno = entorno;
}

void TGenetico::InitPob() {
    if (TamPoblacion <= 0) return;
    for (std::int32_t j = 1; j <= TamPoblacion; ++j) {
        for (std::int32_t i = 1; i <= LongCromosoma; ++i) Poblacion[j].Cromosoma[i] = flip(0.5f);
        Poblacion[j].X = decod(Poblacion[j].Cromosoma);
    }
}

double TGenetico::decod(const TCromosoma& c) const {
    const TIntervalo interval = Fuente().Intervalo();
    const std::int32_t length = LongCromosoma;
    if (length < 0 || length > kMaxLongitud) return ga::decod(c, length, interval);
    TDecodificados& kept = decodificados_;
    // An 80-bit bound is its first ten bytes; the rest is padding.
    static_assert(sizeof(long double) >= sizeof kept.min, "80-bit bounds");
    if (kept.length != length || std::memcmp(kept.min, &interval.Min, sizeof kept.min) != 0 ||
        std::memcmp(kept.max, &interval.Max, sizeof kept.max) != 0) {
        std::memcpy(kept.min, &interval.Min, sizeof kept.min);
        std::memcpy(kept.max, &interval.Max, sizeof kept.max);
        kept.length = length;
        kept.known.fill(false);
    }
    const std::uint32_t code = Codigo(c) >> (kMaxLongitud - length);
    if (!kept.known[code]) {
        kept.values[code] = ga::decod(c, length, interval);
        kept.known[code] = true;
    }
    return kept.values[code];
}

double TGenetico::fitness(double x) const {
    const double v = RoundToDouble(Fuente().Funcion(x));
    return v > 0 ? v : 0;
}

void TGenetico::Score() {
    for (std::int32_t j = 1; j <= TamPoblacion; ++j) Poblacion[j].Fitness = fitness(Poblacion[j].X);
}

// A sum beyond the double range is a floating-point overflow, never an
// infinity.
void TGenetico::Estadistica() {
    SumaFitness = Poblacion[1].Fitness;
    Maximo = Poblacion[1].Fitness;
    Minimo = Poblacion[1].Fitness;
    MejorX = Poblacion[1].X;
    for (std::int32_t j = 2; j <= TamPoblacion; ++j) {
        const double f = Poblacion[j].Fitness;
        SumaFitness = RoundToDouble(static_cast<long double>(SumaFitness) + f);
        if (f > Maximo) {
            Maximo = f;
            MejorX = Poblacion[j].X;
        }
        if (f < Minimo) Minimo = f;
    }
    Promedio = SumaFitness / TamPoblacion;
}

bool TGenetico::Mutacion(bool gene) const { return flip(ProbMutacion) ? !gene : gene; }

// Child 1 takes mate 1's head and mate 2's tail, child 2 the other way
// round; every copied gene may mutate (as Mutacion, with the draws of flip).
void TGenetico::Cruce(std::int32_t mate1, std::int32_t mate2, TCromosoma& child1, TCromosoma& child2) {
    TDraws draws;
    // flip(ProbMutacion) gene after gene: no draw when certain.
    const bool certain = ProbMutacion == 1.0f;
    const TAtMost mutation(ProbMutacion);
    const auto mutate = [&](bool gene) { return certain || draws.AtMost(mutation) ? !gene : gene; };
    const std::int32_t length = LongCromosoma;
    std::int32_t site = length;
    // The site lies in 1 .. length-2: the cut never falls before the last gene.
    if (ProbCruce == 1.0f || draws.AtMost(TAtMost(ProbCruce))) site = draws.RandomInt(length - 2) + 1;
    SitioCruce = site;
    const TCromosoma& parent1 = Poblacion[mate1].Cromosoma;
    const TCromosoma& parent2 = Poblacion[mate2].Cromosoma;
    for (std::int32_t j = 1; j <= site; ++j) {
        child1[j] = mutate(parent1[j]);
        child2[j] = mutate(parent2[j]);
    }
    if (site != length) {
        for (std::int32_t j = site + 1; j <= length; ++j) {
            child1[j] = mutate(parent2[j]);
            child2[j] = mutate(parent1[j]);
        }
    }
}

std::int32_t TGenetico::select() const {
    double target;
    return Girar(target);
}

std::int32_t TGenetico::Girar(double& target) const {
    target = Random() * SumaFitness;
    double partial = 0;
    std::int32_t j = 0;
    do {
        ++j;
        partial = partial + Poblacion[j].Fitness;
    } while (!(partial >= target) && j != TamPoblacion);
    return j;
}

// The wheel of a generation: the running sums of the parents' fitness, as
// Girar adds them while it walks.  With no fitness below 0 (the algorithm
// never makes one) they never decrease, and the first that reaches a
// target, which the walk stops at, is found by halving; else the walk.
class TGenetico::TRueda {
public:
    explicit TRueda(const TGenetico& ag) : ag_(ag), size_(ag.TamPoblacion) {
        if (size_ < 1 || size_ > kMaxPoblacion) {
            halving_ = false;
            return;
        }
        double partial = 0;
        for (std::int32_t j = 1; j <= size_; ++j) {
            const double f = ag.Poblacion[j].Fitness;
            if (!(f >= 0)) halving_ = false;
            sums_[j] = partial = partial + f;
        }
    }

    // The walk goes on while the sum is not at least the target (a NaN
    // target is never reached): the first sum that is, or the last
    // individual.  Halved without branches, as the halves taken are as
    // random as the targets.
    std::int32_t Girar(double& target) const {
        if (!halving_) return ag_.Girar(target);
        target = Random() * ag_.SumaFitness;
        const double t = target;
        const double* first = &sums_[1];
        std::size_t count = static_cast<std::size_t>(size_);  // the last individual stands for "none"
        while (count > 1) {
            const std::size_t half = count / 2;
            first = !(first[half - 1] >= t) ? first + half : first;
            count -= half;
        }
        return static_cast<std::int32_t>(first - &sums_[0]);
    }

private:
    const TGenetico& ag_;
    std::int32_t size_;
    bool halving_ = true;
    std::array<double, kMaxPoblacion + 1> sums_;
};

// An odd population's last child lands in the spare slot and is never scored.
// With scaling, the offspring's raw fitness comes first and the
// coefficients are taken from the statistics of the very values they
// scale, so that every scaled value lies between 0 and twice their
// average.  The statistics in force at this point are those of the
// parents' scaled fitness: coefficients taken from them and applied to
// other, unscaled values send the fitness below 0 and, generation after
// generation, far beyond anything the function reaches.  The evaluations
// keep their order.
void TGenetico::Generacion(bool scaling) {
    const TRueda rueda(*this);
    std::int32_t j = 1;
    do {
        double target1, target2;
        const std::int32_t mate1 = rueda.Girar(target1);
        const std::int32_t mate2 = rueda.Girar(target2);
        Cruce(mate1, mate2, NuevaPoblacion[j].Cromosoma, NuevaPoblacion[j + 1].Cromosoma);
        if (Traza) {
            Traza->Giros.push_back({target1, mate1});
            Traza->Giros.push_back({target2, mate2});
            Traza->Parejas.push_back(
                {mate1, mate2, SitioCruce, NuevaPoblacion[j].Cromosoma, NuevaPoblacion[j + 1].Cromosoma});
        }
        NuevaPoblacion[j].X = decod(NuevaPoblacion[j].Cromosoma);
        NuevaPoblacion[j + 1].X = decod(NuevaPoblacion[j + 1].Cromosoma);
        j += 2;
    } while (j <= TamPoblacion);
    if (!scaling) {
        for (j = 1; j <= TamPoblacion; ++j) NuevaPoblacion[j].Fitness = fitness(NuevaPoblacion[j].X);
        return;
    }
    for (j = 1; j <= TamPoblacion; ++j) NuevaPoblacion[j].FitnessBruto = fitness(NuevaPoblacion[j].X);
    if (TamPoblacion <= 0) return;
    // The raw statistics in extended precision: their sum does not
    // overflow, and their average is exact to far below a double's last
    // place.
    long double maximo = NuevaPoblacion[1].FitnessBruto, minimo = maximo, suma = 0;
    for (j = 1; j <= TamPoblacion; ++j) {
        const long double f = NuevaPoblacion[j].FitnessBruto;
        suma += f;
        maximo = std::max(maximo, f);
        minimo = std::min(minimo, f);
    }
    Prescale(maximo, suma / TamPoblacion, minimo);
    for (j = 1; j <= TamPoblacion; ++j) NuevaPoblacion[j].Fitness = scale(NuevaPoblacion[j].FitnessBruto);
}

void TGenetico::Prescale() { Prescale(Maximo, Promedio, Minimo); }

// The average maps onto itself and the maximum onto twice the average or,
// when that would make the minimum negative, the minimum onto 0.  Values
// that a double cannot tell apart (all equal, or a few units of their last
// place apart) are left unscaled (slope 1, offset 0), and so are values
// whose coefficients would fall outside the double range.  Worked out in
// extended precision, so that values near the top of the double range do
// not overflow on the way.
void TGenetico::Prescale(long double maximo, long double promedio, long double minimo) {
    const long double m = 2;
    const long double t = (m * promedio - maximo) / (m - 1);
    const long double resolution =
        kUlpsIguales * Ulp(std::max({std::fabs(maximo), std::fabs(promedio), std::fabs(minimo)}));
    long double a = 1, b = 0, delta;
    if (minimo > t) {
        delta = maximo - promedio;
        if (delta > resolution) {
            a = (m - 1) * promedio / delta;
            b = promedio * (maximo - m * promedio) / delta;
        }
    } else {
        delta = promedio - minimo;
        if (delta > resolution) {
            a = promedio / delta;
            b = -minimo * promedio / delta;
        }
    }
    if (!(delta > resolution) || !(std::fabs(a) <= DBL_MAX) || !(std::fabs(b) <= DBL_MAX)) {
        a = 1;
        b = 0;
    }
    CoefA = static_cast<double>(a);
    CoefB = static_cast<double>(b);
    if (Entorno) Entorno->CoeficientesNuevos(CoefA, CoefB);
}

// Never below 0: the roulette wheel takes no negative fitness, and values
// at the minimum the coefficients were taken from may round a little
// below it.  Beyond the double range it raises EOverflow.
double TGenetico::scale(double v) const {
    const long double scaled = static_cast<long double>(CoefA) * v + CoefB;
    return scaled > 0 ? RoundToDouble(scaled) : 0;
}

void TGenetico::Paso(std::int32_t& contador, bool scaling, const std::function<void()>& conPadres) {
    const auto poblacion = [this] {
        return std::vector<TIndividuo>(Poblacion.begin() + 1, Poblacion.begin() + 1 + std::max(TamPoblacion, 0));
    };
    if (Traza) {
        *Traza = TTrazaGeneracion{};
        Traza->TamPoblacion = TamPoblacion;
        Traza->LongCromosoma = LongCromosoma;
        Traza->Escalado = scaling;
        if (scaling)
            for (std::int32_t j = 1; j <= TamPoblacion; ++j) Traza->EscaladoAntes.push_back(Poblacion[j].Fitness);
    }
    Score();
    ++contador;
    if (Traza) {
        Traza->Generacion = contador;
        Traza->TotalRuleta = SumaFitness;
        Traza->Antes = poblacion();
    }
    Generacion(scaling);
    Estadistica();
    if (conPadres) conPadres();
    Poblacion = NuevaPoblacion;
    Estadistica();
    if (Traza) {
        Traza->Despues = poblacion();
        Traza->CoefA = CoefA;
        Traza->CoefB = CoefB;
    }
}

}  // namespace tolvane::ga
