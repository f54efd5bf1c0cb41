// Native only: see-through menu windows over the in-memory platform. With
// per-pixel-alpha windows and composition switched on, a menu window hands
// its whole content, premultiplied and scaled by its opacity, to the
// layered-window path, and the opacity stack reaches the pushed pixels;
// switched off, nothing goes that way.
#include <gtest/gtest.h>

#include "MenuTestTree.h"
#include "buttons/FakeAnimClock.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/menus/MenuPlatformNative.h"
#include "controls/menus/QuickMenuKeys.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;
namespace mp = kp::menuplatform::native;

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
    wnd::UpdateWindow(W->Handle());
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

}  // namespace
