/*
 * Walks from a towards b in rounded single-precision steps, appending each x with its clamped
 * function value.
 */
#include "axes/Muestreo.h"

#include <cmath>

#include "rtl/Convert.h"

void SampleCurve(float a, float b, int intervals, const std::function<long double(float)>& f,
                 std::vector<std::pair<float, float>>& points) {
    const float step = tolvane::RoundToSingle((static_cast<long double>(b) - a) / intervals);
    for (int i = 0; i <= intervals; ++i) {
        // Computed from i, so the rounding of one x never carries into the next.
        const float x = tolvane::RoundToSingle(static_cast<long double>(i) * step + a);
        float y = tolvane::RoundToSingle(f(x));
        if (y < 0 || std::isnan(y)) y = 0;
        points.emplace_back(x, y);
    }
}
