// The editor's shape selector with its list open, driven through the DLL as
// a host drives it: a real press on the selector opens the list, and while
// it is open the host, from its own window's message, hides the editor and
// destroys the instance, destroys the instance alone, destroys its window,
// or hides the editor alone. Each time the list closes, its loop returns,
// nothing of the plugin stays on screen and the host window still answers.
// Also: press, drag and release on the selector chooses a shape and tells
// the host once.
#include <gtest/gtest.h>

#include <cmath>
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
constexpr UINT kCloseEditor = WM_APP + 21, kHideEditor = WM_APP + 22, kDestroyOnly = WM_APP + 23,
               kDestroyHost = WM_APP + 24;

LRESULT CALLBACK HostProc(HWND Wnd, UINT M, WPARAM W, LPARAM L) {
  if (M == kCloseEditor && gInst) {
    // What a host does when its editor window closes: hide, then destroy.
    Request(gInst, 0, 0);
    Destroy(gInst);
    gInst = nullptr;
    ++gHidesAndDestroys;
    return 0;
  }
  if (M == kDestroyOnly && gInst) {
    Destroy(gInst);
    gInst = nullptr;
    ++gHidesAndDestroys;
    return 0;
  }
  if (M == kDestroyHost) {
    DestroyWindow(Wnd);
    return 0;
  }
  if (M == kHideEditor && gInst) {
    Request(gInst, 0, 0);
    return 0;
  }
  return DefWindowProcW(Wnd, M, W, L);
}

BOOL CALLBACK FindList(HWND W, LPARAM L) {
  DWORD Pid = 0;
  GetWindowThreadProcessId(W, &Pid);
  if (Pid == GetCurrentProcessId() && IsWindowVisible(W) && (GetWindowLongW(W, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
    *reinterpret_cast<HWND*>(L) = W;
  return TRUE;
}

class ShapeListInPlugin : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Dll = LoadLibraryW(L"KestroPlug.dll");
    ASSERT_NE(Dll, nullptr);
    Create = CreateOf(Dll);
    WNDCLASSW C = {};
    C.lpfnWndProc = HostProc;
    C.hInstance = GetModuleHandleW(nullptr);
    C.lpszClassName = L"ShapeListTestHost";
    RegisterClassW(&C);
  }
  void SetUp() override {
    ASSERT_NE(Create, nullptr);
    Wnd = CreateWindowExW(0, L"ShapeListTestHost", L"host", WS_POPUP | WS_VISIBLE, 100, 100, 560, 260, nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
    Ho.Name = "menu host";
    InitRawHost(Ho, Wnd);
    for (auto& T : Ho.Tables)
      for (int i = 0; i < 16384; ++i) T[i] = std::sin(6.2831853f * i / 16384);
    gInst = Create(&Ho, 5);
    ASSERT_NE(gInst, nullptr);
    Request(gInst, 0, reinterpret_cast<intptr_t>(Wnd));
    SetForegroundWindow(Wnd);
    Pump(300);
  }
  void TearDown() override {
    if (gInst) {
      Request(gInst, 0, 0);
      Destroy(gInst);
      gInst = nullptr;
    }
    if (Wnd) DestroyWindow(Wnd);
    Pump(50);
  }
  // The selector's centre on screen (the editor at 96 PPI: the LFO panel at
  // 203, 7 and the selector at 159, 28 in it, 52 x 34).
  POINT ShapeCentre() const {
    POINT P = {203 + 159 + 26, 7 + 28 + 17};
    ClientToScreen(Wnd, &P);
    return P;
  }
  // Runs Script on a second thread while this one serves messages.
  template <class F>
  void ServeWhile(F Script) {
    std::atomic<bool> Done{false};
    std::thread T([&] {
      Script();
      Done = true;
    });
    for (int i = 0; i < 600 && !Done; ++i) Pump(10);
    T.join();
    Pump(100);
  }
  static HMODULE Dll;
  static RawCreate Create;
  RawHost Ho;
  HWND Wnd = nullptr;
};
HMODULE ShapeListInPlugin::Dll = nullptr;
RawCreate ShapeListInPlugin::Create = nullptr;

TEST_F(ShapeListInPlugin, TheHostClosingTheEditorWhileTheListIsOpenEndsItSafely) {
  bool Opened = false;
  gHidesAndDestroys = 0;
  ServeWhile([&] {
    const POINT P = ShapeCentre();
    Click(P.x, P.y);
    // The list is a window of its own beside the host's.
    Opened = WaitFor([] { return VisibleWindowsOfProcess() >= 2; });
    if (!Opened) return;
    PostMessageW(Wnd, kCloseEditor, 0, 0);
    WaitFor([] { return gHidesAndDestroys == 1 && VisibleWindowsOfProcess() == 1; });
  });
  ASSERT_TRUE(Opened) << "the press did not open the list";
  EXPECT_EQ(gHidesAndDestroys, 1);
  EXPECT_EQ(VisibleWindowsOfProcess(), 1) << "only the host's window is left";
  DWORD_PTR Answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(Wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &Answer)) << "the host answers";
}

TEST_F(ShapeListInPlugin, TheInstanceDestroyedWhileTheListIsOpenEndsItSafely) {
  bool Opened = false;
  gHidesAndDestroys = 0;
  ServeWhile([&] {
    const POINT P = ShapeCentre();
    Click(P.x, P.y);
    Opened = WaitFor([] { return VisibleWindowsOfProcess() >= 2; });
    if (!Opened) return;
    PostMessageW(Wnd, kDestroyOnly, 0, 0);
    WaitFor([] { return gHidesAndDestroys == 1 && VisibleWindowsOfProcess() == 1; });
  });
  ASSERT_TRUE(Opened);
  EXPECT_EQ(gHidesAndDestroys, 1);
  EXPECT_EQ(VisibleWindowsOfProcess(), 1) << "only the host's window is left";
  DWORD_PTR Answer = 0;
  EXPECT_TRUE(SendMessageTimeoutW(Wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &Answer)) << "the host answers";
  // The editor can be made and shown again.
  gInst = Create(&Ho, 6);
  ASSERT_NE(gInst, nullptr);
  Request(gInst, 0, reinterpret_cast<intptr_t>(Wnd));
  Pump(200);
  EXPECT_EQ(VisibleWindowsOfProcess(), 1);
}

TEST_F(ShapeListInPlugin, TheHostWindowDestroyedWhileTheListIsOpenEndsIt) {
  bool Opened = false, Closed = false;
  ServeWhile([&] {
    const POINT P = ShapeCentre();
    Click(P.x, P.y);
    Opened = WaitFor([] { return VisibleWindowsOfProcess() >= 2; });
    if (!Opened) return;
    PostMessageW(Wnd, kDestroyHost, 0, 0);
    Closed = WaitFor([] { return VisibleWindowsOfProcess() == 0; });
  });
  ASSERT_TRUE(Opened);
  EXPECT_TRUE(Closed) << "a window of the list stayed on screen";
  EXPECT_FALSE(IsWindow(Wnd));
  Wnd = nullptr;
}

TEST_F(ShapeListInPlugin, HidingTheEditorAloneClosesTheList) {
  bool Opened = false, Closed = false;
  ServeWhile([&] {
    const POINT P = ShapeCentre();
    Click(P.x, P.y);
    Opened = WaitFor([] { return VisibleWindowsOfProcess() >= 2; });
    if (!Opened) return;
    // The host hides the editor from a message of its own.
    PostMessageW(Wnd, kHideEditor, 0, 0);
    Closed = WaitFor([] { return VisibleWindowsOfProcess() == 1; });
  });
  ASSERT_TRUE(Opened);
  EXPECT_TRUE(Closed) << "the list stayed open over a hidden editor";
}

TEST_F(ShapeListInPlugin, PressDragReleaseChoosesAShapeAndTellsTheHostOnce) {
  bool Opened = false;
  ServeWhile([&] {
    const POINT P = ShapeCentre();
    MoveTo(P.x, P.y);
    Button(true);
    Opened = WaitFor([] { return VisibleWindowsOfProcess() >= 2; });
    if (!Opened) {
      Button(false);
      return;
    }
    // The list opens below the selector; its third row is "Square".
    HWND List = nullptr;
    EnumWindows(&FindList, reinterpret_cast<LPARAM>(&List));
    RECT R = {};
    GetWindowRect(List, &R);
    const int Rows = 5, RowH = (R.bottom - R.top) / Rows;
    const int Y = R.top + RowH * 2 + RowH / 2;
    MoveTo((R.left + R.right) / 2, (P.y + Y) / 2);
    MoveTo((R.left + R.right) / 2, Y);
    Button(false);
    WaitFor([] { return VisibleWindowsOfProcess() == 1; });
  });
  ASSERT_TRUE(Opened);
  EXPECT_EQ(VisibleWindowsOfProcess(), 1);
  int Told = 0;
  for (int32_t I : Ho.Changed) Told += I == 8;
  EXPECT_EQ(Told, 1) << "the shape parameter is told once";
}

}  // namespace
