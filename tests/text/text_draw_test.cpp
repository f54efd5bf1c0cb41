// Drawing and measuring through the real font cache: where text lands for
// every alignment, that calc mode returns what drawing fills, clipping, and
// opacity 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "graphics/surface/DIBmp.h"
#include "text/FontPaths.h"
#include "text/QuickFont.h"
#include "tests/text/FontCacheMessageCatcher.h"
#if defined(KP_FONTVAULT_LINKED)
#include "text/FontCacheLinked.h"
#endif

using namespace kp;

namespace {

// Here the message itself is the failure: it is shown only when no font cache could be loaded.
void NoBox(const char16_t*, const char16_t*) { ADD_FAILURE() << "the font cache did not load"; }
kp::test::TFontCacheMessageCatcher gCatchBox(&NoBox);

class TextDraw : public ::testing::Test {
 protected:
  // The order matters. The catcher goes in first so that a failed load during InitQuickFonts
  // reaches NoBox, and linked entries must be in place before InitQuickFonts looks for a library.
  static void SetUpTestSuite() {
    SetFontCacheLibraryPlatform(&gCatchBox);
#if defined(KP_FONTVAULT_LINKED)
    SetFontCacheEntries(LinkedFontCacheEntries());
#endif
    InitQuickFonts();
    // The shipped fonts come from the system's Open Sans folder here.
    FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(KP_OPEN_SANS_DIR)));
    // The presets were already built by InitQuickFonts, before the folder was added, so they are
    // built again to find their files there.
    BuildPresets();
  }
  static void TearDownTestSuite() {
    FreeQuickFonts();
    SetFontCacheLibraryPlatform(nullptr);
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running without a font cache.
    ASSERT_NE(FontCache(), nullptr);
    S = std::make_unique<TDIB>(240, 120, 32, true);
    S->FillRect(S->BoundsRect(), 0, 256);
    Font.SetName("P_Normal");
    Font.SetHeight(20);
  }

  // Bounding box of the pixels that are no longer 0.
  TRect Ink() const {
    // Starts inside out, so the first inked pixel sets all four edges. Right and bottom are
    // exclusive: a lone pixel at (5, 7) gives (5, 7, 6, 8). If Right is still -1 at the end,
    // nothing was drawn and an empty rectangle is returned.
    TRect R = Rect(S->Width(), S->Height(), -1, -1);
    for (int y = 0; y < S->Height(); ++y)
      for (int x = 0; x < S->Width(); ++x)
        if (*S->PixelWord(x, y) != 0) {
          R.Left = std::min(R.Left, x);
          R.Top = std::min(R.Top, y);
          R.Right = std::max(R.Right, x + 1);
          R.Bottom = std::max(R.Bottom, y + 1);
        }
    if (R.Right < 0) return TRect();
    return R;
  }
  int InkOutside(const TRect& Box) const {
    int N = 0;
    for (int y = 0; y < S->Height(); ++y)
      for (int x = 0; x < S->Width(); ++x)
        if (*S->PixelWord(x, y) != 0 && !(x >= Box.Left && x < Box.Right && y >= Box.Top && y < Box.Bottom))
          ++N;
    return N;
  }

  std::unique_ptr<TDIB> S;
  TQuickFont Font;
};

TEST_F(TextDraw, PresetsUseTheShippedFont) {
  EXPECT_NE(FindPreset("P_Normal")->FileName().find(u"OpenSans-Regular.ttf"), std::u16string::npos);
  EXPECT_GT(Font.LineHeight(), 20);
  EXPECT_GT(Font.GlyphHeight(), 5);
  double W = 0, H = 0;
  Font.MeasureTextF(u"Hello", W, H, 0);
  EXPECT_GT(W, 30);
  EXPECT_NEAR(H, Font.RawLineHeight(), 0.01);
  int32_t IW = 0, IH = 0;
  Font.MeasureText(u"Hello", IW, IH, QFV_TF_HCentre | QFV_TF_VCentre);  // alignment does not change a measure
  // The integer width is the fractional one rounded up, so it lies in the range from W to just
  // under W + 1.
  EXPECT_GE(IW, W);
  EXPECT_LT(IW, W + 1);
}

TEST_F(TextDraw, AlignmentPlacesTheText) {
  const TRectD Box{20, 10, 220, 110};
  // Vertical centring is expected for 0x18 to 0x1A, and also for 0x22 and 0x2A, which do not have
  // 0x10 set.
  const struct {
    uint32_t Flags;
    int H;  // -1 left, 0 centre, 1 right
    int V;  // -1 top, 0 centre, 1 bottom
  } Cases[] = {
      {0x00, -1, -1}, {0x01, 1, -1}, {0x02, 0, -1}, {0x10, -1, 1}, {0x11, 1, 1},
      {0x12, 0, 1},   {0x18, -1, 0}, {0x19, 1, 0},  {0x1A, 0, 0},  {0x22, 0, 0}, {0x2A, 0, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Flags);
    S->FillRect(S->BoundsRect(), 0, 256);
    TRectD R = Box;
    // "Hxg" has both a tall letter and a descender, so its ink covers much of the line's height
    // and its middle stays near the middle of the line.
    DrawTextF(S.get(), &Font, u"Hxg", R, C.Flags, 0xFFFFFFFF, 256);
    const TRect I = Ink();
    ASSERT_FALSE(I.IsEmpty());
    EXPECT_EQ(InkOutside(Rect(20, 10, 220, 110)), 0);
    const double CX = (I.Left + I.Right) / 2.0, CY = (I.Top + I.Bottom) / 2.0;
    // Ink seldom begins exactly at the text's edge, because glyphs have side bearings, hence the
    // few pixels of tolerance.
    if (C.H < 0) { EXPECT_NEAR(I.Left, 20, 3); }
    if (C.H > 0) { EXPECT_NEAR(I.Right, 220, 3); }
    if (C.H == 0) { EXPECT_NEAR(CX, 120, 2); }
    if (C.V < 0) { EXPECT_LT(I.Top, 10 + Font.LineHeight() / 2); }
    if (C.V > 0) { EXPECT_GT(I.Bottom, 110 - Font.LineHeight() / 2); }
    if (C.V == 0) { EXPECT_NEAR(CY, 60, Font.LineHeight() / 4.0); }
    // Calc mode lays the same text out the same way: the line box holds the ink.
    TRectD L = Box;
    DrawTextF(S.get(), &Font, u"Hxg", L, C.Flags | QF_CalcMode1, 0, 256);
    // Glyphs may reach slightly past their advance width, so the sides get one pixel of slack. Top
    // and bottom get none.
    EXPECT_LE(L.Left, I.Left + 1);
    EXPECT_GE(L.Right, I.Right - 1);
    EXPECT_LE(L.Top, I.Top);
    EXPECT_GE(L.Bottom, I.Bottom);
    EXPECT_NEAR(L.Bottom - L.Top, Font.RawLineHeight(), 0.01);
  }
}

TEST_F(TextDraw, InkCalcModeReturnsWhatDrawingFills) {
  for (uint32_t Align : {0x00u, 0x12u, 0x19u}) {
    S->FillRect(S->BoundsRect(), 0, 256);
    TRectD R{30, 20, 210, 100};
    DrawTextF(S.get(), &Font, u"Quick Fox", R, Align, 0xFFFFFFFF, 256);
    const TRect I = Ink();
    TRectD C{30, 20, 210, 100};
    // QF_CalcMode2 returns the box of the ink, not the line box that QF_CalcMode1 gives above.
    // Ink() sees whole pixels only, so each edge may differ by up to 1.
    DrawTextF(S.get(), &Font, u"Quick Fox", C, Align | QF_CalcMode2, 0, 256);
    EXPECT_NEAR(C.Left, I.Left, 1) << Align;
    EXPECT_NEAR(C.Top, I.Top, 1) << Align;
    EXPECT_NEAR(C.Right, I.Right, 1) << Align;
    EXPECT_NEAR(C.Bottom, I.Bottom, 1) << Align;
  }
}

TEST_F(TextDraw, ClippingKeepsInkInside) {
  // To the rectangle.
  TRectD R{50, 30, 90, 45};
  DrawTextF(S.get(), &Font, u"Clipped text", R, QF_ClipToRect | QFV_TF_VCentre, 0xFFFFFFFF, 256);
  EXPECT_FALSE(Ink().IsEmpty());
  EXPECT_EQ(InkOutside(Rect(50, 30, 90, 45)), 0);
  // The clip narrowed for the call must be back to the full surface.
  EXPECT_EQ(S->ClipRect(), S->BoundsRect());
  // To the surface's clip, with the origin moved.
  S->FillRect(S->BoundsRect(), 0, 256);
  S->MoveOrigin(10, 5);
  S->SetClipRect(Rect(0, 0, 60, 20));
  TRectD Wide{-20, -10, 200, 30};
  DrawTextF(S.get(), &Font, u"MMMMMMMMMM", Wide, QFV_TF_VCentre, 0xFFFFFFFF, 256);
  // Ink() scans from (0, 0) to the full size, so the origin has to be moved back first. In those
  // coordinates the clip of 60 by 20 begins at (10, 5), which gives the box (10, 5, 70, 25).
  S->MoveOrigin(-10, -5);
  EXPECT_FALSE(Ink().IsEmpty());
  EXPECT_EQ(InkOutside(Rect(10, 5, 70, 25)), 0);
}

TEST_F(TextDraw, OpacityZeroDrawsNothingWhileCalcMeasures) {
  TRectD R{10, 10, 200, 100};
  DrawTextF(S.get(), &Font, u"Nothing", R, 0, 0xFFFFFFFF, 0);
  EXPECT_TRUE(Ink().IsEmpty());
  DrawTextF(S.get(), &Font, u"Nothing", R, 0x100000, 0xFFFFFFFF, 0);
  EXPECT_TRUE(Ink().IsEmpty());
  // The first call left R at its 190 by 90, so these limits only rule out an empty result from the
  // calc call.
  EXPECT_GT(R.Right - R.Left, 20);
  EXPECT_GT(R.Bottom - R.Top, 10);
}

TEST_F(TextDraw, YOffsetMovesTheText) {
  TRect R0 = Rect(10, 10, 200, 100);
  DrawText(S.get(), &Font, u"Hx", R0, 0, 0xFFFFFFFF, 256);
  const TRect A = Ink();
  S->FillRect(S->BoundsRect(), 0, 256);
  Font.SetYOffset(7);
  TRect R1 = Rect(10, 10, 200, 100);
  DrawText(S.get(), &Font, u"Hx", R1, 0, 0xFFFFFFFF, 256);
  const TRect B = Ink();
  // A whole-pixel offset must move the same ink by exactly that much, with no tolerance, and leave
  // its left edge alone.
  EXPECT_EQ(B.Top, A.Top + 7);
  EXPECT_EQ(B.Left, A.Left);
}

}  // namespace
