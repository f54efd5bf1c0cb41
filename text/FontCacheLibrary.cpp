/*
 * Holds the font cache's shared state: the entries in use, an optional platform replacement and a
 * count of unloads. Loading and unloading go through FontCacheLibraryPlatform, which installs or
 * withdraws the entries itself through SetFontCacheEntries. Callers then reach them through
 * FontCache, which gives null while none are installed.
 */
#include "text/FontCacheLibrary.h"

#include "text/FontCacheLibraryPlatform.h"

namespace kp {

namespace {
const TFontCacheEntries* gApi = nullptr;
TFontCacheLibraryPlatform* gReplacement = nullptr;
uint32_t gGeneration = 0;
}  // namespace

uint32_t FontCacheGeneration() { return gGeneration; }

const TFontCacheEntries* FontCache() { return gApi; }
void SetFontCacheEntries(const TFontCacheEntries* Entries) { gApi = Entries; }

TFontCacheLibraryPlatform& FontCacheLibraryPlatform() {
  return gReplacement ? *gReplacement : SystemFontCacheLibraryPlatform();
}
void SetFontCacheLibraryPlatform(TFontCacheLibraryPlatform* Replacement) { gReplacement = Replacement; }

void ReportMissingFontCache() {
  static const char16_t kText[] = u"QuickFontVault DLL not found!";
  static const char16_t kCaption[] = u"Failed to load QuickFontVault";
  FontCacheLibraryPlatform().ShowSystemMessage(kText, kCaption);
}

bool LoadFontCacheLibrary() {
  TFontCacheLibraryPlatform& P = FontCacheLibraryPlatform();
  if (P.FontCacheLibraryLoaded()) return true;
  if (FontCache()) return true;  // entries installed by a test
  if (!P.LoadFontCacheLibraryEntries()) {
    ReportMissingFontCache();
    return false;
  }
  return true;
}

void UnloadFontCacheLibrary() {
  TFontCacheLibraryPlatform& P = FontCacheLibraryPlatform();
  if (!P.FontCacheLibraryLoaded()) return;
  P.FreeFontCacheLibrary();
  // Counted only after a real unload. TFontObjectRelease compares this with its own stamp, so
  // older objects skip their Release call.
  ++gGeneration;
}

}  // namespace kp
