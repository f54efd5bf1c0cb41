// The text unit with real fonts, for the tests that measure and draw text:
// natively the font cache's core is linked in (kp_with_fonts), on Windows
// the library is loaded by name from the test's own folder. Open Sans and
// the glyph font come from the folders the build names.
//
// StartTestFonts / StopTestFonts for a fixture or a test's own set-up;
// ControlFonts as a GoogleTest environment for a whole test program.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "fontvault/QuickFontVaultAPI.h"
#include "text/FontCacheLibrary.h"
#include "text/FontPaths.h"
#include "text/QuickFont.h"
#if defined(KP_FONTVAULT_LINKED)
#include "text/FontCacheLinked.h"
#endif

namespace kp {
namespace test {

#if defined(KP_FONTVAULT_LINKED)
// The entries the tests install natively: the linked core's, in a copy a
// test may change (an animation clock of its own) while they are in use.
inline TFontCacheEntries& LinkedFontCache() {
  static TFontCacheEntries E;
  return E;
}
#endif

// Installs the linked core's entries (natively; on Windows InitQuickFonts
// loads the library).
inline void UseLinkedFontCache() {
#if defined(KP_FONTVAULT_LINKED)
  LinkedFontCache() = *LinkedFontCacheEntries();
  SetFontCacheEntries(&LinkedFontCache());
#endif
}

// Open Sans, and with WithGlyphFont the folder of the glyph font too, as
// the only font folders; then the presets.
inline void UseTestFontFolders(bool WithGlyphFont) {
  FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(KP_OPEN_SANS_DIR)));
#if defined(KP_GLYPH_FONT_FILE)
  if (WithGlyphFont) {
    const std::string Glyphs = KP_GLYPH_FONT_FILE;
    const size_t Cut = Glyphs.find_last_of("/\\");
    if (Cut != std::string::npos)
      FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(Glyphs.substr(0, Cut))));
  }
#endif
  BuildPresets();
}

// The font cache and the text unit started, with Open Sans and the glyph
// font as the only font folders.
inline void StartTestFonts() {
  UseLinkedFontCache();
  InitQuickFonts();
  FontFolders().clear();
  UseTestFontFolders(true);
}

inline void StopTestFonts() { FreeQuickFonts(); }

// The same for a whole test program, failing when the font cache does not
// load.
class ControlFonts : public ::testing::Environment {
 public:
  // Clock: the animation clock the toolkit acquires instead of the font
  // cache's own (null: the font cache's).
  explicit ControlFonts(QFV_AcquireAnimTimerProc Clock = nullptr) : FClock(Clock) {}
  void SetUp() override {
    UseLinkedFontCache();
    InitQuickFonts();
    ASSERT_NE(FontCache(), nullptr) << "the font cache did not load";
    if (FClock) {
      static TFontCacheEntries WithClock;
      WithClock = *FontCache();
      WithClock.AcquireSharedAnimTimer = FClock;
      SetFontCacheEntries(&WithClock);
    }
    UseTestFontFolders(false);
    ASSERT_NE(FontCache(), nullptr) << "the font cache did not load";
  }
  void TearDown() override { FreeQuickFonts(); }

 private:
  QFV_AcquireAnimTimerProc FClock;
};

}  // namespace test
}  // namespace kp
