// Rectangle fills in the four pixel modes, frames, sub-pixel rectangles,
// gradients, patterns and the area operations, checked pixel by pixel.
#include <gtest/gtest.h>

#include "DIBTestPeer.h"
#include "graphics/draw/AACoverage_p.h"
#include "graphics/surface/DIBmp.h"
#include "prims_surface.h"

namespace kp {
namespace {

using kp::test::Px;
using kp::test::Surface;

TEST(PrimsRects, HalfAlphaWhiteOnTransparentBlack) {
  auto d = Surface(4, 4);
  d->FillRect(Rect(0, 0, 4, 4), 0xFFFFFFFFu, 128);
  EXPECT_EQ(Px(*d, 0, 0), 0x7F7F7F7Fu);
  EXPECT_EQ(Px(*d, 3, 3), 0x7F7F7F7Fu);
}

struct FillCase {
  int32_t Bits;
  uint8_t Mode;
  int32_t Channel;
  uint32_t Dest, Colour;
  int32_t Alpha;
  uint32_t Want;
};

TEST(PrimsRects, FillRectModes) {
  const FillCase cases[] = {
      {32, pmNormal, 0, 0x40404040u, 0x80808080u, 256, 0x80808080u},
      {32, pmNormal, 0, 0x40404040u, 0x80808080u, 64, 0x50505050u},
      {32, pmNormal, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 128, 0xFFFFFFFFu},
      {32, pmAdd, 0, 0x40C04040u, 0x80808080u, 256, 0xC0FFC0C0u},
      {32, pmAdd, 0, 0x40404040u, 0x80808080u, 128, 0x80808080u},
      {32, pmSubtract, 0, 0x40404040u, 0x80808080u, 128, 0x00000000u},
      {32, pmSubtract, 0, 0x40404040u, 0x20202020u, 256, 0x20202020u},
      {32, pmChannel, 2, 0x40404040u, 0x80808080u, 256, 0x40804040u},
      {32, pmChannel, 3, 0x40404040u, 0x80808080u, 128, 0x60404040u},
      {32, 7, 0, 0x40404040u, 0x80808080u, 256, 0x80808080u},  // unknown modes act as mode 0
      {32, pmNormal, 0, 0x40404040u, 0x80808080u, 0, 0x40404040u},
      {32, pmNormal, 0, 0x40404040u, 0x80808080u, -5, 0x40404040u},
      {24, pmNormal, 0, 0xFFFFFFu, 0xFFFFFFu, 128, 0xFEFEFEu},  // 24-bit rounds each half
      {24, pmNormal, 0, 0x404040u, 0x808080u, 256, 0x808080u},
      {24, pmAdd, 0, 0x40C040u, 0x808080u, 256, 0xC0FFC0u},
      {24, pmChannel, 0, 0x404040u, 0x808080u, 128, 0x404060u},
  };
  for (const auto& c : cases) {
    auto d = Surface(3, 2, c.Bits, c.Dest);
    d->SetPixelMode(c.Mode);
    d->SetChannelIndex(c.Channel);
    d->FillRect(Rect(0, 0, 3, 2), c.Colour, c.Alpha);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        ASSERT_EQ(Px(*d, x, y), c.Want) << c.Bits << " bits, mode " << int(c.Mode) << ", alpha " << c.Alpha;
  }
}

TEST(PrimsRects, FillRectStaysInsideClipAndOrigin) {
  auto d = Surface(10, 10, 32, 0x11111111u);
  d->SetClipRect(Rect(2, 3, 5, 7));
  d->FillRect(Rect(-100, -100, 100, 100), 0xFFFFFFFFu, 256);
  int changed = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if (Px(*d, x, y) != 0x11111111u) {
        ++changed;
        EXPECT_TRUE(x >= 2 && x < 5 && y >= 3 && y < 7) << x << "," << y;
      }
  EXPECT_EQ(changed, 12);
  // A clip beyond the storage still cannot reach past the pixels.
  TDIBTestPeer::SetClipRectRaw(*d, Rect(-50, -50, 50, 50));
  d->FillRect(Rect(-100, -100, 100, 100), 0xFFFFFFFFu, 256);
  EXPECT_EQ(Px(*d, 9, 9), 0xFFFFFFFFu);
}

TEST(PrimsRects, FramesBlendEveryPixelOnce) {
  auto d = Surface(12, 12);
  d->FrameRect(Rect(1, 1, 11, 11), 0xFFFFFFFFu, 128, 2);
  int framed = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const uint32_t p = Px(*d, x, y);
      const bool in = x >= 1 && x < 11 && y >= 1 && y < 11 && !(x >= 3 && x < 9 && y >= 3 && y < 9);
      EXPECT_EQ(p, in ? 0x7F7F7F7Fu : 0u) << x << "," << y;
      framed += in;
    }
  EXPECT_EQ(framed, 64);

  auto f = Surface(8, 8);
  f->FrameAndFillRect(Rect(0, 0, 8, 8), 0xFF0000FFu, 0xFF00FF00u, 256, 1);
  EXPECT_EQ(Px(*f, 0, 4), 0xFF0000FFu);
  EXPECT_EQ(Px(*f, 7, 7), 0xFF0000FFu);
  EXPECT_EQ(Px(*f, 1, 1), 0xFF00FF00u);
  EXPECT_EQ(Px(*f, 6, 6), 0xFF00FF00u);

  auto b = Surface(6, 6);
  b->BevelRect(Rect(0, 0, 6, 6), 0xAAu, 0x55u, 256);
  EXPECT_EQ(Px(*b, 0, 0), 0xAAu);
  EXPECT_EQ(Px(*b, 4, 0), 0xAAu);
  EXPECT_EQ(Px(*b, 5, 0), 0x55u);  // top right belongs to the dark side
  EXPECT_EQ(Px(*b, 0, 4), 0xAAu);
  EXPECT_EQ(Px(*b, 0, 5), 0x55u);
  EXPECT_EQ(Px(*b, 5, 5), 0x55u);
  EXPECT_EQ(Px(*b, 2, 2), 0u);
}

TEST(PrimsRects, FillRectFHalfPixelEdges) {
  auto d = Surface(4, 4);
  TRectF r;
  r.Left = r.Top = 0.5f;
  r.Right = r.Bottom = 2.5f;
  d->FillRectF(r, 0xFFFFFFFFu, 256, 0);
  // Weights: inside 256, edges 127 (left/top) or 128 (right/bottom), corners
  // C[cl * ct div 256]; white over black leaves weight - 1.
  const int32_t want[3][3] = {{63, 127, 63}, {127, 256, 128}, {63, 128, 64}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(kp::test::Weight(*d, x, y), want[y][x]) << x << "," << y;
  EXPECT_EQ(Px(*d, 3, 1), 0u);
  EXPECT_EQ(Px(*d, 1, 3), 0u);

  auto c = Surface(4, 4);
  c->FillRectF(r, 0xFFFFFFFFu, 256, 3);  // the square-root curve lightens the edges
  EXPECT_EQ(kp::test::Weight(*c, 0, 1), CoverageCurve(3)[127]);
  EXPECT_EQ(kp::test::Weight(*c, 0, 0), CoverageCurve(3)[63]);
}

TEST(PrimsRects, FillRectFInsideOnePixel) {
  auto d = Surface(3, 3);
  TRectF r;
  r.Left = 1.25f;
  r.Right = 1.75f;
  r.Top = 0.0f;
  r.Bottom = 3.0f;
  d->FillRectF(r, 0xFFFFFFFFu, 256, 0);
  // cl = 191, cr = 192: both edges fold into one column, (191 + 192) and 255.
  EXPECT_EQ(kp::test::Weight(*d, 1, 1), 127);
  EXPECT_EQ(Px(*d, 0, 1), 0u);
  EXPECT_EQ(Px(*d, 2, 1), 0u);
}

TEST(PrimsRects, GradientDither) {
  auto d = Surface(4, 5);
  d->FillGradient(Rect(0, 0, 4, 5), 0x00000000u, 0x41414141u, 256, 0);
  // Row 2 is halfway: 32.5 per byte, dithered by the 4 x 4 pattern.
  const uint8_t* p = d->ScanLine(2);
  const uint8_t byte0[4] = {32, 32, 33, 33}, byte1[4] = {33, 33, 32, 32};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(p[4 * x], byte0[x]) << x;
    EXPECT_EQ(p[4 * x + 1], byte1[x]) << x;
  }
  EXPECT_EQ(Px(*d, 1, 0), 0u);
  EXPECT_EQ(Px(*d, 2, 4), 0x41414141u);
  EXPECT_EQ(d->DitherOriginX(), 0);
  EXPECT_EQ(d->DitherOriginY(), 0);
}

TEST(PrimsRects, GradientOfOneColourDithersAtMostOneStep) {
  for (uint32_t c : {0x80604020u, 0xFFFFFFFFu, 0x00000000u, 0x01020304u}) {
    auto d = Surface(9, 7);
    d->FillGradient(Rect(0, 0, 9, 7), c, c, 256, 0);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x)
        for (int k = 0; k < 4; ++k) {
          const int got = d->PixelPtr(x, y)[k], want = (c >> (8 * k)) & 0xFF;
          EXPECT_LE(std::abs(got - want), 1);
        }
  }
}

TEST(PrimsRects, GradientModesAndFlags) {
  // Half alpha over a grey: the row is first scaled to half, then the half-
  // strength colour is added.
  auto d = Surface(4, 3, 32, 0x80808080u);
  d->FillGradient(Rect(0, 0, 4, 3), 0x40404040u, 0x40404040u, 128, 0);
  EXPECT_EQ(Px(*d, 0, 1), 0x60606060u);
  // Flags bit 2 keeps a preset dither origin.
  auto e = Surface(4, 3);
  e->SetDitherOrigin(3, 1);
  e->FillGradient(Rect(0, 0, 4, 3), 0, 0x10101010u, 256, 4);
  EXPECT_EQ(e->DitherOriginX(), 3);
  EXPECT_EQ(e->DitherOriginY(), 1);
  // Flags bit 0 runs the ramp from one row above to the bottom edge: over
  // four rows t goes 1/5 .. 4/5 (25.6 and 102.4 of 128).
  auto f = Surface(2, 4);
  f->FillGradient(Rect(0, 0, 2, 4), 0, 0x80808080u, 256, 1);
  for (int x = 0; x < 2; ++x) {
    EXPECT_NEAR(f->PixelPtr(x, 0)[0], 25.6, 0.65);
    EXPECT_NEAR(f->PixelPtr(x, 3)[0], 102.4, 0.65);
  }
  // Flags bit 1 squares t: the middle row of five is at a quarter.
  auto q = Surface(1, 5);
  q->FillGradient(Rect(0, 0, 1, 5), 0, 0x80808080u, 256, 2);
  EXPECT_EQ(Px(*q, 0, 2), 0x20202020u);
  // Channel mode writes nothing.
  auto g = Surface(2, 2);
  g->SetPixelMode(pmChannel);
  g->FillGradient(Rect(0, 0, 2, 2), 0xFFFFFFFFu, 0xFFFFFFFFu, 256, 0);
  EXPECT_EQ(Px(*g, 1, 1), 0u);
}

TEST(PrimsRects, Patterns) {
  const uint32_t A = 0xA, B = 0xB, C = 0xC;
  struct {
    int32_t Pattern;
    uint32_t Want[4][4];
  } cases[] = {
      {0, {{A, B, A, B}, {B, A, B, A}, {A, B, A, B}, {B, A, B, A}}},
      {1, {{A, C, B, C}, {C, A, C, B}, {B, C, A, C}, {C, B, C, A}}},
      {2, {{B, C, A, C}, {C, B, C, B}, {A, C, B, C}, {C, B, C, B}}},
      {4, {{A, A, A, A}, {A, B, C, A}, {A, C, C, A}, {A, A, A, A}}},
  };
  for (const auto& c : cases) {
    auto d = Surface(4, 4);
    d->FillPattern(Rect(0, 0, 4, 4), A, B, C, c.Pattern);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(*d, x, y), c.Want[y][x]) << c.Pattern << ": " << x << "," << y;
  }
  // Pattern 2 tile rows run upwards from the dither origin.
  auto d = Surface(4, 4);
  d->FillPattern(Rect(0, 0, 4, 4), A, B, C, 2);
  EXPECT_EQ(Px(*d, 0, 1), C);  // row (0 - 1) and 3 = 3: C B C B
  auto e = Surface(2, 1, 32, 0x10101010u);
  e->SetPixelMode(pmAdd);
  e->FillPattern(Rect(0, 0, 2, 1), 0xF8F8F8F8u, 0x01010101u, 0, 0);
  EXPECT_EQ(Px(*e, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Px(*e, 1, 0), 0x11111111u);
}

TEST(PrimsRects, FadeRect) {
  auto d = Surface(2, 2, 32, 0x80FF4001u);
  d->FadeRect(Rect(0, 0, 1, 2), 0.5f);
  EXPECT_EQ(Px(*d, 0, 0), 0x407F2000u);
  EXPECT_EQ(Px(*d, 1, 0), 0x80FF4001u);
  d->FadeRect(Rect(1, 0, 2, 2), 2.0f);
  EXPECT_EQ(Px(*d, 1, 1), 0xFFFF8002u);

  auto e = Surface(2, 1, 24, 0x80FF41u);
  e->FadeRect(Rect(0, 0, 2, 1), 2.0f);  // 512 halves to 128 over 2^6
  EXPECT_EQ(Px(*e, 0, 0), 0xFFFF82u);
  e->FadeRect(Rect(0, 0, 2, 1), 0.5f);  // 128 / 256, rounded to nearest even
  EXPECT_EQ(Px(*e, 1, 0), 0x808041u);
}

TEST(PrimsRects, BoxBlur) {
  auto d = Surface(5, 5);
  *d->PixelWord(2, 2) = 0x5A5A5A5Au;  // 90
  d->BoxBlur(Rect(0, 0, 5, 5), Point(3, 3), Point(1, 1));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool in = x >= 1 && x <= 3 && y >= 1 && y <= 3;
      EXPECT_EQ(Px(*d, x, y), in ? 0x0A0A0A0Au : 0u) << x << "," << y;
    }
  // Too small a surface for the window: nothing happens.
  auto e = Surface(4, 5);
  *e->PixelWord(2, 2) = 0x5A5A5A5Au;
  e->BoxBlur(Rect(0, 0, 4, 5), Point(3, 3), Point(1, 1));
  EXPECT_EQ(Px(*e, 2, 2), 0x5A5A5A5Au);
}

}  // namespace
}  // namespace kp
