/*
 * Checks resampling of plain surfaces, of strips that hold several frames side by side, and of the
 * list that takes its default size from such a strip. Sizes are compared after rounding, and
 * pixels where the filter gives a result that can be worked out by hand. SetDPI is covered here
 * too, because changing the resolution resamples the picture by the ratio of new to old DPI. For
 * strips, CvCount decides where frames begin, so it must stay in step with the new width.
 */
#include <gtest/gtest.h>

#include "dib_helpers.h"
#include "graphics/surface/BmpLists.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

TEST(DibRescale, NearestDoublesPixels) {
  TDIB D(3, 2, 32, true);
  Noise(D, 1);
  // Rescale changes D itself, so the source pixels are kept in O for the comparison.
  TDIB O(3, 2, 32, true);
  D.CopyTo(O, 0, 0, D.BoundsRect());
  D.Rescale(2, RS_Nearest);
  ASSERT_EQ(D.Width(), 6);
  ASSERT_EQ(D.Height(), 4);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 6; ++X) ASSERT_EQ(Px(D, X, Y), Px(O, X / 2, Y / 2));
}

TEST(DibRescale, SuperSamplingAveragesBlocks) {
  TDIB D(4, 2, 24, true);
  const uint8_t V[4] = {0, 100, 200, 255};
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 4; ++X) SetPx(D, X, Y, 0x010101u * V[X]);
  // At one half, each result pixel averages a 2 x 2 block. Both rows are equal, so the first block
  // gives (0 + 100) / 2 = 50.
  D.Rescale(0.5);
  ASSERT_EQ(D.Width(), 2);
  ASSERT_EQ(D.Height(), 1);
  EXPECT_EQ(Px(D, 0, 0), 0x010101u * 50);
  EXPECT_EQ(Px(D, 1, 0), 0x010101u * 228);  // (200 + 255) / 2 = 227.5 rounds up
}

// A Lanczos kernel is 1 at distance zero and 0 at other whole distances, so at scale 1 even noise
// has to come back bit for bit.
TEST(DibRescale, LanczosAtScaleOneIsIdentity) {
  TDIB D(9, 7, 32, true);
  Noise(D, 4);
  TDIB O(9, 7, 32, true);
  D.CopyTo(O, 0, 0, D.BoundsRect());
  D.Rescale(1.0);
  for (int Y = 0; Y < 7; ++Y)
    for (int X = 0; X < 9; ++X) ASSERT_EQ(Px(D, X, Y), Px(O, X, Y));
}

TEST(DibRescale, SizesAndScales) {
  struct Case {
    int W, H;
    double SY, SX;
    int NW, NH;
  } Cases[] = {{10, 10, 1.5, 1.5, 15, 15}, {3, 3, 0.1, 0.1, 1, 1}, {10, 4, 1.25, 0.5, 5, 5},
               {7, 7, 1.0 / 3, 1.0 / 3, 2, 2}, {5, 5, 0.5, 0.5, 2, 2}};  // 2.5 -> 2 (ties to even)
  for (const Case& C : Cases) {
    TDIB D(C.W, C.H, 24, true);
    // The vertical scale comes first: 10 x 4 with 1.25 and 0.5 becomes 5 wide and 5 high. A side
    // that would round to zero is held to 1, as 3 * 0.1 shows.
    D.RescaleXY(C.SY, C.SX);
    EXPECT_EQ(D.Width(), C.NW);
    EXPECT_EQ(D.Height(), C.NH);
  }
  // Below 24 bits goes to 24 bits first (8 stays for nearest).
  TDIB P(4, 4, 4, true);
  P.Rescale(2);
  EXPECT_EQ(P.BitCount(), 24);
  TDIB Q(4, 4, 8, true);
  Q.Rescale(2, RS_Nearest);
  EXPECT_EQ(Q.BitCount(), 8);
  TDIB R(4, 4, 16, true);
  R.Rescale(2, RS_Nearest);
  EXPECT_EQ(R.BitCount(), 24);
  TDIB E;
  E.Rescale(2);
  EXPECT_TRUE(E.Empty());
  TDIB Bad(4, 4, 24, true);
  // Zero and negative scales are ignored and leave the size alone.
  Bad.Rescale(0);
  Bad.Rescale(-1);
  EXPECT_EQ(Bad.Width(), 4);
}

TEST(DibRescale, BorderFlags) {
  // A uniform picture enlarged with Lanczos: replicated edges keep it
  // uniform, a constant (zero) border darkens the outermost pixels only.
  auto Make = [] {
    auto* D = new TDIB(8, 8, 32, true);
    for (int Y = 0; Y < 8; ++Y)
      for (int X = 0; X < 8; ++X) SetPx(*D, X, Y, 0xC8C8C8C8);
    return D;
  };
  std::unique_ptr<TDIB> Plain(Make()), Rep(Make()), Con(Make());
  // All three bytes of colour and the alpha are equal, so comparing whole pixels also shows that
  // alpha is filtered like colour.
  Plain->Rescale(1.5, RS_NoSuperSample);
  Rep->Rescale(1.5, RS_NoSuperSample | RS_ReplicateBorder);
  Con->Rescale(1.5, RS_NoSuperSample | RS_ConstBorder);
  ASSERT_EQ(Con->Width(), 12);
  for (int Y = 0; Y < 12; ++Y)
    for (int X = 0; X < 12; ++X) {
      ASSERT_EQ(Px(*Plain, X, Y), 0xC8C8C8C8u);
      ASSERT_EQ(Px(*Rep, X, Y), 0xC8C8C8C8u);
    }
  EXPECT_LT(Px(*Con, 0, 6) & 0xFF, 0xC8u);
  EXPECT_LT(Px(*Con, 11, 6) & 0xFF, 0xC8u);
  EXPECT_EQ(Px(*Con, 6, 6), 0xC8C8C8C8u);
}

TEST(DibRescale, SetDPI) {
  TDIB D(10, 10, 24, true);
  const TDIBSharedImage* S = D.Image();
  D.SetDPI(96);
  EXPECT_EQ(D.Image(), S);  // unchanged: nothing happens
  // A request below 96 is held to 96, so the width stays 10.
  D.SetDPI(72);
  EXPECT_EQ(D.DPI(), 96);
  EXPECT_EQ(D.Width(), 10);  // resampled at scale 1
  // The scale is 144 / 96 = 1.5, which takes 10 to 15; the step back to 96 returns it to 10.
  D.SetDPI(144);
  EXPECT_EQ(D.DPI(), 144);
  EXPECT_EQ(D.Width(), 15);
  D.SetDPI(96);
  EXPECT_EQ(D.Width(), 10);
}

TEST(DibRescale, StripFramesSeparately) {
  TDIBmp G(9, 3, 32, true);
  G.CvCount = 3;
  for (int F = 0; F < 3; ++F)
    for (int Y = 0; Y < 3; ++Y)
      for (int X = 0; X < 3; ++X) SetPx(G, F * 3 + X, Y, 0xFF000000u | (F * 0x40));
  // Each 3 x 3 frame becomes 2 x 2, so three of them make 6 x 2. A filter run over the whole strip
  // would mix neighbouring frames.
  G.Rescale(2.0 / 3);
  ASSERT_EQ(G.Width(), 6);
  ASSERT_EQ(G.Height(), 2);
  EXPECT_EQ(G.CvCount, 3);
  // Frames stay apart: no colour leaks across a frame edge.
  for (int F = 0; F < 3; ++F)
    for (int X = 0; X < 2; ++X) EXPECT_EQ(Px(G, F * 2 + X, 1), 0xFF000000u | (F * 0x40)) << F;
  TDIBmp Fixed(8, 2, 32, true);
  // A negative CvCount gives the frame width in pixels instead of the number of frames. It scales
  // with the picture, -4 * 1.5 = -6, so 12 / 6 still makes 2 frames.
  Fixed.CvCount = -4;
  Fixed.Rescale(1.5);
  EXPECT_EQ(Fixed.Width(), 12);
  EXPECT_EQ(Fixed.CvCount, -6);
  EXPECT_EQ(Fixed.FrameCount(), 2);
}

TEST(DibRescale, UnevenStripsWithBorderFlagsStayInsideThePicture) {
  // 10 pixels in 3 frames: the last frame's box reaches past the picture.
  for (uint32_t Flags : {0u, RS_ConstBorder, RS_ReplicateBorder}) {
    for (int32_t Count : {3, 7}) {
      TDIBmp G(10, 2, 32, true);
      for (int X = 0; X < 10; ++X) SetPx(G, X, 0, 0xFF000000u | uint32_t(X));
      G.CvCount = Count;
      // Scale 1 keeps the uneven frame boxes unchanged in size, while SetDPI below enlarges them
      // by 1.5; both paths have to cope with a box that ends beyond column 9.
      G.RescaleXY(1, 1, Flags);
      EXPECT_FALSE(G.Empty()) << Flags << "/" << Count;
      G.SetDPI(144, Flags);
      EXPECT_FALSE(G.Empty());
    }
  }
}

TEST(DibStrip, FrameGeometry) {
  TDIBmp G(10, 4, 32, true);
  G.CvCount = 3;
  EXPECT_EQ(G.FrameCount(), 3);
  EXPECT_EQ(G.FrameBounds(0), Rect(0, 0, 4, 4));  // rnd(3.33 + 0.49999997) = 4
  EXPECT_EQ(G.FrameBounds(1), Rect(4, 0, 8, 4));
  // The start is rnd(6.67 + 0.49999997) = 7 and the width stays 4, so this box shares column 7
  // with frame 1 and ends one past the picture.
  EXPECT_EQ(G.FrameBounds(2), Rect(7, 0, 11, 4));
  EXPECT_EQ(G.FrameWidth(), 4);
  // With a fixed width of 3, only 10 / 3 = 3 whole frames count and the tenth column belongs to
  // none.
  G.CvCount = -3;
  EXPECT_EQ(G.FrameCount(), 3);
  EXPECT_EQ(G.FrameBounds(2), Rect(6, 0, 9, 4));
  EXPECT_EQ(G.FrameWidth(), 3);
  TDIBmp C;
  C.CvCount = 4;
  C.DrawMode = dmAlphaBlend;
  TDIBmp D;
  D.Assign(&C);
  EXPECT_EQ(D.CvCount, 4);
  EXPECT_EQ(D.DrawMode, dmAlphaBlend);
}

TEST(DibStrip, ListFollowsGlyph) {
  TDIBmpList L;
  TDIBmp G(12, 5, 32, true);
  G.CvCount = 4;
  L.SetGlyph(&G);
  // One frame of the glyph sets the default size: 12 / 4 = 3 wide. Doubling the DPI from 96 to 192
  // doubles the glyph and these defaults with it.
  EXPECT_EQ(L.DefaultWidth, 3);
  EXPECT_EQ(L.DefaultHeight, 5);
  L.SetDPI(192);
  EXPECT_EQ(L.Glyph().Width(), 24);
  EXPECT_EQ(L.DefaultWidth, 6);
  EXPECT_EQ(L.DefaultHeight, 10);
}
