// The function as the fitness sees it, drawn as a curve: the main window's
// curve window and the function plot window both sample it here, from the
// formula of the equation window and the program's expression component.
#pragma once

#include <functional>
#include <utility>
#include <vector>

class QXYSeries;
class TExpress;

// The equation window's formula, cut to 255 characters, into the component
// (which compiles it or raises EExpressError).
void AsignarFormula(TExpress& express);

// max(f(x), 0) at `intervals` + 1 evenly spaced points from a to b, both
// included, in single precision; NaN counts as 0.  The points are appended
// in the order they are computed (from a towards b); an error ends the pass
// where it happens and keeps the points computed before it.
void SampleCurve(float a, float b, int intervals, const std::function<long double(float)>& f,
                 std::vector<std::pair<float, float>>& points);

// Fills the series, which its callers have just cleared, with the curve at
// 101 points of the equation window's interval, computed with the formula
// already assigned to `express`.  The points end up in ascending order of x;
// an error keeps the points computed before it.
void PlotFunction(QXYSeries* series, TExpress& express);
