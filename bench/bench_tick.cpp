// Benchmarks of one generation of a run at the largest settings (population
// 100, chromosome length 10, formula sin(x)*exp(-x/10)+cos(2*x)) on the real
// windows, offscreen: the algorithm alone, and the whole timer tick with the
// display and the repainting of the charts, early and late in a long run.
// Also the peak memory after a 100-generation run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QtCharts/QLineSeries>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Application.h"
#include "ga/Corrida.h"
#include "ga/Traza.h"
#include "rtl/Random.h"
#include "windows/Handlers.h"
#include "app/Main_tolvane.h"
#include "expr/Express.h"
#include "charts/ChartLook.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/PaginaEsquemas.h"
#include "windows/PasoAPaso.h"

namespace {

const char* const kFormula = "sin(x)*exp(-x/10)+cos(2*x)";

// Largest settings, a population scored, the chart windows shown.
void StartRun() {
    Ventana_ppal->No_ind->setText("100");
    Ventana_ppal->Tam_cad->setText("10");
    Ventana_ppal->Max_gen->setText("1000000000");
    Frm_Ecuacion->Ecuacion_edit->setText(kFormula);
    RunHandler([] {
        Ventana_ppal->InicializarClick();
        Ventana_ppal->Timer1Timer();
        Ventana_ppal->Todo_botonClick();  // shows the two chart windows
    });
    Ventana_ppal->Timer1->stop();  // ticks are driven here
    QCoreApplication::processEvents();
}

// A run's fitness chart grows by a point per generation; a long benchmark
// starts it again now and then, as a new run would.
void KeepChartsSmall(benchmark::State& state, int i) {
    if (i % 50 != 0) return;
    state.PauseTiming();
    Frm_evo_fitness->Series1->clear();
    Frm_evo_fitness->Series2->clear();
    Frm_PasoAPaso->NuevaCorrida();
    state.ResumeTiming();
}

// One tick and the repainting it causes, as the event loop does it (a
// function of its own, so that a profiler can count it alone).
[[gnu::noinline]] void OneTick() {
    Ventana_ppal->Timer1Timer();
    QCoreApplication::processEvents();
    Ventana_ppal->Timer1->stop();
}

void BM_TickAlgorithm(benchmark::State& state) {
    StartRun();
    for (auto _ : state) {
        // What a tick computes, without the displays: the run's generation
        // and the curve's values.
        Ventana_ppal->Mostrar->setChecked(false);
        Ventana_ppal->Corrida().Siguiente();
        Ventana_ppal->AsignarFormula();
        long double sum = 0;
        for (int i = 0; i <= 100; ++i) sum += Ventana_ppal->Express1->TheFunction(i * 0.15L, 0, 0);
        benchmark::DoNotOptimize(sum);
    }
}

// The whole tick with the step-by-step window hidden (0) or shown on its
// page range(0) - 1 (1 the population on the curve, 2 the wheel, 3 the
// pairs, 4 the diversity, 5 the schemata, following two): the trace is
// recorded either way; shown, the window also redraws its tables, wheel,
// charts and curve.
void BM_TickWhole(benchmark::State& state) {
    StartRun();
    if (state.range(0) == 5) {
        Frm_PasoAPaso->Esquemas->Esquema->setText(QStringLiteral("1*********,*****1***0"));
        emit Frm_PasoAPaso->Esquemas->Esquema->editingFinished();
    }
    Frm_PasoAPaso->setVisible(state.range(0) > 0);
    if (state.range(0) > 0) Frm_PasoAPaso->Paginas->setCurrentIndex(static_cast<int>(state.range(0)) - 1);
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        KeepChartsSmall(state, ++i);
        OneTick();
    }
    Frm_PasoAPaso->hide();
    // The benchmarks after this one follow no schema.
    Frm_PasoAPaso->Esquemas->Esquema->clear();
    emit Frm_PasoAPaso->Esquemas->Esquema->editingFinished();
}

// A tick late in a long run: the fitness chart and the step-by-step
// window's diversity chart already hold the points of state.range(0)
// generations.  The charts keep every point and draw at most a few per
// column of their width, so the tick must cost the same at any count.
//
// The points are those of a real run at the same settings (from the
// generator's initial state): the maximum, the average and the diversity
// move within every column of the chart, so most columns keep four points.
struct TLine {
    QList<QPointF> maxima, averages, distinct, hamming;
};

const TLine& RealRun(int generations) {
    static TLine line;
    if (line.maxima.size() < generations) {
        const tolvane::TRandomState kept = tolvane::SaveRandom();
        tolvane::ResetRandom();
        tolvane::ga::TAjustes settings;
        settings.TamPoblacion = 100;
        settings.LongCromosoma = 10;
        settings.MaxGeneraciones = tolvane::ga::kMaxGeneraciones;
        tolvane::ga::TGenetico ag;
        tolvane::ga::TFormulaFija function(kFormula, {0, 15});
        tolvane::ga::TCorrida run(ag, function, settings);
        run.Inicializar();
        line = {};
        for (int g = 1; g <= generations; ++g) {
            run.Siguiente();
            const std::vector<TIndividuo> population(ag.Poblacion.begin() + 1, ag.Poblacion.begin() + 101);
            const tolvane::ga::TDiversidad d = tolvane::ga::Diversidad(population, 10);
            line.maxima.append(QPointF(g, ag.Maximo));
            line.averages.append(QPointF(g, ag.Promedio));
            line.distinct.append(QPointF(g, d.Distintos));
            line.hamming.append(QPointF(g, d.Hamming));
        }
        tolvane::RestoreRandom(kept);
    }
    return line;
}

void FillCharts(const TLine& line, int generations) {
    // Points given to the series at once are taken as the whole line.
    Frm_evo_fitness->Series1->replace(line.maxima.mid(0, generations));
    Frm_evo_fitness->Series2->replace(line.averages.mid(0, generations));
    Frm_PasoAPaso->SerieDistintos->replace(line.distinct.mid(0, generations));
    Frm_PasoAPaso->SerieHamming->replace(line.hamming.mid(0, generations));
    // The run counts its generations alone: it breeds them (without a
    // trace, as no tick records one here, and without drawing the curve at
    // each, which the next tick draws), so that the next tick's points
    // follow the line.
    Ventana_ppal->Mostrar->setChecked(false);
    while (Ventana_ppal->Corrida().Contador() < generations) Ventana_ppal->Corrida().Siguiente();
    Ventana_ppal->Mostrar->setChecked(true);
    QCoreApplication::processEvents();
}

void BM_TickAtGeneration(benchmark::State& state) {
    const int generations = static_cast<int>(state.range(0));
    const TLine& line = RealRun(generations);
    StartRun();
    FillCharts(line, generations);
    for (auto _ : state) OneTick();
}

// The same late in a run with the step-by-step window shown on its page
// state.range(1) - 1 (1 the population, 2 the wheel, 3 the pairs, 4 the
// diversity, whose chart also holds every generation's point): it must
// cost what it costs early on.
void BM_TickAtGenerationShown(benchmark::State& state) {
    const int generations = static_cast<int>(state.range(0));
    const TLine& line = RealRun(generations);
    StartRun();
    Frm_PasoAPaso->show();
    Frm_PasoAPaso->Paginas->setCurrentIndex(static_cast<int>(state.range(1)) - 1);
    FillCharts(line, generations);
    for (auto _ : state) OneTick();
    Frm_PasoAPaso->hide();
}

[[gnu::noinline]] void DrawTwoPoints(double g) {
    ChartLook::AddXY({{Frm_evo_fitness->Series1, g, 1.0 + 0.5 * (static_cast<int>(g) % 7)},
                      {Frm_evo_fitness->Series2, g, 0.5 + 0.25 * (static_cast<int>(g) % 5)}});
    QCoreApplication::processEvents();
}

// What drawing costs at that count: the two points a tick adds to the
// fitness chart and the repainting, nothing else.
void BM_DrawPointsAtGeneration(benchmark::State& state) {
    StartRun();
    const int generations = static_cast<int>(state.range(0));
    FillCharts(RealRun(generations), generations);
    double g = generations;
    for (auto _ : state) DrawTwoPoints(++g);
}

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
    }
    return -1;
}

void BM_PeakMemoryAfter100Generations(benchmark::State& state) {
    for (auto _ : state) {
        StartRun();
        for (int g = 0; g < 100; ++g) {
            Ventana_ppal->Timer1Timer();
            QCoreApplication::processEvents();
        }
        Ventana_ppal->Timer1->stop();
    }
    state.counters["peak_MB"] = PeakResidentKb() / 1024.0;
}

}  // namespace

BENCHMARK(BM_TickAlgorithm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickWhole)->ArgName("step_window")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickAtGeneration)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickAtGenerationShown)
    ->ArgNames({"generation", "step_window"})
    ->ArgsProduct({{10, 100000}, {1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPointsAtGeneration)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryAfter100Generations)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    ReportHook = [](const QString& message) {
        std::fprintf(stderr, "error during the benchmark: %s\n", message.toUtf8().constData());
        std::exit(1);
    };
    CreateWindows();
    Ventana_ppal->show();
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindows();
    return 0;
}
