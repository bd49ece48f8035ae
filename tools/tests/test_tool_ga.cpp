// tolvane-ga as a whole process: bad options refused before anything runs,
// a formula the engine refuses, a run that fails half-way, output that
// cannot be written, the shape and the arithmetic of its tables, repeated
// runs, the pictures and the progress line.
#include <gtest/gtest.h>

#include <fstream>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ga/Archivo.h"
#include "ga/Corrida.h"
#include "rtl/Random.h"
#include "tool_process.h"

namespace {

const std::string kTool = TOLVANE_GA_TOOL;

TProcessResult Tool(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    return RunProcess(kTool, args, env);
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

TEST(ToolGa, BadOptionsAreRefusedBeforeAnythingRuns) {
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    const Row rows[] = {
        {{"--population", "0"}, "--population must be a whole number from 1 to 100; got '0'"},
        {{"--population", "101"}, "--population must be a whole number from 1 to 100; got '101'"},
        {{"--population=seis"}, "--population must be a whole number from 1 to 100; got 'seis'"},
        {{"--length", "1"}, "--length must be a whole number from 2 to 10; got '1'"},
        {{"--length", "11"}, "--length must be a whole number from 2 to 10; got '11'"},
        {{"--crossover", "1.5"}, "--crossover must be a number from 0 to 1; got '1.5'"},
        {{"--crossover", "0,6"}, "--crossover must be a number from 0 to 1; got '0,6'"},
        {{"--mutation", "-0.1"}, "--mutation must be a number from 0 to 1; got '-0.1'"},
        {{"--mutation", "1.0001"}, "--mutation must be a number from 0 to 1; got '1.0001'"},
        {{"--min", "abc"}, "--min must be a real number within the double range; got 'abc'"},
        {{"--max", "1e400"}, "--max must be a real number within the double range; got '1e400'"},
        {{"--max", ""}, "--max must be a real number within the double range; got ''"},
        {{"--generations", "-1"}, "--generations must be a whole number from 0 to 2147483646; got '-1'"},
        {{"--generations", "2147483647"},
         "--generations must be a whole number from 0 to 2147483646; got '2147483647'"},
        {{"--runs", "0"}, "--runs must be a whole number from 1 to 2147483647; got '0'"},
        {{"--jobs", "0"}, "--jobs must be a whole number from 1 to 256; got '0'"},
        {{"--jobs", "257"}, "--jobs must be a whole number from 1 to 256; got '257'"},
        {{"--jobs", "two"}, "--jobs must be a whole number from 1 to 256; got 'two'"},
        {{"--jobs=-4"}, "--jobs must be a whole number from 1 to 256; got '-4'"},
        {{"--jobs"}, "--jobs needs a value"},
        // Lists only with --compare, which needs one; each value checked.
        {{"--mutation", "0.1,0.2"}, "--mutation must be a number from 0 to 1; got '0.1,0.2'"},
        {{"--formula", "--compare", "--length", "4,5"}, "--length must be a whole number from 2 to 10; got '4,5'"},
        {{"--compare"}, "--compare needs an option with several values, such as --mutation 0.001,0.01,0.05"},
        {{"--compare", "--population", "7"},
         "--compare needs an option with several values, such as --mutation 0.001,0.01,0.05"},
        {{"--compare", "--mutation", "0.1,2"}, "--mutation must be a number from 0 to 1; got '2'"},
        {{"--compare", "--population", "5,,6"}, "--population must be a whole number from 1 to 100; got ''"},
        {{"--compare", "--generations", "5,"}, "--generations must be a whole number from 0 to 2147483646; got ''"},
        {{"--compare", "--min", "0,x"}, "--min must be a real number within the double range; got 'x'"},
        {{"--compare", "--mutation", "0.1,0.2", "--individuals"}, "--compare cannot be used with --individuals"},
        {{"--compare", "--mutation", "0.1,0.2", "--trace", "t.jsonl"}, "--compare cannot be used with --trace"},
        {{"--seed", "-1"}, "--seed must be a whole number from 0 to 18446744073709551615; got '-1'"},
        {{"--seed", "18446744073709551616"},
         "--seed must be a whole number from 0 to 18446744073709551615; got '18446744073709551616'"},
        {{"--format", "xml"}, "--format must be one of tsv, csv, text; got 'xml'"},
        {{"--plot", "chart.jpg"}, "--plot must be a file name ending in .png or .svg; got 'chart.jpg'"},
        {{"--population-size", "6"}, "unknown option '--population-size' (tolvane-ga --help lists the options)"},
        {{"x^2"}, "unexpected argument 'x^2' (tolvane-ga --help lists the options)"},
        {{"--scaling=yes"}, "--scaling takes no value"},
        {{"--population", "6", "--runs"}, "--runs needs a value"},
        // A bad value wins over a good one and over --help.
        {{"--help", "--runs", "2", "--length", "0"}, "--length must be a whole number from 2 to 10; got '0'"},
        // Files that cannot be written, found before the run.
        {{"--output", "/nonexistent-folder/out.tsv"},
         "cannot open /nonexistent-folder/out.tsv: No such file or directory"},
        {{"--plot", "/nonexistent-folder/chart.png"},
         "cannot write /nonexistent-folder/chart.png: No such file or directory"},
        {{"--plot", "/tmp"}, "--plot must be a file name ending in .png or .svg; got '/tmp'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const TProcessResult r = Tool(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("tolvane-ga: ") + row.message + "\n");
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
}

// The operators' options: a bad name or parameter names the option and what
// it accepts; the bounds that depend on the population size are those of
// the size given last, wherever it stands, and of each compared setting's.
TEST(ToolGa, BadOperatorsAreRefusedWithTheirRange) {
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    const Row rows[] = {
        {{"--selection", "wheel"},
         "--selection must be roulette, sus, tournament[:K] (K from 2 to 6) or rank[:S] (S from 1 to 2); got 'wheel'"},
        {{"--selection", "roulette:2"},
         "--selection must be roulette, sus, tournament[:K] (K from 2 to 6) or rank[:S] (S from 1 to 2); got "
         "'roulette:2'"},
        {{"--selection", "tournament:1"},
         "--selection must be tournament:K with K from 2 to 6 (the population size); got 'tournament:1'"},
        {{"--selection", "tournament:7"},
         "--selection must be tournament:K with K from 2 to 6 (the population size); got 'tournament:7'"},
        {{"--selection", "tournament:"},
         "--selection must be tournament:K with K from 2 to 6 (the population size); got 'tournament:'"},
        {{"--selection", "tournament:2.5"},
         "--selection must be tournament:K with K from 2 to 6 (the population size); got 'tournament:2.5'"},
        {{"--selection", "rank:0.9"}, "--selection must be rank:S with S from 1 to 2; got 'rank:0.9'"},
        {{"--selection", "rank:2.01"}, "--selection must be rank:S with S from 1 to 2; got 'rank:2.01'"},
        {{"--selection", "rank:1,5"}, "--selection must be rank:S with S from 1 to 2; got 'rank:1,5'"},
        // The population given after the selection bounds it.
        {{"--selection", "tournament:9", "--population", "8"},
         "--selection must be tournament:K with K from 2 to 8 (the population size); got 'tournament:9'"},
        {{"--population", "20", "--elitism", "10", "--population", "10"},
         "--elitism must be a whole number from 0 to 9 (the population size less one); got '10'"},
        {{"--elitism", "-1"}, "--elitism must be a whole number from 0 to 5 (the population size less one); got '-1'"},
        {{"--elitism", "one"},
         "--elitism must be a whole number from 0 to 5 (the population size less one); got 'one'"},
        {{"--population", "1", "--elitism", "1"},
         "--elitism must be a whole number from 0 to 0 (the population size less one); got '1'"},
        // A tournament's K runs from 2 to the population size: one
        // individual has no tournament, with or without K.
        {{"--population", "1", "--selection", "tournament:2"},
         "--selection must be roulette, sus or rank[:S] (S from 1 to 2) for a population of 1: a tournament's K runs "
         "from 2 to the population size; got 'tournament:2'"},
        {{"--selection", "tournament", "--population", "1"},
         "--selection must be roulette, sus or rank[:S] (S from 1 to 2) for a population of 1: a tournament's K runs "
         "from 2 to the population size; got 'tournament'"},
        {{"--population", "1", "--selection", "best"},
         "--selection must be roulette, sus or rank[:S] (S from 1 to 2); got 'best'"},
        // Blanks inside a name or a number are no blanks around a part.
        {{"--selection", "tour nament:2"},
         "--selection must be roulette, sus, tournament[:K] (K from 2 to 6) or rank[:S] (S from 1 to 2); got "
         "'tour nament:2'"},
        {{"--selection", "tournament:2 3"},
         "--selection must be tournament:K with K from 2 to 6 (the population size); got 'tournament:2 3'"},
        {{"--coding", "gr ay"}, "--coding must be binary or gray; got 'gr ay'"},
        {{"--recombination", "two-points"},
         "--recombination must be one-point, two-point or uniform; got 'two-points'"},
        {{"--coding", "Gray"}, "--coding must be binary or gray; got 'Gray'"},
        // A list only with --compare; each compared setting checked.
        {{"--selection", "sus,roulette"},
         "--selection must be roulette, sus, tournament[:K] (K from 2 to 6) or rank[:S] (S from 1 to 2); got "
         "'sus,roulette'"},
        {{"--compare", "--coding", "binary,grey"}, "--coding must be binary or gray; got 'grey'"},
        {{"--compare", "--population", "8,3", "--selection", "tournament:4"},
         "--selection must be tournament:K with K from 2 to 3 (the population size); got 'tournament:4'"},
        {{"--compare", "--elitism", "0,3", "--population", "3,10"},
         "--elitism must be a whole number from 0 to 2 (the population size less one); got '3'"},
        // A bad operator wins over --help, as any bad value does.
        {{"--help", "--selection", "best"},
         "--selection must be roulette, sus, tournament[:K] (K from 2 to 6) or rank[:S] (S from 1 to 2); got 'best'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const TProcessResult r = Tool(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("tolvane-ga: ") + row.message + "\n");
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
}

// One rule for the blanks of a choice: around the value and around each
// part of "name:parameter" they are dropped, in a single value as in a
// compared list.
TEST(ToolGa, BlanksAroundAChoiceOrItsPartsAreDropped) {
    const std::vector<std::string> run = {"--population", "8", "--seed", "4", "--individuals"};
    const auto with = [&](std::vector<std::string> choice) {
        choice.insert(choice.end(), run.begin(), run.end());
        return Tool(choice);
    };
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"tournament:3", {" tournament:3", "tournament: 3", "tournament :3", "\ttournament : 3 "}},
        {"rank:1.75", {"rank: 1.75", " rank : 1.75"}},
        {"sus", {" sus\t"}},
    };
    for (const auto& [bare, spaced] : rows) {
        const TProcessResult expected = with({"--selection", bare});
        ASSERT_EQ(expected.status, 0) << expected.err;
        for (const char* value : spaced) {
            SCOPED_TRACE(std::string("'") + value + "'");
            const TProcessResult r = with({"--selection", value});
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, expected.out);
        }
    }
    const TProcessResult listed = Tool({"--compare", "--selection", "sus, tournament: 3", "--seed", "4"});
    const TProcessResult bare = Tool({"--compare", "--selection", "sus,tournament:3", "--seed", "4"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, bare.out);
}

TEST(ToolGa, AFormulaTheEngineRefusesIsNamed) {
    const std::string out = tool_process::TempPath("refused");
    std::remove(out.c_str());
    for (const char* formula : {"2x", "", "x+", "x²"}) {
        SCOPED_TRACE(formula);
        const TProcessResult r = Tool({"--formula", formula, "--output", out});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("tolvane-ga: Error in Expression: ") + formula + "\n");
        EXPECT_FALSE(Exists(out)) << "refused before the output is opened";
    }
}

// A line break or a tab in the formula counts as a space, as in the
// equation window: the run is the one with spaces.
TEST(ToolGa, LineBreaksAndTabsInTheFormulaAreSpaces) {
    const std::pair<const char*, const char*> rows[] = {{"x^2\n+1000\t-x", "x^2 +1000 -x"},
                                                        {"x^2\r+1000\r\n-x", "x^2 +1000  -x"}};
    for (const auto& [formula, spaced] : rows) {
        SCOPED_TRACE(spaced);
        const TProcessResult expected = Tool({"--formula", spaced, "--individuals"});
        ASSERT_EQ(expected.status, 0) << expected.err;
        const TProcessResult r = Tool({"--formula", formula, "--individuals"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, expected.out);
    }
    // A refused formula is named as it is taken.
    const TProcessResult refused = Tool({"--formula", "2\nx"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "tolvane-ga: Error in Expression: 2 x\n");
}

// A fitness beyond the double range in the sixth generation: the five rows
// before it are written, with their population, and the failure names the
// run and the generation.  No picture is drawn.
TEST(ToolGa, ARunThatFailsKeepsTheRowsBeforeIt) {
    const std::string plot = tool_process::TempPath("failed") + ".png";
    const std::vector<std::string> args = {"--formula", "1e300*x^40",    "--max", "1.55",   "--length",
                                           "10",        "--generations", "50",    "--plot", plot};
    const char* message = "tolvane-ga: Floating point overflow (run 1, generation 6)\n";

    std::vector<std::string> withTable = args;
    withTable.push_back("--individuals");
    const TProcessResult r = Tool(withTable);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, message);
    const auto tables = Tables(r.out, '\t');
    ASSERT_EQ(tables.size(), 2u);
    ASSERT_EQ(tables[0].size(), 1u + 5);
    for (int g = 1; g <= 5; ++g) EXPECT_EQ(tables[0][g][1], std::to_string(g));
    EXPECT_EQ(tables[1].size(), 1u + 5 * 6);
    EXPECT_FALSE(Exists(plot));

    std::vector<std::string> text = args;
    text.insert(text.end(), {"--format", "text"});
    const TProcessResult t = Tool(text);
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.err, message);
    EXPECT_NE(t.out.find("Corrida 1, generación 5\n"), std::string::npos);
    EXPECT_EQ(t.out.find("generación 6"), std::string::npos);

    // A failure in the initial population is generation 0.
    const TProcessResult first = Tool({"--formula", "1e300*x^40", "--population", "20"});
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.err, "tolvane-ga: Floating point overflow (run 1, generation 0)\n");
    EXPECT_EQ(first.out, "run\tgeneration\tmaximum\taverage\tminimum\tsum\tbest_x\n");
}

TEST(ToolGa, OutputThatCannotBeWrittenIsReported) {
    for (const std::vector<std::string>& more : {std::vector<std::string>{},
                                                 {"--runs", "300", "--individuals"},
                                                 {"--runs", "300", "--individuals", "--jobs", "3"}}) {
        std::vector<std::string> args = {"--output", "/dev/full"};
        args.insert(args.end(), more.begin(), more.end());
        const TProcessResult r = Tool(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tolvane-ga: cannot write /dev/full: No space left on device\n");
    }

    // Standard output that fails otherwise than by a closed pipe.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--runs", "300"}, {"--help"}}) {
        SCOPED_TRACE(args.front());
        const int full = ::open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0);
        const TProcessResult r = RunProcess(kTool, args, {}, full);
        ::close(full);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tolvane-ga: cannot write standard output: No space left on device\n");
    }
}

// The text format's words and the pictures follow the window's choice of
// language: --lang, else the desktop's preferred languages; the TSV and
// CSV headers never change.
TEST(ToolGa, Language) {
    struct Row {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string first;
    };
    const std::vector<std::string> english = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"};
    const std::vector<std::string> c = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=C"};
    const Row rows[] = {
        {{"--format", "text", "--lang", "en"}, c, "Run 1, generation 1"},
        {{"--format", "text", "--lang", "es"}, english, "Corrida 1, generación 1"},
        {{"--format", "text"}, english, "Run 1, generation 1"},
        {{"--format", "text"}, c, "Corrida 1, generación 1"},
        {{"--lang", "en"}, english, "run\tgeneration\tmaximum\taverage\tminimum\tsum\tbest_x"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = row.args;
        args.insert(args.end(), {"--generations", "0"});
        const TProcessResult r = Tool(args, row.env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), row.first);
    }
    const TProcessResult text = Tool({"--format", "text", "--lang", "en", "--generations", "0"});
    EXPECT_NE(text.out.find("Chromosomes\tDecimal\tFitness\tStatistics\n"), std::string::npos);
    EXPECT_NE(text.out.find("\tMaximum = "), std::string::npos);
    EXPECT_NE(text.out.find("\tFitness sum = "), std::string::npos);
    const TProcessResult bad = Tool({"--lang", "fr"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "tolvane-ga: --lang must be es or en; got 'fr'\n");
}

// --trace writes one line per generation bred; a file it cannot create is
// refused before anything runs, and one it cannot write fails the run.
TEST(ToolGa, TraceFiles) {
    const std::string file = tool_process::TempPath("trace.jsonl");
    const TProcessResult r = Tool({"--trace", file, "--runs", "2", "--generations", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 8u) << "two runs of generations 1 to 4";
    EXPECT_EQ(lines[0].rfind("{\"run\":1,\"generation\":1,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[7].rfind("{\"run\":2,\"generation\":4,", 0), 0u) << lines[7];
    std::remove(file.c_str());

    const TProcessResult missing = Tool({"--trace", "/nonexistent/folder/trace.jsonl"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "tolvane-ga: cannot open /nonexistent/folder/trace.jsonl: No such file or directory\n");
    EXPECT_EQ(missing.out, "");

    const TProcessResult full = Tool({"--trace", "/dev/full", "--generations", "2000"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "tolvane-ga: cannot write /dev/full: No space left on device\n");
}

// Two outputs into one file would leave one of them: refused before
// anything runs, whether the names are equal, differ only on their way to
// the file, or reach one existing file through a link; the file is left as
// it was.  Devices take any number of outputs.
TEST(ToolGa, TwoOutputsIntoOneFileAreRefused) {
    const std::string dir = tool_process::TempPath("same-file");
    std::remove(dir.c_str());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const std::string kept = dir + "/kept.txt";
    { std::ofstream(kept) << "kept\n"; }
    ASSERT_EQ(::symlink(kept.c_str(), (dir + "/link.txt").c_str()), 0);
    ASSERT_EQ(::link(kept.c_str(), (dir + "/hard.txt").c_str()), 0);
    ASSERT_EQ(::mkdir((dir + "/sub").c_str(), 0700), 0);
    struct Row {
        std::vector<std::string> args;
        std::string message;
    };
    const Row rows[] = {
        {{"--output", dir + "/a.txt", "--trace", dir + "/a.txt"},
         "--output and --trace name the same file (" + dir + "/a.txt, " + dir + "/a.txt); give each its own"},
        {{"--output", dir + "/b.png", "--plot", dir + "/sub/../b.png"},
         "--output and --plot name the same file (" + dir + "/b.png, " + dir + "/sub/../b.png); give each its own"},
        {{"--trace", dir + "/c.svg", "--plot", dir + "/./c.svg"},
         "--trace and --plot name the same file (" + dir + "/c.svg, " + dir + "/./c.svg); give each its own"},
        {{"--output", kept, "--trace", dir + "/link.txt"},
         "--output and --trace name the same file (" + kept + ", " + dir + "/link.txt); give each its own"},
        {{"--trace", dir + "/hard.txt", "--output", kept},
         "--output and --trace name the same file (" + kept + ", " + dir + "/hard.txt); give each its own"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const TProcessResult r = Tool(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "tolvane-ga: " + row.message + "\n");
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(tool_process::ReadFile(kept), "kept\n");
    for (const char* name : {"/a.txt", "/b.png", "/c.svg"}) EXPECT_FALSE(Exists(dir + name)) << name;

    // Files of their own, and a device, are written as asked.
    const TProcessResult apart =
        Tool({"--output", dir + "/rows.tsv", "--trace", dir + "/sub/trace.jsonl", "--plot", dir + "/rows.svg"});
    EXPECT_EQ(apart.status, 0) << apart.err;
    EXPECT_EQ(Tool({"--output", "/dev/null", "--trace", "/dev/null"}).status, 0);
    for (const char* name : {"/rows.tsv", "/sub/trace.jsonl", "/rows.svg", "/link.txt", "/hard.txt", "/kept.txt"})
        std::remove((dir + name).c_str());
    ::rmdir((dir + "/sub").c_str());
    ::rmdir(dir.c_str());
}

using Json = nlohmann::ordered_json;

// The trace of a run, one object per generation.
std::vector<Json> TraceOf(std::vector<std::string> args) {
    const std::string file = tool_process::TempPath("choices.jsonl");
    args.insert(args.end(), {"--trace", file, "--output", "/dev/null"});
    const TProcessResult r = Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    std::remove(file.c_str());
    EXPECT_FALSE(lines.empty());
    return lines;
}

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// The walk of the wheel over weights: the first running sum that reaches
// the target, or the last individual.
int Walk(const std::vector<double>& weights, double target) {
    double sum = 0;
    for (std::size_t j = 0; j < weights.size(); ++j)
        if ((sum = sum + weights[j]) >= target) return static_cast<int>(j + 1);
    return static_cast<int>(weights.size());
}

std::vector<double> Fitness(const Json& individuals) {
    std::vector<double> values;
    for (const Json& one : individuals) values.push_back(one["fitness"].get<double>());
    return values;
}

// A generation's pairs' parents, in the order picked.
std::vector<int> PairParents(const Json& generation) {
    std::vector<int> parents;
    for (const Json& pair : generation["pairs"]) {
        parents.push_back(pair["parent1"].get<int>());
        parents.push_back(pair["parent2"].get<int>());
    }
    return parents;
}

// The runs below decode a chromosome of 6 genes into 0 .. 63: x is the
// plain binary number itself, and the fitness x^2.
const std::vector<std::string> kTraced = {"--seed", "5",  "--population",  "9", "--length", "6",
                                          "--max",  "63", "--generations", "6"};

std::vector<std::string> Traced(const std::vector<std::string>& more) {
    std::vector<std::string> args = kTraced;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// With every operator at its default, the trace is written as it always
// was; otherwise it names the operators after "scaling", in the options'
// own names.
TEST(ToolGa, TraceNamesTheOperatorsOnlyWhenChosen) {
    const std::vector<std::string> simple = {"run",         "generation", "population", "length", "scaling",
                                             "wheel_total", "parents",    "spins",      "pairs",  "offspring"};
    for (const Json& g : TraceOf(Traced(
             {"--selection", "roulette", "--elitism", "0", "--recombination", "one-point", "--coding", "binary"}))) {
        EXPECT_EQ(Keys(g), simple);
        EXPECT_EQ(Keys(g["pairs"][0]), (std::vector<std::string>{"pair", "parent1", "parent2", "site", "child1",
                                                                 "child2", "mutated1", "mutated2", "child2_kept"}));
        EXPECT_EQ(Keys(g["parents"][0]), (std::vector<std::string>{"individual", "chromosome", "x", "fitness"}));
    }
    struct Row {
        std::vector<std::string> args;
        const char *selection, *recombination, *coding;
        int elitism;
        const char *picks, *cut;
    };
    const Row rows[] = {
        {{"--selection", "rank"}, "rank:1.5", "one-point", "binary", 0, "spins", "site"},
        {{"--selection", "tournament"}, "tournament:2", "one-point", "binary", 0, "tournaments", "site"},
        {{"--selection", "sus", "--elitism", "3"}, "sus", "one-point", "binary", 3, "pointers", "site"},
        {{"--recombination", "two-point"}, "roulette", "two-point", "binary", 0, "spins", "sites"},
        {{"--recombination", "uniform", "--selection", "rank:2"}, "rank:2", "uniform", "binary", 0, "spins", "mask"},
        {{"--coding", "gray"}, "roulette", "one-point", "gray", 0, "spins", "site"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        for (const Json& g : TraceOf(Traced(row.args))) {
            EXPECT_EQ(Keys(g),
                      (std::vector<std::string>{"run", "generation", "population", "length", "scaling", "selection",
                                                "elitism", "recombination", "coding", "wheel_total", "parents",
                                                row.picks, "elites", "pairs", "offspring"}));
            EXPECT_EQ(g["selection"], row.selection);
            EXPECT_EQ(g["elitism"], row.elitism);
            EXPECT_EQ(g["recombination"], row.recombination);
            EXPECT_EQ(g["coding"], row.coding);
            EXPECT_EQ(g["elites"].size(), static_cast<std::size_t>(row.elitism));
            EXPECT_EQ(Keys(g["pairs"][0])[3], row.cut);
        }
    }
}

// Every tournament's winner is the fittest of its entrants, the first
// drawn among equals, and the pairs' parents are the winners in order.
TEST(ToolGa, TraceOfTournaments) {
    for (const char* k : {"2", "5", "9"}) {
        SCOPED_TRACE(k);
        for (const Json& g : TraceOf(Traced({"--selection", std::string("tournament:") + k}))) {
            const std::vector<double> fitness = Fitness(g["parents"]);
            const Json& tournaments = g["tournaments"];
            ASSERT_EQ(tournaments.size(), 10u) << "two per pair";
            std::vector<int> winners;
            for (const Json& t : tournaments) {
                ASSERT_EQ(t["entrants"].size(), static_cast<std::size_t>(std::stoi(k)));
                int best = 0;
                for (const Json& e : t["entrants"]) {
                    const int entrant = e.get<int>();
                    ASSERT_TRUE(entrant >= 1 && entrant <= 9);
                    if (best == 0 || fitness[entrant - 1] > fitness[best - 1]) best = entrant;
                }
                EXPECT_EQ(t["winner"].get<int>(), best);
                winners.push_back(t["winner"].get<int>());
            }
            EXPECT_EQ(PairParents(g), winners);
        }
    }
}

// Universal sampling: one spin, its pointers evenly spaced around the
// wheel in order, each choosing where the walk stops; the pairs take the
// chosen individuals, in another order.  Under ranking the wheel walks the
// expected copies, the worst 2 - S and the best S.
TEST(ToolGa, TraceOfTheWheelsPointersAndRanks) {
    for (const Json& g : TraceOf(Traced({"--selection", "sus"}))) {
        const double total = g["wheel_total"].get<double>();
        const Json& pointers = g["pointers"];
        ASSERT_EQ(pointers.size(), 10u);
        const double first = pointers[0]["target"].get<double>();
        EXPECT_TRUE(first >= 0 && first < total / 10);
        std::vector<int> chosen;
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            const double target = pointers[i]["target"].get<double>();
            EXPECT_NEAR(target, first + static_cast<double>(i) * total / 10, 1e-9 * total);
            EXPECT_EQ(pointers[i]["chosen"].get<int>(), Walk(Fitness(g["parents"]), target));
            chosen.push_back(pointers[i]["chosen"].get<int>());
        }
        std::vector<int> paired = PairParents(g);
        std::sort(paired.begin(), paired.end());
        EXPECT_EQ(paired, chosen) << "the chosen, in wheel order, are the pairs' parents";
    }
    for (const char* pressure : {"1", "1.5", "2"}) {
        SCOPED_TRACE(pressure);
        const double s = std::stod(pressure);
        for (const Json& g : TraceOf(Traced({"--selection", std::string("rank:") + pressure}))) {
            const std::vector<double> fitness = Fitness(g["parents"]);
            // Ranks from 1 (the worst), equal fitness sharing their mean.
            std::vector<double> copies;
            for (double f : fitness) {
                double below = 0, equal = 0;
                for (double other : fitness) {
                    below += other < f;
                    equal += other == f;
                }
                const double rank = below + (equal + 1) / 2;
                copies.push_back(2 - s + 2 * (s - 1) * (rank - 1) / 8);
            }
            EXPECT_NEAR(g["wheel_total"].get<double>(), 9, 1e-12);
            ASSERT_EQ(g["spins"].size(), 10u);
            for (const Json& spin : g["spins"])
                EXPECT_EQ(spin["chosen"].get<int>(), Walk(copies, spin["target"].get<double>()));
            EXPECT_EQ(PairParents(g), [&] {
                std::vector<int> picks;
                for (const Json& spin : g["spins"]) picks.push_back(spin["chosen"].get<int>());
                return picks;
            }());
        }
    }
}

// Elitism: the K fittest parents (the lower number first among equals),
// unchanged, in the places of the K least fit children; every other place
// holds the child bred there.  The best fitness never falls.
TEST(ToolGa, TraceOfTheElites) {
    for (const char* k : {"1", "4", "8"}) {
        SCOPED_TRACE(k);
        const std::size_t kept = static_cast<std::size_t>(std::stoi(k));
        double lastBest = 0;
        for (const Json& g : TraceOf(Traced({"--elitism", k, "--mutation", "0.2"}))) {
            const std::vector<double> fitness = Fitness(g["parents"]);
            std::vector<int> best(9);
            for (int j = 0; j < 9; ++j) best[j] = j + 1;
            std::stable_sort(best.begin(), best.end(), [&](int a, int b) { return fitness[a - 1] > fitness[b - 1]; });
            std::vector<std::string> children;
            for (const Json& pair : g["pairs"]) {
                children.push_back(pair["child1"]);
                children.push_back(pair["child2"]);
            }
            auto childFitness = [&](int place) {
                const double x = std::stoi(children[place - 1], nullptr, 2);
                return x * x;
            };
            const Json& elites = g["elites"];
            ASSERT_EQ(elites.size(), kept);
            std::vector<bool> taken(10, false);
            for (std::size_t e = 0; e < kept; ++e) {
                const int parent = elites[e]["parent"].get<int>(), place = elites[e]["place"].get<int>();
                EXPECT_EQ(parent, best[e]);
                ASSERT_TRUE(place >= 1 && place <= 9);
                EXPECT_FALSE(taken[place]);
                taken[place] = true;
                EXPECT_EQ(g["offspring"][place - 1]["chromosome"], g["parents"][parent - 1]["chromosome"]);
                EXPECT_EQ(g["offspring"][place - 1]["fitness"], g["parents"][parent - 1]["fitness"]);
            }
            for (int place = 1; place <= 9; ++place) {
                if (taken[place]) continue;
                EXPECT_EQ(g["offspring"][place - 1]["chromosome"], children[place - 1]);
                for (const Json& elite : elites)
                    EXPECT_LE(childFitness(elite["place"].get<int>()), childFitness(place))
                        << "a fitter child replaced";
            }
            const std::vector<double> after = Fitness(g["offspring"]);
            const double bestAfter = *std::max_element(after.begin(), after.end());
            EXPECT_GE(bestAfter, *std::max_element(fitness.begin(), fitness.end()));
            EXPECT_GE(bestAfter, lastBest);
            lastBest = bestAfter;
        }
    }
}

// Without mutation the children are their parents' genes as the sites or
// the mask say: two sites a < b, the genes a+1 .. b exchanged; the mask's
// 1s where child 1 takes parent 2's gene; nothing exchanged for a pair not
// crossed.
TEST(ToolGa, TraceOfTheCutsAndTheMask) {
    struct Row {
        const char* recombination;
        const char* crossover;
    };
    for (const Row& row : {Row{"two-point", "1"}, Row{"two-point", "0.5"}, Row{"uniform", "1"}, Row{"uniform", "0"}}) {
        SCOPED_TRACE(std::string(row.recombination) + " " + row.crossover);
        const bool uniform = std::string(row.recombination) == "uniform";
        int crossed = 0, pairs = 0;
        for (const Json& g :
             TraceOf(Traced({"--recombination", row.recombination, "--crossover", row.crossover, "--mutation", "0"}))) {
            for (const Json& pair : g["pairs"]) {
                ++pairs;
                const std::string p1 = g["parents"][pair["parent1"].get<int>() - 1]["chromosome"];
                const std::string p2 = g["parents"][pair["parent2"].get<int>() - 1]["chromosome"];
                std::string swap(6, '0');
                if (uniform) {
                    swap = pair["mask"];
                    ASSERT_EQ(swap.size(), 6u);
                    crossed += swap != "000000";
                } else if (!pair["sites"].is_null()) {
                    ASSERT_EQ(pair["sites"].size(), 2u);
                    const int a = pair["sites"][0], b = pair["sites"][1];
                    EXPECT_TRUE(1 <= a && a < b && b <= 5) << a << " " << b;
                    for (int j = a; j < b; ++j) swap[j] = '1';
                    ++crossed;
                }
                std::string child1 = p1, child2 = p2;
                for (std::size_t j = 0; j < 6; ++j) {
                    ASSERT_TRUE(swap[j] == '0' || swap[j] == '1');
                    if (swap[j] == '1') std::swap(child1[j], child2[j]);
                }
                EXPECT_EQ(pair["child1"], child1);
                EXPECT_EQ(pair["child2"], child2);
                EXPECT_EQ(pair["mutated1"].size() + pair["mutated2"].size(), 0u);
            }
        }
        if (std::string(row.crossover) == "0")
            EXPECT_EQ(crossed, 0);
        else if (std::string(row.crossover) == "1")
            EXPECT_EQ(crossed, pairs);
        else
            EXPECT_TRUE(crossed > 0 && crossed < pairs);
    }
}

// Gray coding: each chromosome's "binary" is its plain binary number
// (each bit the parity of the Gray bits up to it), the number that x is.
TEST(ToolGa, TraceOfGrayChromosomes) {
    int differ = 0;
    for (const Json& g : TraceOf(Traced({"--coding", "gray"}))) {
        for (const char* group : {"parents", "offspring"}) {
            for (const Json& one : g[group]) {
                const std::string gray = one["chromosome"];
                std::string binary;
                char bit = '0';
                for (char c : gray) binary += bit = (bit == c ? '0' : '1');
                EXPECT_EQ(one["binary"], binary) << gray;
                EXPECT_EQ(one["x"].get<double>(), std::stoi(binary, nullptr, 2));
                differ += binary != gray;
            }
        }
    }
    EXPECT_GT(differ, 0);
}

// Standard output is a pipe whose reader has gone, as in "tolvane-ga | head
// -1": the work ends there, quietly and with status 0, as Unix tools do,
// and draws no picture of the runs it cut short.
TEST(ToolGa, AClosedPipeEndsTheWorkQuietly) {
    const std::string base = tool_process::TempPath("closed-pipe");
    std::remove(base.c_str());
    const std::string plot = base + ".png";
    const std::vector<std::vector<std::string>> cases = {
        {"--runs", "100000"},
        {"--runs", "3000", "--individuals", "--format", "csv"},
        {"--runs", "100000", "--format", "text"},
        {"--runs", "100000", "--plot", plot},
        {"--runs", "100000", "--seed", "1", "--jobs", "3", "--individuals"},
        {"--seed", "1", "--generations", "2000000000", "--jobs", "2"},
        {"--help"},
        {"--version"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::string trace;
        for (const std::string& arg : args) trace += arg + " ";
        SCOPED_TRACE(trace);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        const TProcessResult r = RunProcess(kTool, args, {}, ends[1]);
        ::close(ends[1]);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
    }
    EXPECT_FALSE(Exists(plot));
    std::remove(plot.c_str());
}

// The statistics, the population and the summary of three runs agree with
// each other: each generation's row is the statistics of the population
// written for it, x is the chromosome decoded, the summary is taken over
// the runs' maxima.
TEST(ToolGa, TablesAgreeWithEachOther) {
    const TProcessResult r = Tool({"--runs", "3", "--generations", "2", "--population", "5", "--seed", "11",
                                   "--individuals", "--format", "csv", "--min", "-3", "--max", "12"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto tables = Tables(r.out, ',');
    ASSERT_EQ(tables.size(), 3u);
    const auto& stats = tables[0];
    const auto& population = tables[1];
    const auto& summary = tables[2];
    ASSERT_EQ(stats.size(), 1u + 3 * 3);
    ASSERT_EQ(population.size(), 1u + 3 * 3 * 5);
    ASSERT_EQ(summary.size(), 1u + 3);
    EXPECT_EQ(population[0], (std::vector<std::string>{"run", "generation", "index", "chromosome", "x", "fitness"}));
    EXPECT_EQ(summary[0], (std::vector<std::string>{"generation", "mean", "median", "minimum", "maximum"}));

    std::map<int, std::vector<double>> maxima;  // by generation
    for (std::size_t i = 1; i < stats.size(); ++i) {
        SCOPED_TRACE(i);
        const int run = (i - 1) / 3 + 1, generation = (i - 1) % 3 + 1;
        ASSERT_EQ(stats[i].size(), 7u);
        EXPECT_EQ(stats[i][0], std::to_string(run));
        EXPECT_EQ(stats[i][1], std::to_string(generation));
        double max = -1, min = 1e300, sum = 0, best = 0;
        for (int j = 1; j <= 5; ++j) {
            const auto& one = population[(i - 1) * 5 + j];
            EXPECT_EQ(one[0], stats[i][0]);
            EXPECT_EQ(one[1], stats[i][1]);
            EXPECT_EQ(one[2], std::to_string(j));
            ASSERT_EQ(one[3].size(), 4u);
            const double x = Number(one[4]), f = Number(one[5]);
            EXPECT_EQ(x, -3 + std::stoi(one[3], nullptr, 2)) << "gene 1 is the most significant";
            EXPECT_EQ(f, x * x);
            if (f > max) {
                max = f;
                best = x;
            }
            min = std::min(min, f);
            sum += f;
        }
        EXPECT_EQ(Number(stats[i][2]), max);
        EXPECT_EQ(Number(stats[i][3]), sum / 5);
        EXPECT_EQ(Number(stats[i][4]), min);
        EXPECT_EQ(Number(stats[i][5]), sum);
        EXPECT_EQ(Number(stats[i][6]), best);
        maxima[generation].push_back(max);
    }
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        std::vector<double> m = maxima[g];
        std::sort(m.begin(), m.end());
        EXPECT_EQ(summary[g][0], std::to_string(g));
        EXPECT_DOUBLE_EQ(Number(summary[g][1]), (m[0] + m[1] + m[2]) / 3);
        EXPECT_EQ(Number(summary[g][2]), m[1]);
        EXPECT_EQ(Number(summary[g][3]), m[0]);
        EXPECT_EQ(Number(summary[g][4]), m[2]);
    }
}

// The r-th number of the SplitMix64 sequence started at the seed, as the
// manual page gives it: the seed of run r (2 and on) with --seed or --jobs.
std::uint64_t RunSeed(std::uint64_t seed, std::uint64_t run) {
    std::uint64_t z = seed + run * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// With --jobs the runs are spread over threads, each run on a generator of
// its own: every output is byte for byte the same for any number of
// threads, whether the runs' output stays in memory or, for long runs,
// waits in temporary files, and also when a run fails half-way.
TEST(ToolGa, TheSameOutputForAnyNumberOfThreads) {
    const std::string trace = tool_process::TempPath("jobs-trace");
    const std::vector<std::vector<std::string>> cases = {
        {"--runs", "9", "--seed", "4", "--individuals"},
        {"--runs", "6", "--format", "text", "--population", "7", "--scaling"},
        {"--runs", "5", "--seed", "18446744073709551615", "--format", "csv", "--individuals", "--min", "-3"},
        // Megabytes of trace per run.
        {"--runs", "5", "--seed", "8", "--generations", "1000", "--population", "20", "--individuals"},
        // Run 3 fails at generation 18: the runs before it and its rows up
        // to the failure, whatever the threads made of the runs after it.
        {"--runs", "30", "--seed", "3", "--formula", "1e300*x^40", "--max", "1.54", "--length", "10", "--generations",
         "30", "--individuals"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const bool fails = std::find(args.begin(), args.end(), "1e300*x^40") != args.end();
        std::string one, oneTrace;
        for (const char* jobs : {"1", "4"}) {
            std::vector<std::string> full = args;
            full.insert(full.end(), {"--jobs", jobs, "--trace", trace});
            const TProcessResult r = Tool(full);
            const std::string traced = tool_process::ReadFile(trace);
            if (std::string(jobs) == "1") {
                one = r.out;
                oneTrace = traced;
                EXPECT_EQ(r.status, fails ? 1 : 0) << r.err;
                EXPECT_FALSE(one.empty());
                EXPECT_FALSE(traced.empty());
            } else {
                EXPECT_TRUE(r.out == one) << "the output differs";
                EXPECT_TRUE(traced == oneTrace) << "the trace differs";
            }
            if (fails) {
                EXPECT_EQ(r.err, "tolvane-ga: Floating point overflow (run 3, generation 18)\n");
                const auto tables = Tables(r.out, '\t');
                ASSERT_EQ(tables.size(), 2u) << "no summary after a failure";
                EXPECT_EQ(tables[0].size(), 1u + 31 + 31 + 17);
            }
        }
    }
    std::remove(trace.c_str());
}

// Which generator each run starts from with --seed or --jobs: run 1 as a
// single run, every later run r as a single run seeded with the r-th
// number of the SplitMix64 sequence started at the seed (0 without one).
TEST(ToolGa, EachRunOnAGeneratorOfItsOwn) {
    // The rows of one run, without the run's number.
    auto rowsOf = [](const std::string& out, const std::string& run) {
        std::string rows;
        const auto tables = Tables(out, '\t');
        for (std::size_t i = 1; i < tables[0].size(); ++i) {
            if (tables[0][i][0] != run) continue;
            for (std::size_t c = 1; c < tables[0][i].size(); ++c) rows += tables[0][i][c] + " ";
            rows += "\n";
        }
        return rows;
    };
    const std::vector<std::string> shape = {"--population", "9", "--length", "7", "--generations", "12"};
    auto tool = [&](std::vector<std::string> more) {
        more.insert(more.begin(), shape.begin(), shape.end());
        const TProcessResult r = Tool(more);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    const std::string seeded = tool({"--seed", "77", "--runs", "4"});
    EXPECT_EQ(rowsOf(seeded, "1"), rowsOf(tool({"--seed", "77"}), "1")) << "run 1 as a single seeded run";
    for (int run = 2; run <= 4; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(rowsOf(seeded, std::to_string(run)), rowsOf(tool({"--seed", std::to_string(RunSeed(77, run))}), "1"));
    }
    const std::string unseeded = tool({"--jobs", "2", "--runs", "3"});
    EXPECT_EQ(rowsOf(unseeded, "1"), rowsOf(tool({}), "1")) << "run 1 from the fixed initial state";
    EXPECT_EQ(rowsOf(unseeded, "3"), rowsOf(tool({"--seed", std::to_string(RunSeed(0, 3))}), "1"));
    EXPECT_NE(rowsOf(unseeded, "2"), rowsOf(tool({"--runs", "2"}), "2"))
        << "not the second run of one generator going on";
}

// The q-quantile of sorted values by linear interpolation, h = (n-1)q, as
// the manual page gives it.
double Quantile(const std::vector<double>& sorted, double q) {
    const long double h = (sorted.size() - 1) * static_cast<long double>(q);
    const std::size_t below = static_cast<std::size_t>(h);
    if (below + 1 >= sorted.size()) return sorted.back();
    const long double low = sorted[below], high = sorted[below + 1];
    return static_cast<double>(low + (h - below) * (high - low));
}

// --compare's tables against single runs with the same seeds: each
// setting's run r is the single setting's run r, the median, best and
// worst are the summary's median, maximum and minimum, the quartiles those
// of the runs' maxima; the same for any number of threads.
TEST(ToolGa, CompareAgainstSingleRuns) {
    const std::vector<std::string> common = {"--runs",   "7", "--generations", "6", "--seed",   "21",
                                             "--length", "5", "--population",  "5", "--format", "csv"};
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--compare", "--mutation", "0.01,0.2", "--max", "15,31", "--jobs", "3"});
    const TProcessResult compared = Tool(args);
    ASSERT_EQ(compared.status, 0) << compared.err;
    EXPECT_EQ(compared.err, "");
    args.back() = "1";
    EXPECT_EQ(Tool(args).out, compared.out) << "the same with one thread";
    const auto tables = Tables(compared.out, ',');
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0][0], (std::vector<std::string>{"setting", "mutation", "max", "generation", "median",
                                                      "lower_quartile", "upper_quartile", "best", "worst"}));
    ASSERT_EQ(tables[0].size(), 1u + 4 * 7);
    ASSERT_EQ(tables[1].size(), 1u + 4);
    EXPECT_EQ(tables[1][0],
              (std::vector<std::string>{"setting", "mutation", "max", "runs", "final_median", "reached_at"}));

    int setting = 0;
    for (const char* mutation : {"0.01", "0.2"}) {
        for (const char* max : {"15", "31"}) {
            ++setting;
            SCOPED_TRACE(std::string(mutation) + " " + max);
            std::vector<std::string> single = common;
            single.insert(single.end(), {"--mutation", mutation, "--max", max});
            const TProcessResult r = Tool(single);
            ASSERT_EQ(r.status, 0) << r.err;
            const auto runs = Tables(r.out, ',');
            ASSERT_EQ(runs.size(), 2u);
            std::vector<std::string> medians;
            for (int g = 1; g <= 7; ++g) {
                SCOPED_TRACE(g);
                const std::vector<std::string>& row = tables[0][(setting - 1) * 7 + g];
                EXPECT_EQ(row[0], std::to_string(setting));
                EXPECT_EQ(row[1], mutation);
                EXPECT_EQ(row[2], max);
                EXPECT_EQ(row[3], std::to_string(g));
                const std::vector<std::string>& summary = runs[1][g];  // generation, mean, median, minimum, maximum
                EXPECT_EQ(row[4], summary[2]);
                EXPECT_EQ(row[7], summary[4]);
                EXPECT_EQ(row[8], summary[3]);
                std::vector<double> maxima;
                for (std::size_t i = 1; i < runs[0].size(); ++i)
                    if (runs[0][i][1] == std::to_string(g)) maxima.push_back(Number(runs[0][i][2]));
                ASSERT_EQ(maxima.size(), 7u);
                std::sort(maxima.begin(), maxima.end());
                EXPECT_EQ(Number(row[5]), Quantile(maxima, 0.25));
                EXPECT_EQ(Number(row[6]), Quantile(maxima, 0.75));
                medians.push_back(row[4]);
            }
            const std::vector<std::string>& reached = tables[1][setting];
            EXPECT_EQ(
                reached,
                (std::vector<std::string>{
                    std::to_string(setting), mutation, max, "7", medians.back(),
                    std::to_string(std::find(medians.begin(), medians.end(), medians.back()) - medians.begin() + 1)}));
        }
    }

    // A run that fails ends the comparison, naming its setting; no tables.
    const TProcessResult failed = Tool({"--compare", "--formula", "1e300*x^40", "--max", "1.54,1.55", "--length", "10",
                                        "--generations", "30", "--runs", "30", "--seed", "3"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "tolvane-ga: Floating point overflow (max=1.54, run 3, generation 18)\n");
    EXPECT_EQ(failed.out, "");
}

// The operators compared: each setting's column holds the value as typed,
// and its medians are those of the same runs made alone with that value.
TEST(ToolGa, CompareOperatorsAgainstSingleRuns) {
    const std::vector<std::string> common = {"--runs",       "5", "--generations", "8", "--seed",   "9",
                                             "--population", "8", "--length",      "6", "--format", "csv"};
    std::vector<std::string> args = common;
    args.insert(args.end(), {"--compare", "--selection", "sus,tournament:4,rank:2", "--elitism", "0,2",
                             "--recombination", "two-point", "--coding", "binary,gray"});
    const TProcessResult compared = Tool(args);
    ASSERT_EQ(compared.status, 0) << compared.err;
    const auto tables = Tables(compared.out, ',');
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[1][0], (std::vector<std::string>{"setting", "selection", "elitism", "coding", "runs",
                                                      "final_median", "reached_at"}));
    ASSERT_EQ(tables[1].size(), 1u + 3 * 2 * 2);
    std::size_t setting = 0;
    for (const char* selection : {"sus", "tournament:4", "rank:2"}) {
        for (const char* elitism : {"0", "2"}) {
            for (const char* coding : {"binary", "gray"}) {
                SCOPED_TRACE(std::string(selection) + " " + elitism + " " + coding);
                ++setting;
                std::vector<std::string> single = common;
                single.insert(single.end(), {"--selection", selection, "--elitism", elitism, "--recombination",
                                             "two-point", "--coding", coding});
                const TProcessResult r = Tool(single);
                ASSERT_EQ(r.status, 0) << r.err;
                const auto runs = Tables(r.out, ',');
                ASSERT_EQ(runs.size(), 2u);
                for (std::size_t g = 1; g <= 9; ++g) {
                    const std::vector<std::string>& row = tables[0][(setting - 1) * 9 + g];
                    EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 5),
                              (std::vector<std::string>{std::to_string(setting), selection, elitism, coding,
                                                        std::to_string(g)}));
                    EXPECT_EQ(row[5], runs[1][g][2]) << "the median of generation " << g;
                }
            }
        }
    }
}

// A scratch file with the given text.
std::string Scratch(const char* what, const std::string& text) {
    const std::string path = tool_process::TempPath(what);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// --settings: a file that is no run file, or whose values are not
// accepted, is refused before anything runs, the message naming the file
// and the key (or the place in the JSON); so are the values the file's
// own population does not bound, against the population in force.
TEST(ToolGa, BadRunFilesAreRefused) {
    const std::string big = Scratch("big", "");
    ASSERT_EQ(::truncate(big.c_str(), 10 << 20), 0);
    struct Row {
        std::string text;  // the file's text, or a path when `path`
        bool path;
        std::vector<std::string> more;
        std::string message;  // after "--settings PATH: ", or whole when it starts with '!'
    };
    const Row rows[] = {
        {"{\"population\": 101}", false, {}, "population: must be a whole number from 1 to 100; got 101"},
        {"{\"mutation\": \"0.1\"}", false, {}, "mutation: must be a number, not a string"},
        {"{\"seed\": 7,\n \"colour\": 1}",
         false,
         {},
         "colour: unknown key (the keys are formula, min, max, "
         "population, length, crossover, mutation, generations, "
         "scaling, seed, selection, elitism, recombination, coding "
         "and note)"},
        {"{\"population\": 6,\n  \"length\": 4\n",
         false,
         {},
         "line 3, column 1: syntax error while parsing object - unexpected end of input; expected '}'"},
        {"{\"formula\": \"sin(\"}", false, {}, "formula: does not compile: Error in Expression"},
        {"", false, {}, "the file is empty"},
        {"/nonexistent-folder/run.tolvane", true, {}, "cannot open the file: No such file or directory"},
        {"/tmp", true, {}, "a directory, not a run file"},
        {big, true, {}, "the file has 10485760 bytes; a run file has at most 1048576 (1 MB)"},
        // Bounded by the population in force, which a later option sets.
        {"{\"selection\": \"tournament:8\"}",
         false,
         {},
         "!selection in PATH must be tournament:K with K from 2 to 6 (the population size); got 'tournament:8'"},
        {"{\"elitism\": 9, \"population\": 10}",
         false,
         {"--population", "9"},
         "!elitism in PATH must be a whole number from 0 to 8 (the population size less one); got '9'"},
        {"{}", false, {"--settings"}, "!--settings needs a value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        const std::string path = row.path ? row.text : Scratch("bad", row.text);
        std::vector<std::string> args = {"--settings", path};
        args.insert(args.end(), row.more.begin(), row.more.end());
        const TProcessResult r = Tool(args);
        EXPECT_EQ(r.status, 2);
        std::string message = row.message;
        if (message[0] == '!') {
            message = message.substr(1);
            if (const std::size_t at = message.find("PATH"); at != std::string::npos) message.replace(at, 4, path);
        } else {
            message = "--settings " + path + ": " + message;
        }
        EXPECT_EQ(r.err, "tolvane-ga: " + message + "\n");
        EXPECT_EQ(r.out, "");
        if (!row.path) std::remove(path.c_str());
    }
    std::remove(big.c_str());
}

// A run file's values replace those of the options before it, and the
// options after it replace the file's; a list given before it to
// --compare is replaced too.  Keys the file leaves out keep the options'.
TEST(ToolGa, RunFilesAndOptionsInTheirOrder) {
    const std::string file = Scratch("order", R"({"population": 9, "length": 7, "seed": 3,
                                                   "selection": "tournament:3", "coding": "gray"})");
    const std::vector<std::string> same = {"--population", "9",    "--length",    "7",
                                           "--seed",       "3",    "--selection", "tournament:3",
                                           "--coding",     "gray", "--mutation",  "0.2"};
    const TProcessResult expected = Tool(same);
    ASSERT_EQ(expected.status, 0) << expected.err;
    struct Row {
        std::vector<std::string> args;
        bool equal;
    };
    const Row rows[] = {
        {{"--population", "4", "--seed", "8", "--coding", "binary", "--settings", file, "--mutation", "0.2"}, true},
        {{"--mutation", "0.2", "--settings", file}, true},
        {{"--settings", file, "--mutation", "0.2", "--population", "9", "--state", "1:2:3:4", "--seed", "3"}, true},
        {{"--settings", file, "--mutation", "0.2", "--population", "8"}, false},
        {{"--settings", file, "--mutation", "0.2", "--coding", "binary"}, false},
        {{"--settings", file, "--mutation", "0.2", "--seed", "4"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const TProcessResult r = Tool(row.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out == expected.out, row.equal);
    }
    const TProcessResult listed = Tool({"--compare", "--population", "4,5", "--mutation", "0.1,0.2", "--settings", file,
                                        "--runs", "2", "--format", "csv"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out.substr(0, listed.out.find('\n')),
              "setting,mutation,generation,median,lower_quartile,"
              "upper_quartile,best,worst")
        << "the file's population replaces the list; the mutation's stays";
    std::remove(file.c_str());
}

// --save-settings writes the command line's settings and runs nothing;
// --settings then gives the same run, row for row, and writing it again
// gives the same file, the note kept.
TEST(ToolGa, SavedSettingsGiveTheSameRun) {
    const std::string saved = tool_process::TempPath("saved.tolvane");
    const std::string again = tool_process::TempPath("again.tolvane");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--seed",
         "18446744073709551615",
         "--formula",
         "x*sin(10*pi*x)\n+1",
         "--min",
         "-1",
         "--max",
         "2.1",
         "--population",
         "13",
         "--length",
         "9",
         "--crossover",
         "0.77",
         "--mutation",
         "0.0123",
         "--generations",
         "12",
         "--scaling",
         "--selection",
         "rank:1.8",
         "--elitism",
         "2",
         "--recombination",
         "uniform",
         "--coding",
         "gray",
         "--note",
         "Compare with roulette."},
        {"--seed", "5", "--selection", "tournament:5", "--population", "5", "--recombination", "two-point", "--max",
         "0.1", "--min", "-1e-300"},
        {"--selection", "sus", "--min", "15", "--max", "0"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        std::vector<std::string> save = args;
        save.insert(save.end(), {"--save-settings", saved});
        const TProcessResult written = Tool(save);
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.out, "") << "nothing runs";
        for (const std::vector<std::string>& more :
             {std::vector<std::string>{}, {"--runs", "3", "--individuals", "--format", "csv"}}) {
            std::vector<std::string> direct = args;
            direct.insert(direct.end(), more.begin(), more.end());
            std::vector<std::string> fromFile = {"--settings", saved};
            fromFile.insert(fromFile.end(), more.begin(), more.end());
            const TProcessResult a = Tool(direct), b = Tool(fromFile);
            ASSERT_EQ(b.status, 0) << b.err;
            EXPECT_EQ(b.out, a.out);
        }
        ASSERT_EQ(Tool({"--settings", saved, "--save-settings", again}).status, 0);
        EXPECT_EQ(tool_process::ReadFile(again), tool_process::ReadFile(saved));
        const bool noted = std::find(args.begin(), args.end(), "--note") != args.end();
        EXPECT_EQ(tool_process::ReadFile(saved).find("\"note\": \"Compare with roulette.\"") != std::string::npos,
                  noted);
    }

    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    const Row rows[] = {
        {{"--compare", "--mutation", "0.1,0.2", "--save-settings", saved},
         "--compare cannot be used with --save-settings (a run file holds one setting)"},
        {{"--state", "1:2:3:4", "--save-settings", saved},
         "--save-settings cannot keep --state (a run file holds a seed, not a generator state)"},
        {{"--formula", "2x", "--save-settings", saved}, "Error in Expression: 2x"},
        {{"--save-settings", "/nonexistent-folder/a.tolvane"},
         "cannot write /nonexistent-folder/a.tolvane: No such file or directory"},
        {{"--save-settings", ""}, "--save-settings needs a file name"},
        {{"--note", std::string(10001, 'n'), "--save-settings", saved},
         "--note must be a text of at most 10000 characters; got 'nnnnnnnnnnnnnnnnnnnn...'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const TProcessResult r = Tool(row.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("tolvane-ga: ") + row.message + "\n");
        EXPECT_EQ(r.out, "");
    }
    std::remove(saved.c_str());
    std::remove(again.c_str());
}

std::string Hex(const tolvane::TRandomState& state) {
    char text[80];
    std::snprintf(text, sizeof text, "%llx:%llx:%llx:%llx", static_cast<unsigned long long>(state.words[0]),
                  static_cast<unsigned long long>(state.words[1]), static_cast<unsigned long long>(state.words[2]),
                  static_cast<unsigned long long>(state.words[3]));
    return text;
}

// The statistics rows of one run, without the run's number.
std::string RowsOfRun(const std::string& out, const std::string& run) {
    std::string rows;
    for (const std::string& line : Split(out.substr(0, out.find("\n\n")), '\n')) {
        const std::vector<std::string> cells = Split(line, '\t');
        if (cells.size() < 2 || cells[0] != run) continue;
        rows += line.substr(line.find('\t')) + "\n";
    }
    return rows;
}

// --state starts the run from a generator state: the fixed initial state
// is the run without a seed, and the state a session's first run leaves is
// that session's second run, as the window's second run on screen.
TEST(ToolGa, RunsFromAGeneratorState) {
    ASSERT_EQ(Tool({"--state", "9E3779B97F4A7C15:0xbf58476d1ce4e5b9:94d049bb133111eb:2545F4914F6CDD1D"}).out,
              Tool({}).out);
    const std::vector<std::string> shape = {"--population", "7", "--length", "6", "--selection", "tournament:3"};
    tolvane::ResetRandom();
    {
        tolvane::ga::TAjustes settings;
        settings.TamPoblacion = 7;
        settings.LongCromosoma = 6;
        settings.Operadores.Seleccion = tolvane::ga::TSeleccion::Torneo;
        settings.Operadores.TamTorneo = 3;
        tolvane::ga::TGenetico ag;
        tolvane::ga::TFormulaFija formula("x^2", {0, 15});
        tolvane::ga::TCorrida run(ag, formula, settings);
        run.Inicializar();
        while (!run.Terminada()) run.SiguienteDeLaCorrida();
    }
    const std::string afterRun1 = Hex(tolvane::SaveRandom());
    std::vector<std::string> session = shape, fromState = shape;
    session.insert(session.end(), {"--runs", "2"});
    fromState.insert(fromState.end(), {"--state", afterRun1});
    const std::string second = RowsOfRun(Tool(session).out, "2");
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(RowsOfRun(Tool(fromState).out, "1"), second);
    // With threads, run 1 starts from the state, the others from their seeds.
    fromState.insert(fromState.end(), {"--runs", "3", "--jobs", "2"});
    EXPECT_EQ(RowsOfRun(Tool(fromState).out, "1"), second);

    for (const char* bad :
         {"1:2:3", "1:2:3:4:5", "0:0:0:0", "1:2:3:g", "1:2::4", "12345678901234567:1:1:1", "0x:1:1:1"}) {
        SCOPED_TRACE(bad);
        const TProcessResult r = Tool({"--state", bad});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("tolvane-ga: --state must be four words of up to 16 hexadecimal digits, "
                                     "W0:W1:W2:W3, not all zero (the generator's state); got '") +
                             bad + "'\n");
    }
}

// The lessons in docs/lessons open in the tool as they are.
TEST(ToolGa, TheLessonsRun) {
    for (const char* lesson : {"selection-pressure", "premature-convergence", "narrow-peak"}) {
        SCOPED_TRACE(lesson);
        const std::string path = std::string(TOLVANE_SOURCE_DIR) + "/docs/lessons/" + lesson + ".tolvane";
        const TProcessResult r = Tool({"--settings", path, "--format", "csv"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_GT(Tables(r.out, ',')[0].size(), 10u);
    }
}

TEST(ToolGa, RunsRepeatFromTheSameStart) {
    const std::vector<std::string> seeded = {"--runs", "3", "--seed", "5", "--individuals"};
    const TProcessResult a = Tool(seeded);
    const TProcessResult b = Tool(seeded);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    const TProcessResult unseeded = Tool({"--runs", "3", "--individuals"});
    EXPECT_NE(unseeded.out, a.out);
    EXPECT_EQ(Tool({"--runs", "3", "--individuals"}).out, unseeded.out) << "the fixed initial state";
    EXPECT_NE(Tool({"--runs", "3", "--seed", "6", "--individuals"}).out, a.out);

    // The second run differs from the first.
    const auto tables = Tables(a.out, '\t');
    for (int g = 1; g <= 11; ++g) {
        std::vector<std::string> first = tables[0][g], second = tables[0][g + 11];
        EXPECT_EQ(second[0], "2");
        first.erase(first.begin());
        second.erase(second.begin());
        if (first != second) return;
    }
    ADD_FAILURE() << "run 2 repeats run 1";
}

TEST(ToolGa, GenerationsOfARun) {
    for (const auto& [generations, rows] : {std::pair{"0", 2}, {"1", 2}, {"10", 11}, {"3", 4}}) {
        SCOPED_TRACE(generations);
        const TProcessResult r = Tool({"--generations", generations, "--format", "csv"});
        const auto tables = Tables(r.out, ',');
        ASSERT_EQ(tables.size(), 1u);
        ASSERT_EQ(tables[0].size(), 1u + rows);
        EXPECT_EQ(tables[0].back()[1], std::to_string(rows));
    }
}

TEST(ToolGa, HelpAndVersion) {
    const TProcessResult help = Tool({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--formula",       "--min",         "--max",          "--population",    "--length",
                               "--crossover",     "--mutation",    "--generations",  "--scaling",       "--selection",
                               "roulette",        "sus",           "tournament[:K]", "rank[:S]",        "--elitism",
                               "--recombination", "one-point",     "two-point",      "uniform",         "--coding",
                               "binary",          "gray",          "--settings",     "--save-settings", "--note",
                               "--state",         "--seed",        "--runs",         "--jobs",          "--compare",
                               "--format",        "--individuals", "--output",       "--plot",          "--help",
                               "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const TProcessResult version = Tool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tolvane-ga ") + TOLVANE_VERSION + "\n");
}

// Pictures of one run and of several, as PNG and SVG, without a display
// and without a word on standard error.
TEST(ToolGa, PicturesWithoutADisplay) {
    const std::string base = tool_process::TempPath("plot");
    for (const char* runs : {"1", "5"}) {
        for (const char* kind : {".png", ".svg"}) {
            SCOPED_TRACE(std::string(runs) + kind);
            const std::string path = base + kind;
            const TProcessResult r = Tool({"--runs", runs, "--plot", path, "--output", "/dev/null"},
                                          {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            const std::string picture = tool_process::ReadFile(path);
            std::remove(path.c_str());
            if (std::string(kind) == ".png") {
                ASSERT_GT(picture.size(), 24u);
                EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
                auto be32 = [&](std::size_t at) {
                    return (unsigned char)picture[at] << 24 | (unsigned char)picture[at + 1] << 16 |
                           (unsigned char)picture[at + 2] << 8 | (unsigned char)picture[at + 3];
                };
                EXPECT_EQ(be32(16), 800u);
                EXPECT_EQ(be32(20), 500u);
            } else {
                EXPECT_NE(picture.find("<svg"), std::string::npos);
                EXPECT_NE(picture.find(">Generaciones<"), std::string::npos);
                EXPECT_NE(picture.find(">Fitness<"), std::string::npos);
                EXPECT_NE(picture.find("fill=\"#ff0000\""), std::string::npos) << "the best fitness in red";
            }
        }
    }
    // The comparison of settings, also without a display.
    const std::string path = base + ".png";
    const TProcessResult r =
        Tool({"--compare", "--mutation", "0.01,0.1,0.3", "--runs", "5", "--plot", path, "--output", "/dev/null"},
             {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(tool_process::ReadFile(path).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::remove(path.c_str());
    // Twelve settings of two options: the legend names the options once and
    // each setting by its values, every entry whole, in the rows it needs.
    const std::string svg = base + ".svg";
    const std::vector<std::string> spanish = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=C.UTF-8"};
    const TProcessResult twelve = Tool({"--compare", "--crossover", "0.25,0.5", "--mutation",
                                        "0.001,0.005,0.01,0.05,0.1,0.125", "--plot", svg, "--output", "/dev/null"},
                                       spanish);
    EXPECT_EQ(twelve.status, 0) << twelve.err;
    const std::string picture = tool_process::ReadFile(svg);
    EXPECT_NE(picture.find(">Pro Cruce, Pro Mut:<"), std::string::npos) << "the main window's captions";
    for (const char* crossover : {"0.25", "0.5"})
        for (const char* mutation : {"0.001", "0.005", "0.01", "0.05", "0.1", "0.125"}) {
            const std::string entry = std::string(">") + crossover + ", " + mutation + "<";
            EXPECT_NE(picture.find(entry), std::string::npos) << entry << " in the legend";
        }
    EXPECT_EQ(picture.find("\xE2\x80\xA6"), std::string::npos) << "no entry cut short with an ellipsis";
    EXPECT_EQ(picture.find("Pro Mu<"), std::string::npos);
    std::remove(svg.c_str());
    std::remove(base.c_str());
}

// A picture speaks one language: its legend names the compared options
// and the operators' choices as the windows do, in the title's language
// (Spanish for the C locale, as the window), never the options' own names.
TEST(ToolGa, ThePicturesLegendSpeaksTheTitlesLanguage) {
    const std::string base = tool_process::TempPath("legend");
    const std::string svg = base + ".svg";
    const std::vector<std::string> spanish = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=C.UTF-8"};
    const std::vector<std::string> english = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"};
    struct Row {
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    };
    const std::vector<std::string> operators = {
        "--selection", "roulette,tournament:4,sus,rank:1.25", "--elitism", "0,1", "--coding", "binary,gray"};
    std::vector<std::string> withEnglish = operators;
    withEnglish.insert(withEnglish.end(), {"--lang", "en"});
    const Row rows[] = {
        {operators,
         spanish,
         {">Fitness Máximo: mediana", ">Selección, Élite, Codificación:<", ">Ruleta, 0, Binaria<",
          ">Torneo de 4, 1, Gray<", ">Muestreo universal, 0, Binaria<", ">Rango lineal, presión 1.25, 1, Gray<"},
         {"selection", "elitism", ">coding", ", coding", "roulette", "tournament", "binary<", "Maximum"}},
        {operators,
         english,
         {">Maximum Fitness: median", ">Selection, Elite, Coding:<", ">Roulette wheel, 0, Binary<",
          ">Tournament of 4, 1, Gray<", ">Universal sampling, 0, Binary<", ">Linear ranking, pressure 1.25, 1, Gray<"},
         {"Selección", "Ruleta", "Torneo", "Máximo"}},
        {withEnglish, spanish, {">Selection, Elite, Coding:<", ">Tournament of 4, 1, Gray<"}, {"Torneo"}},
        {{"--recombination", "one-point,two-point,uniform", "--population", "10,20"},
         spanish,
         {">Recombinación, Tamaño Población:<", ">Un punto, 10<", ">Dos puntos, 20<", ">Uniforme, 10<"},
         {"one-point", "population"}},
        {{"--min", "-1,0", "--max", "2", "--generations", "5,6", "--length", "6,7"},
         english,
         {">X Min, Generations, String length:<", ">-1, 5, 6<", ">0, 6, 7<"},
         {}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = {"--compare", "--runs", "2",        "--generations", "5",
                                         "--plot",    svg,      "--output", "/dev/null"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        SCOPED_TRACE(row.args[0] + " " + row.env.back());
        const TProcessResult r = Tool(args, row.env);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string picture = tool_process::ReadFile(svg);
        for (const std::string& text : row.shown) EXPECT_NE(picture.find(text), std::string::npos) << text;
        for (const std::string& text : row.absent) EXPECT_EQ(picture.find(text), std::string::npos) << text;
    }
    std::remove(svg.c_str());
    std::remove(base.c_str());
}

// The tool's messages are English, the system's reasons in them too,
// whatever the locale's language.
TEST(ToolGa, TheSystemsReasonsAreEnglishInAnyLocale) {
    const std::vector<std::string> spanish = {"LANGUAGE=", "LC_ALL=es_ES.UTF-8"};
    struct Row {
        std::vector<std::string> args;
        std::string err;
    };
    const Row rows[] = {
        {{"--output", "/nonexistent/rows.tsv"},
         "tolvane-ga: cannot open /nonexistent/rows.tsv: No such file or directory\n"},
        {{"--save-settings", "/nonexistent/x.tolvane"},
         "tolvane-ga: cannot write /nonexistent/x.tolvane: No such file or directory\n"},
        {{"--settings", "/nonexistent/x.tolvane"},
         "tolvane-ga: --settings /nonexistent/x.tolvane: cannot open the file: No such file or directory\n"},
    };
    for (const Row& row : rows) {
        const TProcessResult r = Tool(row.args, spanish);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, row.err);
    }
    if (::access("/dev/full", W_OK) == 0) {
        const TProcessResult rows = Tool({"--output", "/dev/full", "--generations", "2"}, spanish);
        EXPECT_EQ(rows.status, 1);
        EXPECT_EQ(rows.err, "tolvane-ga: cannot write /dev/full: No space left on device\n");
    }
}

// A run file's notes by language go through --settings and
// --save-settings whole; --note puts one plain note in their place.
TEST(ToolGa, TheNotesByLanguageAreKept) {
    const std::string in = tool_process::TempPath("notes-in.tolvane");
    const std::string out = tool_process::TempPath("notes-out.tolvane");
    {
        std::ofstream file(in);
        file << R"({"population": 8, "note": {"es": "Léame.", "en": "Read me."}})";
    }
    ASSERT_EQ(Tool({"--settings", in, "--length", "5", "--save-settings", out}).status, 0);
    tolvane::ga::TArchivoCorrida a;
    tolvane::ga::TErrorArchivo error;
    ASSERT_TRUE(tolvane::ga::LeerArchivoCorrida(out, a, error)) << error.Texto();
    EXPECT_EQ(a.Notas, (tolvane::ga::TNotas{{"en", "Read me."}, {"es", "Léame."}}));
    EXPECT_FALSE(a.Nota);
    EXPECT_EQ(a.LongCromosoma, 5);
    ASSERT_EQ(Tool({"--settings", in, "--note", "One.", "--save-settings", out}).status, 0);
    ASSERT_TRUE(tolvane::ga::LeerArchivoCorrida(out, a, error)) << error.Texto();
    EXPECT_TRUE(a.Notas.empty());
    EXPECT_EQ(a.Nota, "One.");
    std::remove(in.c_str());
    std::remove(out.c_str());
}

// A run of tolvane-ga with its standard output on a pipe the test reads.
// The run is far longer than any test: it ends when the test closes the
// pipe, as "tolvane-ga | head" ends when head has had enough.
struct TPipedRun {
    pid_t pid = -1;
    int out = -1;  // the reading end of standard output

    TPipedRun(pid_t pid_, int out_) : pid(pid_), out(out_) {}
    TPipedRun(const TPipedRun&) = delete;
    TPipedRun& operator=(const TPipedRun&) = delete;
    // A test that stops half-way leaves no run behind.
    ~TPipedRun() {
        if (out >= 0) ::close(out);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Reads what is there of the output: how much, 0 once there is no more.
    std::size_t Drain() const {
        char buffer[1 << 16];
        const ssize_t n = ::read(out, buffer, sizeof buffer);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // Closes the pipe; the run stops at its next write.  Its wait status.
    int End() {
        ::close(out);
        out = -1;
        int status = -1;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }
};

const std::vector<std::string> kEndlessJob = {"--population", "100", "--length", "10", "--generations", "2000000000"};

[[noreturn]] void ExecTool(const std::vector<std::string>& job) {
    std::vector<std::string> args = {kTool};
    args.insert(args.end(), job.begin(), job.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(kTool.c_str(), argv.data());
    ::_exit(127);
}

// The progress line shows on a terminal once the work takes more than a
// second, and is cleared when the work ends; on a file nothing ever shows.
// Both runs go at once, the one on a file started first: once the terminal
// shows its line, the run on the file has been breeding for more than a
// second of its own, and it breeds a while longer before it is ended.
// Nothing here depends on how fast the machine is: the test waits for the
// line, not for a time.
TEST(ToolGa, ProgressOnlyOnATerminal) {
    int outPipe[2];
    const std::string err = tool_process::TempPath("progress");
    ASSERT_EQ(::pipe2(outPipe, O_CLOEXEC), 0);
    std::fflush(nullptr);
    TPipedRun onFile(::fork(), outPipe[0]);
    ASSERT_GE(onFile.pid, 0);
    if (onFile.pid == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::dup2(outPipe[1], 1);
        ExecTool(kEndlessJob);
    }
    ::close(outPipe[1]);
    // Its first output comes after it has started counting its time.
    ASSERT_GT(onFile.Drain(), 0u);

    ASSERT_EQ(::pipe2(outPipe, O_CLOEXEC), 0);
    int terminal = -1;
    TPipedRun onTerminal(::forkpty(&terminal, nullptr, nullptr, nullptr), outPipe[0]);
    ASSERT_GE(onTerminal.pid, 0);
    if (onTerminal.pid == 0) {
        ::dup2(outPipe[1], 1);
        ExecTool(kEndlessJob);
    }
    ::close(outPipe[1]);

    // Both outputs drained until the terminal shows the progress line; the
    // deadline only keeps a broken tool from holding the test for hours.
    std::string seen;
    auto readTerminal = [&] {
        char buffer[256];
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n > 0) seen.append(buffer, n);
        return n > 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (seen.find(" generations/s") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd fds[] = {{terminal, POLLIN, 0}, {onTerminal.out, POLLIN, 0}, {onFile.out, POLLIN, 0}};
        ASSERT_GE(::poll(fds, 3, 1000), 0);
        if (fds[0].revents && !readTerminal()) break;
        if (fds[1].revents && onTerminal.Drain() == 0) break;
        if (fds[2].revents) {
            ASSERT_GT(onFile.Drain(), 0u) << "the run on a file ended by itself";
        }
    }
    ASSERT_NE(seen.find(" generations/s"), std::string::npos) << "no progress line: " << seen;
    // The run on the file breeds on: four times its output buffer more, of
    // which all but what the pipe and the buffer held was bred after the
    // line showed on the terminal.
    for (std::size_t more = 0; more < 4 * 65536;) {
        const std::size_t n = onFile.Drain();
        ASSERT_GT(n, 0u) << "the run on a file ended by itself";
        more += n;
    }

    // The terminal's reader has had enough: the run clears its line, ends.
    int status = onTerminal.End();
    while (readTerminal()) {  // until its side of the terminal closes
    }
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(seen.substr(0, 1), "\r");
    EXPECT_NE(seen.find("tolvane-ga: run 1 of 1, generation "), std::string::npos) << seen;
    EXPECT_NE(seen.find(" of 2000000001, "), std::string::npos) << seen;
    // Cleared at the end: the last line is blanked and the cursor back at its start.
    const size_t last = seen.rfind('\r', seen.size() - 2);
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(seen.back(), '\r');
    EXPECT_EQ(seen.find_first_not_of(' ', last + 1), seen.size() - 1) << "the line is not cleared";

    // On a file: nothing, however long it ran.
    status = onFile.End();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(tool_process::ReadFile(err), "");
    std::remove(err.c_str());
}

}  // namespace
