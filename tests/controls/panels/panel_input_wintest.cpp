// A scrollable, collapsible panel on a plugin editor form under the real
// window system, driven by real input (SendInput): a wheel notch over the
// panel scrolls it on the font cache's animation clock, a drag on its bar's
// handle moves it, and clicks on the chevron close and open it.
#include <gtest/gtest.h>

#include "base/WinApi.h"
#include "controls/forms/PluginSupportForm.h"
#include "controls/panels/QuickScrollBoxScroller.h"
#include "controls/panels/VectorPanel.h"
#include "tests/common/TestFonts.h"
#include "tests/common/WinInput_win.h"

using namespace kp;

namespace {

auto* const gFonts = ::testing::AddGlobalTestEnvironment(new kp::test::ControlFonts);

void Pump(int Ms) { test::PumpFor(Ms); }

// Pumps until Done holds or the time is up; whether it held.
template <typename F>
bool PumpUntil(F Done, int Ms = 3000) {
  return test::PumpUntil(Done, DWORD(Ms));
}

void Mouse(DWORD Flags, TPoint Screen, DWORD Data = 0) {
  test::SendMouse(Flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, test::AbsoluteX(Screen.X), test::AbsoluteY(Screen.Y), Data);
  Pump(40);
}

struct TEditor : TPluginSupportForm {
  explicit TEditor(TComponent* Owner) : TPluginSupportForm(Owner) {
    SetBounds(0, 0, 360, 260);
    SetColor(0x3B3731);
  }
};

struct PanelInput : ::testing::Test {
  static HWND Host;
  static void SetUpTestSuite() {
    WNDCLASSW C = {};
    C.lpfnWndProc = DefWindowProcW;
    C.hInstance = GetModuleHandleW(nullptr);
    C.lpszClassName = L"KpPanelHost";
    RegisterClassW(&C);
    Host = CreateWindowExW(0, L"KpPanelHost", L"host", WS_POPUP | WS_VISIBLE, 60, 60, 360, 260, nullptr, nullptr,
                           C.hInstance, nullptr);
  }
  static void TearDownTestSuite() { DestroyWindow(Host); }

  TEditor* E = nullptr;
  TVectorPanel* P = nullptr;
  TVectorPanel* Tall = nullptr;
  void SetUp() override {
    ASSERT_NE(Host, nullptr);
    E = CreateForm<TEditor>(nullptr);
    P = new TVectorPanel(E);
    P->SetBounds(20, 30, 200, 150);
    P->SetColor(4209718);
    P->SetStyle(psSober);
    P->SetBorderStyle(bsOpaqueSingle);
    P->SetScrollOptions(sbScrollChildren | sbAutoPadding | sbCollapsible);
    P->QuickFont().SetName("P_TitleBar");
    P->SetCaption(u"Peak");
    P->SetParent(E);
    Tall = new TVectorPanel(E);
    Tall->SetBounds(10, 30, 120, 1000);
    Tall->SetColor(0x406080);
    Tall->SetParent(P);
    SetEditorParent(E, AsHandle(Host));
    SetForegroundWindow(Host);
    ::SetFocus(AsWin<HWND>(E->Handle()));
    Pump(50);
  }
  void TearDown() override {
    Mouse(MOUSEEVENTF_LEFTUP, Point(5, 5));
    delete E;
  }
};
HWND PanelInput::Host = nullptr;

}  // namespace

TEST_F(PanelInput, AWheelNotchOverThePanelScrollsIt) {
  ASSERT_TRUE(P->ScrollerShown(false));
  const int32_t Top = Tall->Top();
  Mouse(0, P->ClientToScreen(Point(100, 100)));
  Mouse(MOUSEEVENTF_WHEEL, P->ClientToScreen(Point(100, 100)), static_cast<DWORD>(-WHEEL_DELTA));
  const int32_t Want = 3 * P->ScrollLine(false);
  EXPECT_TRUE(PumpUntil([&] { return P->VPos() == Want && !P->ScrollMoving(); })) << "VPos " << P->VPos();
  EXPECT_EQ(Tall->Top(), Top - Want);
  // Up again, back to the top.
  Mouse(MOUSEEVENTF_WHEEL, P->ClientToScreen(Point(100, 100)), static_cast<DWORD>(WHEEL_DELTA));
  EXPECT_TRUE(PumpUntil([&] { return P->VPos() == 0 && !P->ScrollMoving(); })) << "VPos " << P->VPos();
}

TEST_F(PanelInput, ADragOnTheBarsHandleMovesThePanel) {
  TQuickScrollBoxScroller* S = P->VScroller();
  ASSERT_NE(S, nullptr);
  const TScrollerParts Parts = S->Parts();
  const TPoint Grab = S->ClientToScreen(Point(S->Width() / 2, (Parts.Handle.Top + Parts.Handle.Bottom) / 2));
  Mouse(0, Grab);
  Mouse(MOUSEEVENTF_LEFTDOWN, Grab);
  Mouse(0, Point(Grab.X, Grab.Y + 20));
  Mouse(0, Point(Grab.X + 30, Grab.Y + 40));  // sideways does not matter
  const int32_t Want = ScrollerPosForDrag(Parts, false, P->ScrollRange(false), 0, 40);
  EXPECT_GT(Want, 40);
  EXPECT_EQ(P->VPos(), Want);
  Mouse(MOUSEEVENTF_LEFTUP, Point(Grab.X + 30, Grab.Y + 40));
  EXPECT_EQ(P->VPos(), Want);
  // A press in the track below the handle moves a page.
  const TScrollerParts After = S->Parts();
  const TPoint Below = S->ClientToScreen(Point(S->Width() / 2, After.Handle.Bottom + 4));
  Mouse(0, Below);
  Mouse(MOUSEEVENTF_LEFTDOWN, Below);
  Mouse(MOUSEEVENTF_LEFTUP, Below);
  EXPECT_TRUE(PumpUntil([&] { return !P->ScrollMoving(); }));
  EXPECT_EQ(P->VPos(), Want + P->ScrollPage(false));
}

TEST_F(PanelInput, ClicksOnTheChevronCloseAndOpenThePanel) {
  const TRect C = P->ChevronRect();
  ASSERT_FALSE(C.IsEmpty());
  const TPoint At = P->ClientToScreen(Point((C.Left + C.Right) / 2, (C.Top + C.Bottom) / 2));
  Mouse(0, At);
  Mouse(MOUSEEVENTF_LEFTDOWN, At);
  Mouse(MOUSEEVENTF_LEFTUP, At);
  EXPECT_TRUE(P->Collapsed());
  EXPECT_TRUE(PumpUntil([&] { return P->Height() == P->CaptionRect().Bottom; })) << "height " << P->Height();
  EXPECT_FALSE(Tall->Visible());
  Mouse(MOUSEEVENTF_LEFTDOWN, At);
  Mouse(MOUSEEVENTF_LEFTUP, At);
  EXPECT_FALSE(P->Collapsed());
  EXPECT_TRUE(PumpUntil([&] { return P->Height() == 150; })) << "height " << P->Height();
  EXPECT_TRUE(Tall->Visible());
}

// On the screen, a windowed child that a collapse has lifted past the tab's
// bottom shows below the tab and nowhere in its band.
TEST_F(PanelInput, AChildLiftedByTheCollapseStaysUnderTheTabOnScreen) {
  P->ShowCollapseAt(0.5f);
  const int32_t Band = P->CaptionRect().Bottom;
  ASSERT_LT(Tall->Top(), Band - 4) << "the child has risen into the band";
  ASSERT_TRUE(Tall->Visible());
  Pump(150);
  const TPoint O = P->ClientToScreen(Point(0, 0));
  HDC Screen = GetDC(nullptr);
  auto Count = [&](int32_t From, int32_t To) {
    int32_t N = 0;
    for (int32_t y = From; y < To; ++y)
      for (int32_t x = Tall->Left() + 2; x < Tall->Left() + Tall->Width() - 2; ++x)
        N += (GetPixel(Screen, O.X + x, O.Y + y) & 0xFFFFFF) == 0x406080;
    return N;
  };
  const int32_t InBand = Count(0, Band), Below = Count(Band, Band + 6);
  ReleaseDC(nullptr, Screen);
  EXPECT_EQ(InBand, 0);
  EXPECT_GT(Below, 0) << "the child shows below the tab";
}
