#include "base/DllLoader.h"

#include "base/DllLoaderPlatform.h"
#include "base/DllPaths.h"

namespace kp {

using namespace dllpath;

namespace {
TDllFolders Folders;
}  // namespace

void InitDllFolders() {
  if (!Folders.SharedDllFolder.empty()) return;
  Folders = ComputeDllFolders(sys::ExePath(), sys::ReadSuitePath(u"Halvard Studio engine"),
                              sys::ReadSuitePath(u"Shared DLLs"));
}

void ResetDllFolders() { Folders = TDllFolders(); }

const std::u16string& HostExeFolder() { return Folders.HostExeFolder; }
const std::u16string& EngineFolder() { return Folders.EngineFolder; }
const std::u16string& SharedDllFolder() { return Folders.SharedDllFolder; }

THandle LoadNamedLibrary(const std::u16string& Name, bool FileNameOnly) {
  InitDllFolders();
  const std::u16string path = ResolveLibraryPath(Name, FileNameOnly, Folders, &sys::FileExists);
  // The library's own dependencies load from its folder.
  return sys::LoadLibraryFile(path, SearchFolderFor(path, Folders));
}

}  // namespace kp
