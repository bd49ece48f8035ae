#include "windows/ChartLook.h"

#include <QGraphicsLayout>
#include <QLocale>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace ChartLook {

namespace {

// Keeps a chart's two axes on the range of its points: recomputed whenever
// a series gains, loses or replaces points.
class TAxesFollower : public QObject {
public:
    TAxesFollower(QChart* chart, double padding) : QObject(chart), chart_(chart), padding_(padding) {
        setObjectName(kName);
    }

    static constexpr const char* kName = "AxesFollower";

    void Follow(QXYSeries* series) {
        connect(series, &QXYSeries::pointAdded, this, &TAxesFollower::Rescale);
        connect(series, &QXYSeries::pointRemoved, this, &TAxesFollower::Rescale);
        connect(series, &QXYSeries::pointsRemoved, this, &TAxesFollower::Rescale);
        connect(series, &QXYSeries::pointReplaced, this, &TAxesFollower::Rescale);
        connect(series, &QXYSeries::pointsReplaced, this, &TAxesFollower::Rescale);
    }

    void Rescale() {
        constexpr double kInf = std::numeric_limits<double>::infinity();
        double minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf;
        for (QAbstractSeries* abstract : chart_->series()) {
            auto* series = qobject_cast<QXYSeries*>(abstract);
            if (!series) continue;
            const QList<QPointF> points = series->points();
            for (const QPointF& p : points) {
                if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
                minX = std::min(minX, p.x());
                maxX = std::max(maxX, p.x());
                minY = std::min(minY, p.y());
                maxY = std::max(maxY, p.y());
            }
        }
        if (minX > maxX) return;  // no points: the axes keep their range
        Fit(AxisOf(Qt::Horizontal), minX, maxX);
        Fit(AxisOf(Qt::Vertical), minY, maxY);
    }

private:
    QValueAxis* AxisOf(Qt::Orientation orientation) const {
        const auto axes = chart_->axes(orientation);
        return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    }

    // The axis spans exactly the points (plus the padding), with ticks at
    // round values: 1, 2 or 5 times a power of ten, about four spans apart.
    void Fit(QValueAxis* axis, double low, double high) const {
        if (!axis) return;
        if (low == high) {
            // One value: a span around it, so that the point is not on the frame.
            const double half = low == 0 ? 1.0 : std::abs(low) * 0.1;
            low -= half;
            high += half;
        }
        const double pad = (high - low) * padding_;
        low -= pad;
        high += pad;
        const double step = RoundStep((high - low) / 4);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickInterval(step);
        axis->setTickAnchor(std::ceil(low / step) * step);
        axis->setRange(low, high);
    }

    static double RoundStep(double rough) {
        const double power = std::pow(10.0, std::floor(std::log10(rough)));
        const double mantissa = rough / power;
        const double round = mantissa < 1.5 ? 1 : mantissa < 3 ? 2 : mantissa < 7 ? 5 : 10;
        return round * power;
    }

    QChart* chart_;
    double padding_;
};

TAxesFollower* FollowerOf(QChartView* chart) {
    // Found by name: the class has no meta-object of its own to cast by.
    return static_cast<TAxesFollower*>(chart->chart()->findChild<QObject*>(
        QString::fromLatin1(TAxesFollower::kName), Qt::FindDirectChildrenOnly));
}

void Attach(QChartView* chart, QXYSeries* series) {
    chart->chart()->addSeries(series);
    for (QAbstractAxis* axis : chart->chart()->axes()) series->attachAxis(axis);
    FollowerOf(chart)->Follow(series);
}

QFont AxisFont() {
    QFont font;
    font.setPixelSize(10);
    return font;
}

}  // namespace

QChartView* NewChart(QWidget* parent, const QString& name, double padding) {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeLight);
    chart->legend()->hide();
    chart->setTitle(QString());
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundPen(QPen(Qt::white));
    chart->setMargins(QMargins(2, 4, 8, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // Axis labels in the user's notation, as the displays write numbers.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    chart->setAnimationOptions(QChart::NoAnimation);

    for (Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft}) {
        auto* axis = new QValueAxis(chart);
        axis->setLabelFormat(QStringLiteral("%.6g"));
        axis->setLabelsFont(AxisFont());
        axis->setLabelsColor(Qt::black);
        axis->setRange(0, 1);
        chart->addAxis(axis, side);
    }
    new TAxesFollower(chart, padding);

    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::white);
    view->setFocusPolicy(Qt::StrongFocus);
    return view;
}

QLineSeries* NewLineSeries(QChartView* chart, const QString& name, const QColor& colour) {
    auto* series = new QLineSeries(chart->chart());
    series->setObjectName(name);
    series->setName(name);
    series->setPointsVisible(false);
    series->setPen(QPen(colour, 1.5));
    Attach(chart, series);
    return series;
}

QScatterSeries* NewCircleSeries(QChartView* chart, const QString& name, const QColor& fill,
                                const QColor& colour) {
    auto* series = new QScatterSeries(chart->chart());
    series->setObjectName(name);
    series->setName(name);
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(11);
    series->setBrush(fill);
    series->setPen(QPen(colour, 1.5));
    Attach(chart, series);
    return series;
}

void UseGridOnlyAxes(QChartView* chart) {
    for (QAbstractAxis* axis : chart->chart()->axes()) {
        axis->setLineVisible(false);  // the axis line carries the ticks
        axis->setGridLineVisible(true);
        axis->setGridLinePen(QPen(Qt::black, 1, Qt::DotLine));
        axis->setMinorGridLineVisible(false);
    }
    SetFrameColour(chart, Qt::white);
}

QValueAxis* AxisX(QChartView* chart) {
    return qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
}

QValueAxis* AxisY(QChartView* chart) {
    return qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
}

void SetAxesColour(QChartView* chart, const QColor& colour) {
    for (QValueAxis* axis : {AxisY(chart), AxisX(chart)}) {
        axis->setLinePenColor(colour);
        axis->setGridLineColor(colour);
        axis->setLabelsColor(colour);
        axis->setMinorGridLineColor(colour);
    }
}

void SetFrameColour(QChartView* chart, const QColor& colour) {
    chart->chart()->setPlotAreaBackgroundPen(QPen(colour));
}

QColor FrameColour(QChartView* chart) {
    return chart->chart()->plotAreaBackgroundPen().color();
}

void SetBackgroundColour(QChartView* chart, const QColor& colour) {
    chart->chart()->setBackgroundBrush(colour);
    chart->setBackgroundBrush(colour);
}

QColor BackgroundColour(QChartView* chart) {
    return chart->chart()->backgroundBrush().color();
}

void AddXY(QXYSeries* series, double x, double y) {
    // Binary search for the first point with a greater x.
    int low = 0, high = series->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (series->at(middle).x() <= x) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == series->count()) {
        series->append(x, y);
    } else {
        series->insert(low, QPointF(x, y));
    }
}

}  // namespace ChartLook
