// Tests of the field conversions and display formats.  The tables are written
// with '.' as the decimal separator and run once with '.' and once with ','
// in force, so that no path hard-codes either.
#include "rtl/Convert.h"
#include "rtl/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>
#include <string>

using namespace tolvane;

namespace {

// The message of the exception of type E that f throws, or a marker that
// makes the comparison fail when it throws nothing (or something else).
template <class E, class F>
std::string MessageOf(F f) {
    // E is tried first, so an exception derived from E also yields its message. Neither marker
    // equals a text the tests expect, and a failed comparison shows whether nothing or the wrong
    // type was thrown.
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    } catch (...) {
        return "<other exception>";
    }
    return "<no exception>";
}

// Runs each test under one decimal separator and puts '.' back afterwards.
class SeparatorTest : public ::testing::TestWithParam<char> {
protected:
    // The separator set here outlasts the test, so TearDown, which runs also after a failed
    // assertion, has to put '.' back.
    void SetUp() override { SetDecimalSeparator(GetParam()); }
    void TearDown() override { SetDecimalSeparator('.'); }

    // A table text with the separator in force in place of '.'.
    std::string Local(std::string text) const {
        // Every point is replaced, so a malformed row such as "1.2.3" becomes "1,2,3" and stays
        // malformed for the same reason in the comma run.
        for (char& c : text)
            if (c == '.') c = GetParam();
        return text;
    }
    // The separator that is not in force.
    char Foreign() const { return GetParam() == '.' ? ',' : '.'; }
};

// GoogleTest allows only letters, digits and underscores in these names, so the separator
// character itself cannot serve as the suffix.
std::string SeparatorName(const ::testing::TestParamInfo<char>& info) { return info.param == '.' ? "Point" : "Comma"; }

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// ---------------------------------------------------------------- StrToInt

TEST(StrToInt, AcceptsDigitsWithSignAndBlanks) {
    struct Row {
        const char* name;
        const char* text;
        std::int32_t expected;
    };
    // The smallest value has a magnitude one above INT32_MAX, so reading the digits as a positive
    // 32-bit number and negating afterwards would overflow. The row with many leading zeros shows
    // that the limit applies to the value, not to the count of digits.
    const Row rows[] = {
        {"zero", "0", 0},
        {"plain", "42", 42},
        {"blanks around", " \t42\t ", 42},
        {"minus", "-17", -17},
        {"plus", "+5", 5},
        {"minus zero", "-0", 0},
        {"largest", "2147483647", INT32_MAX},
        {"smallest", "-2147483648", INT32_MIN},
        {"leading zeros beyond ten digits", "0000000000000000000000042", 42},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure reported inside this loop pass; without it the message
        // would not tell which row failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StrToInt(row.text), row.expected);
    }
}

TEST(StrToInt, RefusesAnythingElseQuotingTheTextAsGiven) {
    struct Row {
        const char* name;
        const char* text;
    };
    // Blanks are allowed only around the number, and only space and tab count as such. The range
    // rows fail in different ways: 99999999999 still fits 64 bits and needs a check against the
    // 32-bit limits, while the row after it exceeds even 2^64 (about 1.8e19), so a 64-bit sum of
    // its digits would wrap.
    const Row rows[] = {
        {"empty", ""},
        {"blanks only", " \t "},
        {"sign only", "-"},
        {"letters", "abc"},
        {"trailing letter", "12a"},
        {"decimal point", "1.5"},
        {"decimal comma", "1,5"},
        {"exponent", "1e3"},
        {"hexadecimal", "0x10"},
        {"blank after sign", "- 5"},
        {"two signs", "+-1"},
        {"blank inside", "5 5"},
        {"newline is no blank", "7\n"},
        {"just above the range", "2147483648"},
        {"just below the range", "-2147483649"},
        {"far beyond the range", "99999999999"},
        {"beyond 64 bits", "999999999999999999999999999"},
        {"full-width digit", "\xEF\xBC\x91"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Comparing the whole message checks the exception type and the quoted text together; the
        // blanks in " \t " must come back untrimmed.
        EXPECT_EQ(MessageOf<EConvertError>([&] { StrToInt(row.text); }),
                  "'" + std::string(row.text) + "' is not a valid integer value");
    }
}

// -------------------------------------------------------------- StrToFloat

class StrToFloatTest : public SeparatorTest {};

TEST_P(StrToFloatTest, ReadsNumbers) {
    struct Row {
        const char* name;
        const char* text;
        long double expected;
    };
    // The comparison is exact, so a result that passed through double would fail on 0.1L and on
    // 1e999. The written exponent alone does not decide the range: 0.000001e4938 is 1e4932, still
    // below the largest extended value of about 1.19e4932. Exponents of 23 digits fit no integer
    // type, yet must give zero when they are negative or the digits are all zero.
    const Row rows[] = {
        {"plain", "0.5", 0.5L},
        {"blanks around", " \t1.5\t ", 1.5L},
        {"minus", "-2.25", -2.25L},
        {"plus", "+3", 3.0L},
        {"integer", "17", 17.0L},
        {"no integer digits", ".5", 0.5L},
        {"no fraction digits", "5.", 5.0L},
        {"leading and trailing zeros", "000123.4500", 123.45L},
        {"exponent", "1e3", 1000.0L},
        {"capital exponent with plus", "1.5E+3", 1500.0L},
        {"negative exponent", "2.5e-3", 2.5e-3L},
        {"fraction only with exponent", ".5e1", 5.0L},
        // 0.1 as a double would differ from 0.1L: the full extended
        // precision must be kept.
        {"extended precision", "0.1", 0.1L},
        {"many digits", "3.14159265358979323846264338327950288", 3.14159265358979323846264338327950288L},
        {"beyond double range", "1e999", 1e999L},
        {"largest extended", "1.18973149535723176502e4932", LDBL_MAX},
        {"leading fraction zeros near the top", "0.000001e4938", 1e4932L},
        {"underflow is zero", "1e-5000", 0.0L},
        {"negative underflow is zero", "-1e-5000", 0.0L},
        {"exponent beyond any integer, underflow", "1e-99999999999999999999999", 0.0L},
        {"zero with exponent beyond any integer", "0e99999999999999999999999", 0.0L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StrToFloat(Local(row.text)), row.expected);
    }
}

TEST_P(StrToFloatTest, KeepsTheSignOfZero) {
    // The sign bit is examined because -0.0 == 0.0 holds, so the equality checks in ReadsNumbers
    // would not notice a lost sign.
    EXPECT_TRUE(std::signbit(StrToFloat("-0")));
    EXPECT_TRUE(std::signbit(StrToFloat(Local("-0.0e5"))));
    EXPECT_FALSE(std::signbit(StrToFloat("0")));
}

// Overflow and underflow are told apart by the magnitude of the whole
// number, not by the sign of the written exponent.
TEST_P(StrToFloatTest, JudgesRangeByTheWholeNumber) {
    // The first text is 1e-5001 times 1e10, that is 1e-4991: too small for the extended type
    // despite its positive exponent, so it reads as zero.
    const std::string zeros(5000, '0');
    EXPECT_EQ(StrToFloat(Local("0." + zeros + "1e10")), 0.0L);
    // A one with 5000 zeros times 1e-10 is 1e4990, above the largest extended value of about
    // 1.19e4932, so it is refused despite its negative exponent.
    const std::string huge = "1" + zeros + "e-10";
    EXPECT_EQ(MessageOf<EConvertError>([&] { StrToFloat(huge); }),
              "'" + huge + "' is not a valid floating point value");
}

TEST_P(StrToFloatTest, RefusesMalformedOrOutOfRangeTexts) {
    struct Row {
        const char* name;
        const char* text;
    };
    // The C library's strtold would accept nan, inf and the hexadecimal forms, and would stop
    // quietly after the 1 in "1e", so these rows fail if its answer is taken unchecked. The last
    // digits ...508e4932 lie more than half a last place above LDBL_MAX (that half is near
    // ...505), so the text rounds out of range, while ...502e4932 in ReadsNumbers rounds to
    // LDBL_MAX itself. Overflow here is an EConvertError, not an EOverflow.
    const Row rows[] = {
        {"empty", ""},
        {"blanks only", "  \t"},
        {"separator only", "."},
        {"sign only", "-"},
        {"sign and separator", "+."},
        {"exponent only", "e5"},
        {"separator and exponent", ".e5"},
        {"exponent without digits", "1e"},
        {"exponent sign without digits", "1e+"},
        {"two separators", "1.2.3"},
        {"adjacent separators", "1..2"},
        {"two signs", "+-1"},
        {"doubled sign", "--1"},
        {"blank after sign", "- 1"},
        {"blank before exponent", "1 e5"},
        {"blank inside exponent", "1e 5"},
        {"fractional exponent", "1e5.0"},
        {"digit grouping", "1 000"},
        {"trailing letter", "1.5x"},
        {"leading letter", "x1.5"},
        {"newline is no blank", "1.5\n"},
        {"nan", "nan"},
        {"NaN", "NaN"},
        {"inf", "inf"},
        {"negative infinity", "-Infinity"},
        {"hexadecimal", "0x10"},
        {"hexadecimal float", "0x1p3"},
        {"overflow", "1e5000"},
        {"negative overflow", "-1e5000"},
        {"just above largest extended", "1.18973149535723176508e4932"},
        {"exponent beyond any integer", "1e99999999999999999999999"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The text is converted once and used for both the call and the expected message, because
        // the error must quote the separator as the user typed it.
        const std::string text = Local(row.text);
        EXPECT_EQ(MessageOf<EConvertError>([&] { StrToFloat(text); }),
                  "'" + text + "' is not a valid floating point value");
    }
}

TEST_P(StrToFloatTest, RefusesTheOtherSeparator) {
    // With '.' in force the texts are "0,6", "1,000" and ",5". The middle one would read as 1000
    // if the other separator were taken for digit grouping.
    for (const std::string& text :
         {std::string("0") + Foreign() + "6", std::string("1") + Foreign() + "000", std::string(1, Foreign()) + "5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToFloat(text), EConvertError);
    }
}

TEST(StrToFloat, QuotesTheUntrimmedText) {
    // The text holds no separator, so one run is enough. The leading space and the trailing tab
    // must appear in the message although they are legal around a number.
    EXPECT_EQ(MessageOf<EConvertError>([] { StrToFloat(" 1x\t"); }), "' 1x\t' is not a valid floating point value");
}

// Runs each TEST_P of the class twice, with '.' and with ','; the parameterized tests are run only
// through such an instantiation.
INSTANTIATE_TEST_SUITE_P(Separators, StrToFloatTest, ::testing::Values('.', ','), SeparatorName);

// ------------------------------------------------------------- FormatFixed

class FormatFixedTest : public SeparatorTest {};

TEST_P(FormatFixedTest, WritesSevenDigitsWithFourDecimals) {
    struct Row {
        const char* name;
        double value;
        const char* expected;
    };
    // Seven significant digits are kept, at most four of them decimals, and zeros fill up to four:
    // 12345.6789 becomes 12345.68 and is shown as 12345.6800. The minus sign depends on the
    // rounded text, so -0.00004 loses it and -0.00006 keeps it. The halfway rows use values that
    // binary holds exactly (0.03125 is 1/32); rounding half to even would give 0.0312, 12345.6200
    // and 1234568.0000 instead.
    const Row rows[] = {
        {"eighth digit rounded off", 12345.6789, "12345.6800"},
        {"integer", 225, "225.0000"},
        {"zero", 0, "0.0000"},
        {"half", 0.5, "0.5000"},
        {"negative", -3.25, "-3.2500"},
        {"seven digits before the separator", 1234567.89, "1234568.0000"},
        {"largest fixed", 9999999.4, "9999999.0000"},
        {"fraction rounded at the fourth decimal", 1.23456789, "1.2346"},
        {"carry into the integer part", 0.99999999, "1.0000"},
        {"carry into a new digit", 99999.99996, "100000.0000"},
        {"small value shows as zero", 0.000012345, "0.0000"},
        {"smallest denormal", std::numeric_limits<double>::denorm_min(), "0.0000"},
        {"negative zero", -0.0, "0.0000"},
        {"small negative shows as zero", -0.00001, "0.0000"},
        {"small negative rounded down", -0.00004, "0.0000"},
        {"small negative rounded up", -0.00006, "-0.0001"},
        // Halfway cases of the binary value round away from zero.
        {"halfway at the seventh digit", 12345.625, "12345.6300"},
        {"negative halfway", -12345.625, "-12345.6300"},
        {"halfway at the units", 1234568.5, "1234569.0000"},
        {"exact half at the fourth decimal", 0.03125, "0.0313"},
        {"negative exact half at the fourth decimal", -0.03125, "-0.0313"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatFixed(row.value), Local(row.expected));
    }
}

// One rounding, at the fourth decimal below 1000 and at the seventh digit
// from 1000 on.  Each pair straddles the half of the last kept place; a
// value just below it keeps its digit even where its first seven digits
// round up to the half (the fault of rounding to seven digits first).
TEST_P(FormatFixedTest, RoundsOnceAtTheBoundaryOfEachMagnitude) {
    struct Row {
        double value;
        const char* expected;
    };
    // Take 0.123449996: rounded to seven digits first it becomes 0.1234500, and a second rounding
    // would then give 0.1235. Rounded once at the fourth decimal, the first dropped digit is 4 and
    // the result stays 0.1234.
    const Row rows[] = {
        {0.000049999995, "0.0000"},  {0.00005000001, "0.0001"},    {0.00014999999, "0.0001"},
        {0.00015000001, "0.0002"},   {0.0012499999, "0.0012"},     {0.0012500001, "0.0013"},
        {0.012349999, "0.0123"},     {0.012350001, "0.0124"},      {0.123449996, "0.1234"},
        {0.123450004, "0.1235"},     {1.23454999, "1.2345"},       {1.23455001, "1.2346"},
        {12.345649, "12.3456"},      {12.345651, "12.3457"},       {-12.345649, "-12.3456"},
        {-12.345651, "-12.3457"},    {123.456749, "123.4567"},     {123.456751, "123.4568"},
        {1234.56749, "1234.5670"},   {1234.56751, "1234.5680"},    {12345.6749, "12345.6700"},
        {12345.6751, "12345.6800"},  {12345.678949, "12345.6800"}, {123456.749, "123456.7000"},
        {123456.751, "123456.8000"}, {1234567.49, "1234567.0000"}, {1234567.51, "1234568.0000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(FormatFixed(row.value), Local(row.expected));
    }
}

// An independent reference: the value's decimal expansion as printf writes
// it (exact to far more places than the rounding looks at), rounded once
// with string arithmetic at the place the display keeps.
std::string ReferenceFixed(double value) {
    char buffer[512];
    // The sign is left out here and added at the end, once it is known whether any digit survives
    // the rounding. The largest double needs 309 integer digits, so with the point, 90 decimals
    // and the terminator the text still fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.90f", std::fabs(value));
    std::string text(buffer);
    // The separator is found as the first character that is not a digit, so its value does not
    // matter; snprintf takes it from the C library's locale.
    std::size_t point = 0;
    while (point < text.size() && text[point] >= '0' && text[point] <= '9') ++point;
    std::string integer = text.substr(0, point);
    const std::string fraction = text.substr(point + 1);
    while (integer.size() > 1 && integer[0] == '0') integer.erase(0, 1);
    // A lone zero counts as no digit, since a value below 1 has no significant digit before the
    // separator.
    const int integerDigits = integer == "0" ? 0 : static_cast<int>(integer.size());
    // With five integer digits, as in 12345.6749, two decimals remain. The caller must keep values
    // of eight or more integer digits away: the count would turn negative and its conversion to
    // size_t would become a huge length.
    const int decimals = std::min(4, 7 - integerDigits);
    // Digits kept, then the first digit dropped decides (half away from zero).
    std::string kept = integer + fraction.substr(0, static_cast<std::size_t>(decimals));
    // The first dropped digit alone settles the rounding: 5 or more means at least half a unit of
    // the last kept place, whatever follows it.
    if (fraction[static_cast<std::size_t>(decimals)] >= '5') {
        // The carry runs left through the nines. For 99999.99996 the kept digits are 9999999 and
        // the dropped one is 9, so all turn to zero and a new 1 goes in front: 10000000, which is
        // split below into 100000 and 00.
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0)
            kept.insert(0, "1");
        else
            ++kept[i - 1];
    }
    // The split is counted from the right, so a digit gained by the carry lands in the integer
    // part and the number of decimals stays the same.
    std::string out = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
    if (out.empty()) out = "0";
    out += '.';
    out += kept.substr(kept.size() - static_cast<std::size_t>(decimals));
    // Places beyond the seven digits are shown as zeros: 12345.67 becomes 12345.6700.
    out.append(static_cast<std::size_t>(4 - decimals), '0');
    // The minus sign is written only when a digit other than zero remains, so -0.00004 gives
    // 0.0000, as the table above demands.
    if (value < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(0, "-");
    return out;
}

TEST_P(FormatFixedTest, AgreesWithOneDecimalRoundingOnRandomValues) {
    // The fixed seed repeats the same values at each run with the same library, so a failure can
    // be reproduced.
    std::mt19937_64 generator(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Mantissa and power of ten are drawn apart so that each decade from 1e-6 to 1e5 comes up
    // equally often. A uniform draw over the whole range would hardly ever give a value below 1,
    // where the place of rounding is fixed at the fourth decimal.
    std::uniform_int_distribution<int> magnitude(-6, 5);
    std::bernoulli_distribution negative(0.25);
    for (int i = 0; i < 20000; ++i) {
        double value = mantissa(generator) * std::pow(10.0, magnitude(generator));
        if (negative(generator)) value = -value;
        if (std::fabs(value) >= 9999999.5) continue;  // exponent form
        // Seventeen significant digits identify a double uniquely, so the value in a failure
        // message can be pasted into a table row.
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << value);
        // The assertion ends the test at the first mismatch; an expectation could report thousands
        // of failures for one mistake.
        ASSERT_EQ(FormatFixed(value), Local(ReferenceFixed(value)));
    }
}

TEST_P(FormatFixedTest, UsesExponentFormBeyondSevenIntegerDigits) {
    struct Row {
        const char* name;
        double value;
        const char* expected;
    };
    // The form is chosen by the rounded value: 9999999.6 rounds to 10000000, which has eight
    // digits, whereas 9999999.4 above stays fixed. The mantissa keeps seven digits (1.2345678
    // becomes 1.234568), and the exponent has a sign and four digits.
    const Row rows[] = {
        {"eight digits", 12345678, "1.234568E+0007"},  {"rounds up to eight digits", 9999999.6, "1.000000E+0007"},
        {"negative", -2.5e20, "-2.500000E+0020"},      {"three-digit exponent", 1e100, "1.000000E+0100"},
        {"largest double", DBL_MAX, "1.797693E+0308"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatFixed(row.value), Local(row.expected));
    }
}

TEST(FormatFixed, NamesNonFiniteValues) {
    // These names hold no separator, so they are tested once, outside the parameterized class.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

INSTANTIATE_TEST_SUITE_P(Separators, FormatFixedTest, ::testing::Values('.', ','), SeparatorName);

// ----------------------------------------------------------- FormatGeneral

class FormatGeneralTest : public SeparatorTest {};

TEST_P(FormatGeneralTest, WritesShortestTextUpToFifteenDigits) {
    struct Row {
        const char* name;
        double value;
        const char* expected;
    };
    // Rounding to fifteen digits comes before the choice of form, so 999999999999999.9 becomes
    // 1E15 instead of sixteen fixed digits. Trailing zeros are dropped: 0.1 + 0.2 is
    // 0.30000000000000004 and shows as 0.3. The tie 1234567890123445 is below 2^53 and therefore
    // exact; rounding half to even would end it in 4. The smallest denormal is about 4.94e-324,
    // but 5E-324 already identifies it, so no further digits are written.
    const Row rows[] = {
        {"two thirds", 2.0 / 3, "0.666666666666667"},
        {"one third", 1.0 / 3, "0.333333333333333"},
        {"forty thirds", 40.0 / 3, "13.3333333333333"},
        {"short fraction", 1.2, "1.2"},
        {"several decimals", 123.456, "123.456"},
        {"zero", 0, "0"},
        {"negative zero", -0.0, "0"},
        {"negative integer", -12, "-12"},
        {"negative fraction", -0.5, "-0.5"},
        {"round hundred", 100, "100"},
        {"sum off in the 17th digit", 0.1 + 0.2, "0.3"},
        {"just below one", std::nextafter(1.0, 0.0), "1"},
        {"sixteen digits rounded", 0.1234567890123456, "0.123456789012346"},
        // Shortest text 0.7661094184751465 ends in 5, but the value itself is
        // 0.76610941847514646...: rounding must start from the value.
        {"rounded from the value, not its shortest text", 0.7661094184751465, "0.766109418475146"},
        // An exact tie at the 16th digit rounds away from zero.
        {"halfway at the 16th digit", 1234567890123445.0, "1.23456789012345E15"},
        {"largest fixed integer", 123456789012345, "123456789012345"},
        {"fourteen zeros", 1e14, "100000000000000"},
        {"smallest fixed", 0.00001, "0.00001"},
        {"smallest fixed, negative", -0.00001, "-0.00001"},
        {"small with digits", 0.000012345, "0.000012345"},
        {"below the fixed range", 1e-6, "1E-6"},
        {"small with fraction", 1.5e-7, "1.5E-7"},
        {"fifteen-digit limit", 1e15, "1E15"},
        {"rounds up to the limit", 999999999999999.9, "1E15"},
        {"large", 1e20, "1E20"},
        {"large negative", -2.25e15, "-2.25E15"},
        {"largest double", DBL_MAX, "1.79769313486232E308"},
        {"smallest denormal", std::numeric_limits<double>::denorm_min(), "5E-324"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatGeneral(row.value), Local(row.expected));
    }
}

TEST(FormatGeneral, NamesNonFiniteValues) {
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(FormatGeneral(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(FormatGeneral(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

INSTANTIATE_TEST_SUITE_P(Separators, FormatGeneralTest, ::testing::Values('.', ','), SeparatorName);

// ------------------------------------------------ RoundToDouble / Single

TEST(RoundToDouble, RoundsValuesWithinRange) {
    // DBL_MAX's last place is 2^971: less than half of it rounds back down.
    struct Row {
        const char* name;
        long double value;
        double expected;
    };
    // A quarter of the last place, 2^969, added to DBL_MAX rounds back down. This needs a long
    // double with more bits than a double, or the sum would already be DBL_MAX before the call.
    // 1e-400 is a nonzero extended value too small for a double, and becomes zero without an
    // error.
    const Row rows[] = {
        {"exact", 1.5L, 1.5},
        {"nearest double", 0.1L, 0.1},
        {"negative", -1e300L, -1e300},
        {"largest double", DBL_MAX, DBL_MAX},
        {"rounds down to the largest", static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 969), DBL_MAX},
        {"underflow is zero", 1e-400L, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RoundToDouble(row.value), row.expected);
    }
}

TEST(RoundToDouble, RaisesOverflowBeyondTheRange) {
    struct Row {
        const char* name;
        long double value;
    };
    // Adding 2^970, exactly half the last place, makes a tie. DBL_MAX has an odd last bit, so
    // rounding to even goes up to 2^1024, which is out of range. A plain comparison with 1e309
    // would miss this edge. An infinite argument counts as overflow as well.
    const Row rows[] = {
        {"halfway above the largest rounds up", static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970)},
        {"just beyond", 1e309L},
        {"negative", -1e309L},
        {"largest extended", LDBL_MAX},
        {"infinity", kInf},
        {"negative infinity", -kInf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MessageOf<EOverflow>([&] { RoundToDouble(row.value); }), "Floating point overflow");
    }
    // NaN fails every ordered comparison, so a range test of the form "greater than the maximum"
    // would let it through. It has its own exception type, and catching EOverflow does not catch
    // it.
    EXPECT_THROW(RoundToDouble(kNaN), EInvalidOp);
}

TEST(RoundToSingle, RoundsValuesWithinRange) {
    // FLT_MAX's last place is 2^104.
    struct Row {
        const char* name;
        long double value;
        float expected;
    };
    // The same edges as for double, with 2^102 as a quarter of FLT_MAX's last place. In the last
    // row the correct result is the next float above 1, which is 1 + 2^-23.
    const Row rows[] = {
        {"exact", -2.5L, -2.5f},
        {"nearest float", 0.1L, 0.1f},
        {"largest float", FLT_MAX, FLT_MAX},
        {"rounds down to the largest", static_cast<long double>(FLT_MAX) + std::ldexp(1.0L, 102), FLT_MAX},
        {"underflow is zero", 1e-50L, 0.0f},
        // 1 + 2^-24 + 2^-60 lies just above halfway between two floats;
        // passing through double drops the 2^-60 and rounds to even (1).
        {"rounded once, not through double", 1.0L + std::ldexp(1.0L, -24) + std::ldexp(1.0L, -60),
         1.0f + std::ldexp(1.0f, -23)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RoundToSingle(row.value), row.expected);
    }
}

TEST(RoundToSingle, RaisesOverflowBeyondTheRange) {
    struct Row {
        const char* name;
        long double value;
    };
    // Here 2^103 is the exact half that rounds up out of range. 1e300 is an ordinary double, so
    // the row fails if only the range of double is checked.
    const Row rows[] = {
        {"halfway above the largest rounds up", static_cast<long double>(FLT_MAX) + std::ldexp(1.0L, 103)},
        {"just beyond", 3.5e38L},
        {"negative", -1e39L},
        {"within double range", 1e300L},
        {"infinity", kInf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MessageOf<EOverflow>([&] { RoundToSingle(row.value); }), "Floating point overflow");
    }
    EXPECT_THROW(RoundToSingle(kNaN), EInvalidOp);
}

// ------------------------------------------------- C library locale

// Puts the environment variables, the C library locale and the separator
// back as they were.
class CLocaleGuard {
public:
    // A null locale name only queries the setting. The answer is copied into a string because a
    // later setlocale call may overwrite the C library's buffer.
    CLocaleGuard() : locale_(std::setlocale(LC_ALL, nullptr)) {
        for (int i = 0; i < 2; ++i)
            if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
    }
    // Runs also when the test is skipped or an assertion returns early. A variable that was not
    // set before is removed, not set to an empty text; the optional keeps these two cases apart.
    ~CLocaleGuard() {
        for (int i = 0; i < 2; ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
        // The locale is restored by its saved name and not from the environment, since the program
        // may have been running in a locale that the variables do not name.
        std::setlocale(LC_ALL, locale_.c_str());
        SetDecimalSeparator('.');
    }

private:
    static constexpr const char* kNames[2] = {"LC_ALL", "LC_NUMERIC"};
    std::string locale_;
    std::optional<std::string> saved_[2];
};

// Switches the C library to a locale with a decimal comma, as the GUI may.
bool EnterCommaLocale() {
    const char* candidates[] = {"de_DE.UTF-8", "es_ES.UTF-8", "fr_FR.UTF-8", "it_IT.UTF-8", "nl_NL.UTF-8",
                                "pt_BR.UTF-8", "ru_RU.UTF-8", "de_DE",       "es_ES",       "fr_FR"};
    // Which locales are installed differs between machines, so the names are tried in turn until
    // one works.
    for (const char* name : candidates) {
        // The variables are changed too, so that setlocale with an empty name picks the candidate
        // up from them. They keep the last name tried even when all fail, so the caller must hold
        // a CLocaleGuard.
        setenv("LC_ALL", name, 1);
        setenv("LC_NUMERIC", name, 1);
        // setlocale returns null for a locale that is not installed. The decimal point is checked
        // as well, because a successful switch alone does not prove that a comma is in force.
        if (std::setlocale(LC_ALL, "") && std::strcmp(std::localeconv()->decimal_point, ",") == 0) return true;
    }
    return false;
}

// What a one-line field shows as a blank becomes one space, character for
// character; everything else, invalid UTF-8 included, stays.
TEST(BreaksToBlanks, TurnsLineBreaksTabsAndControlsIntoSpaces) {
    // One space replaces one character, not one byte or one run: a carriage return with a line
    // feed gives two spaces, while the three-byte line separator gives one. The null character is
    // added with an explicit length, since a string literal read as a C string would end there.
    const struct {
        const char* name;
        std::string text, expected;
    } rows[] = {
        {"LineFeed", "x^2\n+1000", "x^2 +1000"},
        {"CarriageReturnLineFeed", "x^2\r\n+1", "x^2  +1"},
        {"Tab", "\tx\t", " x "},
        {"VerticalTabFormFeed", "x\v\f1", "x  1"},
        {"OtherControls", std::string("x\x01\x1f", 3) + std::string(1, '\0') + "y", "x   y"},
        {"NextLine", "x\xC2\x85y", "x y"},
        {"LineAndParagraphSeparators", "x\xE2\x80\xA8y\xE2\x80\xA9z", "x y z"},
        {"LatinLetterAndEmojiStay", "\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},
        {"DeleteStays", "x\x7f", "x\x7f"},
        {"TruncatedSequenceStays", "x\xE2\x80", "x\xE2\x80"},
        {"Empty", "", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(BreaksToBlanks(row.text), row.expected) << row.name;
    // The function judges code points, without any UTF-8 decoding. The cast to int makes a failure
    // print the number instead of an invisible character.
    for (char32_t c : {U'\t', U'\n', U'\r', U'\0', char32_t{0x85}, char32_t{0x2028}, char32_t{0x2029}})
        EXPECT_TRUE(ShownAsBlank(c)) << static_cast<int>(c);
    // An ordinary space is not reported, as it needs no replacement. 0x2027 lies directly before
    // the line separator 0x2028 and guards the lower edge of that pair.
    for (char32_t c : {U' ', U'x', char32_t{0x7f}, char32_t{0xA0}, char32_t{0xE9}, char32_t{0x2027}})
        EXPECT_FALSE(ShownAsBlank(c)) << static_cast<int>(c);
}

TEST(ConvertLocale, IgnoresTheCLibraryLocale) {
    // Must come before EnterCommaLocale, which changes the environment and the locale; the guard
    // then undoes both on every way out, the skip included.
    CLocaleGuard guard;
    if (!EnterCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma is installed on this machine";

    // The C library itself now reads "0.5" only up to the point.
    ASSERT_EQ(std::strtod("0.5", nullptr), 0.0);

    // The C library now uses a comma while the program's own separator is a point. A conversion
    // built on strtod or printf without correction would accept "0,5" or write "12345,6800" here.
    SetDecimalSeparator('.');
    EXPECT_EQ(StrToFloat("0.5"), 0.5L);
    EXPECT_EQ(StrToFloat("1.25e2"), 125.0L);
    EXPECT_THROW(StrToFloat("0,5"), EConvertError);
    EXPECT_EQ(FormatFixed(12345.6789), "12345.6800");
    EXPECT_EQ(FormatFixed(12345678), "1.234568E+0007");
    EXPECT_EQ(FormatGeneral(2.0 / 3), "0.666666666666667");

    // The comma must take effect through SetDecimalSeparator too, with no change of the C
    // library's locale in between.
    SetDecimalSeparator(',');
    EXPECT_EQ(StrToFloat("0,5"), 0.5L);
    EXPECT_EQ(FormatFixed(0.5), "0,5000");
}

}  // namespace
