// The step-by-step window's page "Esquemas" on the real windows, headless:
// its names for a screen reader, the schemata typed and refused with the
// reason shown in the page, its table read through the accessibility
// bridge against tolvane-ga --schema for the same generator state, its
// chart against its table, the bound taken with the probabilities that
// breed the next generation, and the squares around the shown generation's
// instances on the population page.
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <cstdlib>
#include <string>
#include <vector>

#include "ga/Esquemas.h"
#include "gui_support.h"
#include "rtl/Convert.h"
#include "rtl/Random.h"
#include "tool_process.h"
#include "charts/ChartLook.h"
#include "ga/Operadores.h"
#include "windows/Operadores.h"
#include "windows/PaginaEsquemas.h"
#include "windows/PasoAPaso.h"

namespace {

const std::string kTool = TOLVANE_GA_TOOL;

struct TShape {
    TRunFields run;
    const char* schemata;
    bool typedFirst;  // typed before the run, else once it is over
};

class SchemataPage : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // The ticks are driven by hand: the real timer must never add one.
        Ventana_ppal->Timer1->setInterval(3600 * 1000);
        Click(Ventana_ppal, "Paso_a_paso");
        ASSERT_TRUE(Frm_PasoAPaso->isVisible());
        page = Frm_PasoAPaso->Esquemas;
    }

    // The page's tab, clicked as a user does.
    void ShowPage() {
        QTabBar* bar = Frm_PasoAPaso->Paginas->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == QStringLiteral("Esquemas"))
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        ASSERT_EQ(Frm_PasoAPaso->Paginas->currentWidget(), page);
    }

    // The schemata typed into the field and confirmed with Return.
    void TypeSchemata(const QString& text) {
        Type(page, "Esquema", text);
        QTest::keyClick(page->Esquema, Qt::Key_Return);
    }

    QLabel* Message() { return Find<QLabel>(page, "MensajeEsquema"); }

    // A whole run as a user makes it.
    static void WindowRun() {
        Click(Ventana_ppal, "Inicializar");
        Tick();
        Click(Ventana_ppal, "Todo_boton");
        for (int i = 0; i < 10000 && Ventana_ppal->Timer1->isActive(); ++i) Tick();
        EXPECT_TRUE(Reports().empty());
    }

    // The series of the page's chart by name.
    QXYSeries* Series(const QString& name) {
        for (QAbstractSeries* s : page->Grafica->chart()->series())
            if (s->objectName() == name) return qobject_cast<QXYSeries*>(s);
        ADD_FAILURE() << "no series " << name.toStdString();
        return nullptr;
    }

    TPaginaEsquemas* page = nullptr;
};

TEST_F(SchemataPage, EveryFieldTableAndChartHasAName) {
    ShowPage();
    EXPECT_EQ(Frm_PasoAPaso->Paginas->tabText(Frm_PasoAPaso->Paginas->indexOf(page)), QStringLiteral("Esquemas"));
    EXPECT_EQ(AccessibleName(page->Esquema), QStringLiteral("Esquema"));
    EXPECT_EQ(AccessibleName(page->Tabla), QStringLiteral("Esquemas"));
    EXPECT_EQ(AccessibleName(page->Grafica), QStringLiteral("Instancias y cota de cada esquema"));
    // The field by its mnemonic.
    Frm_PasoAPaso->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frm_PasoAPaso));
    QTest::keyClick(Frm_PasoAPaso, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(page->Esquema->hasFocus());
}

// The page's table, as a screen reader reads it, is tolvane-ga's schemata
// table in the text format (without its run column) for the same inputs
// and generator state; schemata typed before the run or after it alike.
TEST_F(SchemataPage, TheTableIsTheToolsTable) {
    const TShape shapes[] = {
        {{"defaults", "x^2", "0", "15", "6", "4", "0.6", "0.033", "10"}, "1***, *1*1,0000", true},
        {{"thirty of six", "x^2", "0", "15", "30", "6", "0.6", "0.033", "15"}, "1*****,1****1", false},
        {{"odd, scaled, seeded", "x*sin(x)+5", "0", "10", "7", "5", "0.8", "0.1", "6", true, "11"},
         "1****,***11,0*1*0",
         true},
        {{"no fitness", "x-20", "0", "15", "5", "3", "0.6", "0.033", "3"}, "1**,*0*", false},
    };
    ShowPage();
    for (const TShape& shape : shapes) {
        SCOPED_TRACE(shape.run.name);
        tolvane::ResetRandom();
        if (shape.run.seed) tolvane::RandSeed(std::strtoull(shape.run.seed, nullptr, 10));
        TypeRunFields(shape.run);
        if (shape.typedFirst) TypeSchemata(QString::fromUtf8(shape.schemata));
        WindowRun();
        if (!shape.typedFirst) TypeSchemata(QString::fromUtf8(shape.schemata));
        EXPECT_FALSE(Message()->isVisible()) << Message()->text().toStdString();

        std::vector<std::string> args = RunOptions(shape.run);
        args.insert(args.end(), {"--schema", shape.schemata, "--format", "text"});
        const TProcessResult r = RunProcess(kTool, args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string out = r.out;
        const std::size_t table = out.rfind("\n\nCorrida\t");
        ASSERT_NE(table, std::string::npos);
        std::vector<std::string> lines = Split(out.substr(table + 2), '\n');
        lines.pop_back();  // after the last line end

        const TTable read = ReadTable(page->Tabla);
        EXPECT_EQ(read.titles, (QStringList{"Generación", "Esquema", "Orden", "Longitud de definición", "Instancias",
                                            "Fitness medio", "Cota"}));
        ASSERT_EQ(read.rows.size() + 1, lines.size());
        bool none = false;
        for (int i = 0; i < read.rows.size(); ++i) {
            std::vector<std::string> cells = Split(lines[static_cast<std::size_t>(i) + 1], '\t');
            ASSERT_EQ(cells.front(), "1");
            cells.erase(cells.begin());
            QStringList expected;
            for (const std::string& cell : cells) expected << QString::fromStdString(cell);
            EXPECT_EQ(read.rows[i], expected) << "row " << i + 1;
            none = none || read.rows[i].back() == QStringLiteral("no aplica");
        }
        EXPECT_EQ(none, std::string(shape.run.name) == "no fitness") << "no bound only without fitness";
    }
}

// Lists that are no schemata are refused in the page, with the schema and
// the character or the lengths at fault; the table is then empty.
TEST_F(SchemataPage, RefusalsAreShownInThePage) {
    ShowPage();
    // Before any run only the characters are checked.
    TypeSchemata(QStringLiteral("1*a0"));
    ASSERT_TRUE(Message()->isVisible());
    EXPECT_EQ(Message()->text(),
              QStringLiteral("El esquema 1 («1*a0») tiene «a» en la posición 3: solo se admiten 0, 1 y *."));
    TypeSchemata(QStringLiteral("1**"));
    EXPECT_FALSE(Message()->isVisible()) << "no chromosome yet";
    // The run's chromosome has 4 genes: the schema is read again against it.
    Click(Ventana_ppal, "Inicializar");
    Tick();
    ASSERT_TRUE(Message()->isVisible());
    EXPECT_EQ(Message()->text(),
              QStringLiteral("El esquema 1 («1**») tiene 3 posiciones, pero el cromosoma tiene 4 genes."));
    EXPECT_EQ(ReadTable(page->Tabla).rows.size(), 0);

    struct Row {
        const char* typed;
        const char* message;
    };
    const Row rows[] = {
        {"1***,", "El esquema 2 está vacío."},
        {"1***, *1x1", "El esquema 2 («*1x1») tiene «x» en la posición 3: solo se admiten 0, 1 y *."},
        {"1***,*1*1*", "El esquema 2 («*1*1*») tiene 5 posiciones, pero el cromosoma tiene 4 genes."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        TypeSchemata(QString::fromUtf8(row.typed));
        ASSERT_TRUE(Message()->isVisible());
        EXPECT_EQ(Message()->text(), QString::fromUtf8(row.message));
        EXPECT_EQ(ReadTable(page->Tabla).rows.size(), 0);
    }
    // A character the keyboard may not have, pasted: counted as one.
    Paste(page, "Esquema", QStringLiteral("1é**"));
    QTest::keyClick(page->Esquema, Qt::Key_Return);
    EXPECT_EQ(Message()->text(),
              QStringLiteral("El esquema 1 («1é**») tiene «é» en la posición 2: solo se admiten 0, 1 y *."));

    TypeSchemata(QStringLiteral(" 1*** , **00 "));
    EXPECT_FALSE(Message()->isVisible());
    const TTable read = ReadTable(page->Tabla);
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.Cell(0, "Esquema"), QStringLiteral("1***"));
    EXPECT_EQ(read.Cell(1, "Esquema"), QStringLiteral("**00"));
    // Nothing typed: no schemata, no message.
    TypeSchemata(QString());
    EXPECT_FALSE(Message()->isVisible());
    EXPECT_EQ(ReadTable(page->Tabla).rows.size(), 0);
}

// The chart draws each schema's instances at its generation and its bound
// at the generation it predicts, the values of the table; generations bred
// while the page is hidden are there once it is shown.
TEST_F(SchemataPage, TheChartDrawsTheTable) {
    ShowPage();
    Type(Ventana_ppal, "Tam_cad", "6");
    Type(Ventana_ppal, "No_ind", "30");
    TypeSchemata(QStringLiteral("1*****,1****1"));
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    for (int g = 0; g < 4; ++g) Tick();
    // Hidden: on another page.
    QTabBar* bar = Frm_PasoAPaso->Paginas->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    for (int g = 0; g < 5; ++g) Tick();
    ShowPage();

    const TTable read = ReadTable(page->Tabla);
    ASSERT_EQ(read.rows.size(), 2 * 10);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const QList<QPointF> m = ChartLook::AllPoints(Series(QStringLiteral("Instancias%1").arg(k + 1)));
        const QList<QPointF> bound = ChartLook::AllPoints(Series(QStringLiteral("Cota%1").arg(k + 1)));
        ASSERT_EQ(m.size(), 10);
        ASSERT_EQ(bound.size(), 10);
        for (int g = 0; g < 10; ++g) {
            const int row = 2 * g + k;
            EXPECT_EQ(m[g].x(), read.Cell(row, "Generación").toInt());
            EXPECT_EQ(m[g].y(), read.Cell(row, "Instancias").toInt());
            EXPECT_EQ(bound[g].x(), m[g].x() + 1) << "the bound stands where it predicts";
            EXPECT_EQ(QString::fromStdString(tolvane::FormatFixed(bound[g].y())), read.Cell(row, "Cota"));
        }
    }
    // The unused curves stay empty.
    EXPECT_EQ(Series(QStringLiteral("Instancias3"))->count(), 0);
}

// The bound of a generation is taken with the probabilities that breed the
// next one: changed before "Correr", they are those of generation 2 on,
// and the bound of generation 1 follows them.
TEST_F(SchemataPage, TheBoundTakesTheProbabilitiesThatBreedTheNextGeneration) {
    ShowPage();
    TypeSchemata(QStringLiteral("1*1*"));
    Click(Ventana_ppal, "Inicializar");
    Tick();
    const tolvane::ga::TTrazaGeneracion first = Frm_PasoAPaso->Historia().Obtener(0);
    const tolvane::ga::TConteoEsquema conteo = tolvane::ga::Contar(first.Despues, false, "1*1*");
    ASSERT_GT(conteo.Instancias, 0);
    auto bound = [&](float pc) {
        return QString::fromStdString(
            tolvane::FormatFixed(*tolvane::ga::CotaHolland(conteo, "1*1*", {pc, 0.033f, true})));
    };
    EXPECT_EQ(ReadTable(page->Tabla).Cell(0, "Cota"), bound(0.6f)) << "the probabilities in force";
    Type(Ventana_ppal, "Pro_cruce", Typed("0.1"));
    Click(Ventana_ppal, "Todo_boton");
    Tick();
    Click(Ventana_ppal, "Todo_boton");  // pauses
    EXPECT_EQ(ReadTable(page->Tabla).Cell(0, "Cota"), bound(0.1f)) << "those that bred generation 2";
    ASSERT_NE(bound(0.1f), bound(0.6f));
    const QList<QPointF> drawn = ChartLook::AllPoints(Series(QStringLiteral("Cota1")));
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(QString::fromStdString(tolvane::FormatFixed(drawn[0].y())), bound(0.1f)) << "and so does the chart";
}

// Squares on the population page mark the instances of the shown
// generation: of the first schema, or of the one whose row is chosen; they
// follow the generation shown.
TEST_F(SchemataPage, InstancesAreMarkedOnThePopulation) {
    Type(Ventana_ppal, "No_ind", "20");
    TypeSchemata(QStringLiteral("1***,0***"));
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    for (int g = 0; g < 3; ++g) Tick();
    Click(Ventana_ppal, "Todo_boton");

    auto expected = [](const std::string& schema) {
        QList<QPointF> points;
        for (const TIndividuo& one : Frm_PasoAPaso->Mostrada().Despues)
            if (tolvane::ga::EsInstancia(one.Cromosoma, schema)) points << QPointF(one.X, one.Fitness);
        return points;
    };
    QLabel* note = Find<QLabel>(Frm_PasoAPaso, "NotaInstancias");
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 4);
    EXPECT_EQ(page->Instancias->points(), expected("1***"));
    EXPECT_FALSE(expected("1***").isEmpty());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Cuadrados morados: las instancias del esquema 1*** (página «Esquemas»)."));

    // Back a generation: the squares follow.
    Click(Frm_PasoAPaso, "Anterior");
    EXPECT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 3);
    EXPECT_EQ(page->Instancias->points(), expected("1***"));

    // A row of the second schema chosen in the table.
    ShowPage();
    page->Tabla->setFocus();
    QTest::mouseClick(page->Tabla->viewport(), Qt::LeftButton, {},
                      page->Tabla->visualRect(page->Tabla->model()->index(1, 0)).center());
    EXPECT_EQ(page->EsquemaResaltado(), "0***");
    EXPECT_EQ(page->Instancias->points(), expected("0***"));
    EXPECT_EQ(note->text(), QStringLiteral("Cuadrados morados: las instancias del esquema 0*** (página «Esquemas»)."));

    // No schemata: no squares, no note.
    TypeSchemata(QString());
    EXPECT_TRUE(page->Instancias->points().isEmpty());
    EXPECT_FALSE(note->isVisible());
}

// With elites and a schema, an individual may be both: the two are two
// marks (green rings, purple squares) with two words in the notes.  Under
// Gray coding a schema is matched against the Gray chromosome, the one
// crossed and mutated, and the note says so.
TEST_F(SchemataPage, ElitesAndInstancesAreTwoMarksAndGrayIsSaid) {
    Type(Ventana_ppal, "No_ind", "20");
    Frm_Operadores->Elite->setValue(3);
    Frm_Operadores->Codificacion->setCurrentIndex(1);  // Gray
    TypeSchemata(QStringLiteral("11**"));
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    for (int g = 0; g < 3; ++g) Tick();
    Click(Ventana_ppal, "Todo_boton");

    const tolvane::ga::TTrazaGeneracion& shown = Frm_PasoAPaso->Mostrada();
    ASSERT_EQ(shown.Elites.size(), 3u);
    ASSERT_EQ(shown.Codificacion, tolvane::ga::TCodificacion::Gray);
    QScatterSeries* elites = Frm_PasoAPaso->Elites;
    EXPECT_NE(page->Instancias->markerShape(), elites->markerShape());
    EXPECT_NE(page->Instancias->pen().color(), elites->pen().color());
    // Matched on the genes as bred: the Gray chromosome, not its binary.
    QList<QPointF> gray, binary;
    for (const TIndividuo& one : shown.Despues) {
        const QPointF at(one.X, one.Fitness);
        if (tolvane::ga::EsInstancia(one.Cromosoma, "11**")) gray << at;
        TCromosoma plain = one.Cromosoma;
        std::uint32_t code = 0;
        for (int i = 1; i <= 4; ++i) code = (code << 1) | (one.Cromosoma[i] ? 1u : 0u);
        const std::uint32_t value = tolvane::ga::GrayABinario(code);
        for (int i = 1; i <= 4; ++i) plain[i] = ((value >> (4 - i)) & 1u) != 0;
        if (tolvane::ga::EsInstancia(plain, "11**")) binary << at;
    }
    EXPECT_EQ(page->Instancias->points(), gray);
    EXPECT_NE(gray, binary) << "a run where the two readings differ";

    QLabel* note = Find<QLabel>(Frm_PasoAPaso, "NotaInstancias");
    EXPECT_EQ(note->text(), QStringLiteral("Cuadrados morados: las instancias del esquema 11** (página «Esquemas»).  "
                                           "Con codificación Gray, el esquema se compara con el cromosoma Gray, no "
                                           "con su binario."));
    QLabel* legend = Find<QLabel>(Frm_PasoAPaso, "LeyendaPoblacion");
    EXPECT_TRUE(legend->text().contains(QStringLiteral("Anillo verde: una élite")));
    EXPECT_FALSE(legend->text().contains(QStringLiteral("Cuadrado")));
    EXPECT_TRUE(Find<QLabel>(page, "NotaEsquemas")->text().contains(QStringLiteral("con el cromosoma Gray")));
}

// The shown generation's rows stand in view, in bold, as the window is
// browsed.
TEST_F(SchemataPage, TheShownGenerationsRowsAreInView) {
    ShowPage();
    Type(Ventana_ppal, "Max_gen", "20");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    for (int g = 0; g < 25 && Ventana_ppal->Timer1->isActive(); ++g) Tick();
    TypeSchemata(QStringLiteral("1***,*1*1"));
    QTableView* table = page->Tabla;
    auto inView = [&](int generation) {
        const QRect rows = table->visualRect(table->model()->index(2 * (generation - 1), 0))
                               .united(table->visualRect(table->model()->index(2 * generation - 1, 0)));
        return table->viewport()->rect().contains(rows);
    };
    auto bold = [&](int row) { return table->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold(); };
    ASSERT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 21);
    EXPECT_TRUE(inView(21));
    EXPECT_FALSE(inView(1)) << "a table taller than its view";
    EXPECT_TRUE(bold(40) && bold(41));
    EXPECT_FALSE(bold(38));
    Frm_PasoAPaso->GeneracionMostrada->setFocus();
    Frm_PasoAPaso->GeneracionMostrada->selectAll();
    QTest::keyClicks(Frm_PasoAPaso->GeneracionMostrada, "2");
    QTest::keyClick(Frm_PasoAPaso->GeneracionMostrada, Qt::Key_Return);
    ASSERT_EQ(Frm_PasoAPaso->Mostrada().Generacion, 2);
    EXPECT_TRUE(inView(2));
    EXPECT_TRUE(bold(2) && bold(3));
    EXPECT_FALSE(bold(40));
}

}  // namespace
