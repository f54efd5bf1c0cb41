/*
 * Checks the operations that move pixels from one surface to another: plain copies, blends, fades
 * and drawing by mode. Expected pixels come from the integer formulas in BlendRef, from
 * floating-point mixing or from values worked out by hand. Tests that need the old destination
 * copy it to a second surface first, because the operation under test overwrites it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DIBTestPeer.h"
#include "dib_helpers.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

namespace {

int Clamp(int V) { return std::min(255, std::max(0, V)); }

// The three composition regimes, one byte at a time.
uint32_t BlendRef(uint32_t S, uint32_t D, int O) {
  uint32_t R = 0;
  if (O >= 256) {
    int SA = S >> 24;
    for (int K = 0; K < 4; ++K) {
      int s = (S >> (8 * K)) & 255, d = (D >> (8 * K)) & 255;
      // For d from 0 to 255, (d + 1) * 255 / 256 is d again, so source alpha 0 keeps the
      // destination exactly; alpha 255 leaves just s.
      R |= uint32_t(Clamp(s + ((d + 1) * (255 - SA)) / 256)) << (8 * K);
    }
  } else if (O > 0) {
    int SP[4];
    // The opacity scales all four source bytes, alpha included, before the blend. The destination
    // is then weighted by the scaled alpha SP[3], not the original one.
    for (int K = 0; K < 4; ++K) SP[K] = (((S >> (8 * K)) & 255) * O) / 256;
    for (int K = 0; K < 4; ++K) {
      int d = (D >> (8 * K)) & 255;
      R |= uint32_t(Clamp(SP[K] + ((d + 1) * (255 - SP[3])) / 256)) << (8 * K);
    }
  } else {
    for (int K = 0; K < 4; ++K) {
      int s = (S >> (8 * K)) & 255, d = (D >> (8 * K)) & 255;
      // A negative opacity mixes linearly and ignores source alpha: at -256 the result is s. The
      // alpha byte is mixed like the colours.
      R |= uint32_t(Clamp(d + ((s - d) * -O) / 256)) << (8 * K);
    }
  }
  return R;
}

}  // namespace

TEST(DibCopy, BlendRegimesMatchTheirFormulas) {
  // 1000 must act like 256, and 255 is the largest value of the scaled regime.
  for (int O : {256, 1000, 255, 128, 1, -1, -128, -256}) {
    TDIB S(13, 5, 32, true), D(13, 5, 32, true), Before(13, 5, 32, true);
    PremulNoise(S, 1 + O);
    Noise(D, 2 + O);
    D.CopyTo(Before, 0, 0, D.BoundsRect());
    S.BlendTo(D, 0, 0, S.BoundsRect(), O);
    for (int Y = 0; Y < 5; ++Y)
      for (int X = 0; X < 13; ++X)
        ASSERT_EQ(Px(D, X, Y), BlendRef(Px(S, X, Y), Px(Before, X, Y), O)) << O << " " << X << "," << Y;
  }
}

TEST(DibCopy, BlendEdgeCases) {
  // A fully transparent source at 256 leaves every byte as it was.
  TDIB S(256, 1, 32, true), D(256, 1, 32, true);
  for (int X = 0; X < 256; ++X) SetPx(D, X, 0, 0x01010101u * X);
  S.BlendTo(D, 0, 0, S.BoundsRect(), 256);
  for (int X = 0; X < 256; ++X) ASSERT_EQ(Px(D, X, 0), 0x01010101u * X);
  // -128 mixes halfway even where the source alpha is 0.
  TDIB S2(1, 1, 32, true), D2(1, 1, 32, true);
  SetPx(S2, 0, 0, 0x00C8C8C8);
  SetPx(D2, 0, 0, 0x64646464);
  S2.BlendTo(D2, 0, 0, S2.BoundsRect(), -128);
  // Colours: 100 + (200 - 100) * 128 / 256 = 150 = 0x96. Alpha: 100 + (0 - 100) * 128 / 256 = 50 =
  // 0x32.
  EXPECT_EQ(Px(D2, 0, 0), 0x3296'9696u);
  // Opacity 0 does nothing; a 24-bit party does nothing.
  SetPx(S2, 0, 0, 0xFFFFFFFF);
  S2.BlendTo(D2, 0, 0, S2.BoundsRect(), 0);
  EXPECT_EQ(Px(D2, 0, 0), 0x32969696u);
  TDIB D3(1, 1, 24, true);
  S2.BlendTo(D3, 0, 0, S2.BoundsRect(), 256);
  EXPECT_EQ(Px(D3, 0, 0), 0u);
}

TEST(DibCopy, CopyClipsLeftOfClipConsistently) {
  TDIB S(6, 4, 32, true), D(10, 10, 32, true);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 6; ++X) SetPx(S, X, Y, 0xFF000000u | (Y << 8) | X);
  D.SetClipRect(Rect(2, 3, 8, 5));
  // The source would cover x 0..5 and y 2..5; the clip leaves x 2..5 and y 3..4. Cutting the left
  // and top must advance the source too, so pixel (2,3) shows source (2,1).
  S.CopyTo(D, 0, 2, S.BoundsRect());
  for (int Y = 0; Y < 10; ++Y)
    for (int X = 0; X < 10; ++X) {
      bool In = X >= 2 && X < 6 && Y >= 3 && Y < 5;
      uint32_t Want = In ? (0xFF000000u | ((Y - 2) << 8) | X) : 0;
      ASSERT_EQ(Px(D, X, Y), Want) << X << "," << Y;
    }
  // Reading never leaves the source: a rectangle beyond it is cut.
  TDIB D2(10, 10, 32, true);
  // Cutting three columns and one row from the source rectangle moves the target by as much:
  // source (0,0) lands on (3,1) and the last pixel (5,3) on (8,4).
  S.CopyTo(D2, 0, 0, Rect(-3, -1, 100, 100));
  EXPECT_EQ(Px(D2, 3, 1), 0xFF000000u);
  EXPECT_EQ(Px(D2, 8, 4), 0xFF000305u);
  EXPECT_EQ(Px(D2, 9, 4), 0u);
  EXPECT_EQ(Px(D2, 2, 1), 0u);
}

TEST(DibCopy, FormatPairs) {
  TDIB S24(3, 2, 24, true), D32(3, 2, 32, true);
  Noise(S24, 5);
  Noise(D32, 6);
  S24.CopyTo(D32, 0, 0, S24.BoundsRect());
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) EXPECT_EQ(Px(D32, X, Y), 0xFF000000u | Px(S24, X, Y));
  TDIB S32(3, 2, 32, true), D24(3, 2, 24, true);
  Noise(S32, 7);
  S32.CopyTo(D24, 0, 0, S32.BoundsRect());
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) EXPECT_EQ(Px(D24, X, Y), Px(S32, X, Y) & 0xFFFFFF);
  // Indexed into true colour goes through the palette.
  TDIB S8(4, 1, 8, true), T24(4, 1, 24, true);
  TDIBTestPeer::Image(S8)->ColorTable[3] = TRGBQuad{0x10, 0x20, 0x30, 0};
  S8.ScanLine(0)[2] = 3;
  S8.CopyTo(T24, 0, 0, S8.BoundsRect());
  EXPECT_EQ(Px(T24, 2, 0), 0x302010u);
  // Packed 1-bit pixels copy as indexes, at any position.
  TDIB A1(16, 1, 1, true), B1(16, 1, 1, true);
  A1.ScanLine(0)[0] = 0xA5;
  A1.CopyTo(B1, 3, 0, Rect(0, 0, 8, 1));
  // 0xA5 moved right by three bits straddles two bytes: 0x14 in the first and 0xA0 in the second.
  EXPECT_EQ(B1.ScanLine(0)[0], 0xA5 >> 3);
  EXPECT_EQ(B1.ScanLine(0)[1], (0xA5 << 5) & 0xFF);
}

TEST(DibCopy, FadeMixesWithConstantAlpha) {
  for (int Bpp : {24, 32}) {
    for (int O : {255, 128, 1, 1000}) {
      TDIB S(7, 3, Bpp, true), D(7, 3, Bpp, true), Before(7, 3, Bpp, true);
      Noise(S, 11);
      Noise(D, 12);
      D.CopyTo(Before, 0, 0, D.BoundsRect());
      S.FadeTo(D, 0, 0, S.BoundsRect(), O);
      const int A = std::min(O, 255);
      for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 7 * (Bpp / 8); ++X) {
          double Want = S.ScanLine(Y)[X] * A / 255.0 + Before.ScanLine(Y)[X] * (1 - A / 255.0);
          // The loop runs over bytes, so at 32 bits alpha is mixed as well. A tolerance of 0.51
          // allows rounding to the nearest value but no error of a whole step.
          ASSERT_NEAR(D.ScanLine(Y)[X], Want, 0.51) << Bpp << " " << O;
        }
    }
  }
  TDIB S(2, 2, 32, true), D(2, 2, 32, true);
  SetPx(S, 0, 0, 0xFFFFFFFF);
  S.FadeTo(D, 0, 0, S.BoundsRect(), 0);
  EXPECT_EQ(Px(D, 0, 0), 0u);
}

TEST(DibCopy, FadeBetweenDepthsUsesAlphaBlend) {
  // 32 over 24: per-pixel alpha and constant alpha.
  TDIB S(1, 1, 32, true), D(1, 1, 24, true);
  SetPx(S, 0, 0, 0x80400000);  // half-transparent, premultiplied red 0x40
  SetPx(D, 0, 0, 0x0000FF);
  S.FadeTo(D, 0, 0, S.BoundsRect(), 255);
  // Red is 0x40 + 0, since the source is already premultiplied; blue is 255 * (255 - 128) / 255 =
  // 127 = 0x7F.
  EXPECT_EQ(Px(D, 0, 0), 0x40007F);
}

TEST(DibCopy, StripDrawModes) {
  TDIBmp G(2, 1, 32, true);
  SetPx(G, 0, 0, 0x80000080);
  TDIB D(2, 1, 32, true);
  SetPx(D, 0, 0, 0xFF00FF00);
  G.DrawMode = dmAlphaBlend;
  G.DrawTo(D, 0, 0, G.BoundsRect());
  EXPECT_EQ(Px(D, 0, 0), BlendRef(0x80000080, 0xFF00FF00, 256));
  TDIB D24(2, 1, 24, true);
  SetPx(D24, 0, 0, 0x00FF00);
  G.DrawTo(D24, 0, 0, G.BoundsRect());
  EXPECT_EQ(Px(D24, 0, 0), 0x007F80u);  // blue 0x80 + 0, green 255 * 127 / 255
  for (TDIBmpDrawMode M : {dmNormal, dmTransparent, dmBlend}) {
    // In these modes the pixel is copied with its alpha and nothing of the white target shows
    // through.
    G.DrawMode = M;
    TDIB C(2, 1, 32, true);
    SetPx(C, 0, 0, 0xFFFFFFFF);
    G.DrawTo(C, 0, 0, G.BoundsRect());
    EXPECT_EQ(Px(C, 0, 0), 0x80000080u);
  }
}

TEST(DibCopy, OverlappingCopyWithinOneSurface) {
  TDIB D(6, 1, 32, true);
  for (int X = 0; X < 6; ++X) SetPx(D, X, 0, X + 1);
  D.CopyTo(D, 1, 0, Rect(0, 0, 5, 1));  // scroll right by one
  // A plain left-to-right loop would read pixels it had just overwritten and spread the 1 over the
  // whole row.
  const uint32_t Want[6] = {1, 1, 2, 3, 4, 5};
  for (int X = 0; X < 6; ++X) EXPECT_EQ(Px(D, X, 0), Want[X]);
  TDIB E(8, 1, 4, true);
  E.ScanLine(0)[0] = 0x12;
  E.ScanLine(0)[1] = 0x34;
  E.CopyTo(E, 1, 0, Rect(0, 0, 4, 1));
  // Nibbles 1 2 3 4 become 1 1 2 3 4; the fifth lies in the third byte, which is not compared.
  EXPECT_EQ(E.ScanLine(0)[0], 0x11);
  EXPECT_EQ(E.ScanLine(0)[1], 0x23);
}
