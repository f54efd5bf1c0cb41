// There is no font cache library outside Windows: nothing loads, and the
// missing-library message goes to the error stream.
#include <cstdio>

#include "text/FontCacheLibraryPlatform.h"

namespace kp {

namespace {

class TNativeFontCacheLibrary : public TFontCacheLibraryPlatform {
 public:
  bool FontCacheLibraryLoaded() override { return false; }
  bool LoadFontCacheLibraryEntries() override { return false; }
  void FreeFontCacheLibrary() override {}
  std::u16string FontCacheLibraryFolder() override { return u""; }

  void ShowSystemMessage(const char16_t*, const char16_t*) override {
    std::fputs("Failed to load QuickFontVault: QuickFontVault DLL not found!\n", stderr);
  }
};

}  // namespace

TFontCacheLibraryPlatform& SystemFontCacheLibraryPlatform() {
  static TNativeFontCacheLibrary Platform;
  return Platform;
}

}  // namespace kp
