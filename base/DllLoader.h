// Locating the suite's shared DLLs: the three folders of the process and the
// loading of a library by name from the first of them that holds it.
#pragma once
#include <string>

#include "base/KP_Types.h"

namespace kp {


// Computes the folders once; later calls return at once while the shared
// DLL folder is set.
void InitDllFolders();
// Each empty or ending in "\".
const std::u16string& HostExeFolder();
const std::u16string& EngineFolder();
const std::u16string& SharedDllFolder();
// Forgets the folders so that the next InitDllFolders reads them again.
void ResetDllFolders();

// Name gets ".dll" when it has no extension; with FileNameOnly only its file
// name part is used. The file is taken from the shared DLL folder, the
// engine folder or the host's folder, the first that holds it, else the bare
// name goes through the system's search. Returns 0 when it cannot be loaded;
// the system shows no message box for a missing file.
THandle LoadNamedLibrary(const std::u16string& Name, bool FileNameOnly);

}  // namespace kp
