/*
 * Turns the command line into checked options and writes the help, both from the one table in
 * OptionTable. ParseOptions walks the arguments from left to right, finds each one's row and calls
 * its handler, so that a later option replaces an earlier one. Values that depend on the
 * population size are kept as text and read after the walk. The lists given under --compare are
 * kept by option name, and ComparedSettings expands them into every combination with the same
 * setters. Whatever is refused leaves as a TOptionError with a message for the user.
 */
#include "tools/GaOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <iterator>
#include <system_error>
#include <utility>

#include "ga/Archivo.h"
#include "ga/Esquemas.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"

namespace tolvane::gatool {

namespace {

// Never returns, so functions with a result may end in a call to it, and code after a refused
// reading can rely on its value.
[[noreturn]] void Refuse(const std::string& option, const std::string& accepted, const std::string& text) {
    throw TOptionError(option + " must be " + accepted + "; got '" + text + "'");
}

// A whole number as the window's integer fields read it (StrToInt), within
// low .. high; `why` tells where the bounds come from when they are not
// fixed.
std::int32_t Whole(const std::string& option, const std::string& text, ga::TRango range, const std::string& why = "") {
    // Built before the reading, since both refusals below use it. With a population of 30,
    // --elitism 30 gives "--elitism must be a whole number from 0 to 29 (the population size less
    // one); got '30'".
    const std::string accepted =
        "a whole number from " + std::to_string(range.Menor) + " to " + std::to_string(range.Mayor) + why;
    // Left unset on purpose: either LeerEntero assigns it or Refuse throws.
    std::int32_t value;
    try {
        value = ga::LeerEntero(text);
    } catch (const Exception&) {
        Refuse(option, accepted, text);
    }
    // A number that reads well but lies outside the range gets the same message as a text that is
    // no number.
    if (!range.Contiene(value)) Refuse(option, accepted, text);
    return value;
}

// A probability as the window reads and checks it: the extended value
// within 0 .. 1, then rounded to single precision.
float Probability(const std::string& option, const std::string& text) {
    // The range is asked of the text before rounding: 1.00000000001 would become exactly 1 in
    // single precision. A text that cannot be read throws, and the empty catch leads it to the
    // same refusal as one out of range.
    try {
        if (!ga::ProbabilidadFueraDeRango(text)) return ga::LeerProbabilidad(text);
    } catch (const Exception&) {}
    Refuse(option, "a number from 0 to 1", text);
}

// A bound of the interval as the window reads it at each decoding.
long double Bound(const std::string& option, const std::string& text) {
    // Only the reading can fail here; whether the two bounds suit each other is not looked at, as
    // the other one may still follow.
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
    // An empty or all-blank text has no first character. It must be refused before end is moved
    // on, since end holds npos as well.
    if (begin == std::string::npos) Refuse("--seed", accepted, text);
    ++end;
    std::uint64_t value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // Signs, points and blanks between digits are all refused here, before the conversion.
    if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; })) Refuse("--seed", accepted, text);
    // Digits alone can still be too large: 18446744073709551616 is one above the maximum, and
    // from_chars reports it in ec.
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
        // The first three words end at a colon and the fourth takes all the rest. A fifth word
        // therefore leaves a colon inside the fourth, which the digit test refuses.
        const std::size_t end = w < 3 ? text.find(':', at) : text.size();
        if (end == std::string::npos) Refuse("--state", accepted, text);
        std::string word = text.substr(at, end - at);
        // The prefix goes only when something follows it; a bare "0x" keeps its x and fails the
        // digit test.
        if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) word = word.substr(2);
        const char* first = word.data();
        const char* last = word.data() + word.size();
        const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        // At most 16 hexadecimal digits fit into 64 bits, so the conversion after this test cannot
        // overflow and its result needs no look.
        if (word.empty() || word.size() > 16 || !std::all_of(first, last, hex)) Refuse("--state", accepted, text);
        std::from_chars(first, last, words[w], 16);
        at = end + 1;
    }
    // Single words may be zero, so this can be judged only when all four are read.
    if (words == std::array<std::uint64_t, 4>{}) Refuse("--state", accepted, text);
    return words;
}

// The names are compared exactly, so "CSV" in capitals is refused.
TFormat Format(const std::string& text) {
    if (text == "tsv") return TFormat::Tsv;
    if (text == "csv") return TFormat::Csv;
    if (text == "text") return TFormat::Text;
    Refuse("--format", "one of tsv, csv, text", text);
}

// Lowers its own copy of the text but not the tail, which callers must give in lower case. The
// text has to be longer than the tail: "curve.PNG" ends with ".png", but a bare ".png" does not
// count.
bool EndsWith(std::string text, const std::string& tail) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Takes away spaces and tabs, no other white space. A text of nothing else returns early, because
// substr would throw at npos.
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
    // Splits at the first colon. The colon stays even with nothing after it, so "tournament:"
    // reaches the reader with its empty parameter and is not taken for "tournament".
    const std::string whole = WithoutBlanks(text);
    const std::size_t colon = whole.find(':');
    if (colon == std::string::npos) return whole;
    return WithoutBlanks(whole.substr(0, colon)) + ":" + WithoutBlanks(whole.substr(colon + 1));
}

// A choice of operator by its name, blanks around it allowed.
void Choice(const std::string& option, const std::string& text, ga::TOperadores& o,
            bool (*read)(const std::string&, ga::TOperadores&, std::string&)) {
    // The reader fills this with what it would have accepted, so the message comes from the place
    // that knows the names. The refusal quotes the text as typed, blanks included.
    std::string accepted;
    if (!read(ChoiceWithoutBlanks(text), o, accepted)) Refuse(option, accepted, text);
}

// The comparable options' values into a run's parameters, read and checked
// as the window reads its field.  The selection and the elitism are checked
// against the population size already in `s`.
void SetMin(const std::string& from, const std::string& value, ga::TAjustes&, ga::TIntervalo& interval) {
    // All setters share one signature, so that the table can hold a pointer to any of them; each
    // leaves the parameters it does not use unnamed.
    interval.Min = Bound(from, value);
}
void SetMax(const std::string& from, const std::string& value, ga::TAjustes&, ga::TIntervalo& interval) {
    interval.Max = Bound(from, value);
}
void SetPopulation(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    // Has to come before SetSelection and SetElitism on the same settings, as both read this size.
    s.TamPoblacion = Whole(from, value, ga::kRangoPoblacion);
}
void SetLength(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    s.LongCromosoma = Whole(from, value, ga::kRangoLongitud);
}
void SetCrossover(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    s.ProbCruce = Probability(from, value);
}
void SetMutation(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    s.ProbMutacion = Probability(from, value);
}
void SetGenerations(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    s.MaxGeneraciones = Whole(from, value, ga::kRangoGeneraciones);
}
void SetSelection(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    // The population size is passed along because it limits a tournament's size.
    std::string accepted;
    if (!ga::LeerSeleccion(ChoiceWithoutBlanks(value), s.TamPoblacion, s.Operadores, accepted))
        Refuse(from, accepted, value);
}
void SetElitism(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    // The upper bound follows the population: 50 individuals allow 0 to 49. The max keeps it from
    // falling below 0.
    s.Operadores.Elite = Whole(from, value, {0, std::max(s.TamPoblacion - 1, 0)}, " (the population size less one)");
}
void SetRecombination(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    Choice(from, value, s.Operadores, ga::LeerRecombinacion);
}
void SetCoding(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo&) {
    Choice(from, value, s.Operadores, ga::LeerCodificacion);
}

// The row of an option by its name or its alias; none for another text.
const TOptionSpec* Find(const std::string& name) {
    // Heading rows have no name and are passed over. The pointer returned stays valid, since the
    // table is built once and never changed.
    for (const TOptionSpec& row : OptionTable())
        if (row.name && (name == row.name || (row.alias && name == row.alias))) return &row;
    return nullptr;
}

// Empty parts are kept: "0.1,,0.2" gives three items, the middle one empty, which then goes to the
// option's setter like any other. An empty text gives one empty item.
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
    // Runs before the real parsing, since a list may stand before --compare, as in "--mutation
    // 0.01,0.05 --compare".
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--compare") return true;
        // Steps over the value of an option, so that "--note --compare" is a note. An argument
        // such as "--note=x" is not found under that whole text, and rightly nothing is skipped
        // after it.
        if (const TOptionSpec* option = Find(args[i]); option && option->value) ++i;
    }
    return false;
}

// The combinations --compare cannot make sense of.
void CheckComparison(const TOptions& o) {
    // With --help or --version nothing will run, so the combination need not make sense.
    if (!o.compare || o.help || o.version) return;
    // Lists of one value are not kept in compared, so "--compare --mutation 0.01" ends here too.
    if (o.compared.empty())
        throw TOptionError("--compare needs an option with several values, such as --mutation 0.001,0.01,0.05");
    if (o.individuals) throw TOptionError("--compare cannot be used with --individuals");
    if (!o.trace.empty()) throw TOptionError("--compare cannot be used with --trace");
    if (!o.saveSettings.empty())
        throw TOptionError("--compare cannot be used with --save-settings (a run file holds one setting)");
}

// What a run file cannot hold.
void CheckSaving(const TOptions& o) {
    // The same exception as for a comparison: --help and --version come first.
    if (o.saveSettings.empty() || o.help || o.version) return;
    if (o.stated)
        throw TOptionError("--save-settings cannot keep --state (a run file holds a seed, not a generator state)");
}

// Forgets a list given to an option whose value is given again.
void Uncompare(TOptions& o, const std::string& bare) {
    // Compares names without their dashes, the form in which ParseOptions and ApplySettings give
    // them. An option that has no list is left as it is.
    o.compared.erase(std::remove_if(o.compared.begin(), o.compared.end(),
                                    [&](const TOptions::TCompared& c) { return c.name == bare; }),
                     o.compared.end());
}

// A run file's values, as if each key were given as its option here.
void ApplySettings(const std::string& path, TOptions& o) {
    // Its fields are optional: a key missing from the file leaves what the options before it have
    // set.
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
    // Selection and elitism are kept as text, because an option after the file may still change
    // the population. The second string takes the option's place in a later refusal, so that the
    // message points to the file and not to --selection.
    if (a.Seleccion) {
        o.selection = *a.Seleccion;
        o.selectionFrom = "selection in " + path;
    }
    if (a.Elite) {
        // Turned back into text, so that it takes the same late path as a typed --elitism.
        o.elitism = std::to_string(*a.Elite);
        o.elitismFrom = "elitism in " + path;
    }
    // A seed from the file also replaces an earlier --state: of the two, the last one given
    // counts.
    if (a.Semilla) {
        o.seed = *a.Semilla;
        o.seeded = true;
        o.stated = false;
    }
    // The two forms of the note are replaced together. A file that has just one of them clears the
    // other, so nothing from an earlier file is mixed in.
    if (a.Nota || !a.Notas.empty()) {
        o.note = a.Nota.value_or("");
        o.notes = a.Notas;
    }
    // The comparable options, named as in compared. A key in the file withdraws a list given
    // earlier: after "--mutation 0.01,0.05", a file with a mutation leaves that one value and no
    // comparison of it.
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
    // Read here for the check alone; CheckSchemata reads the list again when it keeps the
    // schemata.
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
    // A list can be accepted and still hold no schema, and the table would then have nothing to
    // show.
    if (read.Esquemas.empty()) return "--schema needs at least one schema of 0, 1 and *, such as 1**0";
    return "";
}

// The schemata against the chromosome's length: that of the options, and
// every length --compare runs.
void CheckSchemata(TOptions& o) {
    // The flag tells whether --schema was given, which an empty list alone would not.
    if (!o.schema) return;
    // The options' own length is always among those tried, so the last reading in this function
    // repeats one that has passed.
    std::vector<std::int32_t> lengths{o.settings.LongCromosoma};
    // Under "--length 4,6" the schema 1**0 fits the first setting and is refused for the second.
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
    // When both files exist the file system decides, which also recognises two hard links to one
    // file.
    if (fs::exists(sa) && fs::exists(sb)) {
        // Two outputs into a device do not overwrite each other, so the same device may be named
        // twice.
        if (!fs::is_regular_file(sa) || !fs::is_regular_file(sb)) return false;
        const bool same = fs::equivalent(pa, pb, error);
        return !error && same;
    }
    // For files still to be created there is no inode to compare, so the paths are. In one
    // directory "./out.tsv" and "out.tsv" become the same path; if links cannot be resolved, the
    // path is tidied as text.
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
    // An empty name means that the option was not given. The inner loop starts after the outer
    // one, so each pair is compared once and the message names them in this order.
    const std::pair<const char*, const std::string*> files[] = {
        {"--output", &o.output}, {"--trace", &o.trace}, {"--plot", &o.plot}};
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (!files[i].second->empty() && !files[j].second->empty() && SameFile(*files[i].second, *files[j].second))
                throw TOptionError(std::string(files[i].first) + " and " + files[j].first + " name the same file (" +
                                   *files[i].second + ", " + *files[j].second + "); give each its own");
}

// What the options that are no run's parameter do with their values.
void TakeFormula(TOptions& o, const std::string& value) {
    // Line breaks and tabs count as spaces, as in the equation window's
    // formula field.
    o.formula = BreaksToBlanks(value);
}

// Seed and state exclude each other: each handler sets its own flag and clears the other's, so the
// last one on the command line decides.
void TakeSeed(TOptions& o, const std::string& value) {
    o.seed = Seed(value);
    o.seeded = true;
    o.stated = false;
}

// State throws before anything is assigned, so the flags change only for a state that can be used.
void TakeState(TOptions& o, const std::string& value) {
    o.state = State(value);
    o.stated = true;
    o.seeded = false;
}

void TakeSaveSettings(TOptions& o, const std::string& value) {
    if (value.empty()) throw TOptionError("--save-settings needs a file name");
    o.saveSettings = value;
}

void TakeNote(TOptions& o, const std::string& value) {
    // Counts characters of UTF-8, not bytes, by leaving out the continuation bytes, whose top two
    // bits are 10. "año" has four bytes but counts as 3.
    std::size_t characters = 0;
    for (unsigned char c : value) characters += (c & 0xC0) != 0x80;
    // The message quotes about 20 bytes of the note. If byte 20 continues a character that began
    // at byte 19, the cut moves back to 19, so that no half character is printed.
    if (characters > ga::kMaxNota) {
        // Its start, cut at a character.
        std::size_t cut = 20;
        while ((static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        Refuse("--note", "a text of at most " + std::to_string(ga::kMaxNota) + " characters",
               value.substr(0, cut) + "...");
    }
    o.note = value;
    // A note given here also replaces the several notes that an earlier run file may have brought.
    o.notes.clear();
}

void TakeOutput(TOptions& o, const std::string& value) {
    if (value.empty()) throw TOptionError("--output needs a file name");
    o.output = value;
}

void TakeLang(TOptions& o, const std::string& value) {
    if (value != "es" && value != "en") Refuse("--lang", "es or en", value);
    o.lang = value;
}

void TakeSchema(TOptions& o, const std::string& value) {
    // Read once the chromosome's length is known.
    o.schema = true;
    // Kept even when empty, so that CheckSchemata can refuse it with a message of its own.
    o.schemaList = value;
}

void TakeTrace(TOptions& o, const std::string& value) {
    if (value.empty()) throw TOptionError("--trace needs a file name");
    o.trace = value;
}

void TakePlot(TOptions& o, const std::string& value) {
    // The ending is compared without regard to case, while the name itself is kept as typed.
    if (!EndsWith(value, ".png") && !EndsWith(value, ".svg"))
        Refuse("--plot", "a file name ending in .png or .svg", value);
    o.plot = value;
}

// The rows of the table, by kind.
using TTake = void (*)(TOptions&, const std::string&);
using TSet = void (*)(const std::string&, const std::string&, ga::TAjustes&, ga::TIntervalo&);

// A row without a name is a heading: Find passes over it and HelpText prints its text as a title.
TOptionSpec Heading(const char* text) {
    TOptionSpec row;
    row.help = text;
    return row;
}

// A flag has no value name, and that is how ParseOptions knows not to take the next argument. Its
// handler is called with an empty text.
TOptionSpec Flag(const char* name, std::string help, TTake take) {
    TOptionSpec row;
    row.name = name;
    row.help = std::move(help);
    row.take = take;
    return row;
}

// The value's name is for the help, and its presence is what makes the option take a value.
TOptionSpec Valued(const char* name, const char* value, std::string help, std::string byDefault, TTake take) {
    TOptionSpec row = Flag(name, std::move(help), take);
    row.value = value;
    row.byDefault = std::move(byDefault);
    return row;
}

// Has no take handler: ParseOptions must test comparable before it calls take, and use set for
// these rows. The setter writes into any settings it is given, so it serves the single run and
// every compared one.
TOptionSpec Comparable(const char* name, const char* value, std::string help, std::string byDefault, TSet set) {
    TOptionSpec row = Valued(name, value, std::move(help), std::move(byDefault), nullptr);
    row.comparable = true;
    row.set = set;
    return row;
}

// A comparable option whose values are read once every option is.
TOptionSpec ComparableLast(const char* name, const char* value, std::string help, TSet set,
                           std::string TOptions::*given, std::string TOptions::*from) {
    // Points to the two texts in TOptions that hold the value and where it came from. A row with
    // given set is passed over in the first reading and handled once the population is known.
    TOptionSpec row = Comparable(name, value, std::move(help), "", set);
    row.given = given;
    row.from = from;
    return row;
}

TOptionSpec Alias(const char* alias, TOptionSpec row) {
    row.alias = alias;
    return row;
}

std::string FromTo(ga::TRango range) { return std::to_string(range.Menor) + " to " + std::to_string(range.Mayor); }

// "a, b and c".
std::string Enumeration(const std::vector<std::string>& items) {
    // The first item is tested first, so one item stands alone and two become "a and b" without a
    // comma.
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k)
        text += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
    return text;
}

// Replaces the first mark only, and leaves a text without it unchanged.
void Replace(std::string& text, const std::string& mark, const std::string& by) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), by);
}

// The column at which --help tells what an option does, and the width of
// its lines.
constexpr std::size_t kHelpColumn = 23;
constexpr std::size_t kHelpWidth = 76;

// One entry of --help: the names from the third column, what they do from
// kHelpColumn, wrapped at spaces within kHelpWidth columns (a word longer
// than a line stands alone on its own).
std::string Entry(const std::string& head, const std::string& text) {
    // Names shorter than the column are padded to it: "  --save-settings FILE" has 22 characters
    // and gets one blank. From 23 on, the text begins on a line of its own, so names and text
    // never touch.
    std::string entry = "  " + head;
    if (entry.size() < kHelpColumn)
        entry.append(kHelpColumn - entry.size(), ' ');
    else
        entry += "\n" + std::string(kHelpColumn, ' ');
    // Where the current line starts within the entry: 0 after padding, or just behind the line
    // break. The width below is measured from here, not from the start of the entry.
    std::size_t lineStart = entry.size() - kHelpColumn;
    bool first = true;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // The 1 is for the blank before the word. The first word never causes a break, as it
        // already stands at the start of its line.
        if (!first && entry.size() - lineStart + 1 + word.size() > kHelpWidth) {
            entry += "\n" + std::string(kHelpColumn, ' ');
            lineStart = entry.size() - kHelpColumn;
        } else if (!first)
            entry += ' ';
        entry += word;
        first = false;
        at = end + 1;
    }
    return entry + "\n";
}

}  // namespace

const std::vector<TOptionSpec>& OptionTable() {
    // Built at the first call and then shared, so that rows can be passed around by pointer.
    static const std::vector<TOptionSpec> table = [] {
        const ga::TTextosPorDefecto& d = ga::kPorDefecto;
        // The order matters. The help prints the rows as they stand, and rows with an empty help
        // text are joined to the next one, so --min must stay just before --max. The options read
        // last are also read in this order.
        std::vector<TOptionSpec> rows{
            Heading("The algorithm (the main window's fields):"),
            Valued("--formula", "TEXT", "the function of x to maximise (default {})", d.Formula, TakeFormula),
            Comparable("--min", "X", "", d.XMin, SetMin),
            Comparable("--max", "X", "the interval the chromosomes are decoded into (default {})", d.XMax, SetMax),
            Comparable("--population", "N", "individuals, " + FromTo(ga::kRangoPoblacion) + " (default {})",
                       d.TamPoblacion, SetPopulation),
            Comparable("--length", "N", "genes per chromosome, " + FromTo(ga::kRangoLongitud) + " (default {})",
                       d.LongCromosoma, SetLength),
            Comparable("--crossover", "P", "crossover probability, 0 to 1 (default {})", d.ProbCruce, SetCrossover),
            Comparable("--mutation", "P", "mutation probability, 0 to 1 (default {})", d.ProbMutacion, SetMutation),
            Comparable("--generations", "N",
                       "generations, " + std::to_string(ga::kRangoGeneraciones.Menor) +
                           " or more (default {}): a run breeds generations 1 to N+1, and 1 to 2 for 0",
                       d.MaxGeneraciones, SetGenerations),
            Flag("--scaling", "linear fitness scaling (the window's \"Escalar\")",
                 [](TOptions& o, const std::string&) { o.settings.Operadores.Escalado = true; }),

            Heading("The operators (the simple genetic algorithm's by default):"),
            ComparableLast("--selection", "S",
                           "how parents are chosen: roulette (default; the wheel, a spin per parent), sus "
                           "(stochastic universal sampling: one spin, evenly spaced pointers), tournament[:K] (the "
                           "fittest of K individuals drawn at random; K 2 by default, 2 to the population size) or "
                           "rank[:S] (the wheel over linear ranks, the best expecting S copies; S 1.5 by default, 1 "
                           "to 2)",
                           SetSelection, &TOptions::selection, &TOptions::selectionFrom),
            ComparableLast("--elitism", "K",
                           "the K best parents pass unchanged into the next generation, 0 (default) to the "
                           "population size less 1",
                           SetElitism, &TOptions::elitism, &TOptions::elitismFrom),
            Comparable("--recombination", "R",
                       "one-point (default), two-point or uniform (each gene from either parent, as a fair coin "
                       "decides)",
                       "", SetRecombination),
            Comparable("--coding", "C",
                       "binary (default) or gray (reflected Gray code: neighbouring values differ in one gene)", "",
                       SetCoding),

            Heading("Run files (*.tolvane, JSON; man tolvane-ga tells the format):"),
            Valued("--settings", "FILE",
                   "take the settings of the run file FILE: its values replace those of the options before it, and "
                   "the options after it replace its values",
                   "", [](TOptions& o, const std::string& value) { ApplySettings(value, o); }),
            Valued("--save-settings", "FILE",
                   "write the settings of the command line to the run file FILE (with the seed, if given) and end "
                   "without running",
                   "", TakeSaveSettings),
            Valued("--note", "TEXT",
                   "the note for the students that --save-settings writes (default: that of the last --settings "
                   "file)",
                   "", TakeNote),

            Heading("The runs:"),
            Valued("--seed", "N",
                   "seed the random generator with N (0 or more) before the first run; without it the generator "
                   "starts from the program's fixed initial state",
                   "", TakeSeed),
            Valued("--state", "W0:W1:W2:W3",
                   "start the first run from this generator state (four 64-bit words in hexadecimal), as the "
                   "window's run that started from it; the last of --seed and --state counts",
                   "", TakeState),
            Valued("--runs", "N",
                   "N runs (default {}); without --seed, --jobs and --compare, one after the other on one "
                   "generator, as Inicializar and Correr pressed N times in one session",
                   std::to_string(TOptions{}.runs),
                   [](TOptions& o, const std::string& value) {
                       // At least one run: the comparison divides by this number to find a task's
                       // setting.
                       o.runs = Whole("--runs", value, {1, std::numeric_limits<std::int32_t>::max()});
                   }),
            Valued("--jobs", "N",
                   "spread the runs over N threads, 1 to " + std::to_string(kMaxJobs) +
                       " (default: the number of processors); with --seed, --jobs or --compare each run has a "
                       "generator of its own, seeded from the seed and the run's number, so the output is the same "
                       "for any N (man tolvane-ga tells how)",
                   "",
                   [](TOptions& o, const std::string& value) {
                       // Zero is refused here, which leaves it free to mean "not given" where the
                       // threads are started.
                       o.jobs = Whole("--jobs", value, {1, kMaxJobs});
                   }),

            Heading("Comparing settings:"),
            Flag("--compare",
                 "run every combination of the values given as comma lists to {comparable} (as --mutation "
                 "0.001,0.01,0.05 or --selection roulette,tournament:4), each --runs times with the seeds single "
                 "runs use, and write per setting and generation the median, quartiles, best and worst of the best "
                 "fitness, then the generation at which each median first reaches its final value; --plot draws "
                 "each setting's median with its quartiles",
                 [](TOptions& o, const std::string&) { o.compare = true; }),

            Heading("The output:"),
            Valued("--format", "F", "tsv (default), csv, or text (the window's columns)", "",
                   [](TOptions& o, const std::string& value) { o.format = Format(value); }),
            Flag("--individuals", "also a table of every individual of every generation",
                 [](TOptions& o, const std::string&) { o.individuals = true; }),
            Valued("--schema", "H[,H...]",
                   "also a table of each schema H (0, 1 and *, as long as the chromosome, as 1**0,*1*1) in every "
                   "generation: its order, defining length, instances, their average raw fitness and the schema "
                   "theorem's lower bound on the next generation's expected instances (man tolvane-ga gives the "
                   "formula); with --compare, the median instances per setting and generation",
                   "", TakeSchema),
            Valued("--output", "FILE", "write to FILE instead of standard output", "", TakeOutput),
            Valued("--plot", "FILE",
                   "draw the maximum and average fitness per generation into FILE.png or FILE.svg (with several "
                   "runs: the median best fitness, its range and the median average)",
                   "", TakePlot),
            Valued("--trace", "FILE",
                   "write to FILE how each generation was made: one JSON object per line (JSON Lines) with the "
                   "parents, every spin of the wheel (or pointer, or tournament), the elites, every pair with its "
                   "cut (or cuts, or mask) and the genes mutation flipped, and the offspring",
                   "", TakeTrace),
            Valued("--lang", "es|en",
                   "the language of the text format's words and of the pictures, as the window's --lang; without "
                   "it the desktop's preferred languages decide, as for the window (the TSV and CSV headers never "
                   "change)",
                   "", TakeLang),
            Alias("-h",
                  Flag("--help", "show this help and end", [](TOptions& o, const std::string&) { o.help = true; })),
            Flag("--version", "show the version and end", [](TOptions& o, const std::string&) { o.version = true; }),
        };
        return rows;
    }();
    return table;
}

std::vector<TSetting> ComparedSettings(const TOptions& o) {
    // Starts from one setting without values, and each list multiplies what is there. Crossover
    // 0.25,0.6 and mutation 0.01,0.05 give (0.25, 0.01), (0.25, 0.05), (0.6, 0.01) and (0.6,
    // 0.05): the list given last changes fastest.
    std::vector<TSetting> all{{o.settings, o.interval, {}}};
    for (const TOptions::TCompared& compared : o.compared) {
        const std::string name = "--" + compared.name;
        // Cannot be null: the names in compared were taken from rows of the table.
        const TOptionSpec& option = *Find(name);
        std::vector<TSetting> more;
        for (const TSetting& setting : all) {
            for (const std::string& value : compared.values) {
                TSetting one = setting;
                // An option read last has only its value noted here, since a list after it may
                // still change this setting's population.
                if (!option.given) option.set(name, value, one.settings, one.interval);
                // Added for every list, so values[k] always belongs to compared[k]; the labels,
                // the columns and the search below rely on that.
                one.values.push_back(value);
                more.push_back(one);
            }
        }
        all.swap(more);
    }
    // The options read last once the setting's population is known: a
    // compared value, or the one given for every setting.
    for (TSetting& setting : all) {
        for (const TOptionSpec& option : OptionTable()) {
            if (!option.given) continue;
            // Starts from the text given for all settings. For a compared option that text is the
            // whole list, so it has to be replaced by this setting's own value before it is read.
            const std::string* value = &(o.*option.given);
            for (std::size_t k = 0; k < o.compared.size() && k < setting.values.size(); ++k)
                if ("--" + o.compared[k].name == option.name) value = &setting.values[k];
            // Throws if a single combination does not fit: "--population 10,50 --elitism 20" is
            // refused because of the 10, which allows at most 9.
            option.set(o.*option.from, *value, setting.settings, setting.interval);
        }
    }
    return all;
}

std::string SettingLabel(const TOptions& o, const TSetting& setting) {
    // Gives "crossover=0.25 mutation=0.01", and an empty text when nothing is compared.
    std::string label;
    for (std::size_t k = 0; k < o.compared.size() && k < setting.values.size(); ++k)
        label += (k ? " " : "") + o.compared[k].name + "=" + setting.values[k];
    return label;
}

TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions o;  // the defaults, read from their texts as typed values are
    // Has to be known before the first value is read, as it decides whether a comma separates
    // values.
    o.compare = AsksToCompare(args);
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inline_value = false;
        // Splits at the first equals sign, so the value may contain more of them: "--note=a=b"
        // gives the note "a=b". Arguments with a single dash are not split.
        if (name.rfind("--", 0) == 0) {
            if (const std::size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                inline_value = true;
            }
        }
        const TOptionSpec* option = Find(name);
        if (!option) {
            // A lone "-" is called an unexpected argument, not an unknown option.
            if (name.rfind("-", 0) == 0 && name.size() > 1)
                throw TOptionError("unknown option '" + args[i] + "' (tolvane-ga --help lists the options)");
            throw TOptionError("unexpected argument '" + args[i] + "' (tolvane-ga --help lists the options)");
        }
        if (!option->value) {
            // Also refuses an empty value, as in "--compare=".
            if (inline_value) throw TOptionError(name + " takes no value");
            option->take(o, "");
            continue;
        }
        if (!inline_value) {
            if (i + 1 >= args.size()) throw TOptionError(name + " needs a value");
            // The next argument is the value whatever it looks like, even if it starts with
            // dashes, as a negative bound or a note may.
            value = args[++i];
        }
        if (!option->comparable) {
            option->take(o, value);
            continue;
        }
        // The last value given counts, a list as a single value.
        const std::string bare = name.substr(2);
        // Done for a single value too, or a list given earlier would still be compared against the
        // new value.
        Uncompare(o, bare);
        // Without --compare the text stays whole, and a list then reaches the setter as one value.
        const std::vector<std::string> items = o.compare ? CommaList(value) : std::vector<std::string>{value};
        // Just remembers the text and the option's name; the reading follows after the loop.
        if (option->given) {
            o.*option->given = value;
            o.*option->from = name;
        } else
            for (const std::string& item : items) option->set(name, item, o.settings, o.interval);
        // A single value needs no comparison: it is already in the settings by now, or waits as
        // text. Of a list, the settings keep the last value, and every item has been checked on
        // the way.
        if (items.size() > 1) {
            o.compared.push_back({bare, {}});
            // Blanks are taken away for the tables and labels, so " 0.05" is shown as "0.05" and
            // "tournament: 2" as "tournament:2".
            for (const std::string& item : items) o.compared.back().values.push_back(ChoiceWithoutBlanks(item));
        }
    }
    // The options read last against the population size, the last one
    // given: each value of a list, then every setting compared.
    for (const TOptionSpec& option : OptionTable()) {
        if (!option.given) continue;
        const std::string& given = o.*option.given;
        // For a compared option the remembered text is the whole list, which is split again here.
        const std::vector<std::string> items = o.compare ? CommaList(given) : std::vector<std::string>{given};
        for (const std::string& item : items) option.set(o.*option.from, item, o.settings, o.interval);
    }
    // The result is dropped; the call is made for its refusals, so that a combination that does
    // not fit is told before any run starts.
    if (o.compare) ComparedSettings(o);
    CheckComparison(o);
    // Under --help or --version the schemata are not read, and the checks of the comparison and of
    // saving return early by themselves. The output names are compared in any case.
    if (!o.help && !o.version) CheckSchemata(o);
    CheckDistinctOutputs(o);
    CheckSaving(o);
    return o;
}

std::string HelpText() {
    std::string text =
        "Usage: tolvane-ga [OPTION]...\n"
        "Runs the simple genetic algorithm of Tolvane's main window without a window\n"
        "and writes every generation's statistics (and, if asked, its population).\n";
    const std::vector<TOptionSpec>& table = OptionTable();
    // Collected from the table, so that the text of --compare names each comparable option without
    // a list kept by hand.
    std::vector<std::string> comparable;
    for (const TOptionSpec& row : table)
        if (row.comparable) comparable.push_back(row.name);
    std::string head;  // the names of the options told together so far
    std::vector<std::string> defaults;
    for (const TOptionSpec& row : table) {
        if (!row.name) {
            text += "\n" + row.help + "\n";
            continue;
        }
        // Names pile up until a row with a help text comes: --min has none, so its entry becomes
        // "--min X, --max X". An alias goes before its name, as in "-h, --help".
        head += std::string(head.empty() ? "" : ", ") + (row.alias ? std::string(row.alias) + ", " : "") + row.name +
                (row.value ? std::string(" ") + row.value : "");
        // The defaults pile up in the same way, so the {} in the text of --max shows both bounds
        // joined by "and".
        if (!row.byDefault.empty()) defaults.push_back(row.byDefault);
        if (row.help.empty()) continue;
        std::string help = row.help;
        Replace(help, "{}", Enumeration(defaults));
        Replace(help, "{comparable}", Enumeration(comparable));
        text += Entry(head, help);
        // Names and defaults are both emptied after an entry, or the next option would repeat
        // them.
        head.clear();
        defaults.clear();
    }
    return text + R"(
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
