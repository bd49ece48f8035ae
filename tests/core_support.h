// The core tests' shared set-up: chromosomes from bit strings, an
// environment with a fixed interval and a function given by the test, and
// a fixture with a generator in its initial state.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ga/Genetico.h"
#include "rtl/Random.h"

namespace core_support {

using tolvane::ga::TGenetico;
using tolvane::ga::TIntervalo;

inline TCromosoma Genes(const std::string& bits) {
    TCromosoma c{};
    for (size_t i = 0; i < bits.size(); ++i) c[i + 1] = bits[i] == '1';
    return c;
}

// An environment with a fixed interval and a function given by the test;
// it counts the readings of the interval and keeps the last coefficients.
class TEntornoPrueba : public tolvane::ga::TEntorno {
public:
    TIntervalo intervalo{0, 15};
    std::function<long double(double)> funcion = [](double x) { return static_cast<long double>(x) * x; };
    std::function<void()> alLeerIntervalo;
    int lecturas = 0;
    double a = NAN, b = NAN;

    TIntervalo Intervalo() override {
        ++lecturas;
        if (alLeerIntervalo) alLeerIntervalo();
        return intervalo;
    }
    long double Funcion(double x) override { return funcion(x); }
    void CoeficientesNuevos(double a_, double b_) override {
        a = a_;
        b = b_;
    }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        tolvane::ResetRandom();
        ag.Entorno = &entorno;
    }

    // A random population with its fitness and statistics, ready to breed.
    void Parents(std::int32_t size, std::int32_t length) {
        ag.TamPoblacion = size;
        ag.LongCromosoma = length;
        ag.ProbCruce = 0.6f;
        ag.ProbMutacion = 0.033f;
        ag.InitPob();
        ag.Score();
        ag.Estadistica();
    }

    TEntornoPrueba entorno;
    TGenetico ag;
};

}  // namespace core_support
