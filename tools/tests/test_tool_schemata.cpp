// tolvane-ga --schema as a whole process: schemata that are no schemata
// refused before anything runs, the table's counts, averages and bound
// against the individuals the tool prints for every generation of real
// runs of many shapes, the text format in the window's words, --compare's
// medians against single runs, and the same output for any number of
// threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tool_process.h"

namespace {

// The path comes from a macro, so the build has to define TOLVANE_GA_TOOL as a string literal.
const std::string kTool = TOLVANE_GA_TOOL;

// Passes arguments only. Tests whose result hangs on the locale call RunProcess themselves and add
// an environment setting.
TProcessResult Tool(const std::vector<std::string>& args) { return RunProcess(kTool, args); }

// The tests read the cells by index, so the order counts: 5 is the count, 6 the average and 7 the
// bound. The table of --compare has a header of its own.
const std::vector<std::string> kHeader = {"run",   "generation",      "schema", "order", "defining_length",
                                          "count", "average_fitness", "bound"};

TEST(ToolSchemata, SchemataThatAreNoneAreRefusedBeforeAnythingRuns) {
    // message leaves out the "tolvane-ga: " prefix and the closing newline, which the loop adds
    // before comparing the whole of standard error.
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    // Positions count from 1 and in characters, not bytes: 'é' is named whole at position 2
    // although UTF-8 stores it in two bytes. A space after a comma is dropped, so the second
    // schema of "1**0, *1x*" is '*1x*' with its x at 3, while a space inside a schema is refused.
    const Row rows[] = {
        {{"--schema", "1*a0"}, "--schema: schema 1 '1*a0' has 'a' at position 3, where only 0, 1 or * may stand"},
        {{"--schema", "1**0, *1x*"}, "--schema: schema 2 '*1x*' has 'x' at position 3, where only 0, 1 or * may stand"},
        {{"--schema", "1 *0"}, "--schema: schema 1 '1 *0' has ' ' at position 2, where only 0, 1 or * may stand"},
        {{"--schema", "1é*0"}, "--schema: schema 1 '1é*0' has 'é' at position 2, where only 0, 1 or * may stand"},
        {{"--schema", "1**"}, "--schema: schema 1 '1**' has 3 genes, but the chromosome has 4 (--length)"},
        // The length is the chromosome's, wherever --length stands.
        {{"--schema", "1****", "--length", "6"},
         "--schema: schema 1 '1****' has 5 genes, but the chromosome has 6 (--length)"},
        {{"--schema", "1**0,"}, "--schema: schema 2 of '1**0,' is empty"},
        {{"--schema", ""}, "--schema needs at least one schema of 0, 1 and *, such as 1**0"},
        {{"--schema"}, "--schema needs a value"},
        // Every length --compare runs.
        {{"--compare", "--length", "4,5", "--schema", "1***"},
         "--schema: schema 1 '1***' has 4 genes, but the chromosome has 5 (--length)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const TProcessResult r = Tool(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("tolvane-ga: ") + row.message + "\n");
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
    const TProcessResult help = Tool({"--help"});
    EXPECT_NE(help.out.find("--schema H[,H...]"), std::string::npos);
}

// The schema theorem's bound as the manual page gives it, with the sites
// 1 .. L-2 (1 for L = 2) the crossover cuts after.
double Bound(const std::string& schema, int count, double average, double populationAverage, double pc, double pm) {
    const int length = static_cast<int>(schema.size());
    // Positions count from 1, as the cut sites do. A schema of * alone has no fixed gene to find,
    // and the order > 0 test in the loop below keeps it from being counted as cut.
    const int first = static_cast<int>(schema.find_first_of("01")) + 1;
    const int last = static_cast<int>(schema.find_last_of("01")) + 1;
    const int order = static_cast<int>(std::count_if(schema.begin(), schema.end(), [](char c) { return c != '*'; }));
    // With L = 2 the formula L-2 would give 0 sites and a division by zero below, hence at least
    // 1.
    const int sites = std::max(length - 2, 1);
    int inside = 0;
    // A cut after gene k parts the schema only if fixed genes lie on both sides of it. With L = 6
    // the sites are 1 to 4: 1****1 is parted by all 4, 0*0*** by 2 (k = 1 and 2), and ****11 by
    // none, as its only parting cut, k = 5, is no site.
    for (int k = 1; k <= sites; ++k) inside += order > 0 && first <= k && k < last;
    // The subtraction can fall below zero, and a bound is never negative. For 1*1 with pc = 0.9
    // and pm = 0.1 it gives 1 - 0.9 - 0.2 = -0.1, so survival is 0. For 0*0*** with 0.6 and 0.033
    // it is 1 - 0.3 - 0.066 = 0.634.
    const double survival = std::max(0.0, 1 - pc * inside / sites - order * pm);
    // A population average of 0 gives no usable result here; the caller then expects an empty cell
    // and leaves this value unread.
    return count * average / populationAverage * survival;
}

// One command line and the figures the test needs to recompute its table. The fields repeat what
// args sets, or the tool's defaults where args is silent, so both must be changed together.
struct Shape {
    std::vector<std::string> args;  // besides --min, --max and the schemata
    int length, population;
    // The nearest float to 0.3 is off by about 1e-8, far more than the 1e-12 tolerance of the
    // bound, so a double literal here would fail the comparison.
    double crossover, mutation;  // as single-precision values
    std::vector<std::string> schemata;
};

// For every generation of every run and every schema, the table's row is
// the population the tool printed for that generation: its instances, the
// average of their raw fitness (x^2 of integer x, also when the printed
// fitness is scaled), and Holland's bound from those.
TEST(ToolSchemata, CountsAveragesAndBoundAreThePrintedPopulations) {
    // Between them the shapes cover one and two individuals, an odd population, the shortest
    // chromosome, scaling on and off, crossover at 0 and at 1, no mutation, several runs and both
    // separators.
    const Shape shapes[] = {
        {{"--population", "1", "--length", "2", "--runs", "2"}, 2, 1, 0.6f, 0.033f, {"1*", "*1", "01", "**"}},
        {{"--population", "2", "--length", "2", "--crossover", "1", "--mutation", "0.3"},
         2,
         2,
         1.0f,
         0.3f,
         {"11", "0*"}},
        {{"--population", "7", "--length", "3", "--scaling", "--crossover", "0.9", "--mutation", "0.1", "--format",
          "csv"},
         3,
         7,
         0.9f,
         0.1f,
         {"1**", "*01", "1*1"}},
        {{"--population", "30", "--length", "6", "--generations", "20"},
         6,
         30,
         0.6f,
         0.033f,
         {"1*****", "1****1", "****11", "0*0***"}},
        {{"--population", "100", "--length", "10", "--scaling", "--mutation", "0.01", "--seed", "5", "--runs", "2"},
         10,
         100,
         0.6f,
         0.01f,
         {"1*********", "*1*0******", "1********1", "0*********"}},
        {{"--population", "13", "--length", "8", "--crossover", "0", "--mutation", "0", "--generations", "15"},
         8,
         13,
         0.0f,
         0.0f,
         {"11******", "0*******"}},
    };
    for (const Shape& shape : shapes) {
        std::vector<std::string> args = shape.args;
        std::string list;
        for (const std::string& schema : shape.schemata) list += (list.empty() ? "" : ",") + schema;
        // With --min 0 and --max 2^L - 1 the 2^L chromosomes fall on the integers, 0 to 63 for L =
        // 6, so x can be squared again without rounding from the printed value.
        args.insert(args.end(), {"--min", "0", "--max", std::to_string((1 << shape.length) - 1), "--individuals",
                                 "--schema", list});
        SCOPED_TRACE(::testing::PrintToString(args));
        const TProcessResult r = Tool(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // Only the shape that asks for csv is separated by commas; the default output uses tabs.
        const char sep = std::find(args.begin(), args.end(), "csv") != args.end() ? ',' : '\t';
        const auto tables = Tables(r.out, sep);
        // Statistics come first, then individuals, then schemata. Several runs add a summary after
        // them, so three is a minimum.
        ASSERT_GE(tables.size(), 3u);
        const TTableRows& individuals = tables[1];
        const TTableRows& schemata = tables[2];
        ASSERT_EQ(schemata[0], kHeader);
        // The generations of each run, in order, from the individuals' table.
        std::map<std::pair<int, int>, std::vector<std::string>> chromosomes;
        // Keyed by run and generation as integers, so that walking the map gives generation 10
        // after 9, the order in which the schema rows are expected. The two maps are filled
        // together: index j means the same individual in both.
        std::map<std::pair<int, int>, std::vector<double>> raw;
        for (std::size_t i = 1; i < individuals.size(); ++i) {
            const auto& one = individuals[i];
            // Column 4 holds x and column 3 the chromosome. Fitness is recomputed from x because
            // the printed one may be scaled.
            const double x = Number(one[4]);
            const std::pair<int, int> generation{std::stoi(one[0]), std::stoi(one[1])};
            chromosomes[generation].push_back(one[3]);
            raw[generation].push_back(x * x);
        }
        // One header, then a row for each schema in each generation, including schemata without
        // instances. This also keeps the index at below within the table.
        ASSERT_EQ(schemata.size(), 1 + chromosomes.size() * shape.schemata.size());
        // Starts past the header and moves on one row per schema, across generations and runs,
        // without being reset.
        std::size_t at = 1;
        for (const auto& [generation, genes] : chromosomes) {
            ASSERT_EQ(genes.size(), static_cast<std::size_t>(shape.population));
            double total = 0;
            for (const double f : raw[generation]) total += f;
            for (const std::string& schema : shape.schemata) {
                SCOPED_TRACE("run " + std::to_string(generation.first) + ", generation " +
                             std::to_string(generation.second) + ", " + schema);
                const std::vector<std::string>& row = schemata[at++];
                ASSERT_EQ(row.size(), kHeader.size());
                int count = 0;
                double sum = 0;
                for (std::size_t j = 0; j < genes.size(); ++j) {
                    // Stays true only while each fixed gene agrees with the chromosome at the same
                    // index; a schema of * alone therefore takes in the whole population.
                    bool instance = true;
                    for (std::size_t i = 0; i < schema.size(); ++i)
                        instance = instance && (schema[i] == '*' || schema[i] == genes[j][i]);
                    count += instance;
                    if (instance) sum += raw[generation][j];
                }
                EXPECT_EQ(row[0], std::to_string(generation.first));
                EXPECT_EQ(row[1], std::to_string(generation.second));
                EXPECT_EQ(row[2], schema);
                EXPECT_EQ(row[5], std::to_string(count));
                if (count == 0) {
                    EXPECT_EQ(row[6], "") << "no instances, no average";
                } else {
                    // The tolerance is relative to the average, so an average of 0 has to be
                    // matched exactly.
                    EXPECT_NEAR(Number(row[6]), sum / count, 1e-12 * sum / count);
                }
                // Without instances the average is passed as 0 to avoid dividing by zero. The
                // bound is then 0, and the table must print that number, unlike the average, which
                // stays empty.
                const double bound = Bound(schema, count, count ? sum / count : 0, total / shape.population,
                                           shape.crossover, shape.mutation);
                if (total == 0) {
                    EXPECT_EQ(row[7], "") << "no bound where every fitness is 0";
                } else {
                    // The instances' total fitness is at most the population's and survival at
                    // most 1, so the bound cannot exceed the population size, which makes that
                    // size the scale for the tolerance.
                    EXPECT_NEAR(Number(row[7]), bound, 1e-12 * shape.population);
                }
            }
        }
    }
}

// Order and defining length, and a population whose fitness is all 0: the
// wheel then picks individual 1 at every spin and the bound does not apply.
TEST(ToolSchemata, OrderDefiningLengthAndNoBoundWithoutFitness) {
    const TProcessResult r = Tool({"--formula", "x-100", "--length", "6", "--generations", "1", "--population", "8",
                                   "--schema", "1*****,*1**0*,0*1**1,******"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto tables = Tables(r.out, '\t');
    // A single run without --individuals prints just statistics and schemata, which puts the
    // schemata at index 1.
    ASSERT_EQ(tables.size(), 2u);
    // --generations 1 yields two generations, the first population and one after it, each with a
    // row for the four schemata.
    ASSERT_EQ(tables[1].size(), 1u + 2 * 4);
    // Schema, order and defining length, in command-line order. The defining length is the
    // distance between the outermost fixed genes: *1**0* has them at 2 and 5, so 3. One fixed gene
    // or none gives 0.
    const std::vector<std::vector<std::string>> shapes = {
        {"1*****", "1", "0"}, {"*1**0*", "2", "3"}, {"0*1**1", "3", "5"}, {"******", "0", "0"}};
    for (std::size_t i = 1; i < tables[1].size(); ++i) {
        const auto& row = tables[1][i];
        SCOPED_TRACE(row[2]);
        // Rows repeat the four schemata in every generation, so row 5 is the first schema again.
        EXPECT_EQ(row[2], shapes[(i - 1) % 4][0]);
        EXPECT_EQ(row[3], shapes[(i - 1) % 4][1]);
        EXPECT_EQ(row[4], shapes[(i - 1) % 4][2]);
        EXPECT_EQ(row[7], "");
        // An average of 0 over real instances is printed as 0; the empty cell is kept for schemata
        // with no instances.
        if (row[5] != "0") {
            EXPECT_EQ(row[6], "0");
        }
    }
    EXPECT_EQ(tables[1][4][5], "8") << "every individual is an instance of ******";
}

// The text format: the window's captions and numbers, "-" for the average
// of no instances and the window's words where the bound does not apply,
// in Spanish and in English; its values those of the TSV table.
TEST(ToolSchemata, TheTextFormatSpeaksTheWindowsWords) {
    const std::vector<std::string> common = {
        "--length", "5", "--population", "9", "--generations", "6", "--seed", "3", "--schema", "1****,0000*,*1**1"};
    const TProcessResult tsv = Tool(common);
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    // Kept as a copy, because the table is picked out of a result that need not outlive this
    // statement.
    const TTableRows values = Tables(tsv.out, '\t')[1];
    struct Language {
        const char* lang;
        std::vector<std::string> header;
        const char* none;
    };
    const Language languages[] = {
        {"es",
         {"Corrida", "Generación", "Esquema", "Orden", "Longitud de definición", "Instancias", "Fitness medio", "Cota"},
         "no aplica"},
        {"en",
         {"Run", "Generation", "Schema", "Order", "Defining length", "Instances", "Average fitness", "Bound"},
         "does not apply"},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.lang);
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--format", "text", "--lang", language.lang});
        // Fixes the locale, so that the accented Spanish captions do not depend on the environment
        // the tests run in.
        const TProcessResult text = RunProcess(kTool, args, {"LC_ALL=C.UTF-8"});
        ASSERT_EQ(text.status, 0) << text.err;
        const auto tables = Tables(text.out, '\t');
        // With one run no summary follows, so the schemata are the last table.
        const TTableRows& table = tables.back();
        ASSERT_EQ(table[0], language.header);
        ASSERT_EQ(table.size(), values.size());
        bool noInstances = false;
        for (std::size_t i = 1; i < table.size(); ++i) {
            SCOPED_TRACE(i);
            // Columns 0 to 5, from the run to the instances, are the same text in both formats;
            // only the average and the bound are rounded.
            for (int c = 0; c < 6; ++c) EXPECT_EQ(table[i][c], values[i][c]);
            if (values[i][6].empty()) {
                noInstances = true;
                EXPECT_EQ(table[i][6], "-");
            } else {
                // Rounding to four decimals moves a value by up to 5e-5; the relative part leaves
                // room for large values.
                EXPECT_NEAR(Number(table[i][6]), Number(values[i][6]), 5e-5 + 1e-6 * Number(values[i][6]));
                // Counts from the point to the end: in 12.3456 the size is 7 and the point is at
                // 2, so 5, the point and four digits.
                EXPECT_EQ(table[i][6].size() - table[i][6].find('.'), 5u) << "four decimals";
            }
            EXPECT_NEAR(Number(table[i][7]), Number(values[i][7]), 5e-5 + 1e-6 * Number(values[i][7]));
        }
        // Makes sure the "-" case really occurred. It depends on the seed, the population and the
        // schemata chosen above, so changing those may call for another schema that dies out.
        EXPECT_TRUE(noInstances) << "a schema without instances in some generation";
    }
    // Where every fitness is 0, the window's words for no bound.
    for (const Language& language : languages) {
        const TProcessResult text = RunProcess(
            kTool,
            {"--formula", "0", "--generations", "1", "--schema", "1***", "--format", "text", "--lang", language.lang},
            {"LC_ALL=C.UTF-8"});
        const TTableRows table = Tables(text.out, '\t').back();
        // The header and two generations of the one schema, whose four genes fit the default
        // length.
        ASSERT_EQ(table.size(), 3u);
        EXPECT_EQ(table[1][7], language.none);
        EXPECT_EQ(table[2][7], language.none);
    }
}

// --compare: per setting, generation and schema the median instances of
// the setting's runs, each the single setting's run with the same seed;
// the same for any number of threads, and so are the runs' tables.
TEST(ToolSchemata, CompareCarriesTheMedianInstances) {
    // Shared by the comparison and the single runs. The seed and number of runs must be the same
    // in both, or the medians would describe different populations.
    const std::vector<std::string> common = {"--runs",   "6",  "--generations", "5",  "--seed",   "21",
                                             "--length", "5",  "--population",  "12", "--schema", "1****,*0**1",
                                             "--format", "csv"};
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--compare", "--mutation", "0.01,0.2", "--jobs", "3"});
    const TProcessResult compared = Tool(args);
    ASSERT_EQ(compared.status, 0) << compared.err;
    // Replaces the value of --jobs, which works only while that value is the last argument.
    args.back() = "1";
    EXPECT_EQ(Tool(args).out, compared.out) << "the same with one thread";
    const auto tables = Tables(compared.out, ',');
    ASSERT_EQ(tables.size(), 3u);
    const TTableRows& medians = tables[2];
    EXPECT_EQ(medians[0], (std::vector<std::string>{"setting", "mutation", "generation", "schema", "median_count"}));
    // Two settings, six generations (the first population and five more) and two schemata.
    ASSERT_EQ(medians.size(), 1u + 2 * 6 * 2);
    std::size_t at = 1;
    int setting = 0;
    // Kept as text, since the same string serves as the argument and as the expected cell of the
    // mutation column.
    for (const char* mutation : {"0.01", "0.2"}) {
        ++setting;
        SCOPED_TRACE(mutation);
        std::vector<std::string> single = common;
        single.insert(single.end(), {"--mutation", mutation});
        const TProcessResult runs = Tool(single);
        ASSERT_EQ(runs.status, 0) << runs.err;
        const auto singleTables = Tables(runs.out, ',');
        ASSERT_EQ(singleTables.size(), 3u) << "statistics, schemata, summary";
        // Each key collects one count per run, whatever order the runs are printed in.
        std::map<std::pair<std::string, std::string>, std::vector<double>> counts;  // by generation and schema
        for (std::size_t i = 1; i < singleTables[1].size(); ++i)
            counts[{singleTables[1][i][1], singleTables[1][i][2]}].push_back(Number(singleTables[1][i][5]));
        for (int g = 1; g <= 6; ++g) {
            for (const char* schema : {"1****", "*0**1"}) {
                SCOPED_TRACE(std::to_string(g) + " " + schema);
                // A missing key would give an empty list here, which the size check catches before
                // the median indexes into it.
                std::vector<double> c = counts[{std::to_string(g), schema}];
                ASSERT_EQ(c.size(), 6u);
                std::sort(c.begin(), c.end());
                const std::vector<std::string>& row = medians[at++];
                EXPECT_EQ(row[0], std::to_string(setting));
                EXPECT_EQ(row[1], mutation);
                EXPECT_EQ(row[2], std::to_string(g));
                EXPECT_EQ(row[3], schema);
                // Six runs have no middle one, so the median is the mean of the third and fourth:
                // 2, 3, 3, 4, 5, 6 gives 3.5. It is compared as a number because it can be a half.
                EXPECT_EQ(Number(row[4]), (c[2] + c[3]) / 2);
            }
        }
    }

    // The runs' own tables, spread over threads or not, and written to a
    // file: byte for byte the same.
    const std::string file = tool_process::TempPath("schemata");
    // Holds the output written with one thread, the reference for the later pass.
    std::string one;
    for (const char* jobs : {"1", "4"}) {
        std::vector<std::string> spread = common;
        spread.insert(spread.end(), {"--individuals", "--jobs", jobs, "--output", file});
        const TProcessResult r = Tool(spread);
        ASSERT_EQ(r.status, 0) << r.err;
        // Read inside the loop, because both passes write to the same path.
        const std::string written = tool_process::ReadFile(file);
        if (one.empty()) {
            one = written;
            EXPECT_EQ(Tables(one, ',').size(), 4u) << "statistics, individuals, schemata, summary";
        }
        // The first pass compares the reference with itself; the pass with four threads is the
        // real check. Comparing inside EXPECT_TRUE keeps both whole files out of a failure
        // message.
        EXPECT_TRUE(written == one) << "the output differs with " << jobs << " threads";
    }
    std::remove(file.c_str());
}

}  // namespace
