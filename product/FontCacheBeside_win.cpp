#include "product/FontCacheBeside.h"

#include <string>

#include "base/DllLoader.h"
#include "base/WinApi.h"
#include "plugin/PlugHelper.h"

namespace kp {

namespace {

const char16_t kFontCacheName[] = u"QuickFontVault.dll";
HMODULE gBeside = nullptr;

bool FileExists(const std::u16string& Path) {
  const DWORD A = GetFileAttributesW(reinterpret_cast<const wchar_t*>(Path.c_str()));
  return A != INVALID_FILE_ATTRIBUTES && !(A & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void LoadFontCacheBesidePlugin() {
  if (gBeside) return;
  InitDllFolders();
  // The shared folder from the registry, the engine's and the host's own
  // folder come first, as the locator takes them.
  for (const std::u16string* F : {&SharedDllFolder(), &EngineFolder(), &HostExeFolder()})
    if (!F->empty() && FileExists(*F + kFontCacheName)) return;
  const std::u16string Beside = LibraryFolder() + kFontCacheName;
  if (LibraryFolder().empty() || !FileExists(Beside)) return;
  // Once loaded, the text unit's load by name gets this module.
  gBeside = LoadLibraryExW(reinterpret_cast<const wchar_t*>(Beside.c_str()), nullptr,
                           LOAD_WITH_ALTERED_SEARCH_PATH);
}

void ReleaseFontCacheBesidePlugin() {
  if (gBeside) FreeLibrary(gBeside);
  gBeside = nullptr;
}

}  // namespace kp
