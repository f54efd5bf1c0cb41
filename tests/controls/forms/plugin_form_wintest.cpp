// The plugin editor inside a host window, under the real window system:
// parenting, focus handed to the host, and wheel input (sent as real input)
// that never reaches the host through the editor.
#include <gtest/gtest.h>

#include "base/WinApi.h"
#include "controls/forms/PluginSupportForm.h"
#include "tests/common/WinInput_win.h"

using namespace kp;

namespace {

int g_hostWheels = 0;

LRESULT CALLBACK HostProc(HWND W, UINT Msg, WPARAM WP, LPARAM LP) {
  if (Msg == WM_MOUSEWHEEL) ++g_hostWheels;
  return DefWindowProcW(W, Msg, WP, LP);
}

struct HostFixture : ::testing::Test {
  static HWND Host;
  static void SetUpTestSuite() {
    WNDCLASSW C = {};
    C.lpfnWndProc = HostProc;
    C.hInstance = GetModuleHandleW(nullptr);
    C.lpszClassName = L"KpTestHost";
    RegisterClassW(&C);
    Host = CreateWindowExW(0, L"KpTestHost", L"host", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                           C.hInstance, nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(Host); }
  void SetUp() override {
    ASSERT_NE(Host, nullptr);
    SetForegroundWindow(Host);
    g_hostWheels = 0;
  }
  static void Pump(int Ms) { test::PumpFor(Ms); }
  // One notch of real wheel input with the cursor at (X, Y) on the screen.
  static void Wheel(int X, int Y) {
    SetCursorPos(X, Y);
    Pump(30);
    test::SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA));
    Pump(150);
  }
};
HWND HostFixture::Host = nullptr;

struct TEditor : TPluginSupportForm {
  explicit TEditor(TComponent* Owner) : TPluginSupportForm(Owner) { SetBounds(0, 0, 200, 100); }
  int Wheels = 0;
  bool DoMouseWheel(TShiftState, int32_t, TPoint) override {
    ++Wheels;
    return false;  // unhandled by the form itself
  }
};

struct TPlainForm : TForm {
  explicit TPlainForm(TComponent* Owner) : TForm(Owner) {
    SetBounds(0, 0, 200, 100);
    SetBorderStyle(TFormBorderStyle::bsNone);
  }
};

}  // namespace

TEST_F(HostFixture, EditorIsParentedShownAndWithdrawn) {
  TEditor* E = CreateForm<TEditor>(nullptr);
  SetEditorParent(E, AsHandle(Host));
  ASSERT_TRUE(E->HandleAllocated());
  HWND W = AsWin<HWND>(E->Handle());
  EXPECT_EQ(GetParent(W), Host);
  EXPECT_TRUE(IsWindowVisible(W));
  EXPECT_TRUE(GetWindowLongW(W, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(GetWindowLongW(W, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME));
  SetEditorParent(E, 0);
  EXPECT_FALSE(E->Visible());
  EXPECT_EQ(E->ParentWindow(), 0u);
  delete E;
}

TEST_F(HostFixture, FocusWithoutAnActiveControlGoesToTheHost) {
  TEditor* E = CreateForm<TEditor>(nullptr);
  SetEditorParent(E, AsHandle(Host));
  ::SetFocus(nullptr);
  E->SetFocus();
  EXPECT_EQ(GetFocus(), Host);
  // With an active control the framework focuses as usual.
  auto* Box = new TWinControl(E);
  Box->SetBounds(10, 10, 50, 20);
  Box->SetParent(E);
  E->ActiveControl = Box;
  E->SetFocus();
  EXPECT_EQ(GetFocus(), AsWin<HWND>(E->Handle()));
  delete E;
}

TEST_F(HostFixture, WheelOverTheEditorNeverReachesTheHost) {
  // First the plain framework form: its default passes the turn on, which
  // shows that the input arrives and what the editor must prevent.
  TPlainForm* P = CreateForm<TPlainForm>(nullptr);
  P->SetParentWindow(AsHandle(Host));
  P->Show();
  ::SetFocus(AsWin<HWND>(P->Handle()));
  Wheel(150, 150);
  const int PlainReached = g_hostWheels;
  delete P;
  EXPECT_GT(PlainReached, 0);

  g_hostWheels = 0;
  TEditor* E = CreateForm<TEditor>(nullptr);
  SetEditorParent(E, AsHandle(Host));
  ::SetFocus(AsWin<HWND>(E->Handle()));
  Wheel(150, 150);
  EXPECT_GT(E->Wheels, 0);
  EXPECT_EQ(g_hostWheels, 0);
  delete E;
}
