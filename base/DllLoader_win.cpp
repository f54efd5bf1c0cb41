// The Windows half of the DLL locator: the executable's path, the registry
// values of the suite and the loading itself.
#include <string>

#include "base/DllLoaderPlatform.h"
#include "base/WinApi.h"

namespace kp {
namespace sys {

namespace {

const wchar_t kPathsKey[] = L"Software\\Corvanti\\Shared\\Paths";


// A string value under one root, empty when absent or not a string.
std::u16string ReadValue(HKEY root, const wchar_t* name) {
  HKEY key;
  if (RegOpenKeyExW(root, kPathsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  std::u16string result;
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0 && size < 65536) {
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = size;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &got) ==
        ERROR_SUCCESS)
      result = U16Str(buffer.c_str());  // stops at the first NUL
  }
  RegCloseKey(key);
  return result;
}

}  // namespace

std::u16string ReadSuitePath(const char16_t* Name) {
  std::u16string user = ReadValue(HKEY_CURRENT_USER, WStr(Name));
  return user.empty() ? ReadValue(HKEY_LOCAL_MACHINE, WStr(Name)) : user;
}

std::u16string ExePath() {
  wchar_t buffer[521];
  DWORD n = GetModuleFileNameW(nullptr, buffer, 520);
  if (n == 0 || n >= 520) return {};
  buffer[n] = 0;
  return U16Str(buffer);
}

bool FileExists(const std::u16string& Path) {
  DWORD a = GetFileAttributesW(WStr(Path));
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

THandle LoadLibraryFile(const std::u16string& Path, const std::u16string& SearchFolder) {
  SetDllDirectoryW(WStr(SearchFolder));
  const UINT oldMode = GetErrorMode();
  SetErrorMode(oldMode | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryW(WStr(Path));
  SetErrorMode(oldMode);
  return reinterpret_cast<THandle>(module);
}

}  // namespace sys
}  // namespace kp
