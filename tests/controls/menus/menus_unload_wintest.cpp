// Loading the plugin, opening the shape selector's list with a real click,
// closing it, closing the editor and unloading, 100 times over: no window
// of the plugin is left behind (none whose procedure would be gone with the
// library) and the process's handles do not grow.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "base/WinApi.h"

#include "RealMenuInput.h"

#define STDCALL __attribute__((stdcall))

using namespace kp::test;

namespace {

struct THost {
  uint32_t Words[10] = {};
  void* Ops[20] = {};
  std::vector<float> Tables[6];
  std::vector<int32_t> Changed;  // parameter indexes told changed
};

THost* H(void* p) { return static_cast<THost*>(p); }
intptr_t STDCALL HostRequest(void*, int32_t, int32_t id, intptr_t, intptr_t) {
  if (id == 29) return reinterpret_cast<intptr_t>("menu host");
  return 0;
}
void STDCALL ParamChanged(void* h, int32_t, int32_t index, int32_t) { H(h)->Changed.push_back(index); }
void STDCALL ShowHint(void*, int32_t, const char*) {}
void STDCALL Lock(void*) {}
void STDCALL Unlock(void*) {}
int32_t STDCALL SongPos(void*) { return 0; }
void STDCALL Controller(void*, int32_t, int32_t, int32_t) {}

using TCreate = void*(STDCALL*)(void*, int32_t);
using TRequest = intptr_t(STDCALL*)(void*, int32_t, intptr_t, intptr_t);
using TDestroy = void(STDCALL*)(void*);

void* gInst = nullptr;
int gHidesAndDestroys = 0;
constexpr UINT kCloseEditor = WM_APP + 21, kHideEditor = WM_APP + 22;

void** Table(void* Inst) { return *reinterpret_cast<void***>(Inst); }
intptr_t Request(void* Inst, int32_t Id, intptr_t Value) {
  return reinterpret_cast<TRequest>(Table(Inst)[1])(Inst, Id, 0, Value);
}

LRESULT CALLBACK HostProc(HWND Wnd, UINT M, WPARAM W, LPARAM L) {
  if (M == kCloseEditor && gInst) {
    // What a host does when its editor window closes: hide, then destroy.
    Request(gInst, 0, 0);
    reinterpret_cast<TDestroy>(Table(gInst)[0])(gInst);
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
  THost Ho;
  Ho.Ops[0] = reinterpret_cast<void*>(HostRequest);
  Ho.Ops[1] = reinterpret_cast<void*>(ParamChanged);
  Ho.Ops[2] = reinterpret_cast<void*>(ShowHint);
  Ho.Ops[7] = reinterpret_cast<void*>(Lock);
  Ho.Ops[8] = reinterpret_cast<void*>(Unlock);
  Ho.Ops[16] = reinterpret_cast<void*>(SongPos);
  Ho.Ops[19] = reinterpret_cast<void*>(Controller);
  Ho.Words[0] = reinterpret_cast<uint32_t>(Ho.Ops);
  Ho.Words[3] = reinterpret_cast<uint32_t>(Wnd);
  for (int t = 0; t < 6; ++t) {
    Ho.Tables[t].assign(16384, 0.0f);
    Ho.Words[4 + t] = reinterpret_cast<uint32_t>(Ho.Tables[t].data());
  }
  POINT Shape = {203 + 159 + 26, 7 + 28 + 17};
  ClientToScreen(Wnd, &Shape);
  int WindowsBefore = -1;
  DWORD HandlesAfterFirst = 0, HandlesNow = 0;
  int Opened = 0;
  constexpr int kRounds = 100;
  for (int Round = 0; Round < kRounds; ++Round) {
    HMODULE Dll = LoadLibraryW(L"KestroPlug.dll");
    ASSERT_TRUE(Dll) << Round;
    auto Create = reinterpret_cast<TCreate>(reinterpret_cast<void*>(GetProcAddress(Dll, "CreatePlugInstance")));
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
    reinterpret_cast<TDestroy>(Table(gInst)[0])(gInst);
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
