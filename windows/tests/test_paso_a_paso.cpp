// The step-by-step window on the real windows, headless: its check box,
// its tables read through the accessibility bridge as a screen reader
// reads them and checked against the algorithm's rules and the main
// window's columns, breeding one generation, browsing, the tick's speed,
// and that a run is the same, bit for bit, with the window open or closed.
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLineSeries>
#include <QValueAxis>
#include <QPushButton>
#include <QScrollBar>
#include <QScatterSeries>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "app/Memo.h"
#include "expr/Express.h"
#include "ga/Campos.h"
#include "ga/Traza.h"
#include "gui_support.h"
#include "rtl/Convert.h"
#include "rtl/Random.h"
#include "row_name.h"
#include "windows/Ecuacion.h"
#include "charts/ChartLook.h"
#include "windows/PaginaEsquemas.h"
#include "windows/PasoAPaso.h"
#include "windows/TablasTraza.h"

namespace {

// A displayed real back as a number, whatever the separator.
double Number(QString text) { return text.replace(',', '.').toDouble(); }

class StepTest : public RunTest {
protected:
    static void Open() {
        Click(Ventana_ppal, "Paso_a_paso");
        ASSERT_TRUE(Frm_PasoAPaso->isVisible());
    }
};

// ---------------------------------------------------------------------------
// The check box and the window

TEST_F(StepTest, TheCheckBoxOpensAndClosingUnchecksIt) {
    auto* box = Find<QCheckBox>(Ventana_ppal, "Paso_a_paso");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(Shown(box->text()), QStringLiteral("Paso a paso"));
    EXPECT_FALSE(Frm_PasoAPaso->isVisible());

    Click(Ventana_ppal, "Paso_a_paso");
    EXPECT_TRUE(Frm_PasoAPaso->isVisible());
    EXPECT_EQ(Frm_PasoAPaso->windowTitle(), QStringLiteral("Generación paso a paso"));

    Frm_PasoAPaso->close();
    EXPECT_FALSE(Frm_PasoAPaso->isVisible());
    EXPECT_FALSE(box->isChecked());

    // By keyboard: its mnemonic in the main window.
    Ventana_ppal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Ventana_ppal));
    QTest::keyClick(Ventana_ppal, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(box->isChecked(), 2000);
    EXPECT_TRUE(Frm_PasoAPaso->isVisible());
    Frm_PasoAPaso->close();

    Click(Ventana_ppal, "Paso_a_paso");
    EXPECT_TRUE(Frm_PasoAPaso->isVisible());
    Click(Ventana_ppal, "Paso_a_paso");
    EXPECT_FALSE(Frm_PasoAPaso->isVisible());
}

TEST_F(StepTest, EveryFieldTableAndChartHasAName) {
    Open();
    const std::map<const char*, QString> names = {
        {"Generacion", "Generación"},
        {"Intervalo", "Intervalo del reloj (ms)"},
        {"TablaRuleta", "Ruleta"},
        {"TablaParejas", "Parejas"},
        {"GraficaPoblacion", "Población sobre la curva"},
        {"GraficaUnos", "Proporción de unos por locus"},
        {"GraficaDiversidad", "Diversidad durante la corrida"},
        {"Rueda", "Rueda de la ruleta"},
        {"Anterior", "Anterior"},
        {"Siguiente", "Siguiente"},
        {"SiguienteGeneracion", "Siguiente generación"},
    };
    for (const auto& [name, expected] : names) {
        QWidget* widget = Find(Frm_PasoAPaso, name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(AccessibleName(widget), expected) << name;
    }
}

// Tab walks every control of every page and comes back round: it leaves
// the tables (the arrows move inside them), and every stop it makes has a
// name a screen reader reads, the charts' inner parts too.
TEST_F(StepTest, TabLeavesTheTablesAndEveryStopHasAName) {
    Open();
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Tick();
    Activate(Frm_PasoAPaso);
    for (int page = 0; page < Frm_PasoAPaso->Paginas->count(); ++page) {
        SCOPED_TRACE("page " + Frm_PasoAPaso->Paginas->tabText(page).toStdString());
        Frm_PasoAPaso->Paginas->setCurrentIndex(page);
        Frm_PasoAPaso->Anterior->setFocus();
        QStringList stops;
        bool round = false;
        for (int i = 0; i < 40 && !round; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(focus);
            ASSERT_NE(iface, nullptr);
            const QString name = iface->text(QAccessible::Name);
            stops << focus->metaObject()->className() + QStringLiteral(" ") + focus->objectName() +
                         QStringLiteral(" '") + name + QStringLiteral("'");
            EXPECT_FALSE(name.trimmed().isEmpty()) << "a stop without a name: " << stops.back().toStdString();
            round = focus == Frm_PasoAPaso->Anterior;
        }
        EXPECT_TRUE(round) << "Tab never comes back round: " << stops.join(QStringLiteral(", ")).toStdString();
        for (QTableView* table : {Frm_PasoAPaso->TablaRuleta, Frm_PasoAPaso->TablaParejas}) {
            if (!table->isVisible()) continue;
            EXPECT_TRUE(stops.join(QStringLiteral(",")).contains(table->objectName()))
                << "Tab reaches " << table->objectName().toStdString();
            // Inside, the arrows move from cell to cell.
            table->setFocus();
            table->setCurrentIndex(table->model()->index(0, 0));
            QTest::keyClick(table, Qt::Key_Down);
            EXPECT_EQ(table->currentIndex().row(), 1);
            QTest::keyClick(table, Qt::Key_Right);
            EXPECT_EQ(table->currentIndex().column(), 1);
            QTest::keyClick(table, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), table) << "Tab leaves " << table->objectName().toStdString();
        }
    }
}

// ---------------------------------------------------------------------------
// The tables against the algorithm

struct TableShape {
    const char* name;
    const char* population;
    const char* length;
    const char* crossover;
    const char* mutation;
    bool scaling;
};

class StepTables : public StepTest, public ::testing::WithParamInterface<TableShape> {};

TEST_P(StepTables, ShowWhatTheAlgorithmDid) {
    const TableShape& shape = GetParam();
    Open();
    Type(Ventana_ppal, "No_ind", QString::fromLatin1(shape.population));
    Type(Ventana_ppal, "Tam_cad", QString::fromLatin1(shape.length));
    Type(Ventana_ppal, "Pro_cruce", QString::fromLatin1(shape.crossover));
    Type(Ventana_ppal, "Pro_mut", QString::fromLatin1(shape.mutation));
    Ventana_ppal->Escalar->setChecked(shape.scaling);
    Click(Ventana_ppal, "Inicializar");
    // The parents as Inicializar made them: the population before the tick.
    QStringList before;
    for (int j = 1; j <= TamPoblacion; ++j)
        before << QString::fromStdString(tolvane::ga::Genes(Poblacion[j].Cromosoma, LongCromosoma));
    // Run a few generations so that scaling is in force, then check the last.
    Tick();
    if (shape.scaling) {
        for (int g = 0; g < 3; ++g) {
            before.clear();
            for (int j = 1; j <= TamPoblacion; ++j)
                before << QString::fromStdString(tolvane::ga::Genes(Poblacion[j].Cromosoma, LongCromosoma));
            Tick();
        }
    }
    const int n = TamPoblacion;
    const int length = LongCromosoma;

    const TTable ruleta = ReadTable(Frm_PasoAPaso->TablaRuleta);
    QStringList titles = {"Individuo", "Cromosoma", "x", "Fitness"};
    if (shape.scaling) titles << "Fitness escalado";
    titles << "Parte %"
           << "Copias esperadas"
           << "Copias obtenidas";
    EXPECT_EQ(ruleta.titles, titles);
    ASSERT_EQ(ruleta.rows.size(), n);
    double shares = 0, expected = 0, obtained = 0;
    for (int j = 0; j < n; ++j) {
        EXPECT_EQ(ruleta.Cell(j, "Individuo"), QString::number(j + 1));
        EXPECT_EQ(ruleta.Cell(j, "Cromosoma"), before[j]);
        shares += Number(ruleta.Cell(j, "Parte %"));
        expected += Number(ruleta.Cell(j, "Copias esperadas"));
        obtained += Number(ruleta.Cell(j, "Copias obtenidas"));
    }
    const int pairs = (n + 1) / 2;
    EXPECT_NEAR(shares, 100, 1e-4 * n);
    EXPECT_NEAR(expected, n, 1e-4 * n);
    EXPECT_EQ(obtained, 2 * pairs);

    const TTable parejas = ReadTable(Frm_PasoAPaso->TablaParejas);
    EXPECT_EQ(parejas.titles,
              (QStringList{"Pareja", "Padre 1", "Padre 2", "Cruce", "Hijo 1", "Hijo 2", "Mutados 1", "Mutados 2"}));
    ASSERT_EQ(parejas.rows.size(), pairs);
    const QStringList cromosomas = Lines(Ventana_ppal->Memo1);
    QStringList children;
    std::map<int, int> copies;
    long flips = 0, bred = 0;
    for (int k = 0; k < pairs; ++k) {
        SCOPED_TRACE("pair " + std::to_string(k + 1));
        EXPECT_EQ(parejas.Cell(k, "Pareja"), QString::number(k + 1));
        // "3: 1011": the parent's number and its chromosome among the parents.
        QString genes[2];
        for (int p = 0; p < 2; ++p) {
            const QStringList parts = parejas.Cell(k, p == 0 ? "Padre 1" : "Padre 2").split(": ");
            ASSERT_EQ(parts.size(), 2);
            const int number = parts[0].toInt();
            ASSERT_GE(number, 1);
            ASSERT_LE(number, n);
            EXPECT_EQ(parts[1], before[number - 1]);
            genes[p] = parts[1];
            ++copies[number];
        }
        const QString cruce = parejas.Cell(k, "Cruce");
        const int site = cruce == QStringLiteral("sin cruce") ? length : cruce.toInt();
        if (cruce != QStringLiteral("sin cruce")) {
            EXPECT_GE(site, 1);
            EXPECT_LE(site, std::max(1, length - 2)) << "the cut never falls before the last gene";
        }
        for (int c = 0; c < 2; ++c) {
            QString child = parejas.Cell(k, c == 0 ? "Hijo 1" : "Hijo 2");
            const bool spare = child.endsWith(QStringLiteral(" (no se conserva)"));
            EXPECT_EQ(spare, c == 1 && k == pairs - 1 && n % 2 == 1);
            child = child.left(length);
            QString expectedChild = genes[c].left(site) + genes[1 - c].mid(site);
            const QString flipped = parejas.Cell(k, c == 0 ? "Mutados 1" : "Mutados 2");
            if (flipped != QStringLiteral("-")) {
                for (const QString& locus : flipped.split(", ")) {
                    const int i = locus.toInt() - 1;
                    ASSERT_GE(i, 0);
                    ASSERT_LT(i, length);
                    expectedChild[i] = expectedChild[i] == '1' ? '0' : '1';
                }
            }
            EXPECT_EQ(child, expectedChild);
            // Counted against the parents, not the listed loci.
            const QString unmutated = genes[c].left(site) + genes[1 - c].mid(site);
            for (int i = 0; i < length; ++i) flips += child[i] != unmutated[i];
            bred += length;
            if (!spare) children << child;
        }
    }
    // The children in order are the new population.
    EXPECT_EQ(children, cromosomas);
    // As many genes flipped as the probability says; none without mutation.
    const double p = QString::fromLatin1(shape.mutation).toDouble();
    if (p == 0) {
        EXPECT_EQ(flips, 0);
    } else {
        EXPECT_NEAR(static_cast<double>(flips) / static_cast<double>(bred), p,
                    5 * std::sqrt(p * (1 - p) / static_cast<double>(bred)));
    }
    for (int j = 0; j < n; ++j)
        EXPECT_EQ(Number(ruleta.Cell(j, "Copias obtenidas")), copies[j + 1]) << "individual " << j + 1;
}

INSTANTIATE_TEST_SUITE_P(Shapes, StepTables,
                         ::testing::Values(TableShape{"defaults", "6", "4", "0.6", "0.033", false},
                                           TableShape{"odd_population", "7", "5", "0.9", "0.2", false},
                                           TableShape{"hundred_by_ten", "100", "10", "0.6", "0.05", false},
                                           TableShape{"scaled", "30", "10", "0.6", "0.05", true},
                                           TableShape{"no_mutation", "8", "6", "0.7", "0", false}),
                         RowName<TableShape>);

// What the window says about a generation matches what its tables show:
// the count of individuals in its number, the copies of an odd population,
// the two kinds of fitness with scaling on, the cut's range, and values
// too small for 4 decimals.
TEST_F(StepTest, TheTextsSayWhatTheTablesShow) {
    Open();
    const QString nota = Find<QLabel>(Frm_PasoAPaso, "NotaParejas")->text();
    EXPECT_TRUE(nota.contains(QStringLiteral("va de 1 a la longitud − 2"))) << nota.toStdString();
    EXPECT_TRUE(nota.contains(QStringLiteral("nunca justo antes del último"))) << nota.toStdString();

    // One individual: the singular.
    Type(Ventana_ppal, "No_ind", "1");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_TRUE(Frm_PasoAPaso->Resumen->text().contains(QStringLiteral(": 1 individuo de 4 genes")))
        << Frm_PasoAPaso->Resumen->text().toStdString();

    // An odd population: the copies add up to one more, and the text says why.
    Type(Ventana_ppal, "No_ind", "7");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_TRUE(Frm_PasoAPaso->Resumen->text().contains(QStringLiteral(": 7 individuos de 4 genes")));
    double copies = 0;
    const TTable odd = ReadTable(Frm_PasoAPaso->TablaRuleta);
    for (int j = 0; j < 7; ++j) copies += Number(odd.Cell(j, "Copias obtenidas"));
    EXPECT_EQ(copies, 8);
    QString ruleta = Frm_PasoAPaso->ResumenRuleta->text();
    EXPECT_TRUE(ruleta.contains(QStringLiteral("las copias obtenidas suman 8")) &&
                ruleta.contains(QStringLiteral("los padres del hijo sobrante")))
        << ruleta.toStdString();

    // Scaling: which coefficients the heading gives, and which fitness the
    // wheel walks.
    Type(Ventana_ppal, "No_ind", "6");
    Ventana_ppal->Escalar->setChecked(true);
    Click(Ventana_ppal, "Inicializar");
    for (int g = 0; g < 3; ++g) Tick();
    EXPECT_TRUE(Frm_PasoAPaso->Resumen->text().contains(QStringLiteral("la generación nueva se escala con a = ")))
        << Frm_PasoAPaso->Resumen->text().toStdString();
    ruleta = Frm_PasoAPaso->ResumenRuleta->text();
    EXPECT_TRUE(ruleta.contains(QStringLiteral("La ruleta recorre el fitness sin escalar")) &&
                ruleta.contains(QStringLiteral("con los coeficientes de la generación anterior")))
        << ruleta.toStdString();
    EXPECT_FALSE(ruleta.contains(QStringLiteral("Población impar")));
    Ventana_ppal->Escalar->setChecked(false);

    // Fitness values below 4 decimals: never a 0 beside a share.
    Ventana_ppal->Mostrar->setChecked(false);
    SetFormula("x*1e-320");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    const TTable tiny = ReadTable(Frm_PasoAPaso->TablaRuleta);
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE("individual " + std::to_string(j + 1));
        const QString fitness = tiny.Cell(j, "Fitness");
        if (Number(tiny.Cell(j, "Parte %")) > 0) {
            EXPECT_GT(Number(fitness), 0) << fitness.toStdString();
            EXPECT_NEAR(Number(fitness) / (Number(tiny.Cell(j, "x")) * 1e-320), 1, 1e-3) << fitness.toStdString();
        }
    }
    ruleta = Frm_PasoAPaso->ResumenRuleta->text();
    EXPECT_FALSE(ruleta.contains(QStringLiteral("Total de la ruleta = 0,0000")) ||
                 ruleta.contains(QStringLiteral("Total de la ruleta = 0.0000")))
        << ruleta.toStdString();
    EXPECT_TRUE(Reports().empty());
}

// A generation's texts are written without laying the window out again
// when they need no other room: every widget must still stand exactly where
// a full layout of the window puts it, and no note may be cut, on each page
// and as the texts grow (more digits, scaling's sentences, an odd
// population's) and shrink again.
std::map<QWidget*, QRect> Geometries() {
    std::map<QWidget*, QRect> geometries;
    for (QWidget* w : Frm_PasoAPaso->findChildren<QWidget*>())
        if (w->isVisible()) geometries[w] = w->geometry();
    return geometries;
}

void LayOutAgain() {
    for (QWidget* w : Frm_PasoAPaso->findChildren<QWidget*>())
        if (w->layout()) w->layout()->invalidate();
    Frm_PasoAPaso->layout()->invalidate();
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

TEST_F(StepTest, TheWidgetsStandWhereAFullLayoutPutsThem) {
    Open();
    for (const char* title : {"Ruleta", "Diversidad", "Parejas"}) {
        int page = 0;
        while (page < Frm_PasoAPaso->Paginas->count() &&
               Frm_PasoAPaso->Paginas->tabText(page).remove(QLatin1Char('&')) != QString::fromUtf8(title))
            ++page;
        ASSERT_LT(page, Frm_PasoAPaso->Paginas->count()) << title;
        Frm_PasoAPaso->Paginas->setCurrentIndex(page);
        SCOPED_TRACE("page " + Frm_PasoAPaso->Paginas->tabText(page).toStdString());
        struct TStep {
            const char* population;
            bool scaling;
            int ticks;
        };
        for (const TStep& step :
             {TStep{"6", false, 12}, TStep{"7", true, 3}, TStep{"100", false, 2}, TStep{"6", false, 2}}) {
            Type(Ventana_ppal, "No_ind", step.population);
            Ventana_ppal->Escalar->setChecked(step.scaling);
            Click(Ventana_ppal, "Inicializar");
            for (int g = 0; g < step.ticks; ++g) {
                Tick();
                QCoreApplication::processEvents();
                const std::map<QWidget*, QRect> shown = Geometries();
                for (QLabel* note :
                     {Frm_PasoAPaso->Resumen, Frm_PasoAPaso->ResumenRuleta, Frm_PasoAPaso->ResumenDiversidad}) {
                    if (note->isVisible()) {
                        EXPECT_GE(note->height(), note->heightForWidth(note->width()))
                            << note->objectName().toStdString() << " cut: " << note->text().toStdString();
                    }
                }
                LayOutAgain();
                const std::map<QWidget*, QRect> laidOut = Geometries();
                for (const auto& [widget, geometry] : laidOut) {
                    const auto it = shown.find(widget);
                    ASSERT_NE(it, shown.end()) << widget->objectName().toStdString();
                    EXPECT_EQ(it->second, geometry)
                        << widget->metaObject()->className() << " " << widget->objectName().toStdString()
                        << " at population " << step.population << ", tick " << g;
                }
            }
        }
    }
    Ventana_ppal->Escalar->setChecked(false);
}

// A note remembers the heights its texts took, and a text that differs from
// the one measured only in its digits takes that one's room: every height
// it gives is the one a label measures afresh for the text, as the words,
// the digits and their count change, at widths where the lines break
// elsewhere.
TEST_F(StepTest, ANoteTakesTheHeightItsTextNeeds) {
    Open();
    QLabel* note = Frm_PasoAPaso->ResumenDiversidad;
    QLabel fresh;
    fresh.setFont(note->font());
    fresh.setWordWrap(note->wordWrap());
    fresh.setTextInteractionFlags(note->textInteractionFlags());
    const QString texts[] = {
        QStringLiteral("Cromosomas distintos = 37 de 100.  Distancia de Hamming media = 2.3456.  "
                       "Proporción de unos por locus: 1: 0.4900; 2: 0.5100; 3: 0.9900; 4: 1.0000."),
        QStringLiteral("WWWWWWWWWW WWWWWWWWW = 37 WW 100.  WWWWWWWWW WW WWWWWWW WWWWW = 2.3456.  "
                       "Proporción de unos por locus: 1: 0.4900; 2: 0.5100; 3: 0.9900; 4: 1.0000."),
        QStringLiteral("Cromosomas distintos = 81 de 100.  Distancia de Hamming media = 7.1111.  "
                       "Proporción de unos por locus: 1: 0.0000; 2: 0.8800; 3: 0.1200; 4: 0.0100."),
        QStringLiteral("Cromosomas distintos = 9 de 100.  Distancia de Hamming media = 10.0000.  "
                       "Proporción de unos por locus: 1: 0.4900; 2: 0.5100; 3: 0.9900; 4: 1.0000."),
        QStringLiteral("Cromosomas distintos = 100 de 100.  Distancia media = 2.3456.  "
                       "Proporción de unos por locus: 1: 0.4900; 2: 0.5100; 3: 0.9900; 4: 1.0000; 5: 0.5."),
    };
    for (int width = 120; width <= 520; width += 23) {
        for (const QString& text : texts) {
            note->setText(text);
            fresh.setText(text);
            EXPECT_EQ(note->heightForWidth(width), fresh.heightForWidth(width))
                << "width " << width << ": " << text.toStdString();
        }
    }
}

// The diversity page's charts start their left axes at 0, the shares of 1s
// on the scale from 0 to 1 at every generation.
TEST_F(StepTest, TheDiversityChartsStartAtZero) {
    Open();
    Frm_PasoAPaso->Paginas->setCurrentIndex(Frm_PasoAPaso->Paginas->count() - 1);
    Type(Ventana_ppal, "No_ind", "20");
    Click(Ventana_ppal, "Inicializar");
    QValueAxis* shares = ChartLook::AxisY(Frm_PasoAPaso->GraficaUnos);
    QValueAxis* diversity = ChartLook::AxisY(Frm_PasoAPaso->GraficaDiversidad);
    QList<std::pair<double, double>> ranges;
    for (int g = 0; g < 8; ++g) {
        Tick();
        EXPECT_LE(shares->min(), 0);
        EXPECT_GE(shares->max(), 1);
        EXPECT_LE(diversity->min(), 0);
        ranges << std::pair{shares->min(), shares->max()};
    }
    for (const auto& range : ranges) EXPECT_EQ(range, ranges.front()) << "the shares' axis moved";
}

// A table read half-way down stays where the reader is when the next
// generation comes in: its scrolling and its current cell are kept while the
// table keeps its shape, and its cells show the new generation.
TEST_F(StepTest, TheTablesKeepTheirPlaceAcrossGenerations) {
    Open();
    Type(Ventana_ppal, "No_ind", "100");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Frm_PasoAPaso->Paginas->setCurrentIndex(1);
    QTableView* table = Frm_PasoAPaso->TablaRuleta;
    table->setFocus();
    table->setCurrentIndex(table->model()->index(60, 2));
    table->scrollTo(table->currentIndex());
    QCoreApplication::processEvents();
    const int scrolled = table->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(table->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(table->currentIndex().row(), 60);
    EXPECT_EQ(table->currentIndex().column(), 2);
    const TTable ruleta = ReadTable(table);
    EXPECT_EQ(ruleta.Cell(60, "Cromosoma"),
              QString::fromStdString(tolvane::ga::Genes(Frm_PasoAPaso->Mostrada().Antes[60].Cromosoma,
                                                        Frm_PasoAPaso->Mostrada().LongCromosoma)));
    // Another shape starts the table afresh.
    Type(Ventana_ppal, "No_ind", "7");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_EQ(table->model()->rowCount(), 7);
}

// The tables draw their plain cells themselves, for speed: every pixel is
// the one the style draws, on plain and alternate rows, right- and
// left-aligned columns, the selected row, the current cell and a column too
// narrow for its texts (elided by the style); on the wheel's table and on
// the schemata's, whose rows of the generation shown are bold.
TEST_F(StepTest, PlainCellsLookAsTheStyleDrawsThem) {
    Open();
    Type(Ventana_ppal, "No_ind", "30");
    Click(Ventana_ppal, "Inicializar");
    const int length = Ventana_ppal->Tam_cad->text().toInt();
    const QString free(length - 1, QLatin1Char('*'));
    Frm_PasoAPaso->Esquemas->Esquema->setText(QStringLiteral("1") + free + QStringLiteral(",") + free +
                                              QStringLiteral("0"));
    emit Frm_PasoAPaso->Esquemas->Esquema->editingFinished();
    for (int i = 0; i < 6; ++i) Tick();
    for (const auto& [page, table] : {std::pair{1, Frm_PasoAPaso->TablaRuleta}, {4, Frm_PasoAPaso->Esquemas->Tabla}}) {
        SCOPED_TRACE(table->objectName().toStdString());
        Frm_PasoAPaso->Paginas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const auto compare = [table = table](const char* what) {
            QAbstractItemDelegate* fast = table->itemDelegate();
            const QImage drawn = table->viewport()->grab().toImage();
            QStyledItemDelegate style;
            table->setItemDelegate(&style);
            const QImage styled = table->viewport()->grab().toImage();
            table->setItemDelegate(fast);
            ASSERT_EQ(drawn.size(), styled.size()) << what;
            int differing = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (drawn.pixel(x, y) != styled.pixel(x, y)) ++differing;
            EXPECT_EQ(differing, 0) << what;
        };
        if (table == Frm_PasoAPaso->Esquemas->Tabla) {
            // The shown generation's rows, in bold, stand in view.
            const int first = table->rowAt(0);
            const int last = table->rowAt(table->viewport()->height() - 1);
            bool bold = false;
            for (int row = first; row >= 0 && row <= (last < 0 ? table->model()->rowCount() - 1 : last); ++row)
                bold = bold || table->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold();
            ASSERT_TRUE(bold);
        }
        compare("plain");
        table->setFocus();
        table->setCurrentIndex(table->model()->index(3, 2));
        QCoreApplication::processEvents();
        compare("a row selected, a current cell");
        table->setColumnWidth(3, 20);
        compare("a narrow column");
    }
}

// The tables measure their cells of numbers themselves, for speed: every
// cell of a number measures what the style measures, and a chromosome cell
// at least that; on the schemata's table too, bold rows included.
TEST_F(StepTest, CellsMeasureAsTheStyleMeasuresThem) {
    Open();
    Type(Ventana_ppal, "No_ind", "100");
    Type(Ventana_ppal, "Tam_cad", "10");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Tick();
    Frm_PasoAPaso->Esquemas->Esquema->setText(QStringLiteral("1*********,*****1***0"));
    emit Frm_PasoAPaso->Esquemas->Esquema->editingFinished();
    for (int i = 0; i < 60; ++i) Tick();
    for (QTableView* table :
         {Frm_PasoAPaso->TablaRuleta, Frm_PasoAPaso->TablaParejas, Frm_PasoAPaso->Esquemas->Tabla}) {
        Frm_PasoAPaso->Paginas->setCurrentWidget(table->parentWidget());
        QCoreApplication::processEvents();
        QStyledItemDelegate style;
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.font = table->font();
        const QAbstractItemModel* model = table->model();
        int measured = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex index = model->index(r, c);
                const QSize fast = table->itemDelegate()->sizeHint(option, index);
                const QSize styled = style.sizeHint(option, index);
                if (index.data(TablasTraza::kCorteRole).isValid()) {
                    EXPECT_GE(fast.width(), styled.width()) << index.data().toString().toStdString();
                    EXPECT_EQ(fast.height(), styled.height()) << index.data().toString().toStdString();
                } else {
                    EXPECT_EQ(fast, styled) << table->objectName().toStdString() << " row " << r << " column " << c
                                            << ": " << index.data().toString().toStdString();
                }
                ++measured;
            }
        EXPECT_GT(measured, 100) << table->objectName().toStdString();
    }
}

// Every chromosome cell shows whole: its column is as wide as the cell's
// painting, the spare child's "(no se conserva)" at the longest chromosome
// included.
TEST_F(StepTest, ChromosomeCellsAreNeverCut) {
    Open();
    Type(Ventana_ppal, "No_ind", "9");
    Type(Ventana_ppal, "Tam_cad", "10");
    Type(Ventana_ppal, "Pro_cruce", "1");
    Type(Ventana_ppal, "Pro_mut", "0.3");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Frm_PasoAPaso->Paginas->setCurrentIndex(2);
    QCoreApplication::processEvents();
    QTableView* table = Frm_PasoAPaso->TablaParejas;
    QFont bold = table->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QAbstractItemModel* model = table->model();
    int spares = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 1; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            if (!index.data(TablasTraza::kCorteRole).isValid()) continue;
            const QString text = index.data().toString();
            spares += text.endsWith(QStringLiteral("(no se conserva)"));
            // The painting: a margin, each character at the bold advance,
            // the cut's bar.
            int painted = 4 + (index.data(TablasTraza::kCorteRole).toInt() > 0 ? 5 : 0);
            for (const QChar ch : text) painted += metrics.horizontalAdvance(ch);
            EXPECT_GE(table->columnWidth(c), painted) << "row " << r + 1 << ": " << text.toStdString();
        }
    }
    EXPECT_EQ(spares, 1);

    // And every column of both tables as wide as Qt itself measures it, the
    // grid's line included: no "14.00..." and no "sin" above "cruce".
    for (QTableView* shown : {Frm_PasoAPaso->TablaRuleta, Frm_PasoAPaso->TablaParejas}) {
        Frm_PasoAPaso->Paginas->setCurrentWidget(shown->parentWidget());
        QCoreApplication::processEvents();
        for (int c = 0; c + 1 < shown->model()->columnCount(); ++c)
            EXPECT_GE(shown->columnWidth(c), static_cast<const QAbstractItemView*>(shown)->sizeHintForColumn(c))
                << shown->objectName().toStdString() << " column " << c;
    }
}

// ---------------------------------------------------------------------------
// Breeding one generation, browsing, speed

TEST_F(StepTest, SiguienteGeneracionBreedsExactlyOneAndPausesARun) {
    Open();
    EXPECT_FALSE(Frm_PasoAPaso->SiguienteGeneracion->isEnabled()) << "nothing to breed before Inicializar";
    Click(Ventana_ppal, "Inicializar");
    EXPECT_TRUE(Frm_PasoAPaso->SiguienteGeneracion->isEnabled());
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    ASSERT_TRUE(Ventana_ppal->Timer1->isActive());

    Click(Frm_PasoAPaso, "SiguienteGeneracion");
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive()) << "the run is paused";
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 2);
    EXPECT_EQ(Frm_PasoAPaso->Historia().Ultima(), 2);
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 2);
    Click(Frm_PasoAPaso, "SiguienteGeneracion");
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 3);
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
    EXPECT_EQ(Frm_PasoAPaso->GeneracionMostrada->value(), 3);

    // Return presses the focused button.
    Frm_PasoAPaso->SiguienteGeneracion->setFocus();
    QTest::keyClick(Frm_PasoAPaso->SiguienteGeneracion, Qt::Key_Return);
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 4);
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 4);

    // Browsing breeds nothing and draws nothing.
    const std::uint64_t draws = tolvane::RandomDrawCount();
    const QString memo = Ventana_ppal->Memo1->toPlainText();
    Click(Frm_PasoAPaso, "Anterior");
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 3);
    Click(Frm_PasoAPaso, "Anterior");
    Click(Frm_PasoAPaso, "Anterior");
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 1);
    EXPECT_FALSE(Frm_PasoAPaso->Anterior->isEnabled());
    Click(Frm_PasoAPaso, "Siguiente");
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 2);
    Frm_PasoAPaso->GeneracionMostrada->setFocus();
    Frm_PasoAPaso->GeneracionMostrada->selectAll();
    QTest::keyClicks(Frm_PasoAPaso->GeneracionMostrada, "3");
    QTest::keyClick(Frm_PasoAPaso->GeneracionMostrada, Qt::Key_Return);
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 3);
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 4);
    EXPECT_EQ(tolvane::RandomDrawCount(), draws);
    EXPECT_EQ(Ventana_ppal->Memo1->toPlainText(), memo);

    // A new Inicializar starts a new history.
    Click(Ventana_ppal, "Inicializar");
    EXPECT_TRUE(Frm_PasoAPaso->Historia().Vacia());
    Tick();
    EXPECT_EQ(Frm_PasoAPaso->Historia().Primera(), 1);
    EXPECT_EQ(Frm_PasoAPaso->Historia().Cantidad(), 1u);
}

// Generations bred while the window is hidden are all there when it is
// shown: the latest on view, every one in the diversity chart once its page
// is shown (a chart out of view draws nothing until then), and each new
// generation after that; the population chart likewise.
TEST_F(StepTest, OpenedMidRunItShowsTheWholeRun) {
    Click(Ventana_ppal, "Inicializar");
    for (int g = 0; g < 5; ++g) Tick();
    EXPECT_EQ(Frm_PasoAPaso->SerieDistintos->count(), 0) << "a hidden window draws nothing";
    Open();
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 5);
    EXPECT_EQ(Frm_PasoAPaso->Actual->count(), 6) << "the population of the page in view";
    Tick();
    EXPECT_EQ(Frm_PasoAPaso->SerieDistintos->count(), 0) << "a page out of view draws nothing";
    Frm_PasoAPaso->Paginas->setCurrentWidget(Frm_PasoAPaso->GraficaDiversidad->parentWidget());
    EXPECT_EQ(Frm_PasoAPaso->SerieDistintos->count(), 6);
    EXPECT_EQ(Frm_PasoAPaso->SerieHamming->count(), 6);
    EXPECT_FALSE(Frm_PasoAPaso->ResumenDiversidad->text().isEmpty());
    Tick();
    EXPECT_EQ(Frm_PasoAPaso->SerieDistintos->count(), 7);
    EXPECT_EQ(Frm_PasoAPaso->SerieHamming->count(), 7);
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 7);
    // Back on the population, the latest generation: its best on the chart.
    Tick();
    Frm_PasoAPaso->Paginas->setCurrentIndex(0);
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 8);
    QList<QPointF> latest;
    for (const TIndividuo& ind : Frm_PasoAPaso->Mostrada().Despues) latest << QPointF(ind.X, ind.Fitness);
    EXPECT_EQ(Frm_PasoAPaso->Actual->points(), latest);
    EXPECT_EQ(Frm_PasoAPaso->Previa->count(), 6);
}

TEST_F(StepTest, TheSpeedControlSetsTheRunsTick) {
    Open();
    EXPECT_EQ(Frm_PasoAPaso->Intervalo->value(), 500);
    EXPECT_EQ(Ventana_ppal->Timer1->interval(), 500);
    EXPECT_EQ(Frm_PasoAPaso->Intervalo->minimum(), 50);
    EXPECT_EQ(Frm_PasoAPaso->Intervalo->maximum(), 5000);
    Frm_PasoAPaso->Intervalo->setFocus();
    Frm_PasoAPaso->Intervalo->selectAll();
    QTest::keyClicks(Frm_PasoAPaso->Intervalo, "120");
    QTest::keyClick(Frm_PasoAPaso->Intervalo, Qt::Key_Return);
    EXPECT_EQ(Ventana_ppal->Timer1->interval(), 120);
    // Out of range is held to the range.
    Frm_PasoAPaso->Intervalo->selectAll();
    QTest::keyClicks(Frm_PasoAPaso->Intervalo, "9");
    QTest::keyClick(Frm_PasoAPaso->Intervalo, Qt::Key_Return);
    EXPECT_GE(Ventana_ppal->Timer1->interval(), 50);
    // The real timer follows: a run ticks at the new speed.
    Frm_PasoAPaso->Intervalo->setValue(50);
    Click(Ventana_ppal, "Inicializar");
    QTRY_COMPARE_WITH_TIMEOUT(Ventana_ppal->Timer1Tag(), 1, 5000);
}

// ---------------------------------------------------------------------------
// Recording changes nothing

TEST_F(StepTest, ARunIsTheSameWithTheWindowOpenOrClosed) {
    const auto run = [](bool open) {
        tolvane::ResetRandom();
        AlgoritmoGenetico.Reiniciar();
        if (open != Frm_PasoAPaso->isVisible()) Click(Ventana_ppal, "Paso_a_paso");
        QStringList shown;
        Type(Ventana_ppal, "No_ind", "9");
        Type(Ventana_ppal, "Tam_cad", "6");
        Ventana_ppal->Escalar->setChecked(true);
        // rn draws from the run's generator: the step window's curve must
        // not.  (The curve window compiles the formula at every tick, which
        // reseeds the generator from the clock: it stays off here.)
        Ventana_ppal->Mostrar->setChecked(false);
        Frm_Ecuacion->Ecuacion_edit->setText(QStringLiteral("x^2"));
        Click(Ventana_ppal, "Inicializar");
        // A formula with rn reseeds the generator from the clock when it is
        // compiled: from here on, the same seed for both runs.
        Frm_Ecuacion->Ecuacion_edit->setText(QStringLiteral("x^2+rn(1,0)"));
        Ventana_ppal->Express1->SetExpression(QStringLiteral("x^2+rn(1,0)"));
        tolvane::RandSeed(99);
        for (int g = 0; g < 12; ++g) {
            Tick();
            shown << Ventana_ppal->Memo1->toPlainText() << Ventana_ppal->Memo2->toPlainText()
                  << Ventana_ppal->Memo3->toPlainText() << QString::number(tolvane::RandomDrawCount());
        }
        return shown;
    };
    const QStringList closed = run(false);
    const QStringList open = run(true);
    EXPECT_TRUE(Frm_PasoAPaso->isVisible());
    EXPECT_EQ(closed, open);
}

// How many pixels differ between two pictures of one size.
int Differing(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The charts keep the picture of their grid and frame between generations:
// what they show is what they would draw afresh, pixel for pixel, on the
// population's page, on the diversity's and on the schemata's (two
// followed, its bottom axis moving at every generation); and their
// hairlines draw what lines one pixel wide draw.
TEST_F(StepTest, TheChartsLookAsDrawnAfresh) {
    Open();
    Click(Ventana_ppal, "Inicializar");
    Tick();
    const int length = Ventana_ppal->Tam_cad->text().toInt();
    const QString free(length - 1, QLatin1Char('*'));
    Frm_PasoAPaso->Esquemas->Esquema->setText(QStringLiteral("1") + free + QStringLiteral(",") + free +
                                              QStringLiteral("0"));
    emit Frm_PasoAPaso->Esquemas->Esquema->editingFinished();
    const std::pair<int, std::vector<QChartView*>> pages[] = {
        {0, {Frm_PasoAPaso->GraficaPoblacion}},
        {3, {Frm_PasoAPaso->GraficaUnos, Frm_PasoAPaso->GraficaDiversidad}},
        {4, {Frm_PasoAPaso->Esquemas->Grafica}}};
    for (const auto& [page, charts] : pages) {
        Frm_PasoAPaso->Paginas->setCurrentIndex(page);
        QCoreApplication::processEvents();
        Tick();
        Tick();
        QCoreApplication::processEvents();
        for (QChartView* chart : charts) {
            const QImage kept = chart->grab().toImage();
            int cached = 0;
            for (QGraphicsItem* item : chart->scene()->items())
                if (item->cacheMode() != QGraphicsItem::NoCache) {
                    ++cached;
                    item->setCacheMode(QGraphicsItem::NoCache);
                }
            EXPECT_GT(cached, 0) << chart->objectName().toStdString();
            const QImage afresh = chart->grab().toImage();
            EXPECT_EQ(Differing(kept, afresh), 0) << chart->objectName().toStdString();
            for (QValueAxis* axis : {ChartLook::AxisX(chart), ChartLook::AxisY(chart)}) {
                for (auto [get, set] : {std::pair{&QValueAxis::linePen, &QValueAxis::setLinePen},
                                        std::pair{&QValueAxis::gridLinePen, &QValueAxis::setGridLinePen}}) {
                    QPen pen = (axis->*get)();
                    EXPECT_EQ(pen.widthF(), 0) << chart->objectName().toStdString();
                    pen.setWidthF(1);
                    (axis->*set)(pen);
                }
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(Differing(kept, chart->grab().toImage()), 0) << chart->objectName().toStdString();
        }
    }
}

// The wheel paints every pixel of its rectangle, so the window does not
// paint the page behind it: the window shows what it shows when it paints
// the page under the wheel as well, pixel for pixel.
TEST_F(StepTest, TheWheelCoversWhatItStandsOn) {
    Open();
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Frm_PasoAPaso->Paginas->setCurrentIndex(1);
    QCoreApplication::processEvents();
    Tick();
    auto* wheel = Find<QWidget>(Frm_PasoAPaso, "Rueda");
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(wheel->isVisible());
    ASSERT_TRUE(wheel->testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage opaque = Frm_PasoAPaso->grab().toImage();
    wheel->setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage behind = Frm_PasoAPaso->grab().toImage();
    wheel->setAttribute(Qt::WA_OpaquePaintEvent, true);
    EXPECT_EQ(Differing(opaque, behind), 0);
}

// The points' circles are drawn as copies of one picture of a circle: where
// the chart's own circle would stand on the same pixels (a point whose copy
// needs no rounding to whole pixels), the copy shows the same pixels, but
// for the last bits of a blend.  A circle missing, moved, of another size or
// colour, or drawn twice would show.
struct CircleLook {
    const char* name;
    QColor fill;
    QColor edge;
    double width;
    double size;
};

void PrintTo(const CircleLook& look, std::ostream* out) { *out << look.name; }

class StepCircles : public StepTest, public ::testing::WithParamInterface<CircleLook> {};

TEST_P(StepCircles, DrawnAsPicturesLookAsTheChartDrawsThem) {
    const CircleLook& look = GetParam();
    QChartView* charts[2];
    QScatterSeries* series[2];
    for (int k = 0; k < 2; ++k) {
        charts[k] = ChartLook::NewChart(nullptr, QStringLiteral("Circulos"), 0.06);
        charts[k]->resize(300, 200);
        // An unseen line keeps the axes' range whatever the circles' points.
        QLineSeries* range = ChartLook::NewLineSeries(charts[k], QStringLiteral("Rango"), Qt::transparent);
        range->replace({{0, 0}, {5, 3}});
        series[k] = ChartLook::NewCircleSeries(charts[k], QStringLiteral("Puntos"), look.fill, look.edge);
        series[k]->setMarkerSize(look.size);
        series[k]->setPen(QPen(look.edge, look.width));
        charts[k]->show();
    }
    ChartLook::DrawCirclesAsImages(charts[1], series[1]);
    // Asked again, it changes nothing.
    ChartLook::DrawCirclesAsImages(charts[1], series[1]);
    EXPECT_FALSE(series[1]->pointsVisible());
    EXPECT_FALSE(series[1]->lightMarker().isNull());
    QCoreApplication::processEvents();
    // Points near these, where the copies fall on whole pixels; two of them
    // overlap.  The chart's own circles stand half their outline's width
    // above and to the left of their points: the reference's points are
    // moved by as much the other way.
    QChart* chart = charts[1]->chart();
    const double half = series[1]->markerSize() / 2;
    QList<QPointF> points, moved;
    for (const QPointF p : {QPointF(0.4, 0.3), QPointF(1.37, 2.61), QPointF(2.05, 1.13), QPointF(2.3, 1.4),
                            QPointF(3.71, 0.52), QPointF(4.6, 2.7)}) {
        const QPointF at = chart->mapToPosition(p, series[1]);
        const QPointF whole(std::round(at.x() - half) + half, std::round(at.y() - half) + half);
        points << chart->mapToValue(whole, series[1]);
        moved << chart->mapToValue(whole + QPointF(look.width / 2, look.width / 2), series[1]);
    }
    series[0]->replace(moved);
    series[1]->replace(points);
    QCoreApplication::processEvents();
    const QImage items = charts[0]->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage pictures = charts[1]->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(items.size(), pictures.size());
    int differing = 0;
    for (int y = 0; y < items.height(); ++y)
        for (int x = 0; x < items.width(); ++x) {
            const QRgb a = items.pixel(x, y), b = pictures.pixel(x, y);
            differing += std::abs(qRed(a) - qRed(b)) > 6 || std::abs(qGreen(a) - qGreen(b)) > 6 ||
                         std::abs(qBlue(a) - qBlue(b)) > 6;
        }
    EXPECT_EQ(differing, 0);
    for (QChartView* view : charts) delete view;
}

INSTANTIATE_TEST_SUITE_P(Looks, StepCircles,
                         ::testing::Values(CircleLook{"previous", QColor(215, 215, 215), QColor(170, 170, 170), 1, 8},
                                           CircleLook{"best", Qt::yellow, Qt::black, 1, 13},
                                           CircleLook{"elite_ring", Qt::transparent, QColor(0, 150, 0), 1.5, 17},
                                           CircleLook{"schema_ring", Qt::transparent, QColor(0, 150, 0), 2, 16},
                                           CircleLook{"share", QColor(80, 130, 255), Qt::blue, 1, 9}),
                         RowName<CircleLook>);

// Each generation shown draws each chart of the page once, also when its
// axes move (a young run's diversity chart grows its bottom axis in steps):
// the chart is laid out before it is drawn, not drawn, laid out and drawn
// again.
class TPaints : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

TEST_F(StepTest, AGenerationShownDrawsEachChartOnce) {
    Open();
    Frm_PasoAPaso->Paginas->setCurrentIndex(3);
    Click(Ventana_ppal, "Inicializar");
    Tick();
    QCoreApplication::processEvents();
    TPaints unos, diversidad;
    Frm_PasoAPaso->GraficaUnos->viewport()->installEventFilter(&unos);
    Frm_PasoAPaso->GraficaDiversidad->viewport()->installEventFilter(&diversidad);
    const double before = ChartLook::AxisX(Frm_PasoAPaso->GraficaDiversidad)->max();
    for (int g = 0; g < 30; ++g) {
        Tick();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    EXPECT_GT(ChartLook::AxisX(Frm_PasoAPaso->GraficaDiversidad)->max(), before) << "the axis never moved";
    EXPECT_EQ(diversidad.count, 30);
    EXPECT_LE(unos.count, 30);
    Frm_PasoAPaso->GraficaUnos->viewport()->removeEventFilter(&unos);
    Frm_PasoAPaso->GraficaDiversidad->viewport()->removeEventFilter(&diversidad);
}

// The step window keeps the reals it wrote lately: a value written again
// reads the same, and follows a change of the decimal separator.
TEST(StepNumbers, AValueWrittenAgainFollowsTheSeparator) {
    const char saved = tolvane::DecimalSeparator();
    tolvane::SetDecimalSeparator('.');
    EXPECT_EQ(TablasTraza::Numero(2.5), QStringLiteral("2.5000"));
    EXPECT_EQ(TablasTraza::Numero(2.5), QStringLiteral("2.5000"));
    tolvane::SetDecimalSeparator(',');
    EXPECT_EQ(TablasTraza::Numero(2.5), QStringLiteral("2,5000"));
    tolvane::SetDecimalSeparator('.');
    EXPECT_EQ(TablasTraza::Numero(2.5), QStringLiteral("2.5000"));
    tolvane::SetDecimalSeparator(saved);
}

// ---------------------------------------------------------------------------
// Every class of value

struct ValueRow {
    const char* name;
    const char* formula;
    const char* xmin;
    const char* xmax;
};

class StepValues : public StepTest, public ::testing::WithParamInterface<ValueRow> {};

TEST_P(StepValues, AreShownWithoutDividingByZero) {
    const ValueRow& row = GetParam();
    Open();
    // The curve window draws in single precision and stops a run beyond
    // it; the step window draws whatever a double holds.
    Ventana_ppal->Mostrar->setChecked(false);
    SetFormula(row.formula, row.xmin, row.xmax);
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    for (int g = 0; g < 4; ++g) Tick();
    EXPECT_TRUE(Reports().empty());
    for (int page = 0; page < Frm_PasoAPaso->Paginas->count(); ++page) {
        Frm_PasoAPaso->Paginas->setCurrentIndex(page);
        (void)Frm_PasoAPaso->grab();
    }
    const TTable ruleta = ReadTable(Frm_PasoAPaso->TablaRuleta);
    ASSERT_EQ(ruleta.rows.size(), 6);
    double shares = 0;
    for (int j = 0; j < 6; ++j) {
        const double share = Number(ruleta.Cell(j, "Parte %"));
        EXPECT_TRUE(std::isfinite(share));
        shares += share;
    }
    EXPECT_NEAR(shares, 100, 1e-3);
    for (const QPointF& p : Frm_PasoAPaso->Actual->points()) EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StepValues,
    ::testing::Values(ValueRow{"constant", "7", "0", "15"}, ValueRow{"all_zero", "0", "0", "15"},
                      ValueRow{"negative", "-x-1", "0", "15"}, ValueRow{"huge", "x*1e300", "1", "15"},
                      ValueRow{"tiny", "x*1e-300", "0", "15"}, ValueRow{"subnormal", "x*1e-320", "0", "15"},
                      ValueRow{"last_bit", "x", "1", "1.0000000000000002"},
                      ValueRow{"equal_bounds", "x^2", "0.1", "0.1"}, ValueRow{"reversed", "x^2", "15", "0"}),
    RowName<ValueRow>);

// With nothing to share, the wheel gives everything to individual 1, as
// the algorithm does.
TEST_F(StepTest, AnEmptyWheelShowsEverySpinOnTheFirstIndividual) {
    Open();
    SetFormula("0");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    const TTable ruleta = ReadTable(Frm_PasoAPaso->TablaRuleta);
    ASSERT_EQ(ruleta.rows.size(), 6);
    EXPECT_EQ(Number(ruleta.Cell(0, "Parte %")), 100);
    EXPECT_EQ(Number(ruleta.Cell(0, "Copias obtenidas")), 6);
    for (int j = 1; j < 6; ++j) EXPECT_EQ(Number(ruleta.Cell(j, "Copias obtenidas")), 0);
    EXPECT_TRUE(Frm_PasoAPaso->ResumenRuleta->text().contains(QStringLiteral("individuo 1")));
}

}  // namespace
