// The program's windows, driven as a user drives them: found by name,
// clicked and typed into, on the offscreen platform.  Every modal window a
// test opens is closed by the test, and the error report goes to a capture
// instead of a message box (except where the box itself is under test).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"
#include "windows/Handlers.h"
#include "app/Main_tolvane.h"
#include "app/Memo.h"
#include "expr/Express.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "windows/AcercaDeEcuacion.h"
#include "charts/ChartLook.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Grafica.h"
#include "windows/PasoAPaso.h"
#include "gui_support.h"
#include "row_name.h"

namespace {

// ---------------------------------------------------------------------------
// Start-up

using StartUp = WindowsTest;

// Name, title, visibility and fixed size are checked window by window from one table; sizes and
// the state before a run follow. The titles are compared character by character, so the double
// blanks in the two evolution titles are part of what is expected.
TEST_F(StartUp, SixWindowsOnlyTheMainOneShown) {
    struct Row {
        QWidget* window;
        const char* name;
        const char* caption;
    };
    const Row rows[] = {
        {Ventana_ppal, "Ventana_ppal", "Algoritmo Genético Simple"},
        {Frm_Ecuacion, "Frm_Ecuacion", "Ecuacion a Trabajar"},
        {Frm_Grafica, "Frm_Grafica", "Grafica"},
        {Frm_evo_grafica, "Frm_evo_grafica", "Evolución Grafica  de la Búsqueda del Máximo"},
        {Frm_evo_fitness, "Frm_evo_fitness", "Evolución  del Fitness"},
        {AboutBox, "AboutBox", "Acerca De"},
    };
    for (const Row& row : rows) {
        // The pointers are globals, so a window that was not created shows up here as null. The
        // assertion ends the test before the lines below dereference it.
        ASSERT_NE(row.window, nullptr) << row.name;
        EXPECT_TRUE(row.window->isWindow()) << row.name;
        EXPECT_EQ(row.window->objectName(), row.name);
        EXPECT_EQ(row.window->windowTitle(), QString::fromUtf8(row.caption)) << row.name;
        // One comparison serves both cases: the right side is true for the main window's row and
        // false for the others, so a second window shown at start fails as surely as a hidden main
        // window.
        EXPECT_EQ(row.window->isVisible(), row.window == Ventana_ppal) << row.name;
        // A window whose minimum and maximum sizes are equal cannot be resized by the user, which
        // is how a fixed border shows itself in Qt.
        EXPECT_EQ(row.window->minimumSize(), row.window->maximumSize()) << row.name << " is resizable";
    }
    EXPECT_EQ(Ventana_ppal->size(), QSize(443, 378));
    EXPECT_EQ(Frm_Ecuacion->size(), QSize(526, 157));
    EXPECT_EQ(Frm_evo_fitness->size(), QSize(279, 256));
    EXPECT_EQ(Frm_evo_grafica->size(), QSize(285, 253));
    EXPECT_EQ(AboutBox->size(), QSize(285, 212));
    // The plot window is measured by its ClientArea child, not by its outer size as the windows
    // above are.
    EXPECT_EQ(Find(Frm_Grafica, "ClientArea")->size(), QSize(328, 278));

    // The run has not started.
    EXPECT_FALSE(Find(Ventana_ppal, "Todo_boton")->isEnabled());
    for (const char* button : {"Ecuacion", "Inicializar", "Salir", "AcercaDe"})
        EXPECT_TRUE(Find(Ventana_ppal, button)->isEnabled()) << button;
    // findChild looks the timer up by object name and returns null when there is none, hence the
    // assertion before its settings are read. The interval is in milliseconds, so a run advances
    // twice a second.
    auto* timer = Ventana_ppal->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 0);

    // The expression component with its stored settings, "x" compiled.
    auto* express = Ventana_ppal->findChild<TExpress*>(QStringLiteral("Express1"));
    ASSERT_NE(express, nullptr);
    EXPECT_EQ(express->Expression(), "x");
    EXPECT_EQ(express->VariableList(), "x");
    EXPECT_EQ(express->ParameterList(), "abcdef");
    EXPECT_EQ(express->SyntaxText(), TExpress::DefaultSyntaxText());
    EXPECT_EQ(express->Version(), "2.0 July 98");
    // Evaluating at 3 and getting 3 back shows that the stored "x" has really been compiled; the
    // text comparisons above would pass on an expression that was merely remembered.
    EXPECT_EQ(express->TheFunction(3, 0, 0), 3);
}

// The table pairs widgets with the text they must show at start. The two probabilities depend on
// the locale, so their expected texts are chosen first and the rest of the table is constant.
TEST_F(StartUp, EveryDefaultText) {
    const char separator = ExpectedSeparator();
    // The expected probabilities are written with this separator, for example "0,6" with a comma.
    // Should the program use another one, the rows below would fail for a reason that has nothing
    // to do with the windows, so the test stops here.
    ASSERT_EQ(tolvane::DecimalSeparator(), separator);
    const QString crossover = separator == ',' ? "0,6" : "0.6";
    const QString mutation = separator == ',' ? "0,033" : "0.033";

    struct Row {
        QWidget* window;
        const char* name;
        QString text;
    };
    const std::vector<Row> rows = {
        {Ventana_ppal, "Label9", "A. G.  Simple"},
        {Ventana_ppal, "Label10", "Configuración del algoritmo"},
        {Ventana_ppal, "Label1", "Tamaño Población"},
        {Ventana_ppal, "Label12", "(Max 100)"},
        {Ventana_ppal, "Label2", "Tamaño cadena"},
        {Ventana_ppal, "Label13", "(Max 10)"},
        {Ventana_ppal, "Label5", "Pro Cruce"},
        {Ventana_ppal, "Label6", "Pro Mut"},
        {Ventana_ppal, "Label7", "Generaciones"},
        {Ventana_ppal, "No_ind", "6"},
        {Ventana_ppal, "Tam_cad", "4"},
        {Ventana_ppal, "Pro_cruce", crossover},
        {Ventana_ppal, "Pro_mut", mutation},
        {Ventana_ppal, "Max_gen", "10"},
        {Ventana_ppal, "Label11", "Información del algoritmo"},
        {Ventana_ppal, "Label3", "Cromosomas"},
        {Ventana_ppal, "Label14", "Decimal"},
        {Ventana_ppal, "Label4", "Fitness"},
        {Ventana_ppal, "Label8", "Estadística"},
        {Ventana_ppal, "Memo1", ""},
        {Ventana_ppal, "Memo4", ""},
        {Ventana_ppal, "Memo2", ""},
        {Ventana_ppal, "Memo3", ""},
        {Ventana_ppal, "Mostrar_Fitness", "Gráfica del Fitness"},
        {Ventana_ppal, "Mostrar", "Gráfica de Función"},
        {Ventana_ppal, "Escalar", "Escalar"},
        {Ventana_ppal, "A_Edit", "A_Edit"},
        {Ventana_ppal, "B_Edit", "B_Edit"},
        {Ventana_ppal, "Ecuacion", " Ecuación"},
        {Ventana_ppal, "Inicializar", "Inicializar"},
        {Ventana_ppal, "Todo_boton", "Correr"},
        {Ventana_ppal, "Salir", "Salir"},
        {Ventana_ppal, "AcercaDe", "Acerca De"},
        {Frm_Ecuacion, "Label2", "Defina la Ecuación a Optimizar"},
        {Frm_Ecuacion, "Label1", "Ecuación a Trabajar"},
        {Frm_Ecuacion, "Label4", "Límites"},
        {Frm_Ecuacion, "Label3", "X'"},
        {Frm_Ecuacion, "Ecuacion_edit", "x^2"},
        {Frm_Ecuacion, "Label6", "X Min"},
        {Frm_Ecuacion, "X_min", "0"},
        {Frm_Ecuacion, "Label5", "X Max"},
        {Frm_Ecuacion, "X_max", "15"},
        {Frm_Ecuacion, "Salir", "Regresar"},
        {Frm_Ecuacion, "Graficar", "Graficar"},
        {Frm_Grafica, "Label1", "Gráfica de la Función a Optimizar"},
        {Frm_Grafica, "Button3", "Portapapeles"},
        {Frm_Grafica, "Cerrar", "Cerrar"},
        {Frm_evo_fitness, "Label1", "Evolución  del Fitness Máximo y Promedio"},
        {Frm_evo_grafica, "Label1", "Evolución Grafica  de la Búsqueda del Máximo"},
        {AboutBox, "ProductName", "Tolvane"},
        {AboutBox, "Version", "Version beta"},
        {AboutBox, "OKButton", "OK"},
    };
    for (const Row& row : rows) {
        // A widget that is not found is passed over, so that the remaining rows are still compared
        // in the same run.
        QWidget* widget = Find(row.window, row.name);
        if (!widget) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            text = edit->text();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            text = memo->toPlainText();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = Shown(button->text());
        else
            ADD_FAILURE() << row.name << " is of no kind with a text";
        // The widget's kind decides above where its text is read from. A widget of none of the
        // four kinds is reported there and then compared with an empty text, so it may fail twice.
        EXPECT_EQ(text, row.text) << row.window->objectName().toStdString() << "." << row.name;
    }

    // States: ticked, hidden, scroll bars, pictures.
    EXPECT_TRUE(Find<QCheckBox>(Ventana_ppal, "Mostrar_Fitness")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(Ventana_ppal, "Mostrar")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(Ventana_ppal, "Escalar")->isChecked());
    // These three widgets are part of the table above although the user does not see them: their
    // texts are checked while hidden, and here the hiding itself.
    for (const char* hidden : {"Escalar", "A_Edit", "B_Edit"})
        EXPECT_FALSE(Find(Ventana_ppal, hidden)->isVisible()) << hidden;
    for (const char* memo : {"Memo1", "Memo4", "Memo2"})
        EXPECT_EQ(Find<QPlainTextEdit>(Ventana_ppal, memo)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Find<QPlainTextEdit>(Ventana_ppal, "Memo3")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (const char* button : {"Ecuacion", "Inicializar", "Todo_boton", "Salir", "AcercaDe"})
        EXPECT_FALSE(Find<QPushButton>(Ventana_ppal, button)->icon().isNull()) << button;
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// ---------------------------------------------------------------------------
// The main window

using MainWindow = WindowsTest;

// The manual (man tolvane) names every check box, button and file command
// a user finds in the main window, by the caption it shows.
TEST_F(MainWindow, TheManualNamesEveryControlOfTheMainWindow) {
    // TOLVANE_SOURCE_DIR is a string macro that the compiler joins to the path after it, so the
    // page is read from the source tree, not from an installed copy. The build has to define the
    // macro.
    QFile page(QStringLiteral(TOLVANE_SOURCE_DIR "/desktop/tolvane.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QString manual = QString::fromUtf8(page.readAll());
    // A manual page writes a hyphen as "\-" and puts quotes around arguments with blanks. Both are
    // undone first, otherwise a caption with a hyphen or a quoted one would not be found as plain
    // text.
    manual.replace(QStringLiteral("\\-"), QStringLiteral("-")).remove(QLatin1Char('"'));
    QStringList captions;
    // isVisibleTo leaves out controls hidden inside the window, such as "Escalar", which the
    // manual need not mention. The caption is trimmed because some have a blank in front, as "
    // Ecuación" does.
    for (QAbstractButton* control : Ventana_ppal->findChildren<QAbstractButton*>())
        if (control->isVisibleTo(Ventana_ppal)) captions << Shown(control->text()).trimmed();
    // Separators have no caption. The "..." that marks a command opening a dialog is taken off, so
    // the manual may name the command without it.
    for (QAction* command : Ventana_ppal->MenuArchivo->actions())
        if (!command->isSeparator()) captions << Shown(command->text()).remove(QStringLiteral("..."));
    // Guards the loop below, which would pass without checking anything if the searches had found
    // no control. One caption known to belong to the window must be among those collected.
    ASSERT_TRUE(captions.contains(QStringLiteral("Operadores")));
    for (const QString& caption : captions) EXPECT_TRUE(manual.contains(caption)) << caption.toStdString();
}

// Typed probabilities must not be overwritten when the main window becomes active again. Each
// dialog opened and closed here sends the activation away and back; TActivations counts the
// activations, so the test can show that they took place.
TEST_F(MainWindow, TypedProbabilitiesSurviveLaterActivations) {
    TActivations activations(Ventana_ppal);
    Type(Ventana_ppal, "Pro_cruce", "0.9");
    Type(Ventana_ppal, "Pro_mut", "0.05");

    WhileModal([] { Click(Ventana_ppal, "AcercaDe"); },
               [](QWidget* modal) {
                   EXPECT_EQ(modal, AboutBox);
                   Click(AboutBox, "OKButton");
               });
    Ventana_ppal->activateWindow();
    // Activation is carried out by the window system after the call returns. Waiting for it makes
    // sure that anything done on activation has happened before the next dialog opens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Ventana_ppal));
    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); },
               [](QWidget* modal) {
                   EXPECT_EQ(modal, Frm_Ecuacion);
                   Click(Frm_Ecuacion, "Salir");
               });
    Ventana_ppal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Ventana_ppal));

    // Without this count the two comparisons below would pass trivially on a platform where the
    // window never lost the focus. Two activations are needed, one after each dialog.
    ASSERT_GE(activations.count, 2) << "the main window was not activated again";
    EXPECT_EQ(Find<QLineEdit>(Ventana_ppal, "Pro_cruce")->text(), "0.9");
    EXPECT_EQ(Find<QLineEdit>(Ventana_ppal, "Pro_mut")->text(), "0.05");
}

TEST_F(MainWindow, KeyboardOrderOfTheParameters) {
    // The parameters come in the order in which a user fills them in, then the first result
    // column. Element 0 is where the focus must be when the window appears, so the loop starts at
    // 1 and presses Tab before each comparison.
    QWidget* expected[] = {Find(Ventana_ppal, "No_ind"),    Find(Ventana_ppal, "Tam_cad"),
                           Find(Ventana_ppal, "Pro_cruce"), Find(Ventana_ppal, "Pro_mut"),
                           Find(Ventana_ppal, "Max_gen"),   Find(Ventana_ppal, "Memo1")};
    EXPECT_EQ(QApplication::focusWidget(), expected[0]);
    for (int i = 1; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << i;
    }
    // Tab leaves a result column instead of typing a tab into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus has left Memo1, and the next line checks that Memo1 is still empty. Both are
    // needed: a plain text editor normally takes Tab as a character, which would keep the focus
    // and leave a tab in the column.
    EXPECT_EQ(QApplication::focusWidget(), Find(Ventana_ppal, "Memo4"));
    EXPECT_TRUE(Find<QPlainTextEdit>(Ventana_ppal, "Memo1")->toPlainText().isEmpty());
}

// The limit of 100 applies to what the user enters, by key or by paste, and not to what the
// program appends. The test walks through both sides, clearing the column in between.
TEST_F(MainWindow, StatisticsColumnTakesAtMost100TypedCharacters) {
    auto* memo3 = Find<QPlainTextEdit>(Ventana_ppal, "Memo3");
    memo3->setFocus();
    // 120 keys are sent and 100 characters stay: the 20 beyond the limit are dropped one by one,
    // and what was there before them is not disturbed.
    QTest::keyClicks(memo3, QString(120, QLatin1Char('a')));
    EXPECT_EQ(memo3->toPlainText(), QString(100, QLatin1Char('a')));

    // Pasting fills what is left and no more; a selection makes room.
    memo3->clear();
    QTest::keyClicks(memo3, QString(90, QLatin1Char('b')));
    // With 90 characters present there is room for 10, so of the 50 pasted the first 10 go in. A
    // paste that does not fit is shortened, not refused.
    QApplication::clipboard()->setText(QString(50, QLatin1Char('c')));
    QTest::keyClick(memo3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo3->toPlainText(), QString(90, QLatin1Char('b')) + QString(10, QLatin1Char('c')));
    // The column is full at this point. Selecting the whole text and typing replaces it, so the
    // selected characters must not count against the limit; otherwise a full column could not be
    // typed over.
    QTest::keyClick(memo3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo3, QStringLiteral("xyz"));
    EXPECT_EQ(memo3->toPlainText(), "xyz");

    // What the program writes is not cut, and the other columns have no limit.
    memo3->clear();
    for (int line = 0; line < 4; ++line) memo3->appendPlainText(QString(40, QLatin1Char('d')));
    // Four lines of 40 characters and the three line breaks between them make 163, well past 100.
    // Were the limit applied to appended text too, the statistics written during a run would be
    // cut.
    EXPECT_EQ(memo3->toPlainText().size(), 4 * 40 + 3);
    auto* memo1 = Find<QPlainTextEdit>(Ventana_ppal, "Memo1");
    memo1->setFocus();
    QTest::keyClicks(memo1, QString(150, QLatin1Char('1')));
    // 150 characters go past the other column's limit, so a limit set on Memo1 by mistake would
    // show.
    EXPECT_EQ(memo1->toPlainText().size(), 150);
}

// Each row is one way to close the box together with the dialog result it must leave. Enter works
// through the default button, so it ends as Accepted like "OK", while Escape rejects.
TEST_F(MainWindow, AboutBoxIsModalAndClosesWithOkEnterOrEscape) {
    struct Row {
        const char* how;
        std::function<void()> close;
        int result;
    };
    const Row rows[] = {
        {"OK", [] { Click(AboutBox, "OKButton"); }, QDialog::Accepted},
        {"Enter", [] { QTest::keyClick(AboutBox, Qt::Key_Return); }, QDialog::Accepted},
        {"Escape", [] { QTest::keyClick(AboutBox, Qt::Key_Escape); }, QDialog::Rejected},
    };
    for (const Row& row : rows) {
        // Set inside the modal body and read after it. If the box never opened, the body would not
        // run and the flag would stay false, so the test cannot pass by skipping its checks.
        bool closed = false;
        WhileModal([] { Click(Ventana_ppal, "AcercaDe"); },
                   [&](QWidget* modal) {
                       EXPECT_EQ(modal, AboutBox);
                       EXPECT_TRUE(AboutBox->isModal());
                       EXPECT_TRUE(Find<QPushButton>(AboutBox, "OKButton")->isDefault());
                       EXPECT_FALSE(Find<QLabel>(AboutBox, "ProgramIcon")->pixmap().isNull());
                       row.close();
                       // Visibility is read at once, before WhileModal returns, so that the
                       // closing is credited to the row's own action and not to any tidying up
                       // afterwards.
                       closed = !AboutBox->isVisible();
                   });
        EXPECT_TRUE(closed) << row.how;
        EXPECT_EQ(AboutBox->result(), row.result) << row.how;
    }
}

TEST_F(MainWindow, AboutBoxTitleIsPlainBlueOf13Pixels) {
    auto* title = Find<QLabel>(AboutBox, "ProductName");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->font().bold());
    // bold() is true just for weights above Medium, so a title of medium weight would pass the
    // line above. Comparing the weight itself rules that out.
    EXPECT_EQ(title->font().weight(), QFont::Normal);
    EXPECT_EQ(title->font().pixelSize(), 13);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// ---------------------------------------------------------------------------
// Program end

class ProgramEnd : public WindowsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProgramEnd, ClosingTheMainWindowEndsTheLoopWhileChartsShowAndTheTimerRuns) {
    // With these two charts on the screen the main window is not the last one open, so Qt's rule
    // of quitting when the last window closes does not apply. Closing the main window has to end
    // the loop by itself, and with a timer still running.
    Frm_evo_fitness->show();
    Frm_evo_grafica->show();
    Ventana_ppal->Timer1->start();
    const std::string how = GetParam();
    // A shot of zero milliseconds fires once exec() below is running. Closing the window before
    // the loop starts would test nothing, since there would be no loop to end. The lambda keeps
    // its own copy of the parameter.
    QTimer::singleShot(0, qApp, [how] {
        if (how == "Salir") {
            Click(Ventana_ppal, "Salir");
        } else {
            Ventana_ppal->close();  // the window's close box
        }
    });
    // Should the loop not end, fail instead of waiting for ever.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // The exit code 99 differs from the 0 expected of exec(), so a loop that had to be stopped
    // after 20 seconds makes the comparison below fail.
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(Ventana_ppal->isVisible());
}

// The lambda names each case after its parameter, so results read ".../Salir" and ".../CloseBox"
// instead of "/0" and "/1". A new value must be made of letters, digits and underscores, as the
// test library demands of names.
INSTANTIATE_TEST_SUITE_P(Ways, ProgramEnd, ::testing::Values("Salir", "CloseBox"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------
// The equation window

using Equation = WindowsTest;

TEST_F(Equation, RegresarHandsOverAGoodFormulaAndCloses) {
    InEquationWindow([] {
        Type(Frm_Ecuacion, "Ecuacion_edit", "x^3-2*x");
        Click(Frm_Ecuacion, "Salir");
        EXPECT_FALSE(Frm_Ecuacion->isVisible());
    });
    // The body above runs while the equation window is open; the component is examined after it
    // has closed. At 2 the formula gives 2^3 - 2*2 = 4, which the default x^2 also gives, so the
    // comparison of the text is what tells the two formulas apart.
    EXPECT_EQ(Ventana_ppal->Express1->Expression(), "x^3-2*x");
    EXPECT_EQ(Ventana_ppal->Express1->TheFunction(2, 0, 0), 4);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Equation, MalformedFormulaIsReportedAndTheWindowStaysOpen) {
    InEquationWindow([] {
        Type(Frm_Ecuacion, "Ecuacion_edit", "2x");
        Click(Frm_Ecuacion, "Salir");
        // "2x" lacks the multiplication sign. Reading the reports here also takes them away, which
        // is why the check at the end of the test can expect none although one error was raised.
        EXPECT_EQ(Reports(), std::vector<QString>{"Error in Expression"});
        EXPECT_TRUE(Frm_Ecuacion->isVisible());
        // Still visible is not enough: the window must also still be the modal one, so that the
        // user goes on correcting the formula instead of reaching the main window with a refused
        // one.
        EXPECT_EQ(QApplication::activeModalWidget(), Frm_Ecuacion);
        EXPECT_EQ(Find<QLineEdit>(Frm_Ecuacion, "Ecuacion_edit")->text(), "2x");

        // Corrected, with Enter this time: "Regresar" is the default button.
        Type(Frm_Ecuacion, "Ecuacion_edit", "2*x");
        // The key goes to the edit field, not to the button, as it would for a user who has just
        // typed the formula.
        QTest::keyClick(Find(Frm_Ecuacion, "Ecuacion_edit"), Qt::Key_Return);
        EXPECT_FALSE(Frm_Ecuacion->isVisible());
    });
    EXPECT_EQ(Ventana_ppal->Express1->Expression(), "2*x");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Equation, LongFormulaIsCutTo255Characters) {
    // Accepted as its first 255 characters, refused as a whole.
    const QString formula = QStringLiteral("x+1.") + QString(251, QLatin1Char('0')) + QStringLiteral("**2");
    InEquationWindow([&] {
        Type(Frm_Ecuacion, "Ecuacion_edit", formula);
        Click(Frm_Ecuacion, "Salir");
    });
    EXPECT_EQ(Ventana_ppal->Express1->Expression(), formula.left(255));
    EXPECT_TRUE(Reports().empty());
}

// A formula pasted from elsewhere may hold line breaks and tabs.  The field
// shows each as a blank; a blank is what it then holds, and what is
// compiled.  The cursor stays after what was put in.
TEST_F(Equation, PastedLineBreaksAndTabsBecomeSpaces) {
    InEquationWindow([] {
        auto* edit = Find<QLineEdit>(Frm_Ecuacion, "Ecuacion_edit");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        QApplication::clipboard()->setText(QStringLiteral("\n+1000"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The cursor stood at 3, after "x^2". The six pasted characters include the line break,
        // which became one blank, so the text has 9 characters and the cursor is at 9.
        EXPECT_EQ(edit->text(), "x^2 +1000");
        EXPECT_EQ(edit->cursorPosition(), 9);

        edit->setCursorPosition(3);
        QApplication::clipboard()->setText(QStringLiteral("\t*2\r\n"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The tab, the carriage return and the line feed become one blank each, so "\t*2\r\n" goes
        // in as five characters at position 3 and the cursor ends at 8. The third blank before the
        // plus sign is the one from the first paste.
        EXPECT_EQ(edit->text(), "x^2 *2   +1000");
        EXPECT_EQ(edit->cursorPosition(), 8);

        // A paragraph separator inserted by a program (an input method).
        edit->insert(QString(QChar(0x2029)));
        EXPECT_EQ(edit->text(), "x^2 *2    +1000");
        EXPECT_EQ(edit->cursorPosition(), 9);
        // Setting the text of a line edit as a whole clears its modified flag and moves the
        // cursor. That the flag is still set and the cursor in place shows that the blanks did not
        // cost the field its editing state.
        EXPECT_TRUE(edit->isModified());
        Click(Frm_Ecuacion, "Salir");
        EXPECT_FALSE(Frm_Ecuacion->isVisible());
    });
    EXPECT_EQ(Reports(), std::vector<QString>{});
    EXPECT_EQ(Ventana_ppal->Express1->Expression(), "x^2 *2    +1000");
    // The blanks mean nothing to the formula: at 2 it is 2^2 * 2 + 1000 = 1008.
    EXPECT_EQ(Ventana_ppal->Express1->TheFunction(2, 0, 0), 1008);
}

TEST_F(Equation, TabFollowsTheDesign) {
    InEquationWindow([] {
        // "Salir" stands at both ends: the focus starts on it and the fifth Tab must bring it
        // back, which shows that the cycle holds these five controls and no other.
        const QWidget* order[] = {Find(Frm_Ecuacion, "Salir"),    Find(Frm_Ecuacion, "Ecuacion_edit"),
                                  Find(Frm_Ecuacion, "X_min"),    Find(Frm_Ecuacion, "X_max"),
                                  Find(Frm_Ecuacion, "Graficar"), Find(Frm_Ecuacion, "Salir")};
        EXPECT_EQ(QApplication::focusWidget(), order[0]) << QApplication::focusWidget()->objectName().toStdString();
        for (int i = 1; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
        }
        Click(Frm_Ecuacion, "Salir");
    });
    EXPECT_TRUE(Reports().empty());
}

// Escape and the close box cancel: the formula and the bounds go back to
// what they were when the window opened, and the next run uses those.
TEST_F(Equation, EscapeAndTheCloseBoxPutBackWhatWasTyped) {
    // Each row types a formula and two bounds and then gives up in its own way. Some first press
    // "Regresar" and are refused, which matters because by then the component has already been
    // given the new text.
    struct Row {
        const char* name;
        const char* formula;
        const char* xMin;
        const char* xMax;
        std::function<void()> cancel;
    };
    // The cancelling actions also read the reports they cause. The rows that are never handed
    // over, such as a malformed formula followed by Escape, must leave none, which is checked
    // after "Inicializar".
    const Row rows[] = {
        {"Escape after a good formula", "x+1000", "0", "15", [] { QTest::keyClick(Frm_Ecuacion, Qt::Key_Escape); }},
        {"Escape after a malformed formula", "x*(15-", "0", "15",
         [] { QTest::keyClick(Find(Frm_Ecuacion, "Ecuacion_edit"), Qt::Key_Escape); }},
        {"Escape after new bounds", "x^2", "-100", "abc", [] { QTest::keyClick(Frm_Ecuacion, Qt::Key_Escape); }},
        {"close box", "x+1000", "20", "30", [] { Frm_Ecuacion->close(); }},
        // "Regresar" has already handed the formula over when it refuses a
        // bound or the formula; cancelling gives the component its old one.
        {"Escape after a bound refused by Regresar", "x+1000", "0", "abc",
         [] {
             Click(Frm_Ecuacion, "Salir");
             EXPECT_EQ(Reports(), std::vector<QString>{"X Max: 'abc' is not a valid floating point value"});
             QTest::keyClick(Frm_Ecuacion, Qt::Key_Escape);
         }},
        {"close box after a formula refused by Regresar", "x*(15-", "0", "15",
         [] {
             Click(Frm_Ecuacion, "Salir");
             EXPECT_EQ(Reports(), std::vector<QString>{"Error in Expression"});
             Frm_Ecuacion->close();
         }},
    };
    // What "Regresar" confirmed last time is what the window opens with.
    InEquationWindow([] {
        // The confirmed values differ from the defaults on purpose. With x^2 on 0 to 15, a cancel
        // that fell back to the defaults would look the same as one that restores the last
        // confirmed entries.
        Type(Frm_Ecuacion, "Ecuacion_edit", "x^3");
        Type(Frm_Ecuacion, "X_min", "1");
        Type(Frm_Ecuacion, "X_max", "2");
        Click(Frm_Ecuacion, "Salir");
    });
    ASSERT_TRUE(Reports().empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InEquationWindow([&] {
            Type(Frm_Ecuacion, "Ecuacion_edit", row.formula);
            Type(Frm_Ecuacion, "X_min", row.xMin);
            Type(Frm_Ecuacion, "X_max", row.xMax);
            row.cancel();
            EXPECT_FALSE(Frm_Ecuacion->isVisible());
        });
        EXPECT_EQ(Frm_Ecuacion->Ecuacion_edit->text(), "x^3");
        EXPECT_EQ(Frm_Ecuacion->X_min->text(), "1");
        EXPECT_EQ(Frm_Ecuacion->X_max->text(), "2");
        EXPECT_EQ(Ventana_ppal->Express1->Expression(), "x^3") << "nothing handed over";
        // The text alone could be restored without compiling it. A compiled form must exist, and
        // at 2 it must give 2^3 = 8, so that the next run does not evaluate what was cancelled.
        EXPECT_NE(Ventana_ppal->Express1->Compiled(), nullptr);
        EXPECT_EQ(Ventana_ppal->Express1->TheFunction(2, 0, 0), 8);

        // The run uses the confirmed formula and interval.
        Click(Ventana_ppal, "Inicializar");
        EXPECT_TRUE(Reports().empty());
        ASSERT_TRUE(Ventana_ppal->Timer1->isActive());
        Tick();
        EXPECT_TRUE(Reports().empty());
        // The population is numbered from 1 to TamPoblacion, so element 0 is not looked at.
        // Individuals within 1 to 2 with a fitness of X cubed prove that both the bounds and the
        // formula used by the run are the confirmed ones.
        for (int j = 1; j <= TamPoblacion; ++j) {
            EXPECT_GE(Poblacion[j].X, 1) << j;
            EXPECT_LE(Poblacion[j].X, 2) << j;
            EXPECT_DOUBLE_EQ(Poblacion[j].Fitness, Poblacion[j].X * Poblacion[j].X * Poblacion[j].X) << j;
        }
    }
}

// "Regresar" hands the formula over, then refuses a bound that is not a
// number, naming the field and quoting its text; the window stays open.
TEST_F(Equation, RegresarRefusesABoundThatIsNotANumber) {
    struct Row {
        const char* xMin;
        const char* xMax;
        const char* message;
    };
    // In the third row both bounds are bad and X Min alone is named: the first refusal ends the
    // handling. "inf" and "nan" are refused although C's own conversion would read them, and "1e"
    // is refused because its exponent is missing.
    const Row rows[] = {
        {"abc", "15", "X Min: 'abc' is not a valid floating point value"},
        {"", "15", "X Min: '' is not a valid floating point value"},
        {"inf", "nan", "X Min: 'inf' is not a valid floating point value"},
        {"0", "nan", "X Max: 'nan' is not a valid floating point value"},
        {"0", "1e", "X Max: '1e' is not a valid floating point value"},
    };
    // The same number is written with the separator the program uses and with the one it does not.
    // Taking both from the current locale lets the test run under either notation.
    const QString other = tolvane::DecimalSeparator() == '.' ? QStringLiteral("2,5") : QStringLiteral("2.5");
    const QString own = tolvane::DecimalSeparator() == '.' ? QStringLiteral("2.5") : QStringLiteral("2,5");
    InEquationWindow([&] {
        Type(Frm_Ecuacion, "Ecuacion_edit", "x+1");
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.xMin) + " / " + row.xMax);
            Type(Frm_Ecuacion, "X_min", row.xMin);
            Type(Frm_Ecuacion, "X_max", row.xMax);
            Click(Frm_Ecuacion, "Salir");
            // The comparison is with a list of exactly one message, so a second report for the
            // other bound, or one left over from the row before, would fail here.
            EXPECT_EQ(Reports(), std::vector<QString>{QString::fromUtf8(row.message)});
            EXPECT_TRUE(Frm_Ecuacion->isVisible());
            EXPECT_EQ(Frm_Ecuacion->X_min->text(), row.xMin) << "the text stays, to be corrected";
            // Though the bound is refused, the component already holds the new formula. The
            // cancelling test above depends on the same order, since Escape then has to take this
            // formula back.
            EXPECT_EQ(Ventana_ppal->Express1->Expression(), "x+1") << "the formula was accepted first";
        }
        // The other notation's separator is no number here.
        Type(Frm_Ecuacion, "X_min", "0");
        Type(Frm_Ecuacion, "X_max", other);
        Click(Frm_Ecuacion, "Salir");
        EXPECT_EQ(Reports(), std::vector<QString>{"X Max: '" + other + "' is not a valid floating point value"});
        // A malformed formula is still reported first.
        Type(Frm_Ecuacion, "Ecuacion_edit", "2x");
        // X Max still holds the text refused just before, so two fields are wrong here. The single
        // report about the expression shows that the formula is looked at before the bounds.
        Click(Frm_Ecuacion, "Salir");
        EXPECT_EQ(Reports(), std::vector<QString>{"Error in Expression"});
        // Corrected, the window closes.
        Type(Frm_Ecuacion, "Ecuacion_edit", "x+1");
        Type(Frm_Ecuacion, "X_max", own);
        Click(Frm_Ecuacion, "Salir");
        EXPECT_FALSE(Frm_Ecuacion->isVisible());
    });
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Frm_Ecuacion->X_max->text(), own);
}

// ---------------------------------------------------------------------------
// The function plot window

// Types the formula and the bounds into the equation window, presses
// "Graficar" and runs body while the plot window is open.
void WithPlot(const QString& formula, const QString& xMin, const QString& xMax, const std::function<void()>& body) {
    // Two modal windows are nested: the inner WhileModal starts from inside the body of the outer
    // one, and body runs while both are open. When the inner call returns, the plot window must be
    // gone and the equation window still there.
    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); },
               [&](QWidget*) {
                   Type(Frm_Ecuacion, "Ecuacion_edit", formula);
                   Type(Frm_Ecuacion, "X_min", xMin);
                   Type(Frm_Ecuacion, "X_max", xMax);
                   WhileModal([] { Click(Frm_Ecuacion, "Graficar"); },
                              [&](QWidget* modal) {
                                  // A failed assertion leaves this lambda and not the test, so
                                  // body is then skipped. A test that must not pass in that case
                                  // needs a flag of its own, as the curve test below has.
                                  ASSERT_EQ(modal, Frm_Grafica);
                                  body();
                              });
                   EXPECT_FALSE(Frm_Grafica->isVisible());
                   EXPECT_TRUE(Frm_Ecuacion->isVisible()) << "back in the equation window";
               });
}

QList<QPointF> Points(QWidget* window, const char* chart, const char* series) {
    auto* view = Find<QChartView>(window, chart);
    // Series are found by object name, not by position. The cast to QXYSeries relies on the charts
    // holding line and scatter series, which both derive from it.
    for (QAbstractSeries* s : view->chart()->series())
        if (s->objectName() == QLatin1String(series)) return static_cast<QXYSeries*>(s)->points();
    // The failure is recorded and an empty list returned, so the caller goes on; callers that
    // index into the points have to assert the size first.
    ADD_FAILURE() << "no series " << series;
    return {};
}

// One curve: the formula as the user types it and the same function in C++, against which the
// plotted values are compared. The bounds are texts because they are typed too. f gives the value
// before negative results are raised to zero.
struct CurveCase {
    const char* name;
    const char* formula;
    const char* xMin;
    const char* xMax;
    std::function<double(double)> f;
};

// The test library finds this function through the type's namespace and uses it to print the
// parameter. Without it a failing case would be shown as the raw bytes of the structure.
void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

class Plot : public WindowsTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(Plot, CurveOf101SinglePrecisionPointsClampedAtZeroInAscendingX) {
    const CurveCase& c = GetParam();
    // The points as the single-precision pass computes them.
    const float a = std::strtof(c.xMin, nullptr), b = std::strtof(c.xMax, nullptr);
    // The difference is taken in extended precision and rounded to single once, at the end. The
    // points are compared for exact equality below, so these roundings have to fall at the same
    // places as in the program. For 0 to 15 the step is 0.15 in single precision.
    const float step = static_cast<float>((static_cast<long double>(b) - a) / 100);
    std::vector<float> xs;
    for (int i = 0; i <= 100; ++i) xs.push_back(static_cast<float>(static_cast<long double>(i) * step + a));
    // With the bounds reversed, 15 to 0, the step is negative and the points are computed from 15
    // downwards, while the series holds them in ascending x. Sorting brings the expected values
    // into the same order.
    std::sort(xs.begin(), xs.end());

    // Set at the end of the body and checked after the plot window has closed. An assertion that
    // fails inside the body leaves just the lambda, and this flag tells whether the body got
    // through.
    bool plotted = false;
    WithPlot(c.formula, c.xMin, c.xMax, [&] {
        const QList<QPointF> points = Points(Frm_Grafica, "Chart1", "Series1");
        ASSERT_EQ(points.size(), 101);
        for (int i = 0; i < 101; ++i) {
            // Both sides are single-precision values; widening them to double changes nothing, so
            // exact equality is a fair demand.
            EXPECT_EQ(points[i].x(), xs[i]) << "point " << i;
            // Negative values are drawn at zero: x-10 gives 0 up to x = 10. For ln(x) on -1 to 1
            // the expected curve is zero throughout, since the logarithm is not defined up to 0
            // and not positive from there to 1.
            const double expected = static_cast<float>(std::max(c.f(xs[i]), 0.0));
            // The tolerance is relative for values above 1 and absolute below: 225 may be off by
            // 0.000225, a value near zero by 0.000001. A purely relative one would demand exact
            // equality at zero.
            EXPECT_NEAR(points[i].y(), expected, 1e-6 * std::max(1.0, std::abs(expected))) << "x = " << xs[i];
        }
        // min and max make the check hold for reversed bounds too. The tolerance allows for 100
        // times a rounded step not meeting the upper bound exactly.
        EXPECT_NEAR(points.first().x(), std::min(a, b), 1e-5);
        EXPECT_NEAR(points.last().x(), std::max(a, b), 1e-5);
        // The axes follow the points.
        auto* view = Find<QChartView>(Frm_Grafica, "Chart1");
        EXPECT_LE(ChartLook::AxisX(view)->min(), points.first().x());
        EXPECT_GE(ChartLook::AxisX(view)->max(), points.last().x());
        plotted = true;
        Click(Frm_Grafica, "Cerrar");
    });
    EXPECT_TRUE(plotted);
    EXPECT_TRUE(Reports().empty());
}

INSTANTIATE_TEST_SUITE_P(Curves, Plot,
                         ::testing::Values(CurveCase{"Defaults", "x^2", "0", "15", [](double x) { return x * x; }},
                                           CurveCase{"XMinus10", "x-10", "0", "15", [](double x) { return x - 10; }},
                                           CurveCase{"LnOnMinus1To1", "ln(x)", "-1", "1", [](double) { return 0.0; }},
                                           CurveCase{"XMinAboveXMax", "x^2", "15", "0",
                                                     [](double x) { return x * x; }}),
                         RowName<CurveCase>);

TEST_F(WindowsTest, PlotFailuresAreReportedAndKeepThePointsBeforeTheError) {
    struct Row {
        const char* formula;
        const char* xMin;
        const char* xMax;
        const char* message;
        int points;
    };
    // The last column is the number of points left in the chart. A bad formula, a bad bound or a
    // bound beyond single precision fails before the first point, so nothing is drawn, while an
    // overflow on the way keeps the points already computed.
    const Row rows[] = {
        {"2x", "0", "15", "Error in Expression", 0},
        {"x^2", "abc", "15", "X Min: 'abc' is not a valid floating point value", 0},
        {"x^2", "0", "1e39", "Floating point overflow", 0},
        // exp(x) leaves the single-precision range after x = 88.
        {"exp(x)", "0", "100", "Floating point overflow", 89},
    };
    for (const Row& row : rows) {
        WithPlot(row.formula, row.xMin, row.xMax, [&] {
            // The steps from 0 to 100 are 1 wide, so exp(x) yields the points for 0 to 88, which
            // are 89, and stops at 89, where the value passes about 3.4e38. The failure is
            // reported once and not for each point that follows.
            EXPECT_EQ(Reports(), std::vector<QString>{row.message}) << row.formula;
            EXPECT_TRUE(Frm_Grafica->isVisible()) << row.formula;
            EXPECT_EQ(Points(Frm_Grafica, "Chart1", "Series1").size(), row.points) << row.formula;
        });
    }
}

TEST_F(WindowsTest, PlotCopiesTheChartAsABitmapOfItsSize) {
    // An image left on the clipboard by an earlier copy could otherwise satisfy the checks below.
    QApplication::clipboard()->clear();
    WithPlot("x^2", "0", "15", [] {
        Click(Frm_Grafica, "Button3");
        const QImage image = QApplication::clipboard()->image();
        auto* chart = Find(Frm_Grafica, "Chart1");
        // The widget's size is in logical pixels and the copied image in device pixels, so the
        // size is multiplied by the ratio; on a display with ratio 2 the image is twice as wide
        // and high.
        EXPECT_EQ(image.size(), chart->size() * chart->devicePixelRatio());
        // It is the chart: the red curve is in it.
        bool red = false;
        for (int y = 0; y < image.height() && !red; ++y)
            for (int x = 0; x < image.width() && !red; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The thresholds accept a red that smoothing has mixed with a little of the
                // background, and reject white, whose green and blue are as high as its red.
                red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_TRUE(red);
    });
}

// Answers the colour dialog that opens after trigger: checks the colour it
// opens with, then confirms a colour or (invalid colour) cancels.
void AnswerColourDialog(const std::function<void()>& trigger, const QColor& opensWith, const QColor& answer) {
    // The lambda runs while the dialog is open, so the references it captures are still valid. The
    // colour it opens with is checked before any answer is given, because setCurrentColor would
    // change it.
    WhileModal(trigger, [&](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), opensWith);
        if (answer.isValid()) {
            dialog->setCurrentColor(answer);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

TEST_F(WindowsTest, PlotColoursChosenCancelledAndRemembered) {
    // The steps form a chain. Each dialog must open with the colour confirmed last, whichever part
    // of the chart it was for: black at first, then green, still green after the cancelled one,
    // then purple. Changing the order of the steps means changing the expected opening colours.
    const QColor green(0, 128, 0), purple(128, 0, 128);
    WithPlot("x^2", "0", "15", [&] {
        auto* menu = Find<QMenuBar>(Frm_Grafica, "MainMenu1");
        auto* view = Find<QChartView>(Frm_Grafica, "Chart1");
        auto* series = Frm_Grafica->Series1;

        // At start the ticks exist but are drawn white on the white wall.
        for (QValueAxis* axis : {ChartLook::AxisX(view), ChartLook::AxisY(view)}) {
            EXPECT_TRUE(axis->isLineVisible());
            EXPECT_EQ(axis->linePenColor(), QColor(Qt::white));
        }
        AnswerColourDialog([&] { ChooseMenu(menu, "Color", "De la Curva"); }, Qt::black, green);
        EXPECT_EQ(series->color(), green);

        AnswerColourDialog([&] { ChooseMenu(menu, "Color", "Del Fondo"); }, green, QColor());
        EXPECT_EQ(ChartLook::BackgroundColour(view), QColor(Qt::white)) << "cancel changed the background";

        AnswerColourDialog([&] { ChooseMenu(menu, "Color", "De la Cuadrícula y Ejes"); }, green, purple);
        for (QValueAxis* axis : {ChartLook::AxisX(view), ChartLook::AxisY(view)}) {
            EXPECT_EQ(axis->gridLineColor(), purple);
            EXPECT_EQ(axis->labelsColor(), purple);
            // The axis line carries the ticks: it is drawn, now in the colour.
            EXPECT_TRUE(axis->isLineVisible());
            EXPECT_EQ(axis->linePenColor(), purple);
        }
        EXPECT_EQ(ChartLook::FrameColour(view), purple);
        // The curve keeps the green chosen for it: colouring the grid and the axes must not spill
        // over to the series.
        EXPECT_EQ(series->color(), green);

        AnswerColourDialog([&] { ChooseMenu(menu, "Color", "Del Fondo"); }, purple, green);
        EXPECT_EQ(ChartLook::BackgroundColour(view), green);
        // Coming back from the colour dialogs recomputed nothing and kept the curve.
        EXPECT_EQ(Points(Frm_Grafica, "Chart1", "Series1").size(), 101);
    });
    // The colours last until the program ends.
    WithPlot("x^2", "0", "15", [&] {
        // The plot window has been closed and opened again, and both the curve and the opening
        // colour of the dialog are still the green confirmed last. Cancelling with an invalid
        // colour leaves it so.
        EXPECT_EQ(Frm_Grafica->Series1->color(), green);
        AnswerColourDialog([] { ChooseMenu(Find<QMenuBar>(Frm_Grafica, "MainMenu1"), "Color", "De la Curva"); }, green,
                           QColor());
    });
}

TEST_F(WindowsTest, PlotWithABadFormulaReportsOnceWhateverDialogsComeAndGo) {
    WithPlot("2x", "0", "15", [] {
        // This reading takes the one report of the bad formula away, so the empty list expected at
        // the end speaks of the time after it. Each dialog that closes makes the plot window
        // active again, and a recomputation at that moment would report the formula a second time.
        EXPECT_EQ(Reports().size(), 1u);
        AnswerColourDialog([] { ChooseMenu(Find<QMenuBar>(Frm_Grafica, "MainMenu1"), "Color", "De la Curva"); },
                           Qt::black, QColor());
        WhileModal([] { ChooseMenu(Find<QMenuBar>(Frm_Grafica, "MainMenu1"), "Ayuda", "Acerca De"); },
                   [](QWidget* modal) { EXPECT_EQ(modal, AboutBox); });
        EXPECT_TRUE(Reports().empty());
    });
}

TEST_F(WindowsTest, PlotClosesFromTheFileMenu) {
    WithPlot("x^2", "0", "15", [] {
        ChooseMenu(Find<QMenuBar>(Frm_Grafica, "MainMenu1"), "Archivo", "Cerrar");
        EXPECT_FALSE(Frm_Grafica->isVisible());
    });
}

// ---------------------------------------------------------------------------
// The evolution windows

TEST_F(WindowsTest, EvolutionChartsAndTheirSeries) {
    auto* fitness = Find<QChartView>(Frm_evo_fitness, "Chart1");
    auto* search = Find<QChartView>(Frm_evo_grafica, "Chart2");
    for (QChartView* view : {fitness, search}) {
        EXPECT_FALSE(view->chart()->legend()->isVisible());
        EXPECT_EQ(view->chart()->backgroundBrush().color(), QColor(Qt::white));
        EXPECT_EQ(view->chart()->plotAreaBackgroundBrush().color(), QColor(Qt::white));
    }
    EXPECT_EQ(ChartLook::AxisX(fitness)->titleText(), "Generaciones");
    EXPECT_EQ(ChartLook::AxisY(fitness)->titleText(), "Fitness");
    EXPECT_EQ(Frm_evo_fitness->Series1->color(), QColor(Qt::red));
    EXPECT_EQ(Frm_evo_fitness->Series2->color(), QColor(Qt::blue));
    EXPECT_EQ(Frm_evo_grafica->FastLineSeries1->color(), QColor(Qt::red));
    EXPECT_EQ(Frm_evo_grafica->Series3->markerShape(), QScatterSeries::MarkerShapeCircle);
    EXPECT_EQ(Frm_evo_grafica->Series3->brush().color(), QColor(Qt::blue));
    EXPECT_EQ(Frm_evo_grafica->Series3->pen().color(), QColor(Qt::green));

    // Shown without blocking the main window.
    Frm_evo_fitness->show();
    Frm_evo_grafica->show();
    // The charts have to be watched while the run goes on, so they are shown without becoming
    // modal, and the main window still takes clicks.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Ventana_ppal->isEnabled());
}

TEST_F(WindowsTest, PointsStayInAscendingXAndTheAxesFollowThem) {
    QXYSeries* curve = Frm_evo_grafica->FastLineSeries1;
    // The points arrive out of order and two of them share x = 2. AddXY has to put each at its
    // place by x, and of equal ones the later goes behind the earlier: (2, 3) stays in front of
    // (2, 4).
    for (QPointF p : {QPointF(3, 1), QPointF(1, 2), QPointF(2, 3), QPointF(2, 4), QPointF(0.5, 5)})
        ChartLook::AddXY(curve, p.x(), p.y());
    EXPECT_EQ(curve->points(), (QList<QPointF>{{0.5, 5}, {1, 2}, {2, 3}, {2, 4}, {3, 1}}));

    // The best individual at the edge of the range shows whole: the axes
    // leave room around the points.
    ChartLook::AddXY(Frm_evo_grafica->Series3, 3, 5);
    auto* search = Find<QChartView>(Frm_evo_grafica, "Chart2");
    // The comparisons are strict: the circle of the best individual has a size, so an axis that
    // ended exactly at its centre would cut it in half.
    EXPECT_LT(ChartLook::AxisX(search)->min(), 0.5);
    EXPECT_GT(ChartLook::AxisX(search)->max(), 3);
    EXPECT_LT(ChartLook::AxisY(search)->min(), 1);
    EXPECT_GT(ChartLook::AxisY(search)->max(), 5);

    // Clearing and refilling rescales; one generation alone still has a span.
    curve->clear();
    Frm_evo_grafica->Series3->clear();
    auto* fitness = Find<QChartView>(Frm_evo_fitness, "Chart1");
    // A single point has no extent, yet the axis must have one: its minimum has to lie below 225
    // and its maximum above, or there would be no scale to draw on.
    ChartLook::AddXY(Frm_evo_fitness->Series1, 1, 225);
    EXPECT_LT(ChartLook::AxisY(fitness)->min(), 225);
    EXPECT_GT(ChartLook::AxisY(fitness)->max(), 225);
    // The later values run from 20 to 110, all below the first one. The axis must therefore still
    // reach 225 at the end: it follows the whole series and not just the newest points.
    for (int generation = 2; generation <= 11; ++generation)
        ChartLook::AddXY(Frm_evo_fitness->Series1, generation, 10.0 * generation);
    EXPECT_LE(ChartLook::AxisX(fitness)->min(), 1);
    EXPECT_GE(ChartLook::AxisX(fitness)->max(), 11);
    EXPECT_LE(ChartLook::AxisY(fitness)->min(), 20);
    EXPECT_GE(ChartLook::AxisY(fitness)->max(), 225);
}

// A run far longer than the fitness chart is wide: the series keep every
// generation and hold a few points per column of the plot, the first, the
// lowest, the highest and the last of the generations there; the chart
// draws the same picture, with the same axes, as one that holds them all;
// a wider chart shows more of them.
TEST_F(WindowsTest, ALongRunIsDrawnThinnedToTheChartWidth) {
    Frm_evo_fitness->show();
    // The thinning depends on the width of the plot, which is known once the window has been laid
    // out. The events are handled before the first point is added, so that the run starts at the
    // real width.
    QCoreApplication::processEvents();
    QChartView* view = Frm_evo_fitness->Chart1;
    QXYSeries* maxima = Frm_evo_fitness->Series1;
    QXYSeries* averages = Frm_evo_fitness->Series2;
    QList<QPointF> allMaxima, allAverages;
    for (int g = 1; g <= 3000; ++g) {
        // A maximum that climbs in steps and dips now and then; an average
        // that changes at every generation.
        const double maximum = 200 + std::floor(g / 400.0) + (g % 97 == 0 ? -30 : 0);
        const double average = 150 + 20 * std::sin(g / 11.0) + (g % 13);
        allMaxima.append(QPointF(g, maximum));
        allAverages.append(QPointF(g, average));
        // Both series get their point in one call, as the values belong to the same generation.
        // The lists beside them keep the full run for comparison.
        ChartLook::AddXY({{maxima, static_cast<double>(g), maximum}, {averages, static_cast<double>(g), average}});
    }
    QCoreApplication::processEvents();

    // The equality of QPointF allows for rounding differences. Here the stored values must be the
    // very ones put in, so the coordinates are compared one by one.
    auto exact = [](const QList<QPointF>& a, const QList<QPointF>& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](const QPointF& p, const QPointF& q) { return p.x() == q.x() && p.y() == q.y(); });
    };
    auto expectThinned = [&](QXYSeries* series, const QList<QPointF>& all, const std::string& where) {
        EXPECT_TRUE(exact(ChartLook::AllPoints(series), all)) << where << ": every generation is kept";
        const QList<QPointF> shown = series->points();
        // Columns are counted in device pixels, since those are what can be told apart on the
        // screen. The bound below allows four points for each, the first, lowest, highest and
        // last, and one extra column for the edge: 200 columns permit at most 804 points.
        const int columns = static_cast<int>(std::ceil(view->chart()->plotArea().width() * view->devicePixelRatioF()));
        EXPECT_LE(shown.size(), 4 * (columns + 1)) << where;
        EXPECT_GE(shown.size(), columns) << where;
        ASSERT_FALSE(shown.isEmpty()) << where;
        // The points shown are the run's, in order, with its ends and extremes.
        int i = 0;
        // The index moves forward through the whole run and is not reset, so a shown point that is
        // out of order, or was never part of the run, drives it to the end and fails the
        // assertion.
        for (const QPointF& p : shown) {
            while (i < all.size() && !(all[i].x() == p.x() && all[i].y() == p.y())) ++i;
            ASSERT_LT(i, all.size()) << where << ": (" << p.x() << ", " << p.y() << ") is no point of the run";
        }
        EXPECT_EQ(shown.first(), all.first()) << where;
        EXPECT_EQ(shown.last(), all.last()) << where;
        auto byY = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
        // The lowest and highest values must survive the thinning, because the axes and the
        // picture depend on them. The list was checked not to be empty above, so the iterators may
        // be dereferenced.
        EXPECT_EQ(std::min_element(shown.begin(), shown.end(), byY)->y(),
                  std::min_element(all.begin(), all.end(), byY)->y())
            << where;
        EXPECT_EQ(std::max_element(shown.begin(), shown.end(), byY)->y(),
                  std::max_element(all.begin(), all.end(), byY)->y())
            << where;
    };
    expectThinned(maxima, allMaxima, "maxima");
    expectThinned(averages, allAverages, "averages");

    // The same chart holding every point draws the same picture on the same axes.
    QWidget host;
    // The comparison chart takes the font, axis titles, geometry and window size from the real
    // one. Each of these affects the room left for the plot, and a shift of a few pixels would
    // make the pictures differ. The chart is a child of host and is deleted with it.
    host.setFont(Frm_evo_fitness->font());
    QChartView* plain = ChartLook::NewChart(&host, QStringLiteral("Plain"));
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QValueAxis* from = o == Qt::Horizontal ? ChartLook::AxisX(view) : ChartLook::AxisY(view);
        QValueAxis* to = o == Qt::Horizontal ? ChartLook::AxisX(plain) : ChartLook::AxisY(plain);
        to->setTitleText(from->titleText());
        to->setTitleFont(from->titleFont());
    }
    ChartLook::UseWholeNumbers(plain, Qt::Horizontal);
    plain->setGeometry(view->geometry());
    host.resize(Frm_evo_fitness->size());
    host.show();
    QCoreApplication::processEvents();
    // replace() fills the series at one stroke without going through AddXY, so this chart really
    // holds all 3000 points. The colours match those of the evolution chart.
    ChartLook::NewLineSeries(plain, QStringLiteral("Series1"), Qt::red)->replace(allMaxima);
    ChartLook::NewLineSeries(plain, QStringLiteral("Series2"), Qt::blue)->replace(allAverages);
    QCoreApplication::processEvents();
    // The loop runs over the two functions themselves, so each one is called for both charts and
    // the same axis is compared with its counterpart.
    for (auto axis : {ChartLook::AxisX, ChartLook::AxisY}) {
        auto* thinnedAxis = qobject_cast<QCategoryAxis*>(axis(view));
        auto* plainAxis = qobject_cast<QCategoryAxis*>(axis(plain));
        EXPECT_EQ(thinnedAxis->min(), plainAxis->min());
        EXPECT_EQ(thinnedAxis->max(), plainAxis->max());
        EXPECT_EQ(thinnedAxis->categoriesLabels(), plainAxis->categoriesLabels());
    }
    const QImage thinnedPicture = view->grab().toImage(), plainPicture = plain->grab().toImage();
    ASSERT_EQ(thinnedPicture.size(), plainPicture.size());
    // The same picture, to the pixel: whatever either draws (a pixel of
    // clearly some colour), the other draws too, at most a pixel away (the
    // line is drawn at the x of the points kept, not of every point: an
    // extreme's slopes may lean by up to a column).
    auto inked = [](const QImage& image, int x, int y) {
        // A position outside the image counts as blank. The search around a pixel below can then
        // probe past the border without a test of its own.
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
        const QColor c = image.pixelColor(x, y);
        // A pixel counts as drawn when its darkest channel is below half. Pure red and blue
        // qualify because two of their channels are 0, while white and pale grey do not.
        return std::min({c.red(), c.green(), c.blue()}) < 128;
    };
    // Counts the drawn pixels of one image that have no drawn pixel in the other at the same place
    // or in the eight around it. It looks one way only, so it is called twice with the images
    // exchanged: once for strokes added, once for strokes lost.
    auto alone = [&](const QImage& one, const QImage& other) {
        int count = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                if (!inked(one, x, y)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) near = inked(other, x + dx, y + dy);
                if (!near) ++count;
            }
        return count;
    };
    EXPECT_EQ(alone(thinnedPicture, plainPicture), 0) << "drawn only when thinned";
    EXPECT_EQ(alone(plainPicture, thinnedPicture), 0) << "drawn only with every point";

    // Wider, it shows more points, thinned to its new width.
    const int before = maxima->count();
    Frm_evo_fitness->resize(Frm_evo_fitness->width() * 2, Frm_evo_fitness->height());
    // The view is widened together with its window, because it has a geometry of its own. The new
    // width asks for a new thinning from the full run, so more points than before must appear
    // without any being added.
    view->resize(view->width() * 2, view->height());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GT(maxima->count(), before);
    expectThinned(maxima, allMaxima, "maxima, wider");

    // Clearing the series forgets the run.
    maxima->clear();
    // The full run is kept apart from the points shown, so clearing the series has to empty both.
    // Otherwise the next point added would bring the 3000 old ones back.
    EXPECT_TRUE(ChartLook::AllPoints(maxima).isEmpty());
    ChartLook::AddXY(maxima, 1, 5);
    EXPECT_EQ(maxima->points(), QList<QPointF>{QPointF(1, 5)});

    // The step-by-step window's diversity during the run, likewise.
    Frm_PasoAPaso->show();
    // The chart sits on a page of a tab widget, and a page that is not current need not have its
    // final size. The page is found through the chart's parent, so the test does not depend on the
    // order of the tabs.
    Frm_PasoAPaso->Paginas->setCurrentIndex(
        Frm_PasoAPaso->Paginas->indexOf(Frm_PasoAPaso->GraficaDiversidad->parentWidget()));
    QCoreApplication::processEvents();
    for (QXYSeries* series : {static_cast<QXYSeries*>(Frm_PasoAPaso->SerieDistintos),
                              static_cast<QXYSeries*>(Frm_PasoAPaso->SerieHamming)}) {
        for (int g = 1; g <= 1500; ++g) ChartLook::AddXY(series, g, g % 17);
        // All 1500 generations are kept while fewer are shown. The upper bound uses the width of
        // the whole view, which is at least that of its plot area, so it is looser than the one
        // for the fitness chart.
        EXPECT_EQ(ChartLook::AllPoints(series).size(), 1500) << series->objectName().toStdString();
        EXPECT_LT(series->count(), 1500) << series->objectName().toStdString();
        EXPECT_LE(series->count(), 4 * (Frm_PasoAPaso->GraficaDiversidad->width() + 1))
            << series->objectName().toStdString();
    }
}

// A bottom axis that grows in steps (ChartLook::StepEnd, tested in
// charts/tests): the step window's diversity chart over a run of 300
// generations ends its bottom axis at 301 (1 + 300), not at each
// generation on the way.
TEST_F(WindowsTest, AGrowingAxisMovesOnlyAtFewSteps) {
    Frm_PasoAPaso->show();
    Frm_PasoAPaso->Paginas->setCurrentIndex(Frm_PasoAPaso->Paginas->count() - 1);
    QCoreApplication::processEvents();
    QValueAxis* axis = ChartLook::AxisX(Frm_PasoAPaso->GraficaDiversidad);
    QList<double> ends;
    for (int g = 1; g <= 300; ++g) {
        ChartLook::AddXY(Frm_PasoAPaso->SerieDistintos, g, g % 7);
        // An end of the axis is noted when it differs from the last one noted, so the list holds
        // one entry for each move. An axis that followed each generation would leave about 300
        // entries, far beyond the 40 allowed below.
        if (ends.isEmpty() || ends.last() != axis->max()) ends << axis->max();
        // Checked after each point: the axis may move seldom, but the newest generation must
        // already lie inside it.
        EXPECT_GE(axis->max(), g);
    }
    EXPECT_LT(ends.size(), 40);
}

// The highest value of a chart's value axis: its line keeps off the top of
// the frame, the top label stands at or above it, and every label of the
// chart is drawn whole inside it.
void ExpectRoomAbove(QChartView* view, double highest, const std::string& where) {
    auto* axis = qobject_cast<QCategoryAxis*>(ChartLook::AxisY(view));
    ASSERT_NE(axis, nullptr) << where;
    const double span = axis->max() - axis->min();
    // At least a fiftieth of the axis must be free above the highest value. With 225 on an axis
    // from 0 to 250, that is 5, so the axis has to reach 230 or more.
    EXPECT_GE(axis->max(), highest + 0.02 * span) << where << ": the highest line lies on the frame";
    const QStringList labels = axis->categoriesLabels();
    ASSERT_FALSE(labels.isEmpty()) << where;
    // In a category axis a label stands at the end value of its category and the categories
    // ascend, so the last label is the top one. Its position is compared, not its text, which may
    // be rounded.
    EXPECT_GE(axis->endValue(labels.last()), highest)
        << where << ": the top label " << labels.last().toStdString() << " stands below the highest value";
    EXPECT_EQ(TextsBeyondTheChart(view), QStringList()) << where;
}

// The maximum fitness of a run of the defaults, 225, and values whose top
// labels used to be cut ("0.11", "1.1e+22"), in both evolution charts and
// the plot window.
TEST_F(WindowsTest, ChartsLeaveRoomAboveTheHighestValueAndForEveryLabel) {
    Frm_evo_fitness->show();
    Frm_evo_grafica->show();
    for (const double highest : {225.0, 0.11, 1.1e22, 1e-5, 123456.0, 1e300, -2.5}) {
        const std::string where = QString::number(highest).toStdString();
        // The charts are reused for each value. Without clearing, the 225 of the first round would
        // still hold up the axis when 0.11 is tested.
        for (QXYSeries* series :
             {static_cast<QXYSeries*>(Frm_evo_fitness->Series1), static_cast<QXYSeries*>(Frm_evo_fitness->Series2),
              static_cast<QXYSeries*>(Frm_evo_grafica->FastLineSeries1),
              static_cast<QXYSeries*>(Frm_evo_grafica->Series3)})
            series->clear();
        // The offsets are taken from the absolute value, so that they lead downwards for -2.5 as
        // well and highest remains the largest value in the chart.
        const double scale = std::abs(highest);
        for (int generation = 1; generation <= 11; ++generation) {
            // The maxima climb to highest at generation 11: for 225 they go from 112.5 up to 225.
            // The averages end at 0.7 of it, 157.5, and so never set the top of the axis.
            ChartLook::AddXY(Frm_evo_fitness->Series1, generation, highest - scale * 0.05 * (11 - generation));
            ChartLook::AddXY(Frm_evo_fitness->Series2, generation, highest - scale * (0.3 + 0.04 * (11 - generation)));
        }
        for (int i = 0; i <= 100; ++i)
            ChartLook::AddXY(Frm_evo_grafica->FastLineSeries1, i * 0.15, highest - scale * (1 - i / 100.0));
        // The best individual sits on the last point of the curve, 100 * 0.15 = 15, at the highest
        // value. Its circle is the part most likely to touch the frame.
        ChartLook::AddXY(Frm_evo_grafica->Series3, 15, highest);
        ExpectRoomAbove(Frm_evo_fitness->Chart1, highest, where + " fitness chart");
        ExpectRoomAbove(Frm_evo_grafica->Chart2, highest, where + " curve chart");
    }
    WithPlot("x^2", "0", "15", [] { ExpectRoomAbove(Frm_Grafica->Chart1, 225, "plot window"); });
}

// Equal bounds: the plot window draws its 101 equal points as a point, as
// the curve window shows the best individual there; so too the one point
// that an error after the first leaves.
TEST_F(WindowsTest, PlotShowsThePointOfEqualBounds) {
    // The red pixels of the plot.
    auto red = [] {
        const QImage image = Frm_Grafica->Chart1->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++count;
            }
        return count;
    };
    WithPlot("x^2", "0.1", "0.1", [&] {
        // With equal bounds the step is zero and the 101 points coincide. They are kept as they
        // are; what changes is that the series shows its points.
        ASSERT_EQ(Points(Frm_Grafica, "Chart1", "Series1").size(), 101);
        EXPECT_TRUE(Frm_Grafica->Series1->pointsVisible());
        // Nine pixels are a spot of about three by three, enough to be seen, and more than a stray
        // pixel of smoothing would give.
        EXPECT_GE(red(), 9) << "no point drawn";
    });
    // A curve of some length is a line alone.
    WithPlot("x^2", "0", "15", [&] {
        EXPECT_FALSE(Frm_Grafica->Series1->pointsVisible());
        EXPECT_GE(red(), 100);
    });
    EXPECT_TRUE(Reports().empty());
    // An overflow after the first point keeps that point, shown.
    WithPlot("x*1e300", "0", "15", [&] {
        EXPECT_EQ(Reports(), std::vector<QString>{"Floating point overflow"});
        // At x = 0 the value is 0 and is kept. The next point, x = 0.15, gives 1.5e299, far beyond
        // single precision, and ends the curve.
        ASSERT_EQ(Points(Frm_Grafica, "Chart1", "Series1").size(), 1);
        EXPECT_GE(red(), 9) << "no point drawn";
    });
}

// A generation refused after "Inicializar" has cleared the charts leaves
// them empty: their axes go back to the range of an empty chart instead of
// keeping the last run's.
TEST_F(WindowsTest, EmptiedChartsForgetTheirRanges) {
    auto emptyRange = [](QChartView* view, const std::string& where) {
        for (QValueAxis* axis : {ChartLook::AxisX(view), ChartLook::AxisY(view)}) {
            // An empty chart runs from 0 to 1 on both axes. The same lambda serves before the
            // first run and after the refused one, so the two states are held to the same range.
            EXPECT_EQ(axis->min(), 0) << where;
            EXPECT_EQ(axis->max(), 1) << where;
        }
    };
    emptyRange(Frm_evo_fitness->Chart1, "fitness chart at start");
    emptyRange(Frm_evo_grafica->Chart2, "curve chart at start");
    // A run of the defaults: 0 to 15, fitness up to 225.
    Click(Ventana_ppal, "Inicializar");
    for (int tick = 0; tick < 3; ++tick) Tick();
    ASSERT_TRUE(Reports().empty());
    // Makes sure that the run did stretch the axis. If it still ended near 1, the return to the
    // empty range below would prove nothing.
    ASSERT_GT(ChartLook::AxisY(Frm_evo_grafica->Chart2)->max(), 100);

    // X Max beyond the single range: "Inicializar" clears the charts and its
    // generation cannot draw the curve.
    Frm_Ecuacion->X_max->setText(QStringLiteral("1e39"));
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_EQ(Reports(), std::vector<QString>{"Floating point overflow"});
    for (QXYSeries* series :
         {static_cast<QXYSeries*>(Frm_evo_fitness->Series1), static_cast<QXYSeries*>(Frm_evo_fitness->Series2),
          static_cast<QXYSeries*>(Frm_evo_grafica->FastLineSeries1), static_cast<QXYSeries*>(Frm_evo_grafica->Series3)})
        ASSERT_EQ(series->count(), 0) << series->objectName().toStdString();
    emptyRange(Frm_evo_fitness->Chart1, "fitness chart");
    emptyRange(Frm_evo_grafica->Chart2, "curve chart");
}

// ---------------------------------------------------------------------------
// The error report

class TThrower : public QObject {
public:
    // ticks counts the calls of Tick, which all throw, and events counts the events handled
    // normally. The tests compare these with the reports to see that no failure is lost and
    // nothing after a failure is dropped.
    int ticks = 0;
    int events = 0;
    void Tick() {
        // Counted before the throw, so that a failed tick is included in the number.
        ++ticks;
        throw tolvane::EOverflow();
    }

protected:
    bool event(QEvent* e) override {
        // Two user events are told apart: the first throws from inside the event handler, where no
        // handler wrapper stands between the error and Qt, and the second is counted. Other events
        // go to the base class as usual.
        if (e->type() == QEvent::User) throw tolvane::EConvertError("'x' is not a valid integer value");
        if (e->type() == QEvent::User + 1) {
            ++events;
            return true;
        }
        return QObject::event(e);
    }
};

TEST_F(WindowsTest, ReportIsPostedAfterTheHandlerEnds) {
    // The error comes from a call, as in the program's handlers: the rest of
    // the handler must not run, and the report must wait for the event loop.
    bool reached = false, after = false;
    // SetExpression refuses "2x" by throwing, so the line after it is not reached. RunHandler
    // catches the error, and the test goes on after the call as a button's caller would.
    TExpress express;
    RunHandler([&] {
        reached = true;
        express.SetExpression("2x");
        after = true;
    });
    EXPECT_TRUE(reached);
    EXPECT_FALSE(after) << "the refused formula did not end the handler";
    // The list is read directly here. Reports() lets the posted reports arrive, so calling it at
    // this point could not show that nothing had been reported yet.
    EXPECT_TRUE(g_reports.empty()) << "reported from inside the handler";
    EXPECT_EQ(Reports(), std::vector<QString>{"Error in Expression"});

    // An exception that is not one of the program's own types is reported as well, by the text it
    // carries.
    RunHandler([] { throw std::runtime_error("disk on fire"); });
    EXPECT_EQ(Reports(), std::vector<QString>{"disk on fire"});
}

TEST_F(WindowsTest, TimerGoesOnTickingAfterAFailedTick) {
    TThrower thrower;
    QTimer timer;
    timer.setInterval(0);
    // Handler turns the member function into a slot that takes the error in charge. Connected
    // directly, the exception would leave through the timer's signal and not through the report.
    QObject::connect(&timer, &QTimer::timeout, &thrower, Handler(&thrower, &TThrower::Tick));
    timer.start();
    // The loop ends after three ticks; the bound of 1000 rounds, each of at most about 20
    // milliseconds, ends it also when the timer has stopped ticking, and the count below then
    // fails.
    for (int i = 0; i < 1000 && thrower.ticks < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    timer.stop();
    // The timer is stopped first, so that no further tick is counted while the pending reports are
    // collected; the two numbers compared below must belong to the same moment.
    const std::vector<QString> reports = Reports();
    EXPECT_GE(thrower.ticks, 3);
    EXPECT_EQ(static_cast<int>(reports.size()), thrower.ticks);
    for (const QString& report : reports) EXPECT_EQ(report, "Floating point overflow");
}

TEST_F(WindowsTest, ApplicationCatchesWhatEscapesAnEvent) {
    TThrower thrower;
    // Posted events belong to Qt once handed over and are delivered in the order of posting, so
    // the one that throws comes first. Reading the reports below runs the event loop that delivers
    // both.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::Type(QEvent::User + 1)));
    EXPECT_EQ(Reports(), std::vector<QString>{"'x' is not a valid integer value"});
    EXPECT_EQ(thrower.events, 1) << "the events after the failed one were not delivered";
}

TEST_F(WindowsTest, ReportIsAMessageBoxWithTheProgramsName) {
    // With no hook the report is not captured and goes to the message box, which is what this test
    // looks at.
    ReportHook = nullptr;
    WhileModal(
        [] {
            RunHandler([] { throw tolvane::EExpressError("Error in Expression"); });
            // The report has been posted, not shown. Handling the events opens the box, and this
            // call returns after the box has been closed by the body below.
            QCoreApplication::processEvents();
        },
        [](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Tolvane");
            EXPECT_EQ(box->text(), "Error in Expression");
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            EXPECT_FALSE(box->isVisible());
        });
}

}  // namespace
