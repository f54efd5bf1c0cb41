// The native build has no shared DLL folders and loads no libraries: the
// folders are empty and every load reports that nothing was found.
#include "base/DllLoader.h"

namespace kp {

namespace {
const std::u16string kEmpty;
}  // namespace

void InitDllFolders() {}
void ResetDllFolders() {}
const std::u16string& HostExeFolder() { return kEmpty; }
const std::u16string& EngineFolder() { return kEmpty; }
const std::u16string& SharedDllFolder() { return kEmpty; }
THandle LoadNamedLibrary(const std::u16string&, bool) { return 0; }

}  // namespace kp
