// tolvane-ga: the main window's genetic algorithm without a window.  One
// run is what "Inicializar" and then "Correr" until the run stops make in
// the window, with the same core, the same conversions of the fields and
// the same random generator, so that equal inputs give the window's very
// numbers.  Writes each generation's statistics (and, if asked, its
// population) as TSV, CSV or the window's text columns, and can draw the
// fitness evolution into a PNG or SVG file.
//
//   tolvane-ga [--formula TEXT] [--min X] [--max X] [--population N] ...
//
// Exit status: 0 done, or standard output closed by its reader (as in
// "tolvane-ga | head"), which ends the work quietly; 1 a run failed or the
// output could not be written; 2 a bad option, formula or output file
// (nothing has run).
#include <QApplication>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ga/Corrida.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "rtl/SystemLocale.h"
#include "tools/GaOptions.h"
#include "tools/GaOutput.h"
#include "tools/GaPlot.h"
#include "tools/GaTrace.h"

namespace {

using namespace tolvane;
using namespace tolvane::gatool;

void Complain(const std::string& message) { std::fprintf(stderr, "tolvane-ga: %s\n", message.c_str()); }

// Output to a file descriptor through a buffer.  The first failed write is
// kept and ends all writing; the caller reports it.
class TOutput {
public:
    TOutput(int fd, std::string name) : fd_(fd), standardOutput_(fd == STDOUT_FILENO), name_(std::move(name)) {}

    void Write(const std::string& text) {
        if (error_) return;
        buffer_ += text;
        if (buffer_.size() >= kBuffer) Flush();
    }

    void Flush() {
        std::size_t done = 0;
        while (!error_ && done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n >= 0) {
                done += static_cast<std::size_t>(n);
            } else if (errno != EINTR) {
                error_ = errno;
            }
        }
        buffer_.clear();
    }

    // Flushes and, for a file of its own, closes it (where some file
    // systems report a failed write).
    void Finish() {
        Flush();
        if (fd_ != STDOUT_FILENO && ::close(fd_) != 0 && !error_) error_ = errno;
        fd_ = -1;
    }

    bool Failed() const { return error_ != 0; }
    // Standard output is a pipe whose reader has gone: the reader wanted
    // no more, which is no error of the program's.
    bool ReaderGone() const { return error_ == EPIPE && standardOutput_; }
    void Fail(int error) { error_ = error; }
    int Descriptor() const { return fd_; }
    std::string Why() const { return "cannot write " + name_ + ": " + std::strerror(error_); }

private:
    static constexpr std::size_t kBuffer = 1 << 16;
    int fd_;
    bool standardOutput_;
    std::string name_;
    std::string buffer_;
    int error_ = 0;
};

// What was written to a temporary file, read back from its start and
// appended to the output.
void CopySpool(TOutput& spool, TOutput& out) {
    spool.Flush();
    if (spool.Failed()) return;
    if (::lseek(spool.Descriptor(), 0, SEEK_SET) != 0) {
        spool.Fail(errno);
        return;
    }
    std::string chunk(1 << 16, '\0');
    for (;;) {
        const ssize_t n = ::read(spool.Descriptor(), chunk.data(), chunk.size());
        if (n == 0 || out.Failed()) return;
        if (n < 0) {
            if (errno == EINTR) continue;
            spool.Fail(errno);
            return;
        }
        out.Write(chunk.substr(0, static_cast<std::size_t>(n)));
    }
}

// A one-line indicator on standard error, redrawn in place: only on a
// terminal, and only once the work has taken more than a second.
class TProgress {
public:
    TProgress(std::int64_t runs, std::int64_t perRun)
        : enabled_(::isatty(STDERR_FILENO) == 1), runs_(runs), perRun_(perRun), start_(Clock::now()) {}

    void Done(std::int64_t run, std::int64_t generation) {
        if (!enabled_) return;
        ++done_;
        const Clock::time_point now = Clock::now();
        if (now - start_ < std::chrono::seconds(1) || now - drawn_ < std::chrono::milliseconds(200)) return;
        drawn_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        char line[160];
        const int n = std::snprintf(line, sizeof line, "tolvane-ga: run %lld of %lld, generation %lld of %lld, %.0f generations/s",
                                    static_cast<long long>(run), static_cast<long long>(runs_),
                                    static_cast<long long>(generation), static_cast<long long>(perRun_),
                                    done_ / seconds);
        // Spaces over what a longer line before left.
        std::fprintf(stderr, "\r%s%*s", line, std::max(0, width_ - n), "");
        width_ = std::max(width_, n);
        std::fflush(stderr);
    }

    void Clear() {
        if (width_ == 0) return;
        std::fprintf(stderr, "\r%*s\r", width_, "");
        std::fflush(stderr);
        width_ = 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_;
    std::int64_t runs_, perRun_, done_ = 0;
    Clock::time_point start_, drawn_{};
    int width_ = 0;
};

// Whether a file can be created or replaced at path; why not otherwise.
std::string CannotWrite(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
        return ::access(path.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
    }
    if (errno != ENOENT) return std::strerror(errno);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : std::strerror(errno);
}

void QuietQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The formula as the expression component takes the equation window's
// text: cut to 255 characters, then Latin-1, with '?' for a character
// beyond it.
std::string ComponentText(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).left(tolvane::kMaxFormulaLength).toLatin1().toStdString();
}

int Run(const TOptions& o) {
    std::unique_ptr<ga::TFormulaFija> formula;
    try {
        formula = std::make_unique<ga::TFormulaFija>(ComponentText(o.formula), o.interval);
    } catch (const Exception& e) {
        Complain(std::string(e.what()) + ": " + o.formula);
        return 2;
    }

    // The picture needs an application object, on no display at all unless
    // another platform is asked for.
    static int qtArgc = 1;
    static char qtName[] = "tolvane-ga";
    static char* qtArgv[] = {qtName, nullptr};
    std::unique_ptr<QApplication> app;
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
        app = std::make_unique<QApplication>(qtArgc, qtArgv);
    }

    int fd = STDOUT_FILENO;
    if (!o.output.empty()) {
        fd = ::open(o.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            Complain("cannot open " + o.output + ": " + std::strerror(errno));
            return 2;
        }
    }
    TOutput out(fd, o.output.empty() ? "standard output" : o.output);

    // The trace of how each generation was made, in a file of its own.
    std::unique_ptr<TOutput> trace;
    if (!o.trace.empty()) {
        const int traceFd = ::open(o.trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (traceFd < 0) {
            Complain("cannot open " + o.trace + ": " + std::strerror(errno));
            return 2;
        }
        trace = std::make_unique<TOutput>(traceFd, o.trace);
    }

    // The text format shows numbers as the window does, with the locale's
    // separator; the options were read with the point.
    const bool text = o.format == TFormat::Text;
    if (text) UseSystemDecimalSeparator();
    const char sep = o.format == TFormat::Csv ? ',' : '\t';
    const bool tables = !text;
    const bool population = o.individuals && tables;
    const bool keep = o.runs > 1 || !o.plot.empty();

    const std::int64_t perRun = ga::GeneracionesDeLaCorrida(o.settings.MaxGeneraciones);
    TProgress progress(o.runs, perRun);
    // The second table follows the first: meanwhile its rows go to a
    // temporary file, so that a long run does not hold them in memory.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> spool(population ? std::tmpfile() : nullptr, &std::fclose);
    if (population && !spool) {
        Complain(std::string("cannot create a temporary file: ") + std::strerror(errno));
        return 2;
    }
    TOutput individuals(spool ? ::fileno(spool.get()) : -1, "a temporary file");
    if (population) individuals.Write(IndividualsHeader(sep));
    std::vector<std::vector<double>> best, average;
    if (tables) out.Write(StatsHeader(sep));

    ga::TGenetico ag;
    ga::TTrazaGeneracion traza;
    if (trace) ag.Traza = &traza;
    ga::TCorrida corrida(ag, *formula, o.settings);
    if (o.seeded) RandSeed(o.seed);
    std::int64_t run = 0, generation = 0;
    std::string failure;
    try {
        for (run = 1; run <= o.runs && !out.Failed(); ++run) {
            generation = 0;
            corrida.Inicializar();
            if (keep) {
                best.emplace_back();
                average.emplace_back();
            }
            while (!corrida.Terminada() && !out.Failed()) {
                generation = corrida.Generacion + 1;
                corrida.Siguiente();
                if (trace) trace->Write(TraceLine(run, traza));
                if (tables) {
                    out.Write(StatsRow(sep, run, generation, StatsOf(ag)));
                    if (population) individuals.Write(IndividualRows(sep, run, generation, ag));
                } else {
                    out.Write((run == 1 && generation == 1 ? "" : "\n") + TextBlock(run, generation, ag));
                }
                if (keep) {
                    best.back().push_back(ag.Maximo);
                    average.back().push_back(ag.Promedio);
                }
                progress.Done(run, generation);
            }
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    progress.Clear();

    if (population) {
        out.Write("\n");
        CopySpool(individuals, out);
    }
    if (failure.empty() && o.runs > 1 && !out.Failed()) {
        out.Write(text ? "\n" + TextSummaryHeader() : "\n" + SummaryHeader(sep));
        for (std::int64_t g = 0; g < perRun; ++g) {
            std::vector<double> values;
            values.reserve(best.size());
            for (const std::vector<double>& r : best) values.push_back(r[g]);
            const TSummary summary = Summarise(values);
            out.Write(text ? TextSummaryRow(g + 1, summary) : SummaryRow(sep, g + 1, summary));
        }
    }
    out.Finish();
    if (trace) trace->Finish();

    int status = 0;
    if (!failure.empty()) {
        Complain(failure + " (run " + std::to_string(run) + ", generation " + std::to_string(generation) + ")");
        status = 1;
    }
    if (individuals.Failed()) {
        Complain(individuals.Why());
        status = 1;
    }
    if (trace && trace->Failed()) {
        Complain(trace->Why());
        status = 1;
    }
    if (out.Failed() && !out.ReaderGone()) {
        Complain(out.Why());
        status = 1;
    }
    // A run cut short by the reader of its output draws no picture.
    if (status == 0 && !out.Failed() && !o.plot.empty()) {
        if (const std::string why = DrawEvolution(o.plot, best, average); !why.empty()) {
            Complain("cannot write " + o.plot + ": " + why);
            status = 1;
        }
    }
    return status;
}

// --help and --version: a failed write is an error here too, but for a
// reader that has gone.
int Print(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        if (errno == EPIPE) return 0;
        Complain(std::string("cannot write standard output: ") + std::strerror(errno));
        return 1;
    }
    return 0;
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
    return Run(options);
}
