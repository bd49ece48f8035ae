// Run files in the real main window, driven as a user drives it: a file
// opened through the file dialog (Ctrl+O, or the menu button), the run
// made with Inicializar and Correr, its command copied and its tables
// exported; the same run then made by tolvane-ga from the file and from
// the copied command must give the same rows, byte for byte.  Files saved
// by the window and by tolvane-ga open to the same fields, the lessons
// open, and every bad file is refused with its reason, the fields kept.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ga/Archivo.h"
#include "gui_support.h"
#include "row_name.h"
#include "rtl/Convert.h"
#include "rtl/Random.h"
#include "tool_process.h"
#include "formats/GaCommand.h"
#include "windows/Ecuacion.h"
#include "windows/NotaCorrida.h"
#include "windows/Operadores.h"
#include "windows/PasoAPaso.h"

namespace {

const std::string kTool = TOLVANE_GA_TOOL;

void WriteText(const QString& path, const std::string& text) {
    std::ofstream file(path.toStdString(), std::ios::binary | std::ios::trunc);
    file << text;
}

std::string ReadText(const QString& path) { return tool_process::ReadFile(path.toStdString()); }

// Everything a run file sets, as the window holds it.
struct TFields {
    QString population, length, crossover, mutation, generations, seed, formula, xmin, xmax;
    bool scaling;
    tolvane::ga::TOperadores operators;
    QString note;

    bool operator==(const TFields& o) const {
        return population == o.population && length == o.length && crossover == o.crossover && mutation == o.mutation &&
               generations == o.generations && seed == o.seed && formula == o.formula && xmin == o.xmin &&
               xmax == o.xmax && scaling == o.scaling && operators == o.operators && note == o.note;
    }
};

std::ostream& operator<<(std::ostream& out, const TFields& f) {
    return out << f.population.toStdString() << " " << f.length.toStdString() << " " << f.crossover.toStdString() << " "
               << f.mutation.toStdString() << " " << f.generations.toStdString() << " seed '" << f.seed.toStdString()
               << "' " << f.formula.toStdString() << " [" << f.xmin.toStdString() << ", " << f.xmax.toStdString()
               << "] scaling " << f.scaling << " " << tolvane::ga::NombreSeleccion(f.operators) << " elite "
               << f.operators.Elite << " " << tolvane::ga::NombreRecombinacion(f.operators.Recombinacion) << " "
               << tolvane::ga::NombreCodificacion(f.operators.Codificacion) << " escalado " << f.operators.Escalado
               << " note '" << f.note.left(20).toStdString() << "'";
}

TFields Fields() {
    return {Ventana_ppal->No_ind->text(),       Ventana_ppal->Tam_cad->text(),  Ventana_ppal->Pro_cruce->text(),
            Ventana_ppal->Pro_mut->text(),      Ventana_ppal->Max_gen->text(),  Ventana_ppal->Semilla->text(),
            Frm_Ecuacion->FormulaConfirmada(),  Frm_Ecuacion->XMinConfirmado(), Frm_Ecuacion->XMaxConfirmado(),
            Ventana_ppal->Escalar->isChecked(), Frm_Operadores->Operadores(),   Ventana_ppal->Nota()};
}

// Chooses `path` in a file dialog as a user does: goes to its folder,
// types its name into the file name field, then clicks the dialog's Open
// or Save button.
void ChooseIn(QFileDialog* dialog, const QString& path) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, file.fileName());
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    QPushButton* accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                          : QDialogButtonBox::Open);
    ASSERT_NE(accept, nullptr);
    // The dialog learns of the folder's files from its file model, which
    // reads them in a thread of its own: the button waits for it.
    for (int i = 0; i < 250 && !accept->isEnabled(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(accept->isEnabled()) << name->text().toStdString();
    // The completion list the typing may have opened, out of the way.
    if (name->completer() && name->completer()->popup()->isVisible()) name->completer()->popup()->hide();
    QTest::mouseClick(accept, Qt::LeftButton);
}

// What came up while a command ran.
struct TDriven {
    QString title;        // the file dialog's
    QStringList filters;  // the file dialog's
    QString told;         // the message box's text
    bool dialog = false;  // a file dialog came up
};

// Runs trigger and drives what it opens as it comes up, however long it
// takes to come: a menu (a click posted onto `item`, so that what the item
// opens runs in the menu's loop and not inside the driver), the file
// dialog (`path` chosen in it), then a message box (its text kept, closed).
// Anything else that comes up fails the test and is closed.
TDriven Drive(const std::function<void()>& trigger, const QString& path, QAction* item = nullptr) {
    TDriven driven;
    bool clicked = false, busy = false;
    QPointer<QFileDialog> chosen;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (busy) return;
        busy = true;
        QWidget* modal = QApplication::activeModalWidget();
        QMenu* menu = Ventana_ppal->MenuArchivo;
        if (item && !clicked && menu->isVisible()) {
            clicked = true;
            const QPointF at = menu->actionGeometry(item).center();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    menu,
                    new QMouseEvent(type, at, menu->mapToGlobal(at), Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        } else if (!modal || !modal->isVisible() || modal == chosen) {
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !driven.dialog) {
            driven.dialog = true;
            driven.title = dialog->windowTitle();
            driven.filters = dialog->nameFilters();
            chosen = dialog;
            ChooseIn(dialog, path);
            if (chosen && chosen->isVisible()) {
                ADD_FAILURE() << "the dialog did not take " << path.toStdString();
                CloseModal(chosen);
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            driven.told = box->text();
            box->accept();
        } else {
            ADD_FAILURE() << "an unexpected " << modal->metaObject()->className();
            CloseModal(modal);
        }
        busy = false;
    });
    driver.start();
    trigger();
    driver.stop();
    if (item) {
        EXPECT_TRUE(clicked) << "the menu did not open";
    }
    EXPECT_TRUE(driven.dialog) << "no file dialog";
    return driven;
}

// Runs trigger, which opens the file dialog, and chooses `path` in it.
// The dialog's title and filters for the caller.
void ChooseFile(const std::function<void()>& trigger, const QString& path, QString* title = nullptr,
                QStringList* filters = nullptr) {
    const TDriven driven = Drive(trigger, path);
    if (title) *title = driven.title;
    if (filters) *filters = driven.filters;
}

// The run file's commands as the keyboard gives them, with the focus in
// a field as it usually is.
void Keys(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    Activate(Ventana_ppal);
    Ventana_ppal->Max_gen->setFocus();
    QTest::keyClick(Ventana_ppal->Max_gen, key, modifiers);
}

void OpenWithKeys(const QString& path) {
    ChooseFile([] { Keys(Qt::Key_O); }, path);
}

// The same with the pointer: a click on the menu button, whose menu runs
// a loop of its own, then one on "Abrir corrida..." in it.
void OpenWithThePointer(const QString& path) {
    Drive(
        [] {
            Activate(Ventana_ppal);
            QTest::mouseClick(Ventana_ppal->Archivo, Qt::LeftButton);
        },
        path, Ventana_ppal->Abrir);
}

// Runs trigger; a message box it opens is read, then closed with Return as
// a user closes it.  Its text, "" when none came up.
QString Answer(const std::function<void()>& trigger) {
    QString told;
    bool busy = false;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (busy) return;
        busy = true;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            told = box->text();
            QTest::keyClick(box, Qt::Key_Return);
            if (box->isVisible()) {
                ADD_FAILURE() << "Return did not close the message";
                box->accept();
            }
        }
        busy = false;
    });
    driver.start();
    trigger();
    driver.stop();
    return told;
}

// Fails if trigger opens a modal window (which is closed, so that the test
// goes on).
void ExpectNoModal(const std::function<void()>& trigger) {
    bool opened = false;
    QTimer::singleShot(0, qApp, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            CloseModal(modal);
        }
    });
    trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened) << "a dialog opened";
}

class RunFilesWindow : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        Prepare();
    }

    static void Prepare() {
        // The ticks are driven by hand: the real timer must never add one.
        Ventana_ppal->Timer1->setInterval(3600 * 1000);
        Ventana_ppal->Mostrar_Fitness->setChecked(false);
    }

    // The program started again: every field at its default, as a student
    // who opens a teacher's file has them.
    static void StartAgain() {
        DestroyWindows();
        CreateWindows();
        Ventana_ppal->show();
        Activate(Ventana_ppal);
        tolvane::ResetRandom();
        AlgoritmoGenetico.Reiniciar();
        Prepare();
    }

    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // One run as a user makes it: Inicializar, a tick, Correr, ticks until
    // the timer stops.
    static void WindowRun() {
        Click(Ventana_ppal, "Inicializar");
        Tick();
        Click(Ventana_ppal, "Todo_boton");
        for (int i = 0; i < 100000 && Ventana_ppal->Timer1->isActive(); ++i) Tick();
        Frm_Nota->hide();
        Activate(Ventana_ppal);
    }

    // "Copiar orden" with its keys: the clipboard's text.  A command copied
    // is said in a message that shows it; a refusal opens none.
    static std::string CopiedCommand(QString* told = nullptr) {
        QApplication::clipboard()->clear();
        const QString message = Answer([] { Keys(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); });
        const QString command = QApplication::clipboard()->text();
        if (command.isEmpty()) {
            EXPECT_EQ(message, QString()) << "a message without a command copied";
        } else {
            EXPECT_TRUE(message.startsWith(
                QStringLiteral("Se copió al portapapeles la orden que repite la corrida:\n\n") + command))
                << message.toStdString();
        }
        if (told) *told = message;
        return command.toStdString();
    }

    // "Exportar" through its dialog and its closing message; the message.
    static QString ExportWithKeys(const QString& csv) {
        return Drive([] { Keys(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); }, csv).told;
    }

    // The run so far exported by the window (its CSV, the trace beside it).
    std::string Exported() const {
        const QString csv = Path("run.csv");
        QFile::remove(csv);
        RunHandler([&] { Ventana_ppal->ExportarCorrida(csv); });
        EXPECT_TRUE(Reports().empty());
        return ReadText(csv);
    }

    static std::string Tool(const std::vector<std::string>& args) {
        const TProcessResult r = RunProcess(kTool, args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.out;
    }

    // The copied command, run by a POSIX shell as a user pastes it, with
    // the program's name replaced by the built tool and more options after.
    static std::string Shell(const std::string& command, const std::string& more) {
        const std::string name = "tolvane-ga ";
        EXPECT_EQ(command.rfind(name, 0), 0u) << command;
        const std::string line = tolvane::formats::ShellWord(kTool) + " " + command.substr(name.size()) + " " + more;
        const TProcessResult r = RunProcess("/bin/sh", {"-c", line});
        EXPECT_EQ(r.status, 0) << line << "\n" << r.err;
        EXPECT_EQ(r.err, "");
        return r.out;
    }

    QTemporaryDir dir_;
};

// ---- The same run three ways ----

struct TRunCase {
    const char* name;
    const char* file;  // the run file, with a seed
    char separator;    // the decimal separator of the user's fields
};

TEST_F(RunFilesWindow, AFileWithASeedGivesTheSameRunInTheWindowTheToolAndTheCopiedCommand) {
    const TRunCase cases[] = {
        {"defaults", R"j({"seed": 7})j", '.'},
        {"a rugged function, every choice not the simple algorithm's",
         R"j({"formula": "x*sin(10*pi*x)+1", "min": -1, "max": 2, "population": 21, "length": 10,
             "crossover": 0.75, "mutation": 0.01, "generations": 25, "scaling": true,
             "seed": 18446744073709551615, "selection": "tournament:3", "elitism": 2,
             "recombination": "two-point", "coding": "gray", "note": "Gray, tournaments, elites."})j",
         '.'},
        {"ranking and uniform crossover in a comma locale",
         R"j({"formula": "exp(-(x-0.3)^2/0.01)", "min": 0.1, "max": 0.9, "population": 9, "length": 7,
             "crossover": 0.333, "mutation": 0.0421, "generations": 12, "seed": 0,
             "selection": "rank:1.75", "recombination": "uniform"})j",
         ','},
        {"universal sampling, no generations",
         R"j({"population": 5, "generations": 0, "seed": 42, "selection": "sus"})j", '.'},
    };
    const char saved = tolvane::DecimalSeparator();
    for (const TRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        tolvane::SetDecimalSeparator(c.separator);
        const QString file = Path("lesson.tolvane");
        WriteText(file, c.file);
        Ventana_ppal->Paso_a_paso->setChecked(true);  // the traces are kept and shown
        OpenWithKeys(file);
        ASSERT_TRUE(Reports().empty());
        WindowRun();
        ASSERT_TRUE(Reports().empty());

        const QString csv = Path("run.csv");
        QFile::remove(csv);
        const QString told = ExportWithKeys(csv);
        EXPECT_TRUE(told.contains(csv)) << told.toStdString();
        EXPECT_TRUE(told.contains(Path("run.jsonl"))) << told.toStdString();
        const std::string window = ReadText(csv);
        const std::string command = CopiedCommand();
        ASSERT_TRUE(Reports().empty());
        tolvane::SetDecimalSeparator(saved);

        const std::string trace = Path("tool.jsonl").toStdString();
        const std::string tool =
            Tool({"--settings", file.toStdString(), "--format", "csv", "--individuals", "--trace", trace});
        EXPECT_EQ(window, tool) << "the window's export against tolvane-ga --settings";
        EXPECT_EQ(ReadText(Path("run.jsonl")), tool_process::ReadFile(trace)) << "the traces";
        EXPECT_NE(command.find(" --seed "), std::string::npos) << command;
        EXPECT_EQ(Shell(command, "--format csv --individuals"), tool) << command;
        Ventana_ppal->Paso_a_paso->setChecked(false);
    }
    tolvane::SetDecimalSeparator(saved);
}

// Without a seed the window's runs go on from the generator as the
// previous run left it; the command starts from that state (--state).
TEST_F(RunFilesWindow, WithoutASeedTheCommandStartsFromTheGeneratorsState) {
    Type(Ventana_ppal, "No_ind", "8");
    Type(Ventana_ppal, "Tam_cad", "6");
    Type(Ventana_ppal, "Max_gen", "7");
    Frm_Operadores->Seleccion->setCurrentIndex(2);  // a tournament of 2
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        WindowRun();
        const std::string exported = Exported();
        const std::string command = CopiedCommand();
        ASSERT_TRUE(Reports().empty());
        EXPECT_EQ(command.find("--seed"), std::string::npos) << command;
        ASSERT_NE(command.find(" --state "), std::string::npos) << command;
        if (run == 1) {
            // A fresh start: the generator's fixed initial state.
            EXPECT_NE(command.find("--state 9e3779b97f4a7c15:bf58476d1ce4e5b9:94d049bb133111eb:2545f4914f6cdd1d"),
                      std::string::npos)
                << command;
            EXPECT_EQ(exported, Tool({"--population", "8", "--length", "6", "--generations", "7", "--selection",
                                      "tournament", "--format", "csv", "--individuals"}));
        }
        EXPECT_EQ(Shell(command, "--format csv --individuals"), exported) << command;
    }
}

// A seed typed into the field: the run is tolvane-ga's with --seed.
TEST_F(RunFilesWindow, ASeedTypedSeedsInicializar) {
    for (const char* seed : {"0", " 123 ", "18446744073709551615"}) {
        SCOPED_TRACE(seed);
        Type(Ventana_ppal, "Semilla", seed);
        WindowRun();
        ASSERT_TRUE(Reports().empty());
        const std::string trimmed = QString::fromUtf8(seed).trimmed().toStdString();
        EXPECT_EQ(Exported(), Tool({"--seed", trimmed, "--format", "csv", "--individuals"}));
        EXPECT_NE(CopiedCommand().find("--seed " + trimmed), std::string::npos);
    }
}

TEST_F(RunFilesWindow, ASeedThatIsNoWholeNumberIsRefusedNamingTheField) {
    WindowRun();
    const std::string before = CopiedCommand();
    const std::int32_t generation = Ventana_ppal->Timer1Tag();
    for (const char* seed : {"-1", "18446744073709551616", "1.5", "7a", "0x10", "1 2"}) {
        SCOPED_TRACE(seed);
        Type(Ventana_ppal, "Semilla", seed);
        Click(Ventana_ppal, "Inicializar");
        const std::vector<QString> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], QStringLiteral("Semilla debe estar entre 0 y 18446744073709551615; se escribió '%1'.")
                                  .arg(QString::fromUtf8(seed)));
        EXPECT_EQ(Ventana_ppal->Timer1Tag(), generation) << "the run on screen stays";
        EXPECT_EQ(CopiedCommand(), before);
    }
}

// A run whose settings change while it goes on is no run a command repeats.
TEST_F(RunFilesWindow, CopiarOrdenRefusesWithoutARunOrWhenTheRunChanged) {
    Keys(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    std::vector<QString> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("No hay corrida que repetir: pulse Inicializar."));
    Keys(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("No hay generaciones que exportar: pulse Inicializar."));

    const std::function<void()> changes[] = {
        [] { Frm_Operadores->Recombinacion->setCurrentIndex(1); },
        [] { Ventana_ppal->Escalar->setChecked(true); },
        [] {
            Type(Ventana_ppal, "Pro_mut", "0.5");
            Click(Ventana_ppal, "Todo_boton");
        },
        [] { Frm_Ecuacion->Ecuacion_edit->setText(QStringLiteral("x^3")); },
        [] { Frm_Ecuacion->X_max->setText(QStringLiteral("16")); },
    };
    for (const auto& change : changes) {
        Frm_Operadores->Establecer({});
        Ventana_ppal->Escalar->setChecked(false);
        Type(Ventana_ppal, "Pro_mut", "0.033");
        SetFormula("x^2");
        Click(Ventana_ppal, "Inicializar");
        Tick();
        ASSERT_FALSE(CopiedCommand().empty());
        change();
        Tick();
        QApplication::clipboard()->clear();
        Keys(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Los ajustes, la fórmula o el intervalo cambiaron")));
        EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    }
    // Changing the coding, which applies at the next Inicializar only, or
    // the number of generations, which only says where the run stops, is
    // no change of the run.
    Frm_Operadores->Establecer({});
    Ventana_ppal->Escalar->setChecked(false);
    Type(Ventana_ppal, "Pro_mut", "0.033");
    SetFormula("x^2");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Frm_Operadores->Codificacion->setCurrentIndex(1);
    Type(Ventana_ppal, "Max_gen", "4");
    Click(Ventana_ppal, "Todo_boton");
    for (int i = 0; i < 100 && Ventana_ppal->Timer1->isActive(); ++i) Tick();
    const std::string command = CopiedCommand();
    ASSERT_TRUE(Reports().empty());
    EXPECT_NE(command.find("--generations 4 "), std::string::npos) << command;
    EXPECT_NE(command.find("--coding binary "), std::string::npos) << command;
    EXPECT_EQ(Shell(command, "--format csv --individuals"), Exported());
}

// A formula that draws random numbers reseeds the generator from the clock
// whenever it is compiled: no command repeats its run, seeded or not, and
// "Copiar orden" says so instead of copying, as for a run that changed.
TEST_F(RunFilesWindow, CopiarOrdenRefusesARunWhoseFormulaDrawsRandomNumbers) {
    for (const char* formula : {"x^2+rn(0,1)", "rm(x,1)"}) {
        SCOPED_TRACE(formula);
        const QString file = Path("noisy.tolvane");
        WriteText(file, std::string(R"j({"seed": 7, "formula": ")j") + formula + "\"}");
        OpenWithKeys(file);
        ASSERT_TRUE(Reports().empty());
        WindowRun();
        ASSERT_TRUE(Reports().empty());
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        ExpectNoModal([] { Keys(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); });
        const std::vector<QString> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], QStringLiteral("La fórmula sortea números (rn o rm) y vuelve a sembrar el generador "
                                             "con el reloj cada vez que se compila: ninguna orden repite esta "
                                             "corrida."));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
        // What the run did can still be exported.
        EXPECT_FALSE(Exported().empty());
    }
    // The next run, without the draws, is one a command repeats.
    SetFormula("x^2+1");
    WindowRun();
    QString told;
    const std::string command = CopiedCommand(&told);
    ASSERT_TRUE(Reports().empty());
    EXPECT_EQ(Shell(command, "--format csv --individuals"), Exported());
}

// The command names the tolvane-ga that this program's user can run: the
// one on the PATH when it is the one beside the program (installed), else
// the one beside it by its path (a build not installed), quoted for the
// shell; a program with none beside it keeps the plain name.
TEST_F(RunFilesWindow, TheCommandNamesATolvaneGaTheUserCanRun) {
    const QString build = Path("the build");  // a blank, for the shell's quotes
    const QString other = Path("other");
    const QString none = Path("none");
    for (const QString& folder : {build, other, none}) ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(QString::fromStdString(kTool), build + "/tolvane-ga"));
    WriteText(other + "/tolvane-ga", "#!/bin/sh\nexit 1\n");
    ASSERT_TRUE(QFile::setPermissions(other + "/tolvane-ga", QFile::ReadOwner | QFile::ExeOwner));
    struct TPathCase {
        const char* name;
        QString path;    // the PATH
        QString folder;  // the program's
        std::string expected;
    };
    const TPathCase cases[] = {
        {"installed side by side", build, build, "tolvane-ga"},
        {"a build not installed", none, build, (build + "/tolvane-ga").toStdString()},
        {"another tolvane-ga first on the PATH", other + ":" + build, build, (build + "/tolvane-ga").toStdString()},
        {"none beside the program", other, none, "tolvane-ga"},
    };
    const QByteArray saved = qgetenv("PATH");
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("PATH", c.path.toLocal8Bit());
        const std::string program = TVentana_ppal::ProgramaGa(c.folder);
        qputenv("PATH", saved);
        EXPECT_EQ(program, c.expected);
        if (program == "tolvane-ga") continue;
        // Pasted into a shell as it is copied, it runs the build's tool.
        tolvane::formats::TCommand command;
        command.formula = "x^2";
        command.seed = 3;
        command.program = program;
        const std::string line = tolvane::formats::CommandLine(command);
        EXPECT_EQ(line.rfind("'" + program + "' --formula ", 0), 0u) << line;
        const TProcessResult r = RunProcess("/bin/sh", {"-c", line + " --format csv"});
        EXPECT_EQ(r.status, 0) << line << "\n" << r.err;
        EXPECT_EQ(r.out, Tool({"--formula", "x^2", "--seed", "3", "--format", "csv"}));
    }
}

// A lesson's choices are checked against its own population (or the one in
// the field when it gives none), and applied as they stand, whatever the
// population of the run last initialised bounded the window's fields to.
TEST_F(RunFilesWindow, ALessonOpenedAfterASmallerRunIsAppliedWhole) {
    struct TLessonCase {
        const char* name;
        const char* field;  // typed into "Tamaño Población" after the small run
        const char* file;
    };
    const TLessonCase cases[] = {
        {"the file's population", "4", R"j({"population": 30, "selection": "tournament:8", "elitism": 7, "seed": 2})j"},
        {"the field's population", "30", R"j({"selection": "tournament:8", "elitism": 7, "seed": 2})j"},
    };
    for (const TLessonCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartAgain();
        Type(Ventana_ppal, "No_ind", "4");
        Frm_Operadores->Seleccion->setCurrentIndex(2);
        Click(Ventana_ppal, "Inicializar");
        Tick();
        ASSERT_TRUE(Reports().empty());
        ASSERT_EQ(Frm_Operadores->TamTorneo->maximum(), 4) << "the small run bounds the fields";
        Type(Ventana_ppal, "No_ind", c.field);
        const QString file = Path("lesson.tolvane");
        WriteText(file, c.file);
        OpenWithKeys(file);
        ASSERT_TRUE(Reports().empty());
        EXPECT_EQ(Ventana_ppal->No_ind->text(), QStringLiteral("30"));
        EXPECT_EQ(Frm_Operadores->TamTorneo->value(), 8) << "before Inicializar";
        EXPECT_EQ(Frm_Operadores->Elite->value(), 7) << "before Inicializar";
        WindowRun();
        ASSERT_TRUE(Reports().empty());
        EXPECT_EQ(Frm_Operadores->TamTorneo->value(), 8) << "after the run";
        EXPECT_EQ(Frm_Operadores->Elite->value(), 7) << "after the run";
        const std::string command = CopiedCommand();
        EXPECT_NE(command.find("--selection tournament:8 --elitism 7 "), std::string::npos) << command;
        const std::string tool =
            Tool({"--settings", file.toStdString(), "--population", "30", "--format", "csv", "--individuals"});
        EXPECT_TRUE(Exported() == tool) << "the window's run against tolvane-ga's";
    }
}

// A file refused at start-up (tolvane FILE) is reported over a window whose
// fields read as after any start: the probabilities in the user's notation,
// not the design's text, behind the message and after it, and so in the
// run and in its command.
TEST_F(RunFilesWindow, AFileRefusedAtStartUpLeavesTheFieldsAsAnyStartShowsThem) {
    const QString file = Path("dup.tolvane");
    WriteText(file, R"j({"mutation": 0.05, "mutation": 0.05})j");
    const char separator = tolvane::DecimalSeparator();
    const QString mutation = QString::fromStdString(
        tolvane::ga::ConSeparador(tolvane::ga::kPorDefecto.ProbMutacion, separator == ',' ? ',' : '.'));
    ASSERT_NE(mutation, QStringLiteral("0.0333"));
    // As the program starts: the windows, the main one shown, the file
    // opened before the first activation has been delivered.
    DestroyWindows();
    CreateWindows();
    Prepare();
    Ventana_ppal->show();
    Ventana_ppal->activateWindow();
    RunHandler([&] { Ventana_ppal->AbrirArchivo(file); });
    EXPECT_EQ(Ventana_ppal->Pro_mut->text(), mutation) << "behind the message";
    const std::vector<QString> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0],
              QStringLiteral("No se pudo abrir la corrida «dup.tolvane»: mutation: aparece más de una vez"));
    Activate(Ventana_ppal);
    EXPECT_EQ(Ventana_ppal->Pro_mut->text(), mutation) << "after the message";
    WindowRun();
    ASSERT_TRUE(Reports().empty());
    const std::string command = CopiedCommand();
    EXPECT_NE(command.find("--mutation 0.033 "), std::string::npos) << command;
}

// ---- Files saved and opened again ----

TEST_F(RunFilesWindow, AFileSavedByTheWindowOrByTheToolOpensToTheSameFields) {
    // A lesson's note, to be saved along.
    const QString lesson = Path("with-note.tolvane");
    WriteText(lesson, R"j({"note": "Línea uno.\nLínea dos: «x»."})j");
    OpenWithKeys(lesson);
    Frm_Nota->hide();
    Activate(Ventana_ppal);
    ASSERT_TRUE(Reports().empty());

    // Fields typed as a user types them.
    SetFormula("sin(x)*x+ln(x+1)", "-2.5", "1e3");
    Type(Ventana_ppal, "No_ind", "31");
    Type(Ventana_ppal, "Tam_cad", "9");
    Type(Ventana_ppal, "Pro_cruce", "0.7");
    Type(Ventana_ppal, "Pro_mut", "0.0125");
    Type(Ventana_ppal, "Max_gen", "40");
    Type(Ventana_ppal, "Semilla", "99");
    Frm_Operadores->Seleccion->setCurrentIndex(3);
    Frm_Operadores->Presion->setValue(1.25);
    Frm_Operadores->Elite->setValue(3);
    Frm_Operadores->Recombinacion->setCurrentIndex(2);
    Frm_Operadores->Codificacion->setCurrentIndex(1);
    Ventana_ppal->Escalar->setChecked(true);
    const TFields typed = Fields();

    QString title;
    QStringList filters;
    const QString saved = Path("saved");  // the dialog adds .tolvane
    ChooseFile([] { Keys(Qt::Key_S); }, saved, &title, &filters);
    ASSERT_TRUE(Reports().empty());
    EXPECT_EQ(title, QStringLiteral("Guardar corrida"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Corridas de Tolvane (*.tolvane)")});
    ASSERT_TRUE(QFileInfo::exists(saved + ".tolvane"));

    // The same settings through tolvane-ga's options.
    const std::string toolFile = Path("tool.tolvane").toStdString();
    Tool({"--formula",
          "sin(x)*x+ln(x+1)",
          "--min",
          "-2.5",
          "--max",
          "1e3",
          "--population",
          "31",
          "--length",
          "9",
          "--crossover",
          "0.7",
          "--mutation",
          "0.0125",
          "--generations",
          "40",
          "--seed",
          "99",
          "--selection",
          "rank:1.25",
          "--elitism",
          "3",
          "--recombination",
          "uniform",
          "--coding",
          "gray",
          "--scaling",
          "--note",
          "Línea uno.\nLínea dos: «x».",
          "--save-settings",
          toolFile});
    EXPECT_EQ(ReadText(saved + ".tolvane"), tool_process::ReadFile(toolFile));

    for (const QString& file : {saved + ".tolvane", QString::fromStdString(toolFile)}) {
        SCOPED_TRACE(file.toStdString());
        // Other fields first, so that opening has to set each one.
        SetFormula("x", "0", "1");
        for (const char* field : {"No_ind", "Tam_cad", "Pro_cruce", "Pro_mut", "Max_gen", "Semilla"})
            Type(Ventana_ppal, field, "1");
        Frm_Operadores->Establecer({});
        Ventana_ppal->Escalar->setChecked(false);
        OpenWithKeys(file);
        ASSERT_TRUE(Reports().empty());
        const TFields opened = Fields();
        EXPECT_EQ(opened.population, typed.population);
        EXPECT_EQ(opened,
                  (TFields{typed.population, typed.length, typed.crossover, typed.mutation, typed.generations,
                           typed.seed, typed.formula, "-2.5", "1000", typed.scaling, typed.operators, typed.note}));
        EXPECT_TRUE(Frm_Nota->isVisible());
        EXPECT_EQ(Frm_Nota->Texto->toPlainText(), QStringLiteral("Línea uno.\nLínea dos: «x»."));
        Frm_Nota->hide();
        Activate(Ventana_ppal);
    }
}

// A save in the user's locale, whatever its decimal separator (the comma
// registration runs this in Spanish): the file holds JSON numbers, which
// the tool and the window read back as the typed values.
TEST_F(RunFilesWindow, ASaveInTheUsersLocaleWritesJsonNumbers) {
    const auto local = [](std::string text) {
        for (char& c : text)
            if (c == '.') c = tolvane::DecimalSeparator();
        return QString::fromStdString(text);
    };
    SetFormula("x^2", local("-1.5").toUtf8().constData(), local("2.25").toUtf8().constData());
    Type(Ventana_ppal, "Pro_cruce", local("0.9"));
    Type(Ventana_ppal, "Pro_mut", local("0.05"));
    Type(Ventana_ppal, "Semilla", "5");
    const TFields typed = Fields();

    const QString saved = Path("comma.tolvane");
    ChooseFile([] { Keys(Qt::Key_S); }, saved);
    ASSERT_TRUE(Reports().empty());
    const std::string text = ReadText(saved);
    for (const char* line : {"\"min\": -1.5,", "\"max\": 2.25,", "\"crossover\": 0.9,", "\"mutation\": 0.05,"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    tolvane::ga::TArchivoCorrida read;
    tolvane::ga::TErrorArchivo error;
    EXPECT_TRUE(tolvane::ga::LeerTextoCorrida(text, read, error)) << error.Texto() << "\n" << text;
    // tolvane-ga takes it as it stands.
    Tool({"--settings", saved.toStdString(), "--generations", "1"});

    // Opened again over other fields, it gives back what was typed.
    SetFormula("x", "0", "1");
    for (const char* field : {"Pro_cruce", "Pro_mut", "Semilla"}) Type(Ventana_ppal, field, "1");
    OpenWithKeys(saved);
    ASSERT_TRUE(Reports().empty());
    EXPECT_EQ(Fields(), typed);
}

// Saving reads the fields as Inicializar does, and refuses what it refuses
// with its very message, before any dialog opens.
TEST_F(RunFilesWindow, SavingRefusesWhatInicializarRefuses) {
    struct TBad {
        const char* name;
        const char* field;
        const char* text;
    };
    const TBad bad[] = {
        {"population 0", "No_ind", "0"},     {"length 11", "Tam_cad", "11"},
        {"crossover 2", "Pro_cruce", "2"},   {"mutation not a number", "Pro_mut", "x"},
        {"generations -1", "Max_gen", "-1"}, {"population not a number", "No_ind", "seis"},
        {"seed negative", "Semilla", "-3"},  {"seed beyond 64 bits", "Semilla", "18446744073709551616"},
    };
    for (const TBad& b : bad) {
        SCOPED_TRACE(b.name);
        for (const char* field : {"No_ind", "Tam_cad", "Max_gen"}) Type(Ventana_ppal, field, "6");
        Type(Ventana_ppal, "Pro_cruce", "0.6");
        Type(Ventana_ppal, "Pro_mut", "0.033");
        Type(Ventana_ppal, "Semilla", "");
        Type(Ventana_ppal, b.field, b.text);
        Click(Ventana_ppal, "Inicializar");
        const std::vector<QString> inicializar = Reports();
        ASSERT_EQ(inicializar.size(), 1u);
        ExpectNoModal([] { Keys(Qt::Key_S); });
        const std::vector<QString> saving = Reports();
        ASSERT_EQ(saving.size(), 1u);
        EXPECT_EQ(saving[0], inicializar[0]);
    }
    // What a run file cannot hold for the population: a tournament or
    // elites larger than it.
    Type(Ventana_ppal, "No_ind", "6");
    Type(Ventana_ppal, "Semilla", "");
    Frm_Operadores->Seleccion->setCurrentIndex(2);
    Frm_Operadores->TamTorneo->setValue(7);
    ExpectNoModal([] { Keys(Qt::Key_S); });
    std::vector<QString> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("Tamaño del torneo debe estar entre 2 y 6; se escribió '7'."));
    Frm_Operadores->Establecer({});
    Frm_Operadores->Elite->setValue(6);
    ExpectNoModal([] { Keys(Qt::Key_S); });
    reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("Élite debe estar entre 0 y 5; se escribió '6'."));
    // A population of one has no tournament: Inicializar refuses it as
    // saving does (and as tolvane-ga and the run files do).
    Frm_Operadores->Establecer({});
    Frm_Operadores->Seleccion->setCurrentIndex(2);
    Type(Ventana_ppal, "No_ind", "1");
    const QString none = QStringLiteral(
        "Un torneo necesita una población de al menos 2; Tamaño Población es 1.  Elija otra selección en "
        "«Operadores».");
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Reports(), std::vector<QString>{none});
    EXPECT_FALSE(Ventana_ppal->Todo_boton->isEnabled()) << "no run";
    ExpectNoModal([] { Keys(Qt::Key_S); });
    EXPECT_EQ(Reports(), std::vector<QString>{none});
}

// Every lesson handed out with the program opens, its note shown, and
// "Ver nota" shows the note again once closed.
TEST_F(RunFilesWindow, TheLessonsOpen) {
    const QDir lessons(QStringLiteral(TOLVANE_SOURCE_DIR "/docs/lessons"));
    const QStringList files = lessons.entryList({QStringLiteral("*.tolvane")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = lessons.filePath(name);
        tolvane::ga::TArchivoCorrida a;
        tolvane::ga::TErrorArchivo error;
        ASSERT_TRUE(tolvane::ga::LeerArchivoCorrida(path.toStdString(), a, error)) << error.Texto();
        // Opened with the pointer: the menu button, then its command.
        OpenWithThePointer(path);
        ASSERT_TRUE(Reports().empty());
        // Each value the file gives, read back from its field.
        const TFields f = Fields();
        if (a.Formula) {
            EXPECT_EQ(f.formula.toStdString(), tolvane::BreaksToBlanks(*a.Formula));
        }
        if (a.Min) {
            EXPECT_EQ(tolvane::ga::LeerCota(f.xmin.toStdString()), *a.Min);
        }
        if (a.Max) {
            EXPECT_EQ(tolvane::ga::LeerCota(f.xmax.toStdString()), *a.Max);
        }
        if (a.TamPoblacion) {
            EXPECT_EQ(f.population.toInt(), *a.TamPoblacion);
        }
        if (a.LongCromosoma) {
            EXPECT_EQ(f.length.toInt(), *a.LongCromosoma);
        }
        if (a.ProbCruce) {
            EXPECT_EQ(tolvane::ga::LeerProbabilidad(f.crossover.toStdString()), *a.ProbCruce);
        }
        if (a.ProbMutacion) {
            EXPECT_EQ(tolvane::ga::LeerProbabilidad(f.mutation.toStdString()), *a.ProbMutacion);
        }
        if (a.MaxGeneraciones) {
            EXPECT_EQ(f.generations.toInt(), *a.MaxGeneraciones);
        }
        if (a.Semilla) {
            EXPECT_EQ(f.seed.toULongLong(), *a.Semilla);
        }
        if (a.Seleccion) {
            EXPECT_EQ(tolvane::ga::NombreSeleccion(f.operators), *a.Seleccion);
        }
        if (a.Elite) {
            EXPECT_EQ(f.operators.Elite, *a.Elite);
        }
        if (a.Escalado) {
            EXPECT_EQ(f.scaling, *a.Escalado);
        }
        // Every lesson speaks both of the program's languages; a Spanish
        // window shows the Spanish note.
        ASSERT_EQ(a.Notas.count("es"), 1u);
        ASSERT_EQ(a.Notas.count("en"), 1u);
        EXPECT_NE(a.Notas.at("es"), a.Notas.at("en"));
        EXPECT_TRUE(Frm_Nota->isVisible());
        EXPECT_EQ(Frm_Nota->windowTitle(), QStringLiteral("Nota de la corrida"));
        EXPECT_EQ(Frm_Nota->Texto->toPlainText().toStdString(), a.Notas.at("es"));
        EXPECT_EQ(Frm_Nota->Archivo->text(), name);
        EXPECT_EQ(AccessibleName(Frm_Nota->Texto), QStringLiteral("Nota de la corrida"));
        Click(Frm_Nota, "Cerrar");
        EXPECT_FALSE(Frm_Nota->isVisible());
        Activate(Ventana_ppal);
        Keys(Qt::Key_N);
        EXPECT_TRUE(Frm_Nota->isVisible()) << "Ver nota";
        EXPECT_EQ(Frm_Nota->Texto->toPlainText().toStdString(), a.Notas.at("es"));
        Frm_Nota->hide();
        Activate(Ventana_ppal);
        // The lesson's run in the window is tolvane-ga's from the file.
        WindowRun();
        EXPECT_EQ(Exported(), Tool({"--settings", path.toStdString(), "--format", "csv", "--individuals"}));
    }
}

// ---- Bad files ----

struct TBadFile {
    const char* name;
    const char* text;    // nullptr: made by the test
    const char* reason;  // the message's reason, or how it starts
};

TEST_F(RunFilesWindow, EveryBadFileIsRefusedWithItsReasonAndTheFieldsKept) {
    const std::string longNote = "{\"note\": \"" + std::string(10001, 'a') + "\"}";
    const std::string longFormula = "{\"formula\": \"" + std::string(127, 'x') + "+" + std::string(128, 'x') + "\"}";
    // The reason in the window's language, worded from the reader's data;
    // the engine's "Error in Expression" keeps its words.
    const TBadFile files[] = {
        {"broken JSON", "{\"population\": 6,,}",
         "línea 1, columna 18: un carácter que el JSON no admite en este lugar"},
        {"broken JSON on a later line", "{\n  \"population\": 6\n  \"length\": 4\n}", "línea 3, columna 10: "},
        {"JSON cut short", "{\"population\": 6,", "línea 1, columna 18: el texto termina antes de cerrarse el objeto"},
        {"JSON with a broken string", "{\"note\": \"a\tb\"}", "línea 1, columna 12: una cadena sin comillas de cierre"},
        {"JSON not UTF-8", "{\"note\": \"\xff\"}", "línea 1, columna 11: un byte que no es texto UTF-8"},
        {"JSON with a huge number", "{\"max\": 1e400}",
         "línea 1, columna 13: un número fuera del rango de los reales dobles"},
        {"JSON with more after it", "{} {}", "línea 1, columna 4: hay más texto después del objeto"},
        {"not an object", "[1, 2]", "un archivo de corrida tiene un objeto JSON, {...}, no una lista"},
        {"an unknown key", R"j({"populaton": 6})j",
         "populaton: clave desconocida (las claves son formula, min, max, population, length, crossover, mutation, "
         "generations, scaling, seed, selection, elitism, recombination, coding y note)"},
        {"a key twice", R"j({"population": 6, "population": 7})j", "population: aparece más de una vez"},
        {"formula of another type", R"j({"formula": 5})j", "formula: debe ser una cadena, no un número"},
        {"formula that does not compile", R"j({"formula": "x+"})j", "formula: no compila: Error in Expression"},
        {"formula too long", longFormula.c_str(), "formula: debe tener a lo más 255 caracteres; tiene 256"},
        {"min of another type", R"j({"min": "0"})j", "min: debe ser un número, no una cadena"},
        {"max of another type", R"j({"max": true})j", "max: debe ser un número, no true o false"},
        {"population of another type", R"j({"population": "6"})j",
         "population: debe ser un número entero de 1 a 100, no una cadena"},
        {"population 0", R"j({"population": 0})j", "population: debe ser un número entero de 1 a 100; se leyó 0"},
        {"population 101", R"j({"population": 101})j", "population: debe ser un número entero de 1 a 100; se leyó 101"},
        {"population not whole", R"j({"population": 2.5})j",
         "population: debe ser un número entero de 1 a 100; se leyó 2.5"},
        {"length 1", R"j({"length": 1})j", "length: debe ser un número entero de 2 a 10; se leyó 1"},
        {"length 11", R"j({"length": 11})j", "length: debe ser un número entero de 2 a 10; se leyó 11"},
        {"crossover below 0", R"j({"crossover": -0.1})j", "crossover: debe ser un número de 0 a 1; se leyó -0.1"},
        {"crossover of another type", R"j({"crossover": "0.6"})j",
         "crossover: debe ser un número de 0 a 1, no una cadena"},
        {"mutation above 1", R"j({"mutation": 1.5})j", "mutation: debe ser un número de 0 a 1; se leyó 1.5"},
        {"generations -1", R"j({"generations": -1})j",
         "generations: debe ser un número entero de 0 a 2147483646; se leyó -1"},
        {"generations too many", R"j({"generations": 2147483647})j", "generations: debe ser un número entero"},
        {"scaling of another type", R"j({"scaling": "yes"})j", "scaling: debe ser true o false, no una cadena"},
        {"seed negative", R"j({"seed": -1})j",
         "seed: debe ser un número entero de 0 a 18446744073709551615; se leyó -1"},
        {"seed beyond 64 bits", R"j({"seed": 18446744073709551616})j", "seed: debe ser un número entero"},
        {"seed of another type", R"j({"seed": "7"})j",
         "seed: debe ser un número entero de 0 a 18446744073709551615, no una cadena"},
        {"selection unknown", R"j({"selection": "best"})j",
         "selection: debe ser roulette, sus, tournament[:K] (K de 2 a 100) o rank[:S] (S de 1 a 2); se leyó \"best\""},
        {"selection of another type", R"j({"selection": 2})j", "selection: debe ser una cadena, no un número"},
        {"tournament larger than the file's population", R"j({"population": 4, "selection": "tournament:5"})j",
         "selection: debe ser tournament:K con K de 2 a 4 (el tamaño de la población); se leyó \"tournament:5\""},
        {"tournament larger than the population in force", R"j({"selection": "tournament:9"})j",
         "selection: debe ser tournament:K con K de 2 a 6 (el tamaño de la población); se leyó \"tournament:9\""},
        {"rank's pressure out of range", R"j({"selection": "rank:3"})j",
         "selection: debe ser rank:S con S de 1 a 2; se leyó \"rank:3\""},
        {"elites as many as the population in force", R"j({"elitism": 6})j",
         "elitism: debe ser un número entero de 0 a 5 (el tamaño de la población menos uno); se leyó 6"},
        {"elitism negative", R"j({"elitism": -1})j", "elitism: debe ser un número entero de 0 a 99"},
        {"recombination unknown", R"j({"recombination": "three-point"})j",
         "recombination: debe ser one-point, two-point o uniform; se leyó \"three-point\""},
        {"coding unknown", R"j({"coding": "grey"})j", "coding: debe ser binary o gray; se leyó \"grey\""},
        {"coding of another type", R"j({"coding": false})j", "coding: debe ser una cadena, no true o false"},
        {"note of another type", R"j({"note": 5})j",
         "note: debe ser una cadena o un objeto de notas por idioma ({\"es\": \"...\", \"en\": \"...\"}), no un "
         "número"},
        {"note too long", longNote.c_str(), "note: debe tener a lo más 10000 caracteres; tiene 10001"},
        {"notes without a language", R"j({"note": {}})j", "note: debe ser una cadena o un objeto de notas"},
        {"a note's language not a code", R"j({"note": {"Español": "Hola."}})j",
         "note: debe ser un objeto cuyas claves son códigos de idioma, como es o en; se leyó \"Español\""},
        {"a language's note of another type", R"j({"note": {"es": ["Hola."]}})j",
         "note.es: debe ser una cadena, no una lista"},
        {"empty", "", "el archivo está vacío"},
        {"blanks only", " \n\t\n", "el archivo está vacío"},
        {"a directory", nullptr, "es una carpeta, no un archivo de corrida"},
        {"10 MB", nullptr, "el archivo tiene 10485760 bytes; un archivo de corrida tiene a lo más 1048576 (1 MB)"},
        {"missing", nullptr, "No existe el archivo o el directorio"},
    };
    // Fields of their own, none the program's default, the population in
    // force 6.
    SetFormula("x^3", "1", "2");
    Type(Ventana_ppal, "No_ind", "6");
    Type(Ventana_ppal, "Tam_cad", "5");
    Type(Ventana_ppal, "Pro_cruce", "0.5");
    Type(Ventana_ppal, "Pro_mut", "0.25");
    Type(Ventana_ppal, "Max_gen", "9");
    Type(Ventana_ppal, "Semilla", "3");
    Frm_Operadores->Seleccion->setCurrentIndex(1);
    Frm_Operadores->Elite->setValue(1);
    const TFields before = Fields();
    for (const TBadFile& f : files) {
        SCOPED_TRACE(f.name);
        QString path = Path("bad.tolvane");
        QFile::remove(path);
        if (f.text) {
            WriteText(path, f.text);
        } else if (std::string(f.name) == "a directory") {
            path = Path("folder.tolvane");
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (std::string(f.name) == "10 MB") {
            // Sparse: nothing is written but its length.
            const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::ftruncate(fd, 10 << 20), 0);
            ::close(fd);
        } else {
            path = Path("missing.tolvane");
        }
        // Through the window's own reader, the file dialog aside: a
        // directory and a missing file cannot be chosen in it.
        RunHandler([&] { Ventana_ppal->AbrirArchivo(path); });
        const std::vector<QString> reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        const QString prefix = QStringLiteral("No se pudo abrir la corrida «%1»: ").arg(QFileInfo(path).fileName());
        EXPECT_TRUE(reports[0].startsWith(prefix + QString::fromUtf8(f.reason))) << reports[0].toStdString();
        // Nothing of the reader's English wording.
        tolvane::ga::TArchivoCorrida a;
        tolvane::ga::TErrorArchivo error;
        if (!tolvane::ga::LeerArchivoCorrida(path.toStdString(), a, error)) {
            const std::string english = error.Motivo.substr(0, error.Motivo.find_first_of(":;("));
            EXPECT_FALSE(reports[0].contains(QString::fromStdString(english))) << reports[0].toStdString();
        }
        EXPECT_EQ(Fields(), before);
        EXPECT_FALSE(Frm_Nota->isVisible());
    }
}

// ---- Notes in several languages, the system's reasons ----

// A note given in several languages shows the window's; a file with one
// language shows that one, whichever it is; saving again keeps every
// language the file carried.
TEST_F(RunFilesWindow, TheNoteSpeaksTheWindowsLanguageAndSavingKeepsEveryLanguage) {
    struct TNoteCase {
        const char* name;
        const char* file;
        const char* shown;
    };
    const TNoteCase cases[] = {
        {"Spanish and English", R"j({"note": {"en": "Read me.", "es": "Léame."}})j", "Léame."},
        {"English only", R"j({"note": {"en": "Only in English."}})j", "Only in English."},
        {"Portuguese and French", R"j({"note": {"pt-BR": "Leia-me.", "fr": "Lisez-moi."}})j", "Lisez-moi."},
        {"a plain note", R"j({"note": "Sin idioma."})j", "Sin idioma."},
    };
    for (const TNoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path("notes.tolvane");
        WriteText(path, c.file);
        OpenWithKeys(path);
        ASSERT_TRUE(Reports().empty());
        EXPECT_TRUE(Frm_Nota->isVisible());
        EXPECT_EQ(Frm_Nota->Texto->toPlainText(), QString::fromUtf8(c.shown));
        Frm_Nota->hide();
        Activate(Ventana_ppal);
        // Saved through the dialog, as a user saves it: the note as the
        // file had it, every language.
        const QString saved = Path("saved.tolvane");
        QFile::remove(saved);
        ChooseFile([] { Keys(Qt::Key_S); }, saved);
        ASSERT_TRUE(Reports().empty());
        tolvane::ga::TArchivoCorrida original, again;
        tolvane::ga::TErrorArchivo error;
        ASSERT_TRUE(tolvane::ga::LeerTextoCorrida(c.file, original, error));
        ASSERT_TRUE(tolvane::ga::LeerArchivoCorrida(saved.toStdString(), again, error)) << error.Texto();
        EXPECT_EQ(again.Nota, original.Nota);
        EXPECT_EQ(again.Notas, original.Notas);
    }
}

// The system's reason for a failed write speaks the window's language, the
// same in "Guardar corrida" and in "Exportar" (a full disk: /dev/full).
TEST_F(RunFilesWindow, TheSystemsReasonsSpeakTheWindowsLanguage) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to write to";
    WindowRun();
    RunHandler([] { Ventana_ppal->GuardarArchivo(QStringLiteral("/dev/full")); });
    std::vector<QString> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0],
              QStringLiteral("No se pudo guardar la corrida en «full»: No queda espacio en el dispositivo"));
    RunHandler([] { Ventana_ppal->ExportarCorrida(QStringLiteral("/dev/full")); });
    reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("No se pudo escribir «/dev/full»: No queda espacio en el dispositivo"));
    // A folder where the file should be: the system's reason too.
    RunHandler([&] { Ventana_ppal->GuardarArchivo(Path("no/such/folder.tolvane")); });
    reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("No se pudo guardar la corrida en «folder.tolvane»: No existe el archivo o el "
                                         "directorio"));
}

// ---- In English ----

TEST_F(RunFilesWindow, TheCommandsAndDialogsSpeakTheProgramsLanguage) {
    auto* english = new QTranslator;
    ASSERT_TRUE(english->load(QStringLiteral(":/i18n/tolvane_en.qm")));
    QCoreApplication::installTranslator(english);
    DestroyWindows();
    CreateWindows();
    Ventana_ppal->show();
    Activate(Ventana_ppal);
    Ventana_ppal->Timer1->setInterval(3600 * 1000);

    EXPECT_EQ(Shown(Ventana_ppal->Archivo->text()), QStringLiteral("File"));
    EXPECT_EQ(Ventana_ppal->Label15->text(), QStringLiteral("See&d"));
    QStringList items;
    for (QAction* action : Ventana_ppal->MenuArchivo->actions())
        if (!action->isSeparator()) items << action->text();
    EXPECT_EQ(items, (QStringList{"&Open run...", "&Save run...", "Show &note", "&Copy command", "&Export..."}));
    QString title;
    QStringList filters;
    const QString file = Path("en.tolvane");
    WriteText(file, R"j({"seed": 1, "note": "Read me."})j");
    ChooseFile([] { Keys(Qt::Key_O); }, file, &title, &filters);
    EXPECT_EQ(title, QStringLiteral("Open run"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Tolvane runs (*.tolvane)")});
    EXPECT_EQ(Frm_Nota->windowTitle(), QStringLiteral("Run note"));
    EXPECT_EQ(Shown(Frm_Nota->Cerrar->text()), QStringLiteral("Close"));
    Frm_Nota->hide();
    Activate(Ventana_ppal);
    Type(Ventana_ppal, "Semilla", "x");
    Click(Ventana_ppal, "Inicializar");
    std::vector<QString> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("Seed must be between 0 and 18446744073709551615; 'x' was typed."));
    WriteText(file, R"j({"seed": "1"})j");
    RunHandler([&] { Ventana_ppal->AbrirArchivo(file); });
    reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("Cannot open the run «en.tolvane»: seed: must be a whole number from 0 to "
                                         "18446744073709551615, not a string"));
    // Every refusal in English, worded from the reader's data as in Spanish.
    const std::pair<const char*, const char*> refused[] = {
        {R"j({"population": 6, "population": 7})j", "population: given more than once"},
        {"{\"population\": 6,,}", "line 1, column 18: a character JSON does not take here"},
        {R"j({"populaton": 6})j",
         "populaton: unknown key (the keys are formula, min, max, population, length, crossover, mutation, "
         "generations, scaling, seed, selection, elitism, recombination, coding and note)"},
        {R"j({"length": 11})j", "length: must be a whole number from 2 to 10; got 11"},
        {R"j({"elitism": 6})j", "elitism: must be a whole number from 0 to 5 (the population size less one); got 6"},
        {R"j({"formula": "x+"})j", "formula: does not compile: Error in Expression"},
        {R"j({"note": {"es": 5}})j", "note.es: must be a string, not a number"},
        {"[]", "a run file holds one JSON object, {...}, not a list"},
        {"", "the file is empty"},
    };
    Type(Ventana_ppal, "No_ind", "6");
    for (const auto& [text, reason] : refused) {
        SCOPED_TRACE(text);
        WriteText(file, text);
        RunHandler([&] { Ventana_ppal->AbrirArchivo(file); });
        reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], QStringLiteral("Cannot open the run «en.tolvane»: ") + QString::fromUtf8(reason));
    }
    RunHandler([&] { Ventana_ppal->AbrirArchivo(Path("missing.tolvane")); });
    reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], QStringLiteral("Cannot open the run «missing.tolvane»: No such file or directory"));
    // The note in English where the file has it, and the system's reasons
    // in English whatever the locale.
    WriteText(file, R"j({"note": {"es": "Léame.", "en": "Read me."}})j");
    RunHandler([&] { Ventana_ppal->AbrirArchivo(file); });
    ASSERT_TRUE(Reports().empty());
    EXPECT_EQ(Frm_Nota->Texto->toPlainText(), QStringLiteral("Read me."));
    Frm_Nota->hide();
    if (::access("/dev/full", W_OK) == 0) {
        Type(Ventana_ppal, "Semilla", "");
        RunHandler([] { Ventana_ppal->GuardarArchivo(QStringLiteral("/dev/full")); });
        reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], QStringLiteral("Cannot save the run to «full»: No space left on device"));
        WindowRun();
        RunHandler([] { Ventana_ppal->ExportarCorrida(QStringLiteral("/dev/full")); });
        reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], QStringLiteral("Cannot write «/dev/full»: No space left on device"));
    }

    QCoreApplication::removeTranslator(english);
    delete english;
}

}  // namespace
