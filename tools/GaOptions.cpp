#include "tools/GaOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <iterator>
#include <system_error>
#include <tuple>
#include <utility>

#include "ga/Archivo.h"
#include "ga/Esquemas.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"

namespace tolvane::gatool {

namespace {

[[noreturn]] void Refuse(const std::string& option, const std::string& accepted, const std::string& text) {
    throw TOptionError(option + " must be " + accepted + "; got '" + text + "'");
}

// A whole number as the window's integer fields read it (StrToInt), within
// low .. high; `why` tells where the bounds come from when they are not
// fixed.
std::int32_t Whole(const std::string& option, const std::string& text, ga::TRango range, const std::string& why = "") {
    const std::string accepted =
        "a whole number from " + std::to_string(range.Menor) + " to " + std::to_string(range.Mayor) + why;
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
    } catch (const Exception&) {}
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

// A generator state: four words of up to 16 hexadecimal digits (with or
// without 0x), not all zero, as W0:W1:W2:W3.
std::array<std::uint64_t, 4> State(const std::string& text) {
    const std::string accepted =
        "four words of up to 16 hexadecimal digits, W0:W1:W2:W3, not all zero (the generator's state)";
    std::array<std::uint64_t, 4> words{};
    std::size_t at = 0;
    for (std::size_t w = 0; w < 4; ++w) {
        const std::size_t end = w < 3 ? text.find(':', at) : text.size();
        if (end == std::string::npos) Refuse("--state", accepted, text);
        std::string word = text.substr(at, end - at);
        if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) word = word.substr(2);
        const char* first = word.data();
        const char* last = word.data() + word.size();
        const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        if (word.empty() || word.size() > 16 || !std::all_of(first, last, hex)) Refuse("--state", accepted, text);
        std::from_chars(first, last, words[w], 16);
        at = end + 1;
    }
    if (words == std::array<std::uint64_t, 4>{}) Refuse("--state", accepted, text);
    return words;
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
const char* const kValued[] = {"--formula",       "--min",      "--max",           "--population", "--length",
                               "--crossover",     "--mutation", "--generations",   "--selection",  "--elitism",
                               "--recombination", "--coding",   "--seed",          "--state",      "--runs",
                               "--jobs",          "--format",   "--output",        "--plot",       "--trace",
                               "--lang",          "--settings", "--save-settings", "--note",       "--schema"};

bool OneOf(const std::string& name, const char* const* first, const char* const* last) {
    return std::any_of(first, last, [&](const char* option) { return name == option; });
}

std::string WithoutBlanks(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
}

// A choice's value with the blanks around it and around each part of
// "name:parameter" taken away, one rule for every blank outside a word:
// " tournament:2", "tournament: 2" and "tournament : 2" are "tournament:2";
// a blank inside a name or a number is refused with it.
std::string ChoiceWithoutBlanks(const std::string& text) {
    const std::string whole = WithoutBlanks(text);
    const std::size_t colon = whole.find(':');
    if (colon == std::string::npos) return whole;
    return WithoutBlanks(whole.substr(0, colon)) + ":" + WithoutBlanks(whole.substr(colon + 1));
}

// The options --compare takes as lists.
const char* const kComparable[] = {"--population",  "--length",        "--crossover", "--mutation",
                                   "--generations", "--min",           "--max",       "--selection",
                                   "--elitism",     "--recombination", "--coding"};

// The options whose accepted values depend on the population size, which
// may come after them: they are read once every option is.
bool ReadLast(const std::string& name) { return name == "--selection" || name == "--elitism"; }

// A choice of operator by its name, blanks around it allowed.
void Choice(const std::string& option, const std::string& text, ga::TOperadores& o,
            bool (*read)(const std::string&, ga::TOperadores&, std::string&)) {
    std::string accepted;
    if (!read(ChoiceWithoutBlanks(text), o, accepted)) Refuse(option, accepted, text);
}

// One comparable option's value into a run's parameters, read and checked
// as the window reads its field.  The selection and the elitism are checked
// against the population size already in `s`; a refusal of theirs names
// `from`, where they were given.
void SetComparable(const std::string& name, const std::string& value, ga::TAjustes& s, ga::TIntervalo& interval,
                   const std::string& from = "") {
    if (name == "--selection") {
        std::string accepted;
        if (!ga::LeerSeleccion(ChoiceWithoutBlanks(value), s.TamPoblacion, s.Operadores, accepted))
            Refuse(from.empty() ? name : from, accepted, value);
    } else if (name == "--elitism") {
        s.Operadores.Elite = Whole(from.empty() ? name : from, value, {0, std::max(s.TamPoblacion - 1, 0)},
                                   " (the population size less one)");
    } else if (name == "--recombination")
        Choice(name, value, s.Operadores, ga::LeerRecombinacion);
    else if (name == "--coding")
        Choice(name, value, s.Operadores, ga::LeerCodificacion);
    else if (name == "--min")
        interval.Min = Bound(name, value);
    else if (name == "--max")
        interval.Max = Bound(name, value);
    else if (name == "--population")
        s.TamPoblacion = Whole(name, value, ga::kRangoPoblacion);
    else if (name == "--length")
        s.LongCromosoma = Whole(name, value, ga::kRangoLongitud);
    else if (name == "--crossover")
        s.ProbCruce = Probability(name, value);
    else if (name == "--mutation")
        s.ProbMutacion = Probability(name, value);
    else if (name == "--generations")
        s.MaxGeneraciones = Whole(name, value, ga::kRangoGeneraciones);
}

std::vector<std::string> CommaList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    for (std::size_t comma; (comma = text.find(',', at)) != std::string::npos; at = comma + 1)
        items.push_back(text.substr(at, comma - at));
    items.push_back(text.substr(at));
    return items;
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
    if (!o.saveSettings.empty())
        throw TOptionError("--compare cannot be used with --save-settings (a run file holds one setting)");
}

// What a run file cannot hold.
void CheckSaving(const TOptions& o) {
    if (o.saveSettings.empty() || o.help || o.version) return;
    if (o.stated)
        throw TOptionError("--save-settings cannot keep --state (a run file holds a seed, not a generator state)");
}

// Forgets a list given to an option whose value is given again.
void Uncompare(TOptions& o, const std::string& bare) {
    o.compared.erase(std::remove_if(o.compared.begin(), o.compared.end(),
                                    [&](const TOptions::TCompared& c) { return c.name == bare; }),
                     o.compared.end());
}

// A run file's values, as if each key were given as its option here.
void ApplySettings(const std::string& path, TOptions& o) {
    ga::TArchivoCorrida a;
    ga::TErrorArchivo error;
    if (path.empty()) throw TOptionError("--settings needs a file name");
    if (!ga::LeerArchivoCorrida(path, a, error)) throw TOptionError("--settings " + path + ": " + error.Texto());
    ga::TAjustes& s = o.settings;
    if (a.Formula) o.formula = BreaksToBlanks(*a.Formula);
    if (a.Min) o.interval.Min = *a.Min;
    if (a.Max) o.interval.Max = *a.Max;
    if (a.TamPoblacion) s.TamPoblacion = *a.TamPoblacion;
    if (a.LongCromosoma) s.LongCromosoma = *a.LongCromosoma;
    if (a.ProbCruce) s.ProbCruce = *a.ProbCruce;
    if (a.ProbMutacion) s.ProbMutacion = *a.ProbMutacion;
    if (a.MaxGeneraciones) s.MaxGeneraciones = *a.MaxGeneraciones;
    if (a.Escalado) s.Operadores.Escalado = *a.Escalado;
    if (a.Recombinacion) s.Operadores.Recombinacion = *a.Recombinacion;
    if (a.Codificacion) s.Operadores.Codificacion = *a.Codificacion;
    if (a.Seleccion) {
        o.selection = *a.Seleccion;
        o.selectionFrom = "selection in " + path;
    }
    if (a.Elite) {
        o.elitism = std::to_string(*a.Elite);
        o.elitismFrom = "elitism in " + path;
    }
    if (a.Semilla) {
        o.seed = *a.Semilla;
        o.seeded = true;
        o.stated = false;
    }
    if (a.Nota) o.note = *a.Nota;
    const std::pair<bool, const char*> given[] = {{a.Min.has_value(), "min"},
                                                  {a.Max.has_value(), "max"},
                                                  {a.TamPoblacion.has_value(), "population"},
                                                  {a.LongCromosoma.has_value(), "length"},
                                                  {a.ProbCruce.has_value(), "crossover"},
                                                  {a.ProbMutacion.has_value(), "mutation"},
                                                  {a.MaxGeneraciones.has_value(), "generations"},
                                                  {a.Seleccion.has_value(), "selection"},
                                                  {a.Elite.has_value(), "elitism"},
                                                  {a.Recombinacion.has_value(), "recombination"},
                                                  {a.Codificacion.has_value(), "coding"}};
    for (const auto& [present, bare] : given)
        if (present) Uncompare(o, bare);
}

// Why a list of schemata does not fit chromosomes of `length` genes, in
// the tool's words; "" when every schema fits.
std::string SchemaFault(const std::string& list, std::int32_t length) {
    const ga::TListaEsquemas read = ga::LeerEsquemas(list, length);
    if (!read.Aceptada()) {
        const ga::TErrorEsquema& e = *read.Error;
        const std::string which = "--schema: schema " + std::to_string(e.Numero);
        switch (e.Falla) {
            case ga::TFallaEsquema::Vacio:
                return which + " of '" + list + "' is empty";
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
        if (const std::string fault = SchemaFault(o.schemaList, length); !fault.empty()) throw TOptionError(fault);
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
            if (!files[i].second->empty() && !files[j].second->empty() && SameFile(*files[i].second, *files[j].second))
                throw TOptionError(std::string(files[i].first) + " and " + files[j].first + " name the same file (" +
                                   *files[i].second + ", " + *files[j].second + "); give each its own");
}

}  // namespace

std::vector<TSetting> ComparedSettings(const TOptions& o) {
    std::vector<TSetting> all{{o.settings, o.interval, {}}};
    for (const TOptions::TCompared& option : o.compared) {
        std::vector<TSetting> more;
        for (const TSetting& setting : all) {
            for (const std::string& value : option.values) {
                TSetting one = setting;
                if (!ReadLast("--" + option.name)) SetComparable("--" + option.name, value, one.settings, one.interval);
                one.values.push_back(value);
                more.push_back(one);
            }
        }
        all.swap(more);
    }
    // The selection and the elitism once the setting's population is known:
    // a compared value, or the one given for every setting.
    for (TSetting& setting : all) {
        for (const auto& [name, given, from] :
             {std::tuple{"selection", &o.selection, &o.selectionFrom}, {"elitism", &o.elitism, &o.elitismFrom}}) {
            const std::string* value = given;
            for (std::size_t k = 0; k < o.compared.size() && k < setting.values.size(); ++k)
                if (o.compared[k].name == name) value = &setting.values[k];
            SetComparable(std::string("--") + name, *value, setting.settings, setting.interval, *from);
        }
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
            if (name == "--scaling")
                o.settings.Operadores.Escalado = true;
            else if (name == "--individuals")
                o.individuals = true;
            else if (name == "--compare")
                o.compare = true;
            else if (name == "--version")
                o.version = true;
            else
                o.help = true;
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
            Uncompare(o, bare);
            const std::vector<std::string> items = o.compare ? CommaList(value) : std::vector<std::string>{value};
            if (name == "--selection") {
                o.selection = value;
                o.selectionFrom = name;
            } else if (name == "--elitism") {
                o.elitism = value;
                o.elitismFrom = name;
            } else
                for (const std::string& item : items) SetComparable(name, item, o.settings, o.interval);
            if (items.size() > 1) {
                o.compared.push_back({bare, {}});
                for (const std::string& item : items) o.compared.back().values.push_back(ChoiceWithoutBlanks(item));
            }
        } else if (name == "--formula") {
            // Line breaks and tabs count as spaces, as in the equation
            // window's formula field.
            o.formula = BreaksToBlanks(value);
        } else if (name == "--seed") {
            o.seed = Seed(value);
            o.seeded = true;
            o.stated = false;
        } else if (name == "--state") {
            o.state = State(value);
            o.stated = true;
            o.seeded = false;
        } else if (name == "--settings") {
            ApplySettings(value, o);
        } else if (name == "--save-settings") {
            if (value.empty()) throw TOptionError("--save-settings needs a file name");
            o.saveSettings = value;
        } else if (name == "--note") {
            std::size_t characters = 0;
            for (unsigned char c : value) characters += (c & 0xC0) != 0x80;
            if (characters > ga::kMaxNota) {
                // Its start, cut at a character.
                std::size_t cut = 20;
                while ((static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
                Refuse(name, "a text of at most " + std::to_string(ga::kMaxNota) + " characters",
                       value.substr(0, cut) + "...");
            }
            o.note = value;
        } else if (name == "--runs")
            o.runs = Whole(name, value, {1, std::numeric_limits<std::int32_t>::max()});
        else if (name == "--jobs")
            o.jobs = Whole(name, value, {1, kMaxJobs});
        else if (name == "--format")
            o.format = Format(value);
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
    // The selection and the elitism against the population size, the last
    // one given: each value of a list, then every setting compared.
    for (const auto& [name, given, from] :
         {std::tuple{"--selection", &o.selection, &o.selectionFrom}, {"--elitism", &o.elitism, &o.elitismFrom}}) {
        const std::vector<std::string> items = o.compare ? CommaList(*given) : std::vector<std::string>{*given};
        for (const std::string& item : items) SetComparable(name, item, o.settings, o.interval, *from);
    }
    if (o.compare) ComparedSettings(o);
    CheckComparison(o);
    if (!o.help && !o.version) CheckSchemata(o);
    CheckDistinctOutputs(o);
    CheckSaving(o);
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

The operators (the simple genetic algorithm's by default):
  --selection S        how parents are chosen: roulette (default; the wheel,
                       a spin per parent), sus (stochastic universal
                       sampling: one spin, evenly spaced pointers),
                       tournament[:K] (the fittest of K individuals drawn at
                       random; K 2 by default, 2 to the population size) or
                       rank[:S] (the wheel over linear ranks, the best
                       expecting S copies; S 1.5 by default, 1 to 2)
  --elitism K          the K best parents pass unchanged into the next
                       generation, 0 (default) to the population size less 1
  --recombination R    one-point (default), two-point or uniform (each gene
                       from either parent, as a fair coin decides)
  --coding C           binary (default) or gray (reflected Gray code:
                       neighbouring values differ in one gene)

Run files (*.tolvane, JSON; man tolvane-ga tells the format):
  --settings FILE      take the settings of the run file FILE: its values
                       replace those of the options before it, and the
                       options after it replace its values
  --save-settings FILE write the settings of the command line to the run
                       file FILE (with the seed, if given) and end without
                       running
  --note TEXT          the note for the students that --save-settings
                       writes (default: that of the last --settings file)

The runs:
  --seed N             seed the random generator with N (0 or more) before
                       the first run; without it the generator starts from
                       the program's fixed initial state
  --state W0:W1:W2:W3  start the first run from this generator state (four
                       64-bit words in hexadecimal), as the window's run
                       that started from it; the last of --seed and --state
                       counts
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
                       --mutation, --generations, --min, --max,
                       --selection, --elitism, --recombination and --coding
                       (as --mutation 0.001,0.01,0.05 or --selection
                       roulette,tournament:4), each --runs times with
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
                       spin of the wheel (or pointer, or tournament), the
                       elites, every pair with its cut (or cuts, or mask)
                       and the genes mutation flipped, and the offspring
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
written; 2 a bad option, formula, run file or output file (two of --output,
--trace and --plot naming the same file among them).
)";
}

}  // namespace tolvane::gatool
