// What the font paths need of the system: whether a file exists and where the
// fonts folders are. FontPaths_win.cpp implements it over Win32, together
// with ToAnsiFileName (FontPaths.h), the other half of the seam; natively
// (FontPaths_native.cpp) paths are taken with "/" for "\" and there is no
// system font folder. Tests replace it with a pretend file system.
#pragma once
#include <string>
#include <vector>

namespace kp {

class TFontPathsPlatform {
 public:
  virtual ~TFontPathsPlatform() = default;
  // Whether Path names an existing file (not a folder).
  virtual bool FontFileExists(const std::u16string& Path) = 0;
  // The system's font folders, in the order FontFolders lists them (empty
  // where there are none).
  virtual void SystemFontFolders(std::vector<std::u16string>& Folders) = 0;
};

// The one in use: the system's own unless replaced.
TFontPathsPlatform& FontPathsPlatform();
// Tests; nullptr restores the system's.
void SetFontPathsPlatform(TFontPathsPlatform* Replacement);
// The system's own, from FontPaths_win.cpp / FontPaths_native.cpp.
TFontPathsPlatform& SystemFontPathsPlatform();

}  // namespace kp
