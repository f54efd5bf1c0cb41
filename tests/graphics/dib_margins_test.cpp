/*
 * Exercises the operations that add, paint or cut away the edges of a surface. Expand changes the
 * size while FillMargins paints within the existing picture, and both read the fields of a TRect
 * as left, top, right and bottom margin widths, not as corners. CropEmptyBorder removes blank
 * edges and records how far the top left corner has moved. Pictures from Numbered carry their
 * coordinates in the pixel values, so a shifted pixel shows up as a wrong value.
 */
#include <gtest/gtest.h>

#include "dib_helpers.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

namespace {

// The low byte is X + 1 and the next one Y, so pixel (2, 1) holds 0xFF000103; at 24 bits SetPx
// drops the top byte. The caller owns the result.
TDIB* Numbered(int W, int H, int Bpp) {
  auto* D = new TDIB(W, H, Bpp, true);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) SetPx(*D, X, Y, 0xFF000000u | (Y << 8) | (X + 1));
  return D;
}

}  // namespace

TEST(DibMargins, ExpandWithColour) {
  for (int Bpp : {24, 32}) {
    std::unique_ptr<TDIB> D(Numbered(3, 2, Bpp));
    const uint32_t C = Bpp == 32 ? 0x80112233u : 0x112233u;
    D->Expand(Rect(1, 2, 3, 1), FM_Colour, C);
    ASSERT_EQ(D->Width(), 7);
    ASSERT_EQ(D->Height(), 5);
    for (int Y = 0; Y < 5; ++Y)
      for (int X = 0; X < 7; ++X) {
        // The old corner now sits at (1, 2). Taking off the left margin of 1 cancels the + 1 from
        // Numbered, so the expected low byte is plain X.
        bool In = X >= 1 && X < 4 && Y >= 2 && Y < 4;
        uint32_t Want = In ? (0xFF000000u | ((Y - 2) << 8) | X) : C;
        if (Bpp == 24) Want &= 0xFFFFFF;
        ASSERT_EQ(Px(*D, X, Y), Want) << Bpp << " " << X << "," << Y;
      }
  }
}

TEST(DibMargins, ExpandReplicatesAndShrinks) {
  std::unique_ptr<TDIB> D(Numbered(3, 2, 32));
  D->Expand(Rect(2, 1, 1, 2), FM_Replicate, 0);
  ASSERT_EQ(D->Width(), 6);
  ASSERT_EQ(D->Height(), 5);
  // Two columns on the left repeat value 1 and one on the right repeats 3; RowOf does the same for
  // one row above and two below.
  const uint32_t Row0[6] = {1, 1, 1, 2, 3, 3}, Row1[6] = {0x101, 0x101, 0x101, 0x102, 0x103, 0x103};
  const int RowOf[5] = {0, 0, 1, 1, 1};
  for (int Y = 0; Y < 5; ++Y)
    for (int X = 0; X < 6; ++X)
      ASSERT_EQ(Px(*D, X, Y), 0xFF000000u | (RowOf[Y] ? Row1[X] : Row0[X])) << X << "," << Y;
  // Negative margins cut that side.
  std::unique_ptr<TDIB> E(Numbered(4, 3, 32));
  // Column 0 goes, so the first pixel left is old X = 1 with low byte 2; of three rows only row 0
  // stays.
  E->Expand(Rect(-1, 0, 0, -2), FM_Colour, 0);
  ASSERT_EQ(E->Width(), 3);
  ASSERT_EQ(E->Height(), 1);
  EXPECT_EQ(Px(*E, 0, 0), 0xFF000002u);
  EXPECT_EQ(Px(*E, 2, 0), 0xFF000004u);
  // Cutting all three remaining columns gives an empty surface, not an error.
  E->Expand(Rect(-3, 0, 0, 0), FM_Colour, 0);
  EXPECT_TRUE(E->Empty());
}

TEST(DibMargins, FillMarginsKeepsInside) {
  std::unique_ptr<TDIB> D(Numbered(4, 4, 32));
  D->FillMargins(Rect(1, 1, 1, 1), FM_Colour, 0xFFABCDEF);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X) {
      bool In = X >= 1 && X < 3 && Y >= 1 && Y < 3;
      ASSERT_EQ(Px(*D, X, Y), In ? (0xFF000000u | (Y << 8) | (X + 1)) : 0xFFABCDEFu);
    }
  // Margins larger than the picture are held to it.
  D->FillMargins(Rect(10, 0, 10, 0), FM_Colour, 0);
  EXPECT_EQ(Px(*D, 1, 1), 0u);
}

TEST(DibMargins, CropEmptyBorder) {
  TDIB D(10, 8, 32, true);
  // Alpha 1 with black colour still counts as content, so the box runs from (3, 2) to (6, 5) and
  // is 4 x 4.
  SetPx(D, 3, 2, 0x01000000);
  SetPx(D, 6, 5, 0xFFFFFFFF);
  D.CropEmptyBorder();
  EXPECT_EQ(D.Width(), 4);
  EXPECT_EQ(D.Height(), 4);
  EXPECT_EQ(D.CropLeft(), 3);
  EXPECT_EQ(D.CropTop(), 2);
  EXPECT_EQ(Px(D, 0, 0), 0x01000000u);
  EXPECT_EQ(Px(D, 3, 3), 0xFFFFFFFFu);
  // Accumulates; nothing to remove leaves the picture.
  SetPx(D, 0, 0, 0);
  D.CropEmptyBorder();
  EXPECT_EQ(D.Width(), 1);
  EXPECT_EQ(D.Height(), 1);
  // The last pixel was at (3, 3) of the cropped picture, so the offsets grow to 3 + 3 and 2 + 3.
  EXPECT_EQ(D.CropLeft(), 6);
  EXPECT_EQ(D.CropTop(), 5);
  D.CropEmptyBorder();
  EXPECT_EQ(D.CropLeft(), 6);
  // A picture with nothing in it is kept; other depths are not cropped.
  TDIB E(5, 5, 32, true);
  E.CropEmptyBorder();
  EXPECT_EQ(E.Width(), 5);
  TDIB F(5, 5, 24, true);
  SetPx(F, 2, 2, 0xFFFFFF);
  F.CropEmptyBorder();
  EXPECT_EQ(F.Width(), 5);
}
