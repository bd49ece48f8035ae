/*
 * Expects `flip` to return true when it is given 1.0f.
 */
#include <gtest/gtest.h>

#include "ga/Genetico.h"

TEST(Core, Placeholder) { EXPECT_TRUE(tolvane::ga::flip(1.0f)); }
