// What the font paths need of the system: whether a file exists and where the
// fonts folders are. FontPaths_win.cpp implements it over Win32, together
// with ToAnsiFileName (FontPaths.h), the other half of the seam; natively
// (FontPaths_native.cpp) paths are taken with "/" for "\" and there is no
// system font folder.
#pragma once
#include <string>
#include <vector>

namespace kp {
namespace sys {

// Whether Path names an existing file (not a folder).
bool FontFileExists(const std::u16string& Path);
// The system's font folders, in the order FontFolders lists them (empty where
// there are none).
void SystemFontFolders(std::vector<std::u16string>& Folders);

}  // namespace sys
}  // namespace kp
