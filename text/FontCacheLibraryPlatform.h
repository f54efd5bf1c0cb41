// What the font cache binding needs of the system: loading the library and
// resolving its entries, the folder it was loaded from, and a message box.
// FontCacheLibrary_win.cpp implements it over the Win32 loader; natively
// (FontCacheLibrary_native.cpp) there is no library to load, so the text unit runs
// without one unless a test installs entries of its own.
#pragma once
#include <string>

namespace kp {
namespace sys {

// Whether the library is loaded.
bool FontCacheLibraryLoaded();
// Loads "QuickFontVault.dll" and installs its entries (SetFontCacheEntries);
// false, with nothing installed, when it cannot be found.
bool LoadFontCacheLibraryEntries();
// Takes its entries away if they are the ones in use, and frees the library.
void FreeFontCacheLibrary();
// The folder that holds the loaded library ("" when none is loaded).
std::u16string FontCacheLibraryFolder();
// Tells the user, without the test hook (see SetMissingLibraryHook).
void ShowSystemMessage(const char16_t* Text, const char16_t* Caption);

}  // namespace sys
}  // namespace kp
