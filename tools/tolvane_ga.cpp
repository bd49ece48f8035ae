// tolvane-ga: the main window's genetic algorithm without a window.  One
// run is what "Inicializar" and then "Correr" until the run stops make in
// the window, with the same core, the same conversions of the fields and
// the same random generator, so that equal inputs give the window's very
// numbers.  Writes each generation's statistics (and, if asked, its
// population) as TSV, CSV or the window's text columns, and can draw the
// fitness evolution into a PNG or SVG file.  Runs can be spread over
// threads (--jobs), each on a generator of its own, and settings compared
// (--compare).
//
//   tolvane-ga [--formula TEXT] [--min X] [--max X] [--population N] ...
//
// Exit status: 0 done, or standard output closed by its reader (as in
// "tolvane-ga | head"), which ends the work quietly; 1 a run failed or the
// output could not be written; 2 a bad option, formula, run file or output
// file (nothing has run).
#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <QString>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ga/Archivo.h"
#include "ga/Corrida.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "rtl/SystemError.h"
#include "rtl/SystemLocale.h"
#include "tools/GaOptions.h"
#include "tools/GaCompare.h"
#include "formats/GaOutput.h"
#include "tools/GaPlot.h"
#include "tools/GaRunner.h"
#include "tools/GaSpread.h"
#include "tools/GaWriter.h"
#include "language/Idioma.h"

namespace {

// The language of the text format's words and of the pictures, chosen as
// the window chooses it.  English comes from the window's own catalogue.
QTranslator* English() {
    static QTranslator translator;
    static const bool loaded = translator.load(QStringLiteral(":/i18n/tolvane_en.qm"));
    return loaded ? &translator : nullptr;
}

// The text format's heading and the first caption of its schemata's
// table, the texts of the tool's own to translate.
const char* const kHeading = QT_TRANSLATE_NOOP("tolvane-ga", "Corrida %1, generación %2");
const char* const kRun = QT_TRANSLATE_NOOP("tolvane-ga", "Corrida");

bool english = false;  // the text format and the pictures speak English

using namespace tolvane;
using namespace tolvane::gatool;
using namespace tolvane::formats;

void Complain(const std::string& message) { std::fprintf(stderr, "tolvane-ga: %s\n", message.c_str()); }

void QuietQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The formula as the expression component takes the equation window's
// text: cut to 255 characters, then Latin-1, with '?' for a character
// beyond it.
std::string ComponentText(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
        .left(tolvane::kMaxFormulaLength)
        .toLatin1()
        .toStdString();
}

// Everything a session opens before its first run.
struct TSession {
    std::unique_ptr<ga::TFormulaFija> formula;
    std::unique_ptr<QApplication> app;  // only for a picture
    std::unique_ptr<TOutput> out;
    std::unique_ptr<TOutput> trace;       // the trace of how each generation was made
    std::unique_ptr<TSpool> individuals;  // the second table, until the first is written
    std::unique_ptr<TSpool> schemata;     // the schemata's table, until those before it are written
};

// The formula, the files and what the picture needs, each refused before
// anything runs: 0, or the exit status 2 with the reason told.
int Open(const TOptions& o, const TLayout& layout, TSession& s) {
    try {
        s.formula = std::make_unique<ga::TFormulaFija>(ComponentText(o.formula), o.interval);
    } catch (const Exception& e) {
        Complain(std::string(e.what()) + ": " + o.formula);
        return 2;
    }

    // The picture needs an application object, on no display at all unless
    // another platform is asked for.
    static int qtArgc = 1;
    static char qtName[] = "tolvane-ga";
    static char* qtArgv[] = {qtName, nullptr};
    if (!o.plot.empty()) {
        if (const std::string why = CannotWrite(o.plot); !why.empty()) {
            Complain("cannot write " + o.plot + ": " + why);
            return 2;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notices about the desktop session that is not there (no
        // runtime folder, no window manager) are no concern of this
        // program's user; its errors still show.
        qInstallMessageHandler(QuietQtNotices);
        s.app = std::make_unique<QApplication>(qtArgc, qtArgv);
        // The pictures' words in the chosen language.
        if (english) QCoreApplication::installTranslator(English());
    }

    int fd = STDOUT_FILENO;
    if (!o.output.empty() && (fd = OpenForWriting(o.output)) < 0) {
        Complain("cannot open " + o.output + ": " + tolvane::SystemErrorText(errno));
        return 2;
    }
    s.out = std::make_unique<TOutput>(fd, o.output.empty() ? "standard output" : o.output);
    if (layout.trace) {
        const int traceFd = OpenForWriting(o.trace);
        if (traceFd < 0) {
            Complain("cannot open " + o.trace + ": " + tolvane::SystemErrorText(errno));
            return 2;
        }
        s.trace = std::make_unique<TOutput>(traceFd, o.trace);
    }

    // The text format shows numbers as the window does, with the locale's
    // separator; the options were read with the point.
    if (layout.Text()) UseSystemDecimalSeparator();
    // The second table follows the first: meanwhile its rows go to a
    // temporary file, so that a long run does not hold them in memory.
    for (auto [wanted, spool] : {std::pair{layout.individuals, &s.individuals},
                                 std::pair{layout.rows && !layout.schemata.empty(), &s.schemata}}) {
        if (!wanted) continue;
        *spool = std::make_unique<TSpool>();
        if (!(*spool)->NotCreated().empty()) {
            Complain("cannot create a temporary file: " + (*spool)->NotCreated());
            return 2;
        }
    }
    return 0;
}

// The session's rows, straight into its files.
class TSessionSink : public TRunSink {
public:
    TSessionSink(TSession& s, TProgress& progress) : s_(s), progress_(progress) {}
    void Rows(const std::string& text) override { s_.out->Write(text); }
    void Individuals(const std::string& text) override { s_.individuals->Output().Write(text); }
    void Trace(const std::string& text) override { s_.trace->Write(text); }
    void Schemata(const std::string& text) override { s_.schemata->Output().Write(text); }
    bool Stopped() override { return s_.out->Failed(); }
    void Bred(std::int64_t run, std::int64_t generation) override { progress_.Done(run, generation); }

private:
    TSession& s_;
    TProgress& progress_;
};

// What the runs leave for the summary, the picture and the exit status.
struct TRuns {
    std::vector<std::vector<double>> best, average;
    std::string failure;  // with the run and generation where it happened
    std::string lost;     // output that could not be kept on its way
};

std::string FailedAt(const TRunEnd& end, std::int64_t run) {
    return end.failure + " (run " + std::to_string(run) + ", generation " + std::to_string(end.generation) + ")";
}

// The runs one after the other on one generator, seeded once, and on one
// algorithm's state, as consecutive runs of the window.
TRuns RunInOrder(const TOptions& o, const TLayout& layout, TSession& s) {
    TProgress progress(o.runs, ga::GeneracionesDeLaCorrida(o.settings.MaxGeneraciones));
    TSessionSink sink(s, progress);
    TRuns runs;
    ga::TGenetico ag;
    if (o.seeded)
        RandSeed(o.seed);
    else if (o.stated)
        StartFrom(o.state);
    for (std::int64_t run = 1; run <= o.runs && !s.out->Failed(); ++run) {
        TRunEnd end = BreedRun(ag, *s.formula, o.settings, run, layout, sink);
        if (end.Failed()) {
            runs.failure = FailedAt(end, run);
            break;
        }
        if (layout.keep) {
            runs.best.push_back(std::move(end.best));
            runs.average.push_back(std::move(end.average));
        }
    }
    progress.Clear();
    return runs;
}

// Each run's output, in run order, into the session's files.
class TSessionReceiver : public TReceiver {
public:
    TSessionReceiver(const TLayout& layout, TSession& s, TRuns& runs) : layout_(layout), s_(s), runs_(runs) {}

    void Write(TStream stream, const std::string& text) override {
        if (stream == kRowsStream)
            s_.out->Write(text);
        else if (stream == kIndividualsStream)
            s_.individuals->Output().Write(text);
        else if (stream == kSchemataStream)
            s_.schemata->Output().Write(text);
        else
            s_.trace->Write(text);
    }
    bool Stopped() override { return s_.out->Failed(); }
    bool Finished(std::int64_t run, TRunEnd&& end) override {
        if (end.Failed()) {
            runs_.failure = FailedAt(end, run);
            return false;
        }
        if (layout_.keep) {
            runs_.best.push_back(std::move(end.best));
            runs_.average.push_back(std::move(end.average));
        }
        return true;
    }

private:
    const TLayout& layout_;
    TSession& s_;
    TRuns& runs_;
};

// The runs spread over threads, each on a generator of its own and on an
// algorithm's state of its own; each thread compiles the formula for
// itself.  The output is that of the runs made one after the other.
TRuns RunSpread(const TOptions& o, const TLayout& layout, TSession& s) {
    TProgress progress(o.runs, ga::GeneracionesDeLaCorrida(o.settings.MaxGeneraciones));
    TRuns runs;
    TSessionReceiver receiver(layout, s, runs);
    const std::string text = ComponentText(o.formula);
    const TMakeBreeder makeBreeder = [&]() -> TBreeder {
        auto formula = std::make_shared<ga::TFormulaFija>(text, o.interval);
        return [&o, &layout, formula](std::int64_t run, TRunSink& sink) {
            ga::TGenetico ag;
            SeedRun(o, run);
            return BreedRun(ag, *formula, o.settings, run, layout, sink);
        };
    };
    runs.lost = Spread(o.runs, o.jobs > 0 ? o.jobs : DefaultJobs(), makeBreeder, receiver, progress);
    progress.Clear();
    return runs;
}

// After the statistics: the individuals' table, the schemata's and, after
// several runs that all ended, the summary.
void WriteTail(const TOptions& o, const TLayout& layout, TSession& s, const TRuns& runs) {
    TOutput& out = *s.out;
    for (TSpool* table : {s.individuals.get(), s.schemata.get()}) {
        if (!table) continue;
        out.Write("\n");
        table->CopyTo(out);
    }
    if (runs.failure.empty() && o.runs > 1 && !out.Failed())
        WriteSummary(
            runs.best, layout, [&](const std::string& text) { out.Write(text); }, [&] { return out.Failed(); });
}

// Every file closed, and each failure told: the exit status so far.
int Close(TSession& s, const TRuns& runs) {
    TOutput& out = *s.out;
    out.Finish();
    if (s.trace) s.trace->Finish();

    int status = 0;
    auto report = [&](const std::string& why) {
        Complain(why);
        status = 1;
    };
    if (!runs.failure.empty()) report(runs.failure);
    if (!runs.lost.empty()) report(runs.lost);
    for (TSpool* table : {s.individuals.get(), s.schemata.get()})
        if (table && table->Output().Failed()) report(table->Output().Why());
    if (s.trace && s.trace->Failed()) report(s.trace->Why());
    if (out.Failed() && !out.ReaderGone()) report(out.Why());
    return status;
}

// A picture once everything else is done well; a run cut short by the
// reader of its output draws none.
int Draw(const TOptions& o, TSession& s, int status, const std::function<std::string()>& draw) {
    if (status != 0 || s.out->Failed() || o.plot.empty()) return status;
    if (const std::string why = draw(); !why.empty()) {
        Complain("cannot write " + o.plot + ": " + why);
        return 1;
    }
    return 0;
}

// --compare: the tables, then the picture of the settings.
int Compare(const TOptions& o, const TLayout& layout, TSession& s) {
    const TComparisonEnd end = RunComparison(o, layout, ComponentText(o.formula), *s.out);
    const int status = Close(s, {{}, {}, end.failure, end.lost});
    std::vector<std::string> names;
    for (const TOptions::TCompared& c : o.compared) names.push_back(c.name);
    return Draw(o, s, status, [&] { return DrawComparison(o.plot, names, end.curves, o.runs); });
}

int Run(const TOptions& o) {
    const TLayout layout(o);
    TSession session;
    if (const int refused = Open(o, layout, session)) return refused;
    if (o.compare) return Compare(o, layout, session);
    if (!layout.Text()) session.out->Write(StatsHeader(layout.Separator()));
    if (layout.individuals) session.individuals->Output().Write(IndividualsHeader(layout.Separator()));
    if (session.schemata)
        session.schemata->Output().Write(layout.Text() ? TextSchemaHeader() : SchemaHeader(layout.Separator()));

    const TRuns runs = o.OwnGenerators() ? RunSpread(o, layout, session) : RunInOrder(o, layout, session);
    WriteTail(o, layout, session, runs);
    const int status = Close(session, runs);
    return Draw(o, session, status, [&] { return DrawEvolution(o.plot, runs.best, runs.average); });
}

// --save-settings: the command line's settings as a run file, with the
// formula as the run takes it (cut to 255 characters) once it compiles;
// nothing runs.  0, or 2 with the reason told.
int SaveSettings(const TOptions& o) {
    const QString typed = QString::fromUtf8(o.formula.data(), static_cast<qsizetype>(o.formula.size()));
    const std::string formula = typed.left(tolvane::kMaxFormulaLength).toStdString();
    try {
        ga::TFormulaFija compiled(ComponentText(o.formula), o.interval);
    } catch (const Exception& e) {
        Complain(std::string(e.what()) + ": " + o.formula);
        return 2;
    }
    const ga::TArchivoCorrida file =
        ga::ArchivoDeLaCorrida(formula, o.interval, o.settings,
                               o.seeded ? std::optional<std::uint64_t>(o.seed) : std::nullopt, o.note, o.notes);
    std::string why;
    if (!ga::GuardarArchivoCorrida(o.saveSettings, file, why)) {
        Complain("cannot write " + o.saveSettings + ": " + why);
        return 2;
    }
    return 0;
}

// --help and --version: a failed write is an error here too, but for a
// reader that has gone.
int Print(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        if (errno == EPIPE) return 0;
        Complain(std::string("cannot write standard output: ") + tolvane::SystemErrorText(errno));
        return 1;
    }
    return 0;
}

bool UseLanguage(const TOptions& o) {
    TIdioma idioma = IdiomaPreferido(QLocale::system().uiLanguages());
    if (!o.lang.empty()) IdiomaDeTexto(QString::fromStdString(o.lang), idioma);
    if (idioma != TIdioma::Ingles || !English()) return false;
    // Looked up in the catalogue by the window's own contexts; not a tr()
    // of this file, whose texts lupdate collects elsewhere.
    const auto inEnglish = [](const char* context, const char* text) {
        return English()->translate(context, text).toStdString();
    };
    TTextos& t = Textos();
    t.encabezado = inEnglish("tolvane-ga", kHeading);
    t.columnas = inEnglish("TVentana_ppal", "Cromosomas") + '\t' + inEnglish("TVentana_ppal", "Decimal") + '\t' +
                 inEnglish("TVentana_ppal", "Fitness") + '\t' + inEnglish("TVentana_ppal", "Estadística");
    t.maximo = inEnglish("TVentana_ppal", "Máximo = ");
    t.promedio = inEnglish("TVentana_ppal", "Promedio = ");
    t.minimo = inEnglish("TVentana_ppal", "Mínimo = ");
    t.suma = inEnglish("TVentana_ppal", "Suma Fitness = ");
    // The schemata's columns and words as the step-by-step window's page
    // has them.
    t.columnasEsquemas = inEnglish("tolvane-ga", kRun);
    for (const char* caption :
         {"Generación", "Esquema", "Orden", "Longitud de definición", "Instancias", "Fitness medio", "Cota"})
        t.columnasEsquemas += '\t' + inEnglish("TPaginaEsquemas", caption);
    t.noAplica = inEnglish("TPaginaEsquemas", "no aplica");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe shows as the write error EPIPE rather than a signal:
    // on standard output it ends the work quietly, on a file given with
    // --output (a named pipe) it is reported.
    std::signal(SIGPIPE, SIG_IGN);
    TOptions options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const TOptionError& e) {
        Complain(e.what());
        return 2;
    }
    if (options.help) return Print(HelpText());
    if (options.version) return Print(std::string("tolvane-ga ") + TOLVANE_VERSION + "\n");
    if (!options.saveSettings.empty()) return SaveSettings(options);
    english = UseLanguage(options);
    return Run(options);
}
