// Where the windows open: the layout as a pure function of the screen's
// free area and the windows' sizes, over many screens, and the real windows
// on the screen this process has (the ctest registrations give it the
// sizes of small and common screens).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui_support.h"
#include "windows/AcercaDeEcuacion.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Grafica.h"
#include "windows/NotaCorrida.h"
#include "windows/Operadores.h"
#include "windows/PasoAPaso.h"
#include "windows/Placement.h"

namespace {

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

bool Inside(const QRect& r, const QRect& area) {
    return r.x() >= area.x() && r.y() >= area.y() && r.x() + r.width() <= area.x() + area.width() &&
           r.y() + r.height() <= area.y() + area.height();
}

// The windows' client sizes as the designs give them, and the step-by-step
// window's preferred size and (a little more than) its smallest one.
Placement::TTamanos Sizes(const QMargins& frame) {
    Placement::TTamanos t;
    t.principal = QSize(443, 378).grownBy(frame);
    t.evoFitness = QSize(279, 256).grownBy(frame);
    t.evoGrafica = QSize(285, 253).grownBy(frame);
    t.paso = QSize(780, 560).grownBy(frame);
    t.pasoMinimo = QSize(600, 290).grownBy(frame);
    t.ecuacion = QSize(526, 157).grownBy(frame);
    t.grafica = QSize(328, 296).grownBy(frame);
    t.acercaDe = QSize(285, 212).grownBy(frame);
    t.operadores = QSize(360, 330).grownBy(frame);
    t.nota = QSize(480, 360).grownBy(frame);
    return t;
}

// Over every free area from 1024 by 740 to 2560 by 1600, at the top left of
// the screen or below a panel, without frames and with a window manager's:
// every window inside the area, the four windows of a run apart, the
// step-by-step window between its smallest and its preferred size; and the
// designs' positions wherever they fit.  On smaller screens (down to 800
// by 600), every window still inside the area.
TEST(Placement, EveryWindowInsideAndTheRunsWindowsApartOnEveryScreen) {
    const QMargins frames[] = {QMargins(), QMargins(2, 2, 2, 2), QMargins(1, 28, 1, 1)};
    int checked = 0;
    for (const QMargins& frame : frames) {
        const Placement::TTamanos t = Sizes(frame);
        for (int width = 800; width <= 2560; width += 12) {
            for (int height = 600; height <= 1600; height += 11) {
                for (const QPoint origin : {QPoint(0, 0), QPoint(0, 27), QPoint(1920, 40)}) {
                    const QRect area(origin, QSize(width, height));
                    const Placement::TDisposicion d = Placement::Disponer(area, t);
                    const std::vector<std::pair<const char*, QRect>> all = {
                        {"main", d.principal}, {"fitness", d.evoFitness},   {"curve", d.evoGrafica},
                        {"step", d.paso},      {"equation", d.ecuacion},    {"plot", d.grafica},
                        {"about", d.acercaDe}, {"operators", d.operadores}, {"note", d.nota}};
                    const std::string where = "area " + Text(area) + " frame top " + std::to_string(frame.top());
                    for (const auto& [name, rect] : all)
                        ASSERT_TRUE(Inside(rect, area)) << name << " at " << Text(rect) << " in " << where;
                    if (width < 1024 || height < 740) continue;
                    ++checked;
                    for (std::size_t i = 0; i < 4; ++i)
                        for (std::size_t j = i + 1; j < 4; ++j)
                            ASSERT_FALSE(all[i].second.intersects(all[j].second))
                                << all[i].first << " " << Text(all[i].second) << " covers " << all[j].first << " "
                                << Text(all[j].second) << " in " << where;
                    ASSERT_GE(d.paso.width(), t.pasoMinimo.width()) << where;
                    ASSERT_GE(d.paso.height(), t.pasoMinimo.height()) << where;
                    ASSERT_LE(d.paso.width(), t.paso.width()) << where;
                    ASSERT_LE(d.paso.height(), t.paso.height()) << where;
                    // The windows read beside a run never cover the main window.
                    ASSERT_FALSE(d.operadores.intersects(d.principal)) << "operators " << Text(d.operadores) << where;
                    ASSERT_FALSE(d.nota.intersects(d.principal)) << "note " << Text(d.nota) << where;
                    if (width >= 790 + t.paso.width() && height >= 8 + t.paso.height()) {
                        EXPECT_EQ(d.principal.topLeft(), origin + Placement::kDisenoPrincipal) << where;
                        EXPECT_EQ(d.evoFitness.topLeft(), origin + Placement::kDisenoEvoFitness) << where;
                        EXPECT_EQ(d.evoGrafica.topLeft(), origin + Placement::kDisenoEvoGrafica) << where;
                        EXPECT_EQ(d.paso, QRect(origin + Placement::kDisenoPaso, t.paso)) << where;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

// The screens the report names: the step-by-step window is placed in full
// view and beside the others.
TEST(Placement, SmallAndCommonScreens) {
    const Placement::TTamanos t = Sizes(QMargins(1, 28, 1, 1));
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768), QSize(1400, 1050), QSize(1280, 1024)}) {
        const QRect area(QPoint(0, 0), screen);
        const Placement::TDisposicion d = Placement::Disponer(area, t);
        EXPECT_TRUE(Inside(d.paso, area)) << Text(d.paso);
        for (const QRect& other : {d.principal, d.evoFitness, d.evoGrafica})
            EXPECT_FALSE(d.paso.intersects(other)) << Text(d.paso) << " covers " << Text(other);
    }
}

// Under a window manager (the registrations with openbox set TOLVANE_WM)
// a window is framed after it is shown, and placed again by its frame:
// waits, with a limit, until it is where it stays and checks that it has a
// frame.  Without one there is nothing to wait for.
void Settled(QWidget* window) {
    if (!std::getenv("TOLVANE_WM")) return;
    ASSERT_TRUE(QTest::qWaitFor([window] { return Placement::Colocada(window); }, 15000))
        << window->objectName().toStdString() << " never settled";
    EXPECT_NE(window->frameGeometry(), window->geometry())
        << window->objectName().toStdString() << " has no frame under " << std::getenv("TOLVANE_WM");
}

// A window's whole frame, its title bar above all (the handle a student
// drags it by), inside the screen's free area.
void ExpectInside(QWidget* window, const QRect& area) {
    EXPECT_TRUE(Inside(window->frameGeometry(), area))
        << window->objectName().toStdString() << " at " << Text(window->frameGeometry()) << " (client "
        << Text(window->geometry()) << ") on " << Text(area);
}

QRect OnScreen(QWidget* control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); }

// The real windows on this process's screen: opened as a user opens them,
// the step-by-step window first, then a run's charts, the window of the
// operator choices and a run's note, then the modal windows; each frame
// inside the screen's free area, and the four of a run apart from one
// another when the area is at least 1024 by 740.  The step window's
// controls and the main window stay in view under the windows read beside
// them.
using ScreenPlacement = WindowsTest;

TEST_F(ScreenPlacement, EveryWindowInsideTheScreenAndTheRunsWindowsApart) {
    const QRect area = Ventana_ppal->screen()->availableGeometry();
    Settled(Ventana_ppal);
    Click(Ventana_ppal, "Paso_a_paso");
    Settled(Frm_PasoAPaso);
    Click(Ventana_ppal, "Inicializar");
    Click(Ventana_ppal, "Todo_boton");
    Ventana_ppal->Timer1->stop();
    Settled(Frm_evo_fitness);
    Settled(Frm_evo_grafica);
    QCoreApplication::processEvents();
    const std::vector<QWidget*> run = {Ventana_ppal, Frm_evo_fitness, Frm_evo_grafica, Frm_PasoAPaso};
    for (QWidget* window : run) {
        ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString();
        ExpectInside(window, area);
    }
    const bool roomy = area.width() >= 1024 && area.height() >= 740;
    // The step window's controls: browsing, breeding, the speed, the pages.
    const std::vector<QWidget*> controls = {Frm_PasoAPaso->Anterior,  Frm_PasoAPaso->GeneracionMostrada,
                                            Frm_PasoAPaso->Siguiente, Frm_PasoAPaso->SiguienteGeneracion,
                                            Frm_PasoAPaso->Intervalo, Frm_PasoAPaso->Paginas->tabBar()};
    if (roomy) {
        for (std::size_t i = 0; i < run.size(); ++i)
            for (std::size_t j = i + 1; j < run.size(); ++j)
                EXPECT_FALSE(run[i]->frameGeometry().intersects(run[j]->frameGeometry()))
                    << run[i]->objectName().toStdString() << " " << Text(run[i]->frameGeometry()) << " and "
                    << run[j]->objectName().toStdString() << " " << Text(run[j]->frameGeometry()) << " on "
                    << Text(area);
        for (QWidget* control : controls)
            for (QWidget* other : std::initializer_list<QWidget*>{Ventana_ppal, Frm_evo_fitness, Frm_evo_grafica})
                EXPECT_FALSE(OnScreen(control).intersects(other->frameGeometry()))
                    << control->objectName().toStdString() << " under " << other->objectName().toStdString();
    }

    // Read beside a run: the operator choices, then a run's note.
    Click(Ventana_ppal, "Operadores");
    ASSERT_TRUE(Frm_Operadores->isVisible());
    Settled(Frm_Operadores);
    Frm_Nota->Mostrar(QStringLiteral("clase.tolvane"), QStringLiteral("Una nota."));
    Settled(Frm_Nota);
    for (QWidget* beside : std::initializer_list<QWidget*>{Frm_Operadores, Frm_Nota}) {
        ExpectInside(beside, area);
        if (!roomy) continue;
        const std::string name = beside->objectName().toStdString();
        EXPECT_FALSE(beside->frameGeometry().intersects(Ventana_ppal->frameGeometry()))
            << name << " " << Text(beside->frameGeometry()) << " covers the main window";
        for (QWidget* control : controls)
            EXPECT_FALSE(beside->frameGeometry().intersects(OnScreen(control)))
                << name << " " << Text(beside->frameGeometry()) << " covers " << control->objectName().toStdString();
    }
    EXPECT_FALSE(Frm_Nota->frameGeometry().intersects(Frm_Operadores->frameGeometry()) && area.width() >= 1366 &&
                 area.height() >= 1000)
        << "the note covers the operator choices on a screen with room for both";
    Frm_Nota->close();
    Frm_Operadores->close();

    // The modal windows: the equation window, the function plot opened from
    // it, and the About box.
    InEquationWindow([&] {
        Settled(Frm_Ecuacion);
        ExpectInside(Frm_Ecuacion, area);
        WhileModal([] { Click(Frm_Ecuacion, "Graficar"); },
                   [&](QWidget* plot) {
                       ASSERT_EQ(plot, Frm_Grafica);
                       Settled(plot);
                       ExpectInside(plot, area);
                   });
    });
    WhileModal([] { Click(Ventana_ppal, "AcercaDe"); },
               [&](QWidget* about) {
                   ASSERT_EQ(about, AboutBox);
                   Settled(about);
                   ExpectInside(about, area);
               });
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
