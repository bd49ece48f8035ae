// The formula language's help, as a user reaches it: "Ayuda" > "Ayuda" in
// the function plot window and F1 in the equation window open the syntax
// dialog with the component's help lines; the dialog is read whole and
// closes with Escape, its OK button or its close box.
#include <QFontMetrics>
#include <QLineSeries>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "expr/Express.h"
#include "expr/Syndlg.h"
#include "gui_support.h"
#include "windows/Ecuacion.h"
#include "windows/Grafica.h"

namespace {

QStringList Items(QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text());
    return lines;
}

// The dialog shows exactly these lines inside the screen; each one whole
// unless a line is wider than the screen, which the list then scrolls to.
void ExpectShows(QWidget* modal, const QStringList& lines, bool whole = true) {
    auto* dialog = qobject_cast<TSyntaxDialog*>(modal);
    ASSERT_NE(dialog, nullptr) << "the open window is not the syntax dialog";
    EXPECT_EQ(dialog, Ventana_ppal->Express1->SyntaxDialog());
    EXPECT_EQ(dialog->windowTitle(), "Expression Syntax");
    auto* list = Find<QListWidget>(dialog, "ListBox1");
    ASSERT_NE(list, nullptr);
    QCoreApplication::processEvents();  // the list lays its items out once shown
    EXPECT_EQ(Items(list), lines);
    if (whole) {
        const QFontMetrics metrics(list->font());
        for (int i = 0; i < list->count(); ++i) {
            const int needed = metrics.horizontalAdvance(list->item(i)->text());
            EXPECT_LE(needed, list->visualItemRect(list->item(i)).width()) << i << " is cut";
            EXPECT_LE(needed, list->viewport()->width()) << i << " is hidden";
        }
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "a line is cut";
    } else {
        EXPECT_GT(list->horizontalScrollBar()->maximum(), 0) << "a line wider than the screen cannot be reached";
    }
    EXPECT_TRUE(dialog->rect().contains(list->geometry()));
    EXPECT_TRUE(dialog->rect().contains(Find(dialog, "BitBtn1")->geometry()));
    EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
}

// Opens the equation window and runs body in it.
void InEquationWindow(const std::function<void()>& body) {
    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); }, [&](QWidget* modal) {
        ASSERT_EQ(modal, Frm_Ecuacion);
        body();
    });
}

// Opens the plot window from the equation window and runs body in it.
void InPlotWindow(const std::function<void()>& body) {
    InEquationWindow([&] {
        WhileModal([] { Click(Frm_Ecuacion, "Graficar"); }, [&](QWidget* modal) {
            ASSERT_EQ(modal, Frm_Grafica);
            body();
        });
    });
}

void ChooseHelp() { ChooseMenu(Find<QMenuBar>(Frm_Grafica, "MainMenu1"), "Ayuda", "Ayuda"); }

// Gives a window the keyboard, as the window manager does with a window
// that opens or one that is returned to (the offscreen platform has none).
void Activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Escape as the user presses it: to the dialog's focused control.
void PressEscape(QWidget* dialog) {
    QWidget* focus = dialog->focusWidget();
    QTest::keyClick(focus ? focus : dialog, Qt::Key_Escape);
}

}  // namespace

TEST_F(WindowsTest, HelpMenuOfThePlotShowsTheFiftyNineLinesAndEscapeClosesIt) {
    const QStringList lines = TExpress::DefaultSyntaxText();
    ASSERT_EQ(lines.size(), 59);
    InPlotWindow([&] {
        // Twice: the second time shows the same lines, not the lines twice.
        for (int round = 0; round < 2; ++round) {
            WhileModal(ChooseHelp, [&](QWidget* modal) {
                ExpectShows(modal, lines);
                EXPECT_GT(Find<QListWidget>(modal, "ListBox1")->verticalScrollBar()->maximum(), 0)
                    << "59 lines need the scroll bar";
                // Every line fits the dialog's own size, so it keeps it.
                EXPECT_EQ(modal->size(), QSize(620, 440));
                EXPECT_EQ(Find(modal, "BitBtn1")->geometry(), QRect(257, 373, 92, 33));
                PressEscape(modal);
                EXPECT_FALSE(modal->isVisible()) << "Escape left the help open";
            });
            EXPECT_TRUE(Frm_Grafica->isVisible()) << "closing the help closed the plot";
        }
        EXPECT_EQ(Frm_Grafica->Series1->count(), 101) << "the help recomputed or lost the curve";
    });
}

TEST_F(WindowsTest, FOneInTheEquationWindowShowsTheHelpWhereverTheFocusIs) {
    const QStringList lines = TExpress::DefaultSyntaxText();
    InEquationWindow([&] {
        Type(Frm_Ecuacion, "Ecuacion_edit", "sin(x)");
        for (const char* focus : {"Ecuacion_edit", "X_min", "X_max", "Salir", "Graficar"}) {
            QWidget* widget = Find(Frm_Ecuacion, focus);
            Activate(Frm_Ecuacion);
            widget->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), widget);
            WhileModal([widget] { QTest::keyClick(widget, Qt::Key_F1); }, [&](QWidget* modal) {
                ExpectShows(modal, lines);
                Click(modal, "BitBtn1");
                EXPECT_FALSE(modal->isVisible()) << "OK left the help open";
            });
            EXPECT_TRUE(Frm_Ecuacion->isVisible()) << focus;
            EXPECT_EQ(QApplication::activeModalWidget(), Frm_Ecuacion) << focus;
        }
        EXPECT_EQ(Frm_Ecuacion->Ecuacion_edit->text(), "sin(x)");
        EXPECT_EQ(Frm_Ecuacion->X_min->text(), "0");
        EXPECT_EQ(Frm_Ecuacion->X_max->text(), "15");
    });
    // Only "Regresar" hands a formula over; the help did not.
    EXPECT_EQ(Ventana_ppal->Express1->Expression(), "x");
}

// The dialog follows the component's help lines: a line longer than the
// dialog's usual width widens it, one longer than the screen is scrolled
// to, and a few lines need no vertical scrolling.
TEST_F(WindowsTest, HelpDialogIsSizedToItsLines) {
    struct Row {
        int longLine;  // characters of the long line
        bool whole;    // the long line is seen whole
    };
    for (const Row& row : {Row{80, true}, Row{400, false}}) {
        const QStringList lines = {"short", QString(row.longLine, QLatin1Char('m')) + "end", "", "  last  "};
        Ventana_ppal->Express1->SetSyntaxText(lines);
        InEquationWindow([&] {
            WhileModal([] { QTest::keyClick(Frm_Ecuacion->Ecuacion_edit, Qt::Key_F1); }, [&](QWidget* modal) {
                ExpectShows(modal, lines, row.whole);
                EXPECT_GT(modal->width(), 620) << row.longLine;
                EXPECT_EQ(Find<QListWidget>(modal, "ListBox1")->verticalScrollBar()->maximum(), 0);
                modal->close();  // the close box
                EXPECT_FALSE(modal->isVisible());
            });
        });
    }
}
