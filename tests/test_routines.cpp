// The operation routines: values, guards for undefined arithmetic, and the
// errors for overflow and huge integer conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expr/Build.h"
#include "expr/Pars.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"

using namespace tolvane;

namespace {

// The hexadecimal form gives all 64 bits of the extended mantissa, so no decimal rounding enters
// the exact comparisons.
const TValue kPi = 0xC90FDAA22168C235p-62L;
// Values for the six parameters a to f.
const TValue kOnes[6] = {1, 1, 1, 1, 1, 1};

// Compiles, evaluates and frees one formula. The compiled expression belongs to the caller and is
// released on each way out: refused, evaluated or thrown.
TValue Eval(const std::string& formula, TValue x = 0, TValue y = 0, TValue z = 0) {
    bool error = false;
    TCompiledExpr* e = Compile(formula, "xyz", "abcdef", error);
    if (error) {
        FreeCompiled(e);
        ADD_FAILURE() << "refused: " << formula;
        // ADD_FAILURE does not stop the test, so a row that expects 0 is still reported as failed
        // despite this value.
        return 0;
    }
    SetParameters(*e, kOnes);
    try {
        const TValue v = Evaluate(*e, x, y, z);
        FreeCompiled(e);
        return v;
    } catch (...) {
        FreeCompiled(e);
        // Passes the same exception on, since the overflow test checks its type.
        throw;
    }
}

// One formula with its operands; z stays 0 throughout.
struct Row {
    const char* name;
    const char* formula;
    TValue x, y;
    TValue expected;
    bool exact;  // exact where the arithmetic is exact, else a relative bound
};

// Note the pair "x^-1" and "x^(-1)" at -2: a whole literal exponent is raised by powering and
// gives -0.5, while brackets turn it into the general power, which yields 0 for a negative base.
// Undefined arithmetic gives 0 in these rows instead of an error.
const Row kRows[] = {
    {"division by zero", "1/0", 0, 0, 0, true},
    {"zero by zero", "0/0", 0, 0, 0, true},
    {"division by negative zero", "1/(-e1)", 0, 0, 0, true},
    {"x^0 at 0", "x^0", 0, 0, 1, true},
    {"x^0 at 5", "x^0", 5, 0, 1, true},
    {"x^-1 at 0", "x^-1", 0, 0, 0, true},
    {"x^-1 at 4", "x^-1", 4, 0, 0.25L, true},
    {"x^5 of a negative", "x^5", -2, 0, -32, true},
    {"x^-2 at 0", "x^-2", 0, 0, 0, true},
    {"x^1", "x^1", 7, 0, 7, true},
    {"x^2000 by powering", "x^2000", -1, 0, 1, true},
    {"x^2001 by powering", "x^2001", -1, 0, -1, true},
    {"x^2.5 of a negative", "x^2.5", -2, 0, 0, true},
    {"general power of a negative", "x^y", -3, 2, 0, true},
    {"general power of zero", "x^y", 0, 0, 0, true},
    {"bracketed exponent of a negative", "x^(-1)", -2, 0, 0, true},
    {"literal exponent of a negative", "x^-1", -2, 0, -0.5L, true},
    {"general power", "x^0.5", 4, 0, 2, false},
    {"squares", "x^2", -3, 0, 9, true},
    {"cubes", "x^3", -3, 0, -27, true},
    {"fourth", "x^4", -3, 0, 81, true},
    {"ln(0)", "ln(0)", 0, 0, 0, true},
    {"ln(-1)", "ln(-1)", 0, 0, 0, true},
    {"ln(e)", "ln(exp(1))", 0, 0, 1, false},
    {"sqrt(-4)", "sqrt(-4)", 0, 0, 0, true},
    {"sqrt(0)", "sqrt(0)", 0, 0, 0, true},
    {"sqrt(9)", "sqrt(9)", 0, 0, 3, true},
    {"sin of a huge value", "sin(x)", 1e20L, 0, 0, true},
    {"cos of a huge value", "cos(x)", 1e20L, 0, 0, true},
    {"tan of a huge value", "tan(x)", 1e20L, 0, 0, true},
    {"sin just below 2^63", "sin(x)", 0x1p62L, 0, std::sin(0x1p62L), true},
    {"tan", "tan(x)", 1, 0, std::sin(1.0L) / std::cos(1.0L), true},
    {"arcsin(1)", "arcsin(1)", 0, 0, kPi / 2, true},
    {"arcsin(-1)", "arcsin(-1)", 0, 0, -kPi / 2, true},
    {"arcsin(1.5)", "arcsin(1.5)", 0, 0, 0, true},
    {"arcsin(0.5)", "arcsin(0.5)", 0, 0, kPi / 6, false},
    {"arccos(1)", "arccos(1)", 0, 0, 0, true},
    {"arccos(0)", "arccos(0)", 0, 0, kPi / 2, true},
    {"arccos(-1)", "arccos(-1)", 0, 0, kPi, true},
    {"arccos(-1.5)", "arccos(-1.5)", 0, 0, 0, true},
    {"arccos(0.5)", "arccos(0.5)", 0, 0, kPi / 3, false},
    {"arg on the vertical axis", "arg(0,-3)", 0, 0, kPi / 2, true},
    {"arg at (-1,0)", "arg(-1,0)", 0, 0, -kPi, true},
    {"arg at (-1,1)", "arg(-1,1)", 0, 0, 3 * kPi / 4, false},
    {"arg at (1,-1)", "arg(1,-1)", 0, 0, -kPi / 4, false},
    {"heav(0)", "heav(0)", 0, 0, 1, true},
    {"heav just below 0", "heav(x)", -1e-30L, 0, 0, true},
    {"fr(-2.75)", "fr(-2.75)", 0, 0, -0.75L, true},
    {"fr(2.75)", "fr(2.75)", 0, 0, 0.75L, true},
    {"fr(3)", "fr(3)", 0, 0, 0, true},
    {"ph(7)", "ph(7)", 0, 0, 7 - 2 * kPi, false},
    {"ph(-7)", "ph(-7)", 0, 0, 2 * kPi - 7, false},
    {"ph(1)", "ph(1)", 0, 0, 1, false},
    {"lt(1,1)", "lt(1,1)", 0, 0, 0, true},
    {"le(1,1)", "le(1,1)", 0, 0, 1, true},
    {"eq(1,1)", "eq(1,1)", 0, 0, 1, true},
    {"ne(1,1)", "ne(1,1)", 0, 0, 0, true},
    {"lt(1,2)", "lt(1,2)", 0, 0, 1, true},
    {"max", "max(x,y)", 2, 3, 3, true},
    {"min", "min(x,y)", 2, 3, 2, true},
    {"r(3,4)", "r(3,4)", 0, 0, 5, true},
    {"abs", "abs(x)", -2.5L, 0, 2.5L, true},
    {"sinh", "sinh(x)", 1, 0, (std::exp(1.0L) - std::exp(-1.0L)) / 2, true},
    {"cosh", "cosh(x)", 1, 0, (std::exp(1.0L) + std::exp(-1.0L)) / 2, true},
    {"tanh", "tanh(x)", 1, 0, std::tanh(1.0L), false},
    {"exp(-12000)", "exp(-12000)", 0, 0, 0, true},
    {"arctan", "arctan(1)", 0, 0, kPi / 4, false},
    {"rm with no noise", "rm(5,0)", 0, 0, 5, true},
    {"rn(1,0)", "rn(1,0)", 0, 0, 1, true},
    {"rn(0,0)", "rn(0,0)", 0, 0, 1, true},
    {"rn(10,10)", "rn(10,10)", 0, 0, 0, true},
    {"rn(65537,1) counts as rn(1,1)", "rn(65537,1)", 0, 0, 0, true},
    {"rn(65537,0)", "rn(65537,0)", 0, 0, 1, true},
};

TEST(Routines, ValuesAndGuards) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const TValue v = Eval(row.formula, row.x, row.y);
        // Exact rows compare the full extended value, though a zero of either sign passes for 0.
        // The message prints doubles, so two differing values can look alike there.
        if (row.exact) {
            EXPECT_EQ(v, row.expected) << row.formula << " gave " << static_cast<double>(v);
        } else {
            // The small absolute term keeps the bound above zero when the expected value is 0. An
            // expected 2 allows about 2e-15.
            EXPECT_NEAR(static_cast<double>(v), static_cast<double>(row.expected),
                        1e-15 * std::fabs(static_cast<double>(row.expected)) + 1e-18)
                << row.formula;
        }
    }
}

TEST(Routines, MinAndMaxCopyTheChosenOperand) {
    // On equal operands max copies x and min copies y: visible in zero signs.
    EXPECT_FALSE(std::signbit(Eval("max(x,y)", 0.0L, -0.0L)));
    // Both operands compare equal as zeros, so the sign bit alone shows which was copied: +0 from
    // x above, -0 from y here.
    EXPECT_TRUE(std::signbit(Eval("min(x,y)", 0.0L, -0.0L)));
}

TEST(Routines, OverflowIsAnErrorNeverAnInfinity) {
    // The largest extended value is about 1.19e4932, and exp(12000) is about 1e5211. Two rows
    // throw although their true result would fit: tanh(12000) is close to 1 and r(x,x) is about
    // 1.41e3000, but their intermediate exponentials and squares overflow. Replacing them with
    // std::tanh or std::hypot would therefore break this test.
    const struct { const char* formula; TValue x; } overflows[] = {
        {"exp(x)", 12000}, {"sinh(x)", 12000}, {"cosh(x)", -12000}, {"tanh(x)", 12000},
        {"x*x", 1e3000L}, {"x^2", 1e3000L}, {"x^3", 1e2000L}, {"x^4", 1e1500L},
        {"x^7", 1e1000L}, {"x^-7", 1e-705L}, {"x^y", 10}, {"x+x", LDBL_MAX},
        {"x-(-x)", LDBL_MAX}, {"x/0.5", LDBL_MAX}, {"r(x,x)", 1e3000L}, {"x^100000", 2},
    };
    for (const auto& o : overflows) {
        SCOPED_TRACE(o.formula);
        // The 1e10 is y, which matters just to "x^y", where it makes 10 to the power 1e10.
        EXPECT_THROW(Eval(o.formula, o.x, 1e10L), EOverflow);
    }
    // Huge values converted to integers.
    EXPECT_THROW(Eval("ph(x)", 1e30L), EInvalidOp);
    // 1e19 lies beyond 2^63, about 9.22e18, but below 2^64, so it would fit an unsigned 64-bit
    // integer and must still be refused.
    EXPECT_THROW(Eval("rn(x,1)", 1e19L), EInvalidOp);
    EXPECT_THROW(Eval("rn(1,x)", -1e19L), EInvalidOp);
    // The throw itself is already demanded above; this block reads the message text.
    try {
        Eval("exp(x)", 12000);
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    try {
        Eval("ph(x)", 1e30L);
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
}

// The number of draws must not depend on the operands, even where the noise is zero or the result
// is certain; otherwise one formula would shift the random numbers that later ones receive.
TEST(Routines, RandomFunctionsDrawAFixedNumberOfTimes) {
    bool error = false;
    TCompiledExpr* e = Compile("rm(5,0)", "xyz", "abcdef", error);
    ASSERT_FALSE(error);
    SetParameters(*e, kOnes);
    // Resetting right before the evaluation makes the count cover this one call.
    ResetRandom();
    EXPECT_EQ(Evaluate(*e, 0, 0, 0), 5);
    EXPECT_EQ(RandomDrawCount(), 2u);  // two uniform reals even with no noise
    FreeCompiled(e);

    e = Compile("rn(0,0)", "xyz", "abcdef", error);
    SetParameters(*e, kOnes);
    ResetRandom();
    Evaluate(*e, 0, 0, 0);
    EXPECT_EQ(RandomDrawCount(), 1u);
    FreeCompiled(e);
}

TEST(Routines, RandomFunctionsHaveTheirDistributions) {
    bool error = false;
    TCompiledExpr* noise = Compile("rm(x,y)", "xyz", "abcdef", error);
    TCompiledExpr* event = Compile("rn(x,y)", "xyz", "abcdef", error);
    SetParameters(*noise, kOnes);
    SetParameters(*event, kOnes);
    const int n = 20000;
    double sum = 0, sumSq = 0, hits = 0;
    // Both formulas draw in turn from one generator, which is not reset here, so the bounds below
    // must hold for practically any stretch of its sequence.
    for (int i = 0; i < n; ++i) {
        const double v = static_cast<double>(Evaluate(*noise, 3, 2, 0));
        sum += v;
        sumSq += v * v;
        hits += static_cast<double>(Evaluate(*event, 4, 1, 0));
    }
    // The variance is the mean of the squares less the square of the mean. The mean may stray five
    // standard errors, 5 * 2 / sqrt(20000), or about 0.07.
    const double mean = sum / n, var = sumSq / n - mean * mean;
    // Mean 3 with standard deviation |y| = 2; an event of chance 1/4.
    EXPECT_NEAR(mean, 3.0, 5 * 2 / std::sqrt(n));
    EXPECT_NEAR(var, 4.0, 0.25);
    // Five standard errors again: sqrt(0.1875 / 20000) is about 0.0031, so the share of hits must
    // lie between about 0.235 and 0.265.
    EXPECT_NEAR(hits / n, 0.25, 5 * std::sqrt(0.25 * 0.75 / n));
    FreeCompiled(noise);
    FreeCompiled(event);
}

// Side-by-side sines and cosines of one operand share one computation; the
// values must be exactly those of separate ones.
TEST(Routines, PairedSineAndCosineGiveTheSeparateValues) {
    for (const TValue x : {0.0L, 0.5L, -2.25L, 3.0L, 1e6L, 1e20L, -0x1p63L}) {
        SCOPED_TRACE(static_cast<double>(x));
        // Mirrors the routines' guard: from 2^63 upwards in size the result is 0. The last two
        // operands in the list, 1e20 and -2^63 itself, take this path.
        const TValue s = std::fabs(x) >= 0x1p63L ? 0 : std::sin(x);
        const TValue c = std::fabs(x) >= 0x1p63L ? 0 : std::cos(x);
        EXPECT_EQ(Eval("sin(x)-cos(x)", x), s - c);
        // The reversed order must not swap the two shared results.
        EXPECT_EQ(Eval("cos(x)-sin(x)", x), c - s);
        EXPECT_EQ(Eval("max(sin(x),cos(x))*min(x,3)", x), (c > s ? c : s) * (x < 3 ? x : 3));
        // The operands differ here, so nothing may be shared: x = 0.5 needs sin(0.5) and cos(1).
        EXPECT_EQ(Eval("sin(x)-cos(y)", x, 2 * x), s - (std::fabs(2 * x) >= 0x1p63L ? 0 : std::cos(2 * x)));
        // Two sines side by side must not be mistaken for a sine with its cosine.
        EXPECT_EQ(Eval("sin(x)-sin(x)", x), 0);
    }
}

// Codes run from 0 to 39 without gaps, and the first one past the end gives null. A new operation
// moves both limits.
TEST(Routines, EveryCodeHasItsRoutine) {
    for (std::uint16_t code = 0; code < 40; ++code) EXPECT_NE(RoutineFor(code), nullptr) << code;
    EXPECT_EQ(RoutineFor(40), nullptr);
}

}  // namespace
