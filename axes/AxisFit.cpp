#include "axes/AxisFit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace AxisFit {

namespace {

// n * 10^e on 80-bit values.  A negative power divides by the exact 10^-e
// (exact up to 10^27), so that 0.1 is as near as the format allows.
long double Scaled(long double n, int e) { return e >= 0 ? n * std::pow(10.0L, e) : n / std::pow(10.0L, -e); }

// A tick interval m * 10^e with m one of 1, 2, 5: round steps that make
// short labels.  Everything is computed on 80-bit values, so that spans up
// to twice the largest double and steps near the smallest normal double
// neither overflow nor lose their digits.
struct TStep {
    int m;
    int e;
    long double Value() const { return Scaled(m, e); }
    TStep Next() const {
        if (m == 1) return {2, e};
        if (m == 2) return {5, e};
        return {1, e + 1};
    }
};

TStep RoundStep(long double rough, bool wholeNumbers) {
    int e = static_cast<int>(std::floor(std::log10(rough)));
    const long double mantissa = rough / Scaled(1, e);
    TStep step;
    if (mantissa < 1.5L) {
        step = {1, e};
    } else if (mantissa < 3) {
        step = {2, e};
    } else if (mantissa < 7) {
        step = {5, e};
    } else {
        step = {1, e + 1};
    }
    if (wholeNumbers && step.e < 0) step = {1, 0};
    return step;
}

struct TCandidate {
    TStep step;
    long long first = 0;  // tick indices: the ticks are k * step for k in first..last
    long long last = -1;
    long long Count() const { return last - first + 1; }
};

// A tick that misses an end of the range by a rounding error of the
// division still counts: it is drawn on that end.
constexpr long double kEdgeTolerance = 1e-6L;

TCandidate Ticks(long double low, long double high, TStep step) {
    const long double s = step.Value();
    TCandidate c{step, static_cast<long long>(std::ceil(low / s - kEdgeTolerance)),
                 static_cast<long long>(std::floor(high / s + kEdgeTolerance))};
    return c;
}

// Fixed notation is used while it stays short: steps no finer than 1e-4 and
// at most 7 digits before the separator, as the displays write numbers.
bool UseFixed(const TCandidate& c) {
    const long double largest = std::max(std::llabs(c.first), std::llabs(c.last)) * c.step.Value();
    return c.step.e >= -4 && largest < 1e7L;
}

std::vector<TTick> MakeTicks(const TCandidate& c, double low, double high, char separator) {
    // The tolerance is taken on the 80-bit values, so that a span of twice
    // the largest double does not overflow.
    const long double lowEnd = low, highEnd = high;
    std::vector<TTick> ticks;
    const bool fixed = UseFixed(c);
    for (long long k = c.first; k <= c.last; ++k) {
        const long long n = k * c.step.m;
        const long double exact = Scaled(n, c.step.e);
        if (exact < lowEnd - kEdgeTolerance * (highEnd - lowEnd) ||
            exact > highEnd + kEdgeTolerance * (highEnd - lowEnd)) {
            continue;
        }
        const double value = std::clamp(static_cast<double>(exact), low, high);
        ticks.push_back({value, Label(n, c.step.e, fixed, separator)});
    }
    return ticks;
}

double WidestLabel(const std::vector<TTick>& ticks, const TOptions& options) {
    double widest = 0;
    for (const TTick& t : ticks) widest = std::max(widest, options.textWidth(t.label));
    return widest;
}

// x to 7 significant digits, so that values told apart only in their last
// digits get a range with round ends, the same for all of them.
long double Rounded(long double x) {
    if (x == 0) return x;
    const int power = static_cast<int>(std::floor(std::log10(std::fabs(x)))) - 6;
    const long double quantum = Scaled(1, power);
    const long double rounded = std::round(x / quantum) * quantum;
    return std::fabs(rounded) <= DBL_MAX ? rounded : x;
}

}  // namespace

std::string Label(long long n, int exponent, bool fixed, char separator) {
    if (n == 0) return "0";
    std::string sign = n < 0 ? "-" : "";
    unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    // Trailing zeros move into the exponent: 150 * 10^-2 is 15 * 10^-1.
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++exponent;
    }
    std::string digits = std::to_string(magnitude);
    const int count = static_cast<int>(digits.size());
    if (fixed) {
        if (exponent >= 0) return sign + digits + std::string(exponent, '0');
        const int decimals = -exponent;
        if (decimals >= count) digits.insert(0, decimals - count + 1, '0');
        digits.insert(digits.size() - decimals, 1, separator);
        return sign + digits;
    }
    // Exponent form: one digit before the separator, at least two in the
    // exponent, as the usual printf-style "%g" writes it.
    const int power = exponent + count - 1;
    std::string text = sign + digits.substr(0, 1);
    if (count > 1) text += separator + digits.substr(1);
    const int absPower = std::abs(power);
    text += power < 0 ? "e-" : "e+";
    if (absPower < 10) text += '0';
    text += std::to_string(absPower);
    return text;
}

TAxis Fit(double lowest, double highest, const TOptions& options) {
    if (!std::isfinite(lowest) || !std::isfinite(highest)) {
        lowest = 0;
        highest = 1;
    }
    long double low = std::min(lowest, highest);
    long double high = std::max(lowest, highest);

    // Values that the axis cannot tell apart get the picture of equal
    // values: a span of a tenth of their size on each side, or of 1 around
    // values that cannot be told from zero.
    const long double magnitude = std::max(std::fabs(low), std::fabs(high));
    const long double resolution =
        std::max(magnitude * kRelativeResolution, static_cast<long double>(kAbsoluteResolution));
    const bool alike = high - low < resolution;
    if (alike) {
        long double centre = Rounded(low / 2 + high / 2);
        long double half = std::fabs(centre) * 0.1L;
        if (half < kAbsoluteResolution) {
            centre = 0;
            half = 1;
        }
        if (options.wholeNumbers) half = std::max(half, 1.0L);
        low = centre - half;
        high = centre + half;
    }
    const long double padding = (high - low) * std::max(0.0, options.padding);
    low -= padding;
    high += padding;
    if (options.wholeNumbers) {
        low = std::floor(low);
        high = std::ceil(high);
        if (high - low < 1) high = low + 1;
    }
    low = std::max(low, static_cast<long double>(-DBL_MAX));
    high = std::min(high, static_cast<long double>(DBL_MAX));

    // The top the headroom asks for; the range then ends on the first tick
    // at or above it (or at the largest double).
    const bool roomAbove = options.headroom > 0 && !alike;
    const long double wanted = roomAbove ? high + (high - low) * options.headroom : high;
    auto top = [&](const TStep& step) {
        if (!roomAbove) return high;
        const long double s = step.Value();
        long double end = std::ceil(wanted / s) * s;
        if (end < wanted) end += s;  // the division's rounding
        return std::min(end, static_cast<long double>(DBL_MAX));
    };

    TAxis axis;
    axis.low = static_cast<double>(low);
    // About four spans between ticks; then fewer while the labels do not
    // fit in their share of the axis.  Every candidate gets its own top, on
    // one of its ticks.
    TStep step = RoundStep((high - low) / 4, options.wholeNumbers);
    TCandidate chosen;
    for (;;) {
        const long double end = top(step);
        axis.high = static_cast<double>(end);
        chosen = Ticks(low, end, step);
        axis.ticks = MakeTicks(chosen, axis.low, axis.high, options.separator);
        axis.interval = static_cast<double>(chosen.step.Value());
        if (!options.textWidth || !(options.length > 0) || chosen.Count() <= 2) break;
        const double share = options.length / static_cast<double>(axis.ticks.size() + 1);
        if (WidestLabel(axis.ticks, options) <= share) break;
        const TStep wider = step.Next();
        if (wider.Value() <= DBL_MAX && Ticks(low, top(wider), wider).Count() >= 2) {
            step = wider;
            continue;
        }
        // No rounder step keeps two ticks: the first and the last, which
        // stand at least half the axis apart, are labelled alone.
        if (axis.ticks.size() > 2) {
            axis.ticks = {axis.ticks.front(), axis.ticks.back()};
            const long double apart = static_cast<long double>(axis.ticks.back().value) - axis.ticks.front().value;
            axis.interval = static_cast<double>(std::min(apart, static_cast<long double>(DBL_MAX)));
        }
        break;
    }
    return axis;
}

}  // namespace AxisFit
