// The text unit with real fonts for the toolkit's tests: natively the font
// cache's core is linked in, on Windows the library is loaded by name from
// the test's folder. Open Sans and the glyph font come from the folders the
// build names.
#pragma once


#include <string>

#include "text/FontCacheLibrary.h"
#include "text/FontPaths.h"
#include "text/QuickFont.h"

namespace kp {
namespace test {

#if defined(KP_FONTVAULT_LINKED)
inline TFontCacheEntries& LinkedFontCache() {
  static TFontCacheEntries E;
  return E;
}
#endif

inline void StartTestFonts() {
#if defined(KP_FONTVAULT_LINKED)
  TFontCacheEntries& E = LinkedFontCache();
  E.FontCache_AcquireFont = &::FontCache_AcquireFont;
  E.FontCache_CleanUp = &::FontCache_CleanUp;
  E.FontCache_GetStats = &::FontCache_GetStats;
  E.AcquireSharedThreadBank = &::AcquireSharedThreadBank;
  E.AcquireSharedAnimTimer = &::AcquireSharedAnimTimer;
  SetFontCacheEntries(&E);
#endif
  InitQuickFonts();
  FontFolders().clear();
  FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(KP_OPEN_SANS_DIR)));
  const std::string Glyphs = KP_GLYPH_FONT_FILE;
  const size_t Cut = Glyphs.find_last_of("/\\");
  if (Cut != std::string::npos) FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(Glyphs.substr(0, Cut))));
  BuildPresets();
}

inline void StopTestFonts() { FreeQuickFonts(); }

}  // namespace test
}  // namespace kp
