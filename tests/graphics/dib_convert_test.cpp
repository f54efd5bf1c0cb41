/*
 * Changes the colour depth of small surfaces in place with SetBitCount and reads the pixels back.
 * The expected values cover the opaque alpha added at 32 bits, the loss at 16 bits and palette use
 * in both directions. The last test covers the calls that must leave the surface alone.
 */
#include <gtest/gtest.h>

#include "DIBTestPeer.h"
#include "dib_helpers.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

TEST(DibConvert, UpToThirtyTwoBitsIsOpaque) {
  for (int From : {1, 4, 8, 16, 24}) {
    TDIB D(9, 3, From, true);
    Noise(D, From);
    D.SetBitCount(32);
    ASSERT_EQ(D.BitCount(), 32);
    for (int Y = 0; Y < 3; ++Y)
      for (int X = 0; X < 9; ++X) ASSERT_EQ(Px(D, X, Y) >> 24, 0xFFu) << From;
  }
}

TEST(DibConvert, TrueColourRoundTrips) {
  TDIB D(5, 2, 24, true);
  Noise(D, 3);
  TDIB Orig(5, 2, 24, true);
  D.CopyTo(Orig, 0, 0, D.BoundsRect());
  D.SetBitCount(32);
  D.SetBitCount(24);
  for (int X = 0; X < 5; ++X) EXPECT_EQ(Px(D, X, 1), Px(Orig, X, 1));
  // 16 bits keep the top five bits of each channel, widened again.
  TDIB E(1, 1, 24, true);
  // The channels 0xFF, 0x80 and 0x40 shift down to 0x1F, 0x10 and 0x08. Widening refills the low
  // bits from the top ones, so 0x10 becomes 0x80 | 4 = 0x84.
  SetPx(E, 0, 0, 0xFF8040);
  E.SetBitCount(16);
  EXPECT_EQ(E.ScanLine(0)[0] | (E.ScanLine(0)[1] << 8), (0x1F << 10) | (0x10 << 5) | 0x08);
  E.SetBitCount(24);
  EXPECT_EQ(Px(E, 0, 0), 0xFF8442u);
}

TEST(DibConvert, IndexedThroughPalette) {
  TDIB D(3, 1, 8, true);
  TDIBTestPeer::Image(D)->ColorTable[200] = TRGBQuad{1, 2, 3, 0};
  D.ScanLine(0)[1] = 200;
  D.SetBitCount(24);
  EXPECT_EQ(Px(D, 1, 0), 0x030201u);
  // Indexed to indexed keeps the index, narrowed by masking.
  TDIB I(2, 1, 8, true);
  I.ScanLine(0)[0] = 0x37;
  I.ScanLine(0)[1] = 0x0C;
  I.SetBitCount(4);
  // The low nibbles 7 and 0xC share one byte, the left pixel in the high half.
  EXPECT_EQ(I.ScanLine(0)[0], 0x7C);
  // To an indexed depth: the nearest palette entry (grey ramp by default).
  TDIB G(2, 1, 24, true);
  SetPx(G, 0, 0, 0xFFFFFF);
  SetPx(G, 1, 0, 0x101010);
  G.SetBitCount(1);
  EXPECT_EQ(G.ScanLine(0)[0] & 0xC0, 0x80);
  TDIB H(1, 1, 24, true);
  SetPx(H, 0, 0, 0x404040);
  H.SetBitCount(8);
  EXPECT_EQ(H.ScanLine(0)[0], 0x40);
}

TEST(DibConvert, SameDepthOrEmptyDoesNothing) {
  TDIB D(2, 2, 24, true);
  // The same storage pointer afterwards shows that nothing was reallocated.
  const TDIBSharedImage* S = D.Image();
  D.SetBitCount(24);
  EXPECT_EQ(D.Image(), S);
  D.SetBitCount(7);  // not a depth
  EXPECT_EQ(D.Image(), S);
  TDIB E;
  E.SetBitCount(32);
  EXPECT_TRUE(E.Empty());
}
