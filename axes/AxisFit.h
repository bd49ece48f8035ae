// Fitting a chart axis to the values it must show: the range, the tick
// interval and the text of every tick label.  Pure arithmetic, no widgets,
// so that every class of value a formula can produce (equal, nearly equal
// to the last bit, huge, tiny, subnormal, of mixed sign, up to the largest
// double) can be checked without a chart.
//
// The chart draws exactly these ticks and labels; nothing downstream loops
// over an interval, so whatever the values, the number of ticks is small
// and fixed here.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace AxisFit {

// Values closer together than this share of their magnitude (or than
// kAbsoluteResolution near zero) cannot be told apart on an axis: they are
// shown like equal values.  The displays write 7 significant digits, and the
// chart control itself cannot draw a span below 1e-12.
constexpr double kRelativeResolution = 1e-6;
constexpr double kAbsoluteResolution = 1e-11;

// At most this many ticks on an axis, whatever the fit.
constexpr int kMaxTicks = 12;

struct TTick {
    double value;
    std::string label;
};

struct TAxis {
    double low = 0;  // the axis range; low < high, both finite
    double high = 1;
    double interval = 1;       // distance between neighbouring ticks
    std::vector<TTick> ticks;  // ascending, inside [low, high], labels distinct
};

struct TOptions {
    // Share of the span left free on both sides of the values.
    double padding = 0.0;
    // Room above the highest value, for an axis of values drawn as lines:
    // the range reaches at least this share of the span above it, and then
    // on to the next tick, so that the highest line never lies on the
    // chart's frame and the top label stands at or above it.  Values that
    // cannot be told apart keep the picture of equal values, which has
    // room on both sides already.
    double headroom = 0.0;
    // Ticks only at whole numbers (a count such as generations).
    bool wholeNumbers = false;
    // Decimal separator of the labels.
    char separator = '.';
    // Length of the axis and the extent of a label text along it, in the
    // same unit (pixels): its width on a horizontal axis, its height on a
    // vertical one.  When both are given, ticks are thinned until every
    // label fits in its share of the axis, so that no two labels overlap.
    double length = 0.0;
    std::function<double(const std::string&)> textWidth;
};

// The axis for values from lowest to highest.  The bounds may come in any
// order; NaN or infinite bounds are read as no values (the range 0 to 1).
TAxis Fit(double lowest, double highest, const TOptions& options = {});

// The label text of n * 10^exponent as the axis writes it: fixed notation
// for moderate magnitudes, exponent form ("1.5e-20") otherwise.
std::string Label(long long n, int exponent, bool fixed, char separator);

}  // namespace AxisFit
