// Bad input in every field of every window, typed and clicked as a user
// does: for each row the exact message the user sees (or that none is
// shown), what the failed action leaves as it was, and that the program
// goes on working: a good "Inicializar" and its generation follow.
//
// Row texts and messages may hold '#', which stands for the decimal
// separator the fields do NOT take (',' under a '.' locale and the other
// way round), so that the rows hold under either kind of locale.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtCharts/QLineSeries>
#include <cstring>
#include <string>
#include <vector>

#include "app/Memo.h"
#include "expr/Express.h"
#include "gui_support.h"
#include "rtl/Convert.h"
#include "rtl/Random.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Grafica.h"
#include "row_name.h"

namespace {

// A row's text with '#' as the separator the fields refuse and '~' as the
// one they take.
QString Localised(const char* text) {
    QString s = QString::fromUtf8(text);
    s.replace(QLatin1Char('#'), QLatin1Char(tolvane::DecimalSeparator() == '.' ? ',' : '.'));
    s.replace(QLatin1Char('~'), QLatin1Char(tolvane::DecimalSeparator()));
    return s;
}

std::vector<QString> Message(const char* message) {
    if (!message) return {};
    return {Localised(message)};
}

// Puts a text into a field as a user would: typed when the keyboard can
// type it there, pasted otherwise (a tab, letters outside ASCII).  The
// field then shows `shown`, by default the text itself.
void Enter(QWidget* window, const char* name, const QString& text, const QString* shown = nullptr) {
    bool typable = true;
    for (QChar c : text) typable = typable && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (typable) {
        Type(window, name, text);
    } else {
        Paste(window, name, text);
    }
    EXPECT_EQ(Find<QLineEdit>(window, name)->text(), shown ? *shown : text) << "the field shows what was entered";
}

// What a failed action must leave as it was.
struct TRunState {
    bool timer;
    int counter;
    bool correr;
    QString memos;
    std::int32_t size, length;
    std::vector<char> population;

    static TRunState Now() {
        TRunState s;
        s.timer = Ventana_ppal->Timer1->isActive();
        s.counter = Ventana_ppal->Timer1Tag();
        s.correr = Ventana_ppal->Todo_boton->isEnabled();
        s.memos = Ventana_ppal->Memo1->toPlainText() + Ventana_ppal->Memo2->toPlainText() +
                  Ventana_ppal->Memo3->toPlainText() + Ventana_ppal->Memo4->toPlainText();
        s.size = TamPoblacion;
        s.length = LongCromosoma;
        s.population.resize(sizeof Poblacion);
        std::memcpy(s.population.data(), &Poblacion, sizeof Poblacion);
        return s;
    }
};

// An "Inicializar" that failed on its new population leaves no run: the
// timer stopped, the counter at 0, "Correr" disabled, the columns empty.
void ExpectRunAbandoned() {
    const TRunState after = TRunState::Now();
    EXPECT_FALSE(after.timer) << "timer";
    EXPECT_EQ(after.counter, 0) << "generation counter";
    EXPECT_FALSE(after.correr) << "\"Correr\"";
    EXPECT_EQ(after.memos, "") << "the columns are cleared";
}

void ExpectRunKept(const TRunState& before, bool populationKept) {
    const TRunState after = TRunState::Now();
    EXPECT_EQ(after.timer, before.timer) << "timer";
    EXPECT_EQ(after.counter, before.counter) << "generation counter";
    EXPECT_EQ(after.correr, before.correr) << "\"Correr\"";
    EXPECT_EQ(after.memos, before.memos) << "the columns show the last generation";
    if (populationKept) {
        EXPECT_EQ(after.size, before.size);
        EXPECT_EQ(after.length, before.length);
        EXPECT_TRUE(after.population == before.population) << "population";
    }
}

class BadInput : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        tolvane::ResetRandom();
        // The ticks are driven by hand; on a slow machine the real timer
        // must not add ticks of its own between two steps of a row.
        Ventana_ppal->Timer1->setInterval(24 * 3600 * 1000);
    }

    // "Inicializar" and its one generation, with no message.
    static void GoodRun() {
        Click(Ventana_ppal, "Inicializar");
        EXPECT_EQ(Reports(), std::vector<QString>{});
        EXPECT_TRUE(Ventana_ppal->Timer1->isActive());
        Tick();
        EXPECT_EQ(Reports(), std::vector<QString>{});
        EXPECT_EQ(Ventana_ppal->Timer1Tag(), 1);
        EXPECT_FALSE(Ventana_ppal->Timer1->isActive());
        EXPECT_EQ(Lines(Ventana_ppal->Memo1).size(), TamPoblacion);
        EXPECT_EQ(Lines(Ventana_ppal->Memo3).size(), 4);
    }

    // The equation window opened with " Ecuación"; body runs in it.
    static void InEquationWindow(const std::function<void()>& body) {
        ::InEquationWindow(body);
        ASSERT_FALSE(Frm_Ecuacion->isVisible());
    }

    // "Graficar" in the open equation window; the report and the number of
    // points the plot shows.
    static void ExpectPlot(const char* message, int points) {
        WhileModal([] { Click(Frm_Ecuacion, "Graficar"); },
                   [&](QWidget* modal) {
                       ASSERT_EQ(modal, Frm_Grafica);
                       EXPECT_EQ(Reports(), Message(message)) << "plot";
                       EXPECT_TRUE(Frm_Grafica->isVisible()) << "the plot stays open";
                       EXPECT_EQ(Frm_Grafica->Series1->count(), points) << "points plotted";
                       Click(Frm_Grafica, "Cerrar");
                   });
        EXPECT_TRUE(Frm_Ecuacion->isVisible()) << "back in the equation window";
    }

    // The formula and the interval, typed and handed over with "Regresar".
    static void SetEquation(const char* formula, const char* xMin, const char* xMax) {
        InEquationWindow([&] {
            Type(Frm_Ecuacion, "Ecuacion_edit", formula);
            Type(Frm_Ecuacion, "X_min", xMin);
            Type(Frm_Ecuacion, "X_max", xMax);
            Click(Frm_Ecuacion, "Salir");
        });
        EXPECT_EQ(Reports(), std::vector<QString>{});
    }

    static void HideCharts() {
        Frm_evo_fitness->hide();
        Frm_evo_grafica->hide();
    }
};

// ---------------------------------------------------------------------------
// The five fields of the main window

struct FieldRow {
    const char* name;           // the test's name
    const char* field;          // the edit
    const char* text;           // what the user enters
    const char* atInicializar;  // the message "Inicializar" shows; null: none
    const char* atCorrer;       // the same for "Correr"; null: none
};

void PrintTo(const FieldRow& row, std::ostream* out) { *out << row.field << " = '" << row.text << "'"; }

// Messages naming the text typed.
#define NOT_INTEGER(t) "'" t "' is not a valid integer value"
#define NOT_REAL(t) "'" t "' is not a valid floating point value"
#define POPULATION(t) "Tamaño Población debe estar entre 1 y 100; se escribió '" t "'."
#define LENGTH(t) "Tamaño cadena debe estar entre 2 y 10; se escribió '" t "'."
#define CROSSING(t) "Pro Cruce debe estar entre 0 y 1; se escribió '" t "'."
#define MUTATION(t) "Pro Mut debe estar entre 0 y 1; se escribió '" t "'."
#define GENERATIONS(t) "Generaciones debe estar entre 0 y 2147483646; se escribió '" t "'."
#define HUGE_INTEGER "99999999999999999999"
// A conversion's message, after the caption of the field it read.
#define AT_POPULATION(message) "Tamaño Población: " message
#define AT_LENGTH(message) "Tamaño cadena: " message
#define AT_CROSSING(message) "Pro Cruce: " message
#define AT_MUTATION(message) "Pro Mut: " message
#define AT_GENERATIONS(message) "Generaciones: " message

// "Correr" reads neither size: it runs on with the population it has.
const FieldRow kFieldRows[] = {
    {"PopulationEmpty", "No_ind", "", AT_POPULATION(NOT_INTEGER("")), nullptr},
    {"PopulationBlanks", "No_ind", "   ", AT_POPULATION(NOT_INTEGER("   ")), nullptr},
    {"PopulationLetters", "No_ind", "seis", AT_POPULATION(NOT_INTEGER("seis")), nullptr},
    {"PopulationOneE999", "No_ind", "1e999", AT_POPULATION(NOT_INTEGER("1e999")), nullptr},
    {"PopulationNan", "No_ind", "nan", AT_POPULATION(NOT_INTEGER("nan")), nullptr},
    {"PopulationInf", "No_ind", "inf", AT_POPULATION(NOT_INTEGER("inf")), nullptr},
    {"PopulationMinusZero", "No_ind", "-0", POPULATION("-0"), nullptr},
    {"PopulationOtherSeparator", "No_ind", "1#5", AT_POPULATION(NOT_INTEGER("1#5")), nullptr},
    {"PopulationHugeInteger", "No_ind", HUGE_INTEGER, AT_POPULATION(NOT_INTEGER(HUGE_INTEGER)), nullptr},
    {"PopulationZero", "No_ind", "0", POPULATION("0"), nullptr},
    {"PopulationOne", "No_ind", "1", nullptr, nullptr},
    {"Population11", "No_ind", "11", nullptr, nullptr},
    {"Population100", "No_ind", "100", nullptr, nullptr},
    {"Population101", "No_ind", "101", POPULATION("101"), nullptr},
    {"PopulationMinus5", "No_ind", "-5", POPULATION("-5"), nullptr},
    {"PopulationLatin1Letter", "No_ind", "é", AT_POPULATION(NOT_INTEGER("é")), nullptr},

    {"LengthEmpty", "Tam_cad", "", AT_LENGTH(NOT_INTEGER("")), nullptr},
    {"LengthBlanks", "Tam_cad", "   ", AT_LENGTH(NOT_INTEGER("   ")), nullptr},
    {"LengthLetters", "Tam_cad", "cuatro", AT_LENGTH(NOT_INTEGER("cuatro")), nullptr},
    {"LengthOneE999", "Tam_cad", "1e999", AT_LENGTH(NOT_INTEGER("1e999")), nullptr},
    {"LengthNan", "Tam_cad", "nan", AT_LENGTH(NOT_INTEGER("nan")), nullptr},
    {"LengthInf", "Tam_cad", "inf", AT_LENGTH(NOT_INTEGER("inf")), nullptr},
    {"LengthMinusZero", "Tam_cad", "-0", LENGTH("-0"), nullptr},
    {"LengthOtherSeparator", "Tam_cad", "1#5", AT_LENGTH(NOT_INTEGER("1#5")), nullptr},
    {"LengthHugeInteger", "Tam_cad", HUGE_INTEGER, AT_LENGTH(NOT_INTEGER(HUGE_INTEGER)), nullptr},
    {"LengthZero", "Tam_cad", "0", LENGTH("0"), nullptr},
    {"LengthOne", "Tam_cad", "1", LENGTH("1"), nullptr},
    {"LengthTwo", "Tam_cad", "2", nullptr, nullptr},
    {"LengthTen", "Tam_cad", "10", nullptr, nullptr},
    {"Length11", "Tam_cad", "11", LENGTH("11"), nullptr},
    {"Length101", "Tam_cad", "101", LENGTH("101"), nullptr},
    {"LengthMinus5", "Tam_cad", "-5", LENGTH("-5"), nullptr},

    // A probability is a real of single precision; values outside 0..1,
    // 1e999 among them, are refused by both buttons.
    {"CrossingEmpty", "Pro_cruce", "", AT_CROSSING(NOT_REAL("")), AT_CROSSING(NOT_REAL(""))},
    {"CrossingBlanks", "Pro_cruce", "   ", AT_CROSSING(NOT_REAL("   ")), AT_CROSSING(NOT_REAL("   "))},
    {"CrossingLetters", "Pro_cruce", "alta", AT_CROSSING(NOT_REAL("alta")), AT_CROSSING(NOT_REAL("alta"))},
    {"CrossingOneE999", "Pro_cruce", "1e999", CROSSING("1e999"), CROSSING("1e999")},
    {"CrossingNan", "Pro_cruce", "nan", AT_CROSSING(NOT_REAL("nan")), AT_CROSSING(NOT_REAL("nan"))},
    {"CrossingInf", "Pro_cruce", "inf", AT_CROSSING(NOT_REAL("inf")), AT_CROSSING(NOT_REAL("inf"))},
    {"CrossingMinusZero", "Pro_cruce", "-0", nullptr, nullptr},
    {"CrossingOtherSeparator", "Pro_cruce", "0#6", AT_CROSSING(NOT_REAL("0#6")), AT_CROSSING(NOT_REAL("0#6"))},
    {"CrossingHugeInteger", "Pro_cruce", HUGE_INTEGER, CROSSING(HUGE_INTEGER), CROSSING(HUGE_INTEGER)},
    {"CrossingZero", "Pro_cruce", "0", nullptr, nullptr},
    {"CrossingOne", "Pro_cruce", "1", nullptr, nullptr},
    {"CrossingJustAboveOne", "Pro_cruce", "1~0000001", CROSSING("1~0000001"), CROSSING("1~0000001")},
    {"CrossingJustBelowZero", "Pro_cruce", "-0~0000001", CROSSING("-0~0000001"), CROSSING("-0~0000001")},
    {"CrossingOneAndAHalf", "Pro_cruce", "1~5", CROSSING("1~5"), CROSSING("1~5")},
    {"Crossing101", "Pro_cruce", "101", CROSSING("101"), CROSSING("101")},
    {"CrossingMinus5", "Pro_cruce", "-5", CROSSING("-5"), CROSSING("-5")},
    {"CrossingEmoji", "Pro_cruce", "\xF0\x9F\x98\x80", AT_CROSSING(NOT_REAL("\xF0\x9F\x98\x80")),
     AT_CROSSING(NOT_REAL("\xF0\x9F\x98\x80"))},

    {"MutationEmpty", "Pro_mut", "", AT_MUTATION(NOT_REAL("")), AT_MUTATION(NOT_REAL(""))},
    {"MutationBlanks", "Pro_mut", "   ", AT_MUTATION(NOT_REAL("   ")), AT_MUTATION(NOT_REAL("   "))},
    {"MutationLetters", "Pro_mut", "poca", AT_MUTATION(NOT_REAL("poca")), AT_MUTATION(NOT_REAL("poca"))},
    {"MutationOneE999", "Pro_mut", "1e999", MUTATION("1e999"), MUTATION("1e999")},
    {"MutationNan", "Pro_mut", "nan", AT_MUTATION(NOT_REAL("nan")), AT_MUTATION(NOT_REAL("nan"))},
    {"MutationInf", "Pro_mut", "inf", AT_MUTATION(NOT_REAL("inf")), AT_MUTATION(NOT_REAL("inf"))},
    {"MutationMinusZero", "Pro_mut", "-0", nullptr, nullptr},
    {"MutationOtherSeparator", "Pro_mut", "0#033", AT_MUTATION(NOT_REAL("0#033")), AT_MUTATION(NOT_REAL("0#033"))},
    {"MutationHugeInteger", "Pro_mut", HUGE_INTEGER, MUTATION(HUGE_INTEGER), MUTATION(HUGE_INTEGER)},
    {"MutationZero", "Pro_mut", "0", nullptr, nullptr},
    {"MutationOne", "Pro_mut", "1", nullptr, nullptr},
    {"MutationJustAboveOne", "Pro_mut", "1~0000001", MUTATION("1~0000001"), MUTATION("1~0000001")},
    {"MutationJustBelowZero", "Pro_mut", "-0~0000001", MUTATION("-0~0000001"), MUTATION("-0~0000001")},
    {"MutationTwo", "Pro_mut", "2", MUTATION("2"), MUTATION("2")},
    {"Mutation101", "Pro_mut", "101", MUTATION("101"), MUTATION("101")},
    {"MutationMinus5", "Pro_mut", "-5", MUTATION("-5"), MUTATION("-5")},
    {"MutationTinyUnderflowsToZero", "Pro_mut", "1e-999", nullptr, nullptr},

    {"GenerationsEmpty", "Max_gen", "", AT_GENERATIONS(NOT_INTEGER("")), AT_GENERATIONS(NOT_INTEGER(""))},
    {"GenerationsBlanks", "Max_gen", "   ", AT_GENERATIONS(NOT_INTEGER("   ")), AT_GENERATIONS(NOT_INTEGER("   "))},
    {"GenerationsLetters", "Max_gen", "diez", AT_GENERATIONS(NOT_INTEGER("diez")), AT_GENERATIONS(NOT_INTEGER("diez"))},
    {"GenerationsOneE999", "Max_gen", "1e999", AT_GENERATIONS(NOT_INTEGER("1e999")),
     AT_GENERATIONS(NOT_INTEGER("1e999"))},
    {"GenerationsNan", "Max_gen", "nan", AT_GENERATIONS(NOT_INTEGER("nan")), AT_GENERATIONS(NOT_INTEGER("nan"))},
    {"GenerationsInf", "Max_gen", "inf", AT_GENERATIONS(NOT_INTEGER("inf")), AT_GENERATIONS(NOT_INTEGER("inf"))},
    {"GenerationsMinusZero", "Max_gen", "-0", nullptr, nullptr},
    {"GenerationsOtherSeparator", "Max_gen", "1#5", AT_GENERATIONS(NOT_INTEGER("1#5")),
     AT_GENERATIONS(NOT_INTEGER("1#5"))},
    {"GenerationsHugeInteger", "Max_gen", HUGE_INTEGER, AT_GENERATIONS(NOT_INTEGER(HUGE_INTEGER)),
     AT_GENERATIONS(NOT_INTEGER(HUGE_INTEGER))},
    // The counter must be able to pass the number for a run to end.
    {"GenerationsLargest", "Max_gen", "2147483646", nullptr, nullptr},
    {"GenerationsBeyondTheCounter", "Max_gen", "2147483647", GENERATIONS("2147483647"), GENERATIONS("2147483647")},
    {"GenerationsZero", "Max_gen", "0", nullptr, nullptr},
    {"Generations101", "Max_gen", "101", nullptr, nullptr},
    {"GenerationsMinusOne", "Max_gen", "-1", GENERATIONS("-1"), GENERATIONS("-1")},
    {"GenerationsMinus5", "Max_gen", "-5", GENERATIONS("-5"), GENERATIONS("-5")},
};

class MainWindowField : public BadInput, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(MainWindowField, InicializarAndCorrer) {
    const FieldRow& row = GetParam();
    auto* edit = Find<QLineEdit>(Ventana_ppal, row.field);
    const QString good = edit->text();
    GoodRun();

    // "Inicializar": refused before anything changes, or a run with the value.
    const TRunState before = TRunState::Now();
    Enter(Ventana_ppal, row.field, Localised(row.text));
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Reports(), Message(row.atInicializar)) << "Inicializar";
    if (row.atInicializar) {
        ExpectRunKept(before, true);
        EXPECT_EQ(edit->text(), Localised(row.text)) << "the text stays, to be corrected";
    } else {
        EXPECT_TRUE(Ventana_ppal->Timer1->isActive());
        EXPECT_EQ(Ventana_ppal->Timer1Tag(), 0);
        Tick();
        EXPECT_EQ(Reports(), std::vector<QString>{}) << "a generation with the value";
        EXPECT_EQ(Ventana_ppal->Timer1Tag(), 1);
        EXPECT_EQ(Lines(Ventana_ppal->Memo1).size(), TamPoblacion);
    }

    // "Correr" after a good first generation: refused before the chart
    // windows are shown and before the timer is toggled.
    {
        Enter(Ventana_ppal, row.field, good);
        GoodRun();
        const TRunState stopped = TRunState::Now();
        Enter(Ventana_ppal, row.field, Localised(row.text));
        Click(Ventana_ppal, "Todo_boton");
        EXPECT_EQ(Reports(), Message(row.atCorrer)) << "Correr";
        if (row.atCorrer) {
            ExpectRunKept(stopped, true);
            EXPECT_FALSE(Frm_evo_fitness->isVisible());
            EXPECT_FALSE(Frm_evo_grafica->isVisible());
        } else {
            EXPECT_TRUE(Ventana_ppal->Timer1->isActive());
            EXPECT_TRUE(Frm_evo_fitness->isVisible());
            Tick();
            EXPECT_EQ(Reports(), std::vector<QString>{}) << "a generation with the value";
            EXPECT_EQ(Ventana_ppal->Timer1Tag(), 2);
            EXPECT_EQ(TamPoblacion, stopped.size) << "only Inicializar reads the sizes";
            EXPECT_EQ(LongCromosoma, stopped.length) << "only Inicializar reads the sizes";
            // The run goes on while the counter does not exceed the number
            // of generations.
            EXPECT_EQ(Ventana_ppal->Timer1->isActive(), 2 <= MaxGeneraciones);
            HideCharts();
        }
    }

    // The program goes on working.
    Enter(Ventana_ppal, row.field, good);
    GoodRun();
}

INSTANTIATE_TEST_SUITE_P(Rows, MainWindowField, ::testing::ValuesIn(kFieldRows), RowName<FieldRow>);

// ---------------------------------------------------------------------------
// The formula of the equation window

struct FormulaRow {
    const char* name;
    QString text;
    const char* atRegresar;     // the message "Regresar" shows; null: none, the window closes
    const char* atPlot;         // the message the plot shows on opening
    int points;                 // points plotted before the error (101: all)
    const char* atInicializar;  // the message "Inicializar" shows once the window has closed
};

void PrintTo(const FormulaRow& row, std::ostream* out) { *out << row.name; }

QString Repeat(const char* piece, int times) {
    QString s;
    for (int i = 0; i < times; ++i) s += QString::fromUtf8(piece);
    return s;
}

constexpr const char* kRefused = "Error in Expression";
constexpr const char* kOverflow = "Floating point overflow";
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

const FormulaRow kFormulaRows[] = {
    {"Empty", "", kRefused, kRefused, 0, nullptr},
    {"Blanks", "   ", kRefused, kRefused, 0, nullptr},
    {"Letters", "hola", kRefused, kRefused, 0, nullptr},
    // Beyond a double and a single, within the engine's extended range:
    // accepted, then too large for the curve and for a fitness.
    {"OneE999", "1e999", nullptr, kOverflow, 0, kOverflow},
    // Every fitness fits a double, their sum does not.
    {"SumBeyondADouble", "1e308", nullptr, kOverflow, 0, kOverflow},
    // Beyond the extended range: no number of the formula language.
    {"BeyondTheExtendedRange", "1e99999", kRefused, kRefused, 0, nullptr},
    {"Nan", "nan", kRefused, kRefused, 0, nullptr},
    {"Inf", "inf", kRefused, kRefused, 0, nullptr},
    {"MinusZero", "-0", nullptr, nullptr, 101, nullptr},
    // Numbers in a formula take the point whatever the locale.
    {"CommaSeparator", "1,5*x", kRefused, kRefused, 0, nullptr},
    {"HugeInteger", HUGE_INTEGER, nullptr, nullptr, 101, nullptr},
    {"Zero", "0", nullptr, nullptr, 101, nullptr},
    // 300 characters: only the first 255 count, and they are a formula
    // (x^2+1.000...0); the whole text is not (...0**2...).
    {"ThreeHundredCharacters", "x^2+1." + Repeat("0", 249) + "**2" + Repeat("0", 42), nullptr, nullptr, 101, nullptr},
    // 300 characters of additions: more than 30 nested, too deep to translate.
    {"ThreeHundredCharactersOfAdditions", Repeat("x+", 150), kRefused, kRefused, 0, nullptr},
    // Pasted line breaks and tabs are blanks, as the field shows them.
    {"Tab", "x^2\t+1", nullptr, nullptr, 101, nullptr},
    {"LineBreak", "x^2\n+1000", nullptr, nullptr, 101, nullptr},
    {"CarriageReturnLineBreak", "x^2\r\n-x", nullptr, nullptr, 101, nullptr},
    {"OnlyLineBreaksAndTabs", "\r\n\t", kRefused, kRefused, 0, nullptr},
    // é is a Latin-1 letter (one byte) but not one of the formula's.
    {"LatinLetter", QString::fromUtf8("2*é"), kRefused, kRefused, 0, nullptr},
    {"Emoji", "x+" + kEmoji, kRefused, kRefused, 0, nullptr},
    // The 255-character cut falls between the two halves of the emoji.
    {"EmojiCutInHalf", Repeat("x+", 127) + kEmoji, kRefused, kRefused, 0, nullptr},
    // 1 at x = 0, beyond a single from x = 0.15 (the second point) on and
    // beyond a double from x = 1 (every individual but one at 0).
    {"OverflowAtSomeX", "exp(x*1000)", nullptr, kOverflow, 1, kOverflow},
};

class EquationFormula : public BadInput, public ::testing::WithParamInterface<FormulaRow> {};

TEST_P(EquationFormula, RegresarPlotAndInicializar) {
    const FormulaRow& row = GetParam();
    // The formula field takes line breaks and tabs as the blanks it shows
    // them as.
    const QString shown = QString(row.text).replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    GoodRun();
    const TRunState before = TRunState::Now();

    InEquationWindow([&] {
        Enter(Frm_Ecuacion, "Ecuacion_edit", row.text, &shown);
        ExpectPlot(row.atPlot, row.points);
        Click(Frm_Ecuacion, "Salir");
        EXPECT_EQ(Reports(), Message(row.atRegresar)) << "Regresar";
        if (row.atRegresar) {
            EXPECT_TRUE(Frm_Ecuacion->isVisible()) << "stays open to be corrected";
            EXPECT_EQ(Frm_Ecuacion->Ecuacion_edit->text(), shown);
            EXPECT_EQ(Ventana_ppal->Express1->Expression(), "x^2") << "the last accepted formula";
            EXPECT_EQ(Ventana_ppal->Express1->Compiled(), nullptr);
            QTest::keyClick(Frm_Ecuacion, Qt::Key_Escape);
        }
        EXPECT_FALSE(Frm_Ecuacion->isVisible());
    });
    if (row.atRegresar) {
        // Escape put back the formula the window opened with.
        EXPECT_EQ(Frm_Ecuacion->Ecuacion_edit->text(), "x^2");
    } else {
        const QString handed = shown.left(255);
        EXPECT_EQ(Ventana_ppal->Express1->Expression(), handed);
    }

    // "Inicializar" reads the text that the window kept: the accepted one.
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Reports(), Message(row.atInicializar)) << "Inicializar";
    if (row.atInicializar) {
        // A refused formula stops it before the population and keeps the
        // run; an overflow while scoring stops it after, and ends the run.
        if (row.atInicializar == kRefused)
            ExpectRunKept(before, true);
        else
            ExpectRunAbandoned();
    } else {
        Tick();
        EXPECT_EQ(Reports(), std::vector<QString>{}) << "a generation with the formula";
        EXPECT_EQ(Ventana_ppal->Timer1Tag(), 1);
    }

    SetEquation("x^2", "0", "15");
    GoodRun();
}

INSTANTIATE_TEST_SUITE_P(Rows, EquationFormula, ::testing::ValuesIn(kFormulaRows), RowName<FormulaRow>);

// ---------------------------------------------------------------------------
// X Min and X Max of the equation window

struct IntervalRow {
    const char* name;
    const char* xMin;
    const char* xMax;
    const char* atPlot;         // the message the plot shows on opening
    int points;                 // points plotted before the error (101: all)
    const char* atTick;         // the message of a tick of a run with these bounds in force
    const char* atRegresar;     // the message "Regresar" shows; null: none, the window closes
    const char* atInicializar;  // the message "Inicializar" shows once the window has closed
};

void PrintTo(const IntervalRow& row, std::ostream* out) { *out << row.name; }

#define BAD_MIN(t) "X Min: '" t "' is not a valid floating point value"
#define BAD_MAX(t) "X Max: '" t "' is not a valid floating point value"

// A bound that does not convert keeps the window open at "Regresar"; Escape
// then puts back the bounds the window opened with, so "Inicializar" runs.
const IntervalRow kIntervalRows[] = {
    {"MinEmpty", "", "15", BAD_MIN(""), 0, NOT_REAL(""), BAD_MIN(""), nullptr},
    {"MinBlanks", "   ", "15", BAD_MIN("   "), 0, NOT_REAL("   "), BAD_MIN("   "), nullptr},
    {"MinLetters", "cero", "15", BAD_MIN("cero"), 0, NOT_REAL("cero"), BAD_MIN("cero"), nullptr},
    {"MinNan", "nan", "15", BAD_MIN("nan"), 0, NOT_REAL("nan"), BAD_MIN("nan"), nullptr},
    {"MaxInf", "0", "inf", BAD_MAX("inf"), 0, NOT_REAL("inf"), BAD_MAX("inf"), nullptr},
    {"MaxOtherSeparator", "0", "15#5", BAD_MAX("15#5"), 0, NOT_REAL("15#5"), BAD_MAX("15#5"), nullptr},
    {"MaxEmoji", "0", "\xF0\x9F\x98\x80", BAD_MAX("\xF0\x9F\x98\x80"), 0, NOT_REAL("\xF0\x9F\x98\x80"),
     BAD_MAX("\xF0\x9F\x98\x80"), nullptr},
    {"BothBad", "abc", "", BAD_MIN("abc"), 0, NOT_REAL("abc"), BAD_MIN("abc"), nullptr},
    {"MaxInTheLocalesNotation", "0", "15~5", nullptr, 101, nullptr, nullptr, nullptr},
    // Converts, but fits neither the plot's single nor the decoding's
    // double: refused where it is typed, as inf and nan are.
    {"MaxOneE999", "0", "1e999", kOverflow, 0, kOverflow, BAD_MAX("1e999"), nullptr},
    {"MinOneE309", "1e309", "15", kOverflow, 0, kOverflow, BAD_MIN("1e309"), nullptr},
    {"MinMinusOneE309", "-1e309", "15", kOverflow, 0, kOverflow, BAD_MIN("-1e309"), nullptr},
    {"MaxOneE309", "0", "1e309", kOverflow, 0, kOverflow, BAD_MAX("1e309"), nullptr},
    {"MaxMinusOneE309", "0", "-1e309", kOverflow, 0, kOverflow, BAD_MAX("-1e309"), nullptr},
    // The largest double is a bound; x^2 beyond a double is the fitness's
    // overflow, not the bound's.
    {"MaxLargestDouble", "0", "1~7976931348623157e308", kOverflow, 0, kOverflow, nullptr, kOverflow},
    {"MinMinusZero", "-0", "15", nullptr, 101, nullptr, nullptr, nullptr},
    // x^2 beyond a single from x = 1.9e19 on: the plot stops at its 20th
    // point, and so does the curve of every tick; the fitness, a double,
    // holds it.
    {"MaxHugeInteger", "0", HUGE_INTEGER, kOverflow, 19, kOverflow, nullptr, nullptr},
    {"MinAboveMax", "15", "0", nullptr, 101, nullptr, nullptr, nullptr},
    {"EqualBounds", "5", "5", nullptr, 101, nullptr, nullptr, nullptr},
    {"ZeroWidth", "0", "0", nullptr, 101, nullptr, nullptr, nullptr},
    {"NegativeInterval", "-5", "-1", nullptr, 101, nullptr, nullptr, nullptr},
    {"FarApart", "-1e308", "1e308", kOverflow, 0, kOverflow, nullptr, kOverflow},
};

class EquationInterval : public BadInput, public ::testing::WithParamInterface<IntervalRow> {};

TEST_P(EquationInterval, PlotRunAndInicializar) {
    const IntervalRow& row = GetParam();
    GoodRun();

    // A run under way ticks on while the window is open, with the bounds
    // as last confirmed: what is typed takes effect at "Regresar".
    Click(Ventana_ppal, "Todo_boton");
    EXPECT_EQ(Reports(), std::vector<QString>{}) << "Correr";
    ASSERT_TRUE(Ventana_ppal->Timer1->isActive());
    HideCharts();

    InEquationWindow([&] {
        Enter(Frm_Ecuacion, "X_min", Localised(row.xMin));
        Enter(Frm_Ecuacion, "X_max", Localised(row.xMax));
        ExpectPlot(row.atPlot, row.points);
        Tick();
        EXPECT_EQ(Reports(), std::vector<QString>{}) << "tick";
        EXPECT_EQ(Ventana_ppal->Timer1Tag(), 2);
        EXPECT_TRUE(Ventana_ppal->Timer1->isActive());
        for (int j = 1; j <= TamPoblacion; ++j) {
            EXPECT_GE(Poblacion[j].X, 0) << j;
            EXPECT_LE(Poblacion[j].X, 15) << j;
        }

        Click(Frm_Ecuacion, "Salir");
        EXPECT_EQ(Reports(), Message(row.atRegresar)) << "Regresar";
        if (row.atRegresar) {
            EXPECT_TRUE(Frm_Ecuacion->isVisible()) << "stays open to be corrected";
            EXPECT_EQ(Frm_Ecuacion->X_min->text(), Localised(row.xMin));
            EXPECT_EQ(Frm_Ecuacion->X_max->text(), Localised(row.xMax));
            QTest::keyClick(Frm_Ecuacion, Qt::Key_Escape);
        }
        EXPECT_FALSE(Frm_Ecuacion->isVisible());
    });
    if (row.atRegresar) {
        EXPECT_EQ(Frm_Ecuacion->X_min->text(), "0") << "put back by Escape";
        EXPECT_EQ(Frm_Ecuacion->X_max->text(), "15") << "put back by Escape";
    }
    // The bounds in force once the window has closed.
    const char* atLaterTicks = row.atRegresar ? nullptr : row.atTick;

    const TRunState before = TRunState::Now();
    Click(Ventana_ppal, "Inicializar");
    EXPECT_EQ(Reports(), Message(row.atInicializar)) << "Inicializar";
    if (row.atInicializar) {
        // The bounds are read while the new population is decoded: the
        // failed population ends the run.
        (void)before;
        ExpectRunAbandoned();
    } else {
        Tick();
        EXPECT_EQ(Reports(), Message(atLaterTicks)) << "first tick";
    }

    SetEquation("x^2", "0", "15");
    GoodRun();
}

// Bounds whose distance exceeds a double: every decoded value still lies
// between them, and none shows as an infinity.
TEST_F(BadInput, BoundsFartherApartThanADoubleDecodeInsideTheInterval) {
    SetEquation("1", "-1e308", "1e308");
    // The curve is drawn in single precision and cannot take such bounds.
    QTest::mouseClick(Ventana_ppal->Mostrar, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_FALSE(Ventana_ppal->Mostrar->isChecked());
    Click(Ventana_ppal, "Inicializar");
    Tick();
    EXPECT_EQ(Reports(), std::vector<QString>{});
    EXPECT_EQ(Ventana_ppal->Timer1Tag(), 1);
    EXPECT_FALSE(Ventana_ppal->Memo4->toPlainText().contains("INF"));
    EXPECT_FALSE(Ventana_ppal->Memo4->toPlainText().contains("NAN"));
    for (int j = 1; j <= TamPoblacion + 1; ++j) {
        EXPECT_GE(Poblacion[j].X, -1e308) << j;
        EXPECT_LE(Poblacion[j].X, 1e308) << j;
    }
    TCromosoma ends{};
    LongCromosoma = 10;
    EXPECT_EQ(AlgoritmoGenetico.decod(ends), -1e308);
    for (int i = 1; i <= 10; ++i) ends[i] = true;
    EXPECT_EQ(AlgoritmoGenetico.decod(ends), 1e308);

    SetEquation("x^2", "0", "15");
    QTest::mouseClick(Ventana_ppal->Mostrar, Qt::LeftButton, {}, QPoint(5, 5));
    GoodRun();
}

// A new run whose first generation fails (its population scored, its
// offspring's sum beyond a double) is no run either: nothing of the run
// before it stays in the columns to be run on.  With the seed 0 the
// population of x on -1e308 .. 1e308 sums within a double and its first
// offspring do not.
TEST_F(BadInput, ARunWhoseFirstGenerationFailsIsGivenUp) {
    Type(Ventana_ppal, "Semilla", "0");
    GoodRun();
    SetEquation("x", "-1e308", "1e308");
    Click(Ventana_ppal, "Inicializar");
    ASSERT_EQ(Reports(), std::vector<QString>{}) << "Inicializar";
    ASSERT_TRUE(Ventana_ppal->Timer1->isActive());
    Tick();
    EXPECT_EQ(Reports(), Message(kOverflow)) << "the first tick";
    ExpectRunAbandoned();
    // There is no run to copy either ("Copiar orden", with its keys).
    Activate(Ventana_ppal);
    bool copied = false;  // the message of a command copied, closed so that the test goes on
    QTimer::singleShot(0, qApp, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            copied = true;
            CloseModal(modal);
        }
    });
    QTest::keyClick(Ventana_ppal->Max_gen, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(copied);
    EXPECT_EQ(Reports(), Message("No hay corrida que repetir: pulse Inicializar."));

    SetEquation("x^2", "0", "15");
    GoodRun();
}

INSTANTIATE_TEST_SUITE_P(Rows, EquationInterval, ::testing::ValuesIn(kIntervalRows), RowName<IntervalRow>);

}  // namespace
