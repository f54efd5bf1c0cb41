// Thick anti-aliased segments with cap trimming, the meter's vertical spans
// and their column tracker.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/surface/DIBmp.h"
#include "graphics/draw/DrawSpans_p.h"
#include "prims_surface.h"

namespace kp {
namespace {

using kp::test::CoverageSum;
using kp::test::Px;
using kp::test::SamePixels;
using kp::test::Surface;
using kp::test::Weight;

constexpr double Pi = 3.14159265358979;

// Draws in white at full alpha on a fresh surface, so that Weight can be compared directly with
// the expected coverage.
std::unique_ptr<TDIB> Line(int32_t Trim, float X1, float Y1, float X2, float Y2, float R, int W = 32,
                           int H = 21) {
  auto d = Surface(W, H);
  d->DrawLineAA(0xFFFFFFFFu, Trim, X1, Y1, X2, Y2, R, 1);
  return d;
}

TEST(PrimsLines, HorizontalSegmentWeights) {
  auto d = Line(0, 5, 10, 25, 10, 2);
  // Weight falls linearly over the last pixel of the radius. (26, 11) lies sqrt(2) from the end at
  // (25, 10), and (2 - 1.414) * 256 = 149.96 gives 150; distance 1 is still full and distance 2 is
  // empty.
  struct {
    int X, Y, Want;
  } cases[] = {{15, 10, 256}, {15, 11, 256}, {15, 9, 256}, {15, 12, 0}, {4, 10, 256},
               {3, 10, 0},    {26, 10, 256}, {27, 10, 0},  {26, 11, 150}, {4, 9, 150}};
  for (const auto& c : cases) EXPECT_EQ(Weight(*d, c.X, c.Y), c.Want) << c.X << "," << c.Y;
}

TEST(PrimsLines, CapTrim) {
  const auto plain = Line(0, 5, 10, 25, 10, 2);
  EXPECT_TRUE(SamePixels(*Line(0x00FF0000, 5, 10, 25, 10, 2), *plain));  // byte 2 is not used
  // A full byte 1 moves the start inwards by the whole radius, from 5 to 7; the top byte does the
  // same to the far end, from 25 to 23.
  EXPECT_TRUE(SamePixels(*Line(0x0000FF00, 5, 10, 25, 10, 2), *Line(0, 7, 10, 25, 10, 2)));
  EXPECT_TRUE(SamePixels(*Line(static_cast<int32_t>(0xFF000000u), 5, 10, 25, 10, 2), *Line(0, 5, 10, 23, 10, 2)));
  // Never past the middle: both ends stop at (11, 10), a dot of radius 4.
  EXPECT_TRUE(SamePixels(*Line(static_cast<int32_t>(0xFF00FF00u), 10, 10, 12, 10, 4), *Line(0, 11, 10, 11, 10, 4)));
  // With only the start trimmed, it stops at the middle, 11, although the radius of 4 would carry
  // it beyond the end at 12.
  EXPECT_TRUE(SamePixels(*Line(0x0000FF00, 10, 10, 12, 10, 4), *Line(0, 11, 10, 12, 10, 4)));
}

TEST(PrimsLines, ZeroLengthIsADot) {
  auto d = Line(0, 10, 10, 10, 10, 3);
  EXPECT_EQ(Weight(*d, 10, 10), 256);
  EXPECT_EQ(Weight(*d, 12, 10), 256);
  EXPECT_EQ(Weight(*d, 10, 13), 0);
  EXPECT_EQ(Weight(*d, 12, 12), Weight(*d, 8, 8));
  // The one-pixel ramp reaches half weight at R - 1/2, so a dot of radius 3 covers about as much
  // as a hard disc of radius 2.5.
  EXPECT_NEAR(CoverageSum(*d), Pi * 2.5 * 2.5, 1.5);
}

TEST(PrimsLines, DiagonalIsSymmetricAndCoversItsArea) {
  auto d = Line(0, 5, 5, 25, 25, 2.5f, 31, 31);
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 31; ++x) {
      // Swapping x and y mirrors across the segment's axis; the next check turns the picture about
      // its midpoint (15, 15), which swaps the two caps.
      ASSERT_EQ(Px(*d, x, y), Px(*d, y, x)) << x << "," << y;
      ASSERT_EQ(Px(*d, x, y), Px(*d, 30 - x, 30 - y)) << x << "," << y;
    }
  // The effective radius is 2.5 - 0.5. The body gives 4 * 28.28 = 113.1 and the two half-disc caps
  // 12.6, about 125.7 in all.
  const double len = 20 * std::sqrt(2.0), r = 2.0;
  EXPECT_NEAR(CoverageSum(*d), 2 * r * len + Pi * r * r, 0.03 * (2 * r * len + Pi * r * r));
}

TEST(PrimsLines, SteepAndClipped) {
  auto d = Surface(30, 30, 32, 0x01010101u);
  d->SetClipRect(Rect(4, 4, 20, 26));
  d->DrawLineAA(0xFFFFFFFFu, 0, 2, 0, 24, 29, 3, 1);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (x < 4 || x >= 20 || y < 4 || y >= 26) {
        ASSERT_EQ(Px(*d, x, y), 0x01010101u) << x << "," << y;
      }
  // At row 12 the axis is at x = 11.1, so this pixel is 2.1 beside it, or about 1.68 at right
  // angles. Radius 3 gives full weight up to distance 2.
  EXPECT_EQ(Px(*d, 9, 12), 0xFFFFFFFFu);  // on the segment: x = 2 + 22 * 12 / 29
}

struct SpanCase {
  float PrevTop, Top, PrevBottom, Bottom;
  int32_t Curve, Alpha;
  int32_t First;
  std::vector<int32_t> Weights;  // from row First on; the rows around stay empty
};

TEST(PrimsLines, VSpanWeights) {
  // Both end rows count, so 10 to 20 fills 11 rows. Between PrevTop 8 and Top 10 the weight climbs
  // in thirds, 85 then 170; the bottom ramp falls through 171 and 85, so the two ends round
  // differently.
  const SpanCase cases[] = {
      {10, 10, 20, 20, 0, 256, 10, {256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256}},
      {8, 10, 20, 20, 0, 256, 8, {85, 170, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256}},
      {10, 10, 20, 22, 0, 256, 10, {256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 171, 85}},
      {10, 10, 12, 12, 0, 128, 10, {128, 128, 128}},
      {8, 10, 12, 12, 3, 256, 8, {148, 209, 256, 256, 256}},  // square-root curve of 85 and 170
  };
  for (const auto& c : cases) {
    auto d = Surface(3, 30);
    d->DrawVSpanAA(1, 0xFFFFFFFFu, c.PrevTop, c.Top, c.PrevBottom, c.Bottom, c.Curve, c.Alpha);
    const int32_t last = c.First + int32_t(c.Weights.size()) - 1;
    for (int y = 0; y < 30; ++y) {
      const int32_t want = y >= c.First && y <= last ? c.Weights[y - c.First] : 0;
      EXPECT_EQ(Weight(*d, 1, y), want) << "top " << c.PrevTop << " bottom " << c.Bottom << " row " << y;
      // The span must stay one pixel wide, so the columns on both sides are checked to be empty.
      EXPECT_EQ(Px(*d, 0, y), 0u);
      EXPECT_EQ(Px(*d, 2, y), 0u);
    }
  }
}

TEST(PrimsLines, VSpanClipped) {
  auto d = Surface(3, 30);
  d->SetClipRect(Rect(0, 12, 3, 15));
  d->DrawVSpanAA(1, 0xFFFFFFFFu, 5, 5, 25, 25, 0, 256);
  d->DrawVSpanAA(3, 0xFFFFFFFFu, 5, 5, 25, 25, 0, 256);  // column outside
  for (int y = 0; y < 30; ++y) EXPECT_EQ(Weight(*d, 1, y), y >= 12 && y < 15 ? 256 : 0) << y;
}

TEST(PrimsLines, TrackSpan) {
  TSpanTracker t;
  // The tracker carries state from call to call, so the order of these calls matters. The two
  // values may come in either order: 12 and 10 give 10 - 1.5 and 12 + 1.5. A start has no earlier
  // column, so the previous edges equal the current ones.
  TrackSpan(t, TS_Start, 12, 10, 1.5f);
  EXPECT_FLOAT_EQ(t.Top, 8.5f);
  EXPECT_FLOAT_EQ(t.PrevTop, 8.5f);
  EXPECT_FLOAT_EQ(t.Bottom, 13.5f);
  EXPECT_FLOAT_EQ(t.PrevBottom, 13.5f);
  // The next column joins the previous extent (10..12) with its own (15..16).
  TrackSpan(t, 0, 15, 16, 1.5f);
  EXPECT_FLOAT_EQ(t.PrevTop, 8.5f);
  EXPECT_FLOAT_EQ(t.PrevBottom, 13.5f);
  EXPECT_FLOAT_EQ(t.Top, 8.5f);
  // The joined extent is 10 to 16, widened by 1.5 at each end.
  EXPECT_FLOAT_EQ(t.Bottom, 17.5f);
  // The column's own extent is stored, not the joined one; otherwise the span would keep growing
  // with each joined column.
  EXPECT_FLOAT_EQ(t.LastLow, 15);
  EXPECT_FLOAT_EQ(t.LastHigh, 16);
  // Without joining, only the column's own extent counts.
  TrackSpan(t, TS_NoJoin, 20, 18, 1);
  // TS_NoJoin still hands the old edges on as the previous ones; only the new edges ignore the
  // last column, 18 - 1 and 20 + 1.
  EXPECT_FLOAT_EQ(t.PrevTop, 8.5f);
  EXPECT_FLOAT_EQ(t.PrevBottom, 17.5f);
  EXPECT_FLOAT_EQ(t.Top, 17);
  EXPECT_FLOAT_EQ(t.Bottom, 21);
}

}  // namespace
}  // namespace kp
