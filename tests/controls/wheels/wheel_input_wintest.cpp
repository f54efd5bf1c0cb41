// A knob in a real window driven by the system's own input (SendInput):
// a drag, a drag far longer than the screen that keeps going through the
// cursor wrap, a wheel notch and a middle click, each changing the value by
// exactly what the knob's rules say.
#include <gtest/gtest.h>

#include "base/WinApi.h"
#include "controls/wheels/CommonQuickControls.h"
#include "controls/wheels/RelativeDrag.h"
#include "framework/WinControl.h"

using namespace kp;

namespace {

// A top-level window that hands the wheel to the knob under the cursor.
class TWheelHost : public TWinControl {
  KP_MESSAGES();

 public:
  using TWinControl::TWinControl;
  void WMMouseWheel(TMessage& M) {
    const TPoint P = ScreenToClient(Point(PointX(M.LParam), PointY(M.LParam)));
    if (TControl* C = ControlAtPos(P, false)) M.Result = C->Perform(M.Msg, M.WParam, M.LParam);
  }
};

KP_BEGIN_MESSAGES(TWheelHost, TWinControl)
KP_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
KP_END_MESSAGES(TWheelHost, TWinControl)

void Pump() {
  for (int i = 0; i < 10; ++i) {
    MSG Msg;
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
    Sleep(5);
  }
}

void Send(DWORD Flags, LONG X = 0, LONG Y = 0, DWORD Data = 0) {
  INPUT In = {};
  In.type = INPUT_MOUSE;
  In.mi.dx = X;
  In.mi.dy = Y;
  In.mi.mouseData = Data;
  In.mi.dwFlags = Flags;
  ASSERT_EQ(SendInput(1, &In, sizeof(In)), 1u);
  Pump();
}

// The absolute input coordinate (0..65535 across the screen) that lands on
// pixel P of a screen Size pixels long. The system maps it back rounding
// down (P = A * Size / 65536), so A is rounded up; rounding to nearest
// lands one pixel short wherever the fraction is below one half, which
// depends on the screen's size.
LONG AbsoluteCoord(LONG P, LONG Size) { return LONG((int64_t(P) * 65536 + Size - 1) / Size); }

// Puts the cursor on a screen pixel through the input stream.
void MoveTo(TPoint P) {
  const LONG W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
  Send(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, AbsoluteCoord(P.X, W), AbsoluteCoord(P.Y, H));
}

TPoint Cursor() {
  POINT P;
  GetCursorPos(&P);
  return Point(P.x, P.y);
}

struct RealKnob : ::testing::Test {
  static TWheelHost* Host;
  static void SetUpTestSuite() {
    Host = new TWheelHost(nullptr);
    Host->SetBounds(100, 300, 300, 200);
    Host->HandleNeeded();
    HWND H = AsWin<HWND>(Host->Handle());
    ShowWindow(H, SW_SHOW);
    SetForegroundWindow(H);
    SetFocus(H);
    Pump();
  }
  static void TearDownTestSuite() {
    delete Host;
    Host = nullptr;
  }
  TComponent Owner{nullptr};
  TVectorWheel* K = nullptr;
  int Changes = 0, Releases = 0;
  void Changed(void*) { ++Changes; }
  void Released(void*) { ++Releases; }
  void SetUp() override {
    K = new TVectorWheel(&Owner);
    K->SetBounds(100, 80, 38, 38);
    K->SetParent(Host);
    K->OnChange = MakeNotify<&RealKnob::Changed>(this);
    K->OnRelease = MakeNotify<&RealKnob::Released>(this);
    K->SetValue(1000);
    MoveTo(Centre());
    ASSERT_EQ(Cursor().X, Centre().X);
    ASSERT_EQ(Cursor().Y, Centre().Y);
  }
  void TearDown() override { EXPECT_FALSE(RelativeDrag().Active()); }
  TPoint Centre() { return K->ClientToScreen(Point(19, 19)); }
};

TWheelHost* RealKnob::Host = nullptr;

}  // namespace

TEST_F(RealKnob, PressMoveReleaseTurnsByTwoValuesAPixel) {
  Send(MOUSEEVENTF_LEFTDOWN);
  ASSERT_EQ(K->DragState(), 1);
  for (int i = 1; i <= 5; ++i) MoveTo(Point(Centre().X, Centre().Y - 2 * i));
  EXPECT_EQ(K->Value(), 1020);
  MoveTo(Point(Centre().X + 30, Centre().Y - 6));  // sideways does nothing; 4 down
  EXPECT_EQ(K->Value(), 1012);
  Send(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(K->DragState(), 0);
  EXPECT_EQ(Releases, 1);
  EXPECT_EQ(Cursor().X, Centre().X);  // back where the press was
  EXPECT_EQ(Cursor().Y, Centre().Y);
}

TEST_F(RealKnob, ACursorWrapKeepsALongDragGoing) {
  K->SetMoveSpeed(16);  // one value a pixel
  Send(MOUSEEVENTF_LEFTDOWN);
  ASSERT_EQ(K->DragState(), 1);
  const int Screen = GetSystemMetrics(SM_CYSCREEN);
  int Travel = 0, Wraps = 0;
  for (int i = 0; i < 2 * Screen / 25; ++i) {
    const TPoint Was = Cursor();
    MoveTo(Point(Was.X, Was.Y - 25));
    Travel += 25;
    if (Cursor().Y > Was.Y) ++Wraps;
  }
  EXPECT_GE(Wraps, 1);
  EXPECT_EQ(K->Value(), 1000 + Travel);
  Send(MOUSEEVENTF_LEFTUP);
  EXPECT_EQ(Cursor().Y, Centre().Y);
}

TEST_F(RealKnob, AWheelNotchAndAMiddleClick) {
  K->SetMoveSpeed(4096);
  K->SetValue(32768);
  Send(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA);
  EXPECT_EQ(K->Value(), 34816);
  EXPECT_EQ(Releases, 1);
  Send(MOUSEEVENTF_WHEEL, 0, 0, DWORD(-WHEEL_DELTA));
  Send(MOUSEEVENTF_WHEEL, 0, 0, DWORD(-WHEEL_DELTA));
  EXPECT_EQ(K->Value(), 30720);
  EXPECT_EQ(Releases, 3);

  K->SetDefaultValue(300);
  Send(MOUSEEVENTF_MIDDLEDOWN);
  Send(MOUSEEVENTF_MIDDLEUP);
  EXPECT_EQ(K->Value(), 300);
  EXPECT_EQ(Releases, 4);
  EXPECT_EQ(K->DragState(), 0);
}
