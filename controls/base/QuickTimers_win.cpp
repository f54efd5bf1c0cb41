// The Windows side of the timers: timer-queue timers on the system's timer
// thread, one message-only window that turns tick messages into OnTimer
// calls on the UI thread, timer resolution, and display frame timing.
#include <vector>

#include "controls/base/QuickTimers.h"
#include "controls/base/QuickTimersPlatform.h"
#include "base/WinApi.h"
// After <windows.h>: multimedia timer resolution and composition timing.
#include <dwmapi.h>
#include <mmsystem.h>

namespace kp {

namespace {

const wchar_t* ClassName() { return reinterpret_cast<const wchar_t*>(TimerWindowClassName); }

// Receives what PostTick packed: WParam is the timer's address, LParam the count of missed ticks.
// Windows runs this on the thread that created the window, and that is how a tick gets from the
// timer thread to the UI thread.
LRESULT CALLBACK TimerWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_QUICKTIMER) {
    DeliverTimerTick(static_cast<uintptr_t>(WParam), static_cast<intptr_t>(LParam));
    return 0;
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

// Runs on the timer thread. Context is the T given to CreateTimer, so the timer object has to stay
// alive until DeleteTimer has returned for its handle.
VOID CALLBACK PlainCallback(PVOID Context, BOOLEAN) {
  PlainTimerTick(static_cast<TQuickCustomTimer*>(Context));
}
VOID CALLBACK CoalescingCallback(PVOID Context, BOOLEAN) {
  CoalescingTimerTick(static_cast<TQuickCustomTimer*>(Context));
}
VOID CALLBACK VideoCallback(PVOID Context, BOOLEAN) {
  VideoTimerTick(static_cast<TQuickCustomTimer*>(Context));
}

// Desktop composition timing, looked up at run time.
using TDwmTimingInfo = DWM_TIMING_INFO;
// Timing passes this size in cbSize, so a change of structure packing stops the build here instead
// of making the call fail at run time.
static_assert(sizeof(TDwmTimingInfo) == 292, "the timing record is 292 bytes");

using TDwmIsCompositionEnabled = HRESULT(WINAPI*)(BOOL*);
using TDwmGetCompositionTimingInfo = HRESULT(WINAPI*)(HWND, TDwmTimingInfo*);

// Both pointers stay null when the library or an export is missing, and callers test them before
// use. The library is not released again, which keeps the pointers valid.
struct TDwm {
  TDwmIsCompositionEnabled IsCompositionEnabled = nullptr;
  TDwmGetCompositionTimingInfo GetCompositionTimingInfo = nullptr;
  TDwm() {
    if (HMODULE M = LoadLibraryW(L"dwmapi.dll")) {
      IsCompositionEnabled = reinterpret_cast<TDwmIsCompositionEnabled>(
          reinterpret_cast<void*>(GetProcAddress(M, "DwmIsCompositionEnabled")));
      GetCompositionTimingInfo = reinterpret_cast<TDwmGetCompositionTimingInfo>(
          reinterpret_cast<void*>(GetProcAddress(M, "DwmGetCompositionTimingInfo")));
    }
  }
  // The null window asks for the timing of the whole desktop. The record must carry its size
  // before the call, and its contents count only when this returns true.
  bool Timing(TDwmTimingInfo& Info) const {
    if (!GetCompositionTimingInfo) return false;
    ZeroMemory(&Info, sizeof(Info));
    Info.cbSize = sizeof(Info);
    return GetCompositionTimingInfo(nullptr, &Info) == S_OK;
  }
};

// Built on the first call and not as a global, because LoadLibraryW must not run while this DLL is
// itself being initialised under the loader lock.
const TDwm& Dwm() {
  static TDwm D;
  return D;
}

// Counts per second, or 0 when the query fails, so a caller has to test the result before dividing
// by it.
int64_t ReadFrequency() {
  LARGE_INTEGER F;
  return QueryPerformanceFrequency(&F) ? F.QuadPart : 0;
}

// The module this code lives in (the plugin DLL, not the host's exe): window
// classes are per module, so two plugins built on this toolkit each keep
// their own "TTimerWindow" with their own window procedure.
HINSTANCE OwnModule() {
  HMODULE Module = nullptr;
  // The address of a function in this module stands in for a module name. The reference count is
  // left alone, so no FreeLibrary is owed for the handle.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&TimerWindowProc), &Module);
  return Module ? Module : GetModuleHandleW(nullptr);
}

class TWinTimerPlatform : public TQuickTimersPlatform {
 public:
  // Call this on the UI thread: a window's messages are dispatched by the thread that created it.
  // Returns 0 when the class or the window cannot be made, and a later call then tries again.
  uintptr_t EnsureTimerWindow() override {
    if (Window && IsWindow(Window)) return reinterpret_cast<uintptr_t>(Window);
    HINSTANCE Inst = OwnModule();
    WNDCLASSW Existing;
    // A class of the same name with another window procedure would not deliver the ticks, so it is
    // removed first. The second lookup then decides whether registering is needed.
    if (GetClassInfoW(Inst, ClassName(), &Existing) && Existing.lpfnWndProc != &TimerWindowProc)
      UnregisterClassW(ClassName(), Inst);
    if (!GetClassInfoW(Inst, ClassName(), &Existing)) {
      WNDCLASSW C = {};
      C.lpfnWndProc = &TimerWindowProc;
      C.hInstance = Inst;
      C.lpszClassName = ClassName();
      if (!RegisterClassW(&C)) return 0;
    }
    // HWND_MESSAGE makes the window message-only: it is not shown or enumerated and gets no
    // broadcasts, but posted messages reach it.
    Window = CreateWindowExW(0, ClassName(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Inst, nullptr);
    return reinterpret_cast<uintptr_t>(Window);
  }

  void DestroyTimerWindow() override {
    // The window goes first, since UnregisterClassW fails while a window of the class exists.
    // DestroyWindow works only on the thread that created the window.
    if (Window) DestroyWindow(Window);
    Window = nullptr;
    UnregisterClassW(ClassName(), OwnModule());
  }

  // Due and Period are in milliseconds, and a Period of 0 fires once. Returns null on failure.
  void* CreateTimer(TQuickCustomTimer* T, uint32_t Due, uint32_t Period, TCallbackKind Kind) override {
    WAITORTIMERCALLBACK Callback = Kind == ckVideo        ? &VideoCallback
                                   : Kind == ckCoalescing ? &CoalescingCallback
                                                          : &PlainCallback;
    HANDLE H = nullptr;
    // WT_EXECUTEINTIMERTHREAD runs the callback on the queue's own timer thread, so a slow
    // callback holds up the other timers of that queue.
    if (!CreateTimerQueueTimer(&H, nullptr, Callback, T, Due, Period, WT_EXECUTEINTIMERTHREAD))
      return nullptr;
    return H;
  }

  void DeleteTimer(void* Handle) override {
    // INVALID_HANDLE_VALUE makes the call wait for a running callback to finish, so none can touch
    // the timer afterwards. For the same reason it must not be called from within a timer
    // callback: it would wait for itself.
    DeleteTimerQueueTimer(nullptr, static_cast<HANDLE>(Handle), INVALID_HANDLE_VALUE);
  }

  void ChangeTimer(void* Handle, uint32_t Due, uint32_t Period) override {
    ChangeTimerQueueTimer(nullptr, static_cast<HANDLE>(Handle), Due, Period);
  }

  void PostTick(uintptr_t Wnd, TQuickBaseTimer* T, int32_t Missed) override {
    // Posting returns at once, so the timer thread does not wait for the UI thread. The queued
    // message holds only the bare address of T and does not keep it alive.
    PostMessageW(reinterpret_cast<HWND>(Wnd), WM_QUICKTIMER, reinterpret_cast<WPARAM>(T),
                 static_cast<LPARAM>(Missed));
  }

  std::vector<TQueuedTick> TakeTicks(uintptr_t Wnd) override {
    std::vector<TQueuedTick> Taken;
    MSG M;
    while (PeekMessageW(&M, reinterpret_cast<HWND>(Wnd), WM_QUICKTIMER, WM_QUICKTIMER, PM_REMOVE)) {
      TQueuedTick Q;
      // PeekMessageW hands out WM_QUIT whatever the message filter says, and PM_REMOVE has then
      // taken it off the queue. The record is marked so that the caller can tell it from a tick
      // and ask for the quit again with PostQuit; its WParam is the exit code.
      Q.Quit = M.message == WM_QUIT;
      Q.WParam = static_cast<uintptr_t>(M.wParam);
      Q.LParam = static_cast<intptr_t>(M.lParam);
      Taken.push_back(Q);
      if (Q.Quit) break;  // the quit request ends what the queue can hand out
    }
    return Taken;
  }

  void PostQuit(int32_t ExitCode) override { PostQuitMessage(ExitCode); }

  // Min and Max are in milliseconds and stay unchanged when this returns false.
  bool GetDevCaps(int32_t& Min, int32_t& Max) override {
    TIMECAPS Caps;
    if (timeGetDevCaps(&Caps, sizeof(Caps)) != MMSYSERR_NOERROR) return false;
    Min = static_cast<int32_t>(Caps.wPeriodMin);
    Max = static_cast<int32_t>(Caps.wPeriodMax);
    return true;
  }
  // Each call has to be paired with an EndPeriod of the same value, as Windows requires for timer
  // resolution requests.
  void BeginPeriod(int32_t Period) override { timeBeginPeriod(static_cast<UINT>(Period)); }
  void EndPeriod(int32_t Period) override { timeEndPeriod(static_cast<UINT>(Period)); }

  int64_t CounterFrequency() override {
    // The frequency is fixed while the system runs, so one query serves all later calls.
    static const int64_t F = ReadFrequency();
    return F;
  }

  // All three results are in performance counter units and can be subtracted from each other
  // directly. At 10,000,000 counts a second, a 60 Hz display has a RefreshPeriod of about 166,667.
  bool CompositionTiming(int64_t& Now, int64_t& VBlank, int64_t& RefreshPeriod) override {
    TDwmTimingInfo Info;
    if (!Dwm().Timing(Info)) return false;
    LARGE_INTEGER C;
    if (!QueryPerformanceCounter(&C)) return false;
    Now = C.QuadPart;
    VBlank = static_cast<int64_t>(Info.qpcVBlank);
    RefreshPeriod = static_cast<int64_t>(Info.qpcRefreshPeriod);
    // A period of zero is reported as failure, so callers can divide by it after a true result.
    // Now and VBlank have been written by then.
    return RefreshPeriod != 0;
  }

  int32_t DetectFramePeriod() override {
    BOOL Enabled = FALSE;
    TDwmTimingInfo Info;
    // The order matters: Enabled is read only after the query succeeded, and Info is filled only
    // when the whole chain holds. That is why the refresh rate below is read only if Composition
    // is true.
    const bool Composition = Dwm().IsCompositionEnabled &&
                             Dwm().IsCompositionEnabled(&Enabled) == S_OK && Enabled &&
                             Dwm().Timing(Info);
    DEVMODEW Mode;
    ZeroMemory(&Mode, sizeof(Mode));
    Mode.dmSize = 220;
    const bool Display = EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &Mode) != FALSE;
    // The composition rate goes over as a fraction, so a rate such as 60000/1001 is not rounded
    // here. A source that failed is passed as false with zeros.
    return FramePeriodFrom(Composition, Composition ? Info.rateRefresh.uiNumerator : 0,
                           Composition ? Info.rateRefresh.uiDenominator : 0, Display,
                           Display ? static_cast<int32_t>(Mode.dmDisplayFrequency) : 0);
  }

 private:
  HWND Window = nullptr;
};

}  // namespace

TQuickTimersPlatform& SystemQuickTimersPlatform() {
  static TWinTimerPlatform P;
  return P;
}

// Value is written only on success, so a caller can set its default beforehand.
bool ReadSmoothingFactorSetting(int32_t& Value) {
  HKEY Key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Corvanti\\Shared\\General", 0, KEY_READ, &Key) !=
      ERROR_SUCCESS)
    return false;
  DWORD Type = 0, Data = 0, Size = sizeof(Data);
  // Size goes in as the room in Data and comes back as the bytes stored. A value of another type
  // or length is refused, so text is not taken for a number.
  const bool Ok = RegQueryValueExW(Key, L"Smoothing factor", nullptr, &Type,
                                   reinterpret_cast<BYTE*>(&Data), &Size) == ERROR_SUCCESS &&
                  Type == REG_DWORD && Size == sizeof(Data);
  RegCloseKey(Key);
  if (Ok) Value = static_cast<int32_t>(Data);
  return Ok;
}

}  // namespace kp
