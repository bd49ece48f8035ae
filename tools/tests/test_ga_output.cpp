// tolvane-ga's output formats and command line, as plain functions: reals
// that read back exactly, the summary's median and mean at the edges of the
// double range, the rows of the tables, the text columns' empty cells, and
// the options read with the window's conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "rtl/Convert.h"
#include "formats/GaCommand.h"
#include "tools/GaCompare.h"
#include "tools/GaOptions.h"
#include "formats/GaOutput.h"
#include "tools/GaRunner.h"
#include "tools/GaSpread.h"
#include "formats/GaTrace.h"
#include "core_support.h"

using namespace tolvane;
using namespace tolvane::gatool;
using namespace tolvane::formats;

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using core_support::Genes;

// Puts the decimal separator back after a test that changes it.
class SeparatorGuard {
public:
    SeparatorGuard() : saved_(DecimalSeparator()) {}
    ~SeparatorGuard() { SetDecimalSeparator(saved_); }

private:
    char saved_;
};

TEST(GaOutput, RealsAreShortestAndReadBackExactly) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1e-300, "1e-300"},
        {4.9e-324, "5e-324"},  // the least subnormal
        {DBL_MAX, "1.7976931348623157e+308"},
        {-0.0, "-0"},
        {15, "15"},
        {9007199254740994.0, "9007199254740994"},             // 2^53 + 2: the spacing there is 2
        {2.2250738585072009e-308, "2.225073858507201e-308"},  // the largest subnormal
        {-123456.789, "-123456.789"},
    };
    SeparatorGuard guard;
    for (const char separator : {'.', ','}) {
        SetDecimalSeparator(separator);  // the tables never follow the displays' separator
        for (const Row& row : rows) {
            SCOPED_TRACE(row.text);
            const std::string text = Real(row.value);
            EXPECT_EQ(text, row.text);
            EXPECT_TRUE(SameBits(std::strtod(text.c_str(), nullptr), row.value));
        }
    }
}

TEST(GaOutput, MedianMeanAndSummary) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        std::vector<double> values;
        double median, mean, minimum, maximum;
    };
    const Row rows[] = {
        {{3, 1, 2}, 2, 2, 1, 3},
        {{4, 1, 3, 2}, 2.5, 2.5, 1, 4},
        {{5}, 5, 5, 5, 5},
        {{7, 7, 1, 7, 9}, 7, 6.2, 1, 9},
        {{0.25, 0.5}, 0.375, 0.375, 0.25, 0.5},
        // Halving and summing in extended precision: no overflow at the top.
        {{DBL_MAX, DBL_MAX}, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX},
        {{DBL_MAX, DBL_MAX, 0, DBL_MAX}, DBL_MAX, DBL_MAX * 0.75, 0, DBL_MAX},
        {{}, nan, nan, nan, nan},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.values));
        const TSummary s = Summarise(row.values);
        for (const auto& [got, expected] : {std::pair{s.median, row.median},
                                            {s.mean, row.mean},
                                            {s.minimum, row.minimum},
                                            {s.maximum, row.maximum}}) {
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(got));
            } else {
                EXPECT_EQ(got, expected);
            }
        }
        EXPECT_TRUE(std::isnan(row.median) ? std::isnan(Median(row.values)) : Median(row.values) == row.median);
    }
}

TEST(GaOutput, TableRows) {
    const TStats stats{225, 173.5, 49, 1041, 15};
    EXPECT_EQ(StatsHeader('\t'), "run\tgeneration\tmaximum\taverage\tminimum\tsum\tbest_x\n");
    EXPECT_EQ(StatsRow('\t', 2, 11, stats), "2\t11\t225\t173.5\t49\t1041\t15\n");
    EXPECT_EQ(StatsRow(',', 1, 1, {1.0 / 3, 0.1, 0, 1e-300, -0.0}), "1,1,0.3333333333333333,0.1,0,1e-300,-0\n");
    EXPECT_EQ(SummaryHeader(','), "generation,mean,median,minimum,maximum\n");
    EXPECT_EQ(SummaryRow(',', 3, {2.5, 2, 1, 4}), "3,2.5,2,1,4\n");

    ga::TGenetico ag;
    ag.TamPoblacion = 2;
    ag.LongCromosoma = 5;
    ag.Poblacion[1] = {Genes("01011"), 121, 11, 0};
    ag.Poblacion[2] = {Genes("10000"), 0.1, -0.5, 0};
    ag.Poblacion[3] = {Genes("11111"), 9, 3, 0};  // beyond the population: not written
    EXPECT_EQ(IndividualsHeader(','), "run,generation,index,chromosome,x,fitness\n");
    EXPECT_EQ(IndividualRows(',', 4, 7, ag), "4,7,1,01011,11,121\n4,7,2,10000,-0.5,0.1\n");
}

// Each text line holds four cells: a population shorter than the four
// statistics lines leaves its three cells empty, a longer one leaves the
// statistics cell empty.  Numbers follow the displays' separator.
TEST(GaOutput, TextBlockLinesUpTheFourColumns) {
    SeparatorGuard guard;
    SetDecimalSeparator(',');
    ga::TGenetico ag;
    ag.LongCromosoma = 3;
    ag.Poblacion[1] = {Genes("101"), 2.25, 1.5, 0};
    ag.Maximo = 2.25;
    ag.Promedio = 2.25;
    ag.Minimo = 2.25;
    ag.SumaFitness = 2.25;
    ag.TamPoblacion = 1;
    EXPECT_EQ(TextBlock(1, 3, ag),
              "Corrida 1, generación 3\n"
              "Cromosomas\tDecimal\tFitness\tEstadística\n"
              "101\t1- 1,5000\t1- 2,2500\tMáximo = 2,2500\n"
              "\t\t\tPromedio = 2,2500\n"
              "\t\t\tMínimo = 2,2500\n"
              "\t\t\tSuma Fitness = 2,2500\n");

    ag.TamPoblacion = 5;
    for (int j = 2; j <= 5; ++j) ag.Poblacion[j] = {Genes("000"), 0, -1, 0};
    std::vector<std::string> lines;
    const std::string block = TextBlock(12, 40, ag);
    for (std::size_t at = 0, end; (end = block.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(block.substr(at, end - at));
    ASSERT_EQ(lines.size(), 7u) << "the heading, the captions, five individuals";
    EXPECT_EQ(lines[0], "Corrida 12, generación 40");
    EXPECT_EQ(lines[5], "000\t4- -1,0000\t4- 0,0000\tSuma Fitness = 2,2500");
    EXPECT_EQ(lines[6], "000\t5- -1,0000\t5- 0,0000\t");
    EXPECT_EQ(TextSummaryRow(2, {2.5, 2, 1, 4}), "2\t2,5000\t2,0000\t1,0000\t4,0000\n");
}

// The options convert as the window's fields do, so the parameters are the
// very values a window run uses; --name=value is --name value, and the last
// of a repeated option counts.
TEST(GaOptions, ReadLikeTheWindowsFields) {
    const TOptions defaults = ParseOptions({});
    EXPECT_EQ(defaults.formula, "x^2");
    EXPECT_EQ(defaults.interval.Min, 0);
    EXPECT_EQ(defaults.interval.Max, 15);
    EXPECT_EQ(defaults.settings.TamPoblacion, 6);
    EXPECT_EQ(defaults.settings.LongCromosoma, 4);
    EXPECT_EQ(defaults.settings.ProbCruce, RoundToSingle(StrToFloat("0.6")));
    EXPECT_EQ(defaults.settings.ProbMutacion, RoundToSingle(StrToFloat("0.033")));
    EXPECT_EQ(defaults.settings.MaxGeneraciones, 10);
    EXPECT_FALSE(defaults.settings.Operadores.Escalado);
    EXPECT_FALSE(defaults.seeded);
    EXPECT_EQ(defaults.runs, 1);
    EXPECT_EQ(defaults.format, TFormat::Tsv);

    const TOptions o = ParseOptions({"--min=-0.1", "--max", "1e308", "--mutation", "0.0333", "--crossover=1",
                                     "--population", " 7 ", "--population=9", "--seed", "18446744073709551615",
                                     "--scaling", "--format=csv", "--formula", "--x"});
    EXPECT_EQ(o.interval.Min, RoundToDouble(StrToFloat("-0.1")));
    EXPECT_EQ(o.interval.Max, 1e308);
    EXPECT_EQ(o.settings.ProbMutacion, RoundToSingle(StrToFloat("0.0333")));
    EXPECT_EQ(o.settings.ProbCruce, 1.0f);
    EXPECT_EQ(o.settings.TamPoblacion, 9);
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_TRUE(o.settings.Operadores.Escalado);
    EXPECT_EQ(o.format, TFormat::Csv);
    EXPECT_EQ(o.formula, "--x") << "a value is taken as it comes, dashes and all";
}

// The operators by name, each parameter with its default; the bounds that
// depend on the population size follow the size given last, before or
// after the operator.
TEST(GaOptions, OperatorsByName) {
    using ga::TCodificacion;
    using ga::TRecombinacion;
    using ga::TSeleccion;
    struct Row {
        std::vector<std::string> args;
        TSeleccion selection;
        std::int32_t k;
        double s;
        std::int32_t elite;
        TRecombinacion recombination;
        TCodificacion coding;
    };
    const Row rows[] = {
        {{}, TSeleccion::Ruleta, 2, 1.5, 0, TRecombinacion::UnPunto, TCodificacion::Binaria},
        {{"--selection", "sus"}, TSeleccion::Universal, 2, 1.5, 0, TRecombinacion::UnPunto, TCodificacion::Binaria},
        {{"--selection", " tournament "},
         TSeleccion::Torneo,
         2,
         1.5,
         0,
         TRecombinacion::UnPunto,
         TCodificacion::Binaria},
        {{"--selection=tournament:6"}, TSeleccion::Torneo, 6, 1.5, 0, TRecombinacion::UnPunto, TCodificacion::Binaria},
        {{"--selection", "tournament:40", "--population", "40"},
         TSeleccion::Torneo,
         40,
         1.5,
         0,
         TRecombinacion::UnPunto,
         TCodificacion::Binaria},
        {{"--selection", "rank"}, TSeleccion::Rango, 2, 1.5, 0, TRecombinacion::UnPunto, TCodificacion::Binaria},
        {{"--selection", "rank:1"}, TSeleccion::Rango, 2, 1, 0, TRecombinacion::UnPunto, TCodificacion::Binaria},
        {{"--selection", "rank:1.75", "--selection", "rank:2"},
         TSeleccion::Rango,
         2,
         2,
         0,
         TRecombinacion::UnPunto,
         TCodificacion::Binaria},
        {{"--elitism", "5"}, TSeleccion::Ruleta, 2, 1.5, 5, TRecombinacion::UnPunto, TCodificacion::Binaria},
        {{"--elitism", " 99 ", "--population", "100"},
         TSeleccion::Ruleta,
         2,
         1.5,
         99,
         TRecombinacion::UnPunto,
         TCodificacion::Binaria},
        {{"--recombination", "two-point"},
         TSeleccion::Ruleta,
         2,
         1.5,
         0,
         TRecombinacion::DosPuntos,
         TCodificacion::Binaria},
        {{"--recombination=uniform", "--coding", "gray"},
         TSeleccion::Ruleta,
         2,
         1.5,
         0,
         TRecombinacion::Uniforme,
         TCodificacion::Gray},
        {{"--coding", "binary", "--scaling"},
         TSeleccion::Ruleta,
         2,
         1.5,
         0,
         TRecombinacion::UnPunto,
         TCodificacion::Binaria},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const ga::TOperadores o = ParseOptions(row.args).settings.Operadores;
        EXPECT_EQ(o.Seleccion, row.selection);
        EXPECT_EQ(o.TamTorneo, row.k);
        EXPECT_EQ(o.Presion, row.s);
        EXPECT_EQ(o.Elite, row.elite);
        EXPECT_EQ(o.Recombinacion, row.recombination);
        EXPECT_EQ(o.Codificacion, row.coding);
    }
    EXPECT_EQ(ParseOptions({}).settings.Operadores, ga::TOperadores{}) << "the simple algorithm's";
}

// --compare's lists: every combination, the first option varying slowest,
// each value read as the window reads its field and named as typed
// without blanks; the last value given counts.
TEST(GaOptions, CompareListsMakeEveryCombination) {
    const TOptions o = ParseOptions({"--mutation", "0.5,0.6", "--population", "3, 4 ,5", "--compare", "--max", "7",
                                     "--crossover", "0.1,0.2", "--crossover", "0.9", "--length", "6"});
    ASSERT_TRUE(o.compare);
    ASSERT_EQ(o.compared.size(), 2u);
    EXPECT_EQ(o.compared[0].name, "mutation");
    EXPECT_EQ(o.compared[1].name, "population");
    EXPECT_EQ(o.compared[1].values, (std::vector<std::string>{"3", "4", "5"}));
    const std::vector<TSetting> settings = ComparedSettings(o);
    ASSERT_EQ(settings.size(), 6u);
    const char* labels[] = {"mutation=0.5 population=3", "mutation=0.5 population=4", "mutation=0.5 population=5",
                            "mutation=0.6 population=3", "mutation=0.6 population=4", "mutation=0.6 population=5"};
    for (std::size_t k = 0; k < settings.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(SettingLabel(o, settings[k]), labels[k]);
        EXPECT_EQ(settings[k].settings.ProbMutacion, RoundToSingle(StrToFloat(k < 3 ? "0.5" : "0.6")));
        EXPECT_EQ(settings[k].settings.TamPoblacion, static_cast<std::int32_t>(3 + k % 3));
        EXPECT_EQ(settings[k].settings.ProbCruce, RoundToSingle(StrToFloat("0.9")));
        EXPECT_EQ(settings[k].settings.LongCromosoma, 6);
        EXPECT_EQ(settings[k].interval.Max, 7);
    }
    // Without --compare the options make one setting.
    EXPECT_EQ(ComparedSettings(ParseOptions({"--population", "9"})).size(), 1u);
    // The operators' lists, named as typed; a tournament's size and the
    // elites are checked against each setting's population, whichever
    // option comes first.
    const TOptions ops = ParseOptions({"--compare", "--selection", "roulette, tournament:4", "--elitism", "0,3",
                                       "--population", "4,9", "--coding", "gray", "--recombination", "uniform"});
    const std::vector<TSetting> each = ComparedSettings(ops);
    ASSERT_EQ(each.size(), 8u);
    EXPECT_EQ(SettingLabel(ops, each[3]), "selection=roulette elitism=3 population=9");
    EXPECT_EQ(SettingLabel(ops, each[6]), "selection=tournament:4 elitism=3 population=4");
    for (std::size_t k = 0; k < each.size(); ++k) {
        SCOPED_TRACE(k);
        const ga::TOperadores& o = each[k].settings.Operadores;
        EXPECT_EQ(o.Seleccion, k < 4 ? ga::TSeleccion::Ruleta : ga::TSeleccion::Torneo);
        if (k >= 4) {
            EXPECT_EQ(o.TamTorneo, 4);
        }
        EXPECT_EQ(o.Elite, k % 4 < 2 ? 0 : 3);
        EXPECT_EQ(each[k].settings.TamPoblacion, k % 2 ? 9 : 4);
        EXPECT_EQ(o.Recombinacion, ga::TRecombinacion::Uniforme);
        EXPECT_EQ(o.Codificacion, ga::TCodificacion::Gray);
    }
    EXPECT_THROW(ParseOptions({"--compare", "--selection", "tournament:5,sus", "--population", "4,9"}), TOptionError);
    EXPECT_THROW(ParseOptions({"--compare", "--population", "4,9", "--elitism", "1,4"}), TOptionError);
    // A list before --compare, and "--compare" as another option's value.
    EXPECT_EQ(ParseOptions({"--length", "4,5", "--compare"}).compared.size(), 1u);
    EXPECT_THROW(ParseOptions({"--formula", "--compare", "--length", "4,5"}), TOptionError);
}

// The option table is the command line: every row is read as its kind
// says (a flag takes no value, any other needs one), a comparable option
// takes a list under --compare and only a comparable one does, and the
// default a row tells is the one a command line without it gets.
TEST(GaOptions, TheTableIsWhatTheCommandLineReads) {
    // Two good values of each comparable option.
    const std::pair<const char*, const char*> lists[] = {
        {"--min", "-1,0"},          {"--max", "2,15"},
        {"--population", "4,6"},    {"--length", "4,5"},
        {"--crossover", "0,1"},     {"--mutation", "0.01,0.033"},
        {"--generations", "0,10"},  {"--selection", "sus,rank:2"},
        {"--elitism", "0,1"},       {"--recombination", "one-point,uniform"},
        {"--coding", "binary,gray"}};
    std::set<std::string> names, comparable;
    for (const TOptionSpec& row : OptionTable()) {
        if (!row.name) continue;
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "named twice";
        if (row.alias) {
            EXPECT_TRUE(names.insert(row.alias).second) << row.alias << " named twice";
        }
        if (!row.value) {
            EXPECT_FALSE(row.comparable);
            EXPECT_THROW(ParseOptions({std::string(row.name) + "=1"}), TOptionError) << "a flag takes no value";
            continue;
        }
        try {
            ParseOptions({row.name});
            ADD_FAILURE() << "read without its value";
        } catch (const TOptionError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(row.name) + " needs a value");
        }
        if (!row.byDefault.empty()) {
            // Given its default, a run is the run without it.
            const TOptions given = ParseOptions({row.name, row.byDefault});
            const TOptions none = ParseOptions({});
            EXPECT_EQ(given.formula, none.formula);
            EXPECT_EQ(given.interval.Min, none.interval.Min);
            EXPECT_EQ(given.interval.Max, none.interval.Max);
            EXPECT_EQ(given.settings.TamPoblacion, none.settings.TamPoblacion);
            EXPECT_EQ(given.settings.LongCromosoma, none.settings.LongCromosoma);
            EXPECT_EQ(given.settings.ProbCruce, none.settings.ProbCruce);
            EXPECT_EQ(given.settings.ProbMutacion, none.settings.ProbMutacion);
            EXPECT_EQ(given.settings.MaxGeneraciones, none.settings.MaxGeneraciones);
            EXPECT_EQ(given.runs, none.runs);
        }
        if (row.comparable) comparable.insert(row.name);
    }
    std::set<std::string> listed;
    for (const auto& [name, values] : lists) {
        SCOPED_TRACE(name);
        listed.insert(name);
        const TOptions o = ParseOptions({"--compare", name, values});
        ASSERT_EQ(o.compared.size(), 1u);
        EXPECT_EQ("--" + o.compared[0].name, name);
        EXPECT_EQ(ComparedSettings(o).size(), 2u);
    }
    EXPECT_EQ(listed, comparable) << "every comparable option of the table, and no other, takes a list";
    // Options that are no run's parameter take no list.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--compare", "--mutation", "0,1", "--runs", "1,2"},
          {"--compare", "--mutation", "0,1", "--jobs", "1,2"},
          {"--compare", "--mutation", "0,1", "--seed", "1,2"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_THROW(ParseOptions(args), TOptionError);
    }
    EXPECT_TRUE(ParseOptions({"-h"}).help);
}

// --help is written from the table: an entry per option (two options told
// together in one), its default as the table has it, the options --compare
// takes lists of, and every line within 76 columns.
TEST(GaOptions, HelpIsWrittenFromTheTable) {
    const std::string help = HelpText();
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(help.substr(at, end - at));
    for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;
    // Each entry's text, joined from its lines, by the line that starts it.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& line : lines) {
        if (line.rfind("  -", 0) == 0) {
            entries.push_back(
                {line.substr(2, std::min<std::size_t>(line.size(), 23) - 2), line.size() > 23 ? line.substr(23) : ""});
            while (!entries.back().first.empty() && entries.back().first.back() == ' ') entries.back().first.pop_back();
        } else if (line.rfind(std::string(23, ' '), 0) == 0 && !entries.empty())
            entries.back().second += " " + line.substr(23);
    }
    auto entryOf = [&](const std::string& name) -> const std::pair<std::string, std::string>* {
        for (const auto& entry : entries) {
            const std::string& head = entry.first;
            for (std::size_t at = head.find(name); at != std::string::npos; at = head.find(name, at + 1))
                if ((at == 0 || head[at - 1] == ' ') &&
                    (at + name.size() == head.size() || head[at + name.size()] == ' ' || head[at + name.size()] == ','))
                    return &entry;
        }
        return nullptr;
    };
    std::string comparable;
    for (const TOptionSpec& row : OptionTable()) {
        if (!row.name) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), row.help), lines.end()) << "the heading " << row.help;
            continue;
        }
        SCOPED_TRACE(row.name);
        const auto* entry = entryOf(row.name);
        ASSERT_NE(entry, nullptr) << "not told";
        if (row.value) {
            EXPECT_NE(entry->first.find(std::string(row.name) + " " + row.value), std::string::npos);
        }
        if (row.alias) {
            EXPECT_NE(entry->first.find(row.alias), std::string::npos);
        }
        if (!row.byDefault.empty()) {
            EXPECT_NE(entry->second.find(row.byDefault), std::string::npos) << entry->second;
        }
        if (row.comparable) comparable += std::string(comparable.empty() ? "" : ", ") + row.name;
    }
    EXPECT_EQ(entryOf("--min"), entryOf("--max")) << "the interval in one entry";
    EXPECT_NE(entryOf("--max")->second.find("(default 0 and 15)"), std::string::npos);
    const std::size_t last = comparable.rfind(", ");
    comparable.replace(last, 2, " and ");
    EXPECT_NE(entryOf("--compare")->second.find("comma lists to " + comparable + " (as"), std::string::npos)
        << entryOf("--compare")->second;
    // The defaults the window's fields start with.
    for (const auto& [name, told] : {std::pair{"--formula", "(default x^2)"},
                                     {"--population", "1 to 100 (default 6)"},
                                     {"--length", "2 to 10 (default 4)"},
                                     {"--crossover", "(default 0.6)"},
                                     {"--mutation", "(default 0.033)"},
                                     {"--generations", "(default 10)"},
                                     {"--runs", "(default 1)"}})
        EXPECT_NE(entryOf(name)->second.find(told), std::string::npos) << name << ": " << entryOf(name)->second;
}

// Quantiles by linear interpolation between the sorted values (h = (n-1)q),
// the median as the summary takes it, at the edges of the double range too.
TEST(GaCompare, QuartilesOfTheBestFitness) {
    struct Row {
        std::vector<double> values;
        double median, lower, upper, best, worst;
    };
    const Row rows[] = {
        {{7}, 7, 7, 7, 7, 7},
        {{2, 1}, 1.5, 1.25, 1.75, 2, 1},
        {{4, 1, 3, 2}, 2.5, 1.75, 3.25, 4, 1},
        {{5, 1, 4, 2, 3}, 3, 2, 4, 5, 1},
        {{0.1, 0.1, 0.1}, 0.1, 0.1, 0.1, 0.1, 0.1},
        {{DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX}, DBL_MAX, DBL_MAX / 2, DBL_MAX, DBL_MAX, -DBL_MAX},
        // Half the least subnormal rounds to the even neighbour, 0.
        {{4.9e-324, 0, 0, 4.9e-324}, 0, 0, 4.9e-324, 4.9e-324, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.values));
        const TQuartiles q = QuartilesOf(row.values);
        EXPECT_EQ(q.median, Median(row.values));
        EXPECT_EQ(q.median, row.median);
        EXPECT_EQ(q.lower, row.lower);
        EXPECT_EQ(q.upper, row.upper);
        EXPECT_EQ(q.best, row.best);
        EXPECT_EQ(q.worst, row.worst);
        EXPECT_TRUE(q.worst <= q.lower && q.lower <= q.median && q.median <= q.upper && q.upper <= q.best);
    }
    EXPECT_TRUE(std::isnan(QuartilesOf({}).median));
    // Per generation, over the runs.
    const std::vector<TQuartiles> table = PerGeneration({{1, 5}, {3, 6}, {2, 9}});
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].median, 2);
    EXPECT_EQ(table[1].lower, 5.5);
    EXPECT_EQ(table[1].best, 9);
}

// The generation at which the median first reaches its final value, even
// when it leaves it and comes back.
TEST(GaCompare, FirstReachedAndTheTables) {
    EXPECT_EQ(FirstReached({}), 0);
    EXPECT_EQ(FirstReached({5}), 1);
    EXPECT_EQ(FirstReached({1, 2, 3, 3, 3}), 3);
    EXPECT_EQ(FirstReached({3, 2, 3}), 1);
    EXPECT_EQ(FirstReached({1, 2, 1}), 1);

    SeparatorGuard guard;
    SetDecimalSeparator(',');
    const std::vector<std::string> names = {"mutation", "population"};
    const TQuartiles q{2.5, 1.75, 3.25, 4, 1e-300};
    EXPECT_EQ(CompareHeader('\t', names),
              "setting\tmutation\tpopulation\tgeneration\tmedian\tlower_quartile\tupper_quartile\tbest\tworst\n");
    EXPECT_EQ(CompareRow(',', false, 2, {"0.01", "20"}, 7, q), "2,0.01,20,7,2.5,1.75,3.25,4,1e-300\n");
    EXPECT_EQ(CompareRow('\t', true, 2, {"0.01", "20"}, 7, q),
              "2\t0.01\t20\t7\t2,5000\t1,7500\t3,2500\t4,0000\t0,0000\n");
    EXPECT_EQ(ReachedHeader(',', names), "setting,mutation,population,runs,final_median,reached_at\n");
    EXPECT_EQ(ReachedRow(',', false, 1, {"0.001", "50"}, 30, 224.5, 12), "1,0.001,50,30,224.5,12\n");
}

// The comparison's picture tells every setting apart: a colour of its own
// for the first twelve and a line style and marker pair of its own for the
// first thirty; its legend names the options once and each setting by its
// values, and wraps its entries into rows no wider than the picture.
TEST(GaCompare, EverySettingDistinctAndNamedInTheLegend) {
    std::set<std::uint32_t> colours;
    std::set<std::pair<int, int>> strokes;
    for (std::size_t k = 0; k < 30; ++k) {
        const TLineStyle style = LineStyle(k);
        EXPECT_GE(style.dash, 0);
        EXPECT_LT(style.dash, kLineDashes);
        EXPECT_GE(style.marker, 0);
        EXPECT_LT(style.marker, kLineMarkers);
        if (k < 12) {
            EXPECT_TRUE(colours.insert(style.rgb).second) << "colour of setting " << k + 1;
        }
        EXPECT_TRUE(strokes.insert({style.dash, style.marker}).second) << "line and marker of setting " << k + 1;
    }

    const std::vector<TCurve> curves = {{"crossover=0.25 mutation=0.01", {"0.25", "0.01"}, {}, {}, {}},
                                        {"crossover=0.6 mutation=0.1", {"0.6", "0.1"}, {}, {}, {}}};
    const TLegendText text = LegendText({"crossover", "mutation"}, curves);
    EXPECT_EQ(text.heading, "crossover, mutation");
    EXPECT_EQ(text.entries, (std::vector<std::string>{"0.25, 0.01", "0.6, 0.1"}));

    struct Row {
        const char* name;
        std::vector<int> widths;
        int width;
        std::vector<TLegendSpot> spots;
    };
    const Row rows[] = {
        {"one row", {50, 60, 70}, 300, {{0, 0}, {0, 60}, {0, 130}}},
        {"exactly full", {50, 60}, 120, {{0, 0}, {0, 60}}},
        {"wraps", {50, 60, 70, 40}, 150, {{0, 0}, {0, 60}, {1, 0}, {1, 80}}},
        {"wider than a row", {50, 400, 30}, 200, {{0, 0}, {1, 0}, {2, 0}}},
        {"none", {}, 100, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<TLegendSpot> spots = WrapLegend(row.widths, row.width, 10);
        ASSERT_EQ(spots.size(), row.spots.size());
        for (std::size_t i = 0; i < spots.size(); ++i) {
            EXPECT_EQ(spots[i].row, row.spots[i].row) << i;
            EXPECT_EQ(spots[i].left, row.spots[i].left) << i;
            if (row.widths[i] <= row.width) {
                EXPECT_LE(spots[i].left + row.widths[i], row.width) << i;
            }
        }
    }
}

// The trace's schema, pinned on a generation made by hand: an odd
// population of three with scaling, one pair crossed and one not, flipped
// genes, and the spare child that is not kept.
TEST(Trace, OneGenerationAsAJsonLine) {
    ga::TTrazaGeneracion t;
    t.Generacion = 4;
    t.TamPoblacion = 3;
    t.LongCromosoma = 4;
    t.Escalado = true;
    t.TotalRuleta = 30.5;
    t.Antes = {{Genes("1010"), 10, 10, 0}, {Genes("0001"), 1, 1, 0}, {Genes("1111"), 15, 15, 0}};
    t.EscaladoAntes = {12, 0.5, 18};
    t.Giros = {{0.1, 1}, {29, 3}, {12.25, 3}, {0, 1}};
    // Crossed after gene 1, child 1's gene 4 flipped; not crossed, nothing flipped.
    t.Parejas = {{1, 3, 1, Genes("1110"), Genes("1010")}, {3, 1, 4, Genes("1111"), Genes("1010")}};
    // Fields in order: chromosome, fitness, x, raw fitness.
    t.Despues = {{Genes("1110"), 20, 14, 14}, {Genes("1010"), 9.5, 10, 10}, {Genes("1111"), 22, 15, 15}};
    t.CoefA = 1.5;
    t.CoefB = -1e-300;
    EXPECT_EQ(TraceLine(2, t),
              "{\"run\":2,\"generation\":4,\"population\":3,\"length\":4,\"scaling\":true,\"wheel_total\":30.5,"
              "\"parents\":[{\"individual\":1,\"chromosome\":\"1010\",\"x\":10,\"fitness\":10,\"scaled_fitness\":12},"
              "{\"individual\":2,\"chromosome\":\"0001\",\"x\":1,\"fitness\":1,\"scaled_fitness\":0.5},"
              "{\"individual\":3,\"chromosome\":\"1111\",\"x\":15,\"fitness\":15,\"scaled_fitness\":18}],"
              "\"spins\":[{\"target\":0.1,\"chosen\":1},{\"target\":29,\"chosen\":3},{\"target\":12.25,\"chosen\":3},"
              "{\"target\":0,\"chosen\":1}],"
              "\"pairs\":[{\"pair\":1,\"parent1\":1,\"parent2\":3,\"site\":1,\"child1\":\"1110\",\"child2\":\"1010\","
              "\"mutated1\":[4],\"mutated2\":[],\"child2_kept\":true},"
              "{\"pair\":2,\"parent1\":3,\"parent2\":1,\"site\":null,\"child1\":\"1111\",\"child2\":\"1010\","
              "\"mutated1\":[],\"mutated2\":[],\"child2_kept\":false}],"
              "\"offspring\":[{\"individual\":1,\"chromosome\":\"1110\",\"x\":14,\"fitness\":20,\"raw_fitness\":14},"
              "{\"individual\":2,\"chromosome\":\"1010\",\"x\":10,\"fitness\":9.5,\"raw_fitness\":10},"
              "{\"individual\":3,\"chromosome\":\"1111\",\"x\":15,\"fitness\":22,\"raw_fitness\":15}],"
              "\"coefficients\":{\"a\":1.5,\"b\":-1e-300}}\n");
}

// A task's pieces for the runs-over-threads tests: what task t writes to
// stream s in piece k, some of them large enough to go to temporary files
// while the task waits for the ones before it.
std::string Piece(std::int64_t task, int stream, int k, std::size_t size) {
    std::string text = std::to_string(task) + "/" + std::to_string(stream) + "/" + std::to_string(k) + ":";
    text.resize(std::max(size, text.size()), static_cast<char>('a' + (task + stream + k) % 26));
    return text + "\n";
}

struct TPlan {
    std::vector<std::vector<std::size_t>> pieces;  // per task, the size of each piece
    std::int64_t failing = 0;                      // the task that fails, 0 for none
};

// Collects what Spread gives the calling thread, and checks it is given
// there and in order.
class TCollector : public TReceiver {
public:
    explicit TCollector(std::size_t stopAfter = std::numeric_limits<std::size_t>::max()) : stopAfter_(stopAfter) {}
    void Write(TStream stream, const std::string& text) override {
        EXPECT_EQ(std::this_thread::get_id(), caller_);
        streams[stream] += text;
        written_ += text.size();
    }
    bool Stopped() override { return written_ >= stopAfter_; }
    bool Finished(std::int64_t task, TRunEnd&& end) override {
        EXPECT_EQ(std::this_thread::get_id(), caller_);
        finished.push_back(task);
        return !end.Failed();
    }
    std::string streams[3];
    std::vector<std::int64_t> finished;

private:
    std::thread::id caller_ = std::this_thread::get_id();
    std::size_t stopAfter_;
    std::size_t written_ = 0;
};

TMakeBreeder Breeder(const TPlan& plan, std::uint32_t seed) {
    return [&plan, seed]() -> TBreeder {
        auto random = std::make_shared<std::mt19937>(seed);
        return [&plan, random](std::int64_t task, TRunSink& sink) {
            const std::vector<std::size_t>& sizes = plan.pieces[static_cast<std::size_t>(task - 1)];
            TRunEnd end;
            for (std::size_t k = 0; k < sizes.size() && !sink.Stopped(); ++k) {
                sink.Rows(Piece(task, 0, static_cast<int>(k), sizes[k]));
                if (k % 2 == 0) sink.Individuals(Piece(task, 1, static_cast<int>(k), sizes[k] / 2));
                if (k % 3 == 0) sink.Trace(Piece(task, 2, static_cast<int>(k), 10));
                sink.Bred(task, static_cast<std::int64_t>(k + 1));
                if ((*random)() % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds((*random)() % 300));
            }
            if (task == plan.failing) end.failure = "failed";
            return end;
        };
    };
}

// Whatever the threads, the tasks' lengths and their timing, the calling
// thread gets each stream as one thread making the tasks in order would
// write it; a failed task is the last written; a receiver that stops ends
// the work.
TEST(GaSpread, OutputInTaskOrderWhateverTheThreads) {
    std::mt19937 random(20261214);
    for (int trial = 0; trial < 40; ++trial) {
        TPlan plan;
        const auto count = static_cast<std::int64_t>(1 + random() % 24);
        const int threads = static_cast<int>(1 + random() % 6);
        for (std::int64_t t = 0; t < count; ++t) {
            std::vector<std::size_t> sizes(random() % 12);
            // Now and then a task of a few megabytes, more than a waiting
            // task keeps in memory.
            const bool large = random() % 10 == 0;
            for (std::size_t& size : sizes) size = large ? 300000 + random() % 300000 : random() % 200;
            plan.pieces.push_back(sizes);
        }
        if (trial % 4 == 3) plan.failing = static_cast<std::int64_t>(1 + random() % count);
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + std::to_string(count) + " tasks on " +
                     std::to_string(threads) + " threads, failing " + std::to_string(plan.failing));

        std::string expected[3];
        std::vector<std::int64_t> order;
        for (std::int64_t t = 1; t <= count; ++t) {
            const std::vector<std::size_t>& sizes = plan.pieces[static_cast<std::size_t>(t - 1)];
            for (std::size_t k = 0; k < sizes.size(); ++k) {
                expected[0] += Piece(t, 0, static_cast<int>(k), sizes[k]);
                if (k % 2 == 0) expected[1] += Piece(t, 1, static_cast<int>(k), sizes[k] / 2);
                if (k % 3 == 0) expected[2] += Piece(t, 2, static_cast<int>(k), 10);
            }
            order.push_back(t);
            if (t == plan.failing) break;
        }
        TCollector collector;
        TProgress progress(count, 12);
        EXPECT_EQ(Spread(count, threads, Breeder(plan, random()), collector, progress), "");
        for (int s = 0; s < 3; ++s) EXPECT_TRUE(collector.streams[s] == expected[s]) << "stream " << s;
        EXPECT_EQ(collector.finished, order);

        // A receiver that wants no more after a while.
        TCollector stopping(expected[0].size() / 2);
        Spread(count, threads, Breeder(plan, random()), stopping, progress);
        EXPECT_EQ(expected[0].compare(0, stopping.streams[0].size(), stopping.streams[0]), 0);
        EXPECT_LE(stopping.finished.size(), order.size());
    }
}

// Real runs side by side: each thread compiles its formula and breeds its
// runs on a generator of its own, and every run's rows are those the run
// makes alone on the calling thread.
TEST(GaSpread, RealRunsOnThreadsAreTheRunsMadeAlone) {
    TOptions o = ParseOptions({"--formula", "x*sin(10*pi*x)+1", "--min", "-1", "--max", "2", "--population", "11",
                               "--length", "9", "--generations", "40", "--runs", "12", "--seed", "5", "--scaling"});
    const TLayout layout(o);
    struct TRows : TRunSink {
        std::string rows;
        void Rows(const std::string& text) override { rows += text; }
        void Individuals(const std::string&) override {}
        void Trace(const std::string&) override {}
        void Schemata(const std::string&) override {}
        bool Stopped() override { return false; }
    };
    auto breed = [&](ga::TFormulaFija& formula, std::int64_t run, TRunSink& sink) {
        ga::TGenetico ag;
        SeedRun(o.seeded, o.seed, run);
        return BreedRun(ag, formula, o.settings, run, layout, sink);
    };
    std::string alone;
    {
        ga::TFormulaFija formula(o.formula, o.interval);
        for (std::int64_t run = 1; run <= o.runs; ++run) {
            TRows sink;
            EXPECT_FALSE(breed(formula, run, sink).Failed());
            alone += sink.rows;
        }
    }
    const TMakeBreeder makeBreeder = [&]() -> TBreeder {
        auto formula = std::make_shared<ga::TFormulaFija>(o.formula, o.interval);
        return [&, formula](std::int64_t run, TRunSink& sink) { return breed(*formula, run, sink); };
    };
    TCollector collector;
    TProgress progress(o.runs, 41);
    EXPECT_EQ(Spread(o.runs, 4, makeBreeder, collector, progress), "");
    EXPECT_TRUE(collector.streams[kRowsStream] == alone);
    EXPECT_EQ(collector.finished.size(), 12u);
}

}  // namespace

// ---- The command that repeats a run ----

namespace {

// The words a POSIX shell makes of a command line's arguments (after the
// program's name), as it would hand them to the program.
std::vector<std::string> ShellArguments(const std::string& arguments) {
    const std::string script = "set -- " + arguments + "; for a in \"$@\"; do printf '%s\\0' \"$a\"; done";
    const std::string quoted = ShellWord(script);
    std::FILE* pipe = ::popen(("/bin/sh -c " + quoted).c_str(), "r");
    std::vector<std::string> words;
    if (!pipe) {
        ADD_FAILURE() << "no shell";
        return words;
    }
    std::string all;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << arguments;
    for (std::size_t at = 0, end; (end = all.find('\0', at)) != std::string::npos; at = end + 1)
        words.push_back(all.substr(at, end - at));
    return words;
}

}  // namespace

TEST(GaCommand, AShellReadsEveryWordBackUnchanged) {
    const char* const words[] = {"x^2",
                                 "it's",
                                 "",
                                 "a b",
                                 "$HOME",
                                 "`ls`",
                                 "-1",
                                 "ñandú",
                                 "back\\",
                                 "\"q\"",
                                 "a\nb",
                                 "*",
                                 "x*sin(10*pi*x)+1",
                                 "!bang",
                                 "~",
                                 "a;b",
                                 "''",
                                 "tab\t",
                                 "rank:1.5"};
    std::string line;
    for (const char* word : words) line += ShellWord(word) + " ";
    const std::vector<std::string> read = ShellArguments(line);
    ASSERT_EQ(read.size(), std::size(words));
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], words[i]) << ShellWord(words[i]);
    // Words that need nothing stay bare, so that a command reads as typed.
    for (const char* bare : {"roulette", "-0.5", "1e-05", "tournament:4", "one-point", "0.033", "a/b.tolvane"})
        EXPECT_EQ(ShellWord(bare), bare);
}

TEST(GaCommand, ProbabilitiesReadBackAsTheSameSingle) {
    const SeparatorGuard guard;
    SetDecimalSeparator('.');
    EXPECT_EQ(ProbabilityText(0.6f), "0.6");
    EXPECT_EQ(ProbabilityText(0.033f), "0.033");
    EXPECT_EQ(ProbabilityText(1.0f), "1");
    EXPECT_EQ(ProbabilityText(0.0f), "0");
    std::mt19937 random(5);
    std::vector<float> values = {std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::nextafter(1.0f, 0.0f),
                                 1e-7f,
                                 0.1f,
                                 0.3f};
    std::uniform_int_distribution<std::uint32_t> bits(0, 0x3F800000u);  // every float from 0 to 1
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t b = bits(random);
        float f;
        std::memcpy(&f, &b, sizeof f);
        values.push_back(f);
    }
    for (const float p : values) {
        const std::string text = ProbabilityText(p);
        EXPECT_EQ(ga::LeerProbabilidad(text), p) << text;
    }
}

// The command's words, read by tolvane-ga's own options, give back the run:
// the formula, the interval, every setting and choice, the seed or state.
TEST(GaCommand, ToolOptionsReadTheCommandBack) {
    ga::TAjustes simple;
    ga::TAjustes every;
    every.TamPoblacion = 37;
    every.LongCromosoma = 9;
    every.ProbCruce = 0.7f;
    every.ProbMutacion = 0.0125f;
    every.MaxGeneraciones = 2147483646;
    every.Operadores.Seleccion = ga::TSeleccion::Torneo;
    every.Operadores.TamTorneo = 37;
    every.Operadores.Elite = 36;
    every.Operadores.Recombinacion = ga::TRecombinacion::DosPuntos;
    every.Operadores.Codificacion = ga::TCodificacion::Gray;
    every.Operadores.Escalado = true;
    ga::TAjustes rank = simple;
    rank.Operadores.Seleccion = ga::TSeleccion::Rango;
    rank.Operadores.Presion = 1.25;
    rank.Operadores.Recombinacion = ga::TRecombinacion::Uniforme;
    struct TCase {
        const char* name;
        TCommand command;
    };
    const TCase cases[] = {
        {"defaults with a seed", {"x^2", 0, 15, simple, 7, {}}},
        {"every choice, the largest seed",
         {"x*sin(10*pi*x)+1", -1, 2, every, std::numeric_limits<std::uint64_t>::max(), {}}},
        {"a state, blanks and quotes in the formula, extreme bounds",
         {"exp(-x^2) * 'q' $y",
          -1e300,
          5e-324,
          rank,
          std::nullopt,
          {1, 0xFFFFFFFFFFFFFFFFull, 0x9E3779B97F4A7C15ull, 0}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = CommandLine(c.command);
        ASSERT_EQ(line.rfind("tolvane-ga ", 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const TOptions o = ParseOptions(ShellArguments(line.substr(std::strlen("tolvane-ga "))));
        EXPECT_EQ(o.formula, c.command.formula);
        EXPECT_TRUE(SameBits(static_cast<double>(o.interval.Min), c.command.min));
        EXPECT_TRUE(SameBits(static_cast<double>(o.interval.Max), c.command.max));
        const ga::TAjustes& s = c.command.settings;
        EXPECT_EQ(o.settings.TamPoblacion, s.TamPoblacion);
        EXPECT_EQ(o.settings.LongCromosoma, s.LongCromosoma);
        EXPECT_EQ(o.settings.ProbCruce, s.ProbCruce);
        EXPECT_EQ(o.settings.ProbMutacion, s.ProbMutacion);
        EXPECT_EQ(o.settings.MaxGeneraciones, s.MaxGeneraciones);
        EXPECT_TRUE(o.settings.Operadores == s.Operadores) << line;
        EXPECT_EQ(o.seeded, c.command.seed.has_value());
        if (c.command.seed) {
            EXPECT_EQ(o.seed, *c.command.seed);
        } else {
            EXPECT_TRUE(o.stated);
            EXPECT_EQ(o.state, c.command.state);
        }
    }
}
