// Windows builds: each UI thread's clock is driven by a timer on a
// message-only window owned by that thread, running only while callbacks
// are registered.
#include <memory>
#include <mutex>
#include <vector>

#include "fontvault/AnimClockObject.h"
#include "fontvault/AnimClockThreadPlatform.h"
#include "base/WinApi.h"

namespace qfv {
namespace {

constexpr UINT_PTR kTimerId = 1;
const wchar_t kClassName[] = L"QuickFontVaultAnimClock";

int64_t Microseconds() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Whole seconds and the remainder are converted separately so that the multiplication by 1000000
  // works on small numbers and does not overflow after a long uptime. At 10,000,000 counts per
  // second, a counter of 25,000,000 gives 2 * 1000000 + 5,000,000 * 1000000 / 10,000,000 =
  // 2,500,000. Without a usable frequency the millisecond tick count is scaled instead.
  return freq.QuadPart > 0 ? int64_t(now.QuadPart / freq.QuadPart * 1000000 +
                                     (now.QuadPart % freq.QuadPart) * 1000000 / freq.QuadPart)
                           : int64_t(GetTickCount64()) * 1000;
}

struct WinClock : AnimClockObject {
  WinClock() : AnimClockObject(Microseconds) {}
  HWND Wnd = nullptr;
  DWORD Thread = 0;
};

LRESULT CALLBACK ClockWindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kTimerId) {
    // The pointer is zero until ThreadAnimClock stores it after creating the window, and again
    // once the registry has detached the window.
    auto* c = reinterpret_cast<WinClock*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (c) c->Core.Tick();
    return 0;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

HINSTANCE ModuleHandle() {
  HMODULE m = nullptr;
  // Looking the module up by an address inside it gives the library's own handle even when it is
  // loaded as a DLL. The reference count is left alone, so nothing has to be freed.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ClockWindowProc), &m);
  return m;
}

struct Registry {
  std::mutex Lock;
  std::vector<std::unique_ptr<WinClock>> Clocks;
  bool ClassDone = false;

  ~Registry() {
    // The library may be unloaded while windows of other threads live on:
    // detach them from our code first.
    for (auto& c : Clocks)
      if (c->Wnd) {
        SetWindowLongPtrW(c->Wnd, GWLP_USERDATA, 0);
        SetWindowLongPtrW(c->Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
        KillTimer(c->Wnd, kTimerId);
        // Windows destroys a window only from the thread that created it. For other threads'
        // windows this call fails, which is why the two pointers are replaced before it.
        DestroyWindow(c->Wnd);
      }
    UnregisterClassW(kClassName, ModuleHandle());
  }
};

Registry& Clocks() {
  static Registry r;
  return r;
}

}  // namespace

namespace sys {

QFV_AnimClock* ThreadAnimClock() {
  Registry& r = Clocks();
  // Guards both the list and the one-time class registration, since several threads may ask for
  // their first clock at once.
  std::lock_guard<std::mutex> g(r.Lock);
  DWORD me = GetCurrentThreadId();
  for (auto& c : r.Clocks)
    if (c->Thread == me) return c.get();
  if (!r.ClassDone) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ClockWindowProc;
    wc.hInstance = ModuleHandle();
    wc.lpszClassName = kClassName;
    RegisterClassW(&wc);
    r.ClassDone = true;
  }
  auto c = std::make_unique<WinClock>();
  c->Thread = me;
  c->Wnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ModuleHandle(), nullptr);
  if (c->Wnd) SetWindowLongPtrW(c->Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c.get()));
  WinClock* raw = c.get();
  // The raw pointer stays valid after the move below: the list owns the heap object, and growing
  // the list does not relocate it. If no window could be created, the clock is still returned but
  // no timer drives it.
  raw->Core.OnActivity = [raw](bool active) {
    if (!raw->Wnd) return;
    if (active)
      SetTimer(raw->Wnd, kTimerId, UINT(raw->Core.FrameTime()), nullptr);  // also re-aims a running timer
    else
      KillTimer(raw->Wnd, kTimerId);
  };
  r.Clocks.push_back(std::move(c));
  return raw;
}

}  // namespace sys

}  // namespace qfv
