// Rounding to nearest with ties to even, saturating outside the int32 range.
#include <gtest/gtest.h>
#include "base/KPMath.h"
TEST(Rounding, TiesToEven) {
  EXPECT_EQ(kp::Round(0.5L), 0);
  EXPECT_EQ(kp::Round(1.5L), 2);
  EXPECT_EQ(kp::Round(-2.5L), -2);
  EXPECT_EQ(kp::Round(1e30L), INT32_MAX);
  EXPECT_EQ(kp::Round(-1e30L), INT32_MIN);
}
