// Rounded rectangles: square corners partition exactly, round corners stay
// inside and are symmetric, the clip is restored, gradients of one colour
// match plain fills.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/surface/DIBmp.h"
#include "prims_surface.h"

namespace kp {
namespace {

using kp::test::Px;
using kp::test::SamePixels;
using kp::test::Surface;
using kp::test::Weight;

// Draws rounded fills, frames and gradients on small zeroed surfaces and reads the pixels back.
// Some tests compare the result with a plainer call that must give the same bytes; others check
// the geometry, such as mirror symmetry, full straight edges and partly covered arcs. The detailed
// gradient test takes the middle column of a row as the reference for the rest of that row.
// Several tests share this box of 28 by 17 pixels, whose odd height gives it a true middle row,
// 11.
const TRect Box = Rect(2, 3, 30, 20);

// Half opacity exposes bad seams: if the pieces of the shape overlapped, the shared pixels would
// be blended twice and come out brighter, and a gap would stay black. Radius 50 exceeds half the
// box, so it also covers the limiting of the radius.
TEST(PrimsRoundRect, SquareCornersEqualPlainFills) {
  for (int32_t r : {0, 4, 50}) {
    auto a = Surface(32, 24), b = Surface(32, 24);
    a->FillRoundRect(Box, r, 0xFFFFFFFFu, 128, false, false, false, false);
    b->FillRect(Box, 0xFFFFFFFFu, 128);
    EXPECT_TRUE(SamePixels(*a, *b)) << "fill, radius " << r;
  }
  // The pairs cover a radius above, below and equal to the thickness, and a radius of zero, since
  // the corner pieces and the straight bars meet differently in each case.
  struct {
    int32_t R, T;
  } frames[] = {{4, 2}, {2, 4}, {3, 3}, {0, 2}, {9, 1}};
  for (const auto& f : frames) {
    auto a = Surface(32, 24), b = Surface(32, 24);
    a->FrameRoundRect(Box, f.R, f.T, 0xFFFFFFFFu, 128, false, false, false, false);
    b->FrameRect(Box, 0xFFFFFFFFu, 128, f.T);
    EXPECT_TRUE(SamePixels(*a, *b)) << "frame, radius " << f.R << " thickness " << f.T;
  }
}

// The mirror of column x is Left + Right - 1 - x because Right is exclusive: in Box, column 2
// pairs with 29 and row 3 with 19. A failed ASSERT leaves only this helper, so the calling test
// goes on.
void ExpectInsideAndMirrored(const TDIB& D, const TRect& R, const char* What) {
  for (int y = 0; y < D.Height(); ++y)
    for (int x = 0; x < D.Width(); ++x) {
      if (x < R.Left || x >= R.Right || y < R.Top || y >= R.Bottom) {
        ASSERT_EQ(Px(D, x, y), 0u) << What << " outside at " << x << "," << y;
        continue;
      }
      const int mx = R.Left + R.Right - 1 - x, my = R.Top + R.Bottom - 1 - y;
      ASSERT_EQ(Px(D, x, y), Px(D, mx, y)) << What << " x-mirror " << x << "," << y;
      ASSERT_EQ(Px(D, x, y), Px(D, x, my)) << What << " y-mirror " << x << "," << y;
    }
}

TEST(PrimsRoundRect, RoundCorners) {
  auto d = Surface(32, 24);
  // A known clip is set first so that the read after the fill can show it was put back.
  d->SetClipRect(Rect(0, 0, 32, 24));
  d->FillRoundRect(Box, 6, 0xFFFFFFFFu, 256, true, true, true, true);
  ExpectInsideAndMirrored(*d, Box, "fill");
  EXPECT_EQ(d->ClipRect(), Rect(0, 0, 32, 24));
  EXPECT_EQ(Px(*d, 2, 3), 0u);                 // the corner pixel is cut away
  EXPECT_EQ(Weight(*d, 2, 11), 256);           // the straight left edge is full
  EXPECT_EQ(Weight(*d, 16, 11), 256);
  // The corner circle has its centre at (8, 9) and radius 6. The centre of this pixel, (3.5, 5.5),
  // lies about 5.7 away, so the arc passes through the pixel and its weight must be strictly
  // between none and full.
  EXPECT_GT(Weight(*d, 3, 5), 0);
  EXPECT_LT(Weight(*d, 3, 5), 256);

  auto f = Surface(32, 24);
  f->FrameRoundRect(Box, 6, 2, 0xFFFFFFFFu, 256, true, true, true, true);
  ExpectInsideAndMirrored(*f, Box, "frame");
  // Thickness 2 from the top edge fills rows 3 and 4 and leaves row 5 and the middle empty.
  EXPECT_EQ(Px(*f, 16, 11), 0u);
  EXPECT_EQ(Weight(*f, 16, 3), 256);
  EXPECT_EQ(Weight(*f, 16, 4), 256);
  EXPECT_EQ(Px(*f, 16, 5), 0u);
  EXPECT_EQ(Px(*f, 2, 3), 0u);
}

// The first flag belongs to the top left corner and the last to the bottom right; the two between
// them are the other corners, both square here.
TEST(PrimsRoundRect, MixedCornerFlags) {
  auto d = Surface(32, 24);
  d->FillRoundRect(Box, 5, 0xFFFFFFFFu, 256, true, false, false, true);
  EXPECT_EQ(Px(*d, 2, 3), 0u);
  EXPECT_EQ(Weight(*d, 29, 3), 256);  // square top right
  EXPECT_EQ(Weight(*d, 2, 19), 256);  // square bottom left
  EXPECT_EQ(Px(*d, 29, 19), 0u);
}

// The comparison is byte for byte, so a ramp with equal ends may not pick up any rounding or
// dither noise.
TEST(PrimsRoundRect, GradientOfOneColourMatchesFill) {
  auto a = Surface(32, 24), b = Surface(32, 24);
  a->FillRoundRectGradient(Box, 6, 0xFF408020u, 0xFF408020u, 256, true, true, false, true);
  b->FillRoundRect(Box, 6, 0xFF408020u, 256, true, true, false, true);
  EXPECT_TRUE(SamePixels(*a, *b));
}

TEST(PrimsRoundRect, GradientRunsTopToBottom) {
  auto d = Surface(32, 24);
  d->FillRoundRectGradient(Box, 4, 0xFF000000u, 0xFFFFFFFFu, 256, true, true, true, true);
  int prev = -1;
  for (int y = Box.Top; y < Box.Bottom; ++y) {
    const int v = d->PixelPtr(16, y)[1];
    // A row may fall one level below the row above it, which leaves room for dither.
    EXPECT_GE(v + 1, prev) << y;
    prev = v;
  }
  // Over 17 rows one step is about 15 levels, so these bounds admit a ramp that begins and ends
  // one step inside its end colours.
  EXPECT_LT(d->PixelPtr(16, Box.Top)[1], 20);
  EXPECT_GT(d->PixelPtr(16, Box.Bottom - 1)[1], 235);
}

// A vertical gradient must look like one ramp cut to shape: every column of a
// row carries the same colour where the shape covers it fully, partly covered
// pixels carry that colour scaled by their coverage, and coverage falls off
// monotonically towards the corner. Black to white, opaque, on a zeroed
// surface: the alpha byte is the coverage and the green byte colour times it.
TEST(PrimsRoundRect, GradientCornersContinueTheRamp) {
  struct {
    TRect R;
    int32_t Radius, Alpha;
    bool Round;
  } cases[] = {
      {Rect(2, 3, 30, 40), 6, 256, true},   {Rect(2, 3, 30, 40), 6, 128, true},
      {Rect(2, 3, 30, 40), 6, 256, false},  {Rect(2, 3, 30, 40), 6, 160, false},
      {Rect(1, 1, 41, 22), 10, 256, true},  {Rect(1, 1, 41, 22), 10, 200, true},
      {Rect(4, 2, 24, 19), 3, 256, true},   {Rect(1, 1, 41, 22), 10, 256, false},
  };
  for (const auto& c : cases) {
    auto d = Surface(44, 44);
    d->FillRoundRectGradient(c.R, c.Radius, 0xFF000000u, 0xFFFFFFFFu, c.Alpha, c.Round, c.Round, c.Round,
                             c.Round);
    // For the box of 40 by 21 the limit is 21 / 2 = 10, just the radius asked for.
    const int32_t r = std::min(c.Radius, std::min(c.R.Width(), c.R.Height()) / 2);
    const int32_t xm = (c.R.Left + c.R.Right) / 2;
    // A height of 37 gives 255 / 38 + 2 = 8 levels, a height of 21 gives 255 / 22 + 2 = 13.
    const int32_t step = 255 / (c.R.Height() + 1) + 2;  // one row of the ramp, rounded up, plus dither
    auto alpha = [&](int32_t x, int32_t y) { return int32_t(d->PixelPtr(x, y)[3]); };
    auto green = [&](int32_t x, int32_t y) { return int32_t(d->PixelPtr(x, y)[1]); };
    for (int32_t y = c.R.Top; y < c.R.Bottom; ++y) {
      // The middle column lies clear of the corner arcs, so its alpha and green stand for a fully
      // covered pixel of this row.
      const int32_t am = alpha(xm, y), gm = green(xm, y);
      for (int32_t x = c.R.Left; x < c.R.Right; ++x) {
        const int32_t a = alpha(x, y), g = green(x, y);
        if (a + 1 >= am) {
          ASSERT_NEAR(g, gm, 1) << "full pixel " << x << "," << y << " radius " << c.Radius << " alpha "
                                << c.Alpha;
          // Neighbouring rows are compared only where the pixel above is full too; a partly
          // covered one is darker because of its coverage, not because of the ramp.
          if (y > c.R.Top && alpha(x, y - 1) + 1 >= am) {
            ASSERT_NEAR(g, green(x, y - 1), step) << "row step at " << x << "," << y << " radius " << c.Radius;
          }
        } else {
          // With a middle pixel of alpha 255 and green 120, an edge pixel of alpha 85 must have
          // green near 120 * 85 / 255 = 40.
          ASSERT_NEAR(g, gm * a / std::max(am, 1), 2) << "edge pixel " << x << "," << y;
        }
      }
      const bool cornerRow = y < c.R.Top + r || y >= c.R.Bottom - r;
      if (!cornerRow) {
        for (int32_t x = c.R.Left; x < c.R.Right; ++x)
          ASSERT_NEAR(alpha(x, y), am, 1) << "straight row " << x << "," << y << " alpha " << c.Alpha;
        continue;
      }
      // Alpha may not drop from the outer edge inwards, give or take one level. Square corners
      // pass too, as their rows are flat.
      for (int32_t x = c.R.Left; x < c.R.Left + r; ++x) {
        ASSERT_LE(alpha(x, y), alpha(x + 1, y) + 1) << "left arc " << x << "," << y;
        const int32_t mx = c.R.Left + c.R.Right - 1 - x;
        ASSERT_LE(alpha(mx, y), alpha(mx - 1, y) + 1) << "right arc " << mx << "," << y;
      }
    }
  }
}

TEST(PrimsRoundRect, ThinAndEmptyFrames) {
  auto d = Surface(8, 8);
  d->FrameRoundRect(Rect(1, 1, 7, 2), 3, 2, 0xFFFFFFFFu, 256, true, true, true, true);  // height 1: filled
  for (int x = 1; x < 7; ++x) EXPECT_EQ(Px(*d, x, 1), 0xFFFFFFFFu);
  auto e = Surface(8, 8);
  // This rectangle has zero width and the next one is inverted, its right edge left of its left
  // edge; neither may paint.
  e->FrameRoundRect(Rect(5, 5, 5, 8), 3, 2, 0xFFFFFFFFu, 256, true, true, true, true);
  e->FillRoundRect(Rect(5, 5, 2, 8), 3, 0xFFFFFFFFu, 256, true, true, true, true);
  EXPECT_EQ(kp::test::CoverageSum(*e), 0);
}

}  // namespace
}  // namespace kp
