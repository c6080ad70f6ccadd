// Only exactly 90 degrees is special-cased.

#include "commands/trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Trigonometry, NinetyDegreesIsExact) {
  EXPECT_EQ(sin_deg(90.0), 1.0);
  EXPECT_EQ(cos_deg(90.0), 0.0);
  EXPECT_EQ(csc_deg(90.0), 1.0);
  EXPECT_TRUE(std::isinf(sec_deg(90.0)));
}

TEST(Trigonometry, OtherAnglesUseTheFormula) {
  EXPECT_NE(cos_deg(270.0), 0.0);  // tiny, not exactly 0
  EXPECT_NEAR(cos_deg(270.0), 0.0, 1e-15);
  EXPECT_NEAR(sin_deg(450.0), 1.0, 1e-15);
  EXPECT_NEAR(sin_deg(30.0), 0.5, 1e-15);
  EXPECT_NEAR(cot_deg(30.0), std::sqrt(3.0), 1e-14);
  EXPECT_NEAR(sec_deg(60.0), 2.0, 1e-14);
  EXPECT_NEAR(csc_deg(90.5), 1.000038078386, 1e-12);
}

}  // namespace
