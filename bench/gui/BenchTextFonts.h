// The text unit with real fonts for the toolkit's benchmarks: natively the
// font cache's core is linked in, on Windows the library is loaded by name
// from the program's folder. Open Sans and the glyph font come from the
// folders the build names.
#pragma once
#include <string>

#include "text/FontCacheLibrary.h"
#include "text/FontPaths.h"
#include "text/QuickFont.h"
#if defined(KP_FONTVAULT_LINKED)
#include "text/FontCacheLinked.h"
#endif

namespace kp {
namespace bench {

inline void StartBenchFonts() {
#if defined(KP_FONTVAULT_LINKED)
  SetFontCacheEntries(LinkedFontCacheEntries());
#endif
  InitQuickFonts();
  FontFolders().clear();
  FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(KP_OPEN_SANS_DIR)));
  const std::string Glyphs = KP_GLYPH_FONT_FILE;
  const size_t Cut = Glyphs.find_last_of("/\\");
  if (Cut != std::string::npos) FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(Glyphs.substr(0, Cut))));
  BuildPresets();
}

inline void StopBenchFonts() { FreeQuickFonts(); }

}  // namespace bench
}  // namespace kp
