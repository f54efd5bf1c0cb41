// The process's menu look follows the popup display scale: a new scale
// rebuilds its fonts and sizes on the next use and keeps the colours it was
// given (the editor tints it once).
#include <gtest/gtest.h>

#include "MenuTestTree.h"
#include "controls/base/QuickMetrics.h"
#include "controls/menus/QuickMenuProp.h"

using namespace kp;

TEST(MenuLook, ANewDisplayScaleRebuildsTheSizesAndKeepsTheTint) {
  test::StartTestFonts();
  ConfigureMetrics(96, 96, 96, 96, 96);
  TQuickMenuProp& P = DefaultMenuProp();
  P.Tint(7237475);
  const TColor Tinted = P.Background;
  const int32_t Row96 = P.RowHeight;
  ConfigureMetrics(192, 192, 192, 192, 192);
  TQuickMenuProp& Q = DefaultMenuProp();
  EXPECT_FLOAT_EQ(Q.Scale, 2.0f);
  EXPECT_GT(Q.RowHeight, Row96 + Row96 / 2) << "rows sized for the new scale";
  EXPECT_EQ(Q.Background, Tinted) << "the tint stays";
  ConfigureMetrics(96, 96, 96, 96, 96);
  EXPECT_EQ(DefaultMenuProp().RowHeight, Row96);
  test::StopTestFonts();
}
