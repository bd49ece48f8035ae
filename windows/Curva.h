// The function as the fitness sees it, drawn as a curve: the main window's
// curve window and the function plot window both sample it here, from a
// formula of the equation window and the program's expression component.
// The main window uses the formula and the interval as last confirmed, the
// plot window what is typed (its preview).
#pragma once

class QString;
class QXYSeries;
class TExpress;

// A formula text, cut to 255 characters, into the component (which
// compiles it or raises EExpressError).
void AsignarFormula(TExpress& express, const QString& formula);

// Fills the series, which its callers have just cleared, with the curve at
// 101 points of the interval xMin .. xMax (texts in the locale's notation),
// computed with the formula already assigned to `express`.  The points end
// up in ascending order of x; an error keeps the points computed before it.
// Points that all share one x are shown as a point, the line through them
// having no length.
void PlotFunction(QXYSeries* series, TExpress& express, const QString& xMin, const QString& xMax);
