// tolvane-ga's command line: the main window's fields as options, read
// with the window's own conversions so that equal texts give bit-identical
// parameters, and every bad value refused with the option's name and the
// values it accepts.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ga/Archivo.h"
#include "ga/Campos.h"
#include "ga/Corrida.h"

namespace tolvane::gatool {

enum class TFormat { Tsv, Csv, Text };

// The largest number of threads --jobs takes.
constexpr std::int32_t kMaxJobs = 256;

struct TOptions {
    std::string formula = ga::kPorDefecto.Formula;  // as typed (UTF-8)
    ga::TIntervalo interval = ga::ValoresPorDefecto().Intervalo;
    ga::TAjustes settings;  // population, length, probabilities, generations, operators
    // --selection and --elitism as given (a list with --compare): their
    // accepted values depend on the population size, so they are read into
    // `settings` once every option is.
    std::string selection = "roulette";
    std::string elitism = "0";
    // Where each was given, for a refusal: "--selection", or "selection in
    // FILE" when a run file gave it.
    std::string selectionFrom = "--selection";
    std::string elitismFrom = "--elitism";
    bool seeded = false;
    std::uint64_t seed = 0;
    // --state: the first run starts from this generator state instead
    // (the last of --seed and --state given counts).
    bool stated = false;
    std::array<std::uint64_t, 4> state{};
    std::string saveSettings;  // --save-settings: the run file to write instead of running
    std::string note;          // the run file's note (--note, or the last --settings file's)
    ga::TNotas notes;          // the last --settings file's notes by language, which --note replaces
    std::int32_t runs = 1;
    std::int32_t jobs = 0;  // threads for the runs; 0: not given
    TFormat format = TFormat::Tsv;
    bool individuals = false;
    // --schema: the list as given, and its schemata as read (each as long
    // as the chromosome).
    bool schema = false;
    std::string schemaList;
    std::vector<std::string> schemata;
    std::string output;  // empty: standard output
    std::string plot;    // empty: no picture
    std::string trace;   // empty: no trace of how each generation was made
    std::string lang;    // "es" or "en"; empty: the desktop's preferred languages decide
    bool help = false;
    bool version = false;

    // --compare: the options given as lists of several values, in the
    // order given, each value as typed (without blanks around it).
    struct TCompared {
        std::string name;  // without the dashes: "mutation"
        std::vector<std::string> values;
    };
    bool compare = false;
    std::vector<TCompared> compared;

    // Every run on a generator of its own, seeded from the seed and the
    // run's number: with --seed, --jobs or --compare.  Otherwise the runs
    // go on from one generator, one after the other (from --state's, if
    // given).
    bool OwnGenerators() const { return seeded || jobs > 0 || compare; }
};

// One combination of the compared options' values: the parameters of its
// runs, and the values as typed, one per compared option.
struct TSetting {
    ga::TAjustes settings;
    ga::TIntervalo interval = ga::ValoresPorDefecto().Intervalo;
    std::vector<std::string> values;
};

// Every combination, the first compared option varying slowest; for
// options without --compare, the one setting of the options.
std::vector<TSetting> ComparedSettings(const TOptions& o);

// "mutation=0.01 population=20": a setting named by its compared values.
std::string SettingLabel(const TOptions& o, const TSetting& setting);

// A refused command line; what() is the message without the program's name.
class TOptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of tolvane-ga's option table, from which the command line is
// read, the options --compare takes lists of are known and --help is
// written.  A row without a name is a heading of --help.
struct TOptionSpec {
    const char* name = nullptr;   // "--mutation"
    const char* alias = nullptr;  // another name of it ("-h"), or none
    const char* value = nullptr;  // its value as --help names it ("P"); none for a flag, which takes no value
    bool comparable = false;      // --compare takes a comma list of its values
    // What --help says of it, with "{}" where its default stands; empty for
    // an option told together with the one after it ("--min X, --max X").
    std::string help;
    std::string byDefault;  // its default's text, from where the default lives; empty: none to tell
    // What the option does with its value (a flag: with "").
    void (*take)(TOptions& o, const std::string& value) = nullptr;
    // A comparable option's one value into a setting's parameters, refused
    // in the words of `from` (the option's name, or where it was given).
    void (*set)(const std::string& from, const std::string& value, ga::TAjustes& s, ga::TIntervalo& interval) = nullptr;
    // For an option whose accepted values depend on the population size:
    // where its value as given is kept, and where it was given, to be set
    // once every option is read.
    std::string TOptions::*given = nullptr;
    std::string TOptions::*from = nullptr;
};

// The table, in the order --help tells the options.
const std::vector<TOptionSpec>& OptionTable();

// Reads the arguments after the program's name.  Numbers are read with
// DecimalSeparator(), which must still be '.' here.  A run file given with
// --settings is read where it stands: its values replace those of the
// options before it, and the options after it replace its values.  Throws
// TOptionError.
TOptions ParseOptions(const std::vector<std::string>& args);

// The text of --help.
std::string HelpText();

}  // namespace tolvane::gatool
