// The function as the fitness sees it, drawn as a curve: the main window's
// curve window and the function plot window both sample it here, from the
// formula of the equation window and the program's expression component.
#pragma once

class QXYSeries;
class TExpress;

// The equation window's formula, cut to 255 characters, into the component
// (which compiles it or raises EExpressError).
void AsignarFormula(TExpress& express);

// Fills the series, which its callers have just cleared, with the curve at
// 101 points of the equation window's interval, computed with the formula
// already assigned to `express`.  The points end up in ascending order of x;
// an error keeps the points computed before it.  Points that all share one
// x are shown as a point, the line through them having no length.
void PlotFunction(QXYSeries* series, TExpress& express);
