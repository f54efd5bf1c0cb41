// Loads a plugin DLL and finds its CreatePlugInstance export (Windows).
#pragma once
#include <string>

#include "plugin/KP_PlugABI.h"

namespace kp {

// Empty DllPath: KestroPlug.dll in the folder of the running executable.
// Throws std::runtime_error "cannot load 'x': ..." or "'x' has no export ...".
// The library stays loaded for the life of the process.
CreatePlugInstanceFn LoadPluginLibrary(const std::string& DllPath);

}  // namespace kp
