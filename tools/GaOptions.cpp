#include "tools/GaOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "rtl/Convert.h"
#include "rtl/Errors.h"

namespace tolvane::gatool {

namespace {

// The largest number of generations whose run length (one more than it)
// still fits the generation counter.
constexpr std::int32_t kMaxGenerations = std::numeric_limits<std::int32_t>::max() - 1;

[[noreturn]] void Refuse(const std::string& option, const std::string& accepted, const std::string& text) {
    throw TOptionError(option + " must be " + accepted + "; got '" + text + "'");
}

// A whole number as the window's integer fields read it (StrToInt), within
// low .. high.
std::int32_t Whole(const std::string& option, const std::string& text, std::int32_t low, std::int32_t high) {
    const std::string accepted = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    std::int32_t value;
    try {
        value = StrToInt(text);
    } catch (const Exception&) {
        Refuse(option, accepted, text);
    }
    if (value < low || value > high) Refuse(option, accepted, text);
    return value;
}

// A probability as the window reads and checks it: the extended value
// within 0 .. 1, then rounded to single precision.
float Probability(const std::string& option, const std::string& text) {
    try {
        const long double value = StrToFloat(text);
        if (value >= 0 && value <= 1) return RoundToSingle(value);
    } catch (const Exception&) {
    }
    Refuse(option, "a number from 0 to 1", text);
}

// A bound of the interval as the window reads it at each decoding.
long double Bound(const std::string& option, const std::string& text) {
    try {
        return RoundToDouble(StrToFloat(text));
    } catch (const Exception&) {
        Refuse(option, "a real number within the double range", text);
    }
}

// Any seed the generator takes: decimal digits, blanks around allowed.
std::uint64_t Seed(const std::string& text) {
    const std::string accepted =
        "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max());
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) Refuse("--seed", accepted, text);
    ++end;
    std::uint64_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) Refuse("--seed", accepted, text);
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last) Refuse("--seed", accepted, text);
    return value;
}

TFormat Format(const std::string& text) {
    if (text == "tsv") return TFormat::Tsv;
    if (text == "csv") return TFormat::Csv;
    if (text == "text") return TFormat::Text;
    Refuse("--format", "one of tsv, csv, text", text);
}

bool EndsWith(std::string text, const std::string& tail) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const char* const kFlags[] = {"--scaling", "--individuals", "--help", "-h", "--version"};
const char* const kValued[] = {"--formula",     "--min",  "--max",  "--population", "--length",
                               "--crossover",   "--mutation", "--generations", "--seed", "--runs",
                               "--jobs",        "--format",   "--output",      "--plot",        "--trace"};

bool OneOf(const std::string& name, const char* const* first, const char* const* last) {
    return std::any_of(first, last, [&](const char* option) { return name == option; });
}

}  // namespace

TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions o;
    // The defaults go through the same conversions as typed values.
    o.settings.ProbCruce = Probability("--crossover", "0.6");
    o.settings.ProbMutacion = Probability("--mutation", "0.033");
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inline_value = false;
        if (name.rfind("--", 0) == 0) {
            if (const std::size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                inline_value = true;
            }
        }
        if (OneOf(name, std::begin(kFlags), std::end(kFlags))) {
            if (inline_value) throw TOptionError(name + " takes no value");
            if (name == "--scaling") o.settings.Escalar = true;
            else if (name == "--individuals") o.individuals = true;
            else if (name == "--version") o.version = true;
            else o.help = true;
            continue;
        }
        if (!OneOf(name, std::begin(kValued), std::end(kValued))) {
            if (name.rfind("-", 0) == 0 && name.size() > 1)
                throw TOptionError("unknown option '" + args[i] + "' (tolvane-ga --help lists the options)");
            throw TOptionError("unexpected argument '" + args[i] + "' (tolvane-ga --help lists the options)");
        }
        if (!inline_value) {
            if (i + 1 >= args.size()) throw TOptionError(name + " needs a value");
            value = args[++i];
        }
        if (name == "--formula") o.formula = value;
        else if (name == "--min") o.interval.Min = Bound(name, value);
        else if (name == "--max") o.interval.Max = Bound(name, value);
        else if (name == "--population") o.settings.TamPoblacion = Whole(name, value, 1, ga::kMaxPoblacion);
        else if (name == "--length")
            o.settings.LongCromosoma = Whole(name, value, ga::kMinLongitud, ga::kMaxLongitud);
        else if (name == "--crossover") o.settings.ProbCruce = Probability(name, value);
        else if (name == "--mutation") o.settings.ProbMutacion = Probability(name, value);
        else if (name == "--generations") o.settings.MaxGeneraciones = Whole(name, value, 0, kMaxGenerations);
        else if (name == "--seed") {
            o.seed = Seed(value);
            o.seeded = true;
        } else if (name == "--runs") o.runs = Whole(name, value, 1, std::numeric_limits<std::int32_t>::max());
        else if (name == "--jobs") o.jobs = Whole(name, value, 1, kMaxJobs);
        else if (name == "--format") o.format = Format(value);
        else if (name == "--output") {
            if (value.empty()) throw TOptionError("--output needs a file name");
            o.output = value;
        } else if (name == "--trace") {
            if (value.empty()) throw TOptionError("--trace needs a file name");
            o.trace = value;
        } else if (name == "--plot") {
            if (!EndsWith(value, ".png") && !EndsWith(value, ".svg"))
                Refuse(name, "a file name ending in .png or .svg", value);
            o.plot = value;
        }
    }
    return o;
}

std::string HelpText() {
    return R"(Usage: tolvane-ga [OPTION]...
Runs the simple genetic algorithm of Tolvane's main window without a window
and writes every generation's statistics (and, if asked, its population).

The algorithm (the main window's fields):
  --formula TEXT       the function of x to maximise (default x^2)
  --min X, --max X     the interval the chromosomes are decoded into
                       (default 0 and 15)
  --population N       individuals, 1 to 100 (default 6)
  --length N           genes per chromosome, 2 to 10 (default 4)
  --crossover P        crossover probability, 0 to 1 (default 0.6)
  --mutation P         mutation probability, 0 to 1 (default 0.033)
  --generations N      generations, 0 or more (default 10): a run breeds
                       generations 1 to N+1, and 1 to 2 for 0
  --scaling            linear fitness scaling (the window's "Escalar")

The runs:
  --seed N             seed the random generator with N (0 or more) before
                       the first run; without it the generator starts from
                       the program's fixed initial state
  --runs N             N runs (default 1); without --seed and --jobs, one
                       after the other on one generator, as Inicializar and
                       Correr pressed N times in one session
  --jobs N             spread the runs over N threads, 1 to 256 (default
                       with --seed: the number of processors); with --seed
                       or --jobs each run has a generator of its own, seeded
                       from the seed and the run's number, so the output is
                       the same for any N (man tolvane-ga tells how)

The output:
  --format F           tsv (default), csv, or text (the window's columns)
  --individuals        also a table of every individual of every generation
  --output FILE        write to FILE instead of standard output
  --plot FILE          draw the maximum and average fitness per generation
                       into FILE.png or FILE.svg (with several runs: the
                       median best fitness, its range and the median average)
  --trace FILE         write to FILE how each generation was made: one JSON
                       object per line (JSON Lines) with the parents, every
                       spin of the wheel, every pair with its cut and the
                       genes mutation flipped, and the offspring
  --help               show this help and end
  --version            show the version and end

Numbers on the command line take a point as the decimal separator.  The
tables write each real in the shortest form that reads back as the same
double; the text format writes them as the window shows them, with the
locale's decimal separator.

Exit status: 0 done, or standard output closed by its reader (as by head),
which ends the work quietly; 1 a run failed or the output could not be
written; 2 a bad option, formula or output file.
)";
}

}  // namespace tolvane::gatool
