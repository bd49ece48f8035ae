// Every display against every class of value a formula can produce, on the
// real windows: constants, values that vary below their last bit, huge,
// tiny and subnormal values, equal and reversed bounds, narrow intervals
// far from zero.  For each: "Inicializar", several ticks of "Correr", the
// plot window.  A watchdog ends the process if a step does not return (a
// display caught in a loop would otherwise hang the test run), memory must
// stay bounded, and what is shown must be finite and readable.
//
// With TOLVANE_SHOTS=DIR the charts of each class are saved as PNG files in
// DIR, to be looked at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/Memo.h"
#include "gui_support.h"
#include "rtl/Random.h"
#include "charts/ChartLook.h"
#include "windows/Ecuacion.h"
#include "windows/Evo_Fitness.h"
#include "windows/Evo_Grafica.h"
#include "windows/Grafica.h"
#include "row_name.h"

namespace {

// Ends the process when a step has not returned after a generous while:
// a step that loops for ever must fail the run, not stall it.  This is a
// hang detector, not a measure of speed.
class TWatchdog {
public:
    TWatchdog() : thread_([this] { Watch(); }) {}
    ~TWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Step(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex_);
        step_ = what;
        ++generation_;
        wake_.notify_all();
    }

private:
    static constexpr std::chrono::seconds kHang{60};

    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            const unsigned long seen = generation_;
            if (!wake_.wait_for(lock, kHang, [&] { return stop_ || generation_ != seen; })) {
                std::fprintf(stderr, "WATCHDOG: no return from step '%s' within %lld s\n", step_.c_str(),
                             static_cast<long long>(kHang.count()));
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string step_ = "start";
    unsigned long generation_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

long ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

struct ValueClass {
    const char* name;
    const char* formula;
    const char* xmin;
    const char* xmax;
};

// What a chart shows: its axis labels must be distinct and drawn whole, its
// points finite.
void ExpectReadable(QChartView* view, const std::string& where) {
    for (QValueAxis* axis : {ChartLook::AxisX(view), ChartLook::AxisY(view)}) {
        ASSERT_NE(axis, nullptr) << where;
        EXPECT_TRUE(std::isfinite(axis->min()) && std::isfinite(axis->max())) << where;
        EXPECT_LT(axis->min(), axis->max()) << where;
        auto* category = qobject_cast<QCategoryAxis*>(axis);
        ASSERT_NE(category, nullptr) << where;
        const QStringList labels = category->categoriesLabels();
        EXPECT_GE(labels.size(), 2) << where;
        EXPECT_LE(labels.size(), 12) << where;
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size()) << where;
        for (const QString& label : labels) {
            EXPECT_FALSE(label.contains("inf", Qt::CaseInsensitive) || label.contains("nan", Qt::CaseInsensitive))
                << where << ": " << label.toStdString();
        }
    }
    // Labels as drawn: none cut short to an ellipsis, none cut by the edge
    // of the chart.
    view->grab();
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible()) continue;
        const QString shown = text->toPlainText();
        EXPECT_FALSE(shown.contains("...") || shown.contains(QChar(0x2026)))
            << where << ": label drawn as '" << shown.toStdString() << "'";
    }
    EXPECT_EQ(TextsBeyondTheChart(view), QStringList()) << where;
    for (QAbstractSeries* abstract : view->chart()->series()) {
        for (const QPointF& p : static_cast<QXYSeries*>(abstract)->points()) {
            EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << where;
        }
    }
}

void ExpectFiniteText(const QPlainTextEdit* memo, const std::string& where) {
    const QString text = memo->toPlainText();
    EXPECT_FALSE(text.contains("INF", Qt::CaseInsensitive) || text.contains("NAN", Qt::CaseInsensitive))
        << where << ": " << text.toStdString();
}

void Save(QWidget* widget, const std::string& name) {
    const char* dir = std::getenv("TOLVANE_SHOTS");
    if (!dir || !*dir) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    widget->grab().save(QString::fromLocal8Bit(dir) + "/" + QString::fromStdString(name) + ".png");
}

class DisplaysSurvive : public WindowsTest, public ::testing::WithParamInterface<ValueClass> {};

TEST_P(DisplaysSurvive, RunAndPlot) {
    const ValueClass& c = GetParam();
    const std::string name = c.name;
    TWatchdog watchdog;
    tolvane::ResetRandom();
    const long before = ResidentMegabytes();

    SetFormula(c.formula, c.xmin, c.xmax);
    Type(Ventana_ppal, "Max_gen", "6");

    watchdog.Step("Inicializar");
    Click(Ventana_ppal, "Inicializar");
    std::vector<QString> reports = Reports();
    // The first tick follows "Inicializar"; "Correr" runs the others.
    auto tick = [&](int n) {
        watchdog.Step("tick " + std::to_string(n));
        Tick();
        QCoreApplication::processEvents();
    };
    if (Ventana_ppal->Timer1->isActive()) tick(1);
    watchdog.Step("Correr");
    // A run whose first generation failed is given up: nothing to run on.
    if (Ventana_ppal->Todo_boton->isEnabled()) Click(Ventana_ppal, "Todo_boton");
    for (int n = 2; n <= 8 && Ventana_ppal->Timer1->isActive(); ++n) tick(n);
    Ventana_ppal->Timer1->stop();
    for (const QString& r : Reports()) reports.push_back(r);

    watchdog.Step("displays");
    ExpectFiniteText(Ventana_ppal->Memo1, name);
    ExpectFiniteText(Ventana_ppal->Memo2, name);
    ExpectFiniteText(Ventana_ppal->Memo3, name);
    ExpectFiniteText(Ventana_ppal->Memo4, name);
    ExpectReadable(Frm_evo_fitness->Chart1, name + " fitness chart");
    ExpectReadable(Frm_evo_grafica->Chart2, name + " curve chart");
    Save(Frm_evo_fitness, name + "-fitness");
    Save(Frm_evo_grafica, name + "-curve");

    watchdog.Step("plot window");
    WhileModal([] { Frm_Grafica->exec(); },
               [&](QWidget*) {
                   ExpectReadable(Frm_Grafica->Chart1, name + " plot window");
                   Save(Frm_Grafica, name + "-plot");
               });
    for (const QString& r : Reports()) reports.push_back(r);
    watchdog.Step("end");

    // The only error a value may raise is an overflow of a range: a curve
    // beyond single precision, a sum beyond the double range.
    for (const QString& r : reports) EXPECT_EQ(r, "Floating point overflow") << name;
    EXPECT_LT(ResidentMegabytes() - before, 200) << name << ": memory grew";
}

INSTANTIATE_TEST_SUITE_P(
    Values, DisplaysSurvive,
    ::testing::Values(ValueClass{"Constant", "5", "0", "15"}, ValueClass{"ConstantZero", "0", "0", "15"},
                      ValueClass{"NegativeEverywhere", "-x-1", "0", "15"},
                      ValueClass{"BelowLastBit", "1+x*1e-17", "0", "15"},
                      ValueClass{"BelowLastBitDown", "1-x*1e-17", "0", "15"},
                      ValueClass{"LastBitsOfHundred", "100+x*1e-14", "0", "15"},
                      ValueClass{"FarFromZeroNarrow", "x", "1e17", "100000000000000016"},
                      ValueClass{"NarrowInterval", "x^2", "1000", "1000.0001"},
                      ValueClass{"HugeConstant", "1e300", "0", "15"}, ValueClass{"NearSingleLimit", "3e38", "0", "15"},
                      ValueClass{"HugeSlope", "x*1e300", "0", "15"}, ValueClass{"SmallSlope", "x*1e-11", "0", "15"},
                      ValueClass{"TinyConstant", "1e-20", "0", "15"}, ValueClass{"TinySlope", "x*1e-20", "0", "15"},
                      ValueClass{"TinyNearDoubleLimit", "x*1e-300", "0", "15"},
                      ValueClass{"Subnormal", "x*1e-315", "0", "15"}, ValueClass{"EqualBounds", "x^2", "3", "3"},
                      ValueClass{"ReversedBounds", "x^2", "15", "0"}, ValueClass{"WideInterval", "x", "-1e30", "1e30"},
                      ValueClass{"NegativeNarrow", "x+1e9", "-1e9", "-999999999.9999"}),
    RowName<ValueClass>);

}  // namespace
