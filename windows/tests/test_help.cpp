// The formula language's help, as a user reaches it: "Ayuda" > "Ayuda" in
// the function plot window and F1 in the equation window open the syntax
// dialog with the program's own help; the dialog is read whole and closes
// with Escape, its OK button or its close box.  What the help says is held
// against the program: every formula it quotes goes through the equation
// window's "Regresar", and every example's value is checked.  The
// component keeps its own help lines for its programmers.
#include <QFontMetrics>
#include <QLineSeries>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>
#include <map>
#include <set>

#include "expr/Express.h"
#include "expr/Pars.h"
#include "expr/Syndlg.h"
#include "gui_support.h"
#include "windows/Ayuda.h"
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

// Opens the plot window from the equation window and runs body in it.
void InPlotWindow(const std::function<void()>& body) {
    InEquationWindow([&] {
        WhileModal([] { Click(Frm_Ecuacion, "Graficar"); },
                   [&](QWidget* modal) {
                       ASSERT_EQ(modal, Frm_Grafica);
                       body();
                   });
    });
}

void ChooseHelp() { ChooseMenu(Find<QMenuBar>(Frm_Grafica, "MainMenu1"), "Ayuda", "Ayuda"); }

// Escape as the user presses it: to the dialog's focused control.
void PressEscape(QWidget* dialog) {
    QWidget* focus = dialog->focusWidget();
    QTest::keyClick(focus ? focus : dialog, Qt::Key_Escape);
}

}  // namespace

TEST_F(WindowsTest, HelpMenuOfThePlotShowsTheProgramsHelpAndEscapeClosesIt) {
    const QStringList lines = AyudaFormulas();
    InPlotWindow([&] {
        // Twice: the second time shows the same lines, not the lines twice.
        for (int round = 0; round < 2; ++round) {
            WhileModal(ChooseHelp, [&](QWidget* modal) {
                ExpectShows(modal, lines);
                EXPECT_GT(Find<QListWidget>(modal, "ListBox1")->verticalScrollBar()->maximum(), 0)
                    << "the help's lines need the scroll bar";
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
    const QStringList lines = AyudaFormulas();
    InEquationWindow([&] {
        Type(Frm_Ecuacion, "Ecuacion_edit", "sin(x)");
        for (const char* focus : {"Ecuacion_edit", "X_min", "X_max", "Salir", "Graficar"}) {
            QWidget* widget = Find(Frm_Ecuacion, focus);
            Activate(Frm_Ecuacion);
            widget->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), widget);
            WhileModal([widget] { QTest::keyClick(widget, Qt::Key_F1); },
                       [&](QWidget* modal) {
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

// The component keeps its own help lines and shows them itself: the
// dialog follows them, a line longer than the dialog's usual width widens
// it, one longer than the screen is scrolled to, and a few lines need no
// vertical scrolling.
TEST_F(WindowsTest, ComponentsOwnHelpIsSizedToItsLines) {
    TExpress* express = Ventana_ppal->Express1;
    EXPECT_EQ(express->SyntaxText(), TExpress::DefaultSyntaxText());
    InEquationWindow([&] {
        WhileModal([&] { express->ShowSyntax(Frm_Ecuacion); },
                   [&](QWidget* modal) {
                       ExpectShows(modal, TExpress::DefaultSyntaxText());
                       EXPECT_EQ(modal->size(), QSize(620, 440));
                       Click(modal, "BitBtn1");
                   });
    });

    struct Row {
        int longLine;  // characters of the long line
        bool whole;    // the long line is seen whole
    };
    for (const Row& row : {Row{80, true}, Row{400, false}}) {
        const QStringList lines = {"short", QString(row.longLine, QLatin1Char('m')) + "end", "", "  last  "};
        express->SetSyntaxText(lines);
        InEquationWindow([&] {
            WhileModal([&] { express->ShowSyntax(Frm_Ecuacion); },
                       [&](QWidget* modal) {
                           ExpectShows(modal, lines, row.whole);
                           EXPECT_GT(modal->width(), 620) << row.longLine;
                           EXPECT_EQ(Find<QListWidget>(modal, "ListBox1")->verticalScrollBar()->maximum(), 0);
                           modal->close();  // the close box
                           EXPECT_FALSE(modal->isVisible());
                       });
            // The program's help is its own, whatever the component holds.
            Activate(Frm_Ecuacion);
            WhileModal([] { QTest::keyClick(Frm_Ecuacion->Ecuacion_edit, Qt::Key_F1); },
                       [&](QWidget* modal) {
                           ExpectShows(modal, AyudaFormulas());
                           Click(modal, "BitBtn1");
                       });
        });
    }
}

namespace {

// The help as the dialog shows it, opened with F1.
QStringList ShownHelp() {
    QStringList shown;
    InEquationWindow([&] {
        WhileModal([] { QTest::keyClick(Frm_Ecuacion->Ecuacion_edit, Qt::Key_F1); },
                   [&](QWidget* modal) {
                       shown = Items(Find<QListWidget>(modal, "ListBox1"));
                       Click(modal, "BitBtn1");
                   });
        Click(Frm_Ecuacion, "Salir");
    });
    return shown;
}

// The texts between the quotes open and close, in the order they stand.
QStringList Quoted(const QStringList& lines, QChar open, QChar close) {
    QStringList quoted;
    const QRegularExpression pattern(QRegularExpression::escape(open) + "([^" + close + "]*)" +
                                     QRegularExpression::escape(close));
    for (const QString& line : lines) {
        for (auto match = pattern.globalMatch(line); match.hasNext();) quoted << match.next().captured(1);
    }
    return quoted;
}

}  // namespace

// Every formula the help quotes as accepted is accepted by the equation
// window's "Regresar", every one it quotes as refused is refused there
// with "Error in Expression", and every example has the value the help
// gives it at x = 2.
TEST_F(WindowsTest, HelpFormulasBehaveAsTheHelpSays) {
    const QStringList help = ShownHelp();
    ASSERT_EQ(help, AyudaFormulas());
    const QStringList accepted = Quoted(help, QChar(0xAB), QChar(0xBB));     // «...»
    const QStringList refused = Quoted(help, QChar(0x201C), QChar(0x201D));  // “...”
    ASSERT_GE(accepted.size(), 30);
    ASSERT_GE(refused.size(), 5);

    // The examples: a formula, then its value at x = 2.
    std::map<QString, long double> values;
    const QRegularExpression example(QStringLiteral("^\\s*\u00AB([^\u00BB]+)\u00BB\\s+(-?[0-9.]+)\\s*$"));
    for (const QString& line : help) {
        const auto match = example.match(line);
        if (match.hasMatch()) values[match.captured(1)] = match.captured(2).toDouble();
    }
    ASSERT_GE(values.size(), 10u);

    for (const QString& formula : accepted) {
        SCOPED_TRACE(formula.toStdString());
        InEquationWindow([&] {
            Type(Frm_Ecuacion, "Ecuacion_edit", formula);
            Click(Frm_Ecuacion, "Salir");
            EXPECT_FALSE(Frm_Ecuacion->isVisible()) << "refused";
        });
        EXPECT_TRUE(Reports().empty());
        EXPECT_EQ(Ventana_ppal->Express1->Expression(), formula);
        if (values.count(formula)) {
            ASSERT_NE(Ventana_ppal->Express1->Compiled(), nullptr);
            const long double expected = values[formula];
            const long double value = Ventana_ppal->Express1->TheFunction(2, 0, 0);
            EXPECT_NEAR(static_cast<double>(value), static_cast<double>(expected), 1e-12) << "at x = 2";
        }
    }
    for (const QString& formula : refused) {
        SCOPED_TRACE(formula.toStdString());
        InEquationWindow([&] {
            Type(Frm_Ecuacion, "Ecuacion_edit", formula);
            Click(Frm_Ecuacion, "Salir");
            EXPECT_EQ(Reports(), std::vector<QString>{"Error in Expression"});
            EXPECT_TRUE(Frm_Ecuacion->isVisible()) << "accepted";
            QTest::keyClick(Frm_Ecuacion, Qt::Key_Escape);
        });
    }
}

// The help speaks of this program's formulas only: no variables y or z, no
// property or procedure of the component, no function the recogniser does
// not know; and it names every function it does know.
TEST_F(WindowsTest, HelpNamesTheLanguageOfThisProgram) {
    const QStringList help = AyudaFormulas();
    const QString text = help.join('\n');
    for (const char* word : {"y", "z", "VariableList", "ParameterList", "SetParameters", "TheFunction", "cot"}) {
        const QRegularExpression whole(QStringLiteral("\\b") + QString::fromLatin1(word) + QStringLiteral("\\b"),
                                       QRegularExpression::UseUnicodePropertiesOption);
        EXPECT_FALSE(whole.match(text).hasMatch()) << "mentions " << word;
    }
    std::set<QString> known;
    for (const auto& f : tolvane::Functions1) known.insert(QString::fromLatin1(f.Name));
    for (const auto& f : tolvane::Functions2) known.insert(QString::fromLatin1(f.Name));
    for (const QString& name : known) {
        const QRegularExpression whole("\\b" + name + "\\b", QRegularExpression::UseUnicodePropertiesOption);
        EXPECT_TRUE(whole.match(text).hasMatch()) << "does not name " << name.toStdString();
    }
    // Every call the help writes, outside the refused examples, is of a
    // function the recogniser knows.
    QString outsideRefused = text;
    outsideRefused.remove(QRegularExpression(QStringLiteral("\u201C[^\u201D]*\u201D")));
    const QRegularExpression call(QStringLiteral("(\\w+)\\("), QRegularExpression::UseUnicodePropertiesOption);
    for (auto match = call.globalMatch(outsideRefused); match.hasNext();) {
        const QString name = match.next().captured(1);
        EXPECT_TRUE(known.count(name)) << "calls " << name.toStdString();
    }
    for (const char* fact : {"255", "pi", "Error in Expression", "Floating point overflow", "valen siempre 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(fact))) << fact;
}
