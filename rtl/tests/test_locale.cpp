// Field conversions and displays under the locale the process was started
// in (LANG / LC_ALL): the separator comes from the user's locale, while
// numbers inside a formula always use the point.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "expr/Express.h"
#include "rtl/Convert.h"
#include "rtl/Errors.h"
#include "rtl/SystemLocale.h"

using namespace tolvane;

namespace {

// The locale the test was started for (set by each ctest entry).
std::string Expected() {
    const char* e = std::getenv("TOLVANE_EXPECT_LOCALE");
    return e ? e : "";
}

bool CommaLocale() { return Expected().rfind("es_", 0) == 0; }

TEST(Locale, SeparatorComesFromTheEnvironment) {
    const char separator = UseSystemDecimalSeparator();
    ASSERT_FALSE(Expected().empty());
    EXPECT_EQ(separator, CommaLocale() ? ',' : '.');
}

TEST(Locale, FieldsConvertWithTheLocaleSeparator) {
    UseSystemDecimalSeparator();
    const std::string good = CommaLocale() ? "0,6" : "0.6";
    const std::string bad = CommaLocale() ? "0.6" : "0,6";
    EXPECT_FLOAT_EQ(static_cast<float>(StrToFloat(good)), 0.6f);
    try {
        StrToFloat(bad);
        FAIL() << bad << " was accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + bad + "' is not a valid floating point value");
    }
    EXPECT_EQ(FormatFixed(12345.6789), CommaLocale() ? "12345,6800" : "12345.6800");
    EXPECT_EQ(FormatGeneral(2.0 / 3), CommaLocale() ? "0,666666666666667" : "0.666666666666667");
    EXPECT_EQ(StrToInt(" 6"), 6);
}

TEST(Locale, FormulaNumbersKeepThePoint) {
    UseSystemDecimalSeparator();
    // The application object has set the C library's locale from the
    // environment by now; a formula's "0.5" must still read as one half.
    TExpress e;
    e.SetExpression("x*0.5+1e-1");
    EXPECT_EQ(e.TheFunction(3, 0, 0), 1.5L + 0.1L);
    EXPECT_THROW(e.SetExpression("x*0,5"), EExpressError);
}

}  // namespace
