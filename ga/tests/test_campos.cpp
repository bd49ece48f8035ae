// The run's fields as the window and tolvane-ga both read, check and show
// them: the default texts read as the default parameters, the ranges and
// which texts the checks leave to the reading, and the columns' texts.
#include <gtest/gtest.h>

#include <string>

#include "core_support.h"
#include "ga/Campos.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "row_name.h"

namespace {

using namespace tolvane::ga;

struct SeparatorScope {
    explicit SeparatorScope(char separator) : saved(tolvane::DecimalSeparator()) {
        tolvane::SetDecimalSeparator(separator);
    }
    ~SeparatorScope() { tolvane::SetDecimalSeparator(saved); }
    char saved;
};

// Read in either notation, the default texts are the default parameters
// and the interval 0 .. 15.
TEST(Campos, DefaultTextsReadAsTheDefaultParameters) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        const SeparatorScope scope(separator);
        const TAjustes defaults;
        auto text = [&](const char* t) { return ConSeparador(t, separator); };
        EXPECT_EQ(LeerEntero(kPorDefecto.TamPoblacion), defaults.TamPoblacion);
        EXPECT_EQ(LeerEntero(kPorDefecto.LongCromosoma), defaults.LongCromosoma);
        EXPECT_EQ(LeerProbabilidad(text(kPorDefecto.ProbCruce)), defaults.ProbCruce);
        EXPECT_EQ(LeerProbabilidad(text(kPorDefecto.ProbMutacion)), defaults.ProbMutacion);
        EXPECT_EQ(LeerEntero(kPorDefecto.MaxGeneraciones), defaults.MaxGeneraciones);
        EXPECT_EQ(LeerCota(text(kPorDefecto.XMin)), 0.0);
        EXPECT_EQ(LeerCota(text(kPorDefecto.XMax)), 15.0);
        EXPECT_FALSE(defaults.Operadores.Escalado);
    }
}

struct WholeCase {
    const char* name;
    const char* text;
    TRango range;
    bool refused;  // by the range check
};

class WholeChecks : public ::testing::TestWithParam<WholeCase> {};

// Out of range is refused; a text that does not convert (or does not fit
// 32 bits) is left to the reading, which names the conversion's fault.
TEST_P(WholeChecks, RangeOrLeftToTheReading) {
    const WholeCase& c = GetParam();
    EXPECT_EQ(EnteroFueraDeRango(c.text, c.range), c.refused);
}

INSTANTIATE_TEST_SUITE_P(Rows, WholeChecks,
                         ::testing::Values(WholeCase{"NoIndividual", "0", kRangoPoblacion, true},
                                           WholeCase{"OneIndividual", "1", kRangoPoblacion, false},
                                           WholeCase{"FullArrays", "100", kRangoPoblacion, false},
                                           WholeCase{"BeyondTheArrays", "101", kRangoPoblacion, true},
                                           WholeCase{"Negative", "-5", kRangoPoblacion, true},
                                           WholeCase{"NotANumber", "seis", kRangoPoblacion, false},
                                           WholeCase{"Beyond32Bits", "2147483648", kRangoPoblacion, false},
                                           WholeCase{"OneGeneNoCut", "1", kRangoLongitud, true},
                                           WholeCase{"TwoGenes", "2", kRangoLongitud, false},
                                           WholeCase{"ElevenGenes", "11", kRangoLongitud, true},
                                           WholeCase{"NoGeneration", "0", kRangoGeneraciones, false},
                                           WholeCase{"LastCountable", "2147483646", kRangoGeneraciones, false},
                                           WholeCase{"CounterCannotPass", "2147483647", kRangoGeneraciones, true},
                                           WholeCase{"NegativeGenerations", "-1", kRangoGeneraciones, true}),
                         RowName<WholeCase>);

struct ProbabilityCase {
    const char* name;
    const char* text;
    bool refused;  // by the range check
    bool reads;    // the reading gives a value
};

class ProbabilityChecks : public ::testing::TestWithParam<ProbabilityCase> {};

// Judged on the extended value, before rounding to single: a value just
// above 1 that would round to 1 is refused all the same.
TEST_P(ProbabilityChecks, RangeOnTheExtendedValue) {
    const SeparatorScope scope('.');
    const ProbabilityCase& c = GetParam();
    EXPECT_EQ(ProbabilidadFueraDeRango(c.text), c.refused);
    if (c.reads)
        EXPECT_NO_THROW((void)LeerProbabilidad(c.text));
    else
        EXPECT_THROW((void)LeerProbabilidad(c.text), tolvane::Exception);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProbabilityChecks,
                         ::testing::Values(ProbabilityCase{"Zero", "0", false, true},
                                           ProbabilityCase{"One", "1", false, true},
                                           ProbabilityCase{"JustAboveOne", "1.00000000001", true, true},
                                           ProbabilityCase{"Negative", "-0.1", true, true},
                                           ProbabilityCase{"BeyondASingle", "1e39", true, false},
                                           ProbabilityCase{"NotANumber", "0,6", false, false},
                                           ProbabilityCase{"Empty", "", false, false}),
                         RowName<ProbabilityCase>);

// The columns a line per individual, numbered from 1, in the fixed format;
// the statistics in the order of their lines.
TEST(Campos, ColumnsAndStatisticsTexts) {
    const SeparatorScope scope('.');
    TGenetico ag;
    ag.TamPoblacion = 2;
    ag.LongCromosoma = 4;
    ag.Poblacion[1].Cromosoma = core_support::Genes("0110");
    ag.Poblacion[1].X = 6;
    ag.Poblacion[1].Fitness = 36;
    ag.Poblacion[2].Cromosoma = core_support::Genes("1111");
    ag.Poblacion[2].X = 15;
    ag.Poblacion[2].Fitness = 225;
    ag.Maximo = 225;
    ag.Promedio = 130.5;
    ag.Minimo = 36;
    ag.SumaFitness = 261;
    const TColumnas columns = Columnas(ag);
    EXPECT_EQ(columns.Cromosomas, (std::vector<std::string>{"0110", "1111"}));
    EXPECT_EQ(columns.Decimal, (std::vector<std::string>{"1- 6.0000", "2- 15.0000"}));
    EXPECT_EQ(columns.Fitness, (std::vector<std::string>{"1- 36.0000", "2- 225.0000"}));
    const std::array<std::string, 4> stats = ValoresEstadisticos(ag);
    EXPECT_EQ(stats, (std::array<std::string, 4>{"225.0000", "130.5000", "36.0000", "261.0000"}));
}

// A refused value is worded once for every front: the translator gets the
// program's text before the arguments go in, and an argument that holds
// "%2" (a field's text may) is not filled again.
TEST(FieldRefusals, WordedOnceAndFilledInOnePass) {
    const auto same = [](const char* t) { return std::string(t); };
    EXPECT_EQ(FueraDeRango("Tamaño Población", "1", "100", "200", same),
              "Tamaño Población debe estar entre 1 y 100; se escribió '200'.");
    EXPECT_EQ(ProbabilidadFuera("Pro Mut", "%2", same), "Pro Mut debe estar entre 0 y 1; se escribió '%2'.");
    std::string asked;
    const auto english = [&](const char* t) {
        asked = t;
        return std::string("%1 must be between %2 and %3; '%4' was typed.");
    };
    EXPECT_EQ(FueraDeRango("Generations", "0", "9", "x%1", english),
              "Generations must be between 0 and 9; 'x%1' was typed.");
    EXPECT_EQ(asked, "%1 debe estar entre %2 y %3; se escribió '%4'.");
    EXPECT_EQ(Llenar("%3 %1 %9 %", {"a", "b", "c"}), "c a %9 %");
}

}  // namespace
