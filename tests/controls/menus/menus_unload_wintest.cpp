// Loading the plugin, opening the shape selector's list with a real click,
// closing it, closing the editor and unloading, 100 times over: no window
// of the plugin is left behind (none whose procedure would be gone with the
// library) and the process's handles do not grow.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "base/WinApi.h"

#include "RealMenuInput.h"
#include "tests/common/RawPluginHost_win.h"

using namespace kp::test;

namespace {

void* gInst = nullptr;
int gHidesAndDestroys = 0;
constexpr UINT kCloseEditor = WM_APP + 21, kHideEditor = WM_APP + 22;

LRESULT CALLBACK HostProc(HWND Wnd, UINT M, WPARAM W, LPARAM L) {
  if (M == kCloseEditor && gInst) {
    // What a host does when its editor window closes: hide, then destroy.
    Request(gInst, 0, 0);
    Destroy(gInst);
    gInst = nullptr;
    ++gHidesAndDestroys;
    return 0;
  }
  if (M == kHideEditor && gInst) {
    Request(gInst, 0, 0);
    return 0;
  }
  return DefWindowProcW(Wnd, M, W, L);
}

// Every top-level and message-only window of this process.
int WindowsOfProcess() {
  const DWORD Self = GetCurrentProcessId();
  int N = 0;
  for (HWND Parent : {HWND(nullptr), HWND_MESSAGE}) {
    HWND W = nullptr;
    while ((W = FindWindowExW(Parent, W, nullptr, nullptr)) != nullptr) {
      DWORD Pid = 0;
      GetWindowThreadProcessId(W, &Pid);
      if (Pid == Self) ++N;
    }
  }
  return N;
}

TEST(MenusUnload, HundredRoundsOfLoadOpenCloseUnloadLeaveNothingBehind) {
  WNDCLASSW Cls = {};
  Cls.lpfnWndProc = HostProc;
  Cls.hInstance = GetModuleHandleW(nullptr);
  Cls.lpszClassName = L"UnloadTestHost";
  RegisterClassW(&Cls);
  HWND Wnd = CreateWindowExW(0, L"UnloadTestHost", L"host", WS_POPUP | WS_VISIBLE, 100, 100, 560, 260, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(Wnd);
  RawHost Ho;
  Ho.Name = "menu host";
  InitRawHost(Ho, Wnd);
  POINT Shape = {203 + 159 + 26, 7 + 28 + 17};
  ClientToScreen(Wnd, &Shape);
  int WindowsBefore = -1;
  DWORD HandlesAfterFirst = 0, HandlesNow = 0;
  int Opened = 0;
  constexpr int kRounds = 100;
  for (int Round = 0; Round < kRounds; ++Round) {
    HMODULE Dll = LoadLibraryW(L"KestroPlug.dll");
    ASSERT_TRUE(Dll) << Round;
    const RawCreate Create = CreateOf(Dll);
    gInst = Create(&Ho, 5);
    ASSERT_TRUE(gInst) << Round;
    Request(gInst, 0, reinterpret_cast<intptr_t>(Wnd));
    SetForegroundWindow(Wnd);
    Pump(60);
    std::atomic<bool> Done{false};
    bool Shown = false;
    std::thread T([&] {
      Click(Shape.x, Shape.y);
      Shown = WaitFor([] { return VisibleWindowsOfProcess() >= 2; }, 1500);
      Key(VK_ESCAPE);
      WaitFor([] { return VisibleWindowsOfProcess() == 1; }, 1500);
      Done = true;
    });
    for (int i = 0; i < 400 && !Done; ++i) Pump(10);
    T.join();
    Opened += Shown;
    Request(gInst, 0, 0);
    Destroy(gInst);
    gInst = nullptr;
    Pump(20);
    FreeLibrary(Dll);
    // Anything of the library's still asked to handle a message would
    // fault now that its code is gone.
    Pump(20);
    if (Round == 0) {
      WindowsBefore = WindowsOfProcess();
      GetProcessHandleCount(GetCurrentProcess(), &HandlesAfterFirst);
    }
  }
  GetProcessHandleCount(GetCurrentProcess(), &HandlesNow);
  EXPECT_EQ(Opened, kRounds) << "each round opened the list";
  EXPECT_EQ(WindowsOfProcess(), WindowsBefore) << "windows were left behind";
  EXPECT_EQ(VisibleWindowsOfProcess(), 1);
  EXPECT_LE(HandlesNow, HandlesAfterFirst + 8) << "handles grow with the rounds";
  DestroyWindow(Wnd);
}

}  // namespace
