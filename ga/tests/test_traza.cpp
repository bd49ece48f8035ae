// The record of how a generation is made: recording changes nothing, the
// record agrees with the algorithm's rules, the wheel's shares and the
// diversity measures, and the compact history of a run.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core_support.h"
#include "ga/Campos.h"
#include "ga/Traza.h"
#include "rtl/Random.h"
#include "row_name.h"

namespace {

using namespace core_support;
using tolvane::ga::Diversidad;
using tolvane::ga::PartesRuleta;
using tolvane::ga::THistoria;
using tolvane::ga::TPareja;
using tolvane::ga::TTrazaGeneracion;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The ends of the interval may come in falling order, as in the rows from 15 to 0.
struct Shape {
    const char* name;
    std::int32_t size, length;
    float cruce, mutacion;
    bool escalar;
    long double xmin, xmax;
};

// Each row holds an edge: an odd size, whose last child has no place; a length of 2, which leaves
// one possible cut; a single individual, which must be both parents; and a mutation of 0, where
// not one gene may flip.
const Shape kShapes[] = {
    {"defaults", 6, 4, 0.6f, 0.033f, false, 0, 15},     {"odd_scaled", 7, 5, 0.8f, 0.1f, true, -3, 4},
    {"large_scaled", 100, 10, 0.6f, 0.01f, true, 0, 1}, {"length_two_all_crossed", 5, 2, 1.0f, 0.5f, false, 15, 0},
    {"one_individual", 1, 3, 0.6f, 0.2f, false, 0, 15}, {"no_mutation", 12, 6, 0.8f, 0.0f, false, 0, 15},
};

// A run of several generations through the tick's sequence, with or
// without recording; returns the bytes of the state after every tick.
class Recording : public CoreTest, public ::testing::WithParamInterface<Shape> {
protected:
    void Start(const Shape& s) {
        entorno.intervalo = {s.xmin, s.xmax};
        entorno.funcion = [](double x) { return static_cast<long double>(std::sin(x)) * 10 + x; };
        ag.ProbCruce = s.cruce;
        ag.ProbMutacion = s.mutacion;
        ag.TamPoblacion = s.size;
        ag.LongCromosoma = s.length;
        ag.InitPob();
        ag.Score();
        ag.Estadistica();
    }

    std::vector<std::string> Run(const Shape& s, bool record, std::vector<TTrazaGeneracion>* trazas = nullptr) {
        // The generator and the algorithm both go back to their starting state, so two runs within
        // one test begin alike. Without this the second run would continue the random sequence of
        // the first and differ from it for that reason alone.
        tolvane::ResetRandom();
        ag.Reiniciar();
        Start(s);
        std::vector<std::string> states;
        std::int32_t contador = 0;
        for (int g = 0; g < 25; ++g) {
            TTrazaGeneracion traza;
            // Recording is turned on by this pointer and by nothing else. It is cleared after the
            // step, because the record it points to ends with this pass of the loop.
            ag.Traza = record ? &traza : nullptr;
            tolvane::ga::TOperadores op;
            op.Escalado = s.escalar;
            ag.Paso(contador, op);
            ag.Traza = nullptr;
            if (trazas) trazas->push_back(traza);
            // The whole array is taken as raw bytes, the places past the population's size
            // included, so a stray write there shows up too. Comparing bytes is also stricter than
            // comparing numbers: 0 and -0 count as different.
            std::string bytes(reinterpret_cast<const char*>(&ag.Poblacion), sizeof ag.Poblacion);
            for (double v : {ag.Maximo, ag.Promedio, ag.Minimo, ag.SumaFitness, ag.MejorX, ag.CoefA, ag.CoefB})
                bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
            // One extra draw by the recorder might not alter the population at once, but it would
            // shift everything after it. The count catches it in the generation where it happens.
            bytes += std::to_string(tolvane::RandomDrawCount());
            states.push_back(bytes);
        }
        return states;
    }
};

TEST_P(Recording, ChangesNoDrawAndNoBit) {
    const Shape& s = GetParam();
    // The order in which the two runs are made does not matter, since each one resets everything
    // first.
    EXPECT_EQ(Run(s, false), Run(s, true));
}

// Every cell of the record follows from the rules: the spins are the
// roulette's walk over the parents, the children are their parents cut at
// the site with the recorded genes flipped, and in order they are the new
// population.
TEST_P(Recording, AgreesWithTheAlgorithm) {
    const Shape& s = GetParam();
    std::vector<TTrazaGeneracion> trazas;
    Run(s, true, &trazas);
    std::int32_t previous = 0;
    long flips = 0, genes = 0;
    for (const TTrazaGeneracion& t : trazas) {
        SCOPED_TRACE("generation " + std::to_string(t.Generacion));
        EXPECT_EQ(t.Generacion, previous + 1);
        previous = t.Generacion;
        ASSERT_EQ(t.Antes.size(), static_cast<std::size_t>(s.size));
        ASSERT_EQ(t.Despues.size(), static_cast<std::size_t>(s.size));
        // Rounded up, so 7 individuals need 4 pairs and 8 spins, and a single one still needs 1
        // pair and 2 spins.
        const std::size_t pairs = static_cast<std::size_t>((s.size + 1) / 2);
        ASSERT_EQ(t.Parejas.size(), pairs);
        ASSERT_EQ(t.Giros.size(), 2 * pairs);
        EXPECT_EQ(t.EscaladoAntes.size(), s.escalar ? static_cast<std::size_t>(s.size) : 0u);

        for (std::size_t k = 0; k < t.Giros.size(); ++k) {
            const auto& giro = t.Giros[k];
            EXPECT_GE(giro.Objetivo, 0);
            EXPECT_LE(giro.Objetivo, t.TotalRuleta);
            // The first partial sum that reaches the target, or the last.
            double partial = 0;
            std::int32_t j = 0;
            // With fitness 1, 2 and 1 and a target of 2.5 the partial sums are 1 and 3, so the
            // second is chosen; a target of exactly 1 stops at the first. The bound on j matters
            // when the total is larger than the sum walked: the walk then ends on the last
            // individual.
            do {
                ++j;
                partial = partial + t.Antes[static_cast<std::size_t>(j - 1)].Fitness;
            } while (!(partial >= giro.Objetivo) && j != s.size);
            EXPECT_EQ(giro.Elegido, j);
            // Spins come two to a pair: an even index gives the first parent and an odd one the
            // second.
            const TPareja& p = t.Parejas[k / 2];
            EXPECT_EQ(giro.Elegido, k % 2 == 0 ? p.Padre1 : p.Padre2);
        }
        std::vector<TCromosoma> children;
        for (const TPareja& p : t.Parejas) {
            // A pair that does not cross carries the length as its site. Every locus then lies at
            // or before the site, so the comparison below takes the whole child from one parent
            // and needs no case of its own.
            if (t.Cruzada(p)) {
                EXPECT_GE(p.Sitio, 1);
                EXPECT_LE(p.Sitio, std::max(1, s.length - 2));
            } else {
                EXPECT_EQ(p.Sitio, s.length);
            }
            for (int hijo = 1; hijo <= 2; ++hijo) {
                // The second child is the mirror of the first: its head comes from the second
                // parent and its tail from the first. Parents are numbered from 1, hence the
                // subtraction.
                const TCromosoma& head =
                    t.Antes[static_cast<std::size_t>((hijo == 1 ? p.Padre1 : p.Padre2) - 1)].Cromosoma;
                const TCromosoma& tail =
                    t.Antes[static_cast<std::size_t>((hijo == 1 ? p.Padre2 : p.Padre1) - 1)].Cromosoma;
                const TCromosoma& child = hijo == 1 ? p.Hijo1 : p.Hijo2;
                // The flips counted against the parents themselves; the
                // record's own list of flipped loci must name the same.
                std::vector<std::int32_t> flipped;
                for (std::int32_t locus = 1; locus <= s.length; ++locus) {
                    // With site 3 and length 5, loci 1 to 3 come from the head's parent and 4 and
                    // 5 from the tail's. Whatever differs from that source was flipped.
                    const bool source = locus <= p.Sitio ? head[locus] : tail[locus];
                    if (child[locus] != source) flipped.push_back(locus);
                }
                EXPECT_EQ(t.Mutados(p, hijo), flipped);
                flips += static_cast<long>(flipped.size());
                genes += s.length;
                children.push_back(child);
            }
        }
        // Only as many children as there are places are compared. For 7 individuals the eighth
        // child was bred and recorded but never enters the population, although its genes count
        // for the mutation share.
        for (std::int32_t j = 0; j < s.size; ++j) {
            EXPECT_EQ(tolvane::ga::Genes(t.Despues[static_cast<std::size_t>(j)].Cromosoma, s.length),
                      tolvane::ga::Genes(children[static_cast<std::size_t>(j)], s.length));
        }
        // Scaled with the coefficients recorded, never below 0.
        if (s.escalar) {
            // An object that knows nothing but the two recorded coefficients. If it gives the same
            // fitness to the bit, the record alone is enough to repeat the scaling.
            TGenetico scaler;
            scaler.CoefA = t.CoefA;
            scaler.CoefB = t.CoefB;
            for (const TIndividuo& ind : t.Despues) {
                EXPECT_EQ(ind.Fitness, scaler.scale(ind.FitnessBruto));
                EXPECT_GE(ind.Fitness, 0);
            }
        }
    }
    // As many flips as the probability says (none at all without mutation).
    if (s.mutacion == 0) {
        EXPECT_EQ(flips, 0);
    } else {
        const double share = static_cast<double>(flips) / static_cast<double>(genes);
        // Five standard errors, which depend on the genes counted. The single individual has 150
        // genes in 25 generations and may be off by about 0.16; the large population has 25,000
        // and may be off by only about 0.003.
        EXPECT_NEAR(share, s.mutacion,
                    5 * std::sqrt(s.mutacion * (1 - s.mutacion) / static_cast<double>(genes)) + 1e-9);
    }
}

// Every parameterized test on this fixture runs once for each shape, the one on the history
// further down included.
INSTANTIATE_TEST_SUITE_P(Shapes, Recording, ::testing::ValuesIn(kShapes), RowName<Shape>);

// ---------------------------------------------------------------------------
// The wheel's shares

struct SharesRow {
    // The total is given apart from the fitness because the two need not agree. The shares
    // describe where the wheel stops for that total, not just each fitness divided by the sum.
    const char* name;
    std::vector<double> fitness;
    double total;
    std::vector<double> shares;
};

class Shares : public ::testing::TestWithParam<SharesRow> {};

TEST_P(Shares, FollowTheWalkOfTheWheel) {
    const SharesRow& row = GetParam();
    const std::vector<double> shares = PartesRuleta(row.fitness, row.total);
    ASSERT_EQ(shares.size(), row.shares.size());
    for (std::size_t j = 0; j < shares.size(); ++j)
        EXPECT_DOUBLE_EQ(shares[j], row.shares[j]) << "individual " << j + 1;
}

// In the row with the larger total the two ones take a quarter each, and the remaining half goes
// to the last individual although its fitness is 0. The subnormal literals round to 8 and 16 times
// the smallest double, so their quotient is exactly one half.
INSTANTIATE_TEST_SUITE_P(Rows, Shares,
                         ::testing::Values(SharesRow{"proportional", {1, 2, 1}, 4, {0.25, 0.5, 0.25}},
                                           // Nothing to share: every target is 0 and the first is chosen.
                                           SharesRow{"all_zero", {0, 0, 0}, 0, {1, 0, 0}},
                                           SharesRow{"zero_total_with_fitness", {3, 1}, 0, {1, 0}},
                                           // A total beyond the sum walked: the rest falls to the last.
                                           SharesRow{"total_above_the_sum", {1, 1, 0}, 4, {0.25, 0.25, 0.5}},
                                           // A total below it: individuals past the total are never reached.
                                           SharesRow{"total_below_the_sum", {2, 2, 4}, 4, {0.5, 0.5, 0}},
                                           SharesRow{"one_individual", {7}, 7, {1}},
                                           SharesRow{"huge", {DBL_MAX / 2, DBL_MAX / 2}, DBL_MAX, {0.5, 0.5}},
                                           SharesRow{"subnormal", {4e-323, 4e-323}, 8e-323, {0.5, 0.5}}),
                         RowName<SharesRow>);

// Over random populations of every class of value, the shares are a
// distribution, and the wheel really lands in that proportion.
TEST(SharesProperty, AreADistributionThatTheWheelFollows) {
    std::mt19937_64 random(20261214);
    // The largest class is divided by 200 because up to 100 individuals may each be multiplied by
    // almost 2: even then their sum does not pass the largest double.
    const double classes[] = {0, 1e-310, 1e-300, 1e-5, 1, 225, 1e20, 1e300, DBL_MAX / 200};
    std::uniform_int_distribution<int> pick(0, std::size(classes) - 1);
    std::uniform_real_distribution<double> unit(0.5, 2);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 1 + static_cast<int>(random() % 100);
        std::vector<double> fitness;
        const double scale = classes[pick(random)];
        double sum = 0;
        for (int j = 0; j < n; ++j) {
            // About one in four has fitness 0, so there are individuals without any share at the
            // start, in the middle and at the end of the walk.
            fitness.push_back(random() % 4 == 0 ? 0 : scale * unit(random));
            sum += fitness.back();
        }
        // The latest statistics may have summed other values (scaling).
        const double total = trial % 3 == 0 ? sum : trial % 3 == 1 ? sum * unit(random) : 0;
        const std::vector<double> shares = PartesRuleta(fitness, total);
        double added = 0;
        for (double share : shares) {
            ASSERT_TRUE(std::isfinite(share));
            ASSERT_GE(share, 0);
            ASSERT_LE(share, 1);
            added += share;
        }
        ASSERT_NEAR(added, 1, 1e-9) << "trial " << trial;
    }
}

TEST_F(CoreTest, TheWheelLandsInProportionToItsShares) {
    Parents(10, 4);
    // A total above the sum walked, as scaling can leave it.
    ag.SumaFitness *= 1.5;
    std::vector<double> fitness;
    for (int j = 1; j <= 10; ++j) fitness.push_back(ag.Poblacion[j].Fitness);
    // With the total raised by half, the fitness walked covers two thirds of it. The remaining
    // third of the spins runs past the end and adds to the share of the tenth individual.
    const std::vector<double> shares = PartesRuleta(fitness, ag.SumaFitness);
    tolvane::RandSeed(7);
    const int spins = 100000;
    std::vector<int> counts(10, 0);
    for (int k = 0; k < spins; ++k) ++counts[static_cast<std::size_t>(ag.select() - 1)];
    for (std::size_t j = 0; j < 10; ++j) {
        const double expected = shares[j] * spins;
        // The allowance grows with the square root of the count: an individual that expects 10,000
        // hits may miss by about 500. The added 1 keeps some room when the expected count is 0.
        EXPECT_NEAR(counts[j], expected, 5 * std::sqrt(expected + 1)) << "individual " << j + 1;
    }
}

// ---------------------------------------------------------------------------
// Diversity

TEST(Diversity, OfSmallPopulations) {
    const auto population = [](std::vector<std::string> bits) {
        std::vector<TIndividuo> p;
        for (const std::string& b : bits) {
            // Cleared first, so that the genes past the given bits and the other fields are the
            // same for all individuals.
            TIndividuo ind{};
            ind.Cromosoma = Genes(b);
            p.push_back(ind);
        }
        return p;
    };
    // Identical chromosomes: one distinct, no distance.
    auto d = Diversidad(population({"1010", "1010", "1010"}), 4);
    EXPECT_EQ(d.Distintos, 1);
    EXPECT_EQ(d.Hamming, 0);
    EXPECT_EQ(d.Unos, (std::vector<double>{1, 0, 1, 0}));
    // Three pairs at distances 4, 2 and 2.
    d = Diversidad(population({"0000", "1111", "1100"}), 4);
    EXPECT_EQ(d.Distintos, 3);
    EXPECT_DOUBLE_EQ(d.Hamming, 8.0 / 3);
    // Unos starts at 0 while genes start at 1, so entry 0 speaks of gene 1. Two of the three
    // chromosomes have a one there, and only one has it in gene 4.
    EXPECT_DOUBLE_EQ(d.Unos[0], 2.0 / 3);
    EXPECT_DOUBLE_EQ(d.Unos[3], 1.0 / 3);
    // One individual has no pair.
    d = Diversidad(population({"01"}), 2);
    EXPECT_EQ(d.Distintos, 1);
    EXPECT_EQ(d.Hamming, 0);
    d = Diversidad({}, 4);
    // An empty population has no individuals to divide by, yet there is still one entry for each
    // gene, so a reader can go through the genes without asking first.
    EXPECT_EQ(d.Distintos, 0);
    EXPECT_EQ(d.Unos.size(), 4u);
}

TEST(DiversityProperty, MeanDistanceEqualsThePairwiseCount) {
    std::mt19937 random(5);
    for (int trial = 0; trial < 300; ++trial) {
        const std::int32_t length = 2 + static_cast<std::int32_t>(random() % 9);
        // Sizes from 1 to 100. A size of 1 leaves no pair, and the expected distance is then 0
        // instead of a division by 0.
        std::vector<TIndividuo> p(1 + random() % 100);
        for (TIndividuo& ind : p)
            for (std::int32_t i = 1; i <= length; ++i) ind.Cromosoma[i] = random() % 2;
        double total = 0;
        int pairs = 0;
        // Each unordered pair is visited once, 4,950 of them for 100 individuals. It is the slow
        // and obvious way to count, used here to judge the result of Diversidad.
        for (std::size_t a = 0; a < p.size(); ++a)
            for (std::size_t b = a + 1; b < p.size(); ++b, ++pairs)
                for (std::int32_t i = 1; i <= length; ++i) total += p[a].Cromosoma[i] != p[b].Cromosoma[i];
        const auto d = Diversidad(p, length);
        EXPECT_NEAR(d.Hamming, pairs ? total / pairs : 0, 1e-12);
        // There can be no more distinct chromosomes than individuals, nor more than the length
        // allows: 100 individuals of two genes have at most 4.
        EXPECT_LE(d.Distintos, std::min<int>(static_cast<int>(p.size()), 1 << length));
    }
}

// ---------------------------------------------------------------------------
// The history of a run

bool SameIndividuals(const std::vector<TIndividuo>& a, const std::vector<TIndividuo>& b, std::int32_t length,
                     bool bruto) {
    if (a.size() != b.size()) return false;
    for (std::size_t j = 0; j < a.size(); ++j) {
        // Only the genes in use are compared; positions past the length carry no meaning and may
        // differ. The numbers below are compared exactly, so the history may not round them.
        if (tolvane::ga::Genes(a[j].Cromosoma, length) != tolvane::ga::Genes(b[j].Cromosoma, length)) return false;
        if (a[j].X != b[j].X || a[j].Fitness != b[j].Fitness) return false;
        // The value before scaling is compared only when the caller asks for it. The callers leave
        // it out for the parents and for runs without scaling.
        if (bruto && a[j].FitnessBruto != b[j].FitnessBruto) return false;
    }
    return true;
}

TEST_P(Recording, TheHistoryGivesBackEveryGeneration) {
    const Shape& s = GetParam();
    std::vector<TTrazaGeneracion> trazas;
    Run(s, true, &trazas);
    // A change of formula between two ticks: the parents then differ from
    // the previous offspring and are kept in full.
    trazas[10].Antes[0].Fitness += 1;
    THistoria historia;
    for (const TTrazaGeneracion& t : trazas) historia.Agregar(t);
    ASSERT_EQ(historia.Cantidad(), trazas.size());
    EXPECT_EQ(historia.Primera(), 1);
    EXPECT_EQ(historia.Ultima(), 25);
    for (std::size_t i = 0; i < trazas.size(); ++i) {
        SCOPED_TRACE("generation " + std::to_string(i + 1));
        const TTrazaGeneracion& want = trazas[i];
        // The index counts from 0 and from the oldest generation kept, so index 0 is generation 1
        // as long as nothing has been dropped.
        const TTrazaGeneracion got = historia.Obtener(i);
        EXPECT_EQ(got.Generacion, want.Generacion);
        EXPECT_EQ(got.TotalRuleta, want.TotalRuleta);
        EXPECT_EQ(got.CoefA, want.CoefA);
        EXPECT_EQ(got.CoefB, want.CoefB);
        EXPECT_TRUE(SameIndividuals(got.Antes, want.Antes, s.length, false));
        // The unscaled values are asked for only in the shapes that scale.
        EXPECT_TRUE(SameIndividuals(got.Despues, want.Despues, s.length, s.escalar));
        EXPECT_EQ(got.EscaladoAntes, want.EscaladoAntes);
        ASSERT_EQ(got.Giros.size(), want.Giros.size());
        for (std::size_t k = 0; k < got.Giros.size(); ++k) {
            EXPECT_EQ(got.Giros[k].Objetivo, want.Giros[k].Objetivo);
            EXPECT_EQ(got.Giros[k].Elegido, want.Giros[k].Elegido);
        }
        ASSERT_EQ(got.Parejas.size(), want.Parejas.size());
        for (std::size_t k = 0; k < got.Parejas.size(); ++k) {
            EXPECT_EQ(got.Parejas[k].Padre1, want.Parejas[k].Padre1);
            EXPECT_EQ(got.Parejas[k].Padre2, want.Parejas[k].Padre2);
            EXPECT_EQ(got.Parejas[k].Sitio, want.Parejas[k].Sitio);
            EXPECT_EQ(tolvane::ga::Genes(got.Parejas[k].Hijo1, s.length),
                      tolvane::ga::Genes(want.Parejas[k].Hijo1, s.length));
            EXPECT_EQ(tolvane::ga::Genes(got.Parejas[k].Hijo2, s.length),
                      tolvane::ga::Genes(want.Parejas[k].Hijo2, s.length));
        }
    }
}

// With elitism the elites take the places of some children: the history
// gives back the offspring as bred, elites in their places, and so the
// parents of the next generation.
TEST_F(CoreTest, TheHistoryGivesBackTheElitesInTheirPlaces) {
    // Gray coding also with a tournament and uniform recombination, whose
    // masks the history keeps too.
    for (const bool gray : {false, true}) {
        SCOPED_TRACE(gray ? "gray" : "binary");
        // Both passes use the fixture's one object, so the generator and the algorithm are reset.
        // The Gray pass then owes nothing to the binary one before it.
        tolvane::RandSeed(11);
        ag.Reiniciar();
        entorno.intervalo = {-1, 2};
        entorno.funcion = [](double x) { return static_cast<long double>(std::sin(10 * x)) * x + 2; };
        ag.ProbCruce = 0.9f;
        ag.ProbMutacion = 0.05f;
        ag.TamPoblacion = 9;
        ag.LongCromosoma = 8;
        tolvane::ga::TOperadores op;
        op.Elite = 3;
        op.Codificacion = gray ? tolvane::ga::TCodificacion::Gray : tolvane::ga::TCodificacion::Binaria;
        if (gray) {
            op.Seleccion = tolvane::ga::TSeleccion::Torneo;
            op.TamTorneo = 3;
            op.Recombinacion = tolvane::ga::TRecombinacion::Uniforme;
        }
        // The coding also travels in the operators, but those reach the algorithm only with the
        // first step. The initial population is decoded and scored before that, so the coding has
        // to be set here already.
        ag.Codificacion = op.Codificacion;
        ag.InitPob();
        ag.Score();
        ag.Estadistica();
        std::vector<TTrazaGeneracion> trazas;
        THistoria historia;
        std::int32_t contador = 0;
        int placedOverAChild = 0;
        for (int g = 0; g < 20; ++g) {
            TTrazaGeneracion traza;
            ag.Traza = &traza;
            ag.Paso(contador, op);
            ag.Traza = nullptr;
            for (const tolvane::ga::TElite& e : traza.Elites) {
                const std::size_t at = static_cast<std::size_t>(e.Lugar - 1);
                // Place 5 is index 4 and so the first child of pair 2, counted from 0. That child
                // is kept in the pair as it was bred, even when an elite stands in its place in
                // the new population.
                const TPareja& pareja = traza.Parejas[at / 2];
                const TCromosoma& child = at % 2 == 0 ? pareja.Hijo1 : pareja.Hijo2;
                placedOverAChild += tolvane::ga::Genes(child, 8) != tolvane::ga::Genes(traza.Despues[at].Cromosoma, 8);
            }
            historia.Agregar(traza);
            trazas.push_back(traza);
        }
        // If each elite happened to equal the child it replaced, a history that forgot the elites
        // would pass as well. At least one real replacement is needed for the comparison to mean
        // anything.
        EXPECT_GT(placedOverAChild, 0) << "no elite differed from the child whose place it took";
        for (std::size_t i = 0; i < trazas.size(); ++i) {
            SCOPED_TRACE("generation " + std::to_string(i + 1));
            const TTrazaGeneracion got = historia.Obtener(i);
            EXPECT_TRUE(SameIndividuals(got.Antes, trazas[i].Antes, 8, false));
            EXPECT_TRUE(SameIndividuals(got.Despues, trazas[i].Despues, 8, false));
            EXPECT_EQ(got.Elites.size(), 3u);
            // The binary pass is compared too: it does not use uniform recombination, and its
            // masks must come back just as they were recorded.
            for (std::size_t k = 0; k < got.Parejas.size(); ++k)
                EXPECT_EQ(got.Parejas[k].Mascara, trazas[i].Parejas[k].Mascara);
        }
    }
}

// 10,000 generations of 100 individuals of 10 genes stay within a few tens
// of MB, and past its limit the history drops the oldest generations while
// every one it keeps stays whole.
TEST_F(CoreTest, TheHistoryOfALongRunIsBounded) {
    entorno.intervalo = {0, 1};
    Parents(100, 10);
    THistoria historia;
    // One record serves the whole run and is filled anew at each step, so the history has to take
    // what it needs during Agregar.
    TTrazaGeneracion traza;
    ag.Traza = &traza;
    std::int32_t contador = 0;
    for (int g = 0; g < 10000; ++g) {
        ag.Paso(contador, {});
        historia.Agregar(traza);
    }
    ag.Traza = nullptr;
    EXPECT_EQ(historia.Cantidad(), 10000u);
    // The limit is 41,943,040 bytes, a little under 4,200 bytes for each generation.
    EXPECT_LT(historia.Bytes(), std::size_t{40} << 20);

    // Past the limit: the oldest are dropped, the oldest kept is whole.
    const std::size_t per = historia.Bytes() / historia.Cantidad();
    // This is the number of generations still missing until the limit, at the average size so far,
    // plus 500 to go clearly past it. The subtraction is unsigned, so it relies on the first
    // 10,000 generations taking less than the limit.
    const std::size_t more = THistoria::kLimiteBytes / per - historia.Cantidad() + 500;
    ag.Traza = &traza;
    for (std::size_t g = 0; g < more; ++g) {
        ag.Paso(contador, {});
        historia.Agregar(traza);
    }
    ag.Traza = nullptr;
    EXPECT_LE(historia.Bytes(), THistoria::kLimiteBytes);
    EXPECT_GT(historia.Primera(), 1);
    EXPECT_EQ(historia.Ultima(), contador);
    // Parents that equal the previous offspring need not be stored twice, but the oldest
    // generation no longer has a predecessor to take them from. Its 100 parents must be there all
    // the same.
    const TTrazaGeneracion oldest = historia.Obtener(0);
    EXPECT_EQ(oldest.Antes.size(), 100u);
    EXPECT_EQ(oldest.Generacion, historia.Primera());
    // The link between neighbours must survive the dropping: the offspring of the oldest
    // generation kept are still the parents of the one after it.
    EXPECT_TRUE(SameIndividuals(oldest.Despues, historia.Obtener(1).Antes, 10, false));
}

}  // namespace
