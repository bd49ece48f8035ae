// The genetic algorithm and the timed run, on the real windows: what the
// window adds to the algorithm's core (tested alone in test_core.cpp): the
// fields a run reads, the generation cycle on the timer, the run's states,
// the displays, what a failing field or formula does to a run, and that
// the window's ticks breed the core's generations.  The timer's handler is
// driven directly where waiting 500 ms per tick would only slow the tests
// down; one test runs on the real timer.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <cmath>
#include <string>
#include <vector>

#include "app/Memo.h"
#include "expr/Express.h"
#include "ga/Campos.h"
#include "ga/Corrida.h"
#include "core_support.h"
#include "gui_support.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Grafica.h"
#include "row_name.h"

namespace {

QString Fixed(double v) { return QString::fromStdString(tolvane::FormatFixed(v)); }

// The rows a text column draws: every line of its text laid out at the
// column's width, wrapped rows included.
int DrawnRows(const QPlainTextEdit* memo) {
    QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
    int rows = 0;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        (void)layout->blockBoundingRect(block);  // lays the line out if it is not yet
        rows += block.layout()->lineCount();
    }
    return rows;
}

using core_support::Genes;

std::vector<double> Xs(const QXYSeries* series) {
    std::vector<double> xs;
    for (const QPointF& p : series->points()) xs.push_back(p.x());
    return xs;
}

class GeneticTest : public RunTest {
protected:
    // Ticks while the timer is on, as the real timer would.
    static void RunWhileTimerOn() {
        for (int i = 0; i < 1000 && Ventana_ppal->Timer1->isActive(); ++i) Tick();
    }
};

// ---------------------------------------------------------------------------
// A run with the defaults

TEST_F(GeneticTest, InicializarThenOneTickShowsTheFirstGeneration) {
    Click(Ventana_ppal, "Inicializar");
    EXPECT_TRUE(Ventana_ppal->Timer1->isActive());
    EXPECT_TRUE(Ventana_ppal->Todo_boton->isEnabled());
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 0);
    EXPECT_TRUE(Lines(Ventana_ppal->Memo1).isEmpty()) << "the first generation comes with the first tick";

    Tick();
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive()) << "the first tick stops the timer";
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 1);

    const QStringList genes = Lines(Ventana_ppal->Memo1);
    const QStringList decimal = Lines(Ventana_ppal->Memo4);
    const QStringList fitness = Lines(Ventana_ppal->Memo2);
    ASSERT_EQ(genes.size(), 6);
    ASSERT_EQ(decimal.size(), 6);
    ASSERT_EQ(fitness.size(), 6);
    double max = -1, min = 1e9, sum = 0;
    for (int j = 0; j < 6; ++j) {
        SCOPED_TRACE(j + 1);
        ASSERT_TRUE(QRegularExpression("^[01]{4}$").match(genes[j]).hasMatch()) << genes[j].toStdString();
        const double x = genes[j].toInt(nullptr, 2);  // gene 1 is the most significant
        const QString n = QString::number(j + 1) + "- ";
        EXPECT_EQ(decimal[j], n + Fixed(x));
        EXPECT_EQ(fitness[j], n + Fixed(x * x));
        max = std::max(max, x * x);
        min = std::min(min, x * x);
        sum += x * x;
    }
    EXPECT_EQ(Lines(Ventana_ppal->Memo3),
              (QStringList{QString::fromUtf8("Máximo = ") + Fixed(max), "Promedio = " + Fixed(sum / 6),
                           QString::fromUtf8("Mínimo = ") + Fixed(min), "Suma Fitness = " + Fixed(sum)}));

    // Both charts are fed although their windows are still hidden.
    EXPECT_FALSE(Frm_evo_fitness->isVisible());
    EXPECT_EQ(Xs(Frm_evo_fitness->Series1), std::vector<double>{1});
    EXPECT_EQ(Frm_evo_fitness->Series1->at(0).y(), max);
    EXPECT_EQ(Frm_evo_fitness->Series2->at(0).y(), sum / 6);
    EXPECT_EQ(Frm_evo_grafica->FastLineSeries1->count(), 101);
    EXPECT_EQ(Frm_evo_grafica->Series3->count(), 1);
}

TEST_F(GeneticTest, ElevenGenerationsForTenThenOneMorePerCorrer) {
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    EXPECT_TRUE(Frm_evo_fitness->isVisible());
    EXPECT_TRUE(Frm_evo_grafica->isVisible());
    EXPECT_TRUE(Ventana_ppal->Timer1->isActive());
    RunWhileTimerOn();
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 11);
    EXPECT_EQ(Xs(Frm_evo_fitness->Series1), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Xs(Frm_evo_fitness->Series2), Xs(Frm_evo_fitness->Series1));

    Click(Ventana_ppal, "Todo_boton");
    RunWhileTimerOn();
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 12);
    // The curve window's point is the best of the parents: one generation behind.
    EXPECT_EQ(Frm_evo_grafica->Series3->count(), 1);
    EXPECT_EQ(Frm_evo_fitness->Series1->count(), 12);

    // A second Inicializar clears both charts and restarts the counter.
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Frm_evo_fitness->Series1->count(), 0);
    EXPECT_EQ(Frm_evo_grafica->FastLineSeries1->count(), 0);
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 0);
}

TEST_F(GeneticTest, CorrerPausesAndResumesWithTheCounterKept) {
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    Tick();
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 2);
    Click(Ventana_ppal, "Todo_boton");
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
    Click(Ventana_ppal, "Todo_boton");
    EXPECT_TRUE(Ventana_ppal->Timer1->isActive());
    Tick();
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 3);

    // Correr before the first tick switches the timer off; the next Correr
    // switches it on, and the first tick stops it again.
    Click(Ventana_ppal, "Inicializar");
    Click(Ventana_ppal, "Todo_boton");
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
    Click(Ventana_ppal, "Todo_boton");
    Tick();
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 1);
}

TEST_F(GeneticTest, UncheckedChartsAreNotFed) {
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Ventana_ppal->Mostrar->setChecked(false);
    Ventana_ppal->Mostrar_Fitness->setChecked(false);
    const QList<QPointF> curve = Frm_evo_grafica->FastLineSeries1->points();
    Click(Ventana_ppal, "Todo_boton");
    EXPECT_FALSE(Frm_evo_fitness->isVisible());
    EXPECT_FALSE(Frm_evo_grafica->isVisible());
    Tick();
    EXPECT_EQ(Frm_evo_fitness->Series1->count(), 1);
    EXPECT_EQ(Frm_evo_grafica->FastLineSeries1->points(), curve);
    Ventana_ppal->Mostrar_Fitness->setChecked(true);
    Tick();
    EXPECT_EQ(Xs(Frm_evo_fitness->Series1), (std::vector<double>{1, 3}));
}

TEST_F(GeneticTest, TheRealTimerBreedsTheFirstGenerationAndStops) {
    Click(Ventana_ppal, "Inicializar");
    QTRY_VERIFY_WITH_TIMEOUT(!Ventana_ppal->Memo1->toPlainText().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!Ventana_ppal->Timer1->isActive(), 10000);
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 1);
}

TEST_F(GeneticTest, SameInputsFromTheInitialStateGiveTheSameRun) {
    auto run = [] {
        tolvane::ResetRandom();
        Type(Ventana_ppal, "Max_gen", "5");
        Click(Ventana_ppal, "Inicializar");
        Tick();
        Click(Ventana_ppal, "Todo_boton");
        RunWhileTimerOn();
        return Ventana_ppal->Memo1->toPlainText() + Ventana_ppal->Memo2->toPlainText() +
               Ventana_ppal->Memo3->toPlainText();
    };
    const QString first = run();
    EXPECT_EQ(run(), first);
    Click(Ventana_ppal, "Inicializar");  // not from the initial state: another population
    Tick();
    EXPECT_NE(
        Ventana_ppal->Memo1->toPlainText() + Ventana_ppal->Memo2->toPlainText() + Ventana_ppal->Memo3->toPlainText(),
        first);
}

// ---------------------------------------------------------------------------
// What the window adds to the core's run

class WindowsAndCore : public GeneticTest, public ::testing::WithParamInterface<TRunFields> {};

// Two rounds of "Inicializar, then Correr until the run stops" in one
// session: the run takes the typed fields as the fields read them, every
// tick shows the generation the core just bred (the counter, the columns,
// the statistics and the fitness chart's points), the timer stops after
// generation N+1, and the second round starts over on emptied charts with
// the generator going on.
TEST_P(WindowsAndCore, ShowEveryGenerationOfTheTypedRun) {
    using namespace tolvane::ga;
    const TRunFields& run = GetParam();
    TypeRunFields(run);
    Ventana_ppal->Mostrar_Fitness->setChecked(true);
    const auto list = [](const std::vector<std::string>& texts) {
        QStringList lines;
        for (const std::string& text : texts) lines << QString::fromStdString(text);
        return lines;
    };
    const std::int32_t generations = LeerEntero(run.generations);
    QStringList firstGenerations;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round + 1);
        Click(Ventana_ppal, "Inicializar");
        EXPECT_EQ(AlgoritmoGenetico.TamPoblacion, LeerEntero(run.population));
        EXPECT_EQ(AlgoritmoGenetico.LongCromosoma, LeerEntero(run.length));
        EXPECT_EQ(AlgoritmoGenetico.ProbCruce, LeerProbabilidad(Typed(run.crossover).toStdString()));
        EXPECT_EQ(AlgoritmoGenetico.ProbMutacion, LeerProbabilidad(Typed(run.mutation).toStdString()));
        EXPECT_EQ(AlgoritmoGenetico.MaxGeneraciones, generations);
        EXPECT_EQ(Ventana_ppal->Corrida().Operadores.Escalado, run.scaling);
        std::int32_t g = 0;
        // The first generation comes with Inicializar's tick, the others
        // with Correr's.
        while (g == 0 || (Ventana_ppal->Timer1->isActive() && g <= generations + 1)) {
            Tick();
            ++g;
            SCOPED_TRACE(g);
            ASSERT_EQ(Ventana_ppal->Timer1Tag(), g);
            const TColumnas columnas = Columnas(AlgoritmoGenetico);
            EXPECT_EQ(Lines(Ventana_ppal->Memo1), list(columnas.Cromosomas));
            EXPECT_EQ(Lines(Ventana_ppal->Memo4), list(columnas.Decimal));
            EXPECT_EQ(Lines(Ventana_ppal->Memo2), list(columnas.Fitness));
            const std::array<std::string, 4> v = ValoresEstadisticos(AlgoritmoGenetico);
            EXPECT_EQ(Lines(Ventana_ppal->Memo3), QStringList({"Máximo = " + QString::fromStdString(v[0]),
                                                               "Promedio = " + QString::fromStdString(v[1]),
                                                               "Mínimo = " + QString::fromStdString(v[2]),
                                                               "Suma Fitness = " + QString::fromStdString(v[3])}));
            const QList<QPointF> maxima = Frm_evo_fitness->Series1->points();
            const QList<QPointF> averages = Frm_evo_fitness->Series2->points();
            ASSERT_EQ(maxima.size(), g) << "a point per generation of this round";
            ASSERT_EQ(averages.size(), g);
            EXPECT_EQ(maxima.last(), QPointF(g, AlgoritmoGenetico.Maximo));
            EXPECT_EQ(averages.last(), QPointF(g, AlgoritmoGenetico.Promedio));
            if (g == 1) {
                firstGenerations << Lines(Ventana_ppal->Memo1).join(' ');
                EXPECT_FALSE(Ventana_ppal->Timer1->isActive()) << "Inicializar's tick pauses";
                Click(Ventana_ppal, "Todo_boton");
            }
        }
        EXPECT_EQ(g, generations + 1) << "the run breeds generations 1 to N+1";
        EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
    }
    const std::vector<QString> reports = Reports();
    ASSERT_TRUE(reports.empty()) << reports.front().toStdString();
    EXPECT_NE(firstGenerations[0], firstGenerations[1]) << "the second round's generator goes on from the first's";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowsAndCore,
                         ::testing::Values(TRunFields{"Defaults", "x^2", "0", "15", "6", "4", "0.6", "0.033", "10"},
                                           TRunFields{"HundredByTenOnMinusOneToTwo", "x*sin(10*pi*x)+1", "-1", "2",
                                                      "100", "10", "0.75", "0.01", "10"},
                                           TRunFields{"OddPopulation", "x^2", "0", "15", "7", "5", "0.9", "0.05", "6"},
                                           TRunFields{"ScalingOn", "x*sin(10*pi*x)+1", "-1", "2", "30", "10", "0.6",
                                                      "0.033", "10", true}),
                         RowName<TRunFields>);

// ---------------------------------------------------------------------------
// The window's fields and displays around the core's operators (the
// operators themselves are tested on the core alone, in test_core.cpp)

// Decoding reads the interval from the equation window's fields, as text,
// at every call; the length is the one the window's fields set.
TEST_F(GeneticTest, DecodingReadsTheIntervalFromTheEquationWindow) {
    struct Row {
        const char* genes;
        const char* xmin;
        const char* xmax;
        double expected;
    };
    const Row rows[] = {
        {"1010", "0", "15", 10},
        {"1111", "15", "0", 0},  // X Min is the start, also when it is the larger
        {"0100", "-1", "1", -1 + 2 * 4.0 / 15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.genes);
        LongCromosoma = static_cast<int>(std::string(row.genes).size());
        SetFormula("x^2", row.xmin, row.xmax);
        EXPECT_DOUBLE_EQ(AlgoritmoGenetico.decod(Genes(row.genes)), row.expected);
    }
    SetFormula("x^2", "abc", "15");
    try {
        AlgoritmoGenetico.decod(Genes("1010"));
        FAIL() << "a bad bound was read";
    } catch (const tolvane::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
}

// The scaling coefficients show in A_Edit and B_Edit as they are computed.
TEST_F(GeneticTest, ScalingCoefficientsShowInAAndB) {
    struct Row {
        double max, avg, min, a, b;
    };
    const Row rows[] = {
        {100, 40, 10, 2.0 / 3, 40.0 / 3},  // the maximum onto twice the average
        {100, 60, 10, 1.2, -12},           // the minimum onto 0
        {5, 5, 5, 1, 0},                   // all equal: left unscaled
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.max);
        Maximo = row.max;
        Promedio = row.avg;
        Minimo = row.min;
        Ventana_ppal->Prescale();
        EXPECT_DOUBLE_EQ(CoefA, row.a);
        EXPECT_DOUBLE_EQ(CoefB, row.b);
        EXPECT_EQ(Ventana_ppal->A_Edit->text().toStdString(), tolvane::FormatGeneral(CoefA));
        EXPECT_EQ(Ventana_ppal->B_Edit->text().toStdString(), tolvane::FormatGeneral(CoefB));
    }
}

TEST_F(GeneticTest, ScalingOnKeepsTheRawFitnessApart) {
    Ventana_ppal->Escalar->setChecked(true);
    Type(Ventana_ppal, "No_ind", "20");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_NE(Ventana_ppal->A_Edit->text(), "A_Edit");
    for (int j = 1; j <= TamPoblacion; ++j) {
        EXPECT_DOUBLE_EQ(Poblacion[j].FitnessBruto, Poblacion[j].X * Poblacion[j].X);
        EXPECT_NEAR(Poblacion[j].Fitness, CoefA * Poblacion[j].FitnessBruto + CoefB, 1e-9);
    }
}

TEST_F(GeneticTest, OddPopulationsBreedIntoTheSpareSlot) {
    for (const char* size : {"5", "1"}) {
        SCOPED_TRACE(size);
        const int n = std::stoi(size);
        Type(Ventana_ppal, "No_ind", size);
        Click(Ventana_ppal, "Inicializar");
        NuevaPoblacion[n + 1].Fitness = -7;  // a mark the tick must leave alone
        NuevaPoblacion[n + 1].X = -7;
        Tick();
        EXPECT_EQ(Lines(Ventana_ppal->Memo1).size(), n);
        EXPECT_NE(Poblacion[n + 1].X, -7) << "the spare child is decoded";
        EXPECT_EQ(Poblacion[n + 1].Fitness, -7) << "but never scored";
    }
    EXPECT_EQ(Maximo, Minimo);
    EXPECT_EQ(SumaFitness, Maximo);
    EXPECT_EQ(Promedio, Maximo);
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(GeneticTest, SizesOutsideTheArraysAreRefusedBeforeAnythingChanges) {
    struct Row {
        const char* size;
        const char* length;
        const char* message;
    };
    const Row rows[] = {
        {"0", "4", "Tamaño Población debe estar entre 1 y 100; se escribió '0'."},
        {"101", "4", "Tamaño Población debe estar entre 1 y 100; se escribió '101'."},
        {"-5", "4", "Tamaño Población debe estar entre 1 y 100; se escribió '-5'."},
        {"6", "1", "Tamaño cadena debe estar entre 2 y 10; se escribió '1'."},
        {"6", "11", "Tamaño cadena debe estar entre 2 y 10; se escribió '11'."},
        {"seis", "4", "Tamaño Población: 'seis' is not a valid integer value"},
        {"6", "", "Tamaño cadena: '' is not a valid integer value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size + std::string("/") + row.length);
        Type(Ventana_ppal, "No_ind", QString::fromUtf8(row.size));
        Type(Ventana_ppal, "Tam_cad", QString::fromUtf8(row.length));
        Type(Ventana_ppal, "Pro_cruce", "0.9");
        Click(Ventana_ppal, "Inicializar");
        EXPECT_EQ(Reports(), std::vector<QString>{QString::fromUtf8(row.message)});
        EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
        EXPECT_FALSE(Ventana_ppal->Todo_boton->isEnabled());
        EXPECT_NE(ProbCruce, 0.9f) << "nothing was read";
    }
    // With good sizes the next Inicializar runs.
    Type(Ventana_ppal, "No_ind", "100");
    Type(Ventana_ppal, "Tam_cad", "10");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_EQ(Lines(Ventana_ppal->Memo1).size(), 100);
    EXPECT_EQ(Lines(Ventana_ppal->Memo1)[0].size(), 10);
}

// A hundred individuals with values in exponent form, some negative: each
// column draws exactly one row per individual, so that the rows of the
// three columns line up; what is wider than a column is scrolled to.
TEST_F(GeneticTest, HundredIndividualsInExponentFormKeepOneRowEach) {
    SetFormula("x*1e12", "-1e12", "1e12");
    Type(Ventana_ppal, "No_ind", "100");
    Type(Ventana_ppal, "Tam_cad", "10");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    ASSERT_TRUE(Reports().empty());
    EXPECT_TRUE(Lines(Ventana_ppal->Memo4).join('\n').contains("E+0011"));
    EXPECT_TRUE(Lines(Ventana_ppal->Memo4).join('\n').contains("-"));
    EXPECT_TRUE(Lines(Ventana_ppal->Memo2).join('\n').contains("E+0023"));
    for (TMemo* memo : {Ventana_ppal->Memo1, Ventana_ppal->Memo4, Ventana_ppal->Memo2}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        EXPECT_EQ(Lines(memo).size(), 100);
        EXPECT_EQ(DrawnRows(memo), 100);
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    // "100- -9.990225E+0011" is wider than the column.
    QCoreApplication::processEvents();
    EXPECT_GT(Ventana_ppal->Memo4->horizontalScrollBar()->maximum(), 0);
}

// Probabilities outside 0 .. 1 are refused by "Inicializar" and "Correr"
// before either probability is stored.
TEST_F(GeneticTest, ProbabilitiesOutsideZeroToOneAreRefusedBeforeAnythingChanges) {
    struct Row {
        const char* crossing;
        const char* mutation;
        const char* message;  // null: taken
        float taken;          // both probabilities, when taken
    };
    const Row rows[] = {
        {"0", "0", nullptr, 0.0f},
        {"1", "1", nullptr, 1.0f},
        {"1.5", "0.01", "Pro Cruce debe estar entre 0 y 1; se escribió '1.5'.", 0},
        {"-0.5", "0.01", "Pro Cruce debe estar entre 0 y 1; se escribió '-0.5'.", 0},
        {"0.9", "2", "Pro Mut debe estar entre 0 y 1; se escribió '2'.", 0},
        {"0.9", "-1", "Pro Mut debe estar entre 0 y 1; se escribió '-1'.", 0},
        {"0.9", "1.0001", "Pro Mut debe estar entre 0 y 1; se escribió '1.0001'.", 0},
    };
    Click(Ventana_ppal, "Inicializar");
    Tick();
    ASSERT_TRUE(Reports().empty());
    for (const char* button : {"Inicializar", "Todo_boton"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(button) + " " + row.crossing + "/" + row.mutation);
            ProbCruce = 0.25f;
            ProbMutacion = 0.25f;
            const bool timer = Ventana_ppal->Timer1->isActive();
            const int counter = Ventana_ppal->Timer1Tag();
            Type(Ventana_ppal, "Pro_cruce", QString::fromUtf8(row.crossing));
            Type(Ventana_ppal, "Pro_mut", QString::fromUtf8(row.mutation));
            Click(Ventana_ppal, button);
            if (row.message) {
                EXPECT_EQ(Reports(), std::vector<QString>{QString::fromUtf8(row.message)});
                EXPECT_EQ(ProbCruce, 0.25f);
                EXPECT_EQ(ProbMutacion, 0.25f);
                EXPECT_EQ(Ventana_ppal->Timer1->isActive(), timer);
                EXPECT_EQ(Ventana_ppal->Timer1Tag(), counter);
            } else {
                EXPECT_TRUE(Reports().empty());
                EXPECT_EQ(ProbCruce, row.taken);
                EXPECT_EQ(ProbMutacion, row.taken);
            }
            Ventana_ppal->Timer1->stop();
            Frm_evo_fitness->hide();
            Frm_evo_grafica->hide();
        }
    }
}

TEST_F(GeneticTest, BadFieldsStopInicializarWhereTheyAreRead) {
    Type(Ventana_ppal, "Pro_mut", "0,5");
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Reports(), std::vector<QString>{"Pro Mut: '0,5' is not a valid floating point value"});
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
    EXPECT_FLOAT_EQ(ProbCruce, 0.6f) << "the field before it was read";

    Type(Ventana_ppal, "Pro_mut", "0.01");
    SetFormula("2x");
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Reports(), std::vector<QString>{"Error in Expression"});
    EXPECT_FALSE(Ventana_ppal->Todo_boton->isEnabled());
}

TEST_F(GeneticTest, AFailingTickStopsTheTimerAndIsReportedOnce) {
    struct Row {
        const char* name;
        std::function<void()> breakIt;
        const char* message;
        std::function<void()> mendIt;
    };
    const Row rows[] = {
        // The formula in force is refused; the tick assigns it again,
        // since the component holds nothing compiled.
        {"formula refused during the run",
         [] {
             Frm_Ecuacion->Ecuacion_edit->setText("2x");
             RunHandler([] { Ventana_ppal->AsignarFormula(); });
             EXPECT_EQ(Reports(), std::vector<QString>{"Error in Expression"});
         },
         TExpress::kRefusedMessage, [] { Frm_Ecuacion->Ecuacion_edit->setText("x^2"); }},
        {"bad interval", [] { Frm_Ecuacion->X_max->setText("abc"); }, "'abc' is not a valid floating point value",
         [] { Frm_Ecuacion->X_max->setText("15"); }},
        {"value beyond a double", [] { Frm_Ecuacion->X_max->setText("1e200"); }, "Floating point overflow",
         [] { Frm_Ecuacion->X_max->setText("15"); }},
        {"overflow in the formula",
         [] {
             Frm_Ecuacion->Ecuacion_edit->setText("exp(x)");
             Frm_Ecuacion->X_max->setText("20000");
         },
         "Floating point overflow",
         [] {
             Frm_Ecuacion->Ecuacion_edit->setText("x^2");
             Frm_Ecuacion->X_max->setText("15");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetFormula("x^2");
        Click(Ventana_ppal, "Inicializar");
        Tick();
        Click(Ventana_ppal, "Todo_boton");
        ASSERT_TRUE(Ventana_ppal->Timer1->isActive());
        row.breakIt();
        // The real timer: one failing tick, then no more.
        Ventana_ppal->Timer1->setInterval(1);
        QTRY_VERIFY_WITH_TIMEOUT(!Ventana_ppal->Timer1->isActive(), 5000);
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(Reports(), std::vector<QString>{QString::fromUtf8(row.message)});
        Ventana_ppal->Timer1->setInterval(500);

        // Mended, Correr runs again.
        row.mendIt();
        Click(Ventana_ppal, "Todo_boton");
        EXPECT_TRUE(Ventana_ppal->Timer1->isActive());
        const int before = Ventana_ppal->Timer1Tag();
        Tick();
        EXPECT_EQ(Ventana_ppal->Timer1Tag(), before + 1);
        EXPECT_TRUE(Reports().empty());
        Click(Ventana_ppal, "Todo_boton");
    }
}

// While the equation window is open, a run goes on ticking with the
// formula and the interval as last confirmed: what is typed there, a
// formula on its way to being correct, a preview in the plot window, a
// "Regresar" refused for a bound, never reaches a generation before
// "Regresar" accepts it.  Ticks come from the real timer, inside the
// window's own event loop.
TEST_F(GeneticTest, WhatIsTypedButNotConfirmedNeverRuns) {
    Type(Ventana_ppal, "Max_gen", "100000");
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Click(Ventana_ppal, "Todo_boton");
    ASSERT_TRUE(Ventana_ppal->Timer1->isActive());
    Ventana_ppal->Timer1->setInterval(1);
    // Some ticks more, all of them bred from the given formula and interval.
    auto ticks = [](int count, double low, double high) {
        const int target = Ventana_ppal->Timer1Tag() + count;
        for (int i = 0; i < 1000 && Ventana_ppal->Timer1Tag() < target; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_GE(Ventana_ppal->Timer1Tag(), target) << "the run ticks on";
        ASSERT_TRUE(Ventana_ppal->Timer1->isActive());
        for (int j = 1; j <= TamPoblacion; ++j) {
            EXPECT_GE(Poblacion[j].X, low) << j;
            EXPECT_LE(Poblacion[j].X, high) << j;
            EXPECT_EQ(Poblacion[j].Fitness, Poblacion[j].X * Poblacion[j].X) << "x^2 at " << Poblacion[j].X;
        }
        // The curve's points are singles.
        for (double x : Xs(Frm_evo_grafica->FastLineSeries1)) {
            EXPECT_GE(x, low - 1e-3);
            EXPECT_LE(x, high + 1e-3);
        }
    };

    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); },
               [&](QWidget* modal) {
                   ASSERT_EQ(modal, Frm_Ecuacion);
                   Type(Frm_Ecuacion, "X_min", "100");
                   Type(Frm_Ecuacion, "X_max", "115");
                   ticks(3, 0, 15);
                   // On the way to 2*x.
                   Type(Frm_Ecuacion, "Ecuacion_edit", "2x");
                   ticks(3, 0, 15);
                   EXPECT_EQ(Reports(), std::vector<QString>{}) << "no \"Error in Expression\" from a tick";
                   // The plot shows what is typed; the run does not use it.
                   Type(Frm_Ecuacion, "Ecuacion_edit", "x^3");
                   WhileModal([] { Click(Frm_Ecuacion, "Graficar"); },
                              [&](QWidget* plot) {
                                  ASSERT_EQ(plot, Frm_Grafica);
                                  const auto points = Frm_Grafica->Series1->points();
                                  ASSERT_EQ(points.size(), 101);
                                  EXPECT_EQ(points.front().x(), 100);
                                  EXPECT_EQ(points.back().y(), 115.0 * 115 * 115);
                                  ticks(2, 0, 15);
                                  Click(Frm_Grafica, "Cerrar");
                              });
                   ticks(2, 0, 15);
                   // Refused for a bound, after the formula was handed over.
                   Type(Frm_Ecuacion, "X_min", "abc");
                   Click(Frm_Ecuacion, "Salir");
                   EXPECT_EQ(Reports(), std::vector<QString>{"X Min: 'abc' is not a valid floating point value"});
                   ASSERT_TRUE(Frm_Ecuacion->isVisible());
                   ticks(2, 0, 15);
                   EXPECT_EQ(Reports(), std::vector<QString>{});
                   QTest::keyClick(Frm_Ecuacion, Qt::Key_Escape);
               });
    ASSERT_FALSE(Frm_Ecuacion->isVisible());
    ticks(2, 0, 15);

    // Confirmed with "Regresar": the next generations use it.
    WhileModal([] { Click(Ventana_ppal, "Ecuacion"); },
               [&](QWidget*) {
                   Type(Frm_Ecuacion, "X_min", "100");
                   Type(Frm_Ecuacion, "X_max", "115");
                   Click(Frm_Ecuacion, "Salir");
               });
    ASSERT_FALSE(Frm_Ecuacion->isVisible());
    ticks(2, 100, 115);
    Ventana_ppal->Timer1->stop();
    Ventana_ppal->Timer1->setInterval(500);
    EXPECT_EQ(Reports(), std::vector<QString>{});
}

TEST_F(GeneticTest, BadGeneracionesInCorrerLeavesTheTimerAlone) {
    Click(Ventana_ppal, "Inicializar");
    Tick();
    Type(Ventana_ppal, "Pro_cruce", "0.9");
    Type(Ventana_ppal, "Max_gen", "diez");
    Click(Ventana_ppal, "Todo_boton");
    EXPECT_EQ(Reports(), std::vector<QString>{"Generaciones: 'diez' is not a valid integer value"});
    EXPECT_FALSE(Ventana_ppal->Timer1->isActive()) << "not toggled";
    EXPECT_FALSE(Frm_evo_fitness->isVisible()) << "not shown";
    EXPECT_FLOAT_EQ(ProbCruce, 0.9f) << "the probabilities read before it stay in force";

    // A number the counter could never pass, or below 0, is refused before
    // anything is read, as the sizes are.
    for (const char* generations : {"2147483647", "-1"}) {
        SCOPED_TRACE(generations);
        Type(Ventana_ppal, "Pro_cruce", "0.8");
        Type(Ventana_ppal, "Max_gen", generations);
        for (const char* button : {"Todo_boton", "Inicializar"}) {
            Click(Ventana_ppal, button);
            const QString message =
                "Generaciones debe estar entre 0 y 2147483646; se escribió '" + QString::fromLatin1(generations) + "'.";
            EXPECT_EQ(Reports(), std::vector<QString>{message});
            EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
            EXPECT_FLOAT_EQ(ProbCruce, 0.9f) << button;
        }
    }
}

}  // namespace
