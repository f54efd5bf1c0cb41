// The tab selector's tabs under real input (SendInput): the mouse over a
// tab lights it up on the animation clock and makes the sheet's hint the
// application's hint; a press on another tab makes its sheet active.
#include <gtest/gtest.h>

#include "base/WinApi.h"
#include "controls/forms/PluginSupportForm.h"
#include "controls/panels/QuickTabSelector.h"
#include "framework/Application.h"
#include "tests/common/TestFonts.h"
#include "tests/common/WinInput_win.h"

using namespace kp;

namespace {

auto* const gFonts = ::testing::AddGlobalTestEnvironment(new kp::test::ControlFonts);

// Drains the queue for at least Ms milliseconds, with the application's
// idle step after each round (it shows the hint of what the mouse is over).
void Pump(int Ms) {
  const DWORD End = GetTickCount() + Ms;
  do {
    test::DrainMessages();
    Application().DoIdle();
    Sleep(5);
  } while (GetTickCount() < End);
}

template <typename F>
bool PumpUntil(F Done, int Ms = 3000) {
  const DWORD End = GetTickCount() + Ms;
  while (!Done()) {
    if (GetTickCount() > End) return false;
    Pump(10);
  }
  return true;
}

void Mouse(DWORD Flags, TPoint Screen) {
  test::SendMouseAt(Screen, Flags);
  Pump(40);
}

struct TEditor : TPluginSupportForm {
  explicit TEditor(TComponent* Owner) : TPluginSupportForm(Owner) { SetBounds(0, 0, 360, 200); }
};

}  // namespace

TEST(TabInput, HoverLightsATabAndShowsItsHintAndAPressSelects) {
  WNDCLASSW C = {};
  C.lpfnWndProc = DefWindowProcW;
  C.hInstance = GetModuleHandleW(nullptr);
  C.lpszClassName = L"KpTabHost";
  RegisterClassW(&C);
  HWND Host = CreateWindowExW(0, L"KpTabHost", L"host", WS_POPUP | WS_VISIBLE, 80, 80, 360, 200, nullptr, nullptr,
                              C.hInstance, nullptr);
  ASSERT_NE(Host, nullptr);
  TEditor* E = CreateForm<TEditor>(nullptr);
  auto* Sel = new TQuickSheetSelector(E);
  Sel->SetParent(E);
  Sel->SetBounds(10, 10, 300, 24);
  TVectorSheet* Sheets[2];
  for (int i = 0; i < 2; ++i) {
    auto* S = new TVectorSheet(E);
    S->SetBounds(10, 40, 300, 100);
    S->SetSheetIndex(i);
    S->SetCaption(i == 0 ? u"Graph" : u"Settings");
    S->SetBtnHint(i == 0 ? u"Graph|The recent input" : u"Settings|Every setting");
    S->SetParent(E);
    S->SetSelector(Sel);
    Sheets[i] = S;
  }
  SetEditorParent(E, AsHandle(Host));
  SetForegroundWindow(Host);
  Pump(50);
  ASSERT_EQ(Sel->ActiveSheet(), Sheets[0]);
  TQuickBtn* Second = Sel->Tab(1).Button;
  const TPoint Over = Second->ClientToScreen(Point(Second->Width() / 2, Second->Height() / 2));
  Mouse(0, Point(Over.X, Over.Y + 120));
  Mouse(0, Over);
  EXPECT_TRUE(Second->Hovered());
  EXPECT_TRUE(PumpUntil([&] { return Second->FXLevel() == FXFull; })) << "FX level " << Second->FXLevel();
  EXPECT_TRUE(PumpUntil([&] { return Application().LongHint() == u"Every setting"; }))
      << "the hint of the tab under the mouse";
  Mouse(MOUSEEVENTF_LEFTDOWN, Over);
  EXPECT_EQ(Sel->ActiveSheet(), Sheets[1]) << "a tab selects on the press";
  Mouse(MOUSEEVENTF_LEFTUP, Over);
  EXPECT_TRUE(Sel->Tab(1).Down);
  EXPECT_FALSE(Sel->Tab(0).Down);
  // Away, the light goes out.
  Mouse(0, Point(Over.X, Over.Y + 120));
  // The light goes out more slowly than it comes (a button's release).
  EXPECT_TRUE(PumpUntil([&] { return Second->FXLevel() == 0; }, 10000))
      << "FX level " << Second->FXLevel() << ", hovered " << Second->Hovered();
  delete E;
  DestroyWindow(Host);
}
