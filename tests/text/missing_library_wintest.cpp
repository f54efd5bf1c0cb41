// Run from a folder without "QuickFontVault.dll": the user is told once, the
// presets still exist, text calls draw nothing and measure zero, and
// animations jump to their end.
#include <gtest/gtest.h>

#include "controls/base/QuickTimers.h"
#include "graphics/surface/DIBmp.h"
#include "text/QuickFont.h"
#include "tests/text/FontCacheMessageCatcher.h"

using namespace kp;

namespace {

int gBoxes = 0;
std::u16string gText, gCaption;
void RecordBox(const char16_t* Text, const char16_t* Caption) {
  ++gBoxes;
  gText = Text;
  gCaption = Caption;
}
kp::test::TFontCacheMessageCatcher gCatchBox(&RecordBox);

float gLevel = 0;
// Each call covers a share of the distance still left, so it might only come near 1. The snap
// above 0.999 gives the exact 1 that the test compares for.
void QFV_CALL Jump(void*) {
  gLevel += (1 - gLevel) * (1 - AnimDecay(300)) * AnimFramesDue();
  if (gLevel > 0.999f) gLevel = 1;
}

TEST(MissingFontCache, ToldOnceAndTextCallsAreHarmless) {
  SetFontCacheLibraryPlatform(&gCatchBox);
  InitQuickFonts();
  // This can only be asked after InitQuickFonts, which is what tries to load the library.
  if (FontCache()) GTEST_SKIP() << "a shared DLL folder in the registry provides the font cache";
  InitQuickFonts();  // once only
  EXPECT_EQ(gBoxes, 1);
  EXPECT_EQ(gText, u"QuickFontVault DLL not found!");
  EXPECT_EQ(gCaption, u"Failed to load QuickFontVault");
  ASSERT_NE(FindPreset("P_Normal"), nullptr);

  TQuickFont F;
  F.SetName("P_Normal");
  TDIB S(40, 20, 32, false);
  S.FillRect(S.BoundsRect(), 0xFF102030, 256);
  TRectD R{0, 0, 40, 20};
  DrawTextF(&S, &F, u"Text", R, 0x1A, 0xFFFFFFFF, 256);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(*S.PixelWord(x, y), 0xFF102030u);
  // The rectangle goes in 40 wide, so a width of 0 shows that this calc call wrote to it.
  DrawTextF(&S, &F, u"Text", R, 0x100000, 0, 256);
  EXPECT_EQ(R.Right - R.Left, 0);
  // Starting at -1 proves that the zeros are written by the call.
  int32_t W = -1, H = -1;
  F.MeasureText(u"Text", W, H, 0);
  EXPECT_EQ(W, 0);
  EXPECT_EQ(H, 0);
  // Only Jump changes gLevel, so a false return with gLevel at 1 means the callback was still run
  // to its end.
  EXPECT_FALSE(AnimStart(false, &Jump, nullptr));
  EXPECT_EQ(gLevel, 1);
  FreeQuickFonts();
  SetFontCacheLibraryPlatform(nullptr);
}

}  // namespace
