// The look and behaviour that the program's three charts share: a white
// background and plot area, no title, no legend, a value axis at the bottom
// and one at the left that follow the points of every series, and series
// whose points stay in ascending order of x.
#pragma once

#include <QColor>
#include <QString>
#include <initializer_list>
#include <vector>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

class QWidget;

namespace ChartLook {

// A chart control named name, child of parent.  padding is the share of
// each axis's span left free on both sides of the points (room for point
// marks at the edges).  Its axes follow the points of every series, with
// ticks and labels fitted by AxisFit.
QChartView* NewChart(QWidget* parent, const QString& name, double padding = 0.0);

// A line series without point marks, in colour.
QLineSeries* NewLineSeries(QChartView* chart, const QString& name, const QColor& colour);

// A series of points drawn as circles: fill inside, the series' colour as edge.
QScatterSeries* NewCircleSeries(QChartView* chart, const QString& name, const QColor& fill, const QColor& colour);

// The series' circles drawn as copies of one picture of a circle, made
// from its brush, pen and marker size as they stand, at the chart's pixel
// ratio; its circle items are hidden.  A hundred points then cost a
// hundred copies of a small picture instead of a hundred shapes outlined
// and filled, each an item of the scene.  A circle stands centred on its
// point, at whole pixels.  For a series whose look is set; called again,
// it makes the picture anew only when the chart's pixel ratio changed (the
// window moved to another screen).
void DrawCirclesAsImages(QChartView* chart, QScatterSeries* series);

// The plot windows' grid-only look: black dotted grid lines on both axes,
// axis lines and ticks in white, a white frame around the plot area.
void UseGridOnlyAxes(QChartView* chart);

// Ticks only at whole numbers on the axis of that orientation (a count).
void UseWholeNumbers(QChartView* chart, Qt::Orientation orientation);

// For a chart whose bottom axis grows by a generation at every tick: the
// axis reaches past the last point to the next of 1, 1.2, 1.5, 2, 2.5, 3,
// 4, 5, 6 or 8 times a power of ten generations from its first, so that it
// is fitted again, and its labels laid out again, only a few times per
// tenfold growth instead of at every point (a quarter of the plot's width
// at most stays empty on the right).
void GrowInSteps(QChartView* chart);

// The end of such an axis for points from low to high (pure).
double StepEnd(double low, double high);

// The left axis always spans at least low to high (shares from 0 to 1): it
// is not fitted again, nor its labels laid out again, whenever the points
// move within it.
void KeepRangeY(QChartView* chart, double low, double high);

QValueAxis* AxisX(QChartView* chart);
QValueAxis* AxisY(QChartView* chart);

// Colour of the axis lines, ticks, grid and minor grid lines and labels of
// both axes, left axis first; the axis titles keep theirs.
void SetAxesColour(QChartView* chart, const QColor& colour);

// Colour of the frame around the plot area.
void SetFrameColour(QChartView* chart, const QColor& colour);
QColor FrameColour(QChartView* chart);

// Colour of the chart's background and of the control around it; the plot
// area stays as it is.
void SetBackgroundColour(QChartView* chart, const QColor& colour);
QColor BackgroundColour(QChartView* chart);

// A line through points that all share one x has no length and draws
// nothing: such a series (the curve over an interval whose bounds are
// equal) shows its points as dots instead; any other shows its line alone.
void ShowPointsWhenAtOneX(QXYSeries* series);

// Adds the point (x, y) so that the series' points stay in ascending order
// of x; a point with the x of points already there goes after them.
void AddXY(QXYSeries* series, double x, double y);

// A point for each of several series of a chart, added at once: the chart
// draws its lines again once for all of them.
struct TNewPoint {
    QXYSeries* series;
    double x;
    double y;
};
void AddXY(std::initializer_list<TNewPoint> points);
void AddXY(const std::vector<TNewPoint>& points);

// For a line that grows by a point per generation as long as a run lasts:
// the series keeps every point AddXY gives it and holds, for each column
// of the plot's width, only the first, the lowest, the highest and the
// last of the points that fall there (Diezmado), which draw the same
// picture as all of them; a line of no more points than columns holds
// them all.  It thins them again when the bottom axis' range or the plot's
// width changes, so that drawing it costs the same however long the run.
// The axes follow every point: the extremes are among those held.
// Clearing the series empties it; points given to it otherwise (replace)
// are taken as the whole line.
void ThinByColumns(QChartView* chart, QXYSeries* series);

// Every point the series was given: for a thinned series those it keeps,
// else the points it holds.
QList<QPointF> AllPoints(QXYSeries* series);

}  // namespace ChartLook
