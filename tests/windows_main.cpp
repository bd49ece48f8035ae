// Entry point of the window tests: the program's own application object
// (its error report included) on the offscreen platform, the decimal
// separator taken from the locale as at program start, then every test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Application.h"
#include "rtl/SystemLocale.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    tolvane::UseSystemDecimalSeparator();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
