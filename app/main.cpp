// Program start: the command line (--help, --version, --lang, a run file
// to open), the application object, the windows, the main window shown
// (with the run file's settings), then the event loop until the main
// window closes.
#include <QCommandLineParser>
#include <QLocale>
#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/Main_tolvane.h"
#include "windows/Handlers.h"
#include "rtl/SystemLocale.h"
#include "language/Idioma.h"

namespace {

// True when the command line only asks for the help or the version text.
bool OnlyPrints(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

// While only printing, Qt's notices about the desktop session (no runtime
// folder, for one) are no concern of the user's; its errors still show.
void OnlyCriticalNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
    // Printing the help or the version needs no display: on a terminal
    // without one (a remote shell) the program still answers.
    const bool onlyPrints = OnlyPrints(argc, argv);
    if (onlyPrints && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler notices = onlyPrints ? qInstallMessageHandler(OnlyCriticalNotices) : nullptr;
    TApplication app(argc, argv);
    TApplication::setApplicationVersion(QStringLiteral(TOLVANE_VERSION));
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Tolvane: a desktop program for teaching the simple genetic algorithm.\n"
                       "Type a function of x and an interval, set the population and the\n"
                       "probabilities, and watch a population of binary chromosomes climb the curve."));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QStringLiteral("The language of the windows: es (Spanish, the program's own) or en "
                                                 "(English).  Without it, the desktop's preferred languages decide."),
                                  QStringLiteral("es|en"));
    options.addOption(lang);
    options.addPositionalArgument(QStringLiteral("file"),
                                  QStringLiteral("A run file (NAME.tolvane) to open: its settings go into the fields "
                                                 "and its note is shown."),
                                  QStringLiteral("[FILE]"));
    options.process(app);  // --help and --version print and end the program here
    if (onlyPrints) qInstallMessageHandler(notices);

    TIdioma idioma = IdiomaPreferido(QLocale::system().uiLanguages());
    if (options.isSet(lang) && !IdiomaDeTexto(options.value(lang), idioma)) {
        std::fprintf(stderr, "tolvane: --lang takes es or en, not '%s'\n", qPrintable(options.value(lang)));
        return 2;
    }
    if (options.positionalArguments().size() > 1) {
        std::fprintf(stderr, "tolvane: one run file at a time, not %d\n",
                     static_cast<int>(options.positionalArguments().size()));
        return 2;
    }
    InstalarIdioma(idioma);

    tolvane::UseSystemDecimalSeparator();
    CreateWindows();
    Ventana_ppal->show();
    Ventana_ppal->activateWindow();
    // A refused file is reported in the window, which opens as usual.
    if (!options.positionalArguments().isEmpty()) {
        const QString file = options.positionalArguments().first();
        RunHandler([&] { Ventana_ppal->AbrirArchivo(file); });
    }
    const int result = TApplication::exec();
    DestroyWindows();
    return result;
}
