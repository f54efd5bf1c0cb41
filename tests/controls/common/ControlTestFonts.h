// The text unit for control tests that measure and draw real text: natively
// the font cache's core is linked in, on Windows the test loads the font
// cache library from its own folder. The shipped Open Sans fonts are found
// in the folder the build names.
#pragma once
#include <gtest/gtest.h>

#include "text/FontPaths.h"
#include "text/QuickFont.h"

#include "fontvault/QuickFontVaultAPI.h"
#include "text/FontCacheLibrary.h"

namespace kp {
namespace test {

class ControlFonts : public ::testing::Environment {
 public:
  // Clock: the animation clock the toolkit acquires instead of the font
  // cache's own (null: the font cache's).
  explicit ControlFonts(QFV_AcquireAnimTimerProc Clock = nullptr) : FClock(Clock) {}
  void SetUp() override {
#if defined(KP_FONTVAULT_LINKED)
    static TFontCacheEntries Linked;
    Linked.FontCache_AcquireFont = &::FontCache_AcquireFont;
    Linked.FontCache_CleanUp = &::FontCache_CleanUp;
    Linked.FontCache_GetStats = &::FontCache_GetStats;
    Linked.AcquireSharedThreadBank = &::AcquireSharedThreadBank;
    Linked.AcquireSharedAnimTimer = &::AcquireSharedAnimTimer;
    SetFontCacheEntries(&Linked);
#endif
    InitQuickFonts();
    ASSERT_NE(FontCache(), nullptr) << "the font cache did not load";
    if (FClock) {
      static TFontCacheEntries WithClock;
      WithClock = *FontCache();
      WithClock.AcquireSharedAnimTimer = FClock;
      SetFontCacheEntries(&WithClock);
    }
    FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(KP_OPEN_SANS_DIR)));
    BuildPresets();
    ASSERT_NE(FontCache(), nullptr) << "the font cache did not load";
  }
  void TearDown() override { FreeQuickFonts(); }

 private:
  QFV_AcquireAnimTimerProc FClock;
};

}  // namespace test
}  // namespace kp
