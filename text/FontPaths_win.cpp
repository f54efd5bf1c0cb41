// The Windows half of the font paths: file checks, the font folders and the
// 8-bit file name the font cache takes.
#include <string>
#include <vector>

#include "base/DllLoader.h"
#include "base/WinApi.h"
#include "text/FontCacheLibraryPlatform.h"
#include "text/FontPaths.h"
#include "text/FontPathsPlatform.h"

namespace kp {

namespace {

const wchar_t* W(const std::u16string& S) { return reinterpret_cast<const wchar_t*>(S.c_str()); }

// The shell's fonts folder (CSIDL_FONTS), looked up without linking the shell;
// the Windows folder's "Fonts" when the shell cannot say.
std::u16string FontsFolder() {
  wchar_t Path[MAX_PATH + 1] = {};
  using TGetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
  if (HMODULE Shell = LoadLibraryW(L"shell32.dll")) {
    auto Get = reinterpret_cast<TGetFolderPath>(
        reinterpret_cast<void*>(GetProcAddress(Shell, "SHGetFolderPathW")));
    const bool Ok = Get && Get(nullptr, 0x14 /* CSIDL_FONTS */, nullptr, 0, Path) == S_OK;
    FreeLibrary(Shell);
    if (Ok && Path[0]) return std::u16string(reinterpret_cast<const char16_t*>(Path));
  }
  const UINT N = GetWindowsDirectoryW(Path, MAX_PATH);
  if (N == 0 || N >= MAX_PATH) return u"";
  return IncludeTrailingBackslash(std::u16string(reinterpret_cast<const char16_t*>(Path))) + u"Fonts";
}

class TWinFontPaths : public TFontPathsPlatform {
 public:
  bool FontFileExists(const std::u16string& Path) override {
    if (Path.empty()) return false;
    const DWORD A = GetFileAttributesW(W(Path));
    return A != INVALID_FILE_ATTRIBUTES && !(A & FILE_ATTRIBUTE_DIRECTORY);
  }

  void SystemFontFolders(std::vector<std::u16string>& Folders) override {
    Folders.clear();
    Folders.push_back(FontsFolder());
    // Without a registered shared folder the artwork lies beside the library
    // that was loaded (a host that carries its companions in its own folder).
    InitDllFolders();
    std::u16string Shared = SharedDllFolder();
    if (Shared.empty()) Shared = FontCacheLibraryPlatform().FontCacheLibraryFolder();
    if (Shared.empty()) Shared = HostExeFolder();
    if (!Shared.empty()) Folders.push_back(IncludeTrailingBackslash(Shared) + u"Artwork\\Fonts");
  }
};

}  // namespace

TFontPathsPlatform& SystemFontPathsPlatform() {
  static TWinFontPaths Platform;
  return Platform;
}

std::string ToAnsiFileName(const std::u16string& Path) {
  if (Path.empty()) return std::string();
  const int N = WideCharToMultiByte(CP_ACP, 0, W(Path), static_cast<int>(Path.size()), nullptr, 0,
                                    nullptr, nullptr);
  if (N <= 0) return NarrowLatin1(Path);
  std::string R(static_cast<size_t>(N), '\0');
  WideCharToMultiByte(CP_ACP, 0, W(Path), static_cast<int>(Path.size()), &R[0], N, nullptr, nullptr);
  return R;
}

}  // namespace kp
