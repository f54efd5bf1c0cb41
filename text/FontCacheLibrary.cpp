#include "text/FontCacheLibrary.h"

#include "text/FontCacheLibraryPlatform.h"

namespace kp {

namespace {
const TFontCacheEntries* gApi = nullptr;
TMissingLibraryHook gMissingHook = nullptr;
uint32_t gGeneration = 0;
}  // namespace

uint32_t FontCacheGeneration() { return gGeneration; }

const TFontCacheEntries* FontCache() { return gApi; }
void SetFontCacheEntries(const TFontCacheEntries* Entries) { gApi = Entries; }

void SetMissingLibraryHook(TMissingLibraryHook Hook) { gMissingHook = Hook; }

void ReportMissingFontCache() {
  static const char16_t kText[] = u"QuickFontVault DLL not found!";
  static const char16_t kCaption[] = u"Failed to load QuickFontVault";
  if (gMissingHook)
    gMissingHook(kText, kCaption);
  else
    sys::ShowSystemMessage(kText, kCaption);
}

bool LoadFontCacheLibrary() {
  if (sys::FontCacheLibraryLoaded()) return true;
  if (FontCache()) return true;  // entries installed by a test
  if (!sys::LoadFontCacheLibraryEntries()) {
    ReportMissingFontCache();
    return false;
  }
  return true;
}

void UnloadFontCacheLibrary() {
  if (!sys::FontCacheLibraryLoaded()) return;
  sys::FreeFontCacheLibrary();
  ++gGeneration;
}

}  // namespace kp
