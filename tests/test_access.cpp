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
#include <QtCharts/QChartView>
#include <map>
#include <set>

#include "app/Main_tolvane.h"
#include "gui_support.h"
#include "windows/AcercaDeEcuacion.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Grafica.h"

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) ADD_FAILURE() << "no accessible interface for " << widget->objectName().toStdString();
    return iface;
}

// Waits, running the event loop, until done() holds (a mnemonic presses
// its button after the button's short pressed look).
bool Eventually(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

// Gives a window the keyboard back, as the window manager does when a
// window above it closes (the offscreen platform has none).
void Activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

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
                            static_cast<QWidget*>(Frm_evo_fitness), static_cast<QWidget*>(Frm_evo_grafica)})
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
    EXPECT_TRUE(Eventually([] { return Ventana_ppal->Timer1Tag == 1; })) << "Alt+I did not initialise";
    EXPECT_TRUE(Ventana_ppal->Todo_boton->isEnabled());
    QTest::keyClick(Ventana_ppal, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(Eventually([] { return Ventana_ppal->Timer1->isActive(); })) << "Alt+C did not run";
    Ventana_ppal->Timer1->stop();
    // In the plot window, Alt+P copies; in the equation window, Alt+R is
    // "Regresar".
    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); }, [](QWidget* modal) {
        ASSERT_EQ(modal, Frm_Ecuacion);
        WhileModal([] { Click(Frm_Ecuacion, "Graficar"); }, [](QWidget* plot) {
            ASSERT_EQ(plot, Frm_Grafica);
            QApplication::clipboard()->clear();
            QTest::keyClick(Frm_Grafica, Qt::Key_P, Qt::AltModifier);
            EXPECT_TRUE(Eventually([] { return !QApplication::clipboard()->image().isNull(); })) << "Alt+P";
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
    RunHandler([] { Ventana_ppal->Timer1Timer(); });  // its one generation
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
    WhileModal([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, [](QWidget* modal) {
        ASSERT_EQ(modal, Frm_Ecuacion);
        TabTo(Frm_Ecuacion, "Graficar");
        WhileModal([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, [](QWidget* plot) {
            ASSERT_EQ(plot, Frm_Grafica);
            // The plot window: Return on "Portapapeles" copies and stays.
            QApplication::clipboard()->clear();
            TabTo(Frm_Grafica, "Button3");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(QApplication::clipboard()->image().isNull()) << "Return did not copy";
            EXPECT_TRUE(Frm_Grafica->isVisible());
            EXPECT_TRUE(Frm_Grafica->isVisible());
            TabTo(Frm_Grafica, "Chart1");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // "Cerrar", the default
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

}  // namespace
