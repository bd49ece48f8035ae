// Axis fitting against every class of value a formula can produce: a table
// of value classes with the picture each gets, and a randomised property
// test over hundreds of thousands of value sets.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "axes/tests/axis_fit_check.h"
#include "axes/AxisFit.h"

namespace {

std::vector<std::string> Labels(const AxisFit::TAxis& axis) {
    std::vector<std::string> labels;
    for (const auto& t : axis.ticks) labels.push_back(t.label);
    return labels;
}

using Strings = std::vector<std::string>;

struct ValueClass {
    const char* name;
    double lowest, highest;
    AxisFit::TOptions (*options)();
    // Expected range (checked when low < high) and labels (when not empty).
    double low, high;
    Strings labels;
};

class AxisFitClasses : public ::testing::TestWithParam<ValueClass> {};

TEST_P(AxisFitClasses, RangeAndLabels) {
    const ValueClass& c = GetParam();
    const AxisFit::TAxis axis = AxisFit::Fit(c.lowest, c.highest, c.options());
    EXPECT_EQ(AxisFault(c.lowest, c.highest, axis, c.options()), "");
    if (c.low < c.high) {
        EXPECT_DOUBLE_EQ(axis.low, c.low);
        EXPECT_DOUBLE_EQ(axis.high, c.high);
    }
    if (!c.labels.empty()) {
        EXPECT_EQ(Labels(axis), c.labels);
    }
}

AxisFit::TOptions Plain() { return {}; }

AxisFit::TOptions Padded() {
    AxisFit::TOptions o;
    o.padding = 0.06;
    return o;
}

AxisFit::TOptions Whole() {
    AxisFit::TOptions o;
    o.wholeNumbers = true;
    return o;
}

// A value axis of a chart: room above the highest value.
AxisFit::TOptions Headroom() {
    AxisFit::TOptions o;
    o.headroom = 0.04;
    return o;
}

AxisFit::TOptions Comma() {
    AxisFit::TOptions o;
    o.separator = ',';
    return o;
}

const double kNextAfterOne = std::nextafter(1.0, 2.0);
const double kBelowOne = std::nextafter(1.0, 0.0);

INSTANTIATE_TEST_SUITE_P(
    Values, AxisFitClasses,
    ::testing::Values(
        // A run with the defaults: fitness 0 to 225, ticks on round values.
        ValueClass{"Defaults", 0, 225, Plain, 0, 225, {"0", "50", "100", "150", "200"}},
        ValueClass{"Reversed", 225, 0, Plain, 0, 225, {"0", "50", "100", "150", "200"}},
        ValueClass{"Padded", 0, 15, Padded, -0.9, 15.9, {"0", "5", "10", "15"}},
        // One value: a tenth of it on each side; zero gets -1 to 1.
        ValueClass{"EqualValues", 225, 225, Plain, 202.5, 247.5, {"210", "220", "230", "240"}},
        ValueClass{"Zero", 0, 0, Plain, -1, 1, {"-1", "-0.5", "0", "0.5", "1"}},
        ValueClass{"NegativeEqual", -4, -4, Plain, -4.4, -3.6, {"-4.4", "-4.2", "-4", "-3.8", "-3.6"}},
        // Values that differ in their last bit: the picture of equal values.
        ValueClass{"LastBitAboveOne", 1, kNextAfterOne, Plain, 0.9, 1.1, {"0.9", "0.95", "1", "1.05", "1.1"}},
        ValueClass{"LastBitBelowOne", kBelowOne, 1, Plain, 0.9, 1.1, {"0.9", "0.95", "1", "1.05", "1.1"}},
        ValueClass{"OnePlus1e-17", 1 + 1e-17, 1, Plain, 0.9, 1.1, {}},
        ValueClass{"FarFromZeroNarrow",
                   1e17,
                   100000000000000016.0,
                   Plain,
                   0.9e17,
                   1.1e17,
                   {"9e+16", "9.5e+16", "1e+17", "1.05e+17", "1.1e+17"}},
        // Values told apart, but only in the sixth significant digit.
        ValueClass{"SixthDigit",
                   1000,
                   1000.01,
                   Plain,
                   1000,
                   1000.01,
                   {"1000", "1000.002", "1000.004", "1000.006", "1000.008", "1000.01"}},
        // Ticks across zero are exact: no -2.7e-17 beside the zero tick.
        ValueClass{"AcrossZero", -0.25, 0.25, Plain, -0.25, 0.25, {"-0.2", "-0.1", "0", "0.1", "0.2"}},
        // Tiny values cannot be drawn apart from zero: the picture of zero.
        ValueClass{"Tiny", 1e-20, 3e-20, Plain, -1, 1, {}}, ValueClass{"TinyAndZero", 0, 1e-300, Plain, -1, 1, {}},
        ValueClass{"Subnormal", 0, std::numeric_limits<double>::denorm_min(), Plain, -1, 1, {}},
        ValueClass{"SmallButDrawable", 0, 3e-11, Plain, 0, 3e-11, {"0", "1e-11", "2e-11", "3e-11"}},
        ValueClass{"SmallExponentForm", 1e-5, 5e-5, Plain, 1e-5, 5e-5, {"1e-05", "2e-05", "3e-05", "4e-05", "5e-05"}},
        // Huge values, up to the largest double, stay finite.
        ValueClass{"Huge", 0, 1e300, Plain, 0, 1e300, {"0", "2e+299", "4e+299", "6e+299", "8e+299", "1e+300"}},
        ValueClass{"LargestDouble", DBL_MAX, DBL_MAX, Plain, 0.9 * 1.797693e308, DBL_MAX, {}},
        ValueClass{"BothLargest", -DBL_MAX, DBL_MAX, Plain, -DBL_MAX, DBL_MAX, {}},
        ValueClass{"PaddedLargest", 0, DBL_MAX, Padded, -0.06 * DBL_MAX, DBL_MAX, {}},
        // Generations: whole numbers only, never 0.9 or 1.2.
        ValueClass{"OneGeneration", 1, 1, Whole, 0, 2, {"0", "1", "2"}},
        ValueClass{"TwoGenerations", 1, 2, Whole, 1, 2, {"1", "2"}},
        ValueClass{"ElevenGenerations", 1, 11, Whole, 1, 11, {"2", "4", "6", "8", "10"}},
        ValueClass{"ManyGenerations", 1, 10000, Whole, 1, 10000, {"2000", "4000", "6000", "8000", "10000"}},
        // No values yet.
        ValueClass{"NaN", std::nan(""), 1, Plain, 0, 1, {}},
        ValueClass{"CommaSeparator", 0, 1.5, Comma, 0, 1.5, {"0", "0,5", "1", "1,5"}},
        // Room above the highest value, up to the next tick: the line of
        // the maximum never lies on the frame, the top label stands above it.
        ValueClass{"HeadroomDefaults", 0, 225, Headroom, 0, 250, {"0", "50", "100", "150", "200", "250"}},
        ValueClass{"HeadroomOnATick", 0, 200, Headroom, 0, 250, {"0", "50", "100", "150", "200", "250"}},
        ValueClass{"HeadroomSmall",
                   0.05,
                   0.11,
                   Headroom,
                   0.05,
                   0.12,
                   {"0.05", "0.06", "0.07", "0.08", "0.09", "0.1", "0.11", "0.12"}},
        ValueClass{
            "HeadroomHuge", 3e21, 1.1e22, Headroom, 3e21, 1.2e22, {"4e+21", "6e+21", "8e+21", "1e+22", "1.2e+22"}},
        ValueClass{"HeadroomNegative", -5, -1, Headroom, -5, 0, {"-5", "-4", "-3", "-2", "-1", "0"}},
        ValueClass{"HeadroomAtTheLargestDouble", 0, DBL_MAX, Headroom, 0, DBL_MAX, {}},
        // Equal values keep their picture, which has room already.
        ValueClass{"HeadroomEqual", 225, 225, Headroom, 202.5, 247.5, {"210", "220", "230", "240"}}),
    [](const ::testing::TestParamInfo<ValueClass>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(AxisFitLabels, ExactDecimalText) {
    struct Row {
        long long n;
        int exponent;
        bool fixed;
        const char* text;
    };
    for (const Row& r : std::vector<Row>{
             {0, -3, true, "0"},
             {15, -1, true, "1.5"},
             {-15, -3, true, "-0.015"},
             {150, -2, true, "1.5"},
             {25, 2, true, "2500"},
             {15, -21, false, "1.5e-20"},
             {-2, 299, false, "-2e+299"},
             {1, 17, false, "1e+17"},
             {105, 15, false, "1.05e+17"},
             {5, -6, false, "5e-06"},
         }) {
        EXPECT_EQ(AxisFit::Label(r.n, r.exponent, r.fixed, '.'), r.text) << r.n << "e" << r.exponent;
    }
    EXPECT_EQ(AxisFit::Label(-15, -1, true, ','), "-1,5");
    EXPECT_EQ(AxisFit::Label(15, -21, false, ','), "1,5e-20");
}

TEST(AxisFitLabels, LongLabelsAreThinnedToFitTheAxis) {
    // 6 pixels a character on an axis of 250 pixels: labels of 7 characters
    // fit five at most.
    AxisFit::TOptions options;
    options.length = 250;
    options.textWidth = [](const std::string& s) { return 6.0 * static_cast<double>(s.size()); };
    const AxisFit::TAxis axis = AxisFit::Fit(1e17, 1.00005e17, options);
    EXPECT_EQ(AxisFault(1e17, 1.00005e17, axis), "");
    for (const auto& t : axis.ticks) {
        EXPECT_LE(6.0 * static_cast<double>(t.label.size()),
                  options.length / static_cast<double>(axis.ticks.size() + 1))
            << t.label;
    }
    const AxisFit::TAxis unthinned = AxisFit::Fit(1e17, 1.00005e17);
    EXPECT_LT(axis.ticks.size(), unthinned.ticks.size());
}

// One double of a random class: moderate, any exponent, near a power of
// ten, subnormal, or one of the extremes.
double RandomValue(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> kind(0, 6);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    switch (kind(rng)) {
        case 0:
            return unit(rng) * 1000;
        case 1:
            return std::ldexp(unit(rng), std::uniform_int_distribution<int>(-1074, 1024)(rng));
        case 2:
            return std::pow(10.0, std::uniform_int_distribution<int>(-320, 308)(rng)) * (unit(rng) < 0 ? -1 : 1);
        case 3:
            return std::numeric_limits<double>::denorm_min() *
                   static_cast<double>(std::uniform_int_distribution<int>(-1000, 1000)(rng));
        case 4: {
            const double extremes[] = {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, 1.0, -1.0};
            return extremes[std::uniform_int_distribution<int>(0, 7)(rng)];
        }
        case 5:
            return std::round(unit(rng) * 20000);
        default:
            return unit(rng);
    }
}

// Every value set gives a sound axis: its values inside the range, with
// room above them on a value axis, and labels that do not overlap, on
// horizontal axes (labels side by side, as wide as their text) and
// vertical ones (labels above one another, as high as a line).
TEST(AxisFitProperty, EveryValueSetGivesASoundAxis) {
    std::mt19937_64 rng(20261214);
    std::uniform_int_distribution<int> steps(0, 40);
    std::uniform_int_distribution<int> shape(0, 3);
    auto width = [](const std::string& s) { return 6.0 * static_cast<double>(s.size()); };
    auto height = [](const std::string&) { return 16.0; };
    for (int i = 0; i < 300000; ++i) {
        double a = RandomValue(rng);
        double b;
        switch (shape(rng)) {
            case 0:
                b = a;  // equal
                break;
            case 1: {  // a few last bits apart, either way
                b = a;
                const double towards = (i & 1) ? DBL_MAX : -DBL_MAX;
                for (int s = steps(rng); s > 0; --s) b = std::nextafter(b, towards);
                break;
            }
            case 2:  // a small relative distance apart
                b = a * (1 + std::ldexp(1.0, -std::uniform_int_distribution<int>(1, 60)(rng)));
                if (!std::isfinite(b)) b = a;
                break;
            default:
                b = RandomValue(rng);
        }
        AxisFit::TOptions options;
        options.padding = (i % 3 == 0) ? 0.06 : 0.0;
        options.wholeNumbers = (i % 5 == 0);
        options.separator = (i % 7 == 0) ? ',' : '.';
        const bool vertical = i % 4 == 1 || i % 4 == 3;
        if (vertical) options.headroom = 0.04;
        if (i % 2 == 0) {
            options.length = 250;
            options.textWidth = width;
        } else if (i % 4 == 3) {
            options.length = 60 + 10 * (i % 13);
            options.textWidth = height;
        }
        const AxisFit::TAxis axis = AxisFit::Fit(a, b, options);
        const std::string fault = AxisFault(a, b, axis, options);
        ASSERT_EQ(fault, "") << "values " << a << " and " << b << " (hex " << std::hexfloat << a << ", " << b
                             << std::defaultfloat << "), padding " << options.padding << ", whole "
                             << options.wholeNumbers << ", headroom " << options.headroom << ", length "
                             << options.length;
    }
}

}  // namespace
