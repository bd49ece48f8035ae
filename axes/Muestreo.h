// Sampling a function into the points of a curve: pure arithmetic in single
// precision, without Qt, so that it is tested against every class of value.
#pragma once

#include <functional>
#include <utility>
#include <vector>

// max(f(x), 0) at `intervals` + 1 evenly spaced points from a to b, both
// included, in single precision; NaN counts as 0.  The points are appended
// in the order they are computed (from a towards b); an error ends the pass
// where it happens and keeps the points computed before it.  A step or an x
// beyond the single range raises EOverflow.
void SampleCurve(float a, float b, int intervals, const std::function<long double(float)>& f,
                 std::vector<std::pair<float, float>>& points);
