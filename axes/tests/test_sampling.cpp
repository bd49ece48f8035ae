// The curve sampling against any interval and any value a formula gives:
// always 101 points from a towards b, finite, in order, never below 0.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "rtl/Errors.h"
#include "axes/Muestreo.h"

namespace {

using Points = std::vector<std::pair<float, float>>;

TEST(Sampling, DefaultsGiveTheCurveAtEveryTenthOfAUnit) {
    Points points;
    SampleCurve(
        0, 15, 100, [](float x) { return static_cast<long double>(x) * x; }, points);
    ASSERT_EQ(points.size(), 101u);
    EXPECT_EQ(points.front(), std::make_pair(0.0f, 0.0f));
    // The step is 0.15 in single precision, so the points are within a few
    // units of the last place of the tenths.
    EXPECT_FLOAT_EQ(points.back().first, 15.0f);
    EXPECT_FLOAT_EQ(points[50].first, 7.5f);
    EXPECT_FLOAT_EQ(points[50].second, 56.25f);
}

TEST(Sampling, NegativeValuesShowAsZeroAndAnErrorKeepsThePointsBefore) {
    Points points;
    SampleCurve(
        -1, 1, 100, [](float x) { return static_cast<long double>(x); }, points);
    for (const auto& [x, y] : points) EXPECT_EQ(y, x > 0 ? x : 0);

    points.clear();
    auto failing = [](float x) -> long double {
        if (x > 5) throw tolvane::EOverflow();
        return 1;
    };
    EXPECT_THROW(SampleCurve(0, 10, 100, failing, points), tolvane::EOverflow);
    EXPECT_EQ(points.size(), 51u);
    EXPECT_THROW(SampleCurve(
                     0, 1, 100, [](float) { return 1e39L; }, points),
                 tolvane::EOverflow)
        << "a value beyond single precision";
}

// Random intervals of every class of float (moderate, any exponent,
// subnormal, equal, reversed, the ends of the range) and functions of every
// class of value: 101 finite points in order, each inside the interval up
// to the rounding of its step, or an overflow for intervals at the end of the single range.
TEST(SamplingProperty, EveryIntervalGivesOrderedFinitePoints) {
    std::mt19937 random(1214);
    std::uniform_int_distribution<int> exponent(-149, 127), kind(0, 9);
    auto value = [&]() -> float {
        switch (kind(random)) {
            case 0:
                return 0;
            case 1:
                return FLT_MAX;
            case 2:
                return -FLT_MAX;
            case 3:
                return std::ldexp(static_cast<float>(random() % 8 + 1), -149);  // subnormal
            case 4:
                return static_cast<float>(static_cast<int>(random() % 41) - 20);
            default: {
                const float v = std::ldexp(std::generate_canonical<float, 24>(random), exponent(random));
                return random() % 2 ? v : -v;
            }
        }
    };
    const std::function<long double(float)> functions[] = {
        [](float) { return 5.0L; },
        [](float x) { return static_cast<long double>(x); },
        [](float x) { return 1 + static_cast<long double>(x) * 1e-17L; },
        [](float x) { return static_cast<long double>(x) * 1e-300L; },
        [](float x) { return -static_cast<long double>(x) - 1; },
    };
    int overflows = 0;
    for (int trial = 0; trial < 50000; ++trial) {
        const float a = value(), b = kind(random) == 0 ? a : value();
        const auto& f = functions[trial % 5];
        Points points;
        try {
            SampleCurve(a, b, 100, f, points);
        } catch (const tolvane::EOverflow&) {
            ++overflows;
            ASSERT_GT(std::max(std::fabs(a), std::fabs(b)), FLT_MAX / 64) << a << " " << b;
            continue;
        }
        ASSERT_EQ(points.size(), 101u);
        // The step is rounded once to single precision: up to half its last
        // place, a whole subnormal for tiny intervals, gathered over 100 steps.
        const long double step = std::fabs((static_cast<long double>(b) - a) / 100) + 100.0L * FLT_TRUE_MIN;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto [x, y] = points[i];
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << a << " " << b;
            ASSERT_GE(y, 0);
            ASSERT_GE(x, std::min(a, b) - 2 * step) << a << " " << b;
            ASSERT_LE(x, std::max(a, b) + 2 * step) << a << " " << b;
            if (i > 0 && a <= b) {
                ASSERT_GE(x, points[i - 1].first) << a << " " << b;
            }
            if (i > 0 && a > b) {
                ASSERT_LE(x, points[i - 1].first) << a << " " << b;
            }
        }
        EXPECT_EQ(points.front().first, a);
    }
    RecordProperty("overflows", overflows);
}

}  // namespace
