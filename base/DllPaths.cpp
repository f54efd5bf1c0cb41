/*
 * Turns raw path values into folders, and a library name into the path to load. ComputeDllFolders
 * has to run first, since ResolveLibraryPath and SearchFolderFor read the folders it fills.
 * Non-empty folders keep their trailing separator throughout, so a file name can be appended
 * directly. The disk is consulted only through the FileExists callback.
 */
#include "base/DllPaths.h"

namespace kp {
namespace dllpath {

namespace {
size_t LastSeparator(const std::u16string& p) { return p.find_last_of(u"\\/"); }
}  // namespace

std::u16string FolderOf(const std::u16string& Path) {
  size_t i = LastSeparator(Path);
  return i == std::u16string::npos ? std::u16string() : Path.substr(0, i + 1);
}

std::u16string FileNamePart(const std::u16string& Path) {
  size_t i = LastSeparator(Path);
  return i == std::u16string::npos ? Path : Path.substr(i + 1);
}

std::u16string WithTrailingBackslash(const std::u16string& Folder) {
  if (Folder.empty() || Folder.back() == u'\\' || Folder.back() == u'/') return Folder;
  return Folder + u'\\';
}

std::u16string WithDllExtension(const std::u16string& Name) {
  // Only the file name part is searched for a dot, so one in a folder name does not count:
  // "v1.2\kp" becomes "v1.2\kp.dll".
  return FileNamePart(Name).find(u'.') == std::u16string::npos ? Name + u".dll" : Name;
}

std::u16string UserThenMachine(const std::u16string& UserValue, const std::u16string& MachineValue) {
  return UserValue.empty() ? MachineValue : UserValue;
}

TDllFolders ComputeDllFolders(const std::u16string& ExePath, const std::u16string& EnginePath,
                              const std::u16string& SharedDlls) {
  TDllFolders f;
  f.HostExeFolder = FolderOf(ExePath);
  f.EngineFolder = FolderOf(EnginePath);  // the engine DLL lies in that folder
  f.SharedDllFolder = WithTrailingBackslash(SharedDlls);
  // With both values empty this stays empty too, and InitDllFolders then computes the folders
  // again on its next call.
  if (f.SharedDllFolder.empty()) f.SharedDllFolder = f.EngineFolder;
  return f;
}

std::u16string ResolveLibraryPath(const std::u16string& Name, bool FileNameOnly,
                                  const TDllFolders& Folders,
                                  const std::function<bool(const std::u16string&)>& FileExists) {
  std::u16string n = WithDllExtension(Name);
  // Without FileNameOnly a folder in Name is kept and appended to each candidate folder.
  if (FileNameOnly) n = FileNamePart(n);
  // An empty folder is skipped: it would make the name relative to the
  // current directory instead of going through the system's search.
  for (const std::u16string* folder : {&Folders.SharedDllFolder, &Folders.EngineFolder, &Folders.HostExeFolder})
    if (!folder->empty() && FileExists(*folder + n)) return *folder + n;
  return n;
}

std::u16string SearchFolderFor(const std::u16string& Path, const TDllFolders& Folders) {
  std::u16string folder = FolderOf(Path);
  return folder.empty() ? Folders.SharedDllFolder : folder;
}

}  // namespace dllpath
}  // namespace kp
