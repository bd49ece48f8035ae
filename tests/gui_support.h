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

inline std::vector<QString> g_reports;

// The reports posted so far, once the event loop has delivered them (a
// report posted while posted events are being delivered waits for the
// next round).
inline std::vector<QString> Reports() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    std::vector<QString> reports;
    reports.swap(g_reports);
    return reports;
}

template <class W = QWidget>
inline W* Find(QWidget* window, const char* name) {
    W* widget = window->findChild<W*>(QString::fromLatin1(name));
    if (!widget) ADD_FAILURE() << "no " << name << " in " << window->objectName().toStdString();
    return widget;
}

// What a button shows of its text: the text without the mark of its
// mnemonic ("&Inicializar" shows "Inicializar", underlined; "&&" shows "&").
inline QString Shown(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

inline void Click(QWidget* window, const char* name) {
    auto* button = Find<QAbstractButton>(window, name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces a field's text the way a user does: select all, type.
inline void Type(QWidget* window, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(window, name);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

// Replaces a field's text by pasting it: select all, Ctrl+V.  The way a
// user puts into a one-line field what the keyboard cannot type there (a
// tab, which would move the focus, or letters of another script).
inline void Paste(QWidget* window, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(window, name);
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Gives a window the keyboard, as the window manager does with a window
// that opens or one that is returned to (the offscreen platform has none).
inline void Activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// The lines of a text column, none for an empty one.
inline QStringList Lines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList{} : text.split('\n');
}

// One tick of the main window's Timer1, as the timer delivers it.  The
// tests drive the ticks by hand where waiting for the timer would only
// slow them down.
inline void Tick() {
    RunHandler([] { Ventana_ppal->Timer1Timer(); });
}

// Puts a formula and an interval straight into the equation window's
// fields, as a run reads them when the window is not open.
inline void SetFormula(const char* formula, const char* xmin = "0", const char* xmax = "15") {
    Frm_Ecuacion->Ecuacion_edit->setText(QString::fromUtf8(formula));
    Frm_Ecuacion->X_min->setText(QString::fromUtf8(xmin));
    Frm_Ecuacion->X_max->setText(QString::fromUtf8(xmax));
}

inline void CloseModal(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

// Runs trigger, which opens a modal window; body runs inside that window's
// own event loop, with the window.  A window that body leaves open is
// closed afterwards, so that a failing test never waits for a human.
inline void WhileModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& body) {
    auto ran = std::make_shared<bool>(false);
    QPointer<QWidget> before = QApplication::activeModalWidget();
    // A timer, not a posted call: inside a posted call Qt holds back the
    // calls posted meanwhile, and the error reports are posted calls.
    QTimer::singleShot(1, qApp, [ran, before, body] {
        *ran = true;
        QWidget* modal = nullptr;
        for (int i = 0; i < 100 && !modal; ++i) {
            QWidget* active = QApplication::activeModalWidget();
            if (active && active != before && active->isVisible()) {
                modal = active;
            } else {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        }
        if (!modal) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        (void)QTest::qWaitForWindowActive(modal);  // as the user sees it: active, with its focus
        QPointer<QWidget> guard(modal);
        body(modal);
        if (guard && guard->isVisible()) CloseModal(guard);
    });
    trigger();
    for (int i = 0; i < 100 && !*ran; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(*ran);
}

// Opens the equation window with " Ecuación" and runs body in it.
inline void InEquationWindow(const std::function<void()>& body) {
    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); },
               [&](QWidget* modal) {
                   ASSERT_EQ(modal, Frm_Ecuacion);
                   body();
               });
}

// The texts of a chart (its axis labels and titles) as it draws them now
// that stand, wholly or in part, beyond the chart's edges, where they are
// cut; each with its box.
inline QStringList TextsBeyondTheChart(QChartView* view) {
    QCoreApplication::processEvents();  // the chart's pending layout
    view->grab();
    QStringList beyond;
    const QRectF chart = view->chart()->rect();
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        const QRectF box = text->sceneBoundingRect();
        if (!chart.contains(box))
            beyond << QStringLiteral("'%1' at %2,%3 %4x%5")
                          .arg(text->toPlainText())
                          .arg(box.x())
                          .arg(box.y())
                          .arg(box.width())
                          .arg(box.height());
    }
    return beyond;
}

// Chooses a menu command with the mouse: the menu's title, then the item.
inline void ChooseMenu(QMenuBar* bar, const QString& title, const QString& item) {
    QAction* menuAction = nullptr;
    for (QAction* action : bar->actions())
        if (action->text() == title) menuAction = action;
    ASSERT_NE(menuAction, nullptr) << title.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    QMenu* menu = menuAction->menu();
    for (int i = 0; i < 50 && !menu->isVisible(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(menu->isVisible()) << title.toStdString();
    QAction* itemAction = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == item) itemAction = action;
    ASSERT_NE(itemAction, nullptr) << item.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(itemAction).center());
}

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

inline TTable ReadTable(QWidget* widget) {
    TTable table;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(iface, nullptr);
    if (!iface) return table;
    QAccessibleTableInterface* cells = iface->tableInterface();
    EXPECT_NE(cells, nullptr);
    if (!cells) return table;
    // A connected screen reader's bridge tells the table of every reset of
    // its model, so that no cell is read from before it; the offscreen
    // platform has no bridge, so the test tells it.
    QAccessibleTableModelChangeEvent reset(widget, QAccessibleTableModelChangeEvent::ModelReset);
    cells->modelChange(&reset);
    for (int c = 0; c < cells->columnCount(); ++c) table.titles << cells->columnDescription(c);
    for (int r = 0; r < cells->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < cells->columnCount(); ++c) {
            QAccessibleInterface* cell = cells->cellAt(r, c);
            row << (cell ? cell->text(QAccessible::Name) : QString());
        }
        table.rows << row;
    }
    return table;
}

inline QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

inline char ExpectedSeparator() {
    if (const char* named = std::getenv("TOLVANE_EXPECT_SEPARATOR"); named && *named) return named[0];
    const QString point = QLocale::system().decimalPoint();
    return point == QLatin1String(",") ? ',' : '.';
}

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
