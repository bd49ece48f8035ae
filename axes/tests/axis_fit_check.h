// What every fitted axis must satisfy, whatever the values: shared by the
// property test and the axis fuzzer.  Returns an empty text when the axis is
// sound, else what is wrong with it.
#pragma once

#include <cfloat>
#include <cmath>
#include <set>
#include <string>

#include "axes/AxisFit.h"

inline std::string AxisFault(double lowest, double highest, const AxisFit::TAxis& axis) {
    if (!std::isfinite(axis.low) || !std::isfinite(axis.high)) return "range not finite";
    if (!(axis.low < axis.high)) return "empty range";
    if (!std::isfinite(axis.interval) || !(axis.interval > 0)) return "interval not positive";
    if (std::isfinite(lowest) && std::isfinite(highest)) {
        for (double v : {lowest, highest}) {
            if (v < axis.low || v > axis.high) return "a value lies outside the range";
        }
    }
    // The interval is never finer than what the axis resolves: it keeps the
    // ticks apart at the magnitude of the range.
    const double magnitude = std::max(std::fabs(axis.low), std::fabs(axis.high));
    if (axis.interval < magnitude * 1e-8 || axis.interval < 1e-13) return "interval below resolution";
    if (axis.ticks.size() < 2) return "fewer than two ticks";
    if (axis.ticks.size() > static_cast<std::size_t>(AxisFit::kMaxTicks)) return "too many ticks";
    std::set<std::string> labels;
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
        const AxisFit::TTick& t = axis.ticks[i];
        if (t.value < axis.low || t.value > axis.high) return "a tick lies outside the range";
        if (i > 0 && !(axis.ticks[i - 1].value < t.value)) return "ticks not ascending";
        if (t.label.empty()) return "empty label";
        if (!labels.insert(t.label).second) return "labels not distinct: " + t.label;
        if (t.label.size() > 16) return "label too long: " + t.label;
    }
    return {};
}

// The same, and what the options ask for: room above the highest value with
// the top label at or above it (unless the values cannot be told apart, or
// the room would lie beyond the largest double), and labels that do not
// overlap when their extent along the axis is given (unless only the two
// ticks an axis needs are left).
inline std::string AxisFault(double lowest, double highest, const AxisFit::TAxis& axis,
                             const AxisFit::TOptions& options) {
    std::string fault = AxisFault(lowest, highest, axis);
    if (!fault.empty()) return fault;
    if (!std::isfinite(lowest) || !std::isfinite(highest)) return {};
    const double low = std::min(lowest, highest), high = std::max(lowest, highest);
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    const bool alike = high - low < std::max(magnitude * AxisFit::kRelativeResolution, AxisFit::kAbsoluteResolution);
    if (options.headroom > 0 && !alike) {
        const long double wanted = static_cast<long double>(high) + (static_cast<long double>(high) - low) *
                                                                        (1 + 2 * options.padding) * options.headroom;
        if (axis.high != DBL_MAX) {
            // A part in a million of the span for the rounding of the ends.
            if (axis.high < wanted - (static_cast<long double>(high) - low) * 1e-6L) return "no room above the values";
            if (axis.ticks.back().value < high) return "the top label stands below the highest value";
        } else if (!(axis.high >= high)) {
            return "no room above the values";
        }
    }
    if (options.textWidth && options.length > 0 && axis.ticks.size() > 2) {
        const long double scale = options.length / (static_cast<long double>(axis.high) - axis.low);
        for (std::size_t i = 1; i < axis.ticks.size(); ++i) {
            const long double apart = (static_cast<long double>(axis.ticks[i].value) - axis.ticks[i - 1].value) * scale;
            const double needed =
                (options.textWidth(axis.ticks[i].label) + options.textWidth(axis.ticks[i - 1].label)) / 2;
            if (apart < needed) return "labels overlap: " + axis.ticks[i - 1].label + ", " + axis.ticks[i].label;
        }
    }
    return {};
}
