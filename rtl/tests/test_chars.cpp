// Floating-point text whatever the locale: the way without std::to_chars
// (the browser's) gives the standard library's texts byte for byte, and
// neither changes in a locale with a decimal comma.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "rtl/Chars.h"

namespace {

using namespace tolvane;

// Values that each take another road through the conversions: powers of
// two (whose neighbours below lie closer), the ends of the ranges,
// subnormals, the probabilities the fields hold, halfway digits.
std::vector<double> Doubles() {
    // Infinities and NaN are in the list on purpose, so a caller that reads digits must filter
    // them out. 9007199254740993.0 is 2^53 + 1, which no double holds, so the compiler stores
    // 9007199254740992. The two values near 2.225e-308 are the smallest normal double and the
    // largest subnormal, neighbours on either side of that border.
    std::vector<double> v = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.6,
                             0.033,
                             0.1,
                             0.2,
                             0.3,
                             1.5,
                             -1.5,
                             2.5,
                             100,
                             1e15,
                             1e16,
                             1e20,
                             1e21,
                             1e22,
                             1e23,
                             123456789012345680.0,
                             0.0001,
                             0.001,
                             1.5e-7,
                             2.0 / 3,
                             1.0 / 3,
                             9007199254740993.0,
                             5e-324,
                             2.2250738585072014e-308,
                             2.2250738585072009e-308,
                             DBL_MAX,
                             -DBL_MAX,
                             DBL_MIN,
                             DBL_EPSILON,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             9.5,
                             0.15,
                             1e300,
                             1.7976931348623157e308,
                             4.35,
                             1e-5,
                             12345.6789};
    // Starts at the smallest subnormal, 2^-1074. In steps of 7 the last power pushed is 2^1019;
    // DBL_MAX above covers the very top.
    for (int e = -1074; e <= 1023; e += 7) v.push_back(std::ldexp(1.0, e));
    // A fixed seed, so a failing value turns up again at the next run.
    std::mt19937_64 random(20270104);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than a random real: every exponent is equally likely, so huge and
        // tiny values come as often as ordinary ones. The patterns with all exponent bits set,
        // infinity or NaN, are dropped.
        std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) v.push_back(d);
    }
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 5000; ++i) v.push_back(unit(random));
    // A float widened to double is no longer near a short decimal as doubles go, so its shortest
    // text is long: 0.033f widened gives 0.032999999821186066.
    for (int i = 0; i < 2000; ++i) v.push_back(static_cast<double>(static_cast<float>(unit(random))));
    return v;
}

std::vector<float> Floats() {
    std::vector<float> v = {0.0f,
                            -0.0f,
                            0.6f,
                            0.033f,
                            0.0333f,
                            0.05f,
                            0.9f,
                            1.0f,
                            1e-45f,
                            FLT_MIN,
                            FLT_MAX,
                            16777217.0f,
                            std::numeric_limits<float>::infinity()};
    // From the smallest float subnormal, 2^-149, to 2^127 exactly, 92 steps of 3 later.
    for (int e = -149; e <= 127; e += 3) v.push_back(std::ldexp(1.0f, e));
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) v.push_back(f);
    }
    return v;
}

const std::vector<std::string>& Texts() {
    // Some texts are numbers throughout, some only at their start ("1e+" is 1 followed by two
    // unread characters), some not at all. Others sit at the edge of a type: 3.4028236e38 lies
    // just past the point where rounding still gives FLT_MAX, and 7e-46 just under half the
    // smallest float, so both are out of range for float yet ordinary doubles.
    static const std::vector<std::string> texts = {
        "0",
        "-0",
        "0.6",
        "1e+20",
        "1e-04",
        "1E5",
        "1e",
        "1e+",
        "1.",
        ".5",
        "-.5",
        ".",
        "-",
        "+1",
        " 1",
        "1,5",
        "0x10",
        "inf",
        "-inf",
        "Infinity",
        "infin",
        "nan",
        "NaN(abc)",
        "nan(",
        "1e400",
        "-1e400",
        "1e-400",
        "4e-320",
        "2e-310",
        "1e-310",
        "1e-4950",
        "1e4933",
        "1e-4940",
        "123abc",
        "",
        "abc",
        "3.14159",
        "0.0333",
        "00012",
        "1e0005",
        "2.5e-1x",
        "9007199254740993",
        "1.17549435e-38",
        "1e-45",
        "3.4028236e38",
        "1e39",
        "7e-46",
    };
    return texts;
}

// Reads one text both ways and compares three things: how many characters were taken, the error
// code, and the value left behind.
template <class T>
void ExpectSameReading(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars leaves its target untouched on an error. Both targets start at the same -7,
    // so a portable reading that writes something on a failure shows up as a difference.
    T standard = T(-7), portable = T(-7);
    const auto a = std::from_chars(first, last, standard);
    const auto b = portable::ReadReal(first, last, portable);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << "'" << text << "'";
    EXPECT_EQ(static_cast<int>(a.ec), static_cast<int>(b.ec)) << "'" << text << "'";
    // NaN is unequal even to itself, so it needs a check of its own.
    if (std::isnan(standard))
        EXPECT_TRUE(std::isnan(portable)) << "'" << text << "'";
    else
        EXPECT_EQ(standard, portable) << "'" << text << "'";
}

// Switches the C library to a locale with a decimal comma and back.
class CommaLocale {
public:
    // With a null name setlocale only asks. The answer is copied into a string at once, since the
    // C library may overwrite its own buffer at the next setlocale call.
    CommaLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
        // Tries several names because machines differ in what they have installed. A name counts
        // only if the separator in force really is a comma.
        for (const char* name : {"es_ES.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES", "de_DE"})
            if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                entered_ = true;
                return;
            }
    }
    // Runs also when no comma locale was found, and on an early return from a test, so later tests
    // get the locale they started with.
    ~CommaLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    bool Entered() const { return entered_; }

private:
    std::string before_;
    bool entered_ = false;
};

}  // namespace

TEST(Chars, WithoutToCharsTheTextsAreTheStandardLibrarys) {
    if (!StandardFloatingChars()) GTEST_SKIP() << "this standard library has no floating std::to_chars";
    for (double v : Doubles()) {
        // Texts are compared, not values, so NaN and negative zero need no special case. ASSERT
        // stops at the first difference instead of reporting thousands.
        ASSERT_EQ(portable::ShortestText(v), ShortestText(v)) << v;
        ASSERT_EQ(portable::ShortestScientific(v), ShortestScientific(v)) << v;
        // 15 to 17 surround the digits a double needs to read back unchanged; 20 asks for digits
        // beyond that.
        for (int precision : {0, 1, 4, 6, 15, 16, 17, 20})
            ASSERT_EQ(portable::GeneralText(v, precision), GeneralText(v, precision)) << v << " " << precision;
    }
    // Asked again, backwards: texts the portable way still keeps and texts
    // other values have put out of it, each the value's own.
    const std::vector<double> all = Doubles();
    for (auto v = all.rbegin(); v != all.rend(); ++v) ASSERT_EQ(portable::ShortestText(*v), ShortestText(*v)) << *v;
    // No double has more than 767 significant digits, so at this precision nothing is rounded
    // away.
    for (double v : {0.1, 1e-300, 5e-324, DBL_MAX, 2.0 / 3})
        EXPECT_EQ(portable::ScientificText(v, 767), ScientificText(v, 767)) << v;
    // The exact digits at the precision the value needs are all of them.
    const auto digits = [](std::string text) {
        // Drops the exponent and then trailing zeros and point: "1.500e+00" becomes "1.5". Texts
        // that differ only in zero padding then compare equal, while a lost digit does not.
        text = text.substr(0, text.find('e'));
        while (!text.empty() && (text.back() == '0' || text.back() == '.')) text.pop_back();
        return text;
    };
    for (double v : Doubles()) {
        if (!std::isfinite(v)) continue;
        const std::string all = digits(ScientificText(v, 767));
        ASSERT_EQ(digits(ExactScientific(v)), all) << v;
        ASSERT_EQ(digits(portable::ExactScientific(v)), all) << v;
        ASSERT_LE(ExactPrecision(v), 767);
    }
    // The double nearest 0.6 is a multiple of 2^-53 and has 53 significant digits, hence 52 after
    // the point in scientific form.
    EXPECT_LE(ExactPrecision(0.6), 60) << "a value a run shows needs about 50 digits";
    for (float f : Floats()) ASSERT_EQ(portable::ShortestText(f), ShortestText(f)) << f;
}

TEST(Chars, WithoutFromCharsTheReadingIsTheStandardLibrarys) {
    if (!StandardFloatingChars()) GTEST_SKIP() << "this standard library has no floating std::from_chars";
    for (const std::string& text : Texts()) {
        ExpectSameReading<double>(text);
        ExpectSameReading<float>(text);
        // The same text can be in range for one type and not for another: 1e39 overflows a float
        // but not a double.
        ExpectSameReading<long double>(text);
    }
    // Every shortest text reads back as its value, both ways.
    for (double v : Doubles()) {
        if (!std::isfinite(v)) continue;
        ExpectSameReading<double>(ShortestText(v));
    }
}

// The texts a run file, a trace and a command hold.
TEST(Chars, KnownTexts) {
    // Expected texts written out, so this test needs no standard conversion to compare with. The
    // shorter form wins: "1e-04" has five characters against six for "0.0001", while "100" beats
    // "1e+02". GeneralText follows printf's %g: 100 has exponent 2, not below precision 1, so it
    // turns scientific.
    const struct {
        const char* name;
        std::string got, expected;
    } rows[] = {
        {"Probability", ShortestText(0.6), "0.6"},
        {"Hundred", ShortestText(100.0), "100"},
        {"Large", ShortestText(1e20), "1e+20"},
        {"TenThousandth", ShortestText(0.0001), "1e-04"},
        {"NegativeZero", ShortestText(-0.0), "-0"},
        {"Float", ShortestText(0.033f), "0.033"},
        {"FloatNotItsDouble", ShortestText(static_cast<double>(0.033f)), "0.032999999821186066"},
        {"Scientific", ShortestScientific(0.6), "6e-01"},
        {"Exact", ScientificText(0.1, 20), "1.00000000000000005551e-01"},
        {"GeneralOneDigit", GeneralText(100, 1), "1e+02"},
        {"GeneralNegative", GeneralText(-1.5, 2), "-1.5"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.got, row.expected) << row.name;
    }
    for (const char* text : {"0.6", "-1.5", "1e+20"}) {
        double a = 0, b = 0;
        ReadReal(text, text + std::strlen(text), a);
        portable::ReadReal(text, text + std::strlen(text), b);
        // strtod obeys the C library's locale, so this line relies on a decimal point being in
        // force.
        EXPECT_EQ(a, std::strtod(text, nullptr)) << text;
        EXPECT_EQ(b, a) << text;
    }
}

TEST(Chars, ALocaleWithADecimalCommaChangesNothing) {
    std::vector<std::string> before, after;
    const auto texts = [](std::vector<std::string>& out) {
        for (double v : {0.6, -1.5, 0.05, 1e20, 2.0 / 3}) {
            out.push_back(ShortestText(v));
            out.push_back(portable::ShortestText(v));
            out.push_back(portable::GeneralText(v, 17));
            out.push_back(portable::ScientificText(v, 30));
            out.push_back(portable::ShortestScientific(v));
            double d = 0;
            // The text is also read back, so writing and reading are both covered under each
            // locale.
            const std::string s = ShortestText(v);
            portable::ReadReal(s.data(), s.data() + s.size(), d);
            out.push_back(d == v ? "same" : "other");
        }
        out.push_back(portable::ShortestText(0.9f));
    };
    // Must come before CommaLocale is constructed, as these are the texts to match.
    texts(before);
    CommaLocale comma;
    if (!comma.Entered()) GTEST_SKIP() << "no locale with a decimal comma is installed on this machine";
    ASSERT_EQ(std::strcmp(std::localeconv()->decimal_point, ","), 0);
    texts(after);
    EXPECT_EQ(after, before);
    // Checked against a literal too, since equal lists alone would not show that the separator is
    // a point.
    EXPECT_EQ(portable::ShortestText(-1.5), "-1.5");
}
