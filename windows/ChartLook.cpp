#include "windows/ChartLook.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QtCharts/QCategoryAxis>
#include <QLocale>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "windows/AxisFit.h"

namespace ChartLook {

namespace {

// Room taken from a horizontal axis' length by the chart's margins and the
// vertical axis beside it (and from a vertical axis' length by the
// horizontal axis below it), and the space a label keeps on each side.
constexpr double kAxisMargin = 40;
constexpr double kLabelPadding = 8;
constexpr int kLeftMargin = 2;
constexpr int kRightMargin = 8;
constexpr int kBottomMargin = 2;

// Room above the highest value on a value axis, as a share of the span;
// the axis then goes on to the next tick.
constexpr double kHeadroom = 0.04;

QFont AxisFont() {
    QFont font;
    font.setPixelSize(10);
    return font;
}

// A label stands centred on its tick: at the ends of an axis half of it
// lies beyond the plot area, and the chart's margins make room for that
// half.  Above the plot, half a line of the top label.
int TopMargin() { return static_cast<int>(std::ceil(QFontMetricsF(AxisFont()).height() / 2)) + 2; }

QMargins EmptyMargins() { return QMargins(kLeftMargin, TopMargin(), kRightMargin, kBottomMargin); }

char DecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 128 ? point.at(0).toLatin1() : '.';
}

// Puts the fitted ticks on the axis: a category boundary at each tick with
// its label on the value, and the range.  An axis that already shows these
// ticks is left alone, so that a point that does not change the fit costs
// no new layout.
void SetTicks(QCategoryAxis* axis, const AxisFit::TAxis& fit) {
    QStringList labels;
    for (const AxisFit::TTick& tick : fit.ticks) labels << QString::fromStdString(tick.label);
    if (axis->min() == fit.low && axis->max() == fit.high && axis->categoriesLabels() == labels) {
        return;
    }
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    axis->setStartValue(fit.low);
    for (int i = 0; i < labels.size(); ++i) axis->append(labels[i], fit.ticks[i].value);
    axis->setRange(fit.low, fit.high);
}

// Keeps a chart's two axes on the range of its points.  The extremes of
// the points are kept as they come, so that a point added costs the same
// however many points the chart holds; only removing or replacing points
// scans them again.  The axes are fitted by AxisFit, which decides every
// tick and label: the chart control then draws exactly those.
class TAxesFollower : public QObject {
public:
    TAxesFollower(QChartView* view, double padding)
        : QObject(view->chart()), view_(view), padding_(padding) {
        setObjectName(kName);
    }

    static constexpr const char* kName = "AxesFollower";

    void Follow(QXYSeries* series) {
        connect(series, &QXYSeries::pointAdded, this,
                [this, series](int index) { Extend(series->at(index)); });
        connect(series, &QXYSeries::pointRemoved, this, &TAxesFollower::Rescan);
        connect(series, &QXYSeries::pointsRemoved, this, &TAxesFollower::Rescan);
        connect(series, &QXYSeries::pointReplaced, this, &TAxesFollower::Rescan);
        connect(series, &QXYSeries::pointsReplaced, this, &TAxesFollower::Rescan);
    }

    void SetWholeNumbers(Qt::Orientation orientation) {
        (orientation == Qt::Horizontal ? wholeX_ : wholeY_) = true;
        Refit();
    }

private:
    struct TExtremes {
        bool any = false;
        double minX = 0, maxX = 0, minY = 0, maxY = 0;

        // Takes p in; tells whether the extremes grew.  Points that are not
        // finite are not drawn and do not count.
        bool Include(const QPointF& p) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
            if (!any) {
                *this = {true, p.x(), p.x(), p.y(), p.y()};
                return true;
            }
            if (p.x() >= minX && p.x() <= maxX && p.y() >= minY && p.y() <= maxY) return false;
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
            return true;
        }
    };

    // One more point: the axes change only when it lies outside the others.
    void Extend(const QPointF& p) {
        if (extremes_.Include(p)) Refit();
    }

    void Rescan() {
        extremes_ = {};
        for (QAbstractSeries* abstract : view_->chart()->series()) {
            auto* series = qobject_cast<QXYSeries*>(abstract);
            if (!series) continue;
            for (const QPointF& p : series->points()) extremes_.Include(p);
        }
        Refit();
    }

    void Refit() {
        QMargins margins = EmptyMargins();
        if (!extremes_.any) {
            // No points: the axes go back to the picture of an empty chart.
            for (QValueAxis* axis : {AxisX(view_), AxisY(view_)})
                if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) SetTicks(categories, AxisFit::Fit(0, 1));
        } else {
            const AxisFit::TAxis x = Apply(AxisX(view_), extremes_.minX, extremes_.maxX, wholeX_, true);
            const AxisFit::TAxis y = Apply(AxisY(view_), extremes_.minY, extremes_.maxY, wholeY_, false);
            // Room on the right for half the last label of the bottom axis,
            // which stands on its tick and may stand on the right end of the
            // axis; on the left for half its first label, as far as the
            // labels of the left axis do not already make it.
            const QFontMetricsF metrics(AxisFont());
            auto width = [&metrics](const AxisFit::TTick& tick) {
                return metrics.horizontalAdvance(QString::fromStdString(tick.label));
            };
            double leftLabels = 0;
            for (const AxisFit::TTick& tick : y.ticks) leftLabels = std::max(leftLabels, width(tick));
            if (!x.ticks.empty()) {
                margins.setRight(std::max(kRightMargin, static_cast<int>(std::ceil(width(x.ticks.back()) / 2)) + 2));
                margins.setLeft(std::max(kLeftMargin,
                                         static_cast<int>(std::ceil(width(x.ticks.front()) / 2 - leftLabels)) + 2));
            }
        }
        if (margins != view_->chart()->margins()) view_->chart()->setMargins(margins);
    }

    AxisFit::TAxis Apply(QValueAxis* valueAxis, double low, double high, bool whole, bool horizontal) {
        auto* axis = qobject_cast<QCategoryAxis*>(valueAxis);
        if (!axis) return {};
        AxisFit::TOptions options;
        options.padding = padding_;
        options.wholeNumbers = whole;
        options.separator = DecimalSeparator();
        const QFontMetricsF metrics(axis->labelsFont());
        if (horizontal) {
            // Labels side by side share the axis' length.
            options.length = view_->width() - kAxisMargin;
            options.textWidth = [metrics](const std::string& text) {
                return metrics.horizontalAdvance(QString::fromStdString(text)) + kLabelPadding;
            };
        } else {
            // Labels above one another share the axis' height; the line of
            // the highest value keeps off the frame.
            options.length = view_->height() - kAxisMargin - TopMargin();
            const double line = metrics.height() + 2;
            options.textWidth = [line](const std::string&) { return line; };
            options.headroom = kHeadroom;
        }
        const AxisFit::TAxis fit = AxisFit::Fit(low, high, options);
        SetTicks(axis, fit);
        return fit;
    }

    QChartView* view_;
    double padding_;
    bool wholeX_ = false, wholeY_ = false;
    TExtremes extremes_;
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
    chart->setMargins(EmptyMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);

    auto* view = new QChartView(chart, parent);
    for (Qt::Alignment side : {Qt::AlignBottom, Qt::AlignLeft}) {
        auto* axis = new QCategoryAxis(chart);
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        axis->setLabelsFont(AxisFont());
        axis->setLabelsColor(Qt::black);
        chart->addAxis(axis, side);
        SetTicks(axis, AxisFit::Fit(0, 1));
    }
    new TAxesFollower(view, padding);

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
    for (QValueAxis* axis : {AxisY(chart), AxisX(chart)}) {
        // The axis line carries the ticks: drawn white on the white wall,
        // they show only once the axes are recoloured.
        axis->setLineVisible(true);
        axis->setLinePen(QPen(Qt::white, 1));
        axis->setGridLineVisible(true);
        axis->setGridLinePen(QPen(Qt::black, 1, Qt::DotLine));
        axis->setMinorGridLineVisible(false);
    }
    SetFrameColour(chart, Qt::white);
}

void UseWholeNumbers(QChartView* chart, Qt::Orientation orientation) {
    FollowerOf(chart)->SetWholeNumbers(orientation);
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

void ShowPointsWhenAtOneX(QXYSeries* series) {
    const QList<QPointF> points = series->points();
    const bool oneX = !points.isEmpty() && std::all_of(points.begin(), points.end(), [&](const QPointF& p) {
        return p.x() == points.first().x();
    });
    series->setMarkerSize(7);
    series->setPointsVisible(oneX);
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
