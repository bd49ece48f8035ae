// The charts' look and the program's pictures on their own, without a
// window: the steps a growing axis takes, the order AddXY keeps, the
// growing lines' drawing, and the glyphs drawn at every size a button or
// the desktop asks for.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "charts/ChartLook.h"
#include "charts/Glyphs.h"

namespace {

// A bottom axis that grows in steps: it always reaches the last point,
// leaves at most a quarter of the plot empty, and moves only a few times
// per tenfold growth of the run.
TEST(ChartLook, AGrowingAxisMovesOnlyAtFewSteps) {
    for (const double low : {1.0, 0.0, 250.0}) {
        SCOPED_TRACE(low);
        double end = 0;
        int moves = 0;
        for (int g = 1; g <= 100000; ++g) {
            const double high = low + g;
            const double next = ChartLook::StepEnd(low, high);
            EXPECT_GE(next, high);
            EXPECT_LE(next - low, 4.0 / 3.0 * (high - low) + 1e-9) << "at " << g;
            if (next != end) ++moves;
            end = next;
        }
        EXPECT_LE(moves, 60) << "ten steps per tenfold growth";
    }
    EXPECT_EQ(ChartLook::StepEnd(5, 5), 5);
}

// Points given in any order stay in ascending x, a point with the x of
// points already there after them, and the axes take in every point; a
// thinned series keeps every point it was given.
TEST(ChartLook, PointsStayInAscendingXAndTheAxesFollowThem) {
    QWidget host;
    QChartView* chart = ChartLook::NewChart(&host, QStringLiteral("Chart"));
    QLineSeries* series = ChartLook::NewLineSeries(chart, QStringLiteral("Series"), Qt::red);
    for (const auto& [x, y] : {std::pair{3.0, 1.0}, {1.0, 2.0}, {3.0, 5.0}, {2.0, -4.0}, {1.0, 7.0}, {0.5, 0.0}})
        ChartLook::AddXY(series, x, y);
    const QList<QPointF> expected{{0.5, 0}, {1, 2}, {1, 7}, {2, -4}, {3, 1}, {3, 5}};
    EXPECT_EQ(series->points(), expected);
    EXPECT_LE(ChartLook::AxisX(chart)->min(), 0.5);
    EXPECT_GE(ChartLook::AxisX(chart)->max(), 3);
    EXPECT_LE(ChartLook::AxisY(chart)->min(), -4);
    EXPECT_GE(ChartLook::AxisY(chart)->max(), 7);

    QLineSeries* thinned = ChartLook::NewLineSeries(chart, QStringLiteral("Thinned"), Qt::blue);
    ChartLook::ThinByColumns(chart, thinned);
    chart->resize(200, 150);
    host.show();
    for (int g = 1; g <= 5000; ++g) ChartLook::AddXY(thinned, g, g % 13);
    EXPECT_EQ(ChartLook::AllPoints(thinned).size(), 5000);
    EXPECT_LT(thinned->count(), 5000) << "held thinned to the plot's width";
    EXPECT_EQ(thinned->points().first(), QPointF(1, 1));
    EXPECT_EQ(thinned->points().last(), QPointF(5000, 5000 % 13));
}

// How many pixels differ between two pictures of one size.
int Differing(const QImage& a, const QImage& b) {
    EXPECT_EQ(a.size(), b.size());
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) differing += x.pixel(c, r) != y.pixel(c, r);
    return differing;
}

// A chart of two lines, a solid one and a dashed one, as the run's charts
// have them.
struct TTwoLines {
    QWidget host;
    QChartView* chart;
    QLineSeries* solid;
    QLineSeries* dashed;

    explicit TTwoLines(bool thinned) {
        host.resize(320, 200);
        chart = ChartLook::NewChart(&host, QStringLiteral("Chart"));
        chart->setGeometry(0, 0, 320, 200);
        solid = ChartLook::NewLineSeries(chart, QStringLiteral("Solid"), Qt::red);
        dashed = ChartLook::NewLineSeries(chart, QStringLiteral("Dashed"), QColor(0, 150, 0));
        dashed->setPen(QPen(QColor(0, 150, 0), 1.5, Qt::DashLine));
        if (thinned) {
            ChartLook::ThinByColumns(chart, solid);
            ChartLook::ThinByColumns(chart, dashed);
        }
        host.show();
        QCoreApplication::processEvents();
    }

    // What the screen shows of the chart: the pictures its repaints left,
    // once the layouts and repaints that points given at once ask for
    // (axes, then margins, then the plot) are over.
    QImage Shown() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        return QGuiApplication::primaryScreen()->grabWindow(host.winId(), 0, 0, 320, 200).toImage();
    }
};

// A line drawn a point at a time repaints only what each point changed:
// what the screen shows after each step of a run is what the chart draws
// afresh, and what the chart's own drawing of the same points shows, pixel
// for pixel: while the lines hold every point and once they are thinned,
// when the axes move and when they do not, where the two lines cross and
// where they run together.
TEST(ChartLook, AGrowingLineShowsWhatTheChartDrawsAfresh) {
    TTwoLines grown(true);
    TTwoLines plain(false);
    // A run's fitness: noisy, rising, the two lines apart and then on one
    // another.
    const auto value = [](int g, int line) {
        const double noise = std::fmod(std::sin(g * 12.9898 + line * 78.233) * 43758.5453, 1.0);
        const double rise = 10 * std::log(1.0 + g);
        return g > 1200 ? rise : rise + (line == 0 ? 3 : -3) * noise;
    };
    const int checks[] = {5, 120, 400, 1000, 1500, 2400};
    int g = 0;
    for (const int upTo : checks) {
        SCOPED_TRACE(upTo);
        for (++g; g <= upTo; ++g) {
            ChartLook::AddXY({{grown.solid, double(g), value(g, 0)}, {grown.dashed, double(g), value(g, 1)}});
            QCoreApplication::processEvents();
        }
        --g;
        const QImage shown = grown.Shown();
        EXPECT_EQ(Differing(shown, grown.chart->grab().toImage()), 0) << "drawn afresh";
        plain.solid->replace(grown.solid->points());
        plain.dashed->replace(grown.dashed->points());
        ASSERT_EQ(ChartLook::AxisX(plain.chart)->max(), ChartLook::AxisX(grown.chart)->max());
        ASSERT_EQ(ChartLook::AxisY(plain.chart)->max(), ChartLook::AxisY(grown.chart)->max());
        EXPECT_EQ(Differing(shown, plain.Shown()), 0) << "drawn by the chart itself";
    }
}

// Whether an image has a pixel that is not wholly transparent.
bool Drawn(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

// Every glyph draws something at a button's size, and its disabled look
// differs from its normal one; the program's picture comes at the size
// asked, and its icon at every size the desktop uses.
TEST(Glyphs, EveryGlyphDrawsAtEverySize) {
    const std::pair<const char*, QIcon> glyphs[] = {
        {"Equation", Glyphs::Equation()}, {"Initialise", Glyphs::Initialise()}, {"Run", Glyphs::Run()},
        {"Leave", Glyphs::Leave()},       {"About", Glyphs::About()},           {"Back", Glyphs::Back()},
        {"Plot", Glyphs::Plot()}};
    for (const auto& [name, icon] : glyphs) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(icon.isNull());
        const QImage normal = icon.pixmap(16, 16).toImage();
        EXPECT_TRUE(Drawn(normal));
        EXPECT_NE(icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage(), normal) << "the disabled look";
    }
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QPixmap picture = Glyphs::ProgramPixmap(size);
        EXPECT_EQ(picture.size(), QSize(size, size));
        EXPECT_TRUE(Drawn(picture.toImage()));
    }
    const QList<QSize> sizes = Glyphs::ProgramIcon().availableSizes();
    for (const int size : {16, 32, 48, 64, 128}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

}  // namespace
