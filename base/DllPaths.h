// The path rules of the DLL locator as pure functions, so they are the same
// on every platform. Paths use "\" (a "/" is accepted as a separator too).
#pragma once
#include <functional>
#include <string>

namespace kp {
namespace dllpath {

struct TDllFolders {
  std::u16string HostExeFolder, EngineFolder, SharedDllFolder;
};

// Up to and including the last separator; empty when there is none.
std::u16string FolderOf(const std::u16string& Path);
// After the last separator.
std::u16string FileNamePart(const std::u16string& Path);
// "\" appended when missing; an empty folder stays empty.
std::u16string WithTrailingBackslash(const std::u16string& Folder);
// Name plus ".dll" when its file name part has no extension.
std::u16string WithDllExtension(const std::u16string& Name);

// The first value that is not empty: the current user's, else the machine's.
std::u16string UserThenMachine(const std::u16string& UserValue, const std::u16string& MachineValue);

// The folders from the executable's path, the engine path value and the
// shared DLL folder value.
TDllFolders ComputeDllFolders(const std::u16string& ExePath, const std::u16string& EnginePath,
                              const std::u16string& SharedDlls);

// The file name to load for Name: the first of shared, engine and host folder
// + N that exists, else N itself.
std::u16string ResolveLibraryPath(const std::u16string& Name, bool FileNameOnly,
                                  const TDllFolders& Folders,
                                  const std::function<bool(const std::u16string&)>& FileExists);

// The DLL search directory to set before loading Path.
std::u16string SearchFolderFor(const std::u16string& Path, const TDllFolders& Folders);

}  // namespace dllpath
}  // namespace kp
