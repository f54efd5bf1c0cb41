// Native only (the menu stays open after Popup in memory): a finger pans a
// menu window whose columns are wider than the work area. The messages are
// those a touch screen sends (the pan gesture, raw contacts); the test
// reads its own handles, as the system offers no way to make them.
#include <gtest/gtest.h>

#include <vector>

#include "MenuTestTree.h"
#include "controls/base/QuickTouch.h"
#include "controls/base/QuickTouchPlatform.h"

using namespace kp;
using namespace kp::test;

namespace {

std::vector<TRawGesture> g_gestures;
std::vector<std::vector<TRawTouchPoint>> g_touches;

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
const touch::TReaders kReaders = {&ReadGesture, &ReadTouches, nullptr, nullptr};

class MenuTouch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTestFonts(); }
  static void TearDownTestSuite() { StopTestFonts(); }
  void SetUp() override {
    touch::SetReaders(&kReaders);
    for (int i = 0; i < 14; ++i) {
      TQuickMenuItem* I =
          AddItem(Menu, Menu.Items(), u"A rather long caption " + std::u16string(1, char16_t(u'A' + i)), Log);
      if (i > 0) I->Break = mbBreak;
    }
    Log.Menu = &Menu;
    Menu.Popup(0, 0);
    ASSERT_TRUE(Menu.IsOpen());
    W = Menu.TopWindow();
    ASSERT_TRUE(W->Layout().ScrollBarShown);
  }
  void TearDown() override {
    Menu.CloseAll();
    touch::SetReaders(nullptr);
  }
  void Gesture(uint32_t Flags, TPoint Client) {
    g_gestures.push_back({kGesturePan, Flags, W->ClientToScreen(Client), 0, 0});
    W->Perform(touch::WM_GESTURE_, kGesturePan, static_cast<intptr>(g_gestures.size()));
  }
  void Touch(uint32_t Flags, TPoint Client) {
    const TPoint S = W->ClientToScreen(Client);
    g_touches.push_back({{S.X * 100, S.Y * 100, 5, Flags}});
    W->Perform(touch::WM_TOUCH_, 1, static_cast<intptr>(g_touches.size()));
  }
  TQuickPopupMenu Menu{nullptr};
  TClickLog Log;
  TQuickPopupMenuWindow* W = nullptr;
};

TEST_F(MenuTouch, APanMovesTheColumnsSidewaysWithinTheRange) {
  const int32_t Range = W->ScrollBar().Range;
  ASSERT_GT(Range, 300);
  Gesture(kGestureBegin, Point(600, 40));
  Gesture(0, Point(480, 45));
  EXPECT_EQ(W->ScrollX, 120) << "the columns follow the finger";
  Gesture(0, Point(700, 45));
  EXPECT_EQ(W->ScrollX, 0) << "held at the start";
  Gesture(kGestureEnd, Point(550, 45));
  EXPECT_EQ(W->ScrollX, 50);
  // A contact of the engine pans the same way.
  Touch(kTouchDown, Point(600, 40));
  Touch(kTouchMove, Point(400, 40));
  EXPECT_EQ(W->ScrollX, 250);
  Touch(kTouchUp, Point(400, 40));
  EXPECT_TRUE(Log.Clicked.empty()) << "a pan chooses nothing";
  EXPECT_TRUE(Menu.IsOpen());
}

}  // namespace
