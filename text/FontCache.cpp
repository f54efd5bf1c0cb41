#include "text/FontCache.h"

#include <cstdio>

namespace kp {

namespace {
const TFontCacheEntries* gApi = nullptr;
TMissingLibraryHook gMissingHook = nullptr;
}  // namespace

uint32_t gFontCacheGeneration = 0;
uint32_t FontCacheGeneration() { return gFontCacheGeneration; }

// The system's message box (FontCache_win.cpp on Windows).
void ShowSystemMessage(const char16_t* Text, const char16_t* Caption);

const TFontCacheEntries* FontCache() { return gApi; }
void SetFontCacheEntries(const TFontCacheEntries* Entries) { gApi = Entries; }

void SetMissingLibraryHook(TMissingLibraryHook Hook) { gMissingHook = Hook; }

void ReportMissingFontCache() {
  static const char16_t kText[] = u"QuickFontVault DLL not found!";
  static const char16_t kCaption[] = u"Failed to load QuickFontVault";
  if (gMissingHook)
    gMissingHook(kText, kCaption);
  else
    ShowSystemMessage(kText, kCaption);
}

#if !defined(_WIN32)
// There is no font cache library outside Windows: the text unit runs without
// one unless a test installs its own entries.
void ShowSystemMessage(const char16_t* Text, const char16_t* Caption) {
  std::fputs("Failed to load QuickFontVault: QuickFontVault DLL not found!\n", stderr);
}
bool LoadFontCacheLibrary() {
  if (gApi) return true;
  ReportMissingFontCache();
  return false;
}
void UnloadFontCacheLibrary() {}
#endif

}  // namespace kp
