#include "tools/GaPlot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QScatterSeries>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>

#include "formats/GaOutput.h"
#include "charts/ChartLook.h"
#include "ga/Campos.h"
#include "ga/Operadores.h"
#include "rtl/SystemError.h"
#include "tools/GaWriter.h"

namespace tolvane::gatool {

using namespace tolvane::formats;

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
    chart->setTitle(several
                        ? QCoreApplication::translate("GaPlot", "Evolución del Fitness Máximo y Promedio, %1 corridas")
                              .arg(best.size())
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
        Fill(Line(view, QCoreApplication::translate("GaPlot", "Máximo"), Qt::red, 2.5),
             best.empty() ? std::vector<double>{} : best[0]);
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

// The compared options as the windows caption their fields, in the
// picture's language, so that the legend speaks the title's language.
struct TCaption {
    const char* option;
    const char* context;
    const char* text;
};
const TCaption kCaptions[] = {
    {"population", "TVentana_ppal", QT_TRANSLATE_NOOP("TVentana_ppal", "Tamaño Población")},
    {"length", "TVentana_ppal", QT_TRANSLATE_NOOP("TVentana_ppal", "Tamaño cadena")},
    {"crossover", "TVentana_ppal", QT_TRANSLATE_NOOP("TVentana_ppal", "Pro Cruce")},
    {"mutation", "TVentana_ppal", QT_TRANSLATE_NOOP("TVentana_ppal", "Pro Mut")},
    {"generations", "TVentana_ppal", QT_TRANSLATE_NOOP("TVentana_ppal", "Generaciones")},
    {"min", "TFrm_Ecuacion", QT_TRANSLATE_NOOP("TFrm_Ecuacion", "X Min")},
    {"max", "TFrm_Ecuacion", QT_TRANSLATE_NOOP("TFrm_Ecuacion", "X Max")},
    {"selection", "TFrm_Operadores", QT_TRANSLATE_NOOP("TFrm_Operadores", "&Selección")},
    {"elitism", "TFrm_Operadores", QT_TRANSLATE_NOOP("TFrm_Operadores", "É&lite")},
    {"recombination", "TFrm_Operadores", QT_TRANSLATE_NOOP("TFrm_Operadores", "&Recombinación")},
    {"coding", "TFrm_Operadores", QT_TRANSLATE_NOOP("TFrm_Operadores", "&Codificación")},
};

QString Choice(const char* text) { return QCoreApplication::translate("TFrm_Operadores", text); }

std::string Caption(const std::string& option) {
    for (const TCaption& c : kCaptions) {
        if (option != c.option) continue;
        QString caption = QCoreApplication::translate(c.context, c.text);
        caption.remove(QLatin1Char('&'));
        return caption.toStdString();
    }
    return option;
}

// A compared value as the window of the operators names the choice (the
// numbers as typed).
std::string ValueText(const std::string& option, const std::string& value) {
    ga::TOperadores o;
    std::string unused;
    QString text;
    if (option == "selection" && ga::LeerSeleccion(value, ga::kRangoPoblacion.Mayor, o, unused)) {
        const std::size_t colon = value.find(':');
        const QString parameter = QString::fromStdString(colon == std::string::npos ? "" : value.substr(colon + 1));
        switch (o.Seleccion) {
            case ga::TSeleccion::Ruleta:
                text = Choice("Ruleta");
                break;
            case ga::TSeleccion::Universal:
                text = Choice("Muestreo universal");
                break;
            case ga::TSeleccion::Torneo:
                text = QCoreApplication::translate("GaPlot", "%1 de %2").arg(Choice("Torneo")).arg(o.TamTorneo);
                break;
            case ga::TSeleccion::Rango:
                text = parameter.isEmpty() ? Choice("Rango lineal")
                                           : QCoreApplication::translate("GaPlot", "%1, presión %2")
                                                 .arg(Choice("Rango lineal"), parameter);
                break;
        }
    } else if (option == "recombination" && ga::LeerRecombinacion(value, o, unused)) {
        text = Choice(o.Recombinacion == ga::TRecombinacion::UnPunto     ? "Un punto"
                      : o.Recombinacion == ga::TRecombinacion::DosPuntos ? "Dos puntos"
                                                                         : "Uniforme");
    } else if (option == "coding" && ga::LeerCodificacion(value, o, unused)) {
        text = Choice(o.Codificacion == ga::TCodificacion::Binaria ? "Binaria" : "Gray");
    } else {
        return value;
    }
    return text.toStdString();
}

// The legend's words in the picture's language.
TLegendText PictureLegend(const std::vector<std::string>& names, std::vector<TCurve> curves) {
    std::vector<std::string> captions;
    for (const std::string& name : names) captions.push_back(Caption(name));
    for (TCurve& curve : curves)
        for (std::size_t i = 0; i < curve.values.size() && i < names.size(); ++i)
            curve.values[i] = ValueText(names[i], curve.values[i]);
    return LegendText(captions, curves);
}

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".svg";
}

}  // namespace

namespace {

// Lays the chart out at the picture's size and writes it, with a strip
// of `below` pixels under the chart that `strip` draws into (the
// comparison's legend); "" or why not.
std::string Render(QChartView* view, const std::string& path, int below = 0,
                   const std::function<void(QPainter&, const QRectF&)>& strip = {}) {
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
    const QRectF area(0, 0, kPlotWidth, kPlotHeight);
    const int height = kPlotHeight + below;
    auto draw = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        view->chart()->scene()->render(&painter, area, view->chart()->geometry());
        if (strip) strip(painter, QRectF(0, kPlotHeight, kPlotWidth, below));
    };

    // Opened and written through the system's calls' error numbers, so
    // that a failure is told in English as every other of the tool's.
    const int fd = OpenForWriting(path);
    if (fd < 0) return SystemErrorText(errno);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString().toStdString();
    }
    const auto why = [&file] { return errno != 0 ? SystemErrorText(errno) : file.errorString().toStdString(); };
    errno = 0;
    if (EndsWithSvg(path)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(kPlotWidth, height));
        svg.setViewBox(QRect(0, 0, kPlotWidth, height));
        svg.setTitle(view->chart()->title());
        QPainter painter(&svg);
        draw(painter);
    } else {
        QImage image(kPlotWidth, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            draw(painter);
        }
        if (!image.save(&file, "PNG")) return why();
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) return why();
    file.close();
    if (file.error() != QFileDevice::NoError) return why();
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

// The line styles and marker shapes of LineStyle's numbers.
const Qt::PenStyle kStyles[kLineDashes] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine};
const QScatterSeries::MarkerShape kShapes[kLineMarkers] = {
    QScatterSeries::MarkerShapeCircle,   QScatterSeries::MarkerShapeRectangle,
    QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapeStar,     QScatterSeries::MarkerShapePentagon};
// Markers on each median line; each setting's sit a little apart from the
// others'.
constexpr int kMarkers = 8;
constexpr double kMarkerSize = 11;

QColor Colour(const TLineStyle& style) { return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | style.rgb)); }

// A regular polygon (or a star, with `inner` < 1) of `points` corners
// around centre, the first pointing up: the legend's copy of a marker.
QPolygonF Polygon(const QPointF& centre, double radius, int points, double inner = 1) {
    QPolygonF polygon;
    const int corners = inner < 1 ? 2 * points : points;
    for (int i = 0; i < corners; ++i) {
        const double r = (inner < 1 && i % 2 == 1) ? radius * inner : radius;
        const double angle = -M_PI / 2 + 2 * M_PI * i / corners;
        polygon << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return polygon;
}

void DrawMarker(QPainter& painter, const QPointF& centre, const TLineStyle& style) {
    const double r = kMarkerSize / 2;
    painter.setPen(QPen(Colour(style), 2));
    painter.setBrush(Qt::white);
    switch (kShapes[style.marker]) {
        case QScatterSeries::MarkerShapeRectangle:
            painter.drawRect(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
            break;
        case QScatterSeries::MarkerShapeTriangle:
            painter.drawPolygon(Polygon(centre, r * 1.15, 3));
            break;
        case QScatterSeries::MarkerShapeRotatedRectangle:
            painter.drawPolygon(Polygon(centre, r * 1.2, 4));
            break;
        case QScatterSeries::MarkerShapeStar:
            painter.drawPolygon(Polygon(centre, r * 1.2, 5, 0.45));
            break;
        case QScatterSeries::MarkerShapePentagon:
            painter.drawPolygon(Polygon(centre, r * 1.1, 5));
            break;
        default:
            painter.drawEllipse(centre, r, r);
            break;
    }
}

// The comparison's legend under the chart: the compared options' names,
// then per setting a piece of its line with its marker and its values,
// wrapped into as many rows as they need, never cut.
class TLegend {
public:
    explicit TLegend(const TLegendText& text) : text_(text) {
        const QFontMetrics metrics(font_);
        widths_.push_back(metrics.horizontalAdvance(Heading()));
        for (const std::string& entry : text_.entries)
            widths_.push_back(kSample + kSampleGap + metrics.horizontalAdvance(QString::fromStdString(entry)));
        spots_ = WrapLegend(widths_, kPlotWidth - 2 * kSide, kGap);
        rows_ = spots_.empty() ? 0 : spots_.back().row + 1;
    }

    int Height() const { return rows_ * kRow + 2 * kPad; }

    void Draw(QPainter& painter, const QRectF& strip) const {
        painter.save();
        painter.fillRect(strip, Qt::white);
        painter.setFont(font_);
        const QFontMetrics metrics(font_);
        for (std::size_t i = 0; i < spots_.size(); ++i) {
            const double left = strip.left() + kSide + spots_[i].left;
            const double middle = strip.top() + kPad + spots_[i].row * kRow + kRow / 2.0;
            const double base = middle + (metrics.ascent() - metrics.descent()) / 2.0;
            if (i == 0) {
                painter.setPen(Qt::black);
                painter.drawText(QPointF(left, base), Heading());
                continue;
            }
            const TLineStyle style = LineStyle(i - 1);
            painter.setPen(QPen(Colour(style), 2.5, kStyles[style.dash]));
            painter.drawLine(QPointF(left, middle), QPointF(left + kSample, middle));
            DrawMarker(painter, QPointF(left + kSample / 2.0, middle), style);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(left + kSample + kSampleGap, base), QString::fromStdString(text_.entries[i - 1]));
        }
        painter.restore();
    }

private:
    QString Heading() const { return QString::fromStdString(text_.heading) + QStringLiteral(":"); }

    static constexpr int kSample = 44, kSampleGap = 6, kGap = 22, kRow = 22, kPad = 6, kSide = 16;
    TLegendText text_;
    QFont font_ = PixelFont(13);
    std::vector<int> widths_;
    std::vector<TLegendSpot> spots_;
    int rows_ = 0;
};

void AddComparison(QChartView* view, const std::vector<TCurve>& curves) {
    QChart* chart = view->chart();
    std::vector<QLineSeries*> hidden;
    // The bands first, under every line: a light fill, and edges in the
    // line style of the setting's median.
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const TLineStyle style = LineStyle(k);
        const QColor colour = Colour(style);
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
        band->setPen(QPen(colour, 1, kStyles[style.dash]));
        chart->addSeries(band);
        band->attachAxis(ChartLook::AxisX(view));
        band->attachAxis(ChartLook::AxisY(view));
        hidden.insert(hidden.end(), {lower, upper});
        for (QLegendMarker* marker : chart->legend()->markers(band)) marker->setVisible(false);
    }
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const TLineStyle style = LineStyle(k);
        const QColor colour = Colour(style);
        QLineSeries* median = Line(view, QString::fromStdString(curves[k].label), colour, 2.5);
        QPen pen(colour, 2.5, kStyles[style.dash]);
        median->setPen(pen);
        Fill(median, curves[k].median);
        hidden.push_back(median);

        QScatterSeries* marks =
            ChartLook::NewCircleSeries(view, QString::fromStdString(curves[k].label), Qt::white, colour);
        marks->setMarkerShape(kShapes[style.marker]);
        marks->setMarkerSize(kMarkerSize);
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

std::string DrawComparison(const std::string& path, const std::vector<std::string>& names,
                           const std::vector<TCurve>& curves, std::int64_t runs) {
    std::unique_ptr<QChartView> view = PictureChart();
    QChart* chart = view->chart();
    chart->setTitleFont(PixelFont(17, true));
    chart->setTitleBrush(QBrush(Qt::blue));
    chart->setTitle(runs > 1 ? QCoreApplication::translate(
                                   "GaPlot", "Fitness Máximo: mediana (línea) y cuartiles (banda) de %1 corridas")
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
    // The chart's own legend lays its entries in one row and cuts them
    // short; the picture's legend, under the chart, takes the rows it needs.
    chart->legend()->hide();
    const TLegend legend(PictureLegend(names, curves));
    return Render(view.get(), path, legend.Height(),
                  [&](QPainter& painter, const QRectF& strip) { legend.Draw(painter, strip); });
}

}  // namespace tolvane::gatool
