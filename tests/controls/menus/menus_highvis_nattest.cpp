// The user's high-visibility setting in menus and the combo: a menu that
// opens gives each item that can be chosen and has a word for a caption
// but no hint its caption as hint (accelerator marks taken out, an "&" of a
// combo item kept as text), down into submenus; with the setting off no
// hint is made. (The combo's highlight under the setting is the button's,
// tested with the buttons.)
#include <gtest/gtest.h>

#include "MenuTestTree.h"
#include "controls/base/QuickSettings.h"
#include "controls/menus/QuickCombo.h"

using namespace kp;
using namespace kp::test;

namespace {

class HighVisibility : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTestFonts(); }
  static void TearDownTestSuite() { StopTestFonts(); }
  void TearDown() override {
    Menu.CloseAll();
    TQuickCombo::ComboMenu().CloseAll();
    ToolkitSettings().HighVisibility = 0;
  }
  TQuickPopupMenu Menu{nullptr};
  TClickLog Log;
};

std::u16string HintOf(TMenuItem* I) { return static_cast<TQuickMenuItem*>(I)->Hint; }

TEST_F(HighVisibility, MenuItemsGetTheirCaptionsAsHintsOnlyUnderTheSetting) {
  Fill(Menu, {u"&Reset", u"X", u"-Title", u"!Disabled", u"Hidden", u"Own", u">Sub"}, Log);
  TMenuItem* Root = Menu.Items();
  Root->Items(4)->Visible = false;
  static_cast<TQuickMenuItem*>(Root->Items(5))->Hint = u"Its own hint";
  struct Case {
    int32_t Setting;
    const char16_t* Expected[7];
  } Cases[] = {
      {0, {u"", u"", u"", u"", u"", u"Its own hint", u""}},
      {1, {u"Reset", u"", u"", u"", u"", u"Its own hint", u"Sub"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Setting);
    ToolkitSettings().HighVisibility = C.Setting;
    Menu.Popup(100, 100);
    ASSERT_TRUE(Menu.IsOpen());
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(HintOf(Root->Items(i)), C.Expected[i]) << i;
    EXPECT_EQ(HintOf(Root->Items(6)->Items(1)), C.Setting ? u"Two" : u"") << "submenu items too";
    Menu.CloseAll();
  }
}

TEST_F(HighVisibility, TheCombosListItemsGetHintsUnlessTheyHaveTheirOwn) {
  ToolkitSettings().HighVisibility = 1;
  TQuickCombo C(nullptr);
  for (const char16_t* S : {u"Rock & Roll", u"Jazz", u"Pop"}) C.Items().Add(S);
  C.Hints().Add(u"Loud");
  C.ItemsChanged();
  C.SetBounds(10, 10, 120, 22);
  C.OpenList();
  TQuickPopupMenu& M = TQuickCombo::ComboMenu();
  ASSERT_TRUE(M.IsOpen());
  EXPECT_EQ(HintOf(M.Items()->Items(0)), u"Loud") << "the combo's own hint stays";
  EXPECT_EQ(HintOf(M.Items()->Items(1)), u"Jazz");
  // The combo's "&" is text, not a mark.
  TQuickCombo D(nullptr);
  for (const char16_t* S : {u"Rock & Roll", u"Jazz"}) D.Items().Add(S);
  D.ItemsChanged();
  D.OpenList();
  ASSERT_TRUE(M.IsOpen());
  EXPECT_EQ(HintOf(M.Items()->Items(0)), u"Rock & Roll");
  M.CloseAll();
}

}  // namespace
