// The operator choices: what each claims, checked on the core with fixed
// seeds and counts large enough to be stable; the wheel's total after the
// function changed; scaling of values a double can barely tell apart; and
// children checked against their parents without the trace's own
// derivations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core_support.h"
#include "ga/Corrida.h"
#include "ga/Operadores.h"
#include "ga/Traza.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"

namespace {

using core_support::CoreTest;
using core_support::Genes;
using tolvane::ga::TCodificacion;
using tolvane::ga::TOperadores;
using tolvane::ga::TRecombinacion;
using tolvane::ga::TSeleccion;
using tolvane::ga::TTrazaGeneracion;

// A random population from `seed`, scored, with its statistics: ready to
// breed.
void Start(tolvane::ga::TGenetico& ag, tolvane::ga::TEntorno& entorno, std::uint64_t seed, std::int32_t size,
           std::int32_t length, float crossing, float mutation) {
    // The core keeps a pointer to the environment, so the caller's entorno has to stay alive as
    // long as ag is used. The seed and the sizes are set before InitPob so that the first
    // population depends on the arguments alone.
    ag.Entorno = &entorno;
    tolvane::RandSeed(seed);
    ag.TamPoblacion = size;
    ag.LongCromosoma = length;
    ag.ProbCruce = crossing;
    ag.ProbMutacion = mutation;
    // The order matters: the individuals exist before they are scored, and the statistics are
    // taken from those scores. Callers read ag.Maximo or call Paso straight after this.
    ag.InitPob();
    ag.Score();
    ag.Estadistica();
}

// The defaults for k and presion are the values the reader gives to a bare "tournament" and a bare
// "rank". Elitism, scaling, recombination and coding stay as TOperadores has them.
TOperadores Seleccion(TSeleccion s, std::int32_t k = 2, double presion = 1.5) {
    TOperadores op;
    op.Seleccion = s;
    op.TamTorneo = k;
    op.Presion = presion;
    return op;
}

// ---------------------------------------------------------------------------
// Names

TEST(OperatorNames, ReadBackAsWritten) {
    // Each name must come back character for character, so the whole pressure 1 is written "1" and
    // not "1.0", while 1.25 keeps both decimals.
    const char* names[] = {"roulette", "sus",    "tournament:2", "tournament:7",
                           "rank:1.5", "rank:1", "rank:2",       "rank:1.25"};
    for (const char* name : names) {
        TOperadores o;
        std::string error;
        // The 100 is the population size, which bounds the tournament's K; "tournament:7" would be
        // refused for a population of 5.
        ASSERT_TRUE(tolvane::ga::LeerSeleccion(name, 100, o, error)) << name << ": " << error;
        EXPECT_EQ(tolvane::ga::NombreSeleccion(o), name);
    }
    TOperadores o;
    std::string error;
    // A name without its parameter is accepted and takes a default, K = 2 here and S = 1.5 below.
    ASSERT_TRUE(tolvane::ga::LeerSeleccion("tournament", 10, o, error));
    EXPECT_EQ(o.TamTorneo, 2);
    ASSERT_TRUE(tolvane::ga::LeerSeleccion("rank", 10, o, error));
    EXPECT_EQ(o.Presion, 1.5);
    // The recombinations go the other way round, from value to name and back, so a name that two
    // values shared would show as a wrong value.
    for (TRecombinacion r : {TRecombinacion::UnPunto, TRecombinacion::DosPuntos, TRecombinacion::Uniforme}) {
        TOperadores p;
        ASSERT_TRUE(tolvane::ga::LeerRecombinacion(tolvane::ga::NombreRecombinacion(r), p, error));
        EXPECT_EQ(p.Recombinacion, r);
    }
}

TEST(OperatorNames, RefusalsSayWhatIsAccepted) {
    struct Row {
        const char* text;
        std::int32_t population;
        const char* says;
    } rows[] = {
        {"tournament:1", 10, "K from 2 to 10"}, {"tournament:11", 10, "K from 2 to 10"},
        {"tournament:x", 10, "K from 2 to 10"}, {"tournament:", 10, "K from 2 to 10"},
        {"rank:0.5", 10, "S from 1 to 2"},      {"rank:2.01", 10, "S from 1 to 2"},
        {"rank:nan", 10, "S from 1 to 2"},      {"roulette:2", 10, "roulette, sus"},
        {"Roulette", 10, "roulette, sus"},      {"", 10, "roulette, sus"},
    };
    for (const Row& row : rows) {
        TOperadores o;
        // A mark that is neither the default 1.5 nor a value in any row, so a reader that wrote to
        // o before refusing would be noticed.
        o.Presion = 1.75;
        std::string error;
        EXPECT_FALSE(tolvane::ga::LeerSeleccion(row.text, row.population, o, error)) << row.text;
        EXPECT_NE(error.find(row.says), std::string::npos) << row.text << ": " << error;
        EXPECT_EQ(o.Presion, 1.75) << "a refusal changes nothing";
    }
    // The elite may be 0 but must leave at least one place for a child: 99 of 100 is valid and 100
    // of 100 is not.
    EXPECT_TRUE(tolvane::ga::ElitismoValido(0, 1));
    EXPECT_TRUE(tolvane::ga::ElitismoValido(99, 100));
    EXPECT_FALSE(tolvane::ga::ElitismoValido(100, 100));
    EXPECT_FALSE(tolvane::ga::ElitismoValido(-1, 100));
}

// ---------------------------------------------------------------------------
// Gray coding

TEST(GrayCoding, NeighbouringValuesDifferInOneGene) {
    for (std::int32_t length = 2; length <= 10; ++length) {
        // The highest value of that many genes, all ones: 15 for length 4.
        const std::uint32_t top = (1u << length) - 1;
        std::set<std::uint32_t> seen;
        for (std::uint32_t v = 0; v <= top; ++v) {
            // Three properties are checked for each code: it converts back to its value, it is new
            // to the set, and it differs from its predecessor's code in one bit. For example 3 is
            // 010 and 4 is 110, which differ in the first bit alone.
            const std::uint32_t g = tolvane::ga::BinarioAGray(v);
            EXPECT_EQ(tolvane::ga::GrayABinario(g), v);
            seen.insert(g);
            if (v > 0) {
                EXPECT_EQ(__builtin_popcount(g ^ tolvane::ga::BinarioAGray(v - 1)), 1) << v;
            }
        }
        EXPECT_EQ(seen.size(), top + 1u) << "a code for every value";
    }
}

TEST_F(CoreTest, GrayChromosomesDecodeThroughPlainBinary) {
    ag.LongCromosoma = 4;
    ag.Codificacion = TCodificacion::Gray;
    // Gray 0110 is binary 0100, the value 4 on 0 .. 15.
    EXPECT_EQ(ag.decod(Genes("0110")), 4);
    // Gray 1000 is binary 1111: once the first gene is 1, each following 0 repeats the binary
    // digit before it.
    EXPECT_EQ(ag.decod(Genes("1000")), 15);
    EXPECT_EQ(ag.decod(Genes("0000")), 0);
    // Values one step apart on the interval: chromosomes one gene apart.
    std::map<double, TCromosoma> byValue;
    for (std::uint32_t code = 0; code < 16; ++code) {
        TCromosoma c{};
        // Gene 1 is the most significant bit and index 0 is not used: code 8 is shifted by 3 for
        // gene 1, giving 1, and the other genes are 0.
        for (int i = 1; i <= 4; ++i) c[i] = (code >> (4 - i)) & 1u;
        byValue[ag.decod(c)] = c;
    }
    // Sixteen distinct keys mean that no two chromosomes decode to the same value. The map is
    // ordered by value, so the loop below meets neighbours on the interval one after the other.
    ASSERT_EQ(byValue.size(), 16u);
    for (auto it = std::next(byValue.begin()); it != byValue.end(); ++it) {
        int differ = 0;
        for (int i = 1; i <= 4; ++i) differ += std::prev(it)->second[i] != it->second[i];
        EXPECT_EQ(differ, 1) << it->first;
    }
    // The same core switches back to plain coding after it has decoded 0110 as 4, so an answer of
    // 4 here would mean that a Gray value had been reused.
    ag.Codificacion = TCodificacion::Binaria;
    EXPECT_EQ(ag.decod(Genes("0110")), 6) << "the values kept belong to the plain codes";
}

// ---------------------------------------------------------------------------
// Selection

// Generations until one chromosome fills the population, bred without
// crossover and mutation.
int Takeover(const TOperadores& op, std::uint64_t seed) {
    core_support::TEntornoPrueba entorno;
    // Adding 1 keeps every fitness above 0 on the interval, so even the chromosome of x = 0 has a
    // share of the wheel.
    entorno.funcion = [](double x) { return 1 + static_cast<long double>(x); };
    tolvane::ga::TGenetico ag;
    Start(ag, entorno, seed, 50, 8, 0, 0);
    std::int32_t counter = 0;
    for (int g = 1; g <= 500; ++g) {
        ag.Paso(counter, op);
        // The set holds one entry for each distinct chromosome, taken from genes 1 to 8. With no
        // crossover and no mutation a lost chromosome cannot return, so a set of one entry is
        // final.
        std::set<std::vector<bool>> kinds;
        for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j)
            kinds.insert(
                std::vector<bool>(ag.Poblacion[j].Cromosoma.begin() + 1, ag.Poblacion[j].Cromosoma.begin() + 9));
        if (kinds.size() == 1) return g;
    }
    // A run that has not converged counts as the full 500 generations, which keeps the average
    // finite and understates its real time.
    return 500;
}

TEST(SelectionPressure, ATournamentOfFourTakesOverSoonerThanTheWheel) {
    double wheel = 0, tournament = 0;
    const int seeds = 40;
    for (int s = 1; s <= seeds; ++s) {
        // Both selections start from the same seed and so from the same first population, which
        // leaves the selection as the difference between the two sums.
        wheel += Takeover(TOperadores{}, s);
        tournament += Takeover(Seleccion(TSeleccion::Torneo, 4), s);
    }
    // The tournament must take less than half of the wheel's time on average, a margin wide enough
    // for 40 seeds.
    EXPECT_LT(tournament / seeds * 2, wheel / seeds)
        << "tournament " << tournament / seeds << ", wheel " << wheel / seeds;
}

TEST_F(CoreTest, UniversalSamplingGivesTheFloorOrTheCeilingOfTheExpectedCopies) {
    ag.ProbCruce = 0;
    ag.ProbMutacion = 0;
    for (int trial = 0; trial < 300; ++trial) {
        tolvane::RandSeed(static_cast<std::uint64_t>(trial));
        // Over the 300 trials the sizes run from 1 to 100 and the lengths from 2 to 10, so odd
        // populations and a population of one are included.
        ag.TamPoblacion = 1 + trial % 100;
        ag.LongCromosoma = 2 + trial % 9;
        // The three functions give very unequal shares, fairly even shares, and a total of 0,
        // where no share can be computed.
        entorno.funcion = trial % 3 == 0   ? [](double x) { return static_cast<long double>(x) * x; }
                          : trial % 3 == 1 ? [](double x) { return 7 - static_cast<long double>(x) / 3; }
                                           : [](double) { return 0.0L; };
        ag.InitPob();
        ag.Score();
        ag.Estadistica();
        TTrazaGeneracion traza;
        ag.Traza = &traza;
        std::int32_t counter = 0;
        ag.Paso(counter, Seleccion(TSeleccion::Universal));
        // The trace is local to this pass of the loop while ag outlives it, so the pointer is
        // cleared before the trace is destroyed.
        ag.Traza = nullptr;
        // Parents are drawn in pairs, so their number is taken from the pairs and not from the
        // population size. The expected copies below are shares of these draws.
        const std::size_t parents = traza.Parejas.size() * 2;
        ASSERT_EQ(traza.Giros.size(), parents);
        // Individuals are numbered from 1, so slot 0 stays empty; traza.Antes starts at 0, hence
        // the j - 1 below.
        std::vector<int> copies(static_cast<std::size_t>(ag.TamPoblacion) + 1, 0);
        for (const auto& p : traza.Parejas) {
            ++copies[static_cast<std::size_t>(p.Padre1)];
            ++copies[static_cast<std::size_t>(p.Padre2)];
        }
        double total = 0;
        for (const TIndividuo& ind : traza.Antes) total += ind.Fitness;
        for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j) {
            const double f = traza.Antes[static_cast<std::size_t>(j - 1)].Fitness;
            // With a total of 0 every pointer lands on the first individual.
            const double expected = total > 0 ? f / total * parents : (j == 1 ? parents : 0);
            // With f = 3 in a total of 12 and 10 parents, 2.5 copies are expected and 2 or 3 are
            // accepted. The 1e-9 absorbs the rounding of the division; it also makes an expected
            // count of exactly 3 accept 2 to 4.
            EXPECT_GE(copies[static_cast<std::size_t>(j)], std::floor(expected - 1e-9))
                << "trial " << trial << ", " << j;
            EXPECT_LE(copies[static_cast<std::size_t>(j)], std::ceil(expected + 1e-9))
                << "trial " << trial << ", " << j;
        }
    }
}

// Tournament and ranking look at the order of the fitness only.
TEST(SelectionPressure, TournamentAndRankingBreedTheSameForAnIncreasingFunctionOfTheFitness) {
    for (const TOperadores& op : {Seleccion(TSeleccion::Torneo, 3), Seleccion(TSeleccion::Rango, 1, 1.8)}) {
        // One list of chromosomes for each fitness function, the identity first and then exp(x) +
        // 3, which is strictly increasing too.
        std::vector<std::vector<bool>> runs[2];
        for (int which = 0; which < 2; ++which) {
            core_support::TEntornoPrueba entorno;
            entorno.funcion = which == 0 ? [](double x) { return static_cast<long double>(x); }
                                         : [](double x) { return std::exp(static_cast<long double>(x)) + 3; };
            tolvane::ga::TGenetico ag;
            // Both runs have the same seed, so they draw the same numbers as long as they choose
            // the same parents. One choice that looked at the size of the fitness and not its
            // order would send the runs apart from there on.
            Start(ag, entorno, 99, 31, 7, 0.7f, 0.05f);
            std::int32_t counter = 0;
            for (int g = 0; g < 30; ++g) {
                ag.Paso(counter, op);
                for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j)
                    runs[which].emplace_back(ag.Poblacion[j].Cromosoma.begin(), ag.Poblacion[j].Cromosoma.end());
            }
        }
        EXPECT_EQ(runs[0], runs[1]) << tolvane::ga::NombreSeleccion(op);
    }
}

TEST_F(CoreTest, ATournamentsWinnerIsItsFittestEntrantTheFirstDrawnAmongEquals) {
    Parents(20, 3);  // 8 values for 20 individuals: many ties
    TTrazaGeneracion traza;
    ag.Traza = &traza;
    std::int32_t counter = 0;
    ag.Paso(counter, Seleccion(TSeleccion::Torneo, 5));
    // One tournament for each parent: 20 individuals are bred from 10 pairs.
    ASSERT_EQ(traza.Torneos.size(), 20u);
    for (std::size_t t = 0; t < traza.Torneos.size(); ++t) {
        const auto& torneo = traza.Torneos[t];
        ASSERT_EQ(torneo.Participantes.size(), 5u);
        // The winner is worked out again from the fitness before breeding. The strict comparison
        // below keeps the first entrant drawn when a later one is equal.
        std::int32_t best = torneo.Participantes[0];
        for (std::int32_t e : torneo.Participantes)
            if (traza.Antes[e - 1].Fitness > traza.Antes[best - 1].Fitness) best = e;
        EXPECT_EQ(torneo.Ganador, best);
        // Tournaments come in the order of the parents they choose: numbers 6 and 7, counted from
        // 0, give the first and second parent of pair 3.
        const auto& pareja = traza.Parejas[t / 2];
        EXPECT_EQ(t % 2 == 0 ? pareja.Padre1 : pareja.Padre2, torneo.Ganador);
    }
}

TEST(Ranking, ExpectedCopiesRunFromTwoMinusSToS) {
    using tolvane::ga::CopiasPorRango;
    // A population of one gets exactly one copy whatever the pressure; the step between ranks, 2(s
    // - 1)/(n - 1), has no value for n = 1.
    EXPECT_EQ(CopiasPorRango({5}, 2), std::vector<double>{1});
    // With s = 2 and three individuals the step is 2 * 1 / 2 = 1, so ranks 3, 1 and 2 get 2, 0 and
    // 1 copies. With s = 1 the step is 0 and everyone gets one.
    EXPECT_EQ(CopiasPorRango({3, 1, 2}, 2), (std::vector<double>{2, 0, 1}));
    EXPECT_EQ(CopiasPorRango({3, 1, 2}, 1), (std::vector<double>{1, 1, 1}));
    // Ties share the mean of their ranks: ranks 2 and 3 of 4 -> 2.5.
    const std::vector<double> tied = CopiasPorRango({0, 7, 7, 9}, 1.5);
    // The step is 2 * 0.5 / 3 = 1/3 and the lowest rank gets 2 - 1.5 = 0.5. The tied pair at rank
    // 2.5 gets 0.5 + 1.5 / 3 = 1, and rank 4 gets 0.5 + 3 / 3 = 1.5.
    EXPECT_DOUBLE_EQ(tied[0], 0.5);
    EXPECT_DOUBLE_EQ(tied[1], 1.0);
    EXPECT_DOUBLE_EQ(tied[2], 1.0);
    EXPECT_DOUBLE_EQ(tied[3], 1.5);
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<double> f(1 + random() % 100);
        // Five possible values for up to 100 individuals, so ties are frequent.
        for (double& v : f) v = random() % 5;
        const double s = 1 + (random() % 101) / 100.0;
        const std::vector<double> c = CopiasPorRango(f, s);
        double sum = 0;
        for (double v : c) sum += v;
        // The copies must add up to the population size, with ties as without them, because
        // sharing the mean of the ranks keeps their sum.
        EXPECT_NEAR(sum, static_cast<double>(f.size()), 1e-9);
        for (std::size_t i = 0; i < f.size(); ++i)
            for (std::size_t k = 0; k < f.size(); ++k)
                if (f[i] < f[k]) {
                    // The margin lets equal copies pass, which is right for s = 1, where a higher
                    // fitness earns nothing more.
                    EXPECT_LT(c[i], c[k] + 1e-12);
                }
    }
}

// Each value's copies are those of the mean of its run's ranks, to the bit,
// whatever the values: runs of ties spread over the population, 0 and -0
// (equal), neighbours one unit of the last place apart, negative and
// infinite values, and a hundred values of random bits (which share the
// slots of any table of them).
TEST(Ranking, ExpectedCopiesAreThoseOfTheMeanRankToTheBit) {
    using tolvane::ga::CopiasPorRango;
    // A slow reference that counts, for each value, how many are smaller and how many are equal,
    // without sorting. Its results are compared bit by bit, so the order of the arithmetic is part
    // of the expectation: regrouping the terms may change the last bit.
    const auto expected = [](const std::vector<double>& f, double s) {
        std::vector<double> c;
        const double paso = 2 * (s - 1) / static_cast<double>(f.size() - 1);
        for (double v : f) {
            const auto below = std::count_if(f.begin(), f.end(), [&](double w) { return w < v; });
            // Counting uses ==, so 0 and -0 fall into one run of ties, though their bits differ.
            const auto equal = std::count(f.begin(), f.end(), v);
            // The ranks of a run go from below + 1 to below + equal, and their mean is that of the
            // two ends: one smaller and two equal values give (2 + 3) / 2 = 2.5.
            const double rango = (static_cast<double>(below + 1) + static_cast<double>(below + equal)) / 2;
            c.push_back((2 - s) + paso * (rango - 1));
        }
        return c;
    };
    const double one = 1, above = std::nextafter(one, 2.0), below = std::nextafter(one, 0.0);
    const double inf = HUGE_VAL;
    std::mt19937_64 random(11);
    std::vector<std::vector<double>> cases = {
        {7, 7},
        {0.0, -0.0, 0.0, 3, -0.0},
        {above, one, below, one, above, below},
        {-inf, -2.5, inf, 0.0, -2.5, inf, 1e308, 4.9e-324, -0.0},
        std::vector<double>(tolvane::ga::kMaxPoblacion, 225),
    };
    for (std::size_t k = 0; k < 20; ++k) {
        std::vector<double> tied(1 + random() % tolvane::ga::kMaxPoblacion);
        // The number of possible values grows with k, from one for k = 0, where everybody ties, to
        // 96 for k = 19.
        for (double& v : tied) v = static_cast<double>(random() % (1 + k * 5)) * 0.75;
        cases.push_back(tied);
        std::vector<double> bits(tolvane::ga::kMaxPoblacion);
        for (double& v : bits) {
            const std::uint64_t b = random() & ~(std::uint64_t{1} << 62);  // an exponent below all ones: never NaN
            std::memcpy(&v, &b, sizeof v);
        }
        // Random bits hardly ever repeat by themselves, so up to k values are copied to other
        // places to make ties among them.
        for (std::size_t i = 0; i < k; ++i) bits[random() % bits.size()] = bits[random() % bits.size()];
        cases.push_back(bits);
    }
    for (const auto& f : cases)
        for (double s : {1.0, 1.5, 2.0, 1.37}) {
            const std::vector<double> got = CopiasPorRango(f, s), want = expected(f, s);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < f.size(); ++i) {
                // Comparing bytes is stricter than ==, which would take 0 and -0 for the same
                // result.
                EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof got[i]), 0)
                    << "value " << i << " of " << f.size() << " (" << f[i] << "), pressure " << s << ": " << got[i]
                    << " instead of " << want[i];
            }
        }
}

// ---------------------------------------------------------------------------
// Elitism

TEST(Elitism, TheBestFitnessNeverFalls) {
    for (std::int32_t elite : {1, 3}) {
        for (bool scaling : {false, true}) {
            core_support::TEntornoPrueba entorno;
            // On 0 .. 15 the product x*sin(x) stays between -15 and 15, so the fitness is not
            // negative.
            entorno.funcion = [](double x) { return static_cast<long double>(x) * std::sin(x) + 15; };
            tolvane::ga::TGenetico ag;
            // The seed differs in each of the four combinations: 10, 11, 30 and 31. Mutation at
            // 0.2 would soon lose the best chromosome if the elite did not carry it over.
            Start(ag, entorno, static_cast<std::uint64_t>(elite * 10 + scaling), 11, 8, 0.9f, 0.2f);
            TOperadores op;
            op.Elite = elite;
            op.Escalado = scaling;
            std::int32_t counter = 0;
            double best = ag.Maximo;
            for (int g = 0; g < 300; ++g) {
                TTrazaGeneracion traza;
                ag.Traza = &traza;
                ag.Paso(counter, op);
                ag.Traza = nullptr;
                double raw = 0;
                // Under scaling, Fitness holds the scaled value, whose coefficients depend on each
                // generation. The raw fitness is what can be compared between generations.
                for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j)
                    raw = std::max(raw, scaling ? ag.Poblacion[j].FitnessBruto : ag.Poblacion[j].Fitness);
                ASSERT_GE(raw, best) << "generation " << g << ", elite " << elite;
                best = raw;
                ASSERT_EQ(traza.Elites.size(), static_cast<std::size_t>(elite));
                for (const auto& e : traza.Elites) {
                    // Lugar and Padre count from 1 and the trace's lists from 0. The elite's
                    // chromosome must arrive whole, untouched by crossover and mutation.
                    const TIndividuo& kept = traza.Despues[static_cast<std::size_t>(e.Lugar - 1)];
                    EXPECT_EQ(kept.Cromosoma, traza.Antes[static_cast<std::size_t>(e.Padre - 1)].Cromosoma);
                }
            }
        }
    }
}

TEST_F(CoreTest, ElitesTakeThePlacesOfTheWorstChildren) {
    // Parents: fitness 15, 3, 9, 0 (x^2 needs x = sqrt; use x itself).
    entorno.funcion = [](double x) { return static_cast<long double>(x); };
    ag.TamPoblacion = 4;
    ag.LongCromosoma = 4;
    ag.ProbCruce = 0;
    ag.ProbMutacion = 1;  // every child is its parent inverted
    const char* genes[] = {"1111", "0011", "1001", "0000"};
    for (int j = 1; j <= 4; ++j) {
        ag.Poblacion[j].Cromosoma = Genes(genes[j - 1]);
        // These parents are written by hand and not by InitPob, so X is decoded here to agree with
        // the genes before Score runs.
        ag.Poblacion[j].X = ag.decod(ag.Poblacion[j].Cromosoma);
    }
    ag.Score();
    ag.Estadistica();
    TOperadores op = Seleccion(TSeleccion::Torneo, 2);
    op.Elite = 2;
    TTrazaGeneracion traza;
    ag.Traza = &traza;
    std::int32_t counter = 0;
    ag.Paso(counter, op);
    ASSERT_EQ(traza.Elites.size(), 2u);
    EXPECT_EQ(traza.Elites[0].Padre, 1) << "the best parent, 1111";
    EXPECT_EQ(traza.Elites[1].Padre, 3) << "the second best, 1001";
    // The places are the two worst children's, in increasing order.
    std::vector<std::pair<double, std::int32_t>> children;
    for (const auto& p : traza.Parejas) {
        // The pair's index comes from its address in the list. Pair 0 has the children 1 and 2,
        // pair 1 the children 3 and 4.
        const std::int32_t j = 2 * static_cast<std::int32_t>(&p - traza.Parejas.data()) + 1;
        children.push_back({ag.decod(p.Hijo1), j});
        children.push_back({ag.decod(p.Hijo2), j + 1});
    }
    // The lowest value comes first and, among equals, the later place. If children 2 and 4 had the
    // same value, 4 would be replaced before 2.
    std::stable_sort(children.begin(), children.end(),
                     [](auto a, auto b) { return a.first < b.first || (a.first == b.first && a.second > b.second); });
    // The two worst are put in order of place again, because the best parent takes the lower place
    // of the two and not the place of the worst child.
    std::vector<std::int32_t> worst = {children[0].second, children[1].second};
    std::sort(worst.begin(), worst.end());
    EXPECT_EQ(traza.Elites[0].Lugar, worst[0]);
    EXPECT_EQ(traza.Elites[1].Lugar, worst[1]);
}

// ---------------------------------------------------------------------------
// Recombination, checked against the parents alone

struct Bred {
    TCromosoma parent1, parent2, child1, child2;
    tolvane::ga::TPareja pair;
};

std::vector<Bred> BreedOnce(const TOperadores& op, std::int32_t length, float crossing, float mutation,
                            std::uint64_t seed) {
    core_support::TEntornoPrueba entorno;
    tolvane::ga::TGenetico ag;
    Start(ag, entorno, seed, 40, length, crossing, mutation);
    TTrazaGeneracion traza;
    ag.Traza = &traza;
    std::int32_t counter = 0;
    // The population is copied before the step, since Paso replaces it and the parents' genes are
    // needed afterwards.
    const TPoblacion parents = ag.Poblacion;
    ag.Paso(counter, op);
    std::vector<Bred> bred;
    for (std::size_t k = 0; k < traza.Parejas.size(); ++k) {
        const auto& p = traza.Parejas[k];
        // The children from the new population itself, not from the trace.
        bred.push_back({parents[p.Padre1].Cromosoma, parents[p.Padre2].Cromosoma, ag.Poblacion[2 * k + 1].Cromosoma,
                        ag.NuevaPoblacion[2 * k + 2].Cromosoma, p});
    }
    return bred;
}

TEST(Recombination, WithoutMutationEveryChildIsItsParentsCutOrMixed) {
    for (TRecombinacion r : {TRecombinacion::UnPunto, TRecombinacion::DosPuntos, TRecombinacion::Uniforme}) {
        for (std::int32_t length = 2; length <= 10; ++length) {
            TOperadores op;
            op.Recombinacion = r;
            // Counts the pairs that exchanged at least one gene. Without it the gene checks would
            // pass even if no pair ever crossed.
            int crossed = 0;
            for (const Bred& b : BreedOnce(op, length, 0.8f, 0, static_cast<std::uint64_t>(length))) {
                // Which parent each gene of child 1 came from, as the cut or
                // the mask says it must.
                bool exchanged = false;
                for (std::int32_t j = 1; j <= length; ++j) {
                    bool other;
                    if (r == TRecombinacion::Uniforme) {
                        other = b.pair.Mascara[j];
                    } else if (r == TRecombinacion::UnPunto) {
                        // A pair that was not crossed has its site at the length, so no gene lies
                        // beyond it and both children are copies.
                        other = j > b.pair.Sitio;
                    } else {
                        // The genes after the first cut, up to and including the second, change
                        // parent: cuts 2 and 5 exchange genes 3, 4 and 5. A second site of 0 means
                        // that there is no second cut, and the exchange runs to the end.
                        other = j > b.pair.Sitio && (b.pair.Sitio2 == 0 || j <= b.pair.Sitio2);
                    }
                    exchanged = exchanged || other;
                    // The two children are complementary: where child 1 takes a gene from one
                    // parent, child 2 takes it from the other, so between them no gene is lost or
                    // doubled.
                    ASSERT_EQ(b.child1[j], other ? b.parent2[j] : b.parent1[j]) << length << " gene " << j;
                    ASSERT_EQ(b.child2[j], other ? b.parent1[j] : b.parent2[j]) << length << " gene " << j;
                }
                crossed += exchanged;
                // For length 6 the sites are 1 to 4. For lengths 2 and 3 the limit is held at 1,
                // so that one site remains.
                if (r == TRecombinacion::UnPunto && b.pair.Sitio != length) {
                    EXPECT_GE(b.pair.Sitio, 1);
                    EXPECT_LE(b.pair.Sitio, std::max(length - 2, 1)) << "the site lies in 1 .. length - 2";
                }
                if (r == TRecombinacion::DosPuntos && b.pair.Sitio2 != 0) {
                    EXPECT_LT(b.pair.Sitio, b.pair.Sitio2);
                    // The last gene lies beyond the second cut and so outside the exchanged block.
                    EXPECT_LE(b.pair.Sitio2, length - 1);
                }
            }
            EXPECT_GT(crossed, 0) << tolvane::ga::NombreRecombinacion(r) << " length " << length;
        }
    }
}

// Mutation flips each copied gene with its probability: counted against
// the parents, never through the trace.
TEST(Recombination, MutationFlipsAsManyGenesAsItsProbabilitySays) {
    for (TRecombinacion r : {TRecombinacion::UnPunto, TRecombinacion::DosPuntos, TRecombinacion::Uniforme}) {
        TOperadores op;
        op.Recombinacion = r;
        long flips = 0, genes = 0;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            for (const Bred& b : BreedOnce(op, 10, 0.6f, 0.1f, seed)) {
                for (std::int32_t j = 1; j <= 10; ++j) {
                    // The pair's record is asked only which parent a gene came from. Whether it
                    // flipped is seen by comparing the chromosomes, since without mutation they
                    // would be equal.
                    const bool other = b.pair.DelOtro(j);
                    flips += b.child1[j] != (other ? b.parent2[j] : b.parent1[j]);
                    flips += b.child2[j] != (other ? b.parent1[j] : b.parent2[j]);
                    genes += 2;
                }
            }
        }
        // The standard error of a share with probability 0.1. For 24,000 genes it is about 0.0019,
        // so four of them allow roughly 0.092 to 0.108.
        const double share = static_cast<double>(flips) / genes, error = std::sqrt(0.1 * 0.9 / genes);
        EXPECT_NEAR(share, 0.1, 4 * error) << tolvane::ga::NombreRecombinacion(r);
    }
}

TEST(Recombination, UniformMasksAreFairCoins) {
    TOperadores op;
    op.Recombinacion = TRecombinacion::Uniforme;
    long ones = 0, genes = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // A crossover probability of 1 makes every pair draw its mask. The mask is counted once
        // for each pair, as both children are built from it.
        for (const Bred& b : BreedOnce(op, 10, 1, 0, seed)) {
            for (std::int32_t j = 1; j <= 10; ++j) ones += b.pair.Mascara[j];
            genes += 10;
        }
    }
    EXPECT_NEAR(static_cast<double>(ones) / genes, 0.5, 4 * std::sqrt(0.25 / genes));
}

// ---------------------------------------------------------------------------
// The wheel after a change, and scaling of nearly equal values

// Parents scored under x^2, then the formula becomes x: the wheel's total
// must be what it walks, not the old statistics' sum.
TEST_F(CoreTest, AfterTheFunctionChangedTheWheelWalksItsOwnTotal) {
    Parents(8, 6);
    const double oldSum = ag.SumaFitness;
    entorno.funcion = [](double x) { return static_cast<long double>(x); };
    TTrazaGeneracion traza;
    ag.Traza = &traza;
    std::int32_t counter = 0;
    // Neither Score nor Estadistica is called between the change of function and this step, so
    // SumaFitness still belongs to x^2 when Paso begins.
    ag.Paso(counter, TOperadores{});
    double walked = 0;
    for (const TIndividuo& ind : traza.Antes) walked += ind.Fitness;
    // Makes sure that the two totals differ; if they were equal, the next check could not tell
    // which one the wheel had used.
    EXPECT_NE(oldSum, walked);
    EXPECT_DOUBLE_EQ(traza.TotalRuleta, walked);
    const std::vector<double> shares = tolvane::ga::PartesRuleta(
        [&] {
            std::vector<double> f;
            for (const TIndividuo& ind : traza.Antes) f.push_back(ind.Fitness);
            return f;
        }(),
        traza.TotalRuleta);
    for (std::size_t j = 0; j < shares.size(); ++j)
        EXPECT_NEAR(shares[j], traza.Antes[j].Fitness / walked, 1e-12) << "share of " << j + 1;
}

// In an ordinary run the total is the latest statistics' sum, to the bit.
TEST_F(CoreTest, InAnOrdinaryRunTheTotalIsTheStatisticsSum) {
    Parents(37, 9);
    std::int32_t counter = 0;
    for (int g = 0; g < 50; ++g) {
        // Read before the step, because Paso leaves the statistics of the new generation in its
        // place.
        const double sum = ag.SumaFitness;
        TTrazaGeneracion traza;
        ag.Traza = &traza;
        ag.Paso(counter, TOperadores{});
        ag.Traza = nullptr;
        // Exact equality of doubles: adding the same fitness in another order or precision could
        // already differ in the last bit.
        ASSERT_EQ(traza.TotalRuleta, sum) << g;
    }
}

TEST_F(CoreTest, NearlyEqualValuesScaleOntoZeroAndTwiceTheAverage) {
    // Values of a population (doubles), their average in extended precision.
    struct Row {
        double max, min;
        double low, high;  // the minimum's and the maximum's scaled values
    } rows[] = {
        {1e15 + 6.75, 1e15 + 4.75, 0, 2e15 + 11.5},
        {1e6 + 1.5e-8, 1e6, 0, 2e6 + 1.5e-8},
        {100, 10, 0, 110},  // ordinary values, in the plain form
    };
    for (const Row& row : rows) {
        // The average lies midway between the extremes, so one straight line can send the minimum
        // to 0 and the maximum to twice the average: 10 and 100 have the average 55 and go to 0
        // and 110. It is taken in long double because half the gap may be too fine for a double.
        const long double avg = (static_cast<long double>(row.max) + row.min) / 2;
        ag.Prescale(row.max, avg, row.min);
        // The tolerance is a billionth of the row's high value, for the minimum too, as an error
        // near 0 is to be judged by the size of the numbers that cancelled.
        EXPECT_NEAR(ag.scale(row.min), row.low, std::fabs(row.high) * 1e-9) << row.max;
        EXPECT_NEAR(ag.scale(row.max), row.high, std::fabs(row.high) * 1e-9) << row.max;
    }
    // The plain form, to the bit, where the offset does not swamp the values.
    ag.Prescale(100, 40, 10);
    // The expected value is computed in long double and rounded once at the end, so rounding the
    // product on its own could fail this check.
    EXPECT_EQ(ag.scale(100), static_cast<double>(static_cast<long double>(ag.CoefA) * 100 + ag.CoefB));
}

// ---------------------------------------------------------------------------
// Remembered fitness

TEST(RememberedFitness, TheSameRunAndTheSameErrorsAsEvaluatingAgain) {
    // A function that counts its evaluations; the key makes it remembered.
    struct Counting : core_support::TEntornoPrueba {
        std::string key = "x^2";
        bool remember = true;
        long evaluations = 0;
        long double Funcion(double x) override {
            ++evaluations;
            return TEntornoPrueba::Funcion(x);
        }
        // A null key means that nothing may be remembered. The address returned stays the same
        // when the text of key changes, so the text itself has to be compared to notice a new
        // function.
        const std::string* Clave() override { return remember ? &key : nullptr; }
    };
    std::vector<double> runs[2];
    long evaluations[2];
    // The first pass evaluates every time and the second remembers. Both start from the same seed,
    // so their fitness and sums must agree exactly.
    for (int remember = 0; remember < 2; ++remember) {
        Counting entorno;
        entorno.remember = remember == 1;
        tolvane::ga::TGenetico ag;
        Start(ag, entorno, 5, 60, 5, 0.6f, 0.05f);
        std::int32_t counter = 0;
        for (int g = 0; g < 40; ++g) {
            if (g == 20) entorno.key = "another";      // forgets what it kept
            // The same 32 codes now decode to other x, so a fitness kept for a code would be wrong
            // from here on, although the key has not changed.
            if (g == 30) entorno.intervalo = {-3, 3};  // new x: not the same values
            ag.Paso(counter, TOperadores{});
            for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j) runs[remember].push_back(ag.Poblacion[j].Fitness);
            runs[remember].push_back(ag.SumaFitness);
        }
        evaluations[remember] = entorno.evaluations;
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Five genes give 32 codes, and the key and interval change twice, so at most 96 different
    // evaluations are needed. The factor of ten leaves ample room.
    EXPECT_LT(evaluations[1] * 10, evaluations[0]) << "32 codes, 4,800 individuals scored";

    // An evaluation that fails is never kept: it fails again.
    Counting entorno;
    // Above 7 the result is 1e318, which an extended long double holds and a double does not.
    // Individual 1 has x = 15 and fails, while individual 2 has x = 1 and does not.
    entorno.funcion = [](double x) { return x > 7 ? static_cast<long double>(1e308) * 1e10L : x; };
    tolvane::ga::TGenetico ag;
    ag.Entorno = &entorno;
    ag.TamPoblacion = 2;
    ag.LongCromosoma = 4;
    ag.Poblacion[1].Cromosoma = Genes("1111");
    ag.Poblacion[1].X = 15;
    ag.Poblacion[2].Cromosoma = Genes("0001");
    ag.Poblacion[2].X = 1;
    EXPECT_THROW(ag.Score(), tolvane::Exception);
    // The second call has to throw as well: had the failed value been kept, it would be returned
    // without a new evaluation and the error would vanish.
    EXPECT_THROW(ag.Score(), tolvane::Exception);
}

// ---------------------------------------------------------------------------
// Choices in a run

TEST(ChoicesInARun, EveryChoiceBreedsAWholeRunWithinItsBounds) {
    tolvane::ga::TFormulaFija formula("x*sin(x)+15", {0, 15});
    const char* selections[] = {"roulette", "sus", "tournament:3", "rank:1.2"};
    for (const char* selection : selections) {
        for (TRecombinacion r : {TRecombinacion::UnPunto, TRecombinacion::DosPuntos, TRecombinacion::Uniforme}) {
            for (TCodificacion c : {TCodificacion::Binaria, TCodificacion::Gray}) {
                tolvane::ga::TAjustes ajustes;
                // An odd population, so the pairs do not fill it evenly, and the two elites below
                // take places in it.
                ajustes.TamPoblacion = 13;
                ajustes.LongCromosoma = 7;
                ajustes.MaxGeneraciones = 30;
                std::string error;
                ASSERT_TRUE(tolvane::ga::LeerSeleccion(selection, 13, ajustes.Operadores, error));
                ajustes.Operadores.Recombinacion = r;
                ajustes.Operadores.Codificacion = c;
                ajustes.Operadores.Elite = 2;
                // Scaling goes with Gray coding, so the 24 runs meet both settings without
                // doubling in number; plain coding with scaling is not tried here.
                ajustes.Operadores.Escalado = c == TCodificacion::Gray;
                tolvane::ga::TGenetico ag;
                tolvane::RandSeed(3);
                tolvane::ga::TCorrida corrida(ag, formula, ajustes);
                corrida.Inicializar();
                while (!corrida.Terminada()) {
                    corrida.SiguienteDeLaCorrida();
                    for (std::int32_t j = 1; j <= 13; ++j) {
                        // Checked after every generation and not just at the end, so that a value
                        // out of the interval or a negative fitness stops the test where it first
                        // appears.
                        ASSERT_GE(ag.Poblacion[j].X, 0);
                        ASSERT_LE(ag.Poblacion[j].X, 15);
                        ASSERT_GE(ag.Poblacion[j].Fitness, 0);
                    }
                }
                // The counter ends one past the last generation: 31 for a maximum of 30.
                EXPECT_EQ(corrida.Contador(), 31);
            }
        }
    }
}

}  // namespace
