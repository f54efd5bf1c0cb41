// The host closes the editor while the user still holds the mouse button on
// it, driven as a host does (the export and the raw table) and by real input
// (SendInput): request 0 with 0, then the instance destroyed, with the
// button still down on a knob in the middle of a drag, or on the Mute
// switch. The process lives on, the knob's drag ended (cursor shown again,
// back where the press was), nothing reaches the host after the close, no
// window keeps the mouse, and the release that comes afterwards goes
// nowhere harmful.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/WinApi.h"
#include "tests/common/RawPluginHost_win.h"
#include "tests/common/WinInput_win.h"

namespace {

using kp::test::Destroy;
using kp::test::PumpFor;
using kp::test::RawCreate;
using kp::test::RawHost;
using kp::test::Request;

// A button event through the input stream, then what it causes handled.
void Send(DWORD Flags) {
  kp::test::SendMouse(Flags);
  PumpFor(40);
}

// The cursor to a screen pixel through the input stream, likewise.
void MoveTo(POINT P) {
  kp::test::SendMouseAt(kp::Point(P.x, P.y));
  PumpFor(40);
}

// The cursor's show count: 0 when shown as at the start.
int CursorCount() {
  const int C = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  return C;
}

LRESULT CALLBACK HostProc(HWND W, UINT Msg, WPARAM WP, LPARAM LP) { return DefWindowProcW(W, Msg, WP, LP); }

struct CloseMidGesture : ::testing::Test {
  static HMODULE Dll;
  static RawCreate Create;
  static HWND Window;
  static void SetUpTestSuite() {
    Dll = LoadLibraryW(L"KestroPlug.dll");
    ASSERT_NE(Dll, nullptr);
    Create = kp::test::CreateOf(Dll);
    WNDCLASSW C = {};
    C.lpfnWndProc = HostProc;
    C.hInstance = GetModuleHandleW(nullptr);
    C.lpszClassName = L"KpGestureHost";
    RegisterClassW(&C);
    Window = CreateWindowExW(0, L"KpGestureHost", L"host", WS_POPUP | WS_VISIBLE, 100, 100, 700, 400, nullptr,
                             nullptr, C.hInstance, nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(Window); }
};
HMODULE CloseMidGesture::Dll = nullptr;
RawCreate CloseMidGesture::Create = nullptr;
HWND CloseMidGesture::Window = nullptr;

}  // namespace

TEST_F(CloseMidGesture, RequestZeroThenDestroyWhileTheButtonIsHeld) {
  ASSERT_NE(Create, nullptr);
  ASSERT_NE(Window, nullptr);
  struct Case {
    const char* Name;
    POINT At96;  // in the editor's 96 PPI layout
    bool Drag;
  } const Cases[] = {
      {"LFO amount knob", {203 + 52 + 19, 7 + 26 + 19}, true},
      {"Mute switch", {461 + 50, 184 + 11}, false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    RawHost h;
    h.Name = "gesture host";
    kp::test::InitRawHost(h);
    void* Inst = Create(&h, 7);
    ASSERT_NE(Inst, nullptr);
    Request(Inst, 0, 0, reinterpret_cast<intptr_t>(Window));
    HWND Editor = GetWindow(Window, GW_CHILD);
    ASSERT_NE(Editor, nullptr);
    SetForegroundWindow(Window);
    PumpFor(100);
    POINT O = {0, 0};
    ClientToScreen(Editor, &O);
    const int Dpi = GetDeviceCaps(GetDC(nullptr), LOGPIXELSY);
    const POINT At = {O.x + c.At96.x * Dpi / 96, O.y + c.At96.y * Dpi / 96};
    MoveTo(At);
    POINT Pressed;
    GetCursorPos(&Pressed);
    Send(MOUSEEVENTF_LEFTDOWN);
    if (c.Drag) {
      for (int i = 1; i <= 5; ++i) MoveTo({At.x, At.y - i * 4});
      EXPECT_FALSE(h.Changed.empty()) << "the drag reached the host";
      EXPECT_LT(CursorCount(), 0) << "the cursor hides during the drag";
    }
    const size_t Before = h.Changed.size();
    Request(Inst, 0, 0, 0);
    PumpFor(50);
    Destroy(Inst);
    PumpFor(50);
    EXPECT_EQ(h.Changed.size(), Before) << "nothing reaches the host after the close";
    EXPECT_EQ(CursorCount(), 0) << "the cursor is shown again";
    POINT Now;
    GetCursorPos(&Now);
    EXPECT_EQ(Now.x, Pressed.x);
    EXPECT_EQ(Now.y, Pressed.y) << "the cursor is back where the press was";
    EXPECT_EQ(GetCapture(), nullptr) << "no window keeps the mouse";
    Send(MOUSEEVENTF_LEFTUP);
    PumpFor(100);
    EXPECT_EQ(h.Changed.size(), Before);
  }
}
