// Real input in a real window: the system's own mouse and keyboard events
// (SendInput) reach a button through the paint root's window: press, drag
// out and back, release inside and outside, focus to the parent on a
// press, and a typed accelerator.
#include <vector>

#include "base/QuickTestTree.h"
#include "base/WinApi.h"
#include "controls/buttons/MyTransBtn.h"
#include "tests/common/TestFonts.h"
#include "tests/common/WinInput_win.h"

using namespace kp;
using namespace kp::test;

namespace {

// Registered during static initialisation, so GoogleTest runs its set-up before the first fixture
// asks for a font by name; GoogleTest also owns and deletes the object.
auto* const gFonts = ::testing::AddGlobalTestEnvironment(new ControlFonts);

// A root that hands typed characters to its controls, as the forms do.
class TCharRoot : public TPanelFill {
  KP_MESSAGES();

 public:
  using TPanelFill::TPanelFill;
  void WMChar(TMessage& M) {
    // The character and its key data pass on unchanged under the dialog message; each typed key
    // thus reaches the button without the button ever having the focus.
    TMessage D{CM_DIALOGCHAR, M.WParam, M.LParam, 0};
    Broadcast(D);
  }
};

KP_BEGIN_MESSAGES(TCharRoot, TPanelFill)
KP_MESSAGE(WM_CHAR, WMChar)
KP_END_MESSAGES(TCharRoot, TPanelFill)

void Mouse(DWORD Flags, TPoint Screen) {
  SendMouseAt(Screen, Flags);
  // SendInput only queues the event, so messages must be pumped here before a test may look at the
  // button's state.
  PumpFor(60);
}

void Key(WORD Vk) {
  SendKey(Vk);
  PumpFor(60);
}

// The host window is shared by the whole suite, while the root and button are made anew for each
// test under Owner, so Clicks and the button's state start fresh.
struct Input : ::testing::Test {
  static TWinControl* Host;
  static void SetUpTestSuite() {
    Host = new TWinControl(nullptr);
    Host->SetBounds(0, 0, 400, 300);
    Host->HandleNeeded();
  }
  static void TearDownTestSuite() {
    delete Host;
    Host = nullptr;
  }
  TComponent Owner{nullptr};
  TCharRoot* Root = nullptr;
  TQuickBtn* B = nullptr;
  int Clicks = 0;
  void OnClick(void*) { ++Clicks; }
  void SetUp() override {
    Root = new TCharRoot(&Owner, Host, Bounds(40, 40, 200, 120), Px(0, 0, 255), qcPaintRoot | qcSolid);
    ASSERT_TRUE(Root->HandleAllocated());
    // Windows sends keyboard input to the foreground window's thread, so the typed keys depend on
    // this.
    SetForegroundWindow(AsWin<HWND>(Host->Handle()));
    B = new TQuickBtn(&Owner);
    B->QuickFont().SetName("P_Normal");
    B->SetCaption(u"&Mute");
    B->SetStyle(FS_Sober);
    B->SetBounds(20, 20, 80, 30);
    B->SetParent(Root);
    B->OnClick = MakeNotify<&Input::OnClick>(this);
    // Parks the pointer off the button, wherever the previous test left it.
    Mouse(0, Outside());
  }
  void TearDown() override { Mouse(MOUSEEVENTF_LEFTUP, Outside()); }
  TPoint Inside() const { return B->ClientToScreen(Point(40, 15)); }
  // In button coordinates, with the button at (20, 20) in the root, this is root point (160, 100):
  // off the 80x30 button but still within the 200x120 root.
  TPoint Outside() const { return B->ClientToScreen(Point(140, 80)); }
};

TWinControl* Input::Host = nullptr;

}  // namespace

TEST_F(Input, MomentaryButtonClicksOnlyWhenReleasedInside) {
  B->SetStayDown(false);
  // One mouse event, where it happens, and the state and running click count expected right after
  // it; Flags of 0 is a plain move.
  struct Step {
    DWORD Flags;
    bool In;
    bool Down;
    int Clicks;
  };
  const std::vector<std::vector<Step>> Cases = {
      {{0, true, false, 0}, {MOUSEEVENTF_LEFTDOWN, true, true, 0}, {MOUSEEVENTF_LEFTUP, true, false, 1}},
      {{MOUSEEVENTF_LEFTDOWN, true, true, 0}, {0, false, false, 0}, {0, true, true, 0},
       {0, false, false, 0}, {MOUSEEVENTF_LEFTUP, false, false, 0}},
  };
  for (size_t c = 0; c < Cases.size(); ++c) {
    Mouse(0, Inside());
    // The first case ends with one click, so the count restarts for the second.
    Clicks = 0;
    for (size_t i = 0; i < Cases[c].size(); ++i) {
      const Step& S = Cases[c][i];
      Mouse(S.Flags, S.In ? Inside() : Outside());
      EXPECT_EQ(B->Down(), S.Down) << "case " << c << ", step " << i;
      EXPECT_EQ(Clicks, S.Clicks) << "case " << c << ", step " << i;
    }
  }
}

TEST_F(Input, ToggleKeepsItsStateWhenReleasedOutside) {
  Mouse(0, Inside());
  Mouse(MOUSEEVENTF_LEFTDOWN, Inside());
  Mouse(MOUSEEVENTF_LEFTUP, Inside());
  EXPECT_TRUE(B->Down());
  EXPECT_EQ(Clicks, 1);
  // This press would turn the toggle off; it shows up while held, but only a release inside would
  // make that final.
  Mouse(MOUSEEVENTF_LEFTDOWN, Inside());
  EXPECT_FALSE(B->Down());
  Mouse(0, Outside());
  EXPECT_TRUE(B->Down()) << "dragged out it shows its old state";
  Mouse(MOUSEEVENTF_LEFTUP, Outside());
  EXPECT_TRUE(B->Down());
  EXPECT_EQ(Clicks, 1);
}

TEST_F(Input, DirectClickCheckBoxActsOnThePress) {
  B->SetOptions(B->Options() | TbBit(tbDirectClick));
  Mouse(0, Inside());
  Mouse(MOUSEEVENTF_LEFTDOWN, Inside());
  EXPECT_TRUE(B->Down());
  EXPECT_EQ(Clicks, 1);
  Mouse(0, Outside());
  Mouse(MOUSEEVENTF_LEFTUP, Outside());
  EXPECT_TRUE(B->Down());
  EXPECT_EQ(Clicks, 1);
}

TEST_F(Input, PressFocusesTheParentAndTheAcceleratorToggles) {
  B->SetOptions(B->Options() | TbBit(tbFocusParent));
  B->AccelKey = 'q';
  // With the focus cleared first, the later GetFocus check can pass only if the press itself moved
  // it. The keys below rely on that too, since WM_CHAR goes to the focused window.
  SetFocus(nullptr);
  Mouse(0, Inside());
  Mouse(MOUSEEVENTF_LEFTDOWN, Inside());
  Mouse(MOUSEEVENTF_LEFTUP, Inside());
  EXPECT_EQ(GetFocus(), AsWin<HWND>(Root->Handle()));
  ASSERT_TRUE(B->Down());
  ASSERT_EQ(Clicks, 1);
  Mouse(0, Outside());
  Key('M');  // the caption's "&M"
  EXPECT_FALSE(B->Down());
  EXPECT_EQ(Clicks, 2);
  Key('Q');  // AccelKey
  EXPECT_TRUE(B->Down());
  EXPECT_EQ(Clicks, 3);
  // Matches neither the caption's letter nor AccelKey, so state and count stay put.
  Key('Z');
  EXPECT_TRUE(B->Down());
  EXPECT_EQ(Clicks, 3);
}
