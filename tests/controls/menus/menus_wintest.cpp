// Real input under Wine: a popup menu in real windows, driven by SendInput
// from a second thread while the menu's modal loop runs on this one: keys
// move and open a submenu and choose, Escape closes, the mouse hovers and
// clicks a row, and a click outside closes; dragging a draggable row out
// chooses it. The chosen handler runs once.
// A menu still open when the script is done is cancelled, so that a fault
// fails the test instead of hanging it. The test runs alone: real input
// goes to whichever window has the focus.
#include <atomic>
#include <chrono>
#include <thread>

#include "base/WinApi.h"

#include "MenuTestTree.h"
#include "RealMenuInput.h"
#include "controls/menus/QuickCombo.h"

using namespace kp;
using namespace kp::test;

namespace {

class RealMenus : public ::testing::Test {
 protected:
  static TWinControl* Host;
  static void SetUpTestSuite() {
    StartTestFonts();
    Host = new TWinControl(nullptr);
    Host->SetBounds(0, 0, 600, 500);
    Host->HandleNeeded();
  }
  static void TearDownTestSuite() {
    delete Host;
    StopTestFonts();
  }
  void SetUp() override {
    HWND H = AsWin<HWND>(Host->Handle());
    SetForegroundWindow(H);
    SetFocus(H);
  }
  // Runs Script on a second thread once the menu is open, and opens it.
  template <class F>
  void PopupWith(TQuickPopupMenu& M, F Script) {
    std::atomic<bool> Stop{false};
    const DWORD UiThread = GetCurrentThreadId();
    std::thread T([&] {
      for (int i = 0; i < 100 && !M.IsOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      Script();
      // A stuck menu is closed for the test to fail rather than hang.
      for (int i = 0; i < 100 && M.IsOpen() && !Stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (M.IsOpen()) PostThreadMessageW(UiThread, WM_CANCELMODE, 0, 0);
    });
    M.Popup(60, 40);
    Stop = true;
    T.join();
    ClicksInLoop = Log.Clicked.size();
    // The chosen item's click was posted: it runs now, the menu closed.
    Pump();
  }
  TQuickPopupMenu Menu{nullptr};
  TClickLog Log;
  size_t ClicksInLoop = 0;
};

TWinControl* RealMenus::Host = nullptr;

TEST_F(RealMenus, KeysMoveOpenASubmenuAndChoose) {
  Fill(Menu, {u"Plain", u">More", u"Last"}, Log);
  PopupWith(Menu, [] {
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    Key(VK_RETURN);
  });
  EXPECT_FALSE(Menu.IsOpen());
  EXPECT_EQ(ClicksInLoop, 0u) << "the click runs after the loop has returned";
  ASSERT_EQ(Log.Clicked.size(), 1u);
  EXPECT_EQ(Log.Clicked[0]->Caption, u"Two");
  EXPECT_EQ(Log.OpenWhenClicked, 0);
}

TEST_F(RealMenus, EscapeClosesLevelByLevel) {
  Fill(Menu, {u"Plain", u">More", u"Last"}, Log);
  int Seen = 0;
  PopupWith(Menu, [&] {
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RIGHT);
    Seen = Menu.WindowCount();
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(Seen, 2);
  EXPECT_FALSE(Menu.IsOpen());
  EXPECT_TRUE(Log.Clicked.empty());
}

TEST_F(RealMenus, TheMouseHoversAndClicksARowAndAClickOutsideCloses) {
  Fill(Menu, {u"Plain", u">More", u"Last"}, Log);
  PopupWith(Menu, [&] {
    TQuickPopupMenuWindow* W = Menu.TopWindow();
    const TRect R = W->RowRect(2);
    const TPoint P = W->ClientToScreen(Point((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    MoveTo(P.X, P.Y - 2);
    MoveTo(P.X, P.Y);
    Click(P.X, P.Y);
  });
  ASSERT_EQ(Log.Clicked.size(), 1u);
  EXPECT_EQ(Log.Clicked[0]->Caption, u"Last");

  Log.Clicked.clear();
  PopupWith(Menu, [] { Click(500, 420); });
  EXPECT_FALSE(Menu.IsOpen());
  EXPECT_TRUE(Log.Clicked.empty());
}

TEST_F(RealMenus, AComboOpensItsListAndTheKeysChoose) {
  TQuickCombo C(nullptr);
  for (const char16_t* S : {u"Sine", u"Triangle", u"Square", u"Saw", u"Random"}) C.Items().Add(S);
  C.ItemsChanged();
  auto* Root = new TQuickCustomControl(nullptr);
  Root->SetQuickFlags(qcPaintRoot | qcSolid);
  Root->SetBounds(10, 10, 200, 100);
  Root->SetParent(Host);
  C.SetBounds(10, 10, 120, 24);
  C.SetParent(Root);
  TQuickPopupMenu& M = TQuickCombo::ComboMenu();
  const DWORD UiThread = GetCurrentThreadId();
  std::thread T([&] {
    for (int i = 0; i < 100 && !M.IsOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    for (int i = 0; i < 50 && M.IsOpen(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (M.IsOpen()) PostThreadMessageW(UiThread, WM_CANCELMODE, 0, 0);
  });
  C.OpenList();
  T.join();
  Pump();
  EXPECT_EQ(C.Value(), 2);
  EXPECT_EQ(C.Caption(), u"Square");
  C.SetParent(nullptr);
  delete Root;
}

struct TChangeCount {
  int N = 0;
  void Changed(void*) { ++N; }
};

// A combo on a paint root on the host, with the LFO shapes.
struct TComboOnHost {
  TQuickCombo C{nullptr};
  TQuickCustomControl* Root = new TQuickCustomControl(nullptr);
  TChangeCount Changes;
  explicit TComboOnHost(TWinControl* Host) {
    for (const char16_t* S : {u"Sine", u"Triangle", u"Square", u"Saw", u"Random"}) C.Items().Add(S);
    C.ItemsChanged();
    C.OnChange = MakeNotify<&TChangeCount::Changed>(&Changes);
    Root->SetQuickFlags(qcPaintRoot | qcSolid);
    Root->SetBounds(10, 10, 200, 100);
    Root->SetParent(Host);
    C.SetBounds(10, 10, 120, 24);
    C.SetParent(Root);
  }
  ~TComboOnHost() {
    C.SetParent(nullptr);
    delete Root;
  }
  TPoint Centre() const { return C.ClientToScreen(Point(60, 12)); }
};

// Runs Script on a second thread while this one serves messages (the
// combo's list opens from a message and runs its loop inside it).
template <class F>
void ServeWhile(F Script) {
  std::atomic<bool> Done{false};
  std::thread T([&] {
    Script();
    Done = true;
  });
  for (int i = 0; i < 500 && !Done; ++i) Pump(10);
  T.join();
  if (TQuickCombo::ComboMenu().IsOpen()) TQuickCombo::ComboMenu().CloseAll();
  Pump();
}

TEST_F(RealMenus, PressDragReleaseOnTheComboChoosesTheItemUnderTheRelease) {
  TComboOnHost H(Host);
  TQuickPopupMenu& M = TQuickCombo::ComboMenu();
  bool WasDown = false, OpenedHeld = false;
  ServeWhile([&] {
    const TPoint P = H.Centre();
    MoveTo(P.X, P.Y);
    Button(true);
    WaitFor([&] { return M.IsOpen(); });
    Pause(100);
    OpenedHeld = M.IsOpen() && M.HeldOpen;
    WasDown = H.C.Down();
    if (!M.IsOpen()) return;
    TQuickPopupMenuWindow* W = M.TopWindow();
    const TRect R = W->RowRect(3);
    const TPoint Q = W->ClientToScreen(Point((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    MoveTo(Q.X, (P.Y + Q.Y) / 2);
    MoveTo(Q.X, Q.Y);
    Button(false);
    WaitFor([&] { return !M.IsOpen(); });
  });
  EXPECT_TRUE(OpenedHeld) << "the list opened on the press, the button held";
  EXPECT_TRUE(WasDown) << "the combo shows down while its list is open";
  EXPECT_FALSE(M.IsOpen());
  EXPECT_EQ(H.C.Value(), 3);
  EXPECT_EQ(H.C.Caption(), u"Saw");
  EXPECT_EQ(H.Changes.N, 1) << "told once";
  EXPECT_FALSE(H.C.Down());
}

TEST_F(RealMenus, APressOnTheOpenComboClosesItsList) {
  TComboOnHost H(Host);
  TQuickPopupMenu& M = TQuickCombo::ComboMenu();
  bool Opened = false, ClosedByPress = false;
  ServeWhile([&] {
    const TPoint P = H.Centre();
    Click(P.X, P.Y);
    Opened = WaitFor([&] { return M.IsOpen(); });
    Pause(150);
    if (!Opened) return;
    Click(P.X, P.Y);
    ClosedByPress = WaitFor([&] { return !M.IsOpen(); }, 1000);
    // Not opened again by the same press.
    Pause(300);
    ClosedByPress = ClosedByPress && !M.IsOpen();
  });
  EXPECT_TRUE(Opened);
  EXPECT_TRUE(ClosedByPress);
  EXPECT_EQ(H.C.Value(), 0);
  EXPECT_EQ(H.Changes.N, 0);
}

}  // namespace

namespace {

// A real drag out of a draggable row: the press, then moves with the left
// button held. Past 8 pixels the drag chooses the row (the menu closes, its
// click runs once afterwards, the drag noted); the release then lands
// outside any menu and chooses nothing more. A small wobble on the row does
// not start a drag: the release there is an ordinary click.
TEST_F(RealMenus, DraggingADraggableRowOutChoosesItOnceAndAWobbleClicks) {
  Fill(Menu, {u"Plain", u"Drag me", u"Last"}, Log);
  static_cast<TQuickMenuItem*>(Menu.Items()->Items(1))->Flags |= qmfDraggable;
  struct Case {
    int Move;
    bool ByDrag;
  } Cases[] = {{40, true}, {4, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Move);
    Log.Clicked.clear();
    PopupWith(Menu, [&] {
      TQuickPopupMenuWindow* W = Menu.TopWindow();
      const TRect R = W->RowRect(1);
      const TPoint P = W->ClientToScreen(Point(R.Left + 30, (R.Top + R.Bottom) / 2));
      MoveTo(P.X, P.Y);
      Button(true);
      for (int d = 2; d <= C.Move; d += 2) MoveTo(P.X + d, P.Y);
      Button(false);
    });
    EXPECT_FALSE(Menu.IsOpen());
    EXPECT_EQ(ClicksInLoop, 0u);
    ASSERT_EQ(Log.Clicked.size(), 1u);
    EXPECT_EQ(Log.Clicked[0]->Caption, u"Drag me");
    EXPECT_EQ(Menu.ChosenByDrag, C.ByDrag);
  }
}

}  // namespace
