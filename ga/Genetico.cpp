#include "ga/Genetico.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "ga/Traza.h"

namespace tolvane::ga {

bool flip(float p) {
    if (p == 1.0f) return true;
    return Random() <= p;
}

double decod(const TCromosoma& c, std::int32_t length, TIntervalo interval) {
    long double v = 0;
    for (std::int32_t i = 1; i <= length; ++i) v = 2 * v + (c[i] ? 1 : 0);
    const long double top = std::ldexp(1.0L, length) - 1;
    return RoundToDouble(interval.Min + (interval.Max - interval.Min) * v / top);
}

TEntorno& TGenetico::Fuente() const {
    if (!Entorno) throw Exception("The genetic algorithm has no interval and no function to work with");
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
    return ga::decod(c, LongCromosoma, Fuente().Intervalo());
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
// round; every copied gene may mutate.
void TGenetico::Cruce(std::int32_t mate1, std::int32_t mate2, TCromosoma& child1, TCromosoma& child2) {
    if (flip(ProbCruce)) {
        // The site lies in 1 .. length-2: the cut never falls before the last gene.
        SitioCruce = RandomInt(LongCromosoma - 2) + 1;
    } else {
        SitioCruce = LongCromosoma;
    }
    for (std::int32_t j = 1; j <= SitioCruce; ++j) {
        child1[j] = Mutacion(Poblacion[mate1].Cromosoma[j]);
        child2[j] = Mutacion(Poblacion[mate2].Cromosoma[j]);
    }
    if (SitioCruce != LongCromosoma) {
        for (std::int32_t j = SitioCruce + 1; j <= LongCromosoma; ++j) {
            child1[j] = Mutacion(Poblacion[mate2].Cromosoma[j]);
            child2[j] = Mutacion(Poblacion[mate1].Cromosoma[j]);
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

// An odd population's last child lands in the spare slot and is never scored.
void TGenetico::Generacion(bool scaling) {
    std::int32_t j = 1;
    do {
        double target1, target2;
        const std::int32_t mate1 = Girar(target1);
        const std::int32_t mate2 = Girar(target2);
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
    if (scaling) Prescale();
    for (j = 1; j <= TamPoblacion; ++j) {
        if (scaling) {
            NuevaPoblacion[j].FitnessBruto = fitness(NuevaPoblacion[j].X);
            NuevaPoblacion[j].Fitness = scale(NuevaPoblacion[j].FitnessBruto);
        } else {
            NuevaPoblacion[j].Fitness = fitness(NuevaPoblacion[j].X);
        }
    }
}

// The average maps onto itself and the maximum onto twice the average or,
// when that would make the minimum negative, the minimum onto 0.  A
// population whose fitness values are all equal is left unscaled (slope 1,
// offset 0).
void TGenetico::Prescale() {
    const double m = 2;
    const double t = (m * Promedio - Maximo) / (m - 1);
    double delta;
    if (Minimo > t) {
        delta = Maximo - Promedio;
        if (delta > 0) {
            CoefA = (m - 1) * Promedio / delta;
            CoefB = Promedio * (Maximo - m * Promedio) / delta;
        }
    } else {
        delta = Promedio - Minimo;
        if (delta > 0) {
            CoefA = Promedio / delta;
            CoefB = -Minimo * Promedio / delta;
        }
    }
    if (!(delta > 0)) {
        CoefA = 1;
        CoefB = 0;
    }
    if (Entorno) Entorno->CoeficientesNuevos(CoefA, CoefB);
}

double TGenetico::scale(double v) const { return CoefA * v + CoefB; }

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
