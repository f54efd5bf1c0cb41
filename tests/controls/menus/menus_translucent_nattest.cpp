// Native only: see-through menu windows over the in-memory platform. With
// per-pixel-alpha windows and composition switched on, a menu window hands
// its whole content, premultiplied and scaled by its opacity, to the
// layered-window path, and the opacity stack reaches the pushed pixels;
// switched off, nothing goes that way. Choosing an item then leaves its row
// on screen, fading on the clock by the fade curve, until the window frees
// itself; the item's click runs once all the same. Starting to drag a
// draggable item chooses it without that fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "MenuTestTree.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickSettings.h"
#include "controls/menus/QuickMenuFade.h"
#include "controls/menus/QuickMenuKeys.h"
#include "controls/menus/QuickPopupPlatformNative.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"
#include "tests/common/FakeAnimClock.h"

using namespace kp;
using namespace kp::test;
namespace mp = kp::sys::native;

namespace {

class Translucent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartTestFonts();
    // The toolkit takes its clock once: the stand-in goes in first.
    LinkedFontCache().AcquireSharedAnimTimer = &FakeAnimClock::Acquire;
  }
  static void TearDownTestSuite() { StopTestFonts(); }
  void SetUp() override { mp::ClearLayeredRecords(); }
  void TearDown() override {
    Menu.CloseAll();
    mp::SetPerPixelAlphaWindows(false);
  }
  // Paints what is pending and returns what reached the screen.
  const mp::TLayeredWindowRecord* Flush(TQuickPopupMenuWindow* W) {
    sys::UpdateWindow(W->Handle());
    return mp::LayeredRecord(W->Handle());
  }
  TQuickPopupMenu Menu{nullptr};
  TClickLog Log;
};

// Every pixel premultiplied with the same alpha A, and the colours those of
// the window's own painting.
void ExpectPushed(const mp::TLayeredWindowRecord& R, TQuickPopupMenuWindow* W, int32_t A) {
  ASSERT_EQ(R.ScreenRect, Rect(W->Left(), W->Top(), W->Left() + W->Width(), W->Top() + W->Height()));
  TDIB D(W->Width(), W->Height(), 32, true);
  PaintTreeToDIB(W, D, 0, 0);
  int32_t Wrong = 0, Unlike = 0;
  for (int32_t y = 0; y < W->Height(); ++y)
    for (int32_t x = 0; x < W->Width(); ++x) {
      const uint32_t P = R.Pixel(x, y);
      const int32_t Alpha = int32_t(P >> 24);
      const bool Premultiplied = int32_t(P & 255) <= Alpha && int32_t((P >> 8) & 255) <= Alpha &&
                                 int32_t((P >> 16) & 255) <= Alpha;
      Wrong += std::abs(Alpha - A) > 1 || !Premultiplied;
      Unlike += P != *D.PixelWord(x, y);
    }
  EXPECT_EQ(Wrong, 0) << "pixels not premultiplied with alpha " << A;
  EXPECT_EQ(Unlike, 0) << "pixels unlike the window's painting";
}

TEST_F(Translucent, AWindowShowsItsPixelsWithItsOpacity) {
  mp::SetPerPixelAlphaWindows(true);
  Fill(Menu, {u"Plain", u">More", u"Last"}, Log);
  Menu.Popup(100, 100);
  ASSERT_TRUE(Menu.IsOpen());
  EXPECT_EQ(Menu.TranslucencyLevel, 2) << "composition is on";
  TQuickPopupMenuWindow* Root = Menu.TopWindow();
  ASSERT_TRUE(Root->Layered());
  const mp::TLayeredWindowRecord* R = mp::LayeredRecord(Root->Handle());
  ASSERT_NE(R, nullptr) << "pushed when shown";
  ExpectPushed(*R, Root, Root->Opacity);

  // A submenu, and the mouse in it: the root fades to one step below it.
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkRight);
  ASSERT_EQ(Menu.WindowCount(), 2);
  TQuickPopupMenuWindow* Sub = Menu.TopWindow();
  Menu.MouseOver(Sub, Point(5, 5));
  EXPECT_EQ(Root->TargetOpacity, Sub->TargetOpacity - Root->Look().OpacityStep);
  Root->AnimateStep(1000);
  ASSERT_EQ(Root->Opacity, Root->TargetOpacity);
  const int32_t Before = R->Pushes;
  R = Flush(Root);
  EXPECT_GT(R->Pushes, Before);
  ExpectPushed(*R, Root, Root->TargetOpacity);
  ExpectPushed(*Flush(Sub), Sub, Sub->Opacity);
  // A row turning hot repaints only that row, and the rest stays as it was.
  Sub->SetHot(2);
  ExpectPushed(*Flush(Sub), Sub, Sub->Opacity);
}

TEST_F(Translucent, WithoutTheCapabilityWindowsArePaintedAsBefore) {
  Fill(Menu, {u"Plain", u"Last"}, Log);
  Menu.Popup(100, 100);
  TQuickPopupMenuWindow* W = Menu.TopWindow();
  EXPECT_FALSE(W->Layered());
  EXPECT_EQ(Menu.TranslucencyLevel, 0);
  EXPECT_EQ(Flush(W), nullptr) << "nothing goes the layered way";
  EXPECT_EQ(W->Opacity, 255);
}

// The curve as stated: rnd((5001^(1 - t/1152) - 1) * A / 5000).
int32_t Curve(int32_t A, int32_t Ms) {
  return static_cast<int32_t>(std::nearbyint((std::pow(5001.0, 1.0 - Ms / 1152.0) - 1) * A / 5000));
}

TEST_F(Translucent, TheChosenRowFadesOnItsOwnAndItsWindowFreesItself) {
  FakeAnimClock& Clock = FakeAnimClock::Get();
  Clock.Frames = 1;
  ASSERT_EQ(AnimFrameTime(), 16);
  mp::SetPerPixelAlphaWindows(true);
  auto* M = new TQuickPopupMenu(nullptr);
  Fill(*M, {u"Plain", u"Chosen", u"Last"}, Log);
  M->Popup(100, 100);
  TQuickPopupMenuWindow* W = M->TopWindow();
  M->MenuKeyDown(vkDown);
  M->MenuKeyDown(vkDown);
  const int32_t A = W->Opacity;
  const TRect Row = W->RowRect(1);
  TDIB Before(W->Width(), W->Height(), 32, true);
  PaintTreeToDIB(W, Before, 0, 0);
  M->MenuKeyDown(vkReturn);
  EXPECT_FALSE(M->IsOpen());
  ASSERT_EQ(Log.Clicked.size(), 1u);
  EXPECT_EQ(Log.Clicked[0]->Caption, u"Chosen");
  ASSERT_EQ(FadingMenuWindowCount(), 1);
  ASSERT_TRUE(W->Fading());
  EXPECT_EQ(W->FadeRect(), Row);
  EXPECT_EQ(W->Opacity, A);
  EXPECT_TRUE(Clock.Registered(W));
  // The menu goes; the fading row is no longer its own.
  delete M;
  const mp::TLayeredWindowRecord* R = Flush(W);
  ASSERT_NE(R, nullptr);
  EXPECT_TRUE(R->HasVisibleRect);
  EXPECT_EQ(R->VisibleRect, Row);
  EXPECT_TRUE(R->ClickThrough) << "the mouse passes through";
  int32_t Unlike = 0;
  for (int32_t y = Row.Top; y < Row.Bottom; ++y)
    for (int32_t x = Row.Left; x < Row.Right; ++x) Unlike += R->Pixel(x, y) != *Before.PixelWord(x, y);
  EXPECT_EQ(Unlike, 0) << "the row shows as it was when chosen";

  // Frames due times the frame time: the opacity follows the curve frame
  // by frame; at the counts of the table the pushed pixels show the row
  // alone at that opacity. When the curve reaches 0 (for A = 251 after
  // some 830 of the 1152 ms) the window leaves the clock and is freed.
  const int32_t Checked[] = {1, 5, 18, 36, 45, 51};
  int32_t Frame = 0;
  while (Curve(A, 16 * (Frame + 1)) > 0) {
    Clock.Tick(1);
    ++Frame;
    ASSERT_EQ(FadingMenuWindowCount(), 1) << "after " << Frame << " frames";
    ASSERT_EQ(W->Opacity, Curve(A, 16 * Frame)) << "after " << Frame << " frames";
    if (std::find(std::begin(Checked), std::end(Checked), Frame) == std::end(Checked)) continue;
    R = Flush(W);
    int32_t Outside = 0, Inside = 0;
    for (int32_t y = 0; y < W->Height(); ++y)
      for (int32_t x = 0; x < W->Width(); ++x) {
        const int32_t Alpha = int32_t(R->Pixel(x, y) >> 24);
        if (x >= Row.Left && x < Row.Right && y >= Row.Top && y < Row.Bottom)
          Inside += std::abs(Alpha - W->Opacity) > 1;
        else
          Outside += Alpha != 0;
      }
    EXPECT_EQ(Inside, 0) << "the row at the fade's opacity after " << Frame << " frames";
    EXPECT_EQ(Outside, 0) << "nothing but the row after " << Frame << " frames";
  }
  EXPECT_GE(Frame, 51);
  EXPECT_LT(Frame, 72);
  Clock.Tick(1);
  EXPECT_EQ(FadingMenuWindowCount(), 0);
  EXPECT_FALSE(Clock.Registered(W));
  EXPECT_EQ(Log.Clicked.size(), 1u) << "no second click";
}

TEST_F(Translucent, NoRowFadesWithoutTheCapabilityOrWhenTheItemSaysSo) {
  struct Case { bool Capability; int32_t Fancy; bool NoAnim; bool Fades; } Cases[] = {
      {true, 2, false, true}, {false, 2, false, false}, {true, 0, false, false}, {true, 2, true, false}};
  const int32_t Fancy = ToolkitSettings().FancyAnimations;
  for (const Case& C : Cases) {
    mp::SetPerPixelAlphaWindows(C.Capability);
    ToolkitSettings().FancyAnimations = C.Fancy;
    TQuickPopupMenu M(nullptr);
    TClickLog L;
    Fill(M, {u"Plain", u"Chosen"}, L);
    if (C.NoAnim) static_cast<TQuickMenuItem*>(M.Items()->Items(1))->Flags |= qmfNoAnim;
    M.Popup(100, 100);
    TQuickPopupMenuWindow* W = M.TopWindow();
    W->Perform(WM_LBUTTONUP, 0, PackPoint(W->RowRect(1).Left + 5, W->RowRect(1).Top + 2));
    EXPECT_FALSE(M.IsOpen());
    EXPECT_EQ(L.Clicked.size(), 1u);
    EXPECT_EQ(FadingMenuWindowCount(), C.Fades ? 1 : 0)
        << "capability " << C.Capability << ", fancy " << C.Fancy << ", no-anim " << C.NoAnim;
    FreeFadingMenuWindows();
    EXPECT_EQ(FadingMenuWindowCount(), 0);
  }
  ToolkitSettings().FancyAnimations = Fancy;
  EXPECT_TRUE(FakeAnimClock::Get().Pairs.empty()) << "freed windows leave the clock";
}

// A draggable item pressed and moved more than 8 pixels with the left
// button held is chosen by that drag: its click runs once, after the menu
// closed, with the drag noted, and its row does not fade. Moving less, with
// the button up, or from an item that is not draggable chooses nothing; a
// drag-only item (no click) is chosen by a drag but not by a click.
TEST_F(Translucent, StartingToDragADraggableItemChoosesItWithoutAFade) {
  struct Case {
    TQuickMenuItemFlags Flags;
    int32_t Move;
    bool Held;
    bool Chosen;
  } Cases[] = {{qmfDraggable, 12, true, true},  {qmfDraggable, 8, true, false},
               {qmfDraggable, 12, false, false}, {0, 12, true, false},
               {qmfDraggable | qmfNoClick, 12, true, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "flags " << C.Flags << " move " << C.Move << " held " << C.Held);
    mp::SetPerPixelAlphaWindows(true);
    TQuickPopupMenu M(nullptr);
    TClickLog L;
    Fill(M, {u"Plain", u"Dragged", u"Below"}, L);
    auto* Item = static_cast<TQuickMenuItem*>(M.Items()->Items(1));
    Item->Flags = C.Flags;
    M.Popup(100, 100);
    TQuickPopupMenuWindow* W = M.TopWindow();
    ASSERT_NE(W, nullptr);
    const TRect R = W->RowRect(1);
    const int32_t X = R.Left + 10, Y = (R.Top + R.Bottom) / 2;
    mp::SetButtonsHeld(true, true);
    W->Perform(WM_LBUTTONDOWN, 1 /* left held */, PackPoint(X, Y));
    mp::SetButtonsHeld(C.Held, C.Held);
    W->Perform(WM_MOUSEMOVE, C.Held ? 1 : 0, PackPoint(X + C.Move / 2, Y));
    W->Perform(WM_MOUSEMOVE, C.Held ? 1 : 0, PackPoint(X + C.Move, Y));
    const bool DragSeen = M.ChosenByDrag;
    EXPECT_EQ(M.IsOpen(), !C.Chosen);
    EXPECT_EQ(DragSeen, C.Chosen);
    ASSERT_EQ(L.Clicked.size(), C.Chosen ? 1u : 0u);
    if (C.Chosen) {
      EXPECT_EQ(L.Clicked[0], Item);
      EXPECT_EQ(L.OpenWhenClicked, 0) << "the click runs after the menu closed";
    }
    EXPECT_EQ(FadingMenuWindowCount(), 0) << "a dragged item does not fade";
    mp::SetButtonsHeld(false, false);
    if (M.IsOpen()) {
      // Released over the row: an ordinary click, which a drag-only item
      // refuses, and which fades the chosen row.
      W->Perform(WM_LBUTTONUP, 0, PackPoint(X + C.Move, Y));
      const bool Clicks = !(C.Flags & qmfNoClick);
      EXPECT_EQ(L.Clicked.size(), Clicks ? 1u : 0u);
      EXPECT_FALSE(M.ChosenByDrag);
      EXPECT_EQ(FadingMenuWindowCount(), Clicks ? 1 : 0);
    }
    M.CloseAll();
    FreeFadingMenuWindows();
  }
  mp::SetPerPixelAlphaWindows(false);
}

}  // namespace
