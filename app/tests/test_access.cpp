// The windows for every user: the names a screen reader reads for every
// field, column, button and chart; the keyboard (mnemonics, Return on a
// focused button); and text that stays readable on a dark desktop.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtCharts/QChartView>
#include <cmath>
#include <map>
#include <set>

#include "app/Main_tolvane.h"
#include "gui_support.h"
#include "windows/NotaCorrida.h"
#include "windows/AcercaDeEcuacion.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Grafica.h"
#include "expr/Express.h"

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) ADD_FAILURE() << "no accessible interface for " << widget->objectName().toStdString();
    return iface;
}

// Waits, running the event loop, until done() holds (a mnemonic presses
// its button after the button's short pressed look).
bool Eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

// Presses Tab until the named widget has the focus.
void TabTo(QWidget* window, const char* name) {
    QWidget* target = Find(window, name);
    ASSERT_NE(target, nullptr);
    for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), target) << "Tab never reaches " << name;
}

using Access = WindowsTest;

// Every field, column, chart, button and check box is named by its caption;
// a field or column is also labelled by its label (the relation a screen
// reader follows).
TEST_F(Access, EveryControlIsNamedByItsCaption) {
    struct Row {
        QWidget* window;
        const char* name;
        const char* accessibleName;
        bool labelled;  // named by a label of its own
    };
    const Row rows[] = {
        {Ventana_ppal, "No_ind", "Tamaño Población", true},
        {Ventana_ppal, "Tam_cad", "Tamaño cadena", true},
        {Ventana_ppal, "Pro_cruce", "Pro Cruce", true},
        {Ventana_ppal, "Pro_mut", "Pro Mut", true},
        {Ventana_ppal, "Max_gen", "Generaciones", true},
        {Ventana_ppal, "Memo1", "Cromosomas", true},
        {Ventana_ppal, "Memo4", "Decimal", true},
        {Ventana_ppal, "Memo2", "Fitness", true},
        {Ventana_ppal, "Memo3", "Estadística", true},
        {Ventana_ppal, "Mostrar_Fitness", "Gráfica del Fitness", false},
        {Ventana_ppal, "Mostrar", "Gráfica de Función", false},
        {Ventana_ppal, "Ecuacion", " Ecuación", false},
        {Ventana_ppal, "Inicializar", "Inicializar", false},
        {Ventana_ppal, "Todo_boton", "Correr", false},
        {Ventana_ppal, "Salir", "Salir", false},
        {Ventana_ppal, "AcercaDe", "Acerca De", false},
        {Ventana_ppal, "Semilla", "Semilla", true},
        {Ventana_ppal, "Archivo", "Archivo", false},
        {Frm_Nota, "Texto", "Nota de la corrida", false},
        {Frm_Nota, "Cerrar", "Cerrar", false},
        {Frm_Ecuacion, "Ecuacion_edit", "Ecuación a Trabajar", true},
        {Frm_Ecuacion, "X_min", "X Min", true},
        {Frm_Ecuacion, "X_max", "X Max", true},
        {Frm_Ecuacion, "Salir", "Regresar", false},
        {Frm_Ecuacion, "Graficar", "Graficar", false},
        {Frm_Grafica, "Chart1", "Gráfica de la Función a Optimizar", true},
        {Frm_Grafica, "Button3", "Portapapeles", false},
        {Frm_Grafica, "Cerrar", "Cerrar", false},
        {Frm_evo_fitness, "Chart1", "Evolución  del Fitness Máximo y Promedio", true},
        {Frm_evo_grafica, "Chart2", "Evolución Grafica  de la Búsqueda del Máximo", true},
        {AboutBox, "OKButton", "OK", false},
    };
    for (QWidget* window : {static_cast<QWidget*>(Frm_Ecuacion), static_cast<QWidget*>(Frm_Grafica),
                            static_cast<QWidget*>(Frm_evo_fitness), static_cast<QWidget*>(Frm_evo_grafica),
                            static_cast<QWidget*>(Frm_Nota)})
        window->show();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window->objectName().toStdString() + "." + row.name);
        QWidget* widget = Find(row.window, row.name);
        QAccessibleInterface* iface = widget ? Accessible(widget) : nullptr;
        if (!iface) continue;
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(row.accessibleName));
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(Shown(button->text()), QString::fromUtf8(row.accessibleName)) << "what is shown";
        }
        if (row.labelled) {
            const auto labels = iface->relations(QAccessible::Label);
            EXPECT_EQ(labels.size(), 1);
            if (!labels.isEmpty()) {
                EXPECT_EQ(labels.first().first->text(QAccessible::Name), QString::fromUtf8(row.accessibleName));
            }
        }
    }
}

// Mnemonics: every button and visible check box of a window has its own
// letter, and Alt with the letter presses it.
// Every part of a chart that can take the focus has a name for a screen
// reader: the chart view keeps its own, its inner parts take no focus.
TEST_F(Access, EveryFocusablePartOfAChartHasAName) {
    Click(Ventana_ppal, "Paso_a_paso");
    int charts = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QChartView* view : window->findChildren<QChartView*>()) {
            ++charts;
            QList<QWidget*> parts = view->findChildren<QWidget*>();
            parts.prepend(view);
            for (QWidget* part : parts) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(part);
                if (!iface || !iface->state().focusable) continue;
                EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty())
                    << "a focusable " << part->metaObject()->className() << " in " << view->objectName().toStdString()
                    << " of " << window->objectName().toStdString() << " has no name";
            }
            EXPECT_FALSE(AccessibleName(view).isEmpty()) << view->objectName().toStdString();
            EXPECT_TRUE(Accessible(view)->state().focusable) << view->objectName().toStdString();
        }
    }
    EXPECT_GE(charts, 6) << "the step window's three charts and the other windows' three";
}

TEST_F(Access, EveryButtonHasAMnemonicOfItsOwn) {
    for (QWidget* window : {static_cast<QWidget*>(Ventana_ppal), static_cast<QWidget*>(Frm_Ecuacion),
                            static_cast<QWidget*>(Frm_Grafica), static_cast<QWidget*>(AboutBox)}) {
        std::set<QKeySequence> seen;
        QList<QAbstractButton*> buttons;
        for (QPushButton* button : window->findChildren<QPushButton*>()) buttons << button;
        for (QCheckBox* box : window->findChildren<QCheckBox*>()) buttons << box;
        ASSERT_FALSE(buttons.isEmpty());
        for (QAbstractButton* button : buttons) {
            if (button->isHidden()) continue;  // "Escalar" is never shown
            SCOPED_TRACE(button->objectName().toStdString());
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            EXPECT_FALSE(key.isEmpty()) << "no mnemonic";
            EXPECT_TRUE(seen.insert(key).second) << "shares its mnemonic " << key.toString().toStdString();
        }
    }

    // Alt+F, Alt+G: the check boxes; Alt+I: "Inicializar"; Alt+C: "Correr",
    // now enabled.
    QTest::keyClick(Ventana_ppal, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(Eventually([] { return !Ventana_ppal->Mostrar_Fitness->isChecked(); })) << "Alt+F";
    QTest::keyClick(Ventana_ppal, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(Eventually([] { return !Ventana_ppal->Mostrar->isChecked(); })) << "Alt+G";
    QTest::keyClick(Ventana_ppal, Qt::Key_I, Qt::AltModifier);
    EXPECT_TRUE(Eventually([] { return Ventana_ppal->Timer1Tag() == 1; })) << "Alt+I did not initialise";
    EXPECT_TRUE(Ventana_ppal->Todo_boton->isEnabled());
    QTest::keyClick(Ventana_ppal, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(Eventually([] { return Ventana_ppal->Timer1->isActive(); })) << "Alt+C did not run";
    Ventana_ppal->Timer1->stop();
    // In the plot window, Alt+P copies; in the equation window, Alt+R is
    // "Regresar".
    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); },
               [](QWidget* modal) {
                   ASSERT_EQ(modal, Frm_Ecuacion);
                   WhileModal([] { Click(Frm_Ecuacion, "Graficar"); },
                              [](QWidget* plot) {
                                  ASSERT_EQ(plot, Frm_Grafica);
                                  QApplication::clipboard()->clear();
                                  QTest::keyClick(Frm_Grafica, Qt::Key_P, Qt::AltModifier);
                                  EXPECT_TRUE(Eventually([] { return !QApplication::clipboard()->image().isNull(); }))
                                      << "Alt+P";
                              });
                   Activate(Frm_Ecuacion);
                   QTest::keyClick(Frm_Ecuacion, Qt::Key_R, Qt::AltModifier);
                   EXPECT_TRUE(Eventually([] { return !Frm_Ecuacion->isVisible(); })) << "Alt+R";
               });
    EXPECT_TRUE(Reports().empty());
}

// Return presses the focused button, as Space does; in the dialogs, Return
// in a field still presses the default button.
TEST_F(Access, ReturnPressesTheFocusedButton) {
    // The main window: Tab to "Inicializar", Return; then to "Correr".
    TabTo(Ventana_ppal, "Inicializar");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(Ventana_ppal->Timer1->isActive()) << "Return did not initialise";
    EXPECT_TRUE(Ventana_ppal->Todo_boton->isEnabled());
    Tick();  // its one generation
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
    TabTo(Ventana_ppal, "Todo_boton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(Ventana_ppal->Timer1->isActive()) << "Enter did not run";
    EXPECT_TRUE(Frm_evo_fitness->isVisible());
    Ventana_ppal->Timer1->stop();
    Activate(Ventana_ppal);
    TabTo(Ventana_ppal, "AcercaDe");
    WhileModal([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
               [](QWidget* modal) { EXPECT_EQ(modal, AboutBox); });
    Activate(Ventana_ppal);

    // The equation window: Return on a focused "Graficar" plots; Return in
    // a field is still "Regresar".
    TabTo(Ventana_ppal, "Ecuacion");
    WhileModal([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
               [](QWidget* modal) {
                   ASSERT_EQ(modal, Frm_Ecuacion);
                   TabTo(Frm_Ecuacion, "Graficar");
                   WhileModal([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
                              [](QWidget* plot) {
                                  ASSERT_EQ(plot, Frm_Grafica);
                                  // The plot window: Return on "Portapapeles" copies and stays.
                                  QApplication::clipboard()->clear();
                                  TabTo(Frm_Grafica, "Button3");
                                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                  EXPECT_FALSE(QApplication::clipboard()->image().isNull()) << "Return did not copy";
                                  EXPECT_TRUE(Frm_Grafica->isVisible());
                                  EXPECT_TRUE(Frm_Grafica->isVisible());
                                  TabTo(Frm_Grafica, "Chart1");
                                  QTest::keyClick(QApplication::focusWidget(),
                                                  Qt::Key_Return);  // "Cerrar", the default
                                  EXPECT_FALSE(Frm_Grafica->isVisible());
                              });
                   EXPECT_TRUE(Frm_Ecuacion->isVisible()) << "Return on Graficar pressed Regresar";
                   Activate(Frm_Ecuacion);
                   Type(Frm_Ecuacion, "X_max", "20");
                   QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                   EXPECT_FALSE(Frm_Ecuacion->isVisible()) << "Return in a field is Regresar";
               });
    EXPECT_EQ(Frm_Ecuacion->X_max->text(), "20");
    EXPECT_TRUE(Reports().empty());
}

// ---------------------------------------------------------------------------
// A dark desktop

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them; 4.5:1 is their minimum for text.
double Luminance(const QColor& colour) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's text actually stands on: the most frequent colour
// of the widget's pixels as the window draws them.
QColor Background(const QImage& window, const QRect& box) {
    std::map<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (window.rect().contains(x, y)) ++counts[window.pixel(x, y)];
    QRgb most = 0;
    int count = -1;
    for (const auto& [rgb, n] : counts)
        if (n > count) most = rgb, count = n;
    return QColor(most);
}

// Every text of the window, against what it stands on.
void ExpectReadable(QWidget* window) {
    int checked = 0;
    QCoreApplication::processEvents();
    const QImage image = window->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled()) continue;
        QPalette::ColorRole role;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty()) continue;
            role = QPalette::WindowText;
        } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                   qobject_cast<QListWidget*>(widget)) {
            role = QPalette::Text;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->text().isEmpty()) continue;
            role = qobject_cast<QCheckBox*>(widget) ? QPalette::WindowText : QPalette::ButtonText;
        } else {
            continue;
        }
        const QColor text = widget->palette().color(QPalette::Active, role);
        // Inside the frame that edits and buttons draw around their text.
        const QRect box =
            QRect(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio).adjusted(3, 3, -3, -3);
        const QColor background = Background(image, box);
        ++checked;
        EXPECT_GE(Contrast(text, background), 4.5)
            << window->objectName().toStdString() << "." << widget->objectName().toStdString() << ": "
            << text.name().toStdString() << " on " << background.name().toStdString();
    }
    EXPECT_GT(checked, 0) << window->objectName().toStdString() << " shows no text";
}

// A desktop in dark colours: light text on dark grey.
QPalette DarkPalette(int grey) {
    const QColor text(240, 240, 240), background(grey, grey, grey);
    QPalette palette(text, background, background.lighter(150), background.darker(150), background.darker(130), text,
                     Qt::white, background.darker(140), background);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

class DarkDesktop : public WindowsTest {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(DarkPalette(50));  // the windows are made under it
        WindowsTest::SetUp();
    }
    void TearDown() override {
        WindowsTest::TearDown();
        QApplication::setPalette(saved_);
    }

    // Every window of the program, shown, and the help.
    void ExpectEveryWindowReadable() {
        Click(Ventana_ppal, "Inicializar");  // "Correr" enabled, the columns filled
        Tick();
        for (QWidget* window : {static_cast<QWidget*>(Ventana_ppal), static_cast<QWidget*>(Frm_Ecuacion),
                                static_cast<QWidget*>(Frm_Grafica), static_cast<QWidget*>(Frm_evo_fitness),
                                static_cast<QWidget*>(Frm_evo_grafica), static_cast<QWidget*>(AboutBox)}) {
            window->show();
            ExpectReadable(window);
            if (window != Ventana_ppal) window->hide();
        }
        Reports();  // the plot window plots the default formula: nothing to report
        WhileModal([] { Click(Ventana_ppal, "Ecuacion"); },
                   [](QWidget*) {
                       WhileModal([] { QTest::keyClick(Frm_Ecuacion->Ecuacion_edit, Qt::Key_F1); },
                                  [](QWidget* help) { ExpectReadable(help); });
                   });
    }

private:
    QPalette saved_;
};

TEST_F(DarkDesktop, TheDesignedColoursStayReadable) {
    ExpectEveryWindowReadable();
    // The designed captions keep their colours.
    EXPECT_EQ(Frm_Ecuacion->Label2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(Frm_Ecuacion->Label1->palette().color(QPalette::WindowText).hue(), 0) << "red";
}

// The desktop turns dark while the program runs.
TEST_F(DarkDesktop, TheDesktopTurningDarkerChangesNothing) {
    QApplication::setPalette(DarkPalette(20));
    ExpectEveryWindowReadable();
}

}  // namespace
