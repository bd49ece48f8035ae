#include "windows/Curva.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QXYSeries>
#include <algorithm>
#include <utility>
#include <vector>

#include "expr/Express.h"
#include "rtl/Convert.h"
#include "charts/ChartLook.h"
#include "axes/Muestreo.h"

namespace {

constexpr int kIntervals = 100;  // 101 points, both ends included

float TextToSingle(const QString& text) { return tolvane::RoundToSingle(tolvane::StrToFloat(text.toStdString())); }

}  // namespace

void AsignarFormula(TExpress& express, const QString& formula) {
    express.SetExpression(formula.left(tolvane::kMaxFormulaLength));
}

void PlotFunction(QXYSeries* series, TExpress& express, const QString& xMin, const QString& xMax) {
    const float a = TextToSingle(xMin);
    const float b = TextToSingle(xMax);
    // The points go into the series at once, in ascending order of x (the
    // walk runs from right to left when X Min is above X Max); an error
    // keeps the points computed before it.
    std::vector<std::pair<float, float>> points;
    points.reserve(kIntervals + 1);
    auto flush = [&] {
        std::stable_sort(points.begin(), points.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
        QList<QPointF> drawn;
        drawn.reserve(static_cast<qsizetype>(points.size()));
        for (const auto& [x, y] : points) drawn.append(QPointF(x, y));
        series->replace(drawn);
        // Equal bounds, or an error after the first point: a curve of no
        // length, shown as its point.
        ChartLook::ShowPointsWhenAtOneX(series);
    };
    try {
        SampleCurve(
            a, b, kIntervals, [&](float x) { return express.TheFunction(x, 0, 0); }, points);
    } catch (...) {
        flush();
        throw;
    }
    flush();
}
