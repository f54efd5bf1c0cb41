// What the DLL locator asks of the system: the executable's own path, the
// suite's path values in the registry, whether a file exists, and loading a
// library with its dependencies taken from a given folder.
// DllLoader_win.cpp asks Win32; natively (DllLoader_native.cpp) there is no
// executable path, no registry and no library to load, so every folder
// stays empty and every load reports that nothing was found.
#pragma once
#include <string>

#include "base/KP_Types.h"

namespace kp {
namespace sys {

// The full path of the running executable; empty when it cannot be read.
std::u16string ExePath();
// A string value of the suite's paths key: the current user's, else the
// machine's; empty when neither holds one.
std::u16string ReadSuitePath(const char16_t* Name);
bool FileExists(const std::u16string& Path);
// Loads Path with SearchFolder as the folder of its own dependencies; the
// system shows no message box for a missing file. 0 when it cannot be loaded.
THandle LoadLibraryFile(const std::u16string& Path, const std::u16string& SearchFolder);

}  // namespace sys
}  // namespace kp
