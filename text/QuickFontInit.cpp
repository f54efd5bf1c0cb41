// Unit start and end of the text unit.
#include "text/FontPaths.h"
#include "text/QuickFont.h"

namespace kp {

namespace {
bool gInitialized = false;
}

void InitQuickFonts() {
  if (gInitialized) return;
  gInitialized = true;
  LoadFontCacheLibrary();
  BuildFontFolders();
  BuildPresets();
}

void FreeQuickFonts() {
  if (!gInitialized) return;
  FreePresets();  // releases the presets' font objects while the library is still there
  UnloadFontCacheLibrary();
  FontFolders().clear();
  gInitialized = false;
}

bool QuickFontsInitialized() { return gInitialized; }

}  // namespace kp
