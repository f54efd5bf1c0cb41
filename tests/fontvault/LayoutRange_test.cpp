// Rectangles and spacings far outside any surface: layout clamps them before
// converting to pixels, so measuring and drawing stay defined and the
// reported boxes stay finite and ordered.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/fontvault/FontTestUtil.h"

using namespace kp::test;

namespace {

// Each test gets its own font object from the cache and hands it back through Release in TearDown.
// SetUp reads the metrics first, so a test starts only with a font whose lines are more than 10
// high.
class LayoutRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QFV_FontDescriptor d = Neutral(12);
    font = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
    ASSERT_NE(font, nullptr);
    QFV_FontMetrics m{};
    font->Ops->Metrics(font, &m);
    ASSERT_GT(m.LineHeight, 10);  // the font file was found
  }
  void TearDown() override { font->Ops->Release(font); }
  QFV_FontObject* font = nullptr;
};

struct RangeCase {
  const char* Name;
  double L, T, R, B;
  double XSpacing, YSpacing, MaxXSpacing;
  uint32_t Flags;
};

// Left and top edges beyond ±1e7 are expected back as exactly ±1e7. Right and bottom edges may lie
// further out, since text and spacing are added to the clamped start. The first test therefore
// allows 2e9, which is still below 2^31 and so fits a 32-bit integer.
constexpr double kLimit = 1e7;  // layout's coordinate range

TEST_F(LayoutRangeTest, HugeRectanglesAndSpacingsStayInRange) {
  const RangeCase cases[] = {
      {"far left", -3e9, 0, 100, 50, 0, 1, 8, 0},
      {"far down", 0, 3e9, 100, 3e9 + 50, 0, 1, 8, 0},
      {"huge both ways", -3e9, -3e9, 3e9, 3e9, 0, 1, 8, QFV_TF_HCentre | QFV_TF_VCentre},
      {"right aligned far right", 0, 0, 1e300, 20, 0, 1, 8, QFV_TF_Right},
      {"bottom aligned far down", 0, 0, 100, 1e300, 0, 1, 8, QFV_TF_Bottom},
      {"huge x spacing", 0, 0, 100, 50, 1e300, 1, 8, 0},
      {"huge negative x spacing", 0, 0, 100, 50, -1e300, 1, 8, 0},
      {"huge line spacing", 0, 0, 100, 50, 0, 1e300, 8, QFV_TF_WordWrap},
      {"huge fill gap", -3e9, 0, 3e9, 50, 0, 1, 1e300, QFV_TF_FillWidth},
      {"wrap in a huge rectangle", -3e9, 0, 3e9, 50, 1e300, 1e300, 1e300, QFV_TF_WordWrap | QFV_TF_FillWidth},
      {"ellipsis with tiny line spacing", 0, 0, 40, 3e9, 0, 1e-300, 8, QFV_TF_WordWrap | QFV_TF_EndEllipsis},
  };
  const std::u16string text = u"Gain &Reduction\n0.5 dB wide";
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QFV_TextBlock k = Block(nullptr, text, c.L, c.T, c.R, c.B, c.Flags | QFV_TF_NoTarget);
    k.XSpacing = c.XSpacing;
    k.YSpacing = c.YSpacing;
    k.MaxXSpacing = c.MaxXSpacing;
    // The line box, the ink box and the union of both are checked for the same block, so clamping
    // has to hold in each calc mode.
    for (uint32_t mode : {QFV_TF_CalcBox, QFV_TF_CalcInk, QFV_TF_CalcMask}) {
      const Rect r = Calc(font, k, mode);
      for (double v : {r.L, r.T, r.R, r.B}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_LE(std::fabs(v), 2e9);
      }
      if (c.XSpacing >= 0) {  // negative spacing runs backwards
        EXPECT_LE(r.L, r.R);
      }
      EXPECT_LE(r.T, r.B);
    }
    // The same extreme values are then really drawn into a small surface. No pixel is compared:
    // the step passes when Render comes back.
    Canvas canvas(64, 32);
    QFV_TextBlock draw = Block(&canvas, text, c.L, c.T, c.R, c.B, c.Flags);
    draw.XSpacing = c.XSpacing;
    draw.YSpacing = c.YSpacing;
    draw.MaxXSpacing = c.MaxXSpacing;
    font->Ops->Render(font, &draw);
  }
}

// A rectangle beyond the range is laid out at its edge: the box starts
// exactly there and keeps the width of the text.
TEST_F(LayoutRangeTest, CoordinatesClampToTheRange) {
  const std::u16string text = u"Peak";
  // An ordinary rectangle near the origin supplies the reference width for the clamped cases.
  const Rect near = Calc(font, Block(nullptr, text, 0, 0, 100, 20, QFV_TF_NoTarget), QFV_TF_CalcBox);
  const double width = near.R - near.L;
  ASSERT_GT(width, 10);
  // Each axis clamps on its own: -3e9 becomes -1e7 while a top of 0 stays 0. The third case lies
  // exactly on the limits and has to come back unchanged.
  const struct {
    double L, T, WantL, WantT;
  } cases[] = {{-3e9, 0, -kLimit, 0}, {0, 3e9, 0, kLimit}, {-kLimit, kLimit, -kLimit, kLimit}, {5e8, -5e8, kLimit, -kLimit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.L);
    const Rect r = Calc(font, Block(nullptr, text, c.L, c.T, c.L + 100, c.T + 20, QFV_TF_NoTarget), QFV_TF_CalcBox);
    EXPECT_DOUBLE_EQ(r.L, c.WantL);
    EXPECT_DOUBLE_EQ(r.T, c.WantT);
    // Near 1e7 neighbouring doubles are about 2e-9 apart, so the difference of the two edges can't
    // be expected to match the width to the last bit.
    EXPECT_NEAR(r.R - r.L, width, 1e-6);
  }
}

}  // namespace
