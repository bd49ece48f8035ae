// The window tests' helpers, compiled once into tolvane_test_gui.
#include "gui_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "rtl/Convert.h"

// Drives the program's windows for the tests with simulated mouse and keyboard events, and reads
// back what the windows show. Reports land in this vector through the ReportHook that the
// WindowsTest fixture installs; Reports() drains it, so a test that provokes one must call
// Reports() before TearDown, which fails on leftovers. Modal windows go through WhileModal, which
// schedules the test's code before it opens the window, because the opening call may not return
// until the window closes. A failed ASSERT here leaves only the helper it stands in, and the
// calling test carries on.
std::vector<QString> g_reports;

std::vector<QString> Reports() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    std::vector<QString> reports;
    // Swapping with an empty vector hands the reports over and clears the shared one, so each
    // report is returned once.
    reports.swap(g_reports);
    return reports;
}

QString Shown(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // The character after a mark is copied without being examined: "A&&B" gives "A&B". A mark
        // at the very end has nothing to skip to and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

void Click(QWidget* window, const char* name) {
    auto* button = Find<QAbstractButton>(window, name);
    ASSERT_NE(button, nullptr);
    // A disabled button would ignore the click silently, and the test would fail later, far from
    // the cause.
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

void Type(QWidget* window, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(window, name);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text sends no key at all and would leave the selected old text in place, so
    // clearing needs Delete.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void Paste(QWidget* window, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(window, name);
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void Activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

QStringList Lines(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    // Splitting an empty string gives one empty line, not none, hence the special case. A trailing
    // newline still adds an empty last entry.
    return text.isEmpty() ? QStringList{} : text.split('\n');
}

void Tick() {
    RunHandler([] { Ventana_ppal->Timer1Timer(); });
}

void SetFormula(const char* formula, const char* xmin, const char* xmax) {
    Frm_Ecuacion->Ecuacion_edit->setText(QString::fromUtf8(formula));
    Frm_Ecuacion->X_min->setText(QString::fromUtf8(xmin));
    Frm_Ecuacion->X_max->setText(QString::fromUtf8(xmax));
}

void CloseModal(QWidget* modal) {
    // A dialog is dismissed as Escape would do it, with the result Rejected; other windows get a
    // close event.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

void WhileModal(const std::function<void()>& trigger, const std::function<void(QWidget*)>& body) {
    // Shared with the callback by value, because the callback may still fire after this function
    // has stopped waiting and returned.
    auto ran = std::make_shared<bool>(false);
    // Calls can nest, as when the plot opens above the equation window; the window already modal
    // here must not be taken for the new one.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    // A timer, not a posted call: inside a posted call Qt holds back the
    // calls posted meanwhile, and the error reports are posted calls.
    QTimer::singleShot(1, qApp, [ran, before, body] {
        *ran = true;
        QWidget* modal = nullptr;
        // At most 100 rounds of up to 20 ms each; a round ends early when no events are pending.
        for (int i = 0; i < 100 && !modal; ++i) {
            QWidget* active = QApplication::activeModalWidget();
            if (active && active != before && active->isVisible()) {
                modal = active;
            } else {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        }
        // The flag is already set, so this failure is reported without the one at the end of
        // WhileModal.
        if (!modal) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        (void)QTest::qWaitForWindowActive(modal);  // as the user sees it: active, with its focus
        // The body may close or even delete the window; the guard then turns null instead of
        // dangling.
        QPointer<QWidget> guard(modal);
        body(modal);
        if (guard && guard->isVisible()) CloseModal(guard);
    });
    trigger();
    // If trigger returned without running an event loop, the timer may not have fired yet; these
    // rounds let it run and report the missing window.
    for (int i = 0; i < 100 && !*ran; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(*ran);
}

void InEquationWindow(const std::function<void()>& body) {
    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); },
               [&](QWidget* modal) {
                   // On a mismatch this leaves only the lambda, and WhileModal then closes the
                   // unexpected window.
                   ASSERT_EQ(modal, Frm_Ecuacion);
                   body();
               });
}

QStringList TextsBeyondTheChart(QChartView* view) {
    QCoreApplication::processEvents();  // the chart's pending layout
    // The image is discarded; rendering it brings the labels up to date before they are measured.
    view->grab();
    QStringList beyond;
    const QRectF chart = view->chart()->rect();
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        const QRectF box = text->sceneBoundingRect();
        // Partial overlap counts as beyond: in a chart 400 wide, a text at x 390 that is 20 wide
        // ends at 410 and is listed.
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

void ChooseMenu(QMenuBar* bar, const QString& title, const QString& item) {
    QAction* menuAction = nullptr;
    // Texts must match exactly, including any mnemonic mark; among equal titles the last one wins.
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

TTable ReadTable(QWidget* widget) {
    TTable table;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // ASSERT needs a function returning void, so each check is an EXPECT followed by an early
    // return of the table as it stands.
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
            // A missing cell still adds an empty string, which keeps the row aligned with the
            // titles that TTable::Cell indexes by.
            row << (cell ? cell->text(QAccessible::Name) : QString());
        }
        table.rows << row;
    }
    return table;
}

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString Typed(const char* text) {
    QString typed = QString::fromUtf8(text);
    // With a comma separator "0.75" becomes "0,75". Every point is replaced, so this suits single
    // numbers, not formulas.
    if (tolvane::DecimalSeparator() == ',') typed.replace('.', ',');
    return typed;
}

void TypeRunFields(const TRunFields& run) {
    // The formula keeps its points, unlike the limits. These three are set directly because key
    // presses are meant for the window on screen.
    Frm_Ecuacion->Ecuacion_edit->setText(QString::fromUtf8(run.formula));
    Frm_Ecuacion->X_min->setText(Typed(run.min));
    Frm_Ecuacion->X_max->setText(Typed(run.max));
    Type(Ventana_ppal, "No_ind", run.population);
    Type(Ventana_ppal, "Tam_cad", run.length);
    Type(Ventana_ppal, "Pro_cruce", Typed(run.crossover));
    Type(Ventana_ppal, "Pro_mut", Typed(run.mutation));
    Type(Ventana_ppal, "Max_gen", run.generations);
    // Click would fail on an invisible box.
    Ventana_ppal->Escalar->setChecked(run.scaling);  // hidden, but it counts
}

std::vector<std::string> RunOptions(const TRunFields& run) {
    // Numbers keep the point here, whatever separator the windows use. Apart from seed, no field
    // may be null, since each becomes a std::string.
    std::vector<std::string> args = {"--formula",  run.formula,  "--min",         run.min,
                                     "--max",      run.max,      "--population",  run.population,
                                     "--length",   run.length,   "--crossover",   run.crossover,
                                     "--mutation", run.mutation, "--generations", run.generations};
    if (run.scaling) args.push_back("--scaling");
    if (run.seed) args.insert(args.end(), {"--seed", run.seed});
    return args;
}

char ExpectedSeparator() {
    // An empty variable counts as unset; otherwise only its first character matters.
    if (const char* named = std::getenv("TOLVANE_EXPECT_SEPARATOR"); named && *named) return named[0];
    const QString point = QLocale::system().decimalPoint();
    // Any locale separator other than a comma is reported as a point.
    return point == QLatin1String(",") ? ',' : '.';
}
