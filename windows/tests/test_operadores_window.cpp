// The window "Operadores" on the real windows, headless: its controls and
// their names as a screen reader gets them, opened and closed by the main
// window's check box however it is activated, and its choices entering the
// one run the main window drives, from the next generation bred.
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QSpinBox>

#include "ga/Corrida.h"
#include "ga/Traza.h"
#include "gui_support.h"
#include "windows/Operadores.h"
#include "windows/PaginaEsquemas.h"
#include "windows/PasoAPaso.h"
#include "windows/RuedaRuleta.h"
#include "windows/TablasTraza.h"

namespace {

using tolvane::ga::TSeleccion;

// The Toggle action as assistive technology sends it.
void Toggle(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(iface, nullptr);
    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
}

// The text of the label a control is labelled by, as the bridge relates them.
QString LabelledBy(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) return {};
    for (const auto& relation : iface->relations(QAccessible::Label))
        if (relation.first) return relation.first->text(QAccessible::Name);
    return {};
}

class OperadoresWindow : public RunTest {};

TEST_F(OperadoresWindow, EveryControlIsNamedForAScreenReader) {
    struct Row {
        const char* name;
        const char* caption;
    } rows[] = {{"Seleccion", "Selección"}, {"TamTorneo", "Tamaño del torneo"}, {"Presion", "Presión"},
                {"Elite", "Élite"},         {"Recombinacion", "Recombinación"}, {"Codificacion", "Codificación"}};
    for (const Row& row : rows) {
        QWidget* control = Find<QWidget>(Frm_Operadores, row.name);
        EXPECT_EQ(LabelledBy(control).remove('&'), QString::fromUtf8(row.caption)) << row.name;
    }
    EXPECT_EQ(AccessibleName(Frm_Operadores->Escalado).remove('&'), "Escalado lineal");
    EXPECT_FALSE(AccessibleName(Frm_Operadores->Descripcion).isEmpty());
    // The choices in their order, the simple algorithm's first.
    const QStringList selections = {"Ruleta", "Muestreo universal", "Torneo", "Rango lineal"};
    for (int i = 0; i < selections.size(); ++i) EXPECT_EQ(Frm_Operadores->Seleccion->itemText(i), selections[i]);
    EXPECT_EQ(Frm_Operadores->Recombinacion->itemText(2), "Uniforme");
    EXPECT_EQ(Frm_Operadores->Codificacion->itemText(1), "Gray");
    EXPECT_EQ(Frm_Operadores->Operadores(), tolvane::ga::TOperadores{}) << "the defaults are the simple algorithm";
}

TEST_F(OperadoresWindow, TheCheckBoxOpensAndClosesItByEveryActivation) {
    QCheckBox* box = Ventana_ppal->Operadores;
    Toggle(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(Frm_Operadores->isVisible()) << "Toggle opens it";
    Toggle(box);
    EXPECT_FALSE(Frm_Operadores->isVisible()) << "Toggle closes it";
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_TRUE(Frm_Operadores->isVisible()) << "a click opens it";
    Frm_Operadores->close();
    EXPECT_FALSE(box->isChecked()) << "closing the window unchecks the box";
    // The step window's box answers Toggle the same way.
    Toggle(Ventana_ppal->Paso_a_paso);
    EXPECT_TRUE(Frm_PasoAPaso->isVisible());
    Toggle(Ventana_ppal->Paso_a_paso);
    EXPECT_FALSE(Frm_PasoAPaso->isVisible());
}

TEST_F(OperadoresWindow, LinearScalingIsEscalar) {
    Frm_Operadores->Escalado->click();
    EXPECT_TRUE(Ventana_ppal->Escalar->isChecked());
    Ventana_ppal->Escalar->setChecked(false);
    EXPECT_FALSE(Frm_Operadores->Escalado->isChecked());
    // Hidden, "Escalar" takes no focus.
    EXPECT_EQ(Ventana_ppal->Escalar->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Ventana_ppal->A_Edit->focusPolicy(), Qt::NoFocus);
}

// The fields never show an elite or a tournament the population cannot
// take: what they show is what breeds.
TEST_F(OperadoresWindow, ChoicesAreBoundedByThePopulation) {
    Ventana_ppal->Timer1->setInterval(24 * 3600 * 1000);
    Frm_Operadores->Elite->setValue(50);
    Frm_Operadores->Seleccion->setCurrentIndex(2);
    Frm_Operadores->TamTorneo->setValue(80);
    Ventana_ppal->No_ind->setText("6");
    Ventana_ppal->Paso_a_paso->setChecked(true);
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_EQ(Frm_Operadores->Elite->value(), 5);
    EXPECT_EQ(Frm_Operadores->TamTorneo->value(), 6);
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Elites.size(), 5u);
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Torneos.front().Participantes.size(), 6u);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(OperadoresWindow, TheSentenceSaysWhatTheSelectionDoes) {
    Frm_Operadores->Seleccion->setCurrentIndex(2);
    Frm_Operadores->TamTorneo->setValue(4);
    EXPECT_TRUE(Frm_Operadores->Descripcion->text().startsWith("Torneo: se sortean 4 participantes"))
        << Frm_Operadores->Descripcion->text().toStdString();
    EXPECT_TRUE(Frm_Operadores->TamTorneo->isEnabled());
    EXPECT_FALSE(Frm_Operadores->Presion->isEnabled());
}

// A choice changed during a run applies from the next generation bred; the
// coding from the next "Inicializar".
TEST_F(OperadoresWindow, AChangeDuringARunAppliesAtTheNextGeneration) {
    Ventana_ppal->Timer1->setInterval(24 * 3600 * 1000);
    Ventana_ppal->Paso_a_paso->setChecked(true);
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Operadores.Seleccion, TSeleccion::Ruleta);
    Frm_Operadores->Seleccion->setCurrentIndex(2);
    Frm_Operadores->TamTorneo->setValue(3);
    Frm_Operadores->Codificacion->setCurrentIndex(1);
    Click(Ventana_ppal, "Todo_boton");
    Tick();
    const tolvane::ga::TTrazaGeneracion& traza = Frm_PasoAPaso->Mostrada();
    EXPECT_EQ(traza.Operadores.Seleccion, TSeleccion::Torneo);
    ASSERT_EQ(traza.Torneos.size(), 6u);
    for (const auto& t : traza.Torneos) EXPECT_EQ(t.Participantes.size(), 3u);
    EXPECT_EQ(traza.Codificacion, tolvane::ga::TCodificacion::Binaria) << "the coding waits for Inicializar";
    Click(Ventana_ppal, "Todo_boton");  // pause
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Codificacion, tolvane::ga::TCodificacion::Gray);
    EXPECT_TRUE(Reports().empty());
}

// The schema theorem's bound is that of the wheel: with a tournament the
// page shows the counts and says the bound does not apply.
TEST_F(OperadoresWindow, TheSchemataBoundAppliesOnlyWhereItHolds) {
    Ventana_ppal->Timer1->setInterval(24 * 3600 * 1000);
    Ventana_ppal->Paso_a_paso->setChecked(true);
    TPaginaEsquemas* page = Frm_PasoAPaso->Esquemas;
    Type(page, "Esquema", "1***");
    QTest::keyClick(page->Esquema, Qt::Key_Return);
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    Tick();
    Frm_Operadores->Seleccion->setCurrentIndex(2);
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    // Generation t's bound is on generation t + 1, bred by the wheel for
    // t = 1 and by a tournament for t = 2.
    const TTable table = ReadTable(page->Tabla);
    ASSERT_EQ(table.rows.size(), 3);
    EXPECT_NE(table.Cell(0, "Cota"), "no aplica");
    EXPECT_EQ(table.Cell(1, "Cota"), "no aplica");
    EXPECT_TRUE(Reports().empty());
}

// Every choice's tables are read through the accessibility bridge and
// agree with the core's trace; no cell is cut short.
TEST_F(OperadoresWindow, TheStepTablesShowEachChoiceAsTheTraceRecordsIt) {
    Ventana_ppal->Timer1->setInterval(24 * 3600 * 1000);
    Ventana_ppal->No_ind->setText("9");
    tolvane::ga::TOperadores op;
    op.Seleccion = TSeleccion::Torneo;
    op.TamTorneo = 4;
    op.Elite = 2;
    op.Recombinacion = tolvane::ga::TRecombinacion::Uniforme;
    op.Codificacion = tolvane::ga::TCodificacion::Gray;
    Frm_Operadores->Establecer(op);
    Ventana_ppal->Paso_a_paso->setChecked(true);
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    const tolvane::ga::TTrazaGeneracion& t = Frm_PasoAPaso->Mostrada();
    ASSERT_EQ(t.Generacion, 2);

    Frm_PasoAPaso->Paginas->setCurrentWidget(Frm_PasoAPaso->TablaRuleta->parentWidget());
    const TTable torneos = ReadTable(Frm_PasoAPaso->TablaTorneos);
    EXPECT_EQ(torneos.titles, (QStringList{"Torneo", "Participantes", "Ganador"}));
    ASSERT_EQ(torneos.rows.size(), static_cast<int>(t.Torneos.size()));
    for (int k = 0; k < torneos.rows.size(); ++k) {
        QStringList entrants;
        for (std::int32_t e : t.Torneos[static_cast<std::size_t>(k)].Participantes) entrants << QString::number(e);
        EXPECT_EQ(torneos.Cell(k, "Participantes"), entrants.join(", "));
        EXPECT_TRUE(torneos.Cell(k, "Ganador")
                        .startsWith(QString::number(t.Torneos[static_cast<std::size_t>(k)].Ganador) + ": "));
    }
    const TTable ruleta = ReadTable(Frm_PasoAPaso->TablaRuleta);
    EXPECT_EQ(ruleta.titles, (QStringList{"Individuo", "Cromosoma", "Binario", "x", "Fitness", "Copias obtenidas"}));
    EXPECT_FALSE(Frm_PasoAPaso->Rueda->isVisible()) << "a tournament spins no wheel";

    Frm_PasoAPaso->Paginas->setCurrentWidget(Frm_PasoAPaso->TablaParejas->parentWidget());
    const TTable parejas = ReadTable(Frm_PasoAPaso->TablaParejas);
    EXPECT_EQ(parejas.titles, (QStringList{"Pareja", "Padre 1", "Padre 2", "Cruce", "Máscara", "Hijo 1", "Binario 1",
                                           "Hijo 2", "Binario 2", "Mutados 1", "Mutados 2"}));
    ASSERT_EQ(parejas.rows.size(), static_cast<int>(t.Parejas.size() + 2));
    for (std::size_t k = 0; k < t.Parejas.size(); ++k) {
        QString mask;
        for (std::int32_t j = 1; j <= t.LongCromosoma; ++j) mask += t.Parejas[k].DelOtro(j) ? '1' : '0';
        EXPECT_EQ(parejas.Cell(static_cast<int>(k), "Máscara"), mask);
        const QString gray = parejas.Cell(static_cast<int>(k), "Hijo 1").left(t.LongCromosoma);
        QString binary;
        QChar bit = '0';
        for (QChar c : gray) binary += bit = (bit == c ? QChar('0') : QChar('1'));
        EXPECT_EQ(parejas.Cell(static_cast<int>(k), "Binario 1"), binary);
    }
    for (int e = 0; e < 2; ++e) {
        const int row = static_cast<int>(t.Parejas.size()) + e;
        EXPECT_EQ(parejas.Cell(row, "Pareja"), "élite");
        EXPECT_TRUE(parejas.Cell(row, "Padre 1")
                        .startsWith(QString::number(t.Elites[static_cast<std::size_t>(e)].Padre) + ": "));
    }

    // Every column as wide as its widest cell, on both pages.
    for (QTableView* table : {Frm_PasoAPaso->TablaRuleta, Frm_PasoAPaso->TablaParejas}) {
        Frm_PasoAPaso->Paginas->setCurrentWidget(table->parentWidget());
        QCoreApplication::processEvents();
        for (int c = 0; c + 1 < table->model()->columnCount(); ++c)
            EXPECT_GE(table->columnWidth(c), static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(c))
                << table->objectName().toStdString() << " column " << c;
    }
    EXPECT_TRUE(Reports().empty());
}

// The window's run and a batch run of the core are one run: with the same
// choices from the same generator state they breed the same generations.
TEST_F(OperadoresWindow, TheWindowsRunIsTheCoresRun) {
    Ventana_ppal->Timer1->setInterval(24 * 3600 * 1000);
    SetFormula("x*sin(x)+15", "0", "15");
    Ventana_ppal->No_ind->setText("9");
    Ventana_ppal->Tam_cad->setText("6");
    tolvane::ga::TOperadores op;
    op.Seleccion = TSeleccion::Rango;
    op.Presion = 1.8;
    op.Elite = 2;
    op.Recombinacion = tolvane::ga::TRecombinacion::Uniforme;
    op.Codificacion = tolvane::ga::TCodificacion::Gray;
    op.Escalado = true;
    Frm_Operadores->Establecer(op);
    std::vector<std::vector<double>> window;
    auto record = [](std::vector<std::vector<double>>& into, const tolvane::ga::TGenetico& ag) {
        std::vector<double> row;
        for (std::int32_t j = 1; j <= ag.TamPoblacion; ++j) {
            row.push_back(ag.Poblacion[j].X);
            row.push_back(ag.Poblacion[j].Fitness);
        }
        row.push_back(ag.SumaFitness);
        into.push_back(row);
    };
    Click(Ventana_ppal, "Inicializar");
    Tick();
    record(window, AlgoritmoGenetico);
    Click(Ventana_ppal, "Todo_boton");
    while (Ventana_ppal->Timer1->isActive()) {
        Tick();
        record(window, AlgoritmoGenetico);
    }
    ASSERT_TRUE(Reports().empty());

    tolvane::ResetRandom();
    tolvane::ga::TFormulaFija formula("x*sin(x)+15", {0, 15});
    tolvane::ga::TAjustes ajustes;
    ajustes.TamPoblacion = 9;
    ajustes.LongCromosoma = 6;
    ajustes.Operadores = op;
    tolvane::ga::TGenetico core;
    tolvane::ga::TCorrida corrida(core, formula, ajustes);
    corrida.Inicializar();
    std::vector<std::vector<double>> alone;
    while (!corrida.Terminada()) {
        corrida.SiguienteDeLaCorrida();
        record(alone, core);
    }
    EXPECT_EQ(alone, window);
}

}  // namespace
