// What every fitted axis must satisfy, whatever the values: shared by the
// property test and the axis fuzzer.  Returns an empty text when the axis is
// sound, else what is wrong with it.
#pragma once

#include <cmath>
#include <set>
#include <string>

#include "windows/AxisFit.h"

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
