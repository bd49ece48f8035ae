#include "tools/GaOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <iterator>
#include <system_error>
#include <utility>

#include "ga/Esquemas.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"

namespace tolvane::gatool {

namespace {

[[noreturn]] void Refuse(const std::string& option, const std::string& accepted, const std::string& text) {
    throw TOptionError(option + " must be " + accepted + "; got '" + text + "'");
}

// A whole number as the window's integer fields read it (StrToInt), within
// low .. high.
std::int32_t Whole(const std::string& option, const std::string& text, ga::TRango range) {
    const std::string accepted =
        "a whole number from " + std::to_string(range.Menor) + " to " + std::to_string(range.Mayor);
    std::int32_t value;
    try {
        value = ga::LeerEntero(text);
    } catch (const Exception&) {
        Refuse(option, accepted, text);
    }
    if (!range.Contiene(value)) Refuse(option, accepted, text);
    return value;
}

// A probability as the window reads and checks it: the extended value
// within 0 .. 1, then rounded to single precision.
float Probability(const std::string& option, const std::string& text) {
    try {
        if (!ga::ProbabilidadFueraDeRango(text)) return ga::LeerProbabilidad(text);
    } catch (const Exception&) {
    }
    Refuse(option, "a number from 0 to 1", text);
}

// A bound of the interval as the window reads it at each decoding.
long double Bound(const std::string& option, const std::string& text) {
    try {
        return ga::LeerCota(text);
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

const char* const kFlags[] = {"--scaling", "--individuals", "--compare", "--help", "-h", "--version"};
const char* const kValued[] = {"--formula",     "--min",  "--max",  "--population", "--length",
                               "--crossover",   "--mutation", "--generations", "--seed", "--runs",
                               "--jobs",        "--format",   "--output",      "--plot",        "--trace",    "--lang",
                               "--schema"};

bool OneOf(const std::string& name, const char* const* first, const char* const* last) {
    return std::any_of(first, last, [&](const char* option) { return name == option; });
}

// The options --compare takes as lists.
const char* const kComparable[] = {"--population", "--length", "--crossover", "--mutation",
                                   "--generations", "--min", "--max"};

// One comparable option's value into a run's parameters, read and checked
// as the window reads its field.
void SetComparable(const std::string& name, const std::string& value, ga::TAjustes& s, ga::TIntervalo& interval) {
    if (name == "--min") interval.Min = Bound(name, value);
    else if (name == "--max") interval.Max = Bound(name, value);
    else if (name == "--population") s.TamPoblacion = Whole(name, value, ga::kRangoPoblacion);
    else if (name == "--length") s.LongCromosoma = Whole(name, value, ga::kRangoLongitud);
    else if (name == "--crossover") s.ProbCruce = Probability(name, value);
    else if (name == "--mutation") s.ProbMutacion = Probability(name, value);
    else if (name == "--generations") s.MaxGeneraciones = Whole(name, value, ga::kRangoGeneraciones);
}

std::vector<std::string> CommaList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    for (std::size_t comma; (comma = text.find(',', at)) != std::string::npos; at = comma + 1)
        items.push_back(text.substr(at, comma - at));
    items.push_back(text.substr(at));
    return items;
}

std::string WithoutBlanks(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
}

// Whether --compare stands among the options (and not as another option's
// value), so that the lists can be read as they come.
bool AsksToCompare(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--compare") return true;
        if (OneOf(args[i], std::begin(kValued), std::end(kValued))) ++i;
    }
    return false;
}

// The combinations --compare cannot make sense of.
void CheckComparison(const TOptions& o) {
    if (!o.compare || o.help || o.version) return;
    if (o.compared.empty())
        throw TOptionError("--compare needs an option with several values, such as --mutation 0.001,0.01,0.05");
    if (o.individuals) throw TOptionError("--compare cannot be used with --individuals");
    if (!o.trace.empty()) throw TOptionError("--compare cannot be used with --trace");
}

// Why a list of schemata does not fit chromosomes of `length` genes, in
// the tool's words; "" when every schema fits.
std::string SchemaFault(const std::string& list, std::int32_t length) {
    const ga::TListaEsquemas read = ga::LeerEsquemas(list, length);
    if (!read.Aceptada()) {
        const ga::TErrorEsquema& e = *read.Error;
        const std::string which = "--schema: schema " + std::to_string(e.Numero);
        switch (e.Falla) {
            case ga::TFallaEsquema::Vacio: return which + " of '" + list + "' is empty";
            case ga::TFallaEsquema::Caracter:
                return which + " '" + e.Esquema + "' has '" + e.Caracter + "' at position " +
                       std::to_string(e.Posicion) + ", where only 0, 1 or * may stand";
            case ga::TFallaEsquema::Longitud:
                return which + " '" + e.Esquema + "' has " + std::to_string(e.Longitud) +
                       " genes, but the chromosome has " + std::to_string(e.Esperada) + " (--length)";
        }
    }
    if (read.Esquemas.empty()) return "--schema needs at least one schema of 0, 1 and *, such as 1**0";
    return "";
}

// The schemata against the chromosome's length: that of the options, and
// every length --compare runs.
void CheckSchemata(TOptions& o) {
    if (!o.schema) return;
    std::vector<std::int32_t> lengths{o.settings.LongCromosoma};
    if (o.compare)
        for (const TSetting& setting : ComparedSettings(o)) lengths.push_back(setting.settings.LongCromosoma);
    for (const std::int32_t length : lengths)
        if (const std::string fault = SchemaFault(o.schemaList, length); !fault.empty())
            throw TOptionError(fault);
    o.schemata = ga::LeerEsquemas(o.schemaList, o.settings.LongCromosoma).Esquemas;
}

// Two file names that reach one regular file: the same file when both
// exist (device and inode), otherwise the same path once made absolute,
// normalised and with the links of its existing part resolved.  Devices
// such as /dev/null take any number of outputs.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path pa(a), pb(b);
    const fs::file_status sa = fs::status(pa, error), sb = fs::status(pb, error);
    if (fs::exists(sa) && fs::exists(sb)) {
        if (!fs::is_regular_file(sa) || !fs::is_regular_file(sb)) return false;
        const bool same = fs::equivalent(pa, pb, error);
        return !error && same;
    }
    const auto normal = [](const fs::path& p) {
        std::error_code e;
        fs::path full = fs::weakly_canonical(fs::absolute(p, e), e);
        if (e) full = fs::absolute(p, e).lexically_normal();
        return full;
    };
    return normal(pa) == normal(pb);
}

// Each output file once: two outputs into one file would leave only one of
// them, or both cut into each other.
void CheckDistinctOutputs(const TOptions& o) {
    const std::pair<const char*, const std::string*> files[] = {
        {"--output", &o.output}, {"--trace", &o.trace}, {"--plot", &o.plot}};
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (!files[i].second->empty() && !files[j].second->empty() &&
                SameFile(*files[i].second, *files[j].second))
                throw TOptionError(std::string(files[i].first) + " and " + files[j].first +
                                   " name the same file (" + *files[i].second + ", " + *files[j].second +
                                   "); give each its own");
}

}  // namespace

std::vector<TSetting> ComparedSettings(const TOptions& o) {
    std::vector<TSetting> all{{o.settings, o.interval, {}}};
    for (const TOptions::TCompared& option : o.compared) {
        std::vector<TSetting> more;
        for (const TSetting& setting : all) {
            for (const std::string& value : option.values) {
                TSetting one = setting;
                SetComparable("--" + option.name, value, one.settings, one.interval);
                one.values.push_back(value);
                more.push_back(one);
            }
        }
        all.swap(more);
    }
    return all;
}

std::string SettingLabel(const TOptions& o, const TSetting& setting) {
    std::string label;
    for (std::size_t k = 0; k < o.compared.size() && k < setting.values.size(); ++k)
        label += (k ? " " : "") + o.compared[k].name + "=" + setting.values[k];
    return label;
}

TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions o;
    // The defaults go through the same conversions as typed values.
    o.settings.ProbCruce = Probability("--crossover", "0.6");
    o.settings.ProbMutacion = Probability("--mutation", "0.033");
    o.compare = AsksToCompare(args);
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
            if (name == "--scaling") o.settings.Operadores.Escalado = true;
            else if (name == "--individuals") o.individuals = true;
            else if (name == "--compare") o.compare = true;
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
        if (OneOf(name, std::begin(kComparable), std::end(kComparable))) {
            // The last value given counts, a list as a single value.
            const std::string bare = name.substr(2);
            o.compared.erase(std::remove_if(o.compared.begin(), o.compared.end(),
                                            [&](const TOptions::TCompared& c) { return c.name == bare; }),
                             o.compared.end());
            const std::vector<std::string> items = o.compare ? CommaList(value) : std::vector<std::string>{value};
            for (const std::string& item : items) SetComparable(name, item, o.settings, o.interval);
            if (items.size() > 1) {
                o.compared.push_back({bare, {}});
                for (const std::string& item : items) o.compared.back().values.push_back(WithoutBlanks(item));
            }
        } else if (name == "--formula") {
            // Line breaks and tabs count as spaces, as in the equation
            // window's formula field.
            o.formula = BreaksToBlanks(value);
        }
        else if (name == "--seed") {
            o.seed = Seed(value);
            o.seeded = true;
        } else if (name == "--runs") o.runs = Whole(name, value, {1, std::numeric_limits<std::int32_t>::max()});
        else if (name == "--jobs") o.jobs = Whole(name, value, {1, kMaxJobs});
        else if (name == "--format") o.format = Format(value);
        else if (name == "--output") {
            if (value.empty()) throw TOptionError("--output needs a file name");
            o.output = value;
        } else if (name == "--lang") {
            if (value != "es" && value != "en") Refuse(name, "es or en", value);
            o.lang = value;
        } else if (name == "--schema") {
            // Read once the chromosome's length is known.
            o.schema = true;
            o.schemaList = value;
        } else if (name == "--trace") {
            if (value.empty()) throw TOptionError("--trace needs a file name");
            o.trace = value;
        } else if (name == "--plot") {
            if (!EndsWith(value, ".png") && !EndsWith(value, ".svg"))
                Refuse(name, "a file name ending in .png or .svg", value);
            o.plot = value;
        }
    }
    CheckComparison(o);
    if (!o.help && !o.version) CheckSchemata(o);
    CheckDistinctOutputs(o);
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
  --runs N             N runs (default 1); without --seed, --jobs and
                       --compare, one after the other on one generator, as
                       Inicializar and Correr pressed N times in one session
  --jobs N             spread the runs over N threads, 1 to 256 (default:
                       the number of processors); with --seed, --jobs or
                       --compare each run has a generator of its own, seeded
                       from the seed and the run's number, so the output is
                       the same for any N (man tolvane-ga tells how)

Comparing settings:
  --compare            run every combination of the values given as comma
                       lists to --population, --length, --crossover,
                       --mutation, --generations, --min and --max (as
                       --mutation 0.001,0.01,0.05), each --runs times with
                       the seeds single runs use, and write per setting and
                       generation the median, quartiles, best and worst of
                       the best fitness, then the generation at which each
                       median first reaches its final value; --plot draws
                       each setting's median with its quartiles

The output:
  --format F           tsv (default), csv, or text (the window's columns)
  --individuals        also a table of every individual of every generation
  --schema H[,H...]    also a table of each schema H (0, 1 and *, as long as
                       the chromosome, as 1**0,*1*1) in every generation:
                       its order, defining length, instances, their average
                       raw fitness and the schema theorem's lower bound on
                       the next generation's expected instances (man
                       tolvane-ga gives the formula); with --compare, the
                       median instances per setting and generation
  --output FILE        write to FILE instead of standard output
  --plot FILE          draw the maximum and average fitness per generation
                       into FILE.png or FILE.svg (with several runs: the
                       median best fitness, its range and the median average)
  --trace FILE         write to FILE how each generation was made: one JSON
                       object per line (JSON Lines) with the parents, every
                       spin of the wheel, every pair with its cut and the
                       genes mutation flipped, and the offspring
  --lang es|en         the language of the text format's words and of the
                       pictures, as the window's --lang; without it the
                       desktop's preferred languages decide, as for the
                       window (the TSV and CSV headers never change)
  --help               show this help and end
  --version            show the version and end

Numbers on the command line take a point as the decimal separator.  The
tables write each real in the shortest form that reads back as the same
double; the text format writes them as the window shows them, with the
locale's decimal separator.

Exit status: 0 done, or standard output closed by its reader (as by head),
which ends the work quietly; 1 a run failed or the output could not be
written; 2 a bad option, formula or output file (two of --output, --trace
and --plot naming the same file among them).
)";
}

}  // namespace tolvane::gatool
