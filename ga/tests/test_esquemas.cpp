// Schemata over a run's chromosomes: reading a list and refusing what is no
// schema, order, defining length and the chance of the program's real cut
// falling inside, the counts in a small population, and the schema
// theorem's bound as a property of many seeded runs: without crossover and
// mutation it is the next generation's expected count, with them it stays
// below it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core_support.h"
#include "ga/Corrida.h"
#include "ga/Esquemas.h"
#include "rtl/Random.h"
#include "row_name.h"

namespace {

using namespace core_support;
using namespace tolvane::ga;

// ---------------------------------------------------------------------------
// Reading a list

TEST(Schemata, ListsAreReadOrRefusedAtTheirFirstFault) {
    struct Row {
        const char* lista;
        std::int32_t longitud;
        std::vector<std::string> esquemas;  // when accepted
        // When refused: which schema, what and where.
        std::optional<TFallaEsquema> falla = std::nullopt;
        std::int32_t numero = 0;
        const char* esquema = "";
        std::int32_t posicion = 0;
        const char* caracter = "";
        std::int32_t largo = 0;
    };
    const Row rows[] = {
        {"1**0", 4, {"1**0"}},
        {" 1**0 ,\t*1*0\t, ****", 4, {"1**0", "*1*0", "****"}},
        {"11", 2, {"11"}},
        {"1*****,1****1", 6, {"1*****", "1****1"}},
        {"", 4, {}},
        {"  \t ", 4, {}},
        {"1**0,", 4, {}, TFallaEsquema::Vacio, 2, ""},
        {"1**0, ,0***", 4, {}, TFallaEsquema::Vacio, 2, ""},
        {",1**0", 4, {}, TFallaEsquema::Vacio, 1, ""},
        {"1*a0", 4, {}, TFallaEsquema::Caracter, 1, "1*a0", 3, "a"},
        {"1**0,*1 0*", 5, {}, TFallaEsquema::Longitud, 1, "1**0", 0, "", 4},
        {"1***0,*1 0*", 5, {}, TFallaEsquema::Caracter, 2, "*1 0*", 3, " "},
        {"1**2", 4, {}, TFallaEsquema::Caracter, 1, "1**2", 4, "2"},
        // Positions count characters: the "é" is the second, not bytes 2-3.
        {"1é*0", 4, {}, TFallaEsquema::Caracter, 1, "1é*0", 2, "é"},
        {"*1*,x", 3, {}, TFallaEsquema::Caracter, 2, "x", 1, "x"},
        // A wrong character is told before a wrong length.
        {"1*x", 4, {}, TFallaEsquema::Caracter, 1, "1*x", 3, "x"},
        {"1**", 4, {}, TFallaEsquema::Longitud, 1, "1**", 0, "", 3},
        // No chromosome yet: any length, the characters still checked.
        {"1**,*0*1*", -1, {"1**", "*0*1*"}},
        {"1**,*0*?*", -1, {}, TFallaEsquema::Caracter, 2, "*0*?*", 4, "?"},
        {"1***,1*****", 4, {}, TFallaEsquema::Longitud, 2, "1*****", 0, "", 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("'") + row.lista + "' for length " + std::to_string(row.longitud));
        const TListaEsquemas leida = LeerEsquemas(row.lista, row.longitud);
        if (!row.falla) {
            EXPECT_TRUE(leida.Aceptada());
            EXPECT_EQ(leida.Esquemas, row.esquemas);
            continue;
        }
        ASSERT_FALSE(leida.Aceptada());
        EXPECT_TRUE(leida.Esquemas.empty()) << "a refused list holds no schema";
        const TErrorEsquema& e = *leida.Error;
        EXPECT_EQ(e.Falla, *row.falla);
        EXPECT_EQ(e.Numero, row.numero);
        EXPECT_EQ(e.Esquema, row.esquema);
        if (e.Falla == TFallaEsquema::Caracter) {
            EXPECT_EQ(e.Posicion, row.posicion);
            EXPECT_EQ(e.Caracter, row.caracter);
        }
        if (e.Falla == TFallaEsquema::Longitud) {
            EXPECT_EQ(e.Longitud, row.largo);
            EXPECT_EQ(e.Esperada, row.longitud);
        }
    }
}

// ---------------------------------------------------------------------------
// Order, defining length and the cut

TEST(Schemata, OrderDefiningLengthAndTheCutsChance) {
    struct Row {
        const char* esquema;
        std::int32_t orden, longitud;
        double corte;
    };
    const Row rows[] = {
        {"******", 0, 0, 0},       {"1*****", 1, 0, 0},
        {"1****1", 2, 5, 1},                                   // sites 1..4, all between genes 1 and 6
        {"1***1*", 2, 4, 1},       {"*1*0**", 2, 2, 2.0 / 4},  // sites 2 and 3 of 1..4
        {"****11", 2, 1, 0},                                   // the cut never falls before the last gene
        {"***1*0", 2, 2, 1.0 / 4},                             // only site 4 of 1..4
        {"101", 3, 2, 1},                                      // length 3: the one site 1
        {"*01", 2, 1, 0},          {"11", 2, 1, 1},            // length 2: the site is always 1
        {"1*", 1, 0, 0},           {"0**0******", 2, 3, 3.0 / 8},
        {"0********1", 2, 9, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.esquema);
        EXPECT_EQ(Orden(row.esquema), row.orden);
        EXPECT_EQ(LongitudDefinicion(row.esquema), row.longitud);
        EXPECT_DOUBLE_EQ(ProbCorte(row.esquema), row.corte);
    }
}

// The chance of a cut inside a schema is that of the sites the algorithm's
// crossover really draws: for every length, the sites drawn are exactly
// those the chance is taken over, and for every pair of outermost fixed
// genes the share of drawn cuts between them agrees with it.
TEST_F(CoreTest, TheCutsChanceIsThatOfTheCrossoversRealSites) {
    for (std::int32_t length = kMinLongitud; length <= kMaxLongitud; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        Parents(2, length);
        ag.ProbCruce = 1;
        ag.ProbMutacion = 0;
        constexpr int kDraws = 4000;
        std::map<std::int32_t, int> sites;
        TCromosoma a, b;
        for (int i = 0; i < kDraws; ++i) {
            ag.Cruce(1, 2, a, b);
            ++sites[ag.SitioCruce];
        }
        std::set<std::int32_t> drawn, expected;
        for (const auto& [site, count] : sites) drawn.insert(site);
        for (std::int32_t k = 1; k <= std::max(length - 2, 1); ++k) expected.insert(k);
        EXPECT_EQ(drawn, expected);
        for (std::int32_t first = 1; first <= length; ++first) {
            for (std::int32_t last = first + 1; last <= length; ++last) {
                std::string esquema(static_cast<std::size_t>(length), '*');
                esquema[static_cast<std::size_t>(first - 1)] = '1';
                esquema[static_cast<std::size_t>(last - 1)] = '0';
                int inside = 0;
                for (const auto& [site, count] : sites)
                    if (first <= site && site < last) inside += count;
                const double p = ProbCorte(esquema);
                const double share = static_cast<double>(inside) / kDraws;
                EXPECT_NEAR(share, p, 4 * std::sqrt(p * (1 - p) / kDraws) + 1e-12) << esquema;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Counts and the bound in a small population

std::vector<TIndividuo> Population(const std::vector<std::pair<const char*, double>>& individuals,
                                   bool escalado = false) {
    std::vector<TIndividuo> population;
    for (const auto& [genes, fitness] : individuals) {
        TIndividuo one{};
        one.Cromosoma = Genes(genes);
        // With scaling, the wheel walks the raw fitness; the scaled one is
        // something else altogether.
        if (escalado) {
            one.FitnessBruto = fitness;
            one.Fitness = 1000 - fitness;
        } else {
            one.Fitness = fitness;
            one.FitnessBruto = -1;
        }
        population.push_back(one);
    }
    return population;
}

TEST(Schemata, CountsAndBoundInASmallPopulation) {
    // Four individuals of four genes, raw fitness 1, 4, 9, 16: fbar = 7.5.
    const std::vector<std::pair<const char*, double>> four = {{"0001", 1}, {"0010", 4}, {"1011", 9}, {"1100", 16}};
    const TOperadoresCota sinOperadores{0, 0, true};
    const TOperadoresCota operadores{0.5f, 0.125f, true};
    for (const bool escalado : {false, true}) {
        SCOPED_TRACE(escalado ? "scaled" : "unscaled");
        const std::vector<TIndividuo> population = Population(four, escalado);
        // "1***": 1011 and 1100, f(H) = 12.5, m f(H)/fbar = 2 * 12.5 / 7.5.
        TConteoEsquema c = Contar(population, escalado, "1***");
        EXPECT_EQ(c.Instancias, 2);
        EXPECT_DOUBLE_EQ(*c.FitnessMedio(), 12.5);
        EXPECT_DOUBLE_EQ(*c.FitnessPoblacion(), 7.5);
        EXPECT_DOUBLE_EQ(*CotaHolland(c, "1***", sinOperadores), 2 * 12.5 / 7.5);
        // Order 1, no cut inside: 1 - 0.125.
        EXPECT_DOUBLE_EQ(*CotaHolland(c, "1***", operadores), 2 * 12.5 / 7.5 * 0.875);

        // "*0*1": 0001 and 1011; order 2, sites 1..2, cut 2 inside: 1 - 0.5/2 - 0.25.
        c = Contar(population, escalado, "*0*1");
        EXPECT_EQ(c.Instancias, 2);
        EXPECT_DOUBLE_EQ(*c.FitnessMedio(), 5);
        EXPECT_DOUBLE_EQ(*CotaHolland(c, "*0*1", operadores), 2 * 5 / 7.5 * 0.5);

        // No instance: no average, a bound of 0.
        c = Contar(population, escalado, "111*");
        EXPECT_EQ(c.Instancias, 0);
        EXPECT_FALSE(c.FitnessMedio());
        EXPECT_EQ(CotaHolland(c, "111*", operadores), 0.0);

        // Every individual: the whole population, whatever the fitness.
        c = Contar(population, escalado, "****");
        EXPECT_EQ(c.Instancias, 4);
        EXPECT_DOUBLE_EQ(*CotaHolland(c, "****", operadores), 4);
    }

    // Survival below 0 is held at 0: order 4 with mutation 0.3.
    const std::vector<TIndividuo> population = Population(four);
    EXPECT_EQ(CotaHolland(Contar(population, false, "1100"), "1100", {0.5f, 0.3f, true}), 0.0);
    // Operators the theorem does not describe: counts, no bound.
    const TFilaEsquema fila = FilaEsquema(3, "1***", Contar(population, false, "1***"), {0.5f, 0.125f, false});
    EXPECT_EQ(fila.Instancias, 2);
    EXPECT_DOUBLE_EQ(*fila.FitnessMedio, 12.5);
    EXPECT_FALSE(fila.Cota);
    EXPECT_EQ(fila.Orden, 1);
    EXPECT_EQ(fila.Generacion, 3);

    // A population whose fitness is all 0: the wheel picks individual 1 at
    // every spin, which is no bound of the theorem's.
    const std::vector<TIndividuo> zero = Population({{"0001", 0}, {"1010", 0}, {"1111", 0}});
    const std::vector<TFilaEsquema> filas = FilasEsquemas(7, zero, false, {"1***", "0***"}, operadores);
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].Instancias, 2);
    EXPECT_EQ(filas[1].Instancias, 1);
    EXPECT_DOUBLE_EQ(*filas[0].FitnessMedio, 0);
    EXPECT_FALSE(filas[0].Cota);
    EXPECT_FALSE(filas[1].Cota);
}

// ---------------------------------------------------------------------------
// The bound over many seeded runs

struct BoundShape {
    const char* name;
    const char* formula;
    long double xmin, xmax;
    std::int32_t population, length;
    float crossover, mutation;
    bool scaling;
    std::vector<std::string> schemata;
    bool exact;  // the bound is the expected count, not only below it
};

void PrintTo(const BoundShape& shape, std::ostream* out) { *out << shape.name; }

// For each seed, the sum over the run's generations t of m(H, t+1) minus the
// bound taken at t: each term has mean 0 when the bound is the expectation
// given generation t, and mean at least 0 when it is a lower bound.
class BoundProperty : public ::testing::TestWithParam<BoundShape> {};

TEST_P(BoundProperty, AgainstTheNextGenerationsCount) {
    const BoundShape& shape = GetParam();
    TAjustes settings;
    settings.TamPoblacion = shape.population;
    settings.LongCromosoma = shape.length;
    settings.ProbCruce = shape.crossover;
    settings.ProbMutacion = shape.mutation;
    settings.MaxGeneraciones = 6;
    settings.Operadores.Escalado = shape.scaling;
    const TOperadoresCota operadores{shape.crossover, shape.mutation, true};
    TFormulaFija formula(shape.formula, {shape.xmin, shape.xmax});
    constexpr int kSeeds = 400;
    for (const std::string& esquema : shape.schemata) {
        SCOPED_TRACE(esquema);
        std::vector<double> differences;
        double bounds = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            tolvane::RandSeed(static_cast<std::uint64_t>(seed));
            TGenetico ag;
            TCorrida corrida(ag, formula, settings);
            corrida.Inicializar();
            double difference = 0;
            std::optional<double> bound;
            while (!corrida.Terminada()) {
                corrida.Siguiente();
                const std::vector<TIndividuo> population(ag.Poblacion.begin() + 1,
                                                         ag.Poblacion.begin() + 1 + ag.TamPoblacion);
                const TConteoEsquema conteo = Contar(population, shape.scaling, esquema);
                if (bound) difference += conteo.Instancias - *bound;
                bound = CotaHolland(conteo, esquema, operadores);
                ASSERT_TRUE(bound) << "every generation has some fitness";
                bounds += *bound;
            }
            differences.push_back(difference);
        }
        double mean = 0, squares = 0;
        for (const double d : differences) mean += d / kSeeds;
        for (const double d : differences) squares += (d - mean) * (d - mean);
        const double error = std::sqrt(squares / (kSeeds - 1) / kSeeds);
        RecordProperty(shape.name + std::string(" ") + esquema, std::to_string(mean) + " +- " + std::to_string(error));
        EXPECT_GT(bounds, 0) << "a schema the runs hold";
        EXPECT_GE(mean, -4 * error - 1e-9) << "the next count falls below the bound";
        if (shape.exact) {
            EXPECT_LE(mean, 4 * error + 1e-9) << "the next count exceeds the expectation";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BoundProperty,
    ::testing::Values(
        // Selection alone: the bound is the expectation.
        BoundShape{"selection_only", "x^2", 0, 15, 30, 6, 0, 0, false, {"1*****", "1****1", "*0*1**", "0*****"}, true},
        BoundShape{"selection_only_scaled", "x^2", 0, 15, 20, 5, 0, 0, true, {"1****", "0***1", "**1**"}, true},
        BoundShape{"selection_only_odd", "sin(x)+1.5", 0, 6, 7, 3, 0, 0, false, {"1**", "*01"}, true},
        BoundShape{"selection_only_length_two", "x+1", 0, 3, 10, 2, 0, 0, false, {"0*", "01"}, true},
        // Crossover that never cuts inside the schema, no mutation: still
        // the expectation, whichever parent the fixed genes come from.
        BoundShape{"cut_never_inside", "x^2", 0, 15, 30, 6, 1, 0, false, {"****11", "*****0"}, true},
        // Crossover and mutation: a lower bound.
        BoundShape{"crossover_and_mutation",
                   "x^2",
                   0,
                   15,
                   30,
                   6,
                   0.6f,
                   0.033f,
                   false,
                   {"1*****", "1****1", "*1*0**", "0*****"},
                   false},
        BoundShape{"heavy_operators_scaled",
                   "x^2",
                   0,
                   15,
                   50,
                   8,
                   0.9f,
                   0.1f,
                   true,
                   {"1*******", "11******", "1*1*****", "**1**0**"},
                   false},
        BoundShape{"hundred_by_ten",
                   "x*sin(10*pi*x)+1",
                   -1,
                   2,
                   100,
                   10,
                   0.6f,
                   0.01f,
                   false,
                   {"1*********", "*****1***0"},
                   false}),
    RowName<BoundShape>);

}  // namespace
