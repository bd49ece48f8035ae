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

// A wheel over weights 1..n (the parents' fitness, or their expected copies
// under ranking): the running sums as a walk adds them, and the wheel's
// total, summed as the statistics sum the fitness.  Neither sum is ever
// NaN or below 0 for the weights the algorithm makes.  The first sum that
// reaches a target, where the walk stops, is found by halving.
class TRueda {
public:
    TRueda(const double* weights, std::int32_t n) : size_(std::clamp(n, 0, kMaxPoblacion)) {
        double partial = 0;
        for (std::int32_t j = 1; j <= size_; ++j) {
            const double w = weights[j];
            if (!(w >= 0)) halving_ = false;
            sums_[j] = partial = partial + w;
        }
        if (size_ < 1) return;
        // As the statistics sum, rounded to a double at each step; a sum
        // beyond the double range is infinite here (the statistics report
        // that overflow where they take it).
        total_ = weights[1];
        for (std::int32_t j = 2; j <= size_; ++j)
            total_ = static_cast<double>(static_cast<long double>(total_) + weights[j]);
    }

    double Total() const { return total_; }

    // The walk goes on while the sum is not at least the target (a NaN
    // target is never reached): the first sum that is, or the last
    // individual.  Halved without branches, as the halves taken are as
    // random as the targets.
    std::int32_t Buscar(double t) const {
        if (!halving_) {
            // Sums that may fall (a weight below 0 or NaN, which the
            // algorithm never makes): the walk itself.
            std::int32_t j = 1;
            while (j < size_ && !(sums_[j] >= t)) ++j;
            return std::max(j, 1);
        }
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
    std::int32_t size_;
    bool halving_ = true;
    double total_ = 0;
    std::array<double, kMaxPoblacion + 1> sums_;
};

// The selection methods, one function each.  Each draws exactly what its
// method needs, in the order the method draws it, and tells the observer
// (when there is one) what it drew; observing draws nothing.

// Roulette, and ranking, whose wheel walks the expected copies instead of
// the fitness: one spin of the wheel per parent.
std::int32_t ElegirPorRuleta(const TRueda& rueda, double total, TObservador* observador) {
    const double objetivo = Random() * total;
    const std::int32_t elegido = rueda.Buscar(objetivo);
    if (observador) observador->Giro(objetivo, elegido);
    return elegido;
}

// Stochastic universal sampling: every parent of the generation from one
// spin, with evenly spaced pointers, then put in random order, so that the
// pairs are not neighbours on the wheel.  Without individuals, every
// pointer chooses the first.
std::vector<std::int32_t> MuestreoUniversal(const TRueda& rueda, double total, std::int32_t padres, bool hayPoblacion,
                                            TObservador* observador) {
    std::vector<std::int32_t> elegidos;
    elegidos.reserve(static_cast<std::size_t>(padres));
    const double r = Random();
    for (std::int32_t i = 0; i < padres; ++i) {
        const double objetivo = (r + i) * total / padres;
        const std::int32_t elegido = hayPoblacion ? rueda.Buscar(objetivo) : 1;
        elegidos.push_back(elegido);
        if (observador) observador->Giro(objetivo, elegido);
    }
    for (std::int32_t i = padres - 1; i > 0; --i)
        std::swap(elegidos[static_cast<std::size_t>(i)], elegidos[static_cast<std::size_t>(RandomInt(i + 1))]);
    return elegidos;
}

// Tournament: the fittest of K individuals drawn at random, with
// replacement; among equals the first drawn wins.
std::int32_t ElegirPorTorneo(const TPoblacion& poblacion, std::int32_t n, std::int32_t k, TObservador* observador) {
    std::int32_t mejor = RandomInt(n) + 1;
    TTorneo torneo;
    if (observador) torneo.Participantes.push_back(mejor);
    for (std::int32_t e = 2; e <= k; ++e) {
        const std::int32_t entrante = RandomInt(n) + 1;
        if (observador) torneo.Participantes.push_back(entrante);
        if (poblacion[entrante].Fitness > poblacion[mejor].Fitness) mejor = entrante;
    }
    if (observador) {
        torneo.Ganador = mejor;
        observador->Torneo(torneo);
    }
    return mejor;
}

// The observer that records a generation into its trace.
class TRegistroTraza : public TObservador {
public:
    explicit TRegistroTraza(TTrazaGeneracion* traza) : t_(traza) {}

    void Empieza(const TGenetico& ag, const TOperadores& op) override {
        *t_ = TTrazaGeneracion{};
        t_->TamPoblacion = ag.TamPoblacion;
        t_->LongCromosoma = ag.LongCromosoma;
        t_->Escalado = op.Escalado;
        t_->Codificacion = ag.Codificacion;
        if (op.Escalado)
            for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j) t_->EscaladoAntes.push_back(ag.Poblacion[j].Fitness);
    }
    void Puntuados(const TGenetico& ag, std::int32_t generacion) override {
        t_->Generacion = generacion;
        t_->Antes = Individuos(ag.Poblacion, ag.TamPoblacion);
    }
    void Rueda(const TOperadores& op, double total) override {
        t_->Operadores = op;
        t_->TotalRuleta = total;
    }
    void Giro(double objetivo, std::int32_t elegido) override { t_->Giros.push_back({objetivo, elegido}); }
    void Torneo(const TTorneo& torneo) override { t_->Torneos.push_back(torneo); }
    void Pareja(const TPareja& pareja) override { t_->Parejas.push_back(pareja); }
    void Elite(const TElite& elite) override { t_->Elites.push_back(elite); }
    void Termina(const TGenetico& ag) override {
        t_->Despues = Individuos(ag.Poblacion, ag.TamPoblacion);
        t_->CoefA = ag.CoefA;
        t_->CoefB = ag.CoefB;
    }

private:
    static std::vector<TIndividuo> Individuos(const TPoblacion& p, std::int32_t n) {
        return std::vector<TIndividuo>(p.begin() + 1, p.begin() + 1 + std::max(n, 0));
    }
    TTrazaGeneracion* t_;
};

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
    // A bound is its kValueBytes bytes (an x87 value's first ten; the rest
    // is padding).
    static_assert(sizeof(long double) >= sizeof kept.min, "whole bounds");
    if (kept.length != length || std::memcmp(kept.min, &interval.Min, sizeof kept.min) != 0 ||
        std::memcmp(kept.max, &interval.Max, sizeof kept.max) != 0) {
        std::memcpy(kept.min, &interval.Min, sizeof kept.min);
        std::memcpy(kept.max, &interval.Max, sizeof kept.max);
        kept.length = length;
        kept.known.fill(false);
    }
    std::uint32_t code = Codigo(c) >> (kMaxLongitud - length);
    // A Gray chromosome is turned into plain binary first; the values kept
    // are those of the plain codes.
    if (Codificacion == TCodificacion::Gray) code = GrayABinario(code);
    if (!kept.known[code]) {
        TCromosoma plain{};
        for (std::int32_t i = 1; i <= length; ++i) plain[i] = (code >> (length - i)) & 1u;
        kept.values[code] = ga::decod(plain, length, interval);
        kept.known[code] = true;
    }
    return kept.values[code];
}

double TGenetico::fitness(double x) const {
    const double v = RoundToDouble(Fuente().Funcion(x));
    return v > 0 ? v : 0;
}

// The key of the function in force, once per pass over a population; the
// values remembered for another key are forgotten.
const std::string* TGenetico::ClaveVigente() const {
    const std::string* clave = Fuente().Clave();
    if (!clave) return nullptr;
    if (memo_.clave != *clave) {
        memo_.clave = *clave;
        memo_.known.fill(false);
    }
    return &memo_.clave;
}

// An individual's code indexes the values kept, and its x must be the one
// they were computed at (an individual decoded under another interval keeps
// its old x).  A failed evaluation raises its error and keeps nothing.
inline double TGenetico::FitnessDe(const TIndividuo& ind, const std::string* clave) const {
    if (!clave || LongCromosoma < 1 || LongCromosoma > kMaxLongitud) return fitness(ind.X);
    const std::uint32_t code = Codigo(ind.Cromosoma) >> (kMaxLongitud - LongCromosoma);
    if (memo_.known[code] && memo_.x[code] == ind.X && !std::signbit(memo_.x[code]) == !std::signbit(ind.X))
        return memo_.f[code];
    const double f = fitness(ind.X);
    memo_.x[code] = ind.X;
    memo_.f[code] = f;
    memo_.known[code] = true;
    return f;
}

void TGenetico::Score() {
    const std::string* clave = ClaveVigente();
    for (std::int32_t j = 1; j <= TamPoblacion; ++j) Poblacion[j].Fitness = FitnessDe(Poblacion[j], clave);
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
void TGenetico::Cruce(std::int32_t padre1, std::int32_t padre2, TCromosoma& hijo1, TCromosoma& hijo2) {
    TDraws draws;
    // flip(ProbMutacion) gene after gene: no draw when certain.
    const bool certain = ProbMutacion == 1.0f;
    const TAtMost mutation(ProbMutacion);
    const auto mutate = [&](bool gene) { return certain || draws.AtMost(mutation) ? !gene : gene; };
    const std::int32_t length = LongCromosoma;
    std::int32_t site = length;
    // The site lies in 1 .. length - 2: a cut right before the last gene never happens.
    if (ProbCruce == 1.0f || draws.AtMost(TAtMost(ProbCruce))) site = draws.RandomInt(length - 2) + 1;
    SitioCruce = site;
    const TCromosoma& genes1 = Poblacion[padre1].Cromosoma;
    const TCromosoma& genes2 = Poblacion[padre2].Cromosoma;
    for (std::int32_t j = 1; j <= site; ++j) {
        hijo1[j] = mutate(genes1[j]);
        hijo2[j] = mutate(genes2[j]);
    }
    if (site != length) {
        for (std::int32_t j = site + 1; j <= length; ++j) {
            hijo1[j] = mutate(genes2[j]);
            hijo2[j] = mutate(genes1[j]);
        }
    }
}

std::int32_t TGenetico::select() const {
    double target;
    return Girar(target, SumaFitness);
}

std::int32_t TGenetico::Girar(double& target, double total) const {
    target = Random() * total;
    double partial = 0;
    std::int32_t j = 0;
    do {
        ++j;
        partial = partial + Poblacion[j].Fitness;
    } while (!(partial >= target) && j != TamPoblacion);
    return j;
}

namespace {

// The expected copies of the individuals ranked i + 1 to k + 1 of m (0-based
// i and k), equal values that share the mean of their ranks.
inline double CopiasDeLaRacha(std::int32_t i, std::int32_t k, double presion, double paso) {
    const double rango = (static_cast<double>(i + 1) + static_cast<double>(k + 1)) / 2;
    return (2 - presion) + paso * (rango - 1);
}

// Every individual sorted with its number, a run of equal values found
// after the sort: for values among which some are NaN, which no order
// ranks (the algorithm never makes them).
void CopiasOrdenando(const double* fitness, std::int32_t m, double presion, double* copias) {
    struct TValor {
        double f;
        std::int32_t i;
    };
    std::array<TValor, kMaxPoblacion> orden;
    for (std::int32_t i = 0; i < m; ++i) orden[static_cast<std::size_t>(i)] = {fitness[i], i};
    std::sort(orden.begin(), orden.begin() + m, [](const TValor& a, const TValor& b) { return a.f < b.f; });
    const double paso = 2 * (presion - 1) / static_cast<double>(m - 1);
    for (std::int32_t i = 0; i < m;) {
        std::int32_t k = i;
        while (k + 1 < m && orden[static_cast<std::size_t>(k + 1)].f == orden[static_cast<std::size_t>(i)].f) ++k;
        const double e = CopiasDeLaRacha(i, k, presion, paso);
        for (std::int32_t j = i; j <= k; ++j) copias[orden[static_cast<std::size_t>(j)].i] = e;
        i = k + 1;
    }
}

// The values of a population, each with how many individuals hold it,
// gathered through a table of their bits: a converged population has few
// values, and those are all that need ranking.  The table has no probing: a
// value whose slot holds another's takes an entry of its own and the slot,
// so that a value may have more than one entry; Copias counts all the
// entries of a value together.  NaN is not gathered (Agregar refuses it).
class TValores {
public:
    TValores() { claves_.fill(kVacio); }

    // The entry for f (0-based), made if its slot does not hold it; -1 for
    // NaN.  Whether f is there is as random as the values, so both cases
    // write the same places instead of branching: the next free entry is
    // only kept by a value not found.
    std::int32_t Agregar(double f) {
        if (f != f) return -1;
        std::uint64_t clave;
        std::memcpy(&clave, &f, sizeof clave);
        const auto h = static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ull) >> 56);
        const bool esta = claves_[h] == clave;
        const std::int32_t libre = entradas_;
        valores_[static_cast<std::size_t>(libre)] = f;
        cuantos_[static_cast<std::size_t>(libre)] = 0;
        const std::int32_t g = esta ? entrada_[h] : libre;
        claves_[h] = clave;
        entrada_[h] = g;
        entradas_ = libre + (esta ? 0 : 1);
        ++cuantos_[static_cast<std::size_t>(g)];
        return g;
    }

    // Each entry's expected copies among m individuals: its value's run is
    // ranked after the individuals whose values lie below it, and is as long
    // as the individuals that hold it.  Counted by comparing every entry
    // with every other, a pair at a time and without branches, rather than
    // sorted: there are few of them, and a sort's branches are as random as
    // the values.  The entry past an odd last is held by no one, so that its
    // pair counts it as 0.
    void Copias(std::int32_t m, double presion, double* copiasDe) {
        const double paso = 2 * (presion - 1) / static_cast<double>(m - 1);
        const auto d = static_cast<std::size_t>(entradas_);
        const std::size_t pares = (d + kAncho - 1) / kAncho;
        for (std::size_t q = d; q < pares * kAncho; ++q) {
            valores_[q] = 0;
            cuantos_[q] = 0;
        }
        for (std::size_t g = 0; g < d; ++g) {
            const double v = valores_[g];
            TCuentas debajo{}, iguales{};
            for (std::size_t q = 0; q < pares; ++q) {
                TPar valores;
                TCuentas cuantos;
                std::memcpy(&valores, &valores_[q * kAncho], sizeof valores);
                std::memcpy(&cuantos, &cuantos_[q * kAncho], sizeof cuantos);
                debajo += __builtin_convertvector(valores < v, TCuentas) & cuantos;
                iguales += __builtin_convertvector(valores == v, TCuentas) & cuantos;
            }
            const auto i = static_cast<std::int32_t>(debajo[0] + debajo[1]);
            const auto k = i + static_cast<std::int32_t>(iguales[0] + iguales[1]) - 1;
            copiasDe[g] = CopiasDeLaRacha(i, k, presion, paso);
        }
    }

private:
    // Well over the population, so that values seldom share a slot.
    static constexpr std::size_t kHuecos = 256;
    static_assert(kHuecos >= 2 * kMaxPoblacion, "a table half empty at most");
    // An empty slot: the bits of a NaN, which no value gathered has.
    static constexpr std::uint64_t kVacio = ~std::uint64_t{0};

    // Two values and their counts side by side, as wide as the registers
    // every target has; a comparison of values gives a mask of 64 bits for
    // each.
    static constexpr std::size_t kAncho = 2;
    using TPar = double __attribute__((vector_size(kAncho * sizeof(double))));
    using TCuentas = std::int64_t __attribute__((vector_size(kAncho * sizeof(std::int64_t))));
    static constexpr std::size_t kEntradas = (kMaxPoblacion + kAncho - 1) / kAncho * kAncho;

    std::array<std::uint64_t, kHuecos> claves_;
    std::array<std::int32_t, kHuecos> entrada_;  // of the value whose bits are in the same slot
    std::array<double, kEntradas> valores_;
    std::array<std::int64_t, kEntradas> cuantos_;
    std::int32_t entradas_ = 0;
};

}  // namespace

void CopiasPorRango(const double* fitness, std::int32_t n, double presion, double* copias) {
    const std::int32_t m = std::clamp(n, 0, kMaxPoblacion);
    if (m < 2) {
        for (std::int32_t i = 0; i < m; ++i) copias[i] = 1;
        return;
    }
    // A run of equal values shares the mean of its ranks (rank 1 the
    // worst), so their order within the run does not matter: each value's
    // copies follow from how many individuals lie below it and how many
    // hold it.
    TValores valores;
    std::array<std::int32_t, kMaxPoblacion> de;
    for (std::int32_t i = 0; i < m; ++i) {
        const std::int32_t g = valores.Agregar(fitness[i]);
        if (g < 0) {
            CopiasOrdenando(fitness, m, presion, copias);
            return;
        }
        de[static_cast<std::size_t>(i)] = g;
    }
    std::array<double, kMaxPoblacion> copiasDe;
    valores.Copias(m, presion, copiasDe.data());
    for (std::int32_t i = 0; i < m; ++i) copias[i] = copiasDe[de[static_cast<std::size_t>(i)]];
}

std::vector<double> CopiasPorRango(const std::vector<double>& fitness, double presion) {
    std::vector<double> copias(fitness.size());
    CopiasPorRango(fitness.data(), static_cast<std::int32_t>(fitness.size()), presion, copias.data());
    return copias;
}

std::vector<double> RangosMedios(const std::vector<double>& fitness) {
    const std::size_t n = fitness.size();
    std::vector<double> rangos(n, 1.0);
    std::vector<std::size_t> orden(n);
    for (std::size_t i = 0; i < n; ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) { return fitness[a] < fitness[b]; });
    for (std::size_t i = 0; i < n;) {
        std::size_t k = i;
        while (k + 1 < n && fitness[orden[k + 1]] == fitness[orden[i]]) ++k;
        for (std::size_t m = i; m <= k; ++m)
            rangos[orden[m]] = (static_cast<double>(i + 1) + static_cast<double>(k + 1)) / 2;
        i = k + 1;
    }
    return rangos;
}

// The simple algorithm's choices, with or without scaling.
void TGenetico::Generacion(bool scaling) {
    TOperadores op;
    op.Escalado = scaling;
    Generacion(op);
}

// An odd population's last child lands in the spare slot and is never scored.
// With scaling, the offspring's raw fitness comes first and the
// coefficients are taken from the statistics of the very values they
// scale, so that every scaled value lies between 0 and twice their
// average.  The statistics in force at this point are those of the
// parents' scaled fitness: coefficients taken from them and applied to
// other, unscaled values send the fitness below 0 and, generation after
// generation, far beyond anything the function reaches.  The evaluations
// keep their order.
void TGenetico::Generacion(const TOperadores& op) {
    TRegistroTraza registro(Traza);
    TObservador* const observador = observador_ ? observador_ : Traza ? &registro : nullptr;
    const std::int32_t n = TamPoblacion;
    // The weights the wheel walks: the parents' fitness, or under ranking
    // their expected copies.
    const std::int32_t counted = std::clamp(n, 0, kMaxPoblacion);
    std::array<double, kMaxPoblacion + 1> fitness, ranked;
    for (std::int32_t j = 1; j <= counted; ++j) fitness[j] = Poblacion[j].Fitness;
    const double* weights = fitness.data();
    if (op.Seleccion == TSeleccion::Rango) {
        CopiasPorRango(fitness.data() + 1, counted, op.Presion, ranked.data() + 1);
        weights = ranked.data();
    }
    const TRueda rueda(weights, n);
    // The wheel's total: in an ordinary run the SumaFitness of the latest
    // statistics, to the bit; else what the wheel really walks.
    const double total = counted > 0 ? rueda.Total() : SumaFitness;
    if (observador) observador->Rueda(op, total);
    const std::int32_t pairs = n >= 1 ? (n + 1) / 2 : 1;
    std::vector<std::int32_t> sampled;
    if (op.Seleccion == TSeleccion::Universal)
        sampled = MuestreoUniversal(rueda, total, 2 * pairs, counted > 0, observador);
    const auto elegir = [&](std::int32_t index) -> std::int32_t {
        switch (op.Seleccion) {
            case TSeleccion::Universal:
                return sampled[static_cast<std::size_t>(index)];
            case TSeleccion::Torneo:
                return ElegirPorTorneo(Poblacion, n, std::max(op.TamTorneo, 1), observador);
            default:
                return ElegirPorRuleta(rueda, total, observador);
        }
    };
    const std::string* clave = ClaveVigente();
    std::int32_t j = 1;
    std::int32_t index = 0;
    do {
        const std::int32_t padre1 = elegir(index++);
        const std::int32_t padre2 = elegir(index++);
        TCromosoma& hijo1 = NuevaPoblacion[j].Cromosoma;
        TCromosoma& hijo2 = NuevaPoblacion[j + 1].Cromosoma;
        TPareja pareja;
        switch (op.Recombinacion) {
            case TRecombinacion::UnPunto:
                Cruce(padre1, padre2, hijo1, hijo2);
                pareja.Sitio = SitioCruce;
                break;
            case TRecombinacion::DosPuntos:
                CruceDosPuntos(padre1, padre2, hijo1, hijo2, pareja);
                break;
            case TRecombinacion::Uniforme:
                CruceUniforme(padre1, padre2, hijo1, hijo2, pareja);
                break;
        }
        if (observador) {
            pareja.Padre1 = padre1;
            pareja.Padre2 = padre2;
            pareja.Hijo1 = hijo1;
            pareja.Hijo2 = hijo2;
            observador->Pareja(pareja);
        }
        NuevaPoblacion[j].X = decod(hijo1);
        NuevaPoblacion[j + 1].X = decod(hijo2);
        j += 2;
    } while (j <= n);
    const std::int32_t elite = std::clamp(op.Elite, 0, std::max(n - 1, 0));
    if (!op.Escalado) {
        for (j = 1; j <= n; ++j) NuevaPoblacion[j].Fitness = FitnessDe(NuevaPoblacion[j], clave);
        if (elite > 0) Elitismo(elite, false, observador);
        return;
    }
    for (j = 1; j <= n; ++j) NuevaPoblacion[j].FitnessBruto = FitnessDe(NuevaPoblacion[j], clave);
    if (elite > 0) Elitismo(elite, true, observador);
    if (n <= 0) return;
    // The raw statistics in extended precision: their sum does not
    // overflow, and their average is exact to far below a double's last
    // place.
    long double maximo = NuevaPoblacion[1].FitnessBruto, minimo = maximo, suma = 0;
    for (j = 1; j <= n; ++j) {
        const long double f = NuevaPoblacion[j].FitnessBruto;
        suma += f;
        maximo = std::max(maximo, f);
        minimo = std::min(minimo, f);
    }
    Prescale(maximo, suma / n, minimo);
    for (j = 1; j <= n; ++j) NuevaPoblacion[j].Fitness = scale(NuevaPoblacion[j].FitnessBruto);
}

// Two-point and uniform recombination: the crossing decision first (as
// Cruce makes it), then the sites or the mask, then every gene copied with
// its mutation, child 1's before child 2's; each takes the draws into
// registers as Cruce does, in the same order as flip and RandomInt one by
// one.  Child 1 takes mate 2's gene where `swap` is set, child 2 mate 1's.
// Inlined into each, so that the draws stay in registers as in Cruce.
[[gnu::always_inline]] inline void TGenetico::CopiarMutando(TDraws& draws,
                                                            const std::array<bool, kMaxLongitud + 1>& swap,
                                                            std::int32_t padre1, std::int32_t padre2, TCromosoma& hijo1,
                                                            TCromosoma& hijo2) const {
    const std::int32_t length = std::min(LongCromosoma, kMaxLongitud);
    const bool certain = ProbMutacion == 1.0f;
    const TAtMost mutation(ProbMutacion);
    const auto mutate = [&](bool gene) { return certain || draws.AtMost(mutation) ? !gene : gene; };
    const TCromosoma& genes1 = Poblacion[padre1].Cromosoma;
    const TCromosoma& genes2 = Poblacion[padre2].Cromosoma;
    for (std::int32_t g = 1; g <= length; ++g) {
        const bool s = swap[static_cast<std::size_t>(g)];
        hijo1[g] = mutate(s ? genes2[g] : genes1[g]);
        hijo2[g] = mutate(s ? genes1[g] : genes2[g]);
    }
}

// Two distinct sites among 1 .. length - 1, the genes between them
// exchanged; a chromosome of two genes has one site only.
void TGenetico::CruceDosPuntos(std::int32_t padre1, std::int32_t padre2, TCromosoma& hijo1, TCromosoma& hijo2,
                               TPareja& pareja) {
    TDraws draws;
    const std::int32_t length = std::min(LongCromosoma, kMaxLongitud);
    const bool cross = ProbCruce == 1.0f || draws.AtMost(TAtMost(ProbCruce));
    std::array<bool, kMaxLongitud + 1> swap{};
    pareja.Sitio = LongCromosoma;
    if (cross) {
        std::int32_t a = 1, b = length;
        if (length >= 3) {
            a = draws.RandomInt(length - 1) + 1;
            b = draws.RandomInt(length - 2) + 1;
            if (b >= a) ++b;
            if (a > b) std::swap(a, b);
        }
        pareja.Sitio = a;
        pareja.Sitio2 = b < length ? b : 0;
        for (std::int32_t g = a + 1; g <= b; ++g) swap[static_cast<std::size_t>(g)] = true;
    }
    SitioCruce = pareja.Sitio;
    CopiarMutando(draws, swap, padre1, padre2, hijo1, hijo2);
}

// Each gene from either parent, as a fair coin decides; a pair not crossed
// has a mask of 0s.
void TGenetico::CruceUniforme(std::int32_t padre1, std::int32_t padre2, TCromosoma& hijo1, TCromosoma& hijo2,
                              TPareja& pareja) {
    TDraws draws;
    const std::int32_t length = std::min(LongCromosoma, kMaxLongitud);
    const bool cross = ProbCruce == 1.0f || draws.AtMost(TAtMost(ProbCruce));
    std::array<bool, kMaxLongitud + 1> swap{};
    pareja.Sitio = LongCromosoma;
    pareja.ConMascara = true;
    if (cross)
        for (std::int32_t g = 1; g <= length; ++g) swap[static_cast<std::size_t>(g)] = draws.Random() < 0.5;
    pareja.Mascara = swap;
    SitioCruce = pareja.Sitio;
    CopiarMutando(draws, swap, padre1, padre2, hijo1, hijo2);
}

// The parents' best (by the fitness the wheel walked, the lower number
// first among equals) replace the offspring's worst (by their raw fitness,
// the higher number first among equals), unchanged; the places taken are
// filled in increasing order with the elites from the best down.
void TGenetico::Elitismo(std::int32_t k, bool scaling, TObservador* observador) {
    const std::int32_t n = std::clamp(TamPoblacion, 0, kMaxPoblacion);
    k = std::min(k, n);
    std::array<std::int32_t, kMaxPoblacion> best, worst;
    for (std::int32_t j = 1; j <= n; ++j)
        best[static_cast<std::size_t>(j - 1)] = worst[static_cast<std::size_t>(j - 1)] = j;
    // Only the first k of each order are needed; the number breaks ties,
    // so that the order is the same as a stable sort's.
    std::partial_sort(best.begin(), best.begin() + k, best.begin() + n, [&](std::int32_t a, std::int32_t b) {
        const double fa = Poblacion[a].Fitness, fb = Poblacion[b].Fitness;
        return fa > fb || (!(fb > fa) && a < b);
    });
    const auto raw = [&](std::int32_t j) {
        return scaling ? NuevaPoblacion[j].FitnessBruto : NuevaPoblacion[j].Fitness;
    };
    std::partial_sort(worst.begin(), worst.begin() + k, worst.begin() + n, [&](std::int32_t a, std::int32_t b) {
        const double fa = raw(a), fb = raw(b);
        return fa < fb || (!(fb < fa) && a > b);
    });
    std::sort(worst.begin(), worst.begin() + k);
    for (std::int32_t e = 0; e < k; ++e) {
        const std::int32_t parent = best[static_cast<std::size_t>(e)];
        const std::int32_t place = worst[static_cast<std::size_t>(e)];
        TIndividuo kept = Poblacion[parent];
        if (scaling) kept.FitnessBruto = kept.Fitness;
        NuevaPoblacion[place] = kept;
        if (observador) observador->Elite({parent, place});
    }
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
    // The line through the point it was fitted on (the average onto itself,
    // or the minimum onto 0), for values whose offset dwarfs them: CoefA *
    // v + CoefB then cancels most of its digits.  Ordinary values keep the
    // plain form, to the bit.
    linea_ = {};
    if (CoefA != 1 || CoefB != 0) {
        linea_.estable = std::fabs(b) > 256 * std::fabs(promedio);
        linea_.a = CoefA;
        linea_.b = CoefB;
        linea_.pendiente = a;
        linea_.pivote = minimo > t ? promedio : minimo;
        linea_.imagen = minimo > t ? promedio : 0;
    }
    if (Entorno) Entorno->CoeficientesNuevos(CoefA, CoefB);
}

// Never below 0: the roulette wheel takes no negative fitness, and values
// at the minimum the coefficients were taken from may round a little
// below it.  Beyond the double range it raises EOverflow.
double TGenetico::scale(double v) const {
    const bool estable = linea_.estable && linea_.a == CoefA && linea_.b == CoefB;
    const long double scaled =
        estable ? linea_.pendiente * (v - linea_.pivote) + linea_.imagen : static_cast<long double>(CoefA) * v + CoefB;
    return scaled > 0 ? RoundToDouble(scaled) : 0;
}

void TGenetico::Paso(std::int32_t& contador, const TOperadores& op, const std::function<void()>& conPadres) {
    // The recorder of this generation's trace, for the generation to feed.
    TRegistroTraza registro(Traza);
    struct TObservando {
        TObservando(TObservador*& donde, TObservador* quien) : donde_(donde) { donde_ = quien; }
        ~TObservando() { donde_ = nullptr; }
        TObservador*& donde_;
    } observando(observador_, Traza ? &registro : nullptr);
    if (observador_) observador_->Empieza(*this, op);
    Score();
    ++contador;
    if (observador_) observador_->Puntuados(*this, contador);
    Generacion(op);
    Estadistica();
    if (conPadres) conPadres();
    Poblacion = NuevaPoblacion;
    Estadistica();
    if (observador_) observador_->Termina(*this);
}

}  // namespace tolvane::ga
