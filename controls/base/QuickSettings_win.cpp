// The toolkit's settings from the user's registry key, and the first
// monitor's raw PPI through GetDpiForMonitor where the system has it.
#include <algorithm>

#include "controls/base/QuickSettingsPlatform.h"
#include "framework/WindowPlatform.h"
#include "base/WinApi.h"

namespace kp {

namespace {

using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int MDT_RAW_DPI_ = 2;

class TWinSettings : public TQuickSettingsPlatform {
 public:
  bool ReadSetting(const char16_t* Name, int32_t& Value) override {
    HKEY Key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Corvanti\\Shared\\General", 0, KEY_READ, &Key) != ERROR_SUCCESS)
      return false;
    // Size goes in as the buffer's capacity and comes back as the bytes stored. A value of another
    // type or length is refused below, and Value is left untouched.
    DWORD Type = 0, Data = 0, Size = sizeof(Data);
    LONG R = RegQueryValueExW(Key, WStr(Name), nullptr, &Type, reinterpret_cast<BYTE*>(&Data), &Size);
    RegCloseKey(Key);
    if (R != ERROR_SUCCESS || Type != REG_DWORD || Size != sizeof(Data)) return false;
    Value = static_cast<int32_t>(Data);
    return true;
  }

  int32_t MonitorRawPPI() override {
    HMODULE Shcore = LoadLibraryW(L"shcore.dll");
    if (!Shcore) return 0;
    // Looked up at run time, so a system without the library or the export yields 0 here instead
    // of failing to load the program.
    auto Get = reinterpret_cast<TGetDpiForMonitor>(reinterpret_cast<void*>(GetProcAddress(Shcore, "GetDpiForMonitor")));
    int32_t Result = 0;
    if (Get) {
      HMONITOR M = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
      UINT X = 0, Y = 0;
      // The integer average is held in 96 to 400: 109 and 110 give 109, while 80 and 80 give 96. A
      // result of 0 therefore still means unknown.
      if (M && Get(M, MDT_RAW_DPI_, &X, &Y) == S_OK) Result = std::clamp<int32_t>(static_cast<int32_t>((X + Y) / 2), 96, 400);
    }
    // Get points into this library, so it is released only after the call.
    FreeLibrary(Shcore);
    return Result;
  }

  int32_t ScreenPPI() override { return sys::ScreenPixelsPerInch(); }
  int32_t DesktopHeight() override { return sys::DesktopHeight(); }
};

}  // namespace

TQuickSettingsPlatform& SystemQuickSettingsPlatform() {
  static TWinSettings P;
  return P;
}

}  // namespace kp
