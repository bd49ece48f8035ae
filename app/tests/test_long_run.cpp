// A long run at the largest settings (100 individuals of 10 genes): 10,000
// generations by default, driven through the tick handler, with the formula
// and the interval changed every 250 generations as a user might change
// them during a run.  No error may be reported, the
// formula engine's heap must stay flat (every compile of a formula holds as
// many steps and slots as the first compile of the same formula did), and
// the run must end where the number of generations says.
//
// The fitness chart gains two points per generation, by design, for as long
// as its check box is ticked; it is ticked for the first phase only, so that
// its growth does not hide a leak (and does not make the run's time grow
// with the square of its length).  The curve window is drawn at every
// generation throughout.
//
// TOLVANE_LONG_RUN_GENERATIONS sets another length (e.g. a shorter run
// under valgrind).  The peak memory at generation 100 and at the end is
// printed for the record; nothing is asserted about it or about time.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "app/Memo.h"
#include "expr/Build.h"
#include "expr/Express.h"
#include "gui_support.h"
#include "rtl/Random.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"

namespace {

struct TPhase {
    const char* formula;
    const char* xMin;
    const char* xMax;
};

// Formulas of different shapes (powers, functions, a product, constants)
// on intervals that make them grow, fall, vanish or stay at 0 (ln(x+1)
// on [-5, -1] is undefined or negative everywhere: every fitness is 0).
const TPhase kPhases[] = {
    {"x^2", "0", "15"},      {"sin(x)*x", "-10", "10"}, {"exp(-x)*100", "0", "5"}, {"ln(x+1)", "1", "100"},
    {"abs(x-3)", "-2", "8"}, {"ln(x+1)", "-5", "-1"},   {"x^2", "15", "0"},        {"sqrt(x)*cos(x/3)+2*pi", "0", "40"},
};
constexpr int kPhaseLength = 250;

int Generations() {
    if (const char* text = std::getenv("TOLVANE_LONG_RUN_GENERATIONS"); text && *text) return std::atoi(text);
    return 10000;
}

// A line of /proc/self/status in kB ("VmHWM" is the peak resident size).
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return std::atol(line.c_str() + prefix.size());
    return -1;
}

std::uint64_t LiveSteps() {
    const auto c = tolvane::EngineHeapCounts();
    return c.StepsAllocated - c.StepsFreed;
}

std::uint64_t LiveSlots() {
    const auto c = tolvane::EngineHeapCounts();
    return c.SlotsAllocated - c.SlotsFreed;
}

class LongRun : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        tolvane::ResetRandom();
        // Ticks come from the loop below, not from the clock.
        Ventana_ppal->Timer1->setInterval(24 * 3600 * 1000);
    }

    static void SetPhase(const TPhase& phase) { SetFormula(phase.formula, phase.xMin, phase.xMax); }
};

TEST_F(LongRun, LargestSettingsChangingFormulaAndInterval) {
    const int generations = Generations();
    ASSERT_GE(generations, 2);
    Type(Ventana_ppal, "No_ind", "100");
    Type(Ventana_ppal, "Tam_cad", "10");
    // The tick that makes the counter exceed this is the last one.
    Type(Ventana_ppal, "Max_gen", QString::number(generations - 1));
    SetPhase(kPhases[0]);

    Click(Ventana_ppal, "Inicializar");
    Tick();
    ASSERT_EQ(Reports(), std::vector<QString>{});
    ASSERT_FALSE(Ventana_ppal->Timer1->isActive());
    Click(Ventana_ppal, "Todo_boton");  // shows the two chart windows and runs
    ASSERT_TRUE(Ventana_ppal->Timer1->isActive());
    ASSERT_TRUE(Frm_evo_fitness->isVisible());

    // The engine's live blocks with each formula compiled, as first seen.
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> liveByFormula;
    liveByFormula[kPhases[0].formula] = {LiveSteps(), LiveSlots()};

    const auto start = std::chrono::steady_clock::now();
    long peakAt100 = -1;
    int phase = 0;
    for (int generation = 2; generation <= generations; ++generation) {
        if (generation % kPhaseLength == 0) {
            phase = generation / kPhaseLength % static_cast<int>(std::size(kPhases));
            SetPhase(kPhases[phase]);
            if (Ventana_ppal->Mostrar_Fitness->isChecked())
                QTest::mouseClick(Ventana_ppal->Mostrar_Fitness, Qt::LeftButton, {}, QPoint(5, 5));
        }
        if (!Ventana_ppal->Timer1->isActive()) {
            const std::vector<QString> reports = Reports();
            FAIL() << "stopped early, at generation " << generation - 1 << ": "
                   << (reports.empty() ? std::string("no report") : reports.front().toStdString());
        }
        Tick();
        QCoreApplication::processEvents();  // paints, layouts and reports, as between real ticks
        ASSERT_EQ(Ventana_ppal->Timer1Tag(), generation);
        if (generation % kPhaseLength == kPhaseLength - 1 || generation == generations) {
            ASSERT_EQ(Reports(), std::vector<QString>{}) << "generation " << generation;
            // The tick compiled the phase's formula for the curve.
            const std::string formula = kPhases[phase].formula;
            const std::pair<std::uint64_t, std::uint64_t> live{LiveSteps(), LiveSlots()};
            auto seen = liveByFormula.emplace(formula, live);
            EXPECT_EQ(seen.first->second, live)
                << "steps, slots live with " << formula << " at generation " << generation;
        }
        if (generation == 100) peakAt100 = StatusKb("VmHWM");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_FALSE(Ventana_ppal->Timer1->isActive()) << "the last generation ends the run";
    EXPECT_EQ(Reports(), std::vector<QString>{});
    EXPECT_EQ(Frm_evo_fitness->Series1->count(), std::min(generations, kPhaseLength - 1))
        << "one point per generation while the fitness chart was ticked";
    EXPECT_EQ(Ventana_ppal->Mostrar_Fitness->isChecked(), generations < kPhaseLength);
    const QString genes = Ventana_ppal->Memo1->toPlainText();
    EXPECT_EQ(genes.count('\n') + 1, 100);
    EXPECT_EQ(genes.indexOf('\n'), 10);

    // With the first formula compiled again, exactly its blocks are live.
    SetPhase(kPhases[0]);
    RunHandler([] { Ventana_ppal->AsignarFormula(); });
    EXPECT_EQ(LiveSteps(), liveByFormula[kPhases[0].formula].first);
    EXPECT_EQ(LiveSlots(), liveByFormula[kPhases[0].formula].second);

    std::printf("long run: %d generations of 100 individuals of 10 genes in %.1f s\n", generations, seconds);
    std::printf("long run: peak resident memory (VmHWM) at generation 100: %ld kB; at generation %d: %ld kB\n",
                peakAt100, generations, StatusKb("VmHWM"));
}

}  // namespace
