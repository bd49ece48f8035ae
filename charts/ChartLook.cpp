#include "charts/ChartLook.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QSignalBlocker>
#include <QtCharts/QCategoryAxis>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "rtl/SystemLocale.h"
#include "axes/AxisFit.h"
#include "axes/Diezmado.h"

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

// Puts the fitted ticks on the axis: a category boundary at each tick with
// its label on the value, and the range.  An axis that already shows these
// ticks is left alone, so that a point that does not change the fit costs
// no new layout; one whose ticks stay but whose range moves (a run's
// bottom axis at each generation) only gets its range, which lays it out
// once, where taking its categories out and in again would lay it out at
// each.
void SetTicks(QCategoryAxis* axis, const AxisFit::TAxis& fit) {
    QStringList labels;
    for (const AxisFit::TTick& tick : fit.ticks) labels << QString::fromStdString(tick.label);
    if (axis->categoriesLabels() == labels && axis->startValue() == fit.low) {
        bool same = true;
        for (int i = 0; same && i < labels.size(); ++i) same = axis->endValue(labels[i]) == fit.ticks[i].value;
        if (same) {
            if (axis->min() != fit.low || axis->max() != fit.high) axis->setRange(fit.low, fit.high);
            return;
        }
    }
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    axis->setStartValue(fit.low);
    for (int i = 0; i < labels.size(); ++i) axis->append(labels[i], fit.ticks[i].value);
    axis->setRange(fit.low, fit.high);
}

// Draws a thinned line in the place of the chart's own drawing of it, and
// tells the view which part of the plot a change of its points touched, so
// that a generation added repaints a few columns of pixels at the end of
// the line instead of the whole plot (the chart's own item repaints all
// of its line, and outlines it whole for its shape, at every change).  It
// stands as a child of the chart's item for the series, which keeps its
// place among the other items, its position, visibility and opacity, and
// no longer paints.  It draws what that item would, in the same way: the
// points mapped onto the plot as the chart maps them, clipped to the plot
// as the chart clips them, a solid line segment by segment and any other
// as one path (so that its dashes run on across the points).  Everything
// under and over the line is drawn again within the part repainted, so
// the picture is the one a whole repaint would give, pixel for pixel.
// For a line without point marks, labels or a fitted line.
class TLineLayer : public QGraphicsObject {
public:
    TLineLayer(QChartView* view, QXYSeries* series, QGraphicsItem* seriesItem)
        : QGraphicsObject(seriesItem), view_(view), series_(series) {
        setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
        seriesItem->setFlag(QGraphicsItem::ItemHasNoContents);
        const auto changed = [this] { Changed(); };
        connect(series, &QXYSeries::pointAdded, this, changed);
        connect(series, &QXYSeries::pointRemoved, this, changed);
        connect(series, &QXYSeries::pointsRemoved, this, changed);
        connect(series, &QXYSeries::pointReplaced, this, changed);
        connect(series, &QXYSeries::pointsReplaced, this, changed);
        const auto whole = [this] { Whole(); };
        connect(series, &QXYSeries::penChanged, this, whole);
        connect(view->chart(), &QChart::plotAreaChanged, this, whole);
        for (QValueAxis* axis : {AxisX(view), AxisY(view)}) connect(axis, &QValueAxis::rangeChanged, this, whole);
        Whole();
    }

    QRectF boundingRect() const override { return bounds_; }

    // The series' points changed: the part of the plot that the old line
    // or the new one cover from the first point that differs on is
    // repainted.
    void Changed() {
        const TKey key = KeyNow();
        if (!(key == key_)) {
            Whole();
            return;
        }
        std::vector<QPointF> now = Mapped(key);
        std::size_t first = 0;
        const std::size_t common = std::min(now.size(), drawn_.size());
        while (first < common && now[first] == drawn_[first]) ++first;
        if (first == now.size() && first == drawn_.size()) return;
        // The segment that ends at the first point that differs changed too.
        const std::size_t from = first > 0 ? first - 1 : 0;
        QRectF touched;
        for (const std::vector<QPointF>* points : {&drawn_, &now})
            for (std::size_t i = from; i < points->size(); ++i)
                touched |= QRectF((*points)[i], QSizeF(0, 0)).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
        drawn_ = std::move(now);
        path_.reset();
        const double m = Margin();
        update(touched.adjusted(-m, -m, m, m));
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        const TKey key = KeyNow();
        if (!(key == key_)) {
            key_ = key;
            drawn_ = Mapped(key);
            path_.reset();
        }
        if (drawn_.empty()) return;
        const QPen pen = series_->pen();
        painter->save();
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->setClipRect(Clip(key));
        if (pen.style() != Qt::SolidLine) {
            // The dashes depend on the whole length before them: the path
            // is drawn whole, clipped to the part repainted.
            if (!path_) {
                path_.emplace();
                path_->moveTo(drawn_.front());
                for (std::size_t i = 1; i < drawn_.size(); ++i) path_->lineTo(drawn_[i]);
            }
            painter->drawPath(*path_);
        } else {
            // A segment that touches nothing of the part repainted draws
            // nothing there: it is left out.
            const double m = Margin();
            const QRectF exposed = option->exposedRect.adjusted(-m, -m, m, m);
            for (std::size_t i = 1; i < drawn_.size(); ++i) {
                const QPointF& a = drawn_[i - 1];
                const QPointF& b = drawn_[i];
                if (std::max(a.x(), b.x()) < exposed.left() || std::min(a.x(), b.x()) > exposed.right() ||
                    std::max(a.y(), b.y()) < exposed.top() || std::min(a.y(), b.y()) > exposed.bottom())
                    continue;
                painter->drawLine(a, b);
            }
        }
        painter->restore();
    }

private:
    // What the mapping of points onto the plot depends on.
    struct TKey {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        QSizeF size;
        QPointF position;
        bool operator==(const TKey& o) const {
            return minX == o.minX && maxX == o.maxX && minY == o.minY && maxY == o.maxY && size == o.size &&
                   position == o.position;
        }
    };

    TKey KeyNow() const {
        const QValueAxis* x = AxisX(view_);
        const QValueAxis* y = AxisY(view_);
        return {x->min(), x->max(), y->min(), y->max(), view_->chart()->plotArea().size(), parentItem()->pos()};
    }

    // The points where the chart puts them, in the plot's coordinates.
    std::vector<QPointF> Mapped(const TKey& key) const {
        std::vector<QPointF> points;
        const double spanX = key.maxX - key.minX;
        const double spanY = key.maxY - key.minY;
        if (qFuzzyIsNull(spanX) || qFuzzyIsNull(spanY)) return points;
        const double perX = key.size.width() / spanX;
        const double perY = key.size.height() / spanY;
        const QList<QPointF> held = series_->points();
        points.reserve(static_cast<std::size_t>(held.size()));
        for (const QPointF& p : held) {
            const double y = (p.y() - key.minY) * perY;
            points.emplace_back((p.x() - key.minX) * perX, key.size.height() - y);
        }
        return points;
    }

    // The plot, stretched by up to half a pixel to take in a line along its
    // edges, as the chart clips its lines.
    static QRectF Clip(const TKey& key) {
        QRectF clip(QPointF(0, 0), key.size);
        const double x1 = key.position.x() - static_cast<int>(key.position.x());
        const double y1 = key.position.y() - static_cast<int>(key.position.y());
        const double x2 = (clip.width() + 0.5) - static_cast<int>(clip.width() + 0.5);
        const double y2 = (clip.height() + 0.5) - static_cast<int>(clip.height() + 0.5);
        clip.adjust(-x1, -y1, std::max(x1, x2), std::max(y1, y2));
        return clip;
    }

    // How far the pen's strokes, their joins and smoothing reach from the
    // points.
    double Margin() const {
        const QPen pen = series_->pen();
        return std::max(pen.widthF(), 1.0) * std::max(pen.miterLimit(), 1.5) + 2;
    }

    // The mapping moved: the line is drawn again whole.
    void Whole() {
        const TKey key = KeyNow();
        const QRectF bounds = Clip(key).adjusted(-2, -2, 2, 2);
        if (bounds != bounds_) {
            prepareGeometryChange();
            bounds_ = bounds;
        }
        key_ = key;
        drawn_ = Mapped(key);
        path_.reset();
        update();
    }

    QChartView* view_;
    QXYSeries* series_;
    QRectF bounds_;
    TKey key_;
    std::vector<QPointF> drawn_;  // the points as last drawn or asked to be
    std::optional<QPainterPath> path_;
};

// The chart's own item for a series: the one whose opacity follows the
// series'.
QGraphicsItem* ItemOf(QChartView* view, QXYSeries* series) {
    const qreal opacity = series->opacity();
    const qreal probe = opacity == 0.5 ? 0.25 : 0.5;
    series->setOpacity(probe);
    QGraphicsItem* found = nullptr;
    for (QGraphicsItem* item : view->scene()->items()) {
        QGraphicsObject* object = item->toGraphicsObject();
        if (object && item->opacity() == probe && qstrcmp(object->metaObject()->className(), "LineChartItem") == 0) {
            found = item;
            break;
        }
    }
    series->setOpacity(opacity);
    return found;
}

TLineLayer* LayerOf(QXYSeries* series);

// Keeps a chart's two axes on the range of its points.  The extremes of
// the points are kept as they come, so that a point added costs the same
// however many points the chart holds; only removing or replacing points
// scans them again.  The axes are fitted by AxisFit, which decides every
// tick and label: the chart control then draws exactly those.
class TAxesFollower : public QObject {
public:
    TAxesFollower(QChartView* view, double padding) : QObject(view->chart()), view_(view), padding_(padding) {
        setObjectName(kName);
    }

    static constexpr const char* kName = "AxesFollower";

    void Follow(QXYSeries* series) {
        connect(series, &QXYSeries::pointAdded, this, [this, series](int index) { Extend(series->at(index)); });
        connect(series, &QXYSeries::pointRemoved, this, &TAxesFollower::Rescan);
        connect(series, &QXYSeries::pointsRemoved, this, &TAxesFollower::Rescan);
        connect(series, &QXYSeries::pointReplaced, this, &TAxesFollower::Rescan);
        connect(series, &QXYSeries::pointsReplaced, this, [this] {
            if (!quiet_) Rescan();
        });
    }

    void SetWholeNumbers(Qt::Orientation orientation) {
        (orientation == Qt::Horizontal ? wholeX_ : wholeY_) = true;
        Refit();
    }

    void SetGrowInSteps() {
        stepsX_ = true;
        Refit();
    }

    void SetKeepY(double low, double high) {
        keepY_ = true;
        keepLowY_ = low;
        keepHighY_ = high;
        Refit();
    }

    // The bottom axis' range once these points are among the others.
    std::pair<double, double> RangeXWith(const std::vector<QPointF>& points) const {
        QValueAxis* axisX = AxisX(view_);
        auto* axis = qobject_cast<QCategoryAxis*>(axisX);
        TExtremes extremes = extremes_;
        bool grew = false;
        for (const QPointF& p : points) grew = extremes.Include(p) || grew;
        if (!grew || !axis) return {axisX->min(), axisX->max()};
        const AxisFit::TAxis fit =
            Fit(axis, extremes.minX, stepsX_ ? StepEnd(extremes.minX, extremes.maxX) : extremes.maxX, wholeX_, true);
        return {fit.low, fit.high};
    }

    // Whether the chart is being told of such a change (by Redraw).
    bool Redrawing() const { return quiet_; }

    // The points of these series changed unseen (thinned lines), and with
    // them the extremes only by the points added: the axes take those in,
    // and the chart draws the series again once, through the axes when they
    // move, else told directly.  (The chart draws a series again at each
    // change of its points and at each move of an axis, each time all of
    // it.)
    void Redraw(const std::vector<QXYSeries*>& changed, const std::vector<QPointF>& added) {
        const QValueAxis* x = AxisX(view_);
        const QValueAxis* y = AxisY(view_);
        const double before[4] = {x->min(), x->max(), y->min(), y->max()};
        bool grew = false;
        for (const QPointF& p : added) grew = extremes_.Include(p) || grew;
        if (grew) Refit();
        if (before[0] != x->min() || before[1] != x->max() || before[2] != y->min() || before[3] != y->max()) return;
        quiet_ = true;
        for (QXYSeries* series : changed) {
            if (TLineLayer* layer = LayerOf(series))
                layer->Changed();
            else
                emit series->pointsReplaced();
        }
        quiet_ = false;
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
            const double endX = stepsX_ ? StepEnd(extremes_.minX, extremes_.maxX) : extremes_.maxX;
            const AxisFit::TAxis x = Apply(AxisX(view_), extremes_.minX, endX, wholeX_, true);
            const double lowY = keepY_ ? std::min(extremes_.minY, keepLowY_) : extremes_.minY;
            const double highY = keepY_ ? std::max(extremes_.maxY, keepHighY_) : extremes_.maxY;
            const AxisFit::TAxis y = Apply(AxisY(view_), lowY, highY, wholeY_, false);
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
                margins.setLeft(
                    std::max(kLeftMargin, static_cast<int>(std::ceil(width(x.ticks.front()) / 2 - leftLabels)) + 2));
            }
        }
        if (margins != view_->chart()->margins()) view_->chart()->setMargins(margins);
    }

    AxisFit::TAxis Apply(QValueAxis* valueAxis, double low, double high, bool whole, bool horizontal) {
        auto* axis = qobject_cast<QCategoryAxis*>(valueAxis);
        if (!axis) return {};
        const AxisFit::TAxis fit = Fit(axis, low, high, whole, horizontal);
        SetTicks(axis, fit);
        return fit;
    }

    AxisFit::TAxis Fit(QCategoryAxis* axis, double low, double high, bool whole, bool horizontal) const {
        AxisFit::TOptions options;
        options.padding = padding_;
        options.wholeNumbers = whole;
        options.separator = tolvane::SystemDecimalSeparator();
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
        return AxisFit::Fit(low, high, options);
    }

    QChartView* view_;
    double padding_;
    bool wholeX_ = false, wholeY_ = false;
    bool stepsX_ = false;  // the bottom axis grows in steps
    bool keepY_ = false;   // the left axis spans at least keepLowY_ to keepHighY_
    double keepLowY_ = 0, keepHighY_ = 0;
    bool quiet_ = false;  // the series' extremes are known: no scan
    TExtremes extremes_;
};

TAxesFollower* FollowerOf(QChartView* chart) {
    // Found by name: the class has no meta-object of its own to cast by.
    return static_cast<TAxesFollower*>(
        chart->chart()->findChild<QObject*>(QString::fromLatin1(TAxesFollower::kName), Qt::FindDirectChildrenOnly));
}

// The point (x, y) after every point of the series with an x at or below
// its own.
void InsertInOrder(QXYSeries* series, double x, double y) {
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

QList<QPointF> ToList(const std::vector<Diezmado::TPunto>& points) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const Diezmado::TPunto& p : points) list.append(QPointF(p.x, p.y));
    return list;
}

// Keeps a series' whole line and holds it thinned to the plot's columns.
// Whatever changes the series from outside (clear, replace, a point added
// without AddXY) is taken as the whole line; its own changes are not.
class TThinner : public QObject {
public:
    TThinner(QChartView* view, QXYSeries* series) : QObject(series), view_(view), series_(series) {
        setObjectName(kName);
        line_.Asignar(FromSeries());
        const auto changed = [this] {
            if (own_ || FollowerOf(view_)->Redrawing()) return;
            line_.Asignar(FromSeries());
            Show();
        };
        connect(series, &QXYSeries::pointAdded, this, changed);
        connect(series, &QXYSeries::pointRemoved, this, changed);
        connect(series, &QXYSeries::pointsRemoved, this, changed);
        connect(series, &QXYSeries::pointReplaced, this, changed);
        connect(series, &QXYSeries::pointsReplaced, this, changed);
        // A new range or width moves the columns.  Thinned once the change
        // is over, so that the steps of one change (both axes, the margins,
        // the other series) cost one pass.
        connect(
            view->chart(), &QChart::plotAreaChanged, this, [this] { Show(); }, Qt::QueuedConnection);
        connect(
            AxisX(view), &QValueAxis::rangeChanged, this, [this] { Show(); }, Qt::QueuedConnection);
        Show();
    }

    static constexpr const char* kName = "Thinner";

    QChartView* View() const { return view_; }
    QXYSeries* Series() const { return series_; }

    // Takes the point in.  While the series holds every point it simply
    // gets it too: seen by the chart (Shown), or, for a line drawn by its
    // layer, unseen, to be drawn by the layer when told (Held); else the
    // series is left to Thin.
    enum class TTaken { Shown, Held, Thin };
    TTaken Take(double x, double y) {
        line_.Agregar({x, y});
        QValueAxis* axis = AxisX(view_);
        if (line_.Cantidad() > static_cast<std::size_t>(Grid(axis->min(), axis->max()).columns) ||
            static_cast<std::size_t>(series_->count()) + 1 != line_.Cantidad())
            return TTaken::Thin;
        const TOwn own(own_);
        if (!layer_) {
            InsertInOrder(series_, x, y);
            return TTaken::Shown;
        }
        const QSignalBlocker unseen(series_);
        InsertInOrder(series_, x, y);
        return TTaken::Held;
    }

    TLineLayer* Layer() const { return layer_; }
    void SetLayer(TLineLayer* layer) { layer_ = layer; }

    // The series holds the line thinned to the columns of the bottom
    // axis' range low .. high, unseen by the chart and the axes.
    void Thin(double low, double high) {
        const TOwn own(own_);
        const QSignalBlocker unseen(series_);
        series_->replace(ToList(Thinned(low, high)));
    }

    QList<QPointF> All() const { return ToList(line_.Puntos()); }

private:
    struct TOwn {
        explicit TOwn(bool& flag) : flag_(flag) { flag_ = true; }
        ~TOwn() { flag_ = false; }
        bool& flag_;
    };

    std::vector<Diezmado::TPunto> FromSeries() const {
        std::vector<Diezmado::TPunto> points;
        points.reserve(static_cast<std::size_t>(series_->count()));
        for (const QPointF& p : series_->points()) points.push_back({p.x(), p.y()});
        return points;
    }

    // The columns of device pixels across the plot, and the range of the
    // bottom axis stretched so that its columns fall on them as the chart
    // maps the axis' range low .. high onto the plot.  Before the chart is
    // laid out, as many columns as its control is wide.
    struct TGrid {
        double low, high;
        int columns;
    };
    TGrid Grid(double low, double high) const {
        const QRectF area = view_->chart()->plotArea();
        const long double ratio = view_->devicePixelRatioF();
        const long double left = area.left() * ratio, right = area.right() * ratio;
        if (!(right - left >= 1) || !(high > low)) return {low, high, std::clamp(view_->width(), 1, 1000000)};
        const long double first = std::floor(left);
        const int columns = static_cast<int>(std::clamp(std::ceil(right) - first, 1.0L, 1e6L));
        const long double perPixel = (static_cast<long double>(high) - low) / (right - left);
        const long double start = low - (left - first) * perPixel;
        const TGrid grid{static_cast<double>(start), static_cast<double>(start + columns * perPixel), columns};
        if (!std::isfinite(grid.low) || !std::isfinite(grid.high) || !(grid.high > grid.low))
            return {low, high, columns};
        return grid;
    }

    std::vector<Diezmado::TPunto> Thinned(double low, double high) const {
        const TGrid grid = Grid(low, high);
        return line_.Diezmada(grid.low, grid.high, grid.columns);
    }

    // Holds the line thinned to the columns of the axis' range, when it
    // does not already.  The extremes stay among the points held, so the
    // axes stay.
    void Show() {
        if (own_) return;
        QValueAxis* axis = AxisX(view_);
        const std::vector<Diezmado::TPunto> thinned = Thinned(axis->min(), axis->max());
        if (Holds(thinned)) return;
        {
            const TOwn own(own_);
            const QSignalBlocker unseen(series_);
            series_->replace(ToList(thinned));
        }
        FollowerOf(view_)->Redraw({series_}, {});
    }

    // Exactly these points (QPointF's own comparison is fuzzy).
    bool Holds(const std::vector<Diezmado::TPunto>& points) const {
        if (static_cast<std::size_t>(series_->count()) != points.size()) return false;
        const QList<QPointF> held = series_->points();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF& p = held[static_cast<qsizetype>(i)];
            if (points[i] != Diezmado::TPunto{p.x(), p.y()}) return false;
        }
        return true;
    }

    QChartView* view_;
    QXYSeries* series_;
    Diezmado::TLinea line_;
    bool own_ = false;
    QPointer<TLineLayer> layer_;
};

TThinner* ThinnerOf(QXYSeries* series) {
    return static_cast<TThinner*>(
        series->findChild<QObject*>(QString::fromLatin1(TThinner::kName), Qt::FindDirectChildrenOnly));
}

TLineLayer* LayerOf(QXYSeries* series) {
    const TThinner* thinner = ThinnerOf(series);
    return thinner ? thinner->Layer() : nullptr;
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
    // The view takes the focus, and a screen reader reads its name; the
    // viewport inside it, which has no name of its own, takes none (a click
    // on it focuses the view).  A policy set on the viewport is passed on
    // to its focus proxy, the view: the view's is set after it.
    view->viewport()->setFocusPolicy(Qt::NoFocus);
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

QScatterSeries* NewCircleSeries(QChartView* chart, const QString& name, const QColor& fill, const QColor& colour) {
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

namespace {
// The marker size the series was given, and the pixel ratio its picture
// was made at, kept on the series.
constexpr const char* kCircleSize = "tolvane_circleSize";
constexpr const char* kCircleRatio = "tolvane_circleRatio";
}  // namespace

void DrawCirclesAsImages(QChartView* chart, QScatterSeries* series) {
    const double ratio = chart->devicePixelRatioF();
    if (series->property(kCircleRatio).toDouble() == ratio) return;
    if (!series->property(kCircleSize).isValid()) series->setProperty(kCircleSize, series->markerSize());
    const double size = series->property(kCircleSize).toDouble();
    // The circle's outline stands on its edge, half of it outside; a pixel
    // more on every side for the smoothing.
    const double side = std::ceil(size + series->pen().widthF()) + 2;
    const int pixels = static_cast<int>(std::ceil(side * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(series->pen());
    painter.setBrush(series->brush());
    painter.drawEllipse(QRectF((side - size) / 2, (side - size) / 2, size, size));
    painter.end();
    // The chart draws the picture into a square of the marker size around
    // each point, and its own circles only while the points are visible.
    series->setMarkerSize(side);
    series->setLightMarker(image);
    series->setPointsVisible(false);
    series->setProperty(kCircleRatio, ratio);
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

double StepEnd(double low, double high) {
    const double span = high - low;
    if (!std::isfinite(span) || !(span > 0)) return high;
    static const double kSteps[] = {1, 1.2, 1.5, 2, 2.5, 3, 4, 5, 6, 8, 10};
    const double power = std::pow(10.0, std::floor(std::log10(span)));
    for (const double step : kSteps) {
        const double end = low + step * power;
        if (end >= high) return end;
    }
    return high;
}

void GrowInSteps(QChartView* chart) { FollowerOf(chart)->SetGrowInSteps(); }

void KeepRangeY(QChartView* chart, double low, double high) { FollowerOf(chart)->SetKeepY(low, high); }

QValueAxis* AxisX(QChartView* chart) {
    return qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
}

QValueAxis* AxisY(QChartView* chart) { return qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0)); }

void SetAxesColour(QChartView* chart, const QColor& colour) {
    for (QValueAxis* axis : {AxisY(chart), AxisX(chart)}) {
        axis->setLinePenColor(colour);
        axis->setGridLineColor(colour);
        axis->setLabelsColor(colour);
        axis->setMinorGridLineColor(colour);
    }
}

void SetFrameColour(QChartView* chart, const QColor& colour) { chart->chart()->setPlotAreaBackgroundPen(QPen(colour)); }

QColor FrameColour(QChartView* chart) { return chart->chart()->plotAreaBackgroundPen().color(); }

void SetBackgroundColour(QChartView* chart, const QColor& colour) {
    chart->chart()->setBackgroundBrush(colour);
    chart->setBackgroundBrush(colour);
}

QColor BackgroundColour(QChartView* chart) { return chart->chart()->backgroundBrush().color(); }

void ShowPointsWhenAtOneX(QXYSeries* series) {
    const QList<QPointF> points = series->points();
    const bool oneX = !points.isEmpty() && std::all_of(points.begin(), points.end(),
                                                       [&](const QPointF& p) { return p.x() == points.first().x(); });
    series->setMarkerSize(7);
    series->setPointsVisible(oneX);
}

void AddXY(QXYSeries* series, double x, double y) { AddXY({{series, x, y}}); }

// Thinned lines of one chart change together: the bottom axis' new range
// first, then every line thinned to it unseen, then the chart told once.
void AddXY(std::initializer_list<TNewPoint> points) { AddXY(std::vector<TNewPoint>(points)); }

void AddXY(const std::vector<TNewPoint>& points) {
    struct TPending {
        TThinner* thinner;
        QPointF point;
        bool thin;
    };
    std::vector<TPending> pending;
    for (const TNewPoint& p : points) {
        TThinner* thinner = ThinnerOf(p.series);
        if (!thinner) {
            InsertInOrder(p.series, p.x, p.y);
            continue;
        }
        const TThinner::TTaken taken = thinner->Take(p.x, p.y);
        if (taken != TThinner::TTaken::Shown)
            pending.push_back({thinner, QPointF(p.x, p.y), taken == TThinner::TTaken::Thin});
    }
    while (!pending.empty()) {
        QChartView* view = pending.front().thinner->View();
        std::vector<QXYSeries*> series, thin;
        std::vector<QPointF> added;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->thinner->View() != view) {
                ++it;
                continue;
            }
            series.push_back(it->thinner->Series());
            if (it->thin) thin.push_back(it->thinner->Series());
            added.push_back(it->point);
            it = pending.erase(it);
        }
        TAxesFollower* follower = FollowerOf(view);
        if (!thin.empty()) {
            const auto [low, high] = follower->RangeXWith(added);
            for (QXYSeries* s : thin) ThinnerOf(s)->Thin(low, high);
        }
        follower->Redraw(series, added);
    }
}

void ThinByColumns(QChartView* chart, QXYSeries* series) {
    if (ThinnerOf(series)) return;
    auto* thinner = new TThinner(chart, series);
    // A line without marks is drawn by a layer of its own, which repaints
    // only what a change touched.
    if (qobject_cast<QLineSeries*>(series) && !series->pointsVisible() && !series->pointLabelsVisible() &&
        !series->bestFitLineVisible() && series->lightMarker().isNull())
        if (QGraphicsItem* item = ItemOf(chart, series)) {
            thinner->SetLayer(new TLineLayer(chart, series, item));
            // The chart's own item, which no longer paints, would still map
            // and outline the whole line again at every move of an axis:
            // the series is left out of the axes (the layer maps it by them
            // itself, and the axes follow its points as before).
            for (QAbstractAxis* axis : series->attachedAxes()) series->detachAxis(axis);
        }
}

QList<QPointF> AllPoints(QXYSeries* series) {
    const TThinner* thinner = ThinnerOf(series);
    return thinner ? thinner->All() : series->points();
}

}  // namespace ChartLook
