// The operation routines: values, guards for undefined arithmetic, and the
// errors for overflow and huge integer conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "expr/Build.h"
#include "expr/Pars.h"
#include "rtl/Errors.h"
#include "rtl/Random.h"
#include "row_name.h"

using namespace tolvane;

namespace {

const TValue kPi = PiValue;
const TValue kOnes[kParameterCount] = {1, 1, 1, 1, 1, 1};

TValue Eval(const std::string& formula, TValue x = 0, TValue y = 0, TValue z = 0) {
    bool error = false;
    const TCompiledPtr e = CompileOwned(formula, "xyz", "abcdef", error);
    if (error) {
        ADD_FAILURE() << "refused: " << formula;
        return 0;
    }
    SetParameters(*e, kOnes);
    return Evaluate(*e, x, y, z);
}

struct Row {
    const char* name;
    const char* formula;
    TValue x, y;
    TValue expected;
    bool exact;  // exact where the arithmetic is exact, else a relative bound
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.formula << " at x=" << static_cast<double>(row.x) << ", y=" << static_cast<double>(row.y);
}

const Row kRows[] = {
    {"DivisionByZero", "1/0", 0, 0, 0, true},
    {"ZeroByZero", "0/0", 0, 0, 0, true},
    {"DivisionByNegativeZero", "1/(-e1)", 0, 0, 0, true},
    {"ZerothPowerAtZero", "x^0", 0, 0, 1, true},
    {"ZerothPowerAtFive", "x^0", 5, 0, 1, true},
    {"MinusFirstPowerAtZero", "x^-1", 0, 0, 0, true},
    {"MinusFirstPowerAtFour", "x^-1", 4, 0, 0.25L, true},
    {"FifthPowerOfANegative", "x^5", -2, 0, -32, true},
    {"MinusSecondPowerAtZero", "x^-2", 0, 0, 0, true},
    {"FirstPower", "x^1", 7, 0, 7, true},
    {"Power2000ByPowering", "x^2000", -1, 0, 1, true},
    {"Power2001ByPowering", "x^2001", -1, 0, -1, true},
    {"FractionalPowerOfANegative", "x^2.5", -2, 0, 0, true},
    {"GeneralPowerOfANegative", "x^y", -3, 2, 0, true},
    {"GeneralPowerOfZero", "x^y", 0, 0, 0, true},
    {"BracketedExponentOfANegative", "x^(-1)", -2, 0, 0, true},
    {"LiteralExponentOfANegative", "x^-1", -2, 0, -0.5L, true},
    {"GeneralPower", "x^0.5", 4, 0, 2, false},
    {"Square", "x^2", -3, 0, 9, true},
    {"Cube", "x^3", -3, 0, -27, true},
    {"FourthPower", "x^4", -3, 0, 81, true},
    {"LnOfZero", "ln(0)", 0, 0, 0, true},
    {"LnOfMinusOne", "ln(-1)", 0, 0, 0, true},
    {"LnOfE", "ln(exp(1))", 0, 0, 1, false},
    {"SqrtOfMinusFour", "sqrt(-4)", 0, 0, 0, true},
    {"SqrtOfZero", "sqrt(0)", 0, 0, 0, true},
    {"SqrtOfNine", "sqrt(9)", 0, 0, 3, true},
    {"SinOfAHugeValue", "sin(x)", 1e20L, 0, 0, true},
    {"CosOfAHugeValue", "cos(x)", 1e20L, 0, 0, true},
    {"TanOfAHugeValue", "tan(x)", 1e20L, 0, 0, true},
    {"SinJustBelow2To63", "sin(x)", 0x1p62L, 0, std::sin(0x1p62L), true},
    {"Tan", "tan(x)", 1, 0, std::sin(1.0L) / std::cos(1.0L), true},
    {"ArcsinOfOne", "arcsin(1)", 0, 0, kPi / 2, true},
    {"ArcsinOfMinusOne", "arcsin(-1)", 0, 0, -kPi / 2, true},
    {"ArcsinBeyondOne", "arcsin(1.5)", 0, 0, 0, true},
    {"ArcsinOfAHalf", "arcsin(0.5)", 0, 0, kPi / 6, false},
    {"ArccosOfOne", "arccos(1)", 0, 0, 0, true},
    {"ArccosOfZero", "arccos(0)", 0, 0, kPi / 2, true},
    {"ArccosOfMinusOne", "arccos(-1)", 0, 0, kPi, true},
    {"ArccosBelowMinusOne", "arccos(-1.5)", 0, 0, 0, true},
    {"ArccosOfAHalf", "arccos(0.5)", 0, 0, kPi / 3, false},
    {"ArgOnTheVerticalAxis", "arg(0,-3)", 0, 0, kPi / 2, true},
    {"ArgOnTheNegativeAxis", "arg(-1,0)", 0, 0, -kPi, true},
    {"ArgInTheSecondQuadrant", "arg(-1,1)", 0, 0, 3 * kPi / 4, false},
    {"ArgInTheFourthQuadrant", "arg(1,-1)", 0, 0, -kPi / 4, false},
    {"HeavOfZero", "heav(0)", 0, 0, 1, true},
    {"HeavJustBelowZero", "heav(x)", -1e-30L, 0, 0, true},
    {"FrOfANegative", "fr(-2.75)", 0, 0, -0.75L, true},
    {"FrOfAPositive", "fr(2.75)", 0, 0, 0.75L, true},
    {"FrOfAnInteger", "fr(3)", 0, 0, 0, true},
    {"PhOfSeven", "ph(7)", 0, 0, 7 - 2 * kPi, false},
    {"PhOfMinusSeven", "ph(-7)", 0, 0, 2 * kPi - 7, false},
    {"PhOfOne", "ph(1)", 0, 0, 1, false},
    {"LtOfEquals", "lt(1,1)", 0, 0, 0, true},
    {"LeOfEquals", "le(1,1)", 0, 0, 1, true},
    {"EqOfEquals", "eq(1,1)", 0, 0, 1, true},
    {"NeOfEquals", "ne(1,1)", 0, 0, 0, true},
    {"LtOfLess", "lt(1,2)", 0, 0, 1, true},
    {"Max", "max(x,y)", 2, 3, 3, true},
    {"Min", "min(x,y)", 2, 3, 2, true},
    {"ROfThreeAndFour", "r(3,4)", 0, 0, 5, true},
    {"Abs", "abs(x)", -2.5L, 0, 2.5L, true},
    {"Sinh", "sinh(x)", 1, 0, (std::exp(1.0L) - std::exp(-1.0L)) / 2, true},
    {"Cosh", "cosh(x)", 1, 0, (std::exp(1.0L) + std::exp(-1.0L)) / 2, true},
    {"Tanh", "tanh(x)", 1, 0, std::tanh(1.0L), false},
    {"ExpUnderflowsToZero", "exp(-12000)", 0, 0, 0, true},
    {"Arctan", "arctan(1)", 0, 0, kPi / 4, false},
    {"RmWithNoNoise", "rm(5,0)", 0, 0, 5, true},
    {"RnOfOneAndZero", "rn(1,0)", 0, 0, 1, true},
    {"RnOfZeroAndZero", "rn(0,0)", 0, 0, 1, true},
    {"RnOfTenAndTen", "rn(10,10)", 0, 0, 0, true},
    {"Rn65537CountsAsOne", "rn(65537,1)", 0, 0, 0, true},
    {"Rn65537AndZero", "rn(65537,0)", 0, 0, 1, true},
    // rn and ph round their operands to the nearest integer, a half to the
    // even one: rn(1, k) is 1 exactly when k rounds to 0.
    {"RnEventHalfRoundsDownToEven", "rn(1,0.5)", 0, 0, 1, true},
    {"RnEventMinusHalfRoundsToZero", "rn(1,-0.5)", 0, 0, 1, true},
    {"RnEventOneAndAHalfRoundsUpToEven", "rn(1,1.5)", 0, 0, 0, true},
    {"RnEventJustBelowAHalf", "rn(1,x)", 0.49999999999999999995L, 0, 1, true},
    {"RnEventJustAboveAHalf", "rn(1,x)", 0.50000000000000000005L, 0, 0, true},
    {"RnRangeHalfRoundsToZero", "rn(0.5,0)", 0, 0, 1, true},
    {"PhOfTwoAndAHalfTurnsIsPi", "ph(x)", 5 * kPi, 0, kPi, false},
    {"PhOfThreeAndAHalfTurnsIsMinusPi", "ph(x)", 7 * kPi, 0, -kPi, false},
};

class RoutineValues : public ::testing::TestWithParam<Row> {};

TEST_P(RoutineValues, ValueOrGuard) {
    const Row& row = GetParam();
    const TValue v = Eval(row.formula, row.x, row.y);
    if (row.exact) {
        EXPECT_EQ(v, row.expected) << "gave " << static_cast<double>(v);
    } else {
        EXPECT_NEAR(static_cast<double>(v), static_cast<double>(row.expected),
                    1e-15 * std::fabs(static_cast<double>(row.expected)) + 1e-18);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RoutineValues, ::testing::ValuesIn(kRows), RowName<Row>);

TEST(Routines, MinAndMaxCopyTheChosenOperand) {
    // On equal operands max copies x and min copies y: visible in zero signs.
    EXPECT_FALSE(std::signbit(Eval("max(x,y)", 0.0L, -0.0L)));
    EXPECT_TRUE(std::signbit(Eval("min(x,y)", 0.0L, -0.0L)));
}

// Results beyond the extended range and huge values converted to integers
// are errors, never a stored infinity or a wrapped integer.
enum class Fault { kOverflow, kInvalidOp };

struct FaultRow {
    const char* name;
    const char* formula;
    TValue x, y;
    Fault fault;
};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.formula << " at x=" << static_cast<double>(row.x) << ", y=" << static_cast<double>(row.y);
}

const FaultRow kFaultRows[] = {
    {"ExpBeyondRange", "exp(x)", 12000, 0, Fault::kOverflow},
    {"SinhBeyondRange", "sinh(x)", 12000, 0, Fault::kOverflow},
    {"CoshBeyondRange", "cosh(x)", -12000, 0, Fault::kOverflow},
    {"TanhWhereExpOverflows", "tanh(x)", 12000, 0, Fault::kOverflow},
    {"ProductBeyondRange", "x*x", 1e3000L, 0, Fault::kOverflow},
    {"SquareBeyondRange", "x^2", 1e3000L, 0, Fault::kOverflow},
    {"CubeBeyondRange", "x^3", 1e2000L, 0, Fault::kOverflow},
    {"FourthPowerBeyondRange", "x^4", 1e1500L, 0, Fault::kOverflow},
    {"RepeatedProductBeyondRange", "x^7", 1e1000L, 0, Fault::kOverflow},
    {"ReciprocalOfATinyPower", "x^-7", 1e-705L, 0, Fault::kOverflow},
    {"GeneralPowerBeyondRange", "x^y", 10, 1e10L, Fault::kOverflow},
    {"PowerByPowlBeyondRange", "x^100000", 2, 0, Fault::kOverflow},
    {"SumAtTheLargestValue", "x+x", LDBL_MAX, 0, Fault::kOverflow},
    {"DifferenceAtTheLargestValue", "x-(-x)", LDBL_MAX, 0, Fault::kOverflow},
    {"QuotientAtTheLargestValue", "x/0.5", LDBL_MAX, 0, Fault::kOverflow},
    {"RBeyondRange", "r(x,x)", 1e3000L, 0, Fault::kOverflow},
    {"PhOfAHugeValue", "ph(x)", 1e30L, 0, Fault::kInvalidOp},
    {"RnOfAHugeRange", "rn(x,1)", 1e19L, 0, Fault::kInvalidOp},
    {"RnOfAHugeNegativeEvent", "rn(1,x)", -1e19L, 0, Fault::kInvalidOp},
};

class RoutineFaults : public ::testing::TestWithParam<FaultRow> {};

// The error must be raised, of its own type and with the text the user sees.
template <class E>
void ExpectRaised(const FaultRow& row, const char* message) {
    try {
        Eval(row.formula, row.x, row.y);
    } catch (const E& e) {
        EXPECT_STREQ(e.what(), message);
        return;
    }
    ADD_FAILURE() << row.formula << " raised nothing";
}

TEST_P(RoutineFaults, RaiseTheirError) {
    const FaultRow& row = GetParam();
    if (row.fault == Fault::kOverflow)
        ExpectRaised<EOverflow>(row, "Floating point overflow");
    else
        ExpectRaised<EInvalidOp>(row, "Invalid floating point operation");
}

INSTANTIATE_TEST_SUITE_P(Rows, RoutineFaults, ::testing::ValuesIn(kFaultRows), RowName<FaultRow>);

TEST(Routines, RandomFunctionsDrawAFixedNumberOfTimes) {
    bool error = false;
    TCompiledPtr e = CompileOwned("rm(5,0)", "xyz", "abcdef", error);
    ASSERT_FALSE(error);
    SetParameters(*e, kOnes);
    ResetRandom();
    EXPECT_EQ(Evaluate(*e, 0, 0, 0), 5);
    EXPECT_EQ(RandomDrawCount(), 2u);  // two uniform reals even with no noise

    e = CompileOwned("rn(0,0)", "xyz", "abcdef", error);
    ASSERT_FALSE(error);
    SetParameters(*e, kOnes);
    ResetRandom();
    Evaluate(*e, 0, 0, 0);
    EXPECT_EQ(RandomDrawCount(), 1u);
}

// The compiles seed the generator from the clock; each run reseeds it with a
// fixed seed after them, so that the draws, and any failure, repeat.  The
// bounds are five standard errors wide and hold for any seed.
class RandomDistributions : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomDistributions, NoiseAndEventsHaveTheirMomentsAndChances) {
    bool noiseError = false, eventError = false;
    const TCompiledPtr noise = CompileOwned("rm(x,y)", "xyz", "abcdef", noiseError);
    const TCompiledPtr event = CompileOwned("rn(x,y)", "xyz", "abcdef", eventError);
    ASSERT_FALSE(noiseError);
    ASSERT_FALSE(eventError);
    SetParameters(*noise, kOnes);
    SetParameters(*event, kOnes);
    RandSeed(GetParam());
    const int n = 20000;
    double sum = 0, sumSq = 0, hits = 0;
    for (int i = 0; i < n; ++i) {
        const double v = static_cast<double>(Evaluate(*noise, 3, 2, 0));
        sum += v;
        sumSq += v * v;
        hits += static_cast<double>(Evaluate(*event, 4, 1, 0));
    }
    const double mean = sum / n, var = sumSq / n - mean * mean;
    // Mean 3 with standard deviation |y| = 2; an event of chance 1/4.
    EXPECT_NEAR(mean, 3.0, 5 * 2 / std::sqrt(n));
    EXPECT_NEAR(var, 4.0, 5 * std::sqrt(2.0) * 4 / std::sqrt(n));
    EXPECT_NEAR(hits / n, 0.25, 5 * std::sqrt(0.25 * 0.75 / n));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDistributions,
                         ::testing::Values(std::uint64_t{1}, std::uint64_t{20240517},
                                           std::uint64_t{0xDEADBEEFCAFEF00Dull}),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                             return "seed_" + std::to_string(info.param);
                         });

TEST(Random, EqualSeedsGiveEqualDraws) {
    RandSeed(7);
    const double first = Random();
    const std::int32_t second = RandomInt(1000);
    RandSeed(7);
    EXPECT_EQ(Random(), first);
    EXPECT_EQ(RandomInt(1000), second);
    EXPECT_EQ(RandomDrawCount(), 2u);
    RandSeed(8);
    EXPECT_NE(Random(), first);
}

// The sequence from the initial state and from a seed is the program's
// own: saved runs and the manual's examples repeat only while it stays.
TEST(Random, TheSequenceIsFixed) {
    ResetRandom();
    EXPECT_EQ(Random(), 0x1.091c5c2878c3p-2);
    EXPECT_EQ(Random(), 0x1.4ffd2d9815e8ep-2);
    EXPECT_EQ(RandomInt(1000), 327);
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(Random(), 0x1.b69056645216p-1);
    EXPECT_EQ(RandomDrawCount(), 5u);
    RandSeed(42);
    EXPECT_EQ(Random(), 0x1.5780b2e0c2ecp-4);
}

// A stretch of draws taken into the caller draws exactly what the calls
// one by one draw, and gives the generator back, counts included, also
// when an error ends the stretch.
TEST(Random, AStretchOfDrawsIsTheSameDraws) {
    const std::int32_t ranges[] = {1000, 1, 0, -5, 2147483647, 8};
    RandSeed(3);
    std::vector<double> expected;
    for (int round = 0; round < 50; ++round)
        for (std::int32_t n : ranges) {
            expected.push_back(Random());
            expected.push_back(RandomInt(n));
        }
    const TRandomState after = SaveRandom();
    const double next = Random();

    RandSeed(3);
    std::vector<double> seen;
    {
        TDraws draws;
        for (int round = 0; round < 50; ++round)
            for (std::int32_t n : ranges) {
                seen.push_back(draws.Random());
                seen.push_back(draws.RandomInt(n));
            }
    }
    EXPECT_EQ(seen, expected);
    const TRandomState given = SaveRandom();
    EXPECT_EQ(given.draws, after.draws);
    EXPECT_TRUE(std::equal(given.words, given.words + 4, after.words));
    EXPECT_EQ(Random(), next) << "the sequence goes on from where the stretch left it";

    // An error halfway: the draws made are kept.
    RandSeed(3);
    try {
        TDraws draws;
        for (std::size_t k = 0; k < 10; ++k) (void)draws.Random();
        throw EOverflow();
    } catch (const EOverflow&) {}
    EXPECT_EQ(RandomDrawCount(), 10u);
    EXPECT_EQ(Random(), expected[10]);
}

// Whether a draw is at most p, told from its 53 bits as an integer, answers
// as the comparison of doubles does, for every class of p (0, both zeros,
// 1, beyond 1, negative, NaN, infinite, subnormal, floats as the
// probabilities are, and values on and about the steps of 2^-53) and for
// the draws just below, on and above p.
TEST(RandomProperty, AtMostAnswersAsTheComparison) {
    std::mt19937_64 random(53);
    std::vector<double> ps = {0,         -0.0,         1,       1.5,     -1,          std::nan(""), INFINITY,
                              -INFINITY, DBL_TRUE_MIN, 0x1p-53, 0x1p-54, 1 - 0x1p-53, 0.6f,         0.033f,
                              0.5,       FLT_TRUE_MIN, 1e300};
    for (int k = 0; k < 2000; ++k) {
        const std::uint64_t m = random() >> 11;
        const double onStep = static_cast<double>(m) * 0x1p-53;
        ps.push_back(onStep);
        ps.push_back(std::nextafter(onStep, 0.0));
        ps.push_back(std::nextafter(onStep, 2.0));
        ps.push_back(static_cast<float>(std::ldexp(static_cast<double>(random() >> 40), -24)));
    }
    for (double p : ps) {
        const TAtMost bound(p);
        const double scaled = p * 0x1p53;
        std::vector<std::uint64_t> draws = {0, 1, (std::uint64_t{1} << 53) - 1};
        if (scaled >= 0 && scaled < 0x1p53) {
            const auto at = static_cast<std::uint64_t>(scaled);
            for (std::uint64_t d : {at - 1, at, at + 1}) draws.push_back(d & ((std::uint64_t{1} << 53) - 1));
        }
        for (int k = 0; k < 20; ++k) draws.push_back(random() >> 11);
        for (std::uint64_t bits53 : draws) {
            const double unit = static_cast<double>(bits53) * 0x1p-53;
            ASSERT_EQ(bound.Of(bits53), unit <= p) << "p " << p << ", draw " << bits53;
        }
    }
}

// Threads compile and evaluate formulas of their own at the same time, as
// tolvane-ga's runs do side by side: each thread's values and draws are
// those the main thread gets alone, a new thread's generator starts from the
// fixed initial state, and no thread's draws or steps move another's.
TEST(Random, ThreadsCompileEvaluateAndDrawOnTheirOwn) {
    const std::vector<std::string> formulas = {"x*sin(10*pi*x)+1", "sin(x)*cos(x)+x^3-ln(x+1)", "rm(x,1)+rn(10,3)*x",
                                               "max(x,2)*sqrt(x)/(1+x^2)"};
    const int points = 400;
    // The values of every formula at every point, each formula's draws from
    // RandSeed(k) for the formula numbered k.
    auto values = [&](std::vector<TValue>& out) {
        for (std::size_t k = 0; k < formulas.size(); ++k) {
            bool error = false;
            const TCompiledPtr e = CompileOwned(formulas[k], "xyz", "abcdef", error);
            if (error) return;
            SetParameters(*e, kOnes);
            RandSeed(k);
            for (int i = 0; i < points; ++i) out.push_back(Evaluate(*e, 0.01L * i, 0, 0));
        }
    };
    std::vector<TValue> alone;
    values(alone);
    ASSERT_EQ(alone.size(), formulas.size() * points);

    ResetRandom();
    const double firstDraw = Random();
    RandSeed(99);
    const std::uint64_t mainNext = SaveRandom().words[0];
    const TEngineHeapCounts before = EngineHeapCounts();
    const int threads = 4;
    std::vector<std::vector<TValue>> seen(threads);
    std::vector<double> starts(threads);
    std::vector<const TOperation*> stepsAtStart(threads);
    const TOperation* const mainStep = CurrentOp;
    ASSERT_NE(mainStep, nullptr);
    std::vector<int> wrongRounds(threads, 0);
    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            starts[t] = Random();
            stepsAtStart[t] = CurrentOp;
            // All at once, so that their steps interleave.
            ++ready;
            while (ready.load() < threads) std::this_thread::yield();
            for (int round = 0; round < 10; ++round) {
                seen[t].clear();
                values(seen[t]);
                if (seen[t] != alone) ++wrongRounds[t];
            }
        });
    }
    for (std::thread& w : workers) w.join();
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(starts[t], firstDraw) << "thread " << t;
        EXPECT_EQ(stepsAtStart[t], nullptr) << "thread " << t << " saw another thread's step";
        EXPECT_EQ(wrongRounds[t], 0) << "thread " << t;
    }
    EXPECT_EQ(CurrentOp, mainStep) << "the threads' evaluations moved the main thread's step";
    EXPECT_EQ(SaveRandom().words[0], mainNext) << "the main thread's generator did not move";
    const TEngineHeapCounts after = EngineHeapCounts();
    EXPECT_EQ(after.SlotsAllocated - before.SlotsAllocated, after.SlotsFreed - before.SlotsFreed);
    EXPECT_EQ(after.StepsAllocated - before.StepsAllocated, after.StepsFreed - before.StepsFreed);
    EXPECT_GT(after.StepsAllocated, before.StepsAllocated);
}

// Side-by-side sines and cosines of one operand share one computation; the
// values must be exactly those of separate ones.
TEST(Routines, PairedSineAndCosineGiveTheSeparateValues) {
    for (const TValue x : {0.0L, 0.5L, -2.25L, 3.0L, 1e6L, 1e20L, -0x1p63L}) {
        SCOPED_TRACE(static_cast<double>(x));
        const TValue s = std::fabs(x) >= 0x1p63L ? 0 : std::sin(x);
        const TValue c = std::fabs(x) >= 0x1p63L ? 0 : std::cos(x);
        EXPECT_EQ(Eval("sin(x)-cos(x)", x), s - c);
        EXPECT_EQ(Eval("cos(x)-sin(x)", x), c - s);
        EXPECT_EQ(Eval("max(sin(x),cos(x))*min(x,3)", x), (c > s ? c : s) * (x < 3 ? x : 3));
        EXPECT_EQ(Eval("sin(x)-cos(y)", x, 2 * x), s - (std::fabs(2 * x) >= 0x1p63L ? 0 : std::cos(2 * x)));
        EXPECT_EQ(Eval("sin(x)-sin(x)", x), 0);
    }
}

TEST(Routines, EveryCodeHasItsRoutine) {
    for (std::uint16_t code = 0; code < kOpCodeCount; ++code) EXPECT_NE(RoutineFor(code), nullptr) << code;
    EXPECT_EQ(RoutineFor(kOpCodeCount), nullptr);
}

}  // namespace
