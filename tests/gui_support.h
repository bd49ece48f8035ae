// Helpers shared by the window tests: finding widgets by name, clicking
// and typing as a user does, running code inside a modal window's own event
// loop, capturing the error reports, driving the run's timer by hand, and
// fixtures that start like the program (every window, the main one shown
// and active; for a run, the generator and the algorithm's state as at a
// fresh start).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QtCharts/QChartView>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "windows/Ecuacion.h"
#include "windows/Handlers.h"
#include "app/Main_tolvane.h"
#include "rtl/Random.h"

// The algorithm's state under the names the tests read it by.
inline TPoblacion& Poblacion = AlgoritmoGenetico.Poblacion;
inline TPoblacion& NuevaPoblacion = AlgoritmoGenetico.NuevaPoblacion;
inline std::int32_t& TamPoblacion = AlgoritmoGenetico.TamPoblacion;
inline std::int32_t& LongCromosoma = AlgoritmoGenetico.LongCromosoma;
inline float& ProbCruce = AlgoritmoGenetico.ProbCruce;
inline float& ProbMutacion = AlgoritmoGenetico.ProbMutacion;
inline std::int32_t& MaxGeneraciones = AlgoritmoGenetico.MaxGeneraciones;
inline double& Maximo = AlgoritmoGenetico.Maximo;
inline double& Promedio = AlgoritmoGenetico.Promedio;
inline double& Minimo = AlgoritmoGenetico.Minimo;
inline double& SumaFitness = AlgoritmoGenetico.SumaFitness;
inline double& MejorX = AlgoritmoGenetico.MejorX;
inline double& CoefA = AlgoritmoGenetico.CoefA;
inline double& CoefB = AlgoritmoGenetico.CoefB;

// Readable texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

// Helpers

extern std::vector<QString> g_reports;

// The reports posted so far, once the event loop has delivered them (a
// report posted while posted events are being delivered waits for the
// next round).
std::vector<QString> Reports();

template <class W = QWidget>
inline W* Find(QWidget* window, const char* name) {
    W* widget = window->findChild<W*>(QString::fromLatin1(name));
    if (!widget) ADD_FAILURE() << "no " << name << " in " << window->objectName().toStdString();
    return widget;
}

// What a button shows of its text: the text without the mark of its
// mnemonic ("&Inicializar" shows "Inicializar", underlined; "&&" shows "&").
QString Shown(const QString& text);

void Click(QWidget* window, const char* name);

// Replaces a field's text the way a user does: select all, type.
void Type(QWidget* window, const char* name, const QString& text);

// Replaces a field's text by pasting it: select all, Ctrl+V.  The way a
// user puts into a one-line field what the keyboard cannot type there (a
// tab, which would move the focus, or letters of another script).
void Paste(QWidget* window, const char* name, const QString& text);

// Gives a window the keyboard, as the window manager does with a window
// that opens or one that is returned to (the offscreen platform has none).
void Activate(QWidget* window);

// The lines of a text column, none for an empty one.
QStringList Lines(const QPlainTextEdit* memo);

// One tick of the main window's Timer1, as the timer delivers it.  The
// tests drive the ticks by hand where waiting for the timer would only
// slow them down.
void Tick();

// Puts a formula and an interval straight into the equation window's
// fields, as a run reads them when the window is not open.
void SetFormula(const char* formula, const char* xmin = "0", const char* xmax = "15");

void CloseModal(QWidget* modal);

// Runs trigger, which opens a modal window; body runs inside that window's
// own event loop, with the window.  A window that body leaves open is
// closed afterwards, so that a failing test never waits for a human.
void WhileModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& body);

// Opens the equation window with " Ecuación" and runs body in it.
void InEquationWindow(const std::function<void()>& body);

// The texts of a chart (its axis labels and titles) as it draws them now
// that stand, wholly or in part, beyond the chart's edges, where they are
// cut; each with its box.
QStringList TextsBeyondTheChart(QChartView* view);

// Chooses a menu command with the mouse: the menu's title, then the item.
void ChooseMenu(QMenuBar* bar, const QString& title, const QString& item);

// The decimal separator the start-up test expects: the one the test's
// ctest entry names, otherwise the locale's.
// A table as a screen reader reads it: the column titles, then every cell.
struct TTable {
    QStringList titles;
    QList<QStringList> rows;

    QString Cell(int row, const QString& title) const {
        const auto column = titles.indexOf(title);
        EXPECT_GE(column, 0) << "no column " << title.toStdString();
        return column < 0 ? QString() : rows.at(row).at(column);
    }
};

TTable ReadTable(QWidget* widget);

QString AccessibleName(QWidget* widget);

char ExpectedSeparator();

// A number typed with the decimal separator the window reads.
QString Typed(const char* text);

// One run's settings as a user types them into the equation window and the
// main window: reals with the point (typed with the window's separator),
// the hidden Escalar box, and a seed for the generator before the run.
struct TRunFields {
    const char* name;
    const char* formula;
    const char* min;
    const char* max;
    const char* population;
    const char* length;
    const char* crossover;
    const char* mutation;
    const char* generations;
    bool scaling = false;
    const char* seed = nullptr;  // nullptr: the generator as it stands
};

// Types the fields (the seed is the caller's to plant).
void TypeRunFields(const TRunFields& run);

// The same run as tolvane-ga's options, seed included.
std::vector<std::string> RunOptions(const TRunFields& run);

// Counts the activations of a window.
class TActivations : public QObject {
public:
    explicit TActivations(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) ++count;
        return false;
    }
};

// Every test starts like the program: every window made, the main one shown
// and active, nothing else.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        ReportHook = [](const QString& message) { g_reports.push_back(message); };
        CreateWindows();
        Ventana_ppal->show();
        Ventana_ppal->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Ventana_ppal));
    }

    void TearDown() override {
        DestroyWindows();
        EXPECT_TRUE(Reports().empty()) << "a report no test looked at";
        ReportHook = nullptr;
    }
};

// A test of a run: it also starts the generator and the genetic
// algorithm's state as at a fresh start of the program, so that a run
// depends on nothing an earlier test did.
class RunTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        tolvane::ResetRandom();
        AlgoritmoGenetico.Reiniciar();
    }
};
