// Natively no font cache library can be loaded: the unit's start tells the
// user once and still builds the presets. (On Windows the library lies beside
// the tests; missing_library_wintest runs this from a folder without it.)
#include <gtest/gtest.h>

#include <string>

#include "text/FontCacheLibrary.h"
#include "text/QuickFont.h"
#include "tests/text/FontCacheMessageCatcher.h"

using namespace kp;

namespace {

int gBoxCount = 0;
void RecordBox(const char16_t*, const char16_t*) { ++gBoxCount; }
kp::test::TFontCacheMessageCatcher gCatchBox(&RecordBox);

TEST(MissingLibrary, StartUpTellsOnceAndStillBuildsThePresets) {
  SetFontCacheEntries(nullptr);
  SetFontCacheLibraryPlatform(&gCatchBox);
  const int Before = gBoxCount;
  FreeQuickFonts();
  InitQuickFonts();
  InitQuickFonts();
  EXPECT_EQ(gBoxCount, Before + 1);
  EXPECT_TRUE(QuickFontsInitialized());
  EXPECT_NE(FindPreset("P_DigitWheel"), nullptr);
  FreeQuickFonts();
  EXPECT_FALSE(QuickFontsInitialized());
  EXPECT_EQ(FindPreset("P_DigitWheel"), nullptr);
  SetFontCacheLibraryPlatform(nullptr);
}

TEST(MissingLibrary, WithoutAHookTheMessageGoesToTheErrorStream) {
  SetFontCacheEntries(nullptr);
  SetFontCacheLibraryPlatform(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadFontCacheLibrary());
  const std::string Err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Err, "Failed to load QuickFontVault: QuickFontVault DLL not found!\n");
  UnloadFontCacheLibrary();  // nothing was loaded: no new generation
  EXPECT_EQ(FontCacheGeneration(), 0u);
}

}  // namespace
