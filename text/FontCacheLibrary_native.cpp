// There is no font cache library outside Windows: nothing loads, and the
// missing-library message goes to the error stream.
#include <cstdio>

#include "text/FontCacheLibraryPlatform.h"

namespace kp {
namespace sys {

bool FontCacheLibraryLoaded() { return false; }
bool LoadFontCacheLibraryEntries() { return false; }
void FreeFontCacheLibrary() {}
std::u16string FontCacheLibraryFolder() { return u""; }

void ShowSystemMessage(const char16_t*, const char16_t*) {
  std::fputs("Failed to load QuickFontVault: QuickFontVault DLL not found!\n", stderr);
}

}  // namespace sys
}  // namespace kp
