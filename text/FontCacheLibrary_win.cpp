// Loading "QuickFontVault.dll" and resolving its five entries.
#include <string>

#include "base/DllLoader.h"
#include "base/WinApi.h"
#include "text/FontCacheLibrary.h"
#include "text/FontCacheLibraryPlatform.h"
#include "text/FontPaths.h"

namespace kp {

namespace {

// Null means not loaded; the methods below test this handle, not the entries.
HMODULE gLibrary = nullptr;
TFontCacheEntries gLoaded;

// Looks the name up in gLibrary, so the handle must be set first. The step through void* keeps
// compilers from warning about a cast between unlike function types.
template <class T>
T Entry(const char* Name) {
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(gLibrary, Name)));
}

class TWinFontCacheLibrary : public TFontCacheLibraryPlatform {
 public:
  void ShowSystemMessage(const char16_t* Text, const char16_t* Caption) override {
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(Text), reinterpret_cast<const wchar_t*>(Caption),
                MB_OK);
  }

  std::u16string FontCacheLibraryFolder() override {
    if (!gLibrary) return u"";
    wchar_t Path[MAX_PATH + 1] = {};
    // GetModuleFileNameW returns 0 on failure and the buffer size when the path was cut short, so
    // both count as no folder. "C:\App\QuickFontVault.dll" yields "C:\App\", with its trailing
    // backslash.
    const DWORD N = GetModuleFileNameW(gLibrary, Path, MAX_PATH);
    if (N == 0 || N >= MAX_PATH) return u"";
    return ExtractFilePath(std::u16string(reinterpret_cast<const char16_t*>(Path), N));
  }

  bool FontCacheLibraryLoaded() override { return gLibrary != nullptr; }

  bool LoadFontCacheLibraryEntries() override {
    gLibrary = AsWin<HMODULE>(LoadNamedLibrary(u"QuickFontVault.dll", true));
    if (!gLibrary) return false;
    gLoaded.FontCache_AcquireFont = Entry<QFV_AcquireFontProc>("FontCache_AcquireFont");
    gLoaded.FontCache_CleanUp = Entry<QFV_CleanUpProc>("FontCache_CleanUp");
    gLoaded.FontCache_GetStats = Entry<QFV_GetStatsProc>("FontCache_GetStats");
    gLoaded.AcquireSharedThreadBank = Entry<QFV_AcquireThreadBankProc>("AcquireSharedThreadBank");
    gLoaded.AcquireSharedAnimTimer = Entry<QFV_AcquireAnimTimerProc>("AcquireSharedAnimTimer");
    // Published last, so FontCache does not hand out the table before its fields are filled.
    SetFontCacheEntries(&gLoaded);
    return true;
  }

  void FreeFontCacheLibrary() override {
    if (!gLibrary) return;
    // Entries installed by someone else stay in place. Ours are withdrawn before FreeLibrary,
    // because their addresses point into the DLL.
    if (FontCache() == &gLoaded) SetFontCacheEntries(nullptr);
    gLoaded = TFontCacheEntries();
    FreeLibrary(gLibrary);
    gLibrary = nullptr;
  }
};

}  // namespace

TFontCacheLibraryPlatform& SystemFontCacheLibraryPlatform() {
  static TWinFontCacheLibrary Platform;
  return Platform;
}

}  // namespace kp
