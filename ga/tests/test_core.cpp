// The genetic algorithm's core on its own, with no window and no Qt: the
// encoding, the operators, the statistics and scaling, and whole runs.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ga/Corrida.h"
#include "ga/Genetico.h"
#include "ga/Traza.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "core_support.h"
#include "row_name.h"

namespace {

using namespace core_support;
using tolvane::ga::TCorrida;
using tolvane::ga::TFormulaFija;

// ---------------------------------------------------------------------------
// Encoding

struct DecodRow {
    const char* name;
    const char* genes;
    long double xmin, xmax;
    double expected;
};

class Decoding : public ::testing::TestWithParam<DecodRow> {};

TEST_P(Decoding, SpreadsTheCodesOverTheInterval) {
    const DecodRow& row = GetParam();
    const auto length = static_cast<std::int32_t>(std::string(row.genes).size());
    EXPECT_EQ(tolvane::ga::decod(Genes(row.genes), length, {row.xmin, row.xmax}), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Decoding,
    ::testing::Values(DecodRow{"BinaryTen", "1010", 0, 15, 10}, DecodRow{"AllOnesIsMax", "1111", 0, 15, 15},
                      DecodRow{"AllZerosIsMin", "0000", 0, 15, 0},
                      DecodRow{"LowestBitOfTen", "0000000001", 0, 1, 1.0 / 1023},
                      DecodRow{"ReversedSpreadsDownwards", "1111", 15, 0, 0},
                      DecodRow{"ReversedStart", "0000", 15, 0, 15}, DecodRow{"EqualBounds", "01", 2, 2, 2},
                      DecodRow{"NegativeToPositive", "01", -3, 3, -1},
                      DecodRow{"WholeDoubleRangeTop", "1111111111", -DBL_MAX, DBL_MAX, DBL_MAX},
                      DecodRow{"WholeDoubleRangeBottom", "0000000000", -DBL_MAX, DBL_MAX, -DBL_MAX},
                      DecodRow{"Subnormal", "11", 0, 4.9406564584124654e-324L, 4.9406564584124654e-324}),
    RowName<DecodRow>);

// Any chromosome, length and interval decodes inside the interval, and
// the codes keep their order.  The interval's width is rounded to 64 bits
// first, so a bound far smaller than the other one can be missed by that
// rounding ([-1, -1e-30] decodes all ones to 0): the check allows it.
TEST(DecodingProperty, StaysInsideTheIntervalAndKeepsTheOrder) {
    std::mt19937_64 random(20261214);
    std::uniform_int_distribution<int> length(2, 10);
    std::uniform_int_distribution<int> exponent(-1074, 1023);
    for (int trial = 0; trial < 20000; ++trial) {
        const int l = length(random);
        auto value = [&] {
            const double v = std::ldexp(std::generate_canonical<double, 53>(random), exponent(random));
            return random() % 2 ? v : -v;
        };
        const double a = value(), b = random() % 8 == 0 ? a : value();
        const std::uint64_t code = random() % (1u << l), next = std::min<std::uint64_t>(code + 1, (1u << l) - 1);
        TCromosoma c{}, d{};
        for (int i = 1; i <= l; ++i) {
            c[i] = (code >> (l - i)) & 1;
            d[i] = (next >> (l - i)) & 1;
        }
        const double x = tolvane::ga::decod(c, l, {a, b}), y = tolvane::ga::decod(d, l, {a, b});
        ASSERT_TRUE(std::isfinite(x));
        const long double slack = std::fabs(static_cast<long double>(b) - a) * 0x1p-62L;
        ASSERT_GE(x, std::min(a, b) - slack) << a << " " << b;
        ASSERT_LE(x, std::max(a, b) + slack) << a << " " << b;
        if (a <= b) {
            ASSERT_LE(x, y);
        } else {
            ASSERT_GE(x, y);
        }
    }
}

// ---------------------------------------------------------------------------
// Operators

TEST_F(CoreTest, FlipDrawsOncePerDecisionAndNothingForCertainty) {
    EXPECT_TRUE(tolvane::ga::flip(1.0f));
    EXPECT_EQ(tolvane::RandomDrawCount(), 0u);
    (void)tolvane::ga::flip(0.5f);
    EXPECT_EQ(tolvane::RandomDrawCount(), 1u);
    EXPECT_TRUE(tolvane::ga::flip(1.5f));
    EXPECT_EQ(tolvane::RandomDrawCount(), 2u);
    int heads = 0;
    for (int i = 0; i < 10000; ++i) heads += tolvane::ga::flip(0.3f);
    EXPECT_NEAR(heads / 10000.0, 0.3, 5 * std::sqrt(0.3 * 0.7 / 10000));
}

TEST_F(CoreTest, InitPobDrawsGeneByGeneAndDecodesEachIndividual) {
    ag.TamPoblacion = 5;
    ag.LongCromosoma = 4;
    ag.Poblacion[6].X = -7;  // beyond the population: left alone
    ag.InitPob();
    EXPECT_EQ(tolvane::RandomDrawCount(), 20u);
    EXPECT_EQ(entorno.lecturas, 5);
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(ag.Poblacion[j].X, ag.decod(ag.Poblacion[j].Cromosoma));
    EXPECT_EQ(ag.Poblacion[6].X, -7);

    // The same draws by hand: gene 1 of individual 1 first.
    tolvane::ResetRandom();
    for (int j = 1; j <= 5; ++j)
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(ag.Poblacion[j].Cromosoma[i], tolvane::Random() <= 0.5) << j << i;
}

TEST_F(CoreTest, ABoundThatFailsIsReportedAtTheFirstDecodingAfterItsDraws) {
    ag.TamPoblacion = 3;
    ag.LongCromosoma = 6;
    entorno.alLeerIntervalo = [] { throw tolvane::EConvertError("'abc' is not a valid floating point value"); };
    EXPECT_THROW(ag.InitPob(), tolvane::EConvertError);
    EXPECT_EQ(tolvane::RandomDrawCount(), 6u) << "the first chromosome's genes are drawn before";
}

TEST_F(CoreTest, NoPopulationDrawsNothing) {
    for (std::int32_t size : {0, -3}) {
        ag.TamPoblacion = size;
        ag.LongCromosoma = 4;
        ag.InitPob();
        EXPECT_EQ(tolvane::RandomDrawCount(), 0u);
    }
}

TEST_F(CoreTest, FitnessClampsAtZero) {
    const struct {
        long double value;
        double fitness;
    } rows[] = {{4, 4}, {-4, 0}, {0, 0}, {-1e300L, 0}, {1e-320L, 1e-320}, {DBL_MAX, DBL_MAX}};
    for (const auto& row : rows) {
        entorno.funcion = [&](double) { return row.value; };
        EXPECT_EQ(ag.fitness(1), row.fitness) << static_cast<double>(row.value);
    }
    entorno.funcion = [](double) { return 1e309L; };
    EXPECT_THROW(ag.fitness(1), tolvane::EOverflow) << "beyond a double: an error, never an infinity";
    entorno.funcion = [](double) { return -1e309L; };
    EXPECT_THROW(ag.fitness(1), tolvane::EOverflow) << "even below zero";
}

TEST_F(CoreTest, RouletteSelectsInProportionToFitness) {
    ag.TamPoblacion = 4;
    ag.SumaFitness = 0;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(ag.select(), 1) << "no fitness at all";

    const double fitness[] = {0, 1, 2, 0, 3};
    for (int j = 1; j <= 4; ++j) ag.Poblacion[j].Fitness = fitness[j];
    ag.SumaFitness = 6;
    const int n = 10000;
    int count[5] = {};
    for (int i = 0; i < n; ++i) ++count[ag.select()];
    EXPECT_EQ(count[3], 0);
    for (int j : {1, 2, 4}) {
        const double p = fitness[j] / 6;
        EXPECT_NEAR(count[j] / double(n), p, 5 * std::sqrt(p * (1 - p) / n)) << j;
    }
    // A total above the real sum: targets beyond it select the last one.
    ag.SumaFitness = 12;
    int last = 0;
    for (int i = 0; i < n; ++i) last += ag.select() == 4;
    EXPECT_NEAR(last / double(n), 0.75, 5 * std::sqrt(0.75 * 0.25 / n));
}

TEST_F(CoreTest, CrossoverCutsInsideAndMutationInvertsCopiedGenes) {
    ag.LongCromosoma = 10;
    ag.Poblacion[1].Cromosoma = Genes("0000000000");
    ag.Poblacion[2].Cromosoma = Genes("1111111111");
    ag.ProbCruce = 1;
    ag.ProbMutacion = 0;
    bool seen[11] = {};
    for (int i = 0; i < 400; ++i) {
        TCromosoma a{}, b{};
        ag.Cruce(1, 2, a, b);
        ASSERT_GE(ag.SitioCruce, 1);
        ASSERT_LE(ag.SitioCruce, 8);
        seen[ag.SitioCruce] = true;
        for (int g = 1; g <= 10; ++g) {
            ASSERT_EQ(a[g], g > ag.SitioCruce) << "child 1: head of mate 1, tail of mate 2";
            ASSERT_NE(a[g], b[g]) << "the children are complementary";
        }
    }
    for (int s = 1; s <= 8; ++s) EXPECT_TRUE(seen[s]) << s;

    // Length 2: every crossing cuts after gene 1.
    {
        ag.LongCromosoma = 2;
        TCromosoma a{}, b{};
        ag.Cruce(1, 2, a, b);
        EXPECT_EQ(ag.SitioCruce, 1);
        EXPECT_EQ(a[1], false);
        EXPECT_EQ(a[2], true);
        ag.LongCromosoma = 10;
    }

    // No crossing: the site is the length and the children copy their parents.
    ag.ProbCruce = 0;
    TCromosoma a = Genes("0101010101"), b{};
    ag.Poblacion[3].Cromosoma = Genes("1100110011");
    ag.Cruce(3, 1, a, b);
    EXPECT_EQ(ag.SitioCruce, 10);
    EXPECT_EQ(a, Genes("1100110011"));
    EXPECT_EQ(b, Genes("0000000000"));

    // Mutation 1 inverts every copied gene and draws nothing for it.
    ag.ProbCruce = 1;
    ag.ProbMutacion = 1;
    const auto before = tolvane::RandomDrawCount();
    ag.Cruce(1, 1, a, b);
    EXPECT_EQ(tolvane::RandomDrawCount(), before + 1) << "the site only: certain coins draw nothing";
    EXPECT_EQ(a, Genes("1111111111"));
    EXPECT_EQ(b, Genes("1111111111"));
}

TEST_F(CoreTest, StatisticsTakeTheFirstBestAndRefuseAnOverflowingSum) {
    ag.TamPoblacion = 4;
    const double f[] = {0, 2, 9, 1, 9}, x[] = {0, 10, 20, 30, 40};
    for (int j = 1; j <= 4; ++j) {
        ag.Poblacion[j].Fitness = f[j];
        ag.Poblacion[j].X = x[j];
    }
    ag.Estadistica();
    EXPECT_EQ(ag.Maximo, 9);
    EXPECT_EQ(ag.MejorX, 20) << "the first individual with the maximum";
    EXPECT_EQ(ag.Minimo, 1);
    EXPECT_EQ(ag.SumaFitness, 21);
    EXPECT_EQ(ag.Promedio, 5.25);

    for (int j = 1; j <= 4; ++j) ag.Poblacion[j].Fitness = DBL_MAX;
    EXPECT_THROW(ag.Estadistica(), tolvane::EOverflow);
}

struct ScalingRow {
    const char* name;
    double max, avg, min, a, b;
    double top;  // the maximum scaled
};

class Scaling : public CoreTest, public ::testing::WithParamInterface<ScalingRow> {};

TEST_P(Scaling, MapsTheAverageOntoItselfAndNothingBelowZero) {
    const ScalingRow& row = GetParam();
    ag.Maximo = row.max;
    ag.Promedio = row.avg;
    ag.Minimo = row.min;
    ag.Prescale();
    EXPECT_DOUBLE_EQ(ag.CoefA, row.a);
    EXPECT_DOUBLE_EQ(ag.CoefB, row.b);
    EXPECT_EQ(entorno.a, ag.CoefA) << "the environment hears of the coefficients";
    EXPECT_EQ(entorno.b, ag.CoefB);
    EXPECT_NEAR(ag.scale(row.avg), row.avg, 1e-12 * row.avg);
    EXPECT_NEAR(ag.scale(row.max), row.top, 1e-12 * row.top);
    EXPECT_GE(ag.scale(row.min), 0);
    EXPECT_GE(ag.scale(0), 0) << "a value below the minimum scales to 0, not below";
    if (row.b < 0) {
        EXPECT_EQ(ag.scale(row.min / 2), 0) << "a * v + b would be below 0";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Scaling,
    ::testing::Values(
        ScalingRow{"MaximumOntoTwiceTheAverage", 100, 40, 10, 2.0 / 3, 40.0 / 3, 80},
        ScalingRow{"MinimumOntoZero", 100, 60, 10, 1.2, -12, 108}, ScalingRow{"AllEqualLeftUnscaled", 5, 5, 5, 1, 0, 5},
        ScalingRow{"AllZeroLeftUnscaled", 0, 0, 0, 1, 0, 0},
        // Two units of the last place apart: rounding, not a spread.
        ScalingRow{"LastBitsApartLeftUnscaled", 1 + 2 * DBL_EPSILON, 1 + DBL_EPSILON, 1, 1, 0, 1 + 2 * DBL_EPSILON},
        ScalingRow{"SubnormalsLastBitsApartLeftUnscaled", 3 * DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_TRUE_MIN, 1, 0,
                   3 * DBL_TRUE_MIN},
        // Products beyond a double on the way, coefficients within it.
        ScalingRow{"LargeValuesDoNotOverflowOnTheWay", std::ldexp(7.0, 996), std::ldexp(4.0, 996), std::ldexp(2.0, 996),
                   4.0 / 3, -std::ldexp(4.0 / 3, 996), std::ldexp(1.0, 999)},
        // An offset of -1.5 DBL_MAX does not fit.
        ScalingRow{"CoefficientsBeyondADoubleLeftUnscaled", DBL_MAX, 0.75 * DBL_MAX, 0.7 * DBL_MAX, 1, 0, DBL_MAX}),
    RowName<ScalingRow>);

// The statistics in force when the offspring are scored are those of the
// parents' scaled fitness; coefficients from them, applied to the
// offspring's raw values, ran away.  The coefficients come from the raw
// values they scale: the average maps onto itself, nothing goes above
// twice the average nor below 0.
TEST_F(CoreTest, ScalingTakesItsCoefficientsFromTheValuesItScales) {
    Parents(30, 8);
    entorno.funcion = [](double x) { return std::sin(static_cast<long double>(x)); };
    ag.Score();
    ag.Estadistica();
    // Statistics as a scaled generation can leave them: close together.
    ag.Maximo = 2;
    ag.Promedio = 1.999;
    ag.Minimo = 1.998;
    ag.Generacion(true);
    long double raw = 0, scaled = 0, rawMax = 0, rawMin = INFINITY;
    for (int j = 1; j <= 30; ++j) {
        const TIndividuo& i = ag.NuevaPoblacion[j];
        raw += i.FitnessBruto;
        scaled += i.Fitness;
        rawMax = std::max<long double>(rawMax, i.FitnessBruto);
        rawMin = std::min<long double>(rawMin, i.FitnessBruto);
    }
    ASSERT_GT(rawMax, rawMin) << "the fixture needs a spread";
    EXPECT_NEAR(static_cast<double>(scaled), static_cast<double>(raw), 1e-12 * static_cast<double>(raw));
    for (int j = 1; j <= 30; ++j) {
        EXPECT_GE(ag.NuevaPoblacion[j].Fitness, 0) << j;
        EXPECT_LE(ag.NuevaPoblacion[j].Fitness, 2 * raw / 30 * (1 + 1e-12)) << j;
    }
    const double a = ag.CoefA, b = ag.CoefB;
    ag.Prescale(rawMax, raw / 30, rawMin);
    EXPECT_EQ(ag.CoefA, a);
    EXPECT_EQ(ag.CoefB, b);
    EXPECT_EQ(entorno.a, a) << "the environment hears of the coefficients";
}

TEST_F(CoreTest, AnOddGenerationBreedsTheSpareChildWithoutScoringIt) {
    Parents(5, 4);
    ag.NuevaPoblacion[6].Fitness = -7;
    int evaluations = 0;
    entorno.funcion = [&](double x) {
        ++evaluations;
        return static_cast<long double>(x) * x;
    };
    ag.Generacion(false);
    EXPECT_EQ(evaluations, 5);
    EXPECT_EQ(ag.NuevaPoblacion[6].Fitness, -7);
    EXPECT_EQ(ag.NuevaPoblacion[6].X, ag.decod(ag.NuevaPoblacion[6].Cromosoma));
}

// A generation spins the wheel as the walk does: each target lands on the
// first individual whose running sum reaches it, or on the last.  Over
// populations of every class of fitness (zeros, subnormal, moderate,
// huge enough that the running sums overflow, all equal), totals above,
// below or other than their sum (as scaling leaves them, or infinite or
// NaN as only an owner could write them), and now and then a fitness below
// 0 that the owner wrote.
TEST(WheelProperty, GenerationsSpinAsTheWalk) {
    std::mt19937_64 random(20261215);
    const double classes[] = {0, 4e-323, 1e-300, 1, 225, 1e300, DBL_MAX / 2};
    auto walk = [](const TGenetico& ag, double target) {
        double partial = 0;
        std::int32_t j = 0;
        do {
            ++j;
            partial = partial + ag.Poblacion[j].Fitness;
        } while (!(partial >= target) && j != ag.TamPoblacion);
        return j;
    };
    for (int trial = 0; trial < 1500; ++trial) {
        core_support::TEntornoPrueba entorno;
        TGenetico ag;
        ag.Entorno = &entorno;
        ag.TamPoblacion = 1 + static_cast<std::int32_t>(random() % 100);
        ag.LongCromosoma = 2 + static_cast<std::int32_t>(random() % 9);
        ag.ProbCruce = 0.6f;
        ag.ProbMutacion = 0.033f;
        const double scale = classes[random() % std::size(classes)];
        double sum = 0;
        for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j) {
            for (std::int32_t i = 1; i <= ag.LongCromosoma; ++i) ag.Poblacion[j].Cromosoma[i] = random() & 1;
            const double f = trial % 5 == 0      ? scale
                             : random() % 4 == 0 ? 0
                                                 : scale * (0.5 + (random() % 1000) / 1000.0);
            ag.Poblacion[j].Fitness = f;
            sum += f;
        }
        if (trial % 10 == 3) ag.Poblacion[1 + random() % ag.TamPoblacion].Fitness = -1;
        // A total other than the sum: scaled, 0, or written by the owner.
        const double totals[] = {sum, sum * (0.5 + (random() % 1000) / 1000.0), 0, INFINITY, NAN};
        ag.SumaFitness = totals[trial % 7 < 5 ? trial % 7 % 3 : 3 + trial % 2];
        tolvane::RandSeed(static_cast<std::uint64_t>(trial));
        tolvane::ga::TTrazaGeneracion traza;
        ag.Traza = &traza;
        ag.Generacion(false);
        ASSERT_EQ(traza.Giros.size(), static_cast<std::size_t>((ag.TamPoblacion + 1) / 2 * 2));
        for (const tolvane::ga::TGiro& giro : traza.Giros)
            ASSERT_EQ(giro.Elegido, walk(ag, giro.Objetivo)) << "trial " << trial << ", target " << giro.Objetivo;
    }
}

// Decoding follows every change of the interval and of the length between
// decodings, bounds told apart to the last bit, as the window's fields may
// change between any two; a value beyond the double range is an error each
// time.
TEST_F(CoreTest, DecodingFollowsEveryChangeOfTheIntervalAndTheLength) {
    const TCromosoma c = Genes("1011001110"), ones = Genes("1111111111"), zeros = Genes("0000000000");
    const struct {
        long double min, max;
        std::int32_t length;
    } steps[] = {{0, 15, 10},
                 {0, 15, 4},
                 {0, 16, 4},
                 {0, std::nextafter(16.0, 17.0), 4},
                 {0, std::nextafter(16.0L, 17.0L), 4},
                 {1, 16, 4},
                 {16, 1, 4},
                 {-0.0L, 15, 10},
                 {0, 15, 10},
                 {-1e308L, 1e308L, 10},
                 {0, 0, 2},
                 {0, 15, 10}};
    for (const auto& step : steps) {
        entorno.intervalo = {step.min, step.max};
        ag.LongCromosoma = step.length;
        for (const TCromosoma* genes : {&c, &ones, &zeros, &c}) {
            const double expected = tolvane::ga::decod(*genes, step.length, entorno.intervalo);
            const double got = ag.decod(*genes);
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                << static_cast<double>(step.min) << " .. " << static_cast<double>(step.max) << ", length "
                << step.length << ": " << got << " for " << expected;
        }
    }
    entorno.intervalo = {0, 1e4000L};
    ag.LongCromosoma = 10;
    EXPECT_EQ(ag.decod(zeros), 0);
    EXPECT_THROW(ag.decod(ones), tolvane::EOverflow);
    EXPECT_THROW(ag.decod(ones), tolvane::EOverflow) << "an error is not kept as a value";
}

TEST_F(CoreTest, ScalingKeepsTheRawFitnessApart) {
    Parents(20, 8);
    ag.Generacion(true);
    for (int j = 1; j <= 20; ++j) {
        const TIndividuo& i = ag.NuevaPoblacion[j];
        EXPECT_EQ(i.FitnessBruto, ag.fitness(i.X));
        EXPECT_EQ(i.Fitness, ag.scale(i.FitnessBruto));
    }
}

// With scaling on, a run ticks as the window does, on functions of every
// class of value: tiny, huge (the population's sum near half the double
// range), subnormal, a unit of the last place apart, constant, zero, wild
// mixtures of magnitudes and zeros, and a sine over a reversed interval.
// Every fitness, statistic and coefficient stays finite, no fitness goes
// below 0 (the roulette wheel's total stays a total), and no scaled fitness
// goes beyond a small multiple of the largest raw value of its generation.
TEST(ScalingProperty, StaysFiniteNonNegativeAndWithinTheRawValues) {
    std::mt19937_64 random(20260119);
    enum TClase { Tiny, Huge, Subnormal, UlpsApart, Constant, Zeros, Mixed, Sine, kClases };
    for (int trial = 0; trial < 1600; ++trial) {
        const auto clase = static_cast<TClase>(trial % kClases);
        const std::int32_t size = 1 + static_cast<std::int32_t>(random() % 100);
        const std::int32_t length = 2 + static_cast<std::int32_t>(random() % 9);
        auto uniform = [&] { return std::generate_canonical<double, 53>(random); };
        // One value per code: the function of the decoded value.
        std::vector<double> values(std::size_t{1} << length);
        const double constant = std::ldexp(uniform(), static_cast<int>(random() % 200) - 100);
        for (double& v : values) {
            switch (clase) {
                case Tiny:
                    v = uniform() * 1e-300;
                    break;
                case Huge:
                    v = (0.5 + 0.5 * uniform()) * DBL_MAX / 2 / size;
                    break;
                case Subnormal:
                    v = trial % 2 ? std::ldexp(std::floor(uniform() * 64), -1074) : uniform() * DBL_MIN;
                    break;
                case UlpsApart:
                    v = constant;
                    for (int k = static_cast<int>(random() % 4); k > 0; --k) v = std::nextafter(v, INFINITY);
                    break;
                case Constant:
                    v = constant;
                    break;
                case Zeros:
                    v = 0;
                    break;
                case Mixed:
                    v = random() % 3 == 0 ? 0 : std::ldexp(uniform(), static_cast<int>(random() % 41) - 20);
                    break;
                case Sine:
                    v = NAN;
                    break;
                case kClases:
                    break;
            }
        }
        TEntornoPrueba entorno;
        const long double span = static_cast<long double>(values.size() - 1);
        entorno.intervalo = clase == Sine ? TIntervalo{10, -10} : TIntervalo{0, span};
        entorno.funcion = [&](double x) -> long double {
            if (clase == Sine) return std::sin(static_cast<long double>(x));
            return values.at(static_cast<std::size_t>(x));
        };
        tolvane::ResetRandom();
        TGenetico ag;
        ag.Entorno = &entorno;
        ag.TamPoblacion = size;
        ag.LongCromosoma = length;
        ag.ProbCruce = static_cast<float>(uniform());
        ag.ProbMutacion = static_cast<float>(uniform() * 0.3);
        ag.InitPob();
        ag.Score();
        ag.Estadistica();
        for (int generation = 1; generation <= 60; ++generation) {
            SCOPED_TRACE(::testing::Message() << "trial " << trial << ", class " << clase << ", size " << size
                                              << ", generation " << generation);
            // The tick's order.
            ag.Score();
            ag.Generacion(true);
            ag.Estadistica();
            ag.Poblacion = ag.NuevaPoblacion;
            ag.Estadistica();
            ASSERT_TRUE(std::isfinite(ag.CoefA) && std::isfinite(ag.CoefB)) << ag.CoefA << " " << ag.CoefB;
            double rawMax = 0;
            for (int j = 1; j <= size; ++j) rawMax = std::max(rawMax, ag.Poblacion[j].FitnessBruto);
            for (int j = 1; j <= size; ++j) {
                const double f = ag.Poblacion[j].Fitness;
                ASSERT_TRUE(std::isfinite(f)) << j;
                ASSERT_GE(f, 0) << j;
                ASSERT_LE(f, 3 * rawMax) << j << ": raw " << ag.Poblacion[j].FitnessBruto << ", largest " << rawMax;
            }
            for (double statistic : {ag.Maximo, ag.Promedio, ag.Minimo, ag.SumaFitness}) {
                ASSERT_TRUE(std::isfinite(statistic));
                ASSERT_GE(statistic, 0);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Whole runs

TEST(Runs, GenerationsOfARun) {
    const std::pair<std::int32_t, std::int32_t> rows[] = {{10, 11}, {1, 2}, {0, 2}, {-3, 2}, {50, 51}};
    for (const auto& [asked, bred] : rows) EXPECT_EQ(tolvane::ga::GeneracionesDeLaCorrida(asked), bred) << asked;
}

TEST(Runs, ARefusedFormulaIsAnExpressionError) {
    try {
        TFormulaFija formula("x*(15-", {0, 15});
        FAIL() << "accepted";
    } catch (const tolvane::EExpressError& error) {
        EXPECT_STREQ(error.what(), "Error in Expression");
    }
}

// Parameters a..f are 1, as the program's component holds them.
TEST(Runs, FormulasSeeTheParametersAsOne) {
    TFormulaFija formula("a+b*x+f", {0, 15});
    EXPECT_EQ(formula.Funcion(3), 5);
}

TEST(Runs, EqualGeneratorStatesGiveEqualRunsAndTheGeneratorGoesOn) {
    auto run = [](TGenetico& ag, TFormulaFija& formula) {
        TCorrida corrida(ag, formula, {});
        corrida.Inicializar();
        std::vector<double> maxima;
        while (!corrida.Terminada()) {
            corrida.SiguienteDeLaCorrida();
            maxima.push_back(ag.Maximo);
        }
        return maxima;
    };
    TFormulaFija formula("x^2", {0, 15});
    tolvane::ResetRandom();
    TGenetico first;
    const auto a1 = run(first, formula), a2 = run(first, formula);
    tolvane::ResetRandom();
    TGenetico second;
    EXPECT_EQ(run(second, formula), a1);
    EXPECT_EQ(run(second, formula), a2);
    EXPECT_EQ(a1.size(), 11u);
    EXPECT_NE(a1, a2) << "the second run goes on from the first one's generator";
    for (double m : a1) EXPECT_LE(m, 225);
}

// The run keeps its own counter and its own probabilities: a front only
// reads them.  It pauses after the first generation and once past the
// number of generations; a run given up counts from 0 again.
TEST(Runs, TheRunCountsItsGenerationsAndHoldsItsProbabilities) {
    TFormulaFija formula("x^2", {0, 15});
    tolvane::ResetRandom();
    TGenetico ag;
    ag.Entorno = &formula;
    int compiled = 0;
    tolvane::ga::TGanchos ganchos;
    ganchos.Compilar = [&] {
        ++compiled;
        formula.Asignar();
    };
    TCorrida corrida(ag, ganchos);
    tolvane::ga::TAjustes ajustes;
    ajustes.MaxGeneraciones = 2;
    ajustes.ProbCruce = 0.25f;
    corrida.Inicializar(ajustes);
    EXPECT_EQ(corrida.Contador(), 0);
    EXPECT_EQ(ag.ProbCruce, 0.25f);
    EXPECT_EQ(compiled, 1);
    std::vector<bool> pauses;
    for (int i = 0; i < 4; ++i) {
        corrida.Siguiente();
        EXPECT_EQ(corrida.Contador(), i + 1);
        pauses.push_back(corrida.Pausa());
    }
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true, true}));
    ajustes.ProbCruce = 0.5f;
    ajustes.ProbMutacion = 0.125f;
    corrida.Correr(ajustes);
    EXPECT_EQ(ag.ProbCruce, 0.5f);
    EXPECT_EQ(ag.ProbMutacion, 0.125f);
    EXPECT_EQ(compiled, 2);
    corrida.Probabilidades(0.75f, 0.0625f);
    EXPECT_EQ(ag.ProbCruce, 0.75f);
    EXPECT_EQ(ag.ProbMutacion, 0.0625f);
    EXPECT_EQ(corrida.Contador(), 4) << "the probabilities alone touch no count";
    corrida.Abandonar();
    EXPECT_EQ(corrida.Contador(), 0);
}

}  // namespace
