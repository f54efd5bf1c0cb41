// Native only (the menu stays open after Popup in memory): the scroll bar
// of a menu window whose columns are wider than the work area, driven by
// mouse messages. Presses on the arrows and the track step by a line and a
// page, the handle drags the columns proportionally with the mouse
// captured, a press that began on the bar chooses nothing and moves no hot
// row, the wheel scrolls, and the handle is drawn where the bar says.
#include <gtest/gtest.h>

#include "MenuTestTree.h"
#include "base/KPMath.h"
#include "controls/base/QuickPaintRoot.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

namespace {

class MenuScroll : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTestFonts(); }
  static void TearDownTestSuite() { StopTestFonts(); }
  void SetUp() override {
    // One column per item: far wider than the 1280 pixels of the screen.
    for (int i = 0; i < 14; ++i) {
      TQuickMenuItem* I = AddItem(Menu, Menu.Items(), u"A rather long caption " + std::u16string(1, char16_t(u'A' + i)), Log);
      if (i > 0) I->Break = mbBreak;
    }
    Log.Menu = &Menu;
    Menu.Popup(0, 0);
    ASSERT_TRUE(Menu.IsOpen());
    W = Menu.TopWindow();
    ASSERT_TRUE(W->Layout().ScrollBarShown);
  }
  void TearDown() override { Menu.CloseAll(); }
  intptr At(TPoint P) { return PackPoint(P.X, P.Y); }
  TPoint Mid(const TRect& R) { return Point((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
  void Press(TPoint P) { W->Perform(WM_LBUTTONDOWN, 1, At(P)); }
  void Move(TPoint P) { W->Perform(WM_MOUSEMOVE, 1, At(P)); }
  void Release(TPoint P) { W->Perform(WM_LBUTTONUP, 0, At(P)); }
  TQuickPopupMenu Menu{nullptr};
  TClickLog Log;
  TQuickPopupMenuWindow* W = nullptr;
};

TEST_F(MenuScroll, PressesOnTheArrowsAndTheTrackStepByALineAndAPage) {
  const int32_t Range = W->ScrollBar().Range;
  ASSERT_GT(Range, 2 * MenuScrollPage + 100);
  EXPECT_EQ(Range, W->Layout().ContentWidth - W->Width());
  enum TWhere { LeftArrow, RightArrow, BeforeHandle, AfterHandle, Handle, AboveBar };
  struct Case { int32_t From; TWhere Where; int32_t To; } Cases[] = {
      {0, RightArrow, 50},          {120, LeftArrow, 70},
      {30, LeftArrow, 0},           {0, AfterHandle, 200},
      {500, BeforeHandle, 300},     {150, BeforeHandle, 0},
      {Range - 20, RightArrow, Range}, {Range - 20, AfterHandle, Range},
      {400, Handle, 400},           {400, AboveBar, 400},
  };
  for (const Case& C : Cases) {
    W->SetScrollX(C.From);
    ASSERT_EQ(W->ScrollX, C.From);
    const TMenuScrollBar S = W->ScrollBar();
    TPoint P;
    switch (C.Where) {
      case LeftArrow: P = Mid(S.LeftArrow); break;
      case RightArrow: P = Mid(S.RightArrow); break;
      case BeforeHandle: P = Point(S.Handle.Left - 2, Mid(S.Bar).Y); break;
      case AfterHandle: P = Point(S.Handle.Right + 2, Mid(S.Bar).Y); break;
      case Handle: P = Mid(S.Handle); break;
      case AboveBar: P = Point(Mid(S.Handle).X, S.Bar.Top - 4); break;
    }
    Press(P);
    EXPECT_EQ(W->ScrollX, C.To) << "from " << C.From << " at part " << C.Where;
    Release(P);
    EXPECT_EQ(W->ScrollPress(), mspNone);
  }
  EXPECT_TRUE(Log.Clicked.empty()) << "no press or release on the bar chooses a row";
  EXPECT_TRUE(Menu.IsOpen());
}

TEST_F(MenuScroll, TheHandleDragsTheColumnsWithTheMouseCaptured) {
  const TMenuScrollBar S = W->ScrollBar();
  const int32_t Free = S.Track.Width() - S.Handle.Width();
  ASSERT_GT(Free, 100);
  const TPoint Grab = Point(S.Handle.Left + 5, Mid(S.Bar).Y);
  Press(Grab);
  EXPECT_EQ(W->ScrollPress(), mspHandle);
  EXPECT_EQ(GetCaptureControl(), W) << "the drag goes on outside the window";
  const int32_t Hot = W->Hot();
  // Proportional: the handle follows the mouse, the columns the handle,
  // whether the mouse stays on the bar or wanders over the rows.
  struct Step { int32_t DX, DY; } Steps[] = {{10, 0}, {Free / 2, 0}, {Free / 3, -200}, {-40, 0}, {Free + 300, -50}, {Free, 0}};
  for (const Step& St : Steps) {
    Move(Point(Grab.X + St.DX, Grab.Y + St.DY));
    const int32_t Want = std::clamp(Round(double(St.DX) * S.Range / Free), 0, S.Range);
    EXPECT_EQ(W->ScrollX, Want) << "moved by " << St.DX;
    EXPECT_EQ(W->ScrollBar().Handle.Left, S.Track.Left + MulDivInt(Free, Want, S.Range));
    EXPECT_EQ(W->Hot(), Hot) << "no row turns hot while the handle is held";
  }
  // Released over a row: the drag ends there and chooses nothing.
  const TRect Row = W->RowRect(3);
  Release(Mid(Row));
  EXPECT_EQ(W->ScrollPress(), mspNone);
  EXPECT_NE(GetCaptureControl(), W);
  EXPECT_TRUE(Log.Clicked.empty());
  EXPECT_TRUE(Menu.IsOpen());
  // The mouse moves rows again, and a release on a row chooses it.
  Move(Mid(W->RowRect(13)));
  EXPECT_EQ(W->Hot(), 13);
  Release(Mid(W->RowRect(13)));
  ASSERT_EQ(Log.Clicked.size(), 1u);
  EXPECT_EQ(Log.Clicked[0]->Caption, u"A rather long caption N");
}

TEST_F(MenuScroll, LosingTheCaptureEndsTheDrag) {
  Press(Mid(W->ScrollBar().Handle));
  ASSERT_EQ(GetCaptureControl(), W);
  SetCaptureControl(nullptr);
  W->Perform(WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(W->ScrollPress(), mspNone);
  const int32_t Before = W->ScrollX;
  Move(Point(W->ScrollBar().Handle.Right + 300, Mid(W->ScrollBar().Bar).Y));
  EXPECT_EQ(W->ScrollX, Before);
}

TEST_F(MenuScroll, TheWheelScrollsWhenTheBarIsShown) {
  W->Perform(WM_MOUSEWHEEL, uintptr(uint16_t(-240)) << 16, 0);
  EXPECT_EQ(W->ScrollX, 2 * MenuScrollLine);
  W->Perform(WM_MOUSEWHEEL, uintptr(120) << 16, 0);
  EXPECT_EQ(W->ScrollX, MenuScrollLine);
  Menu.Options &= ~poScrollOnMouseWheel;
  W->Perform(WM_MOUSEWHEEL, uintptr(120) << 16, 0);
  EXPECT_EQ(W->ScrollX, MenuScrollLine);
}

TEST_F(MenuScroll, TheHandleIsDrawnWhereTheBarSaysItIs) {
  const uint32_t Ink = ColorToOpaquePixel(static_cast<uint32_t>(W->Look().HotBackground));
  for (const int32_t X : {0, 333, W->ScrollBar().Range}) {
    W->SetScrollX(X);
    const TMenuScrollBar S = W->ScrollBar();
    TDIB D(W->Width(), W->Height(), 32, true);
    PaintTreeToDIB(W, D, 0, 0);
    // The handle's ink along the bar's middle line, between the arrows.
    const int32_t Y = Mid(S.Bar).Y;
    int32_t First = -1, Last = -1;
    for (int32_t x = S.Track.Left; x < S.Track.Right; ++x)
      if (*D.PixelWord(x, Y) == Ink) {
        if (First < 0) First = x;
        Last = x;
      }
    EXPECT_EQ(First, S.Handle.Left + 1) << "at " << X;
    EXPECT_EQ(Last, S.Handle.Right - 2) << "at " << X;
    // Both arrows are drawn in it too.
    int32_t LeftInk = 0, RightInk = 0;
    for (int32_t y = S.Bar.Top; y < S.Bar.Bottom; ++y)
      for (int32_t x = 0; x < S.LeftArrow.Width(); ++x) {
        LeftInk += *D.PixelWord(S.LeftArrow.Left + x, y) != *D.PixelWord(S.LeftArrow.Left, S.Bar.Top);
        RightInk += *D.PixelWord(S.RightArrow.Left + x, y) != *D.PixelWord(S.RightArrow.Left, S.Bar.Top);
      }
    EXPECT_GT(LeftInk, 10);
    EXPECT_EQ(LeftInk, RightInk) << "the arrows mirror each other";
    // In the handle's colour, not with red and blue exchanged: the arrow's
    // fullest pixel is nearer to the ink than to its mirror image.
    const uint32_t Track = *D.PixelWord(S.LeftArrow.Left, S.Bar.Top);
    auto Dist = [](uint32_t A, uint32_t B) {
      int32_t Sum = 0;
      for (int k = 0; k < 3; ++k) Sum += std::abs(int32_t((A >> (8 * k)) & 255) - int32_t((B >> (8 * k)) & 255));
      return Sum;
    };
    uint32_t Full = Track;
    for (int32_t y = S.Bar.Top; y < S.Bar.Bottom; ++y)
      for (int32_t x = S.LeftArrow.Left; x < S.LeftArrow.Right; ++x)
        if (Dist(*D.PixelWord(x, y), Track) > Dist(Full, Track)) Full = *D.PixelWord(x, y);
    EXPECT_LT(Dist(Full, Ink), Dist(Full, ColorToPixel(Ink)));
  }
}

}  // namespace
