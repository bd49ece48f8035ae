#include "tools/GaPlot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QScatterSeries>
#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>

#include "tools/GaOutput.h"
#include "windows/ChartLook.h"

namespace tolvane::gatool {

namespace {

// The window's chart is 252 by 205 pixels with 10-pixel labels; the picture
// is about three times as wide, so its text and lines are larger too.
QFont PixelFont(int pixels, bool bold = false) {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLineSeries* Line(QChartView* view, const QString& name, const QColor& colour, double width) {
    QLineSeries* series = ChartLook::NewLineSeries(view, name, colour);
    series->setPen(QPen(colour, width));
    return series;
}

void Fill(QLineSeries* series, const std::vector<double>& values) {
    // One point at a time, as a run feeds the window's chart.
    for (std::size_t g = 0; g < values.size(); ++g) series->append(static_cast<double>(g + 1), values[g]);
}

// Per generation, the values of every run.
std::vector<double> Across(const std::vector<std::vector<double>>& runs, std::size_t g) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const std::vector<double>& run : runs) values.push_back(run[g]);
    return values;
}

void BuildChart(QChartView* view, const std::vector<std::vector<double>>& best,
                const std::vector<std::vector<double>>& average) {
    QChart* chart = view->chart();
    const bool several = best.size() > 1;
    chart->setTitleFont(PixelFont(17, true));
    chart->setTitleBrush(QBrush(Qt::blue));
    chart->setTitle(several ? QCoreApplication::translate("GaPlot", "Evolución del Fitness Máximo y Promedio, %1 corridas").arg(best.size())
                            : QCoreApplication::translate("GaPlot", "Evolución del Fitness Máximo y Promedio"));
    chart->setMargins(QMargins(8, 8, 16, 8));
    for (QValueAxis* axis : {ChartLook::AxisX(view), ChartLook::AxisY(view)}) {
        axis->setLabelsFont(PixelFont(13));
        axis->setTitleFont(PixelFont(14));
    }
    ChartLook::AxisX(view)->setTitleText(QCoreApplication::translate("GaPlot", "Generaciones"));
    ChartLook::AxisY(view)->setTitleText(QCoreApplication::translate("GaPlot", "Fitness"));
    ChartLook::UseWholeNumbers(view, Qt::Horizontal);

    const std::size_t generations = best.empty() ? 0 : best.front().size();
    if (!several) {
        Fill(Line(view, QCoreApplication::translate("GaPlot", "Máximo"), Qt::red, 2.5), best.empty() ? std::vector<double>{} : best[0]);
        Fill(Line(view, QCoreApplication::translate("GaPlot", "Promedio"), Qt::blue, 2.5),
             average.empty() ? std::vector<double>{} : average[0]);
    } else {
        std::vector<double> low, high, median, medianAverage;
        for (std::size_t g = 0; g < generations; ++g) {
            const TSummary s = Summarise(Across(best, g));
            low.push_back(s.minimum);
            high.push_back(s.maximum);
            median.push_back(s.median);
            medianAverage.push_back(Median(Across(average, g)));
        }
        // The band's edges are series of the chart, so that the axes take
        // them in; the area between them is filled light red.
        const QColor edge(255, 150, 150);
        QLineSeries* lower = Line(view, QStringLiteral("lower"), edge, 1);
        QLineSeries* upper = Line(view, QStringLiteral("upper"), edge, 1);
        Fill(lower, low);
        Fill(upper, high);
        auto* band = new QAreaSeries(upper, lower);
        band->setName(QCoreApplication::translate("GaPlot", "Máximo: de la peor a la mejor corrida"));
        band->setBrush(QColor(255, 0, 0, 45));
        band->setPen(Qt::NoPen);
        chart->addSeries(band);
        band->attachAxis(ChartLook::AxisX(view));
        band->attachAxis(ChartLook::AxisY(view));
        Fill(Line(view, QCoreApplication::translate("GaPlot", "Máximo: mediana"), Qt::red, 2.5), median);
        Fill(Line(view, QCoreApplication::translate("GaPlot", "Promedio: mediana"), Qt::blue, 2.5), medianAverage);
        for (QLineSeries* edgeSeries : {lower, upper})
            for (QLegendMarker* marker : chart->legend()->markers(edgeSeries)) marker->setVisible(false);
    }
    chart->legend()->setFont(PixelFont(13));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->show();
}

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".svg";
}

}  // namespace

namespace {

// Lays the chart out at the picture's size and writes it; "" or why not.
std::string Render(QChartView* view, const std::string& path) {
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    const QRectF area(0, 0, kPlotWidth, kPlotHeight);
    auto draw = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        view->chart()->scene()->render(&painter, area, view->chart()->geometry());
    };

    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return file.errorString().toStdString();
    if (EndsWithSvg(path)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(kPlotWidth, kPlotHeight));
        svg.setViewBox(QRect(0, 0, kPlotWidth, kPlotHeight));
        svg.setTitle(view->chart()->title());
        QPainter painter(&svg);
        draw(painter);
    } else {
        QImage image(kPlotWidth, kPlotHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            draw(painter);
        }
        if (!image.save(&file, "PNG")) return file.errorString().toStdString();
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) return file.errorString().toStdString();
    file.close();
    if (file.error() != QFileDevice::NoError) return file.errorString().toStdString();
    return {};
}

// A chart of the picture's size.  A little room above and below the
// lines, so that a line at an extreme does not merge with the plot area's
// edge.  The axis fitting reads the view's width: it is sized before any
// point.  The view is never shown; its chart is laid out at that size and
// drawn from its scene.
std::unique_ptr<QChartView> PictureChart() {
    std::unique_ptr<QChartView> view(ChartLook::NewChart(nullptr, QStringLiteral("Evolucion"), 0.03));
    view->resize(kPlotWidth, kPlotHeight);
    view->chart()->resize(kPlotWidth, kPlotHeight);
    return view;
}

// Colours told apart also by most colour-blind readers, none too light on
// white; line styles and marker shapes that keep the settings apart in
// black and white.
const QColor kColours[] = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x9E, 0x73),
                           QColor(0xCC, 0x79, 0xA7), QColor(0x00, 0x00, 0x00), QColor(0xE6, 0x9F, 0x00),
                           QColor(0x56, 0xB4, 0xE9)};
const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
const QScatterSeries::MarkerShape kShapes[] = {
    QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
    QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapeStar,     QScatterSeries::MarkerShapePentagon};
// Markers on each median line; each setting's sit a little apart from the
// others'.
constexpr int kMarkers = 8;

void AddComparison(QChartView* view, const std::vector<TCurve>& curves) {
    QChart* chart = view->chart();
    std::vector<QLineSeries*> hidden;
    // The bands first, under every line: a light fill, and edges in the
    // line style of the setting's median.
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const QColor colour = kColours[k % std::size(kColours)];
        QColor fill = colour;
        fill.setAlpha(35);
        // The edges' own series only carry the points; the band draws them.
        QLineSeries* lower = Line(view, QStringLiteral("lower"), colour, 1);
        QLineSeries* upper = Line(view, QStringLiteral("upper"), colour, 1);
        lower->setPen(Qt::NoPen);
        upper->setPen(Qt::NoPen);
        Fill(lower, curves[k].lower);
        Fill(upper, curves[k].upper);
        auto* band = new QAreaSeries(upper, lower);
        band->setName(QStringLiteral("band"));
        band->setBrush(fill);
        band->setPen(QPen(colour, 1, kStyles[k % std::size(kStyles)]));
        chart->addSeries(band);
        band->attachAxis(ChartLook::AxisX(view));
        band->attachAxis(ChartLook::AxisY(view));
        hidden.insert(hidden.end(), {lower, upper});
        for (QLegendMarker* marker : chart->legend()->markers(band)) marker->setVisible(false);
    }
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const QColor colour = kColours[k % std::size(kColours)];
        QLineSeries* median = Line(view, QString::fromStdString(curves[k].label), colour, 2.5);
        QPen pen(colour, 2.5, kStyles[k % std::size(kStyles)]);
        median->setPen(pen);
        Fill(median, curves[k].median);
        hidden.push_back(median);

        QScatterSeries* marks =
            ChartLook::NewCircleSeries(view, QString::fromStdString(curves[k].label), Qt::white, colour);
        marks->setMarkerShape(kShapes[k % std::size(kShapes)]);
        marks->setMarkerSize(11);
        marks->setPen(QPen(colour, 2));
        const std::size_t n = curves[k].median.size();
        for (int m = 0; m < kMarkers && n > 0; ++m) {
            const double at = (m + (k + 1.0) / (curves.size() + 1.0)) / kMarkers;
            const auto g = std::min(n - 1, static_cast<std::size_t>(at * static_cast<double>(n)));
            marks->append(static_cast<double>(g + 1), curves[k].median[g]);
        }
    }
    for (QLineSeries* series : hidden)
        for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

}  // namespace

std::string DrawEvolution(const std::string& path, const std::vector<std::vector<double>>& best,
                          const std::vector<std::vector<double>>& average) {
    std::unique_ptr<QChartView> view = PictureChart();
    BuildChart(view.get(), best, average);
    return Render(view.get(), path);
}

std::string DrawComparison(const std::string& path, const std::vector<TCurve>& curves, std::int64_t runs) {
    std::unique_ptr<QChartView> view = PictureChart();
    QChart* chart = view->chart();
    chart->setTitleFont(PixelFont(17, true));
    chart->setTitleBrush(QBrush(Qt::blue));
    chart->setTitle(runs > 1 ? QCoreApplication::translate("GaPlot", "Fitness Máximo: mediana (línea) y cuartiles (banda) de %1 corridas")
                                   .arg(runs)
                             : QCoreApplication::translate("GaPlot", "Fitness Máximo de 1 corrida"));
    chart->setMargins(QMargins(8, 8, 16, 8));
    for (QValueAxis* axis : {ChartLook::AxisX(view.get()), ChartLook::AxisY(view.get())}) {
        axis->setLabelsFont(PixelFont(13));
        axis->setTitleFont(PixelFont(14));
    }
    ChartLook::AxisX(view.get())->setTitleText(QCoreApplication::translate("GaPlot", "Generaciones"));
    ChartLook::AxisY(view.get())->setTitleText(QCoreApplication::translate("GaPlot", "Fitness"));
    AddComparison(view.get(), curves);
    // Also fits the axes to every point again: attaching an area series
    // sets the axes to its own range.
    ChartLook::UseWholeNumbers(view.get(), Qt::Horizontal);
    chart->legend()->setFont(PixelFont(13));
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->show();
    return Render(view.get(), path);
}

}  // namespace tolvane::gatool
