// The menu's modal loop ends whenever the system's own menus would, under
// real input from a second thread: another process's window taking the
// foreground, WM_CANCELMODE sent to the menu window or posted to the
// thread, the window it was opened for hidden or destroyed, a quit message
// (which survives the loop), a non-client press. After each, the loop has
// returned and no window of the menu is visible. Keys the menu does not
// use reach their target, Alt closes on its release, the hover delay runs
// on the menu's own timer, and a handler that frees the menu is safe.
#include <memory>

#include "base/WinApi.h"

#include "MenuTestTree.h"
#include "RealMenuInput.h"
#include "controls/base/QuickTimers.h"
#include "framework/Menus.h"

using namespace kp;
using namespace kp::test;

namespace {

// A plain window of the test (the host's, so to say), with a procedure that
// hides or destroys it when asked by a posted message.
constexpr UINT kHideMe = WM_APP + 11, kDestroyMe = WM_APP + 12;
int gHostKeyDowns = 0, gHostChars = 0;

LRESULT CALLBACK HostProc(HWND H, UINT M, WPARAM W, LPARAM L) {
  if (M == WM_KEYDOWN) ++gHostKeyDowns;
  if (M == WM_CHAR) ++gHostChars;
  if (M == kHideMe) {
    ShowWindow(H, SW_HIDE);
    return 0;
  }
  if (M == kDestroyMe) {
    DestroyWindow(H);
    return 0;
  }
  return DefWindowProcW(H, M, W, L);
}

HWND MakeHostWindow() {
  static bool Registered = false;
  if (!Registered) {
    WNDCLASSW C = {};
    C.lpfnWndProc = HostProc;
    C.hInstance = GetModuleHandleW(nullptr);
    C.lpszClassName = L"MenuLoopTestHost";
    RegisterClassW(&C);
    Registered = true;
  }
  HWND H = CreateWindowExW(0, L"MenuLoopTestHost", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300, 300, 200,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(H);
  SetActiveWindow(H);
  SetFocus(H);
  Pump(100);
  return H;
}

// Counts the keys that reach it.
class TKeyTarget : public TWinControl {
 public:
  using TWinControl::TWinControl;
  int Downs = 0, Ups = 0, Chars = 0;
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_KEYDOWN) ++Downs;
    if (M.Msg == WM_KEYUP) ++Ups;
    if (M.Msg == WM_CHAR) ++Chars;
    TWinControl::WndProc(M);
  }
};

class MenuLoop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTestFonts(); }
  static void TearDownTestSuite() { StopTestFonts(); }
  void SetUp() override {
    Host = MakeHostWindow();
    Fill(Menu, {u"Plain", u">More", u"Last"}, Log);
  }
  void TearDown() override {
    if (IsWindow(Host)) DestroyWindow(Host);
    Pump(50);
  }
  // Opens the menu, runs Script while it is open, and checks the way out.
  template <class F>
  void ExpectWayOut(const char* What, F Script) {
    TScriptRun R;
    R.Run(Menu, [&] { Menu.Popup(320, 330); }, Script);
    EXPECT_TRUE(R.Opened) << What;
    EXPECT_FALSE(R.Stuck) << What << ": the loop did not end by itself";
    EXPECT_FALSE(Menu.IsOpen()) << What;
    EXPECT_EQ(Menu.WindowCount(), 0) << What;
    Pump(50);
    EXPECT_TRUE(Log.Clicked.empty()) << What;
    // No menu window is left on screen.
    const int Shown = VisibleWindowsOfProcess();
    EXPECT_LE(Shown, IsWindow(Host) && IsWindowVisible(Host) ? 1 : 0) << What;
  }
  HWND Host = nullptr;
  TQuickPopupMenu Menu{nullptr};
  TClickLog Log;
};

TEST_F(MenuLoop, CancelModeSentToTheMenuWindowOrPostedToTheThread) {
  ExpectWayOut("sent", [&] { SendMessageW(AsWin<HWND>(Menu.TopWindow()->Handle()), WM_CANCELMODE, 0, 0); });
  const DWORD Ui = GetCurrentThreadId();
  ExpectWayOut("posted", [&] { PostThreadMessageW(Ui, WM_CANCELMODE, 0, 0); });
}

TEST_F(MenuLoop, TheWindowItWasOpenedForHiddenOrDestroyed) {
  ExpectWayOut("hidden", [&] { PostMessageW(Host, kHideMe, 0, 0); });
  DestroyWindow(Host);
  Host = MakeHostWindow();
  ExpectWayOut("destroyed", [&] { PostMessageW(Host, kDestroyMe, 0, 0); });
  EXPECT_FALSE(IsWindow(Host));
}

TEST_F(MenuLoop, AnotherProcessTakesTheForeground) {
  STARTUPINFOW Si = {};
  Si.cb = sizeof(Si);
  PROCESS_INFORMATION Pi = {};
  wchar_t Cmd[] = L"notepad.exe";
  ASSERT_TRUE(CreateProcessW(nullptr, Cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Si, &Pi));
  HWND Other = nullptr;
  WaitFor([&] { return (Other = FindWindowW(L"Notepad", nullptr)) != nullptr; }, 10000);
  ASSERT_TRUE(Other) << "no window of the other process";
  // The other process has settled; the host is in front when the menu opens.
  Pump(500);
  ASSERT_TRUE(WaitFor([&] {
    SetForegroundWindow(Host);
    Pump(50);
    return GetForegroundWindow() == Host;
  }));
  ExpectWayOut("foreground", [&] { SetForegroundWindow(Other); });
  TerminateProcess(Pi.hProcess, 0);
  WaitForSingleObject(Pi.hProcess, 5000);
  CloseHandle(Pi.hThread);
  CloseHandle(Pi.hProcess);
}

TEST_F(MenuLoop, AQuitMessageEndsItAndSurvives) {
  const DWORD Ui = GetCurrentThreadId();
  TScriptRun R;
  MSG Msg = {};
  bool Quit = false;
  R.Run(Menu, [&] {
    Menu.Popup(320, 330);
    Quit = PeekMessageW(&Msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }, [&] { PostThreadMessageW(Ui, WM_QUIT, 7, 0); });
  EXPECT_FALSE(R.Stuck);
  EXPECT_FALSE(Menu.IsOpen());
  ASSERT_TRUE(Quit) << "the quit request was lost";
  EXPECT_EQ(Msg.wParam, 7u);
}

TEST_F(MenuLoop, APressOnAnotherWindowsFrameCloses) {
  RECT R;
  GetWindowRect(Host, &R);
  ExpectWayOut("caption", [&] {
    // A press on the host's caption bar, released at once.
    MoveTo((R.left + R.right) / 2, R.top + 8);
    Button(true);
    Button(false);
  });
}

TEST_F(MenuLoop, UnusedKeysReachTheTargetAndAltClosesOnRelease) {
  auto* T = new TKeyTarget(nullptr);
  T->SetBounds(0, 0, 10, 10);
  T->HandleNeeded();
  SetMenuKeyboardTarget(T);
  int DownsWhileAltHeld = -1;
  TScriptRun R;
  R.Run(Menu, [&] { Menu.Popup(320, 330); }, [&] {
    Key('Q');  // no item has it
    Key(VK_DOWN);  // the menu's: not passed on
    SendKeyEvent(VK_MENU, false);
    Pause();
    DownsWhileAltHeld = Menu.IsOpen() ? 1 : 0;
    SendKeyEvent(VK_MENU, true);
    Pause();
  });
  SetMenuKeyboardTarget(nullptr);
  EXPECT_FALSE(R.Stuck) << "Alt's release closes the menu";
  EXPECT_EQ(DownsWhileAltHeld, 1) << "Alt pressed leaves the menu open";
  EXPECT_EQ(T->Downs, 1);
  EXPECT_EQ(T->Ups, 1);
  EXPECT_EQ(T->Chars, 1) << "the character of the unused key";
  delete T;
}

int gHelpAsked = -1;
void NoteHelp(int32_t Context) { gHelpAsked = Context; }

TEST_F(MenuLoop, F1AsksForTheHotItemsHelpElseItsParentsElseTheMenus) {
  Menu.HelpContext = 7;
  Menu.Items()->Items(1)->HelpContext = 20;  // ">More"
  Menu.Items()->Items(1)->Items(0)->HelpContext = 21;
  SetMenuHelpHandler(&NoteHelp);
  int AtPlain = -1, AtSub = -1, AtSubFirst = -1;
  bool StayedOpen = false;
  TScriptRun R;
  R.Run(Menu, [&] { Menu.Popup(320, 330); }, [&] {
    Key(VK_DOWN);  // Plain: none of its own, the menu's
    Key(VK_F1);
    AtPlain = gHelpAsked;
    Key(VK_DOWN);  // More
    Key(VK_F1);
    AtSub = gHelpAsked;
    Key(VK_RIGHT);  // its first item
    Key(VK_F1);
    AtSubFirst = gHelpAsked;
    StayedOpen = Menu.IsOpen();
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  });
  SetMenuHelpHandler(nullptr);
  EXPECT_FALSE(R.Stuck);
  EXPECT_EQ(AtPlain, 7);
  EXPECT_EQ(AtSub, 20);
  EXPECT_EQ(AtSubFirst, 21);
  EXPECT_TRUE(StayedOpen);
}

TEST_F(MenuLoop, WithoutATargetUnusedKeysGoWhereTheyWereGoing) {
  gHostKeyDowns = gHostChars = 0;
  SetFocus(Host);
  TScriptRun R;
  R.Run(Menu, [&] { Menu.Popup(320, 330); }, [&] {
    Key('Q');
    Key(VK_ESCAPE);
  });
  EXPECT_FALSE(R.Stuck);
  EXPECT_EQ(gHostKeyDowns, 1) << "the host's window got the key the menu had no use for";
  EXPECT_EQ(gHostChars, 1);
}

// A handler that opens another menu: it runs after the first one's loop.
struct TOpener {
  TQuickPopupMenu* Next = nullptr;
  bool FirstWasOpen = true;
  TQuickPopupMenu* First = nullptr;
  void Click(void*) {
    FirstWasOpen = First->IsOpen();
    Next->Popup(330, 340);
  }
};

TEST_F(MenuLoop, AChosenItemsClickMayOpenAnotherMenu) {
  TQuickPopupMenu Second(nullptr);
  TClickLog Log2;
  Fill(Second, {u"Again"}, Log2);
  TOpener O;
  O.Next = &Second;
  O.First = &Menu;
  Menu.Items()->Items(0)->OnClick = MakeNotify<&TOpener::Click>(&O);
  TScriptRun R;
  bool SecondOpened = false;
  R.Run(Menu, [&] {
    Menu.Popup(320, 330);
    Pump(50);  // the posted click opens the second menu and runs its loop
  }, [&] {
    Key(VK_DOWN);
    Key(VK_RETURN);
    SecondOpened = WaitFor([&] { return Second.IsOpen(); });
    Key(VK_DOWN);
    Key(VK_RETURN);
    WaitFor([&] { return !Second.IsOpen(); });
  });
  Pump();
  EXPECT_FALSE(R.Stuck);
  EXPECT_TRUE(SecondOpened);
  EXPECT_FALSE(O.FirstWasOpen) << "the click ran after the first menu had closed";
  ASSERT_EQ(Log2.Clicked.size(), 1u);
  EXPECT_FALSE(Second.IsOpen());
}

// Stands for a knob stepping on the shared timer.
struct TRepeater {
  int Ticks = 0;
  void Tick(void*) { ++Ticks; }
};

TEST_F(MenuLoop, HoverDelayRunsOnTheMenusOwnTimerBesideAKnobsRepeat) {
  TRepeater Knob;
  ScheduleSharedTimer(30, MakeNotify<&TRepeater::Tick>(&Knob));
  bool TimerStopped = false;
  int TicksWhileOpen = 0;
  TScriptRun R;
  R.Run(Menu, [&] { Menu.Popup(320, 330); }, [&] {
    TQuickPopupMenuWindow* W = Menu.TopWindow();
    const TRect Rc = W->RowRect(1);
    const TPoint P = W->ClientToScreen(Point((Rc.Left + Rc.Right) / 2, (Rc.Top + Rc.Bottom) / 2));
    MoveTo(P.X, P.Y - 1);
    MoveTo(P.X, P.Y);
    WaitFor([&] { return Menu.WindowCount() == 2; });
    Pause(100);
    TimerStopped = Menu.WindowCount() == 2 && !Menu.HoverTimerRunning();
    const int Before = Knob.Ticks;
    Pause(300);
    TicksWhileOpen = Knob.Ticks - Before;
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  });
  EXPECT_TRUE(CancelSharedTimer(MakeNotify<&TRepeater::Tick>(&Knob))) << "the knob's repeat was taken over";
  EXPECT_TRUE(TimerStopped) << "the submenu opened and the hover timer stopped";
  EXPECT_GT(TicksWhileOpen, 3) << "the knob kept stepping while the menu was open";
}

// A handler that frees the menu it was chosen in, and opens another.
struct TFreer {
  TQuickPopupMenu* Menu = nullptr;
  TQuickPopupMenu* Next = nullptr;
  int Runs = 0;
  void Click(void*) {
    ++Runs;
    delete Menu;
    Menu = nullptr;
  }
};

TEST_F(MenuLoop, AChosenItemsClickMayFreeItsMenu) {
  TFreer F;
  F.Menu = new TQuickPopupMenu(nullptr);
  TQuickMenuItem* I = F.Menu->CreateMenuItem();
  I->Caption = u"Free";
  I->OnClick = MakeNotify<&TFreer::Click>(&F);
  F.Menu->Items()->Add(I);
  TScriptRun R;
  TQuickPopupMenu* M = F.Menu;
  R.Run(*M, [&] { M->Popup(320, 330); }, [] {
    Key(VK_DOWN);
    Key(VK_RETURN);
  });
  EXPECT_FALSE(R.Stuck);
  Pump();
  EXPECT_EQ(F.Runs, 1);
  EXPECT_EQ(F.Menu, nullptr);
}

}  // namespace
