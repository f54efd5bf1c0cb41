// What the font cache binding needs of the system: loading the library and
// resolving its entries, the folder it was loaded from, and a message box.
// FontCacheLibrary_win.cpp implements it over the Win32 loader; natively
// (FontCacheLibrary_native.cpp) there is no library to load, so the text unit runs
// without one unless a test installs entries of its own. Tests replace it
// so that no message box waits for a click.
#pragma once
#include <string>

namespace kp {

class TFontCacheLibraryPlatform {
 public:
  virtual ~TFontCacheLibraryPlatform() = default;
  // Whether the library is loaded.
  virtual bool FontCacheLibraryLoaded() = 0;
  // Loads "QuickFontVault.dll" and installs its entries (SetFontCacheEntries);
  // false, with nothing installed, when it cannot be found.
  virtual bool LoadFontCacheLibraryEntries() = 0;
  // Takes its entries away if they are the ones in use, and frees the library.
  virtual void FreeFontCacheLibrary() = 0;
  // The folder that holds the loaded library ("" when none is loaded).
  virtual std::u16string FontCacheLibraryFolder() = 0;
  // Tells the user (the system's message box).
  virtual void ShowSystemMessage(const char16_t* Text, const char16_t* Caption) = 0;
};

// The one in use: the system's own unless replaced.
TFontCacheLibraryPlatform& FontCacheLibraryPlatform();
// Tests; nullptr restores the system's.
void SetFontCacheLibraryPlatform(TFontCacheLibraryPlatform* Replacement);
// The system's own, from FontCacheLibrary_win.cpp / FontCacheLibrary_native.cpp.
TFontCacheLibraryPlatform& SystemFontCacheLibraryPlatform();

}  // namespace kp
