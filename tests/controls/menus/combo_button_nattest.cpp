// The combo box as a button of the family, and what a button does around a
// menu it opens, in memory: the combo's button look and its FX defaults,
// "\" paths as submenus, the glyph following the value, side buttons
// stepping, the list placed by tbLeftPopupAlign and as wide as the
// content; a button's own popup look, its context menu only with
// Popup_Normal, a failing popup passed on with the button restored; the
// hover delay on the menu's own timer beside a knob's repeat on the shared
// timer; the opacity approach by its decay per frame.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "../FakeTimerPlatform.h"
#include "MenuTestTree.h"
#include "controls/base/QuickTimers.h"
#include "controls/buttons/QuickBtn.h"
#include "controls/menus/QuickCombo.h"
#include "controls/menus/QuickMenuKeys.h"

using namespace kp;
using namespace kp::test;

namespace {

// Fonts are started once for the whole suite, because captions, lists and popup windows are sized
// from real text.
class ComboButton : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTestFonts(); }
  static void TearDownTestSuite() { StopTestFonts(); }
  // ComboMenu() is one static menu shared by the combos, so a list still open when a test stops
  // early at a failed ASSERT would show up as open in the next test.
  void TearDown() override { TQuickCombo::ComboMenu().CloseAll(); }
};

// Calls ItemsChanged itself. The change-event test therefore adds its items directly: through this
// helper a missing event would go unnoticed.
void AddAll(TQuickCombo& C, std::initializer_list<const char16_t*> Items) {
  for (const char16_t* S : Items) C.Items().Add(S);
  C.ItemsChanged();
}

TEST_F(ComboButton, ItIsAButtonWithTheComboLookAndTheDropDownFX) {
  TQuickCombo C(nullptr);
  EXPECT_NE(dynamic_cast<TCustomQuickBtn*>(&C), nullptr);
  EXPECT_EQ(C.Style(), FS_Glass);
  EXPECT_TRUE(C.Has(tbShowPressed) && C.Has(tbBorder));
  EXPECT_EQ(C.Options2(), 0);
  EXPECT_FALSE(C.Has(tbDownArrow)) << "no items, no list";
  AddAll(C, {u"A", u"B"});
  EXPECT_TRUE(C.Has(tbDownArrow));
  EXPECT_EQ(C.FXType(), FX_Color) << "a drop-down button lights up under the mouse";
  EXPECT_EQ(C.FXWhen, FX_OnOver);
  EXPECT_FALSE(C.Has(tbOnOver));
}

TEST_F(ComboButton, TheItemsChangeEventKeepsRangeArrowAndCaptionWithoutACall) {
  TQuickCombo C(nullptr);
  C.Items().Add(u"A");
  C.Items().Add(u"B");
  EXPECT_EQ(C.Max(), 1);
  EXPECT_TRUE(C.Has(tbDownArrow));
  EXPECT_EQ(C.Caption(), u"A");
  // The value is 0, so replacing the text of item 0 must show in the caption at once.
  C.Items().Put(0, u"Alpha");
  EXPECT_EQ(C.Caption(), u"Alpha");
  // "B" moves down to index 0. The value stays 0 but now names "B", and with a single item Max
  // falls to 0 and the arrow goes, as there is nothing to choose from.
  C.Items().Delete(0);
  EXPECT_EQ(C.Max(), 0);
  EXPECT_FALSE(C.Has(tbDownArrow));
  EXPECT_EQ(C.Caption(), u"B");
}

TEST_F(ComboButton, PathsFormSubmenusAndTheGlyphFollowsTheValue) {
  TQuickCombo C(nullptr);
  C.SetOptions(C.Options() | TbBit(tbGlyphFromValue));
  // Values count the flat list, not the tree: 0 is Wave\Sine, 1 is Wave\Saw, 2 is Noise. "Wave" is
  // a menu row without a value of its own, hence Max is 2 although the top level has two rows.
  AddAll(C, {u"Wave\\Sine", u"Wave\\Saw", u"Noise"});
  EXPECT_EQ(C.Max(), 2);
  C.SetBounds(0, 0, 120, 22);
  C.OpenList();
  TQuickPopupMenu& M = TQuickCombo::ComboMenu();
  ASSERT_TRUE(M.IsOpen());
  ASSERT_EQ(M.Items()->Count(), 2) << "Wave and Noise";
  TMenuItem* Wave = M.Items()->Items(0);
  EXPECT_EQ(Wave->Caption, u"Wave");
  ASSERT_EQ(Wave->Count(), 2);
  EXPECT_EQ(Wave->Items(1)->Caption, u"Saw");
  // Clicking a row with children opens a second window and leaves the value alone; the leaf click
  // below sets the value and closes both windows.
  M.ClickItem(Wave);
  ASSERT_EQ(M.WindowCount(), 2);
  M.ClickItem(Wave->Items(1));
  EXPECT_FALSE(M.IsOpen());
  EXPECT_EQ(C.Value(), 1);
  // The menu row reads "Saw", but the caption keeps the item's full text.
  EXPECT_EQ(C.Caption(), u"Wave\\Saw");
  EXPECT_EQ(C.CvIndex(), 1) << "tbGlyphFromValue";
  C.Options2();
  C.SetOptions2(Tb2Bit(tbNoTree));
  C.OpenList();
  EXPECT_EQ(M.Items()->Count(), 3) << "tbNoTree: the paths as they stand";
}

TEST_F(ComboButton, SideButtonsStepTheValueRound) {
  TQuickCombo C(nullptr);
  AddAll(C, {u"A", u"B", u"C"});
  // The high word of wParam names the side button and lParam holds the client point. X1 steps up,
  // 0 to 1; the two X2 presses then go 1 to 0 and 0 to 2.
  C.Perform(WM_XBUTTONDOWN, uintptr(1) << 16, PackPoint(3, 3));  // X1
  EXPECT_EQ(C.Value(), 1);
  C.Perform(WM_XBUTTONDOWN, uintptr(2) << 16, PackPoint(3, 3));  // X2
  C.Perform(WM_XBUTTONDOWN, uintptr(2) << 16, PackPoint(3, 3));
  EXPECT_EQ(C.Value(), 2) << "down from 0 wraps to the last";
}

TEST_F(ComboButton, LeftPopupAlignPutsTheListsRightEdgeAtTheCombosAndFlagsWidenIt) {
  TQuickCombo C(nullptr);
  AddAll(C, {u"A", u"B"});
  C.SetBounds(300, 200, 150, 22);
  C.SetOptions(C.Options() | TbBit(tbLeftPopupAlign));
  C.OpenList();
  TQuickPopupMenu& M = TQuickCombo::ComboMenu();
  ASSERT_TRUE(M.IsOpen());
  TQuickPopupMenuWindow* W = M.TopWindow();
  const TPoint O = C.ClientToScreen(Point(0, 0));
  // With this and the two checks below, the list must cover the combo: the right edge is O.X +
  // 149, so a width of at least 148 puts the left edge at O.X + 1 or less, and it may not lie
  // below O.X - 1.
  EXPECT_EQ(W->Left() + W->Width(), O.X + C.Width() - 1) << "right-aligned at the combo's right edge";
  EXPECT_GE(W->Left(), O.X - 1) << "not wholly left of the combo";
  EXPECT_GE(W->Width(), C.Width() - 2) << "as wide as the content";
  M.CloseAll();
  // The menu is shared, so a width left behind would widen the next combo's list too.
  EXPECT_EQ(M.MinWidth, 0) << "the width is for that popup only";
}

// Counts the opened windows' looks.
struct TLookSeen {
  // Starts at -1, which no look gives, so a handler that never ran is told apart from one that ran
  // too early.
  int Opacity = -1;
  void Open(void*, TQuickPopupMenuWindow* W) { Opacity = W->Look().Opacity; }
};

TEST_F(ComboButton, AButtonsOwnPopupLookAndItsContextMenu) {
  TQuickPopupMenu Menu(nullptr);
  TClickLog Log;
  Fill(Menu, {u"One", u"Two"}, Log);
  TLookSeen Seen;
  Menu.OnOpenWindow = MakeMethod<&TLookSeen::Open>(&Seen);
  TQuickBtn B(nullptr);
  B.SetBounds(10, 10, 60, 20);
  B.SetOptions(B.Options() | TbBit(tbOwnPopupProp));
  B.SetPopupMenu(&Menu);
  B.PopupAlign = Popup_Bottom;
  B.Perform(WM_RBUTTONDOWN, 0, PackPoint(5, 5));
  ASSERT_TRUE(Menu.IsOpen());
  EXPECT_EQ(Menu.TopWindow()->Look().Opacity, 236) << "the look derived from the button's colours";
  EXPECT_EQ(Seen.Opacity, 236) << "the menu's own handler still runs, after the derivation";
  Menu.CloseAll();
  // The button's derivation hooks into the menu's OnOpenWindow for its own popup; the handler must
  // be back afterwards, or the menu would keep this button's look elsewhere.
  EXPECT_EQ(Menu.OnOpenWindow, MakeMethod<&TLookSeen::Open>(&Seen)) << "restored";
  // Only Popup_Normal leaves the menu to the context menu.
  bool Handled = false;
  B.DoContextPopup(Point(5, 5), Handled);
  EXPECT_FALSE(Handled);
  EXPECT_FALSE(Menu.IsOpen());
  B.PopupAlign = Popup_Normal;
  B.DoContextPopup(Point(5, 5), Handled);
  EXPECT_TRUE(Handled);
  EXPECT_TRUE(Menu.IsOpen());
  Menu.CloseAll();
  // A side button opens the popup when the popup button is the left one.
  B.PopupAlign = Popup_Bottom;
  B.PopupButton = mbLeft;
  B.Perform(WM_XBUTTONDOWN, uintptr(1) << 16, PackPoint(5, 5));
  EXPECT_TRUE(Menu.IsOpen());
  Menu.CloseAll();
}

TEST_F(ComboButton, ADoubleClickOnAnItemWithChildrenChoosesItsDefaultChild) {
  TQuickPopupMenu Menu(nullptr);
  TClickLog Log;
  Fill(Menu, {u">More", u"Last"}, Log);
  Menu.Items()->Items(0)->Items(1)->Default = true;  // "Two"
  Menu.Popup(100, 100);
  TQuickPopupMenuWindow* W = Menu.TopWindow();
  const TRect R = W->RowRect(0);
  const intptr P = PackPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  W->Perform(WM_LBUTTONDOWN, 0, P);
  W->Perform(WM_LBUTTONUP, 0, P);
  EXPECT_EQ(Menu.WindowCount(), 2) << "a click opens the submenu";
  // Windows sends the double-click message in place of the second button-down, so it follows a
  // full click that has already opened the submenu.
  W->Perform(WM_LBUTTONDBLCLK, 0, P);
  EXPECT_FALSE(Menu.IsOpen());
  // AddItem gives "More" a click handler as well, so a single entry also shows that neither the
  // click nor the double click fired the parent.
  ASSERT_EQ(Log.Clicked.size(), 1u);
  EXPECT_EQ(Log.Clicked[0]->Caption, u"Two");
}

struct TThrower {
  void Before(void*, TPoint&) { throw std::runtime_error("no menu today"); }
};

TEST_F(ComboButton, AFailingPopupIsPassedOnWithTheButtonRestored) {
  TQuickBtn B(nullptr);
  TThrower T;
  B.BeforePopup = MakeMethod<&TThrower::Before>(&T);
  // The exception comes from the BeforePopup hook, so the pressed and in-popup states have to be
  // undone on the way out, or the button would stay down.
  EXPECT_THROW(B.OpenPopup(nullptr, Popup_Bottom, 0), std::runtime_error);
  EXPECT_FALSE(B.Down());
  EXPECT_FALSE(B.InPopup());
}

// An empty tick: the object and method serve as the identity by which the shared timer's entry is
// scheduled and cancelled.
struct TRepeat {
  void Tick(void*) {}
};

TEST_F(ComboButton, TheHoverDelayRunsOnTheMenusTimerAndLeavesTheSharedOneAlone) {
  TQuickPopupMenu Menu(nullptr);
  TClickLog Log;
  Fill(Menu, {u">More", u"Last"}, Log);
  kp::test::FakeTimerPlatform Timers;
  SetQuickTimersPlatform(&Timers);
  TRepeat Knob;
  ScheduleSharedTimer(30, MakeNotify<&TRepeat::Tick>(&Knob));
  Menu.Popup(100, 100);
  TQuickPopupMenuWindow* W = Menu.TopWindow();
  const TRect R = W->RowRect(0);
  W->Perform(WM_MOUSEMOVE, 0, PackPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  EXPECT_TRUE(Menu.HoverTimerRunning());
  // Cancelling succeeds if the entry is still there; a hover delay on the shared timer would have
  // displaced it.
  EXPECT_TRUE(CancelSharedTimer(MakeNotify<&TRepeat::Tick>(&Knob))) << "the knob's repeat is still scheduled";
  W->Perform(WM_MOUSEMOVE, 0, PackPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 + 1));
  Menu.CloseAll();
  EXPECT_FALSE(Menu.HoverTimerRunning()) << "stopped when the menu closes";
  Menu.Popup(100, 100);
  W = Menu.TopWindow();
  W->Perform(WM_MOUSEMOVE, 0, PackPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  ASSERT_TRUE(Menu.HoverTimerRunning());
  // Its tick: the submenu opens and the timer stops.
  ASSERT_FALSE(Timers.Creates.empty());
  // The last timer created is the hover timer of the second popup, and its tick is delivered by
  // hand, so the test does not wait for real time.
  DeliverTimerTick(reinterpret_cast<uintptr_t>(Timers.Creates.back().Timer), 0);
  EXPECT_EQ(Menu.WindowCount(), 2);
  EXPECT_FALSE(Menu.HoverTimerRunning()) << "stopped when it fired";
  Menu.CloseAll();
  // The fake platform is a local object, so it is detached before it goes out of scope.
  SetQuickTimersPlatform(nullptr);
}

TEST_F(ComboButton, TheOpacityApproachesByItsDecayPerFrame) {
  TQuickPopupMenu Menu(nullptr);
  TClickLog Log;
  Fill(Menu, {u"One"}, Log);
  Menu.Popup(100, 100);
  TQuickPopupMenuWindow* W = Menu.TopWindow();
  for (bool Rising : {true, false}) {
    W->Opacity = Rising ? 40 : 255;
    W->TargetOpacity = Rising ? 255 : 40;
    const float D = AnimDecay(Rising ? 400 : 1800);
    // The distance is signed, 215 when rising and -215 when falling, so the same formula serves
    // both directions.
    float Left = float(W->TargetOpacity - W->Opacity);
    W->ApproachOpacity(1);
    Left *= D;
    EXPECT_NEAR(W->Opacity, W->TargetOpacity - Left, 1.0) << "one frame: the distance shrinks by D";
    W->ApproachOpacity(3);
    Left *= D * D * D;
    EXPECT_NEAR(W->Opacity, W->TargetOpacity - Left, 1.0) << "three frames due: by D cubed";
    // 99 % of the way within the time constant, and there in the end.
    const int Frames = int(std::ceil((Rising ? 400.0 : 1800.0) / AnimFrameTime()));
    // Starts at 4 because one frame and then three have already run, which makes the total exactly
    // Frames.
    for (int i = 4; i < Frames; ++i) W->ApproachOpacity(1);
    // One percent of 215 is about 2.2, and rounding to whole steps takes the limit to 3.
    EXPECT_LE(std::abs(W->Opacity - W->TargetOpacity), 3) << Rising;
    int Guard = 0;
    // ApproachOpacity returns true while it is under way. Shrinking a distance of 1 and rounding
    // could give 1 again for ever, so Guard ends the loop and the check below then fails instead
    // of hanging.
    while (W->ApproachOpacity(1) && ++Guard < 10000) {
    }
    EXPECT_EQ(W->Opacity, W->TargetOpacity) << "it arrives, rounding never holds it short";
  }
  Menu.CloseAll();
}

}  // namespace
