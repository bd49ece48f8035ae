// What the step-by-step view works out of a generation's record, for the
// desktop's window and the browser edition alike: the view's real, the
// plain binary of Gray, the wheel's shares by selection, the copies
// obtained, the best, the spare child and the places elites took.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "core_support.h"
#include "ga/Genetico.h"
#include "ga/VistaPaso.h"
#include "rtl/Convert.h"
#include "row_name.h"

namespace {

using namespace core_support;
using namespace tolvane::ga;

// One row per number; name labels the case and separator is the decimal mark in force while value
// is written.
struct NumberCase {
    const char* name;
    double value;
    char separator;
    const char* text;
};
// Four decimals are the rule, with 3.14159 rounding up to 3.1416. A nonzero value that they would
// show as 0.0000, such as 1.5e-7, is expected in exponent form, while 0.00005 still rounds to
// 0.0001.
const NumberCase kNumbers[] = {
    {"zero", 0.0, '.', "0.0000"},
    {"rounded", 3.14159, '.', "3.1416"},
    {"negative", -2.5, '.', "-2.5000"},
    {"comma", 0.25, ',', "0,2500"},
    {"tiny_in_exponent_form", 9.881e-321, '.', "9.881e-321"},
    {"tiny_with_comma", 1.5e-7, ',', "1,5e-07"},
    {"just_visible", 0.00005, '.', "0.0001"},
};
class NumeroPasoTest : public ::testing::TestWithParam<NumberCase> {};
TEST_P(NumeroPasoTest, WritesAsTheView) {
    const NumberCase& c = GetParam();
    tolvane::SetDecimalSeparator(c.separator);
    EXPECT_EQ(NumeroPaso(c.value), c.text);
    // The separator outlives the test, so the point is put back for later ones. EXPECT_EQ does not
    // return on a mismatch, so this line still runs.
    tolvane::SetDecimalSeparator('.');
}
INSTANTIATE_TEST_SUITE_P(Rows, NumeroPasoTest, ::testing::ValuesIn(kNumbers), RowName<NumberCase>);

TEST(VistaPaso, PlainBinaryOfGray) {
    // Each binary digit is the exclusive or of the Gray digits up to it: 0110 gives 0, 0^1=1,
    // 1^1=0, 0^0=0.
    EXPECT_EQ(BinarioDeGray(Genes("0110"), 4), "0100");
    EXPECT_EQ(BinarioDeGray(Genes("1111"), 4), "1010");
    EXPECT_EQ(BinarioDeGray(Genes("0000000001"), 10), "0000000001");
}

TTrazaGeneracion Generation(TSeleccion seleccion, std::int32_t size) {
    TTrazaGeneracion t;
    t.TamPoblacion = size;
    t.LongCromosoma = 3;
    t.Operadores.Seleccion = seleccion;
    for (std::int32_t j = 0; j < size; ++j) t.Antes.push_back({Genes("101"), double(j + 1), double(j), 0});
    t.TotalRuleta = size * (size + 1) / 2.0;
    // Rounds up, so an odd size breeds one child too many: size 5 makes 3 pairs and 6 children.
    for (std::int32_t k = 0; k < (size + 1) / 2; ++k) {
        TPareja p;
        // Parents count from 1. For size 5 the pairs are (1,5), (2,5) and (3,5), so the last
        // individual is a parent in every pair.
        p.Padre1 = 1 + k % size;
        p.Padre2 = size;
        p.Sitio = 3;
        t.Parejas.push_back(p);
    }
    t.Despues = t.Antes;
    return t;
}

TEST(VistaPaso, SharesFollowTheSelection) {
    const TTrazaGeneracion roulette = Generation(TSeleccion::Ruleta, 5);
    std::vector<double> fitness;
    for (const TIndividuo& ind : roulette.Antes) fitness.push_back(ind.Fitness);
    EXPECT_EQ(PartesDeSeleccion(roulette), PartesRuleta(fitness, roulette.TotalRuleta));
    EXPECT_TRUE(RangosDeSeleccion(roulette).empty());

    TTrazaGeneracion rank = Generation(TSeleccion::Rango, 5);
    rank.Operadores.Presion = 2;
    rank.TotalRuleta = 5;  // the expected copies add up to the size
    const std::vector<double> shares = PartesDeSeleccion(rank);
    // Stops the test here on a wrong size, since front() and back() need a filled vector.
    ASSERT_EQ(shares.size(), 5u);
    EXPECT_NEAR(shares.front(), 0.0, 1e-12);  // the worst expects 2 - S = 0 copies
    // The best expects S = 2 copies of the 5.
    EXPECT_NEAR(shares.back(), 2.0 / 5, 1e-12);
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), 1.0, 1e-12);
    EXPECT_EQ(RangosDeSeleccion(rank), (std::vector<double>{1, 2, 3, 4, 5}));

    // A tournament spins no wheel, so there are no shares to draw.
    EXPECT_TRUE(PartesDeSeleccion(Generation(TSeleccion::Torneo, 5)).empty());
}

TEST(VistaPaso, CopiesCountTheSpareChildsParents) {
    const TTrazaGeneracion odd = Generation(TSeleccion::Ruleta, 5);
    const std::vector<std::int32_t> copies = CopiasObtenidas(odd);
    // Three pairs with two parents each make 6 copies, one more than the population holds.
    EXPECT_EQ(std::accumulate(copies.begin(), copies.end(), 0), 6);
    // Index 4 is individual 5, the second parent of all three pairs.
    EXPECT_EQ(copies[4], 3);
    // Pairs are indexed from 0 here, so 2 is the last pair, whose second child has no place among
    // five.
    EXPECT_TRUE(HijoSobrante(odd, 2));
    EXPECT_FALSE(HijoSobrante(odd, 1));
    EXPECT_FALSE(HijoSobrante(Generation(TSeleccion::Ruleta, 4), 1));
}

TEST(VistaPaso, TheBestIsTheFirstOfTheFittestAndElitesKeepTheirPlaces) {
    TTrazaGeneracion t = Generation(TSeleccion::Ruleta, 4);
    t.Despues[1].Fitness = 10;
    t.Despues[3].Fitness = 10;
    // Places 1 and 3 tie at 10; the lower index wins, counted from 0.
    EXPECT_EQ(MejorNuevo(t), 1);
    t.Despues.clear();
    // With no new individuals there is no best, and -1 says so.
    EXPECT_EQ(MejorNuevo(t), -1);
    // Each entry holds the elite's number, then the place it took, both counted from 1.
    t.Elites = {{3, 4}, {2, 1}};
    EXPECT_EQ(EliteEnLugar(t, 1, 2), 3);  // pair 2's second child stands in place 4
    EXPECT_EQ(EliteEnLugar(t, 0, 1), 2);
    // Pair 0's second child stands in place 2, which no elite took, hence 0.
    EXPECT_EQ(EliteEnLugar(t, 0, 2), 0);
}

}  // namespace
