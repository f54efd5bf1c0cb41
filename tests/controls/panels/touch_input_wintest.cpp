// Touch and gestures under the real window system: the messages a touch
// screen sends (WM_GESTURENOTIFY, WM_GESTURE, WM_TOUCH, the tablet's
// gesture status query) sent to an editor form, with its knob and a
// scrollable panel on it. The system offers no way to make the gesture and
// touch handles such messages carry, so the test installs readers for its
// own handles; everything from the window procedure on is the real path.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "base/WinApi.h"
#include "controls/base/QuickTouch.h"
#include "controls/base/QuickTouchPlatform.h"
#include "controls/forms/PluginSupportForm.h"
#include "controls/panels/VectorPanel.h"
#include "controls/wheels/VectorWheel.h"
#include "tests/common/TestFonts.h"

using namespace kp;

namespace {

constexpr double M_PI = 3.14159265358979323846;

auto* const gFonts = ::testing::AddGlobalTestEnvironment(new kp::test::ControlFonts);

// The test's handles: an index into these records.
std::vector<TRawGesture> g_gestures;
std::vector<std::vector<TRawTouchPoint>> g_touches;
TInteractiveGestures g_configured = 0;
int g_configures = 0;

bool ReadGesture(intptr H, TRawGesture& Out) {
  if (H <= 0 || size_t(H) > g_gestures.size()) return false;
  Out = g_gestures[size_t(H) - 1];
  return true;
}
bool ReadTouches(uintptr, intptr H, std::vector<TRawTouchPoint>& Out) {
  if (H <= 0 || size_t(H) > g_touches.size()) return false;
  Out = g_touches[size_t(H) - 1];
  return true;
}
void Configure(THandle, TInteractiveGestures G, TInteractiveGestureOptions) {
  g_configured = G;
  ++g_configures;
}
// The notify record is read by the system's own reader.
const touch::TReaders kReaders = {&ReadGesture, &ReadTouches, nullptr, &Configure};

uint64_t RotateArgument(double Radians) {
  return static_cast<uint64_t>(std::lround((Radians + 2 * M_PI) / (4 * M_PI) * 65535.0));
}

struct TEditor : TPluginSupportForm {
  explicit TEditor(TComponent* Owner) : TPluginSupportForm(Owner) { SetBounds(0, 0, 400, 260); }
};

struct TouchInput : ::testing::Test {
  static HWND Host;
  static void SetUpTestSuite() {
    WNDCLASSW C = {};
    C.lpfnWndProc = DefWindowProcW;
    C.hInstance = GetModuleHandleW(nullptr);
    C.lpszClassName = L"KpTouchHost";
    RegisterClassW(&C);
    Host = CreateWindowExW(0, L"KpTouchHost", L"host", WS_POPUP | WS_VISIBLE, 40, 40, 400, 260, nullptr, nullptr,
                           C.hInstance, nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(Host); }

  TEditor* E = nullptr;
  TVectorWheel* Knob = nullptr;
  TVectorWheel* Twin = nullptr;  // not on the form: turned by hand for the expected values
  TVectorPanel* P = nullptr;
  int Releases = 0;
  void Released(void*) { ++Releases; }

  TVectorWheel* MakeKnob(TComponent* Owner) {
    auto* K = new TVectorWheel(Owner);
    K->SetBounds(20, 20, 40, 40);
    K->SetDefaultValue(1000);
    K->SetValue(20000);
    return K;
  }
  void SetUp() override {
    ASSERT_NE(Host, nullptr);
    touch::SetReaders(&kReaders);
    g_gestures.clear();
    g_touches.clear();
    g_configured = 0;
    g_configures = 0;
    E = CreateForm<TEditor>(nullptr);
    Knob = MakeKnob(E);
    Knob->SetParent(E);
    Knob->OnRelease = MakeNotify<&TouchInput::Released>(this);
    Twin = MakeKnob(E);
    Twin->SetParent(E);
    Twin->SetBounds(300, 200, 40, 40);
    P = new TVectorPanel(E);
    P->SetBounds(150, 20, 200, 150);
    P->SetScrollOptions(sbScrollChildren | sbPan);
    P->SetParent(E);
    auto* Tall = new TVectorPanel(E);
    Tall->SetBounds(0, 0, 100, 600);
    Tall->SetParent(P);
    SetEditorParent(E, AsHandle(Host));
  }
  void TearDown() override {
    delete E;
    touch::SetReaders(nullptr);
  }
  HWND Form() { return AsWin<HWND>(E->Handle()); }
  LRESULT Gesture(int32_t Id, uint32_t Flags, TPoint Screen, uint64_t Args) {
    g_gestures.push_back({Id, Flags, Screen, Args, 0});
    return SendMessageW(Form(), WM_GESTURE, Id, static_cast<LPARAM>(g_gestures.size()));
  }
  void Touches(std::vector<TRawTouchPoint> Points) {
    g_touches.push_back(std::move(Points));
    SendMessageW(Form(), WM_TOUCH, g_touches.back().size(), static_cast<LPARAM>(g_touches.size()));
  }
  static TRawTouchPoint Contact(uint32_t Id, uint32_t Flags, TPoint Screen) {
    return {Screen.X * 100, Screen.Y * 100, Id, Flags};
  }
  TPoint KnobCentre() const { return Knob->ClientToScreen(Point(20, 20)); }
};
HWND TouchInput::Host = nullptr;

}  // namespace

TEST_F(TouchInput, BeforeAGestureTheWindowTakesWhatTheControlUnderTheFingerTakes) {
  const struct {
    const char* Name;
    TPoint Screen;
    TInteractiveGestures Want;
  } Rows[] = {
      {"knob", KnobCentre(), igZoom | igRotate | igTwoFingerTap | igPressAndTap},
      {"panel", P->ClientToScreen(Point(150, 100)), igPan | igPressAndTap},
      {"form", E->ClientToScreen(Point(100, 200)), igPressAndTap},
  };
  for (const auto& R : Rows) {
    GESTURENOTIFYSTRUCT N = {};
    N.cbSize = sizeof N;
    N.hwndTarget = Form();
    N.ptsLocation.x = static_cast<SHORT>(R.Screen.X);
    N.ptsLocation.y = static_cast<SHORT>(R.Screen.Y);
    const int Before = g_configures;
    SendMessageW(Form(), WM_GESTURENOTIFY, 0, reinterpret_cast<LPARAM>(&N));
    EXPECT_EQ(g_configures, Before + 1) << R.Name;
    EXPECT_EQ(g_configured, R.Want) << R.Name;
  }
  // Press and hold stays on for the knob (its tablet options say so).
  const TPoint K = KnobCentre();
  const LRESULT Flags = SendMessageW(Form(), 0x02CC, 0, MAKELPARAM(K.X, K.Y));
  EXPECT_EQ(Flags & 1, 0);
}

TEST_F(TouchInput, ZoomRotateAndTwoFingerTapTurnAndResetTheKnob) {
  const TPoint At = KnobCentre();
  // Zoom: the fingers 60 pixels further apart turn the knob by 30.
  Gesture(kGestureZoom, kGestureBegin, At, 100);
  EXPECT_TRUE(Knob->Pressed());
  Gesture(kGestureZoom, 0, At, 130);
  Gesture(kGestureZoom, kGestureEnd, At, 160);
  EXPECT_FALSE(Knob->Pressed());
  Twin->BeginDrag();
  Twin->MoveBy(0, 15);
  Twin->MoveBy(0, 15);
  EXPECT_EQ(Knob->Value(), Twin->Value());
  EXPECT_GT(Knob->Value(), 20000);
  EXPECT_EQ(Releases, 1);
  // Rotate: a quarter turn to the right (negative) turns it up by 64 per radian.
  const int32_t Before = Knob->Value();
  Gesture(kGestureRotate, kGestureBegin, At, RotateArgument(0));
  Gesture(kGestureRotate, kGestureEnd, At, RotateArgument(-M_PI / 4));
  Twin->BeginDrag();
  Twin->MoveBy(0, (0 - (RotateArgument(-M_PI / 4) / 65535.0 * 4 * M_PI - 2 * M_PI)) * 64);
  EXPECT_EQ(Knob->Value(), Twin->Value());
  EXPECT_GT(Knob->Value(), Before);
  EXPECT_EQ(Releases, 2);
  // Two fingers tapped: back to the default.
  EXPECT_EQ(Gesture(kGestureTwoFingerTap, kGestureBegin | kGestureEnd, At, 40), 0);
  EXPECT_EQ(Knob->Value(), 1000);
  // Away from the knob the knob is not touched.
  Knob->SetValue(5000);
  Gesture(kGestureTwoFingerTap, kGestureBegin | kGestureEnd, E->ClientToScreen(Point(100, 200)), 40);
  EXPECT_EQ(Knob->Value(), 5000);
}

TEST_F(TouchInput, AFingerDragsTheKnobWithSidewaysDamping) {
  const TPoint At = KnobCentre();
  // Straight up by 20: Main = 20 * 2 / scale; then 30 to the side as well.
  Touches({Contact(7, kTouchDown, At)});
  EXPECT_TRUE(Knob->Pressed());
  Touches({Contact(7, kTouchMove, Point(At.X, At.Y - 20))});
  Touches({Contact(7, kTouchMove, Point(At.X + 30, At.Y - 40))});
  Touches({Contact(7, kTouchUp, Point(At.X + 30, At.Y - 40))});
  EXPECT_FALSE(Knob->Pressed());
  EXPECT_EQ(Releases, 1);
  TTouchInfo T;
  T.Phase = tpStart;
  T.X = 20;
  T.Y = 20;
  Twin->DoTouch(T);
  T.Phase = tpMove;
  T.Y = 0;
  Twin->DoTouch(T);
  T.X = 50;
  T.Y = -20;
  T.PerpendicularDistance = 30;
  Twin->DoTouch(T);
  T.Phase = tpEnd;
  Twin->DoTouch(T);
  EXPECT_EQ(Knob->Value(), Twin->Value());
  // Damped: less than the same travel straight up.
  const int32_t Damped = Knob->Value() - 20000;
  Knob->SetValue(20000);
  Touches({Contact(8, kTouchDown, At)});
  Touches({Contact(8, kTouchMove, Point(At.X, At.Y - 20))});
  Touches({Contact(8, kTouchMove, Point(At.X, At.Y - 40))});
  Touches({Contact(8, kTouchUp, Point(At.X, At.Y - 40))});
  EXPECT_GT(Knob->Value() - 20000, Damped);
  EXPECT_GT(Damped, 0);
}

TEST_F(TouchInput, PanningByGestureAndByTouchScrollsThePanel) {
  ASSERT_GT(P->ScrollRange(false), 100);
  const TPoint At = P->ClientToScreen(Point(150, 120));
  Gesture(kGesturePan, kGestureBegin, At, 0);
  Gesture(kGesturePan, 0, Point(At.X, At.Y - 30), 0);
  EXPECT_EQ(P->VPos(), 30);
  Gesture(kGesturePan, kGestureEnd, Point(At.X, At.Y - 50), 0);
  EXPECT_EQ(P->VPos(), 50);
  EXPECT_FALSE(P->Panning());
  // The engine's own contacts pan it the same way.
  Touches({Contact(3, kTouchDown, At)});
  Touches({Contact(3, kTouchMove, Point(At.X, At.Y - 25))});
  EXPECT_EQ(P->VPos(), 75);
  Touches({Contact(3, kTouchUp, Point(At.X, At.Y - 25))});
  EXPECT_FALSE(P->Panning());
  // Without sbPan the gesture goes on to the form (and is not taken).
  P->SetScrollOptions(sbScrollChildren);
  EXPECT_NE(Gesture(kGesturePan, kGestureBegin, At, 0), 1);
  Gesture(kGesturePan, kGestureEnd, Point(At.X, At.Y - 50), 0);
  EXPECT_EQ(P->VPos(), 75);
}
