// Native only: in memory Popup returns with the menu open, so the menu is
// driven by direct calls; under Wine it runs its modal loop and waits for
// real input (menus_wintest.cpp).
// The toolkit's popup menus in memory: the default look, glyph words, the
// layout of rows and columns, keys through the one entry point (steps,
// pages over separators and disabled items, ends, submenus, accelerators,
// Escape), the mouse over a window, choosing an item (its click runs once,
// after the menu closed), the opacity stack, and what "&" does in a menu
// and in a combo's caption.
#include <gtest/gtest.h>

#include "MenuTestTree.h"
#include "controls/menus/QuickCombo.h"
#include "controls/menus/QuickMenuKeys.h"
#include "controls/menus/QuickMenuNav.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "controls/base/QuickPaintRoot.h"

using namespace kp;
using namespace kp::test;

namespace {

// Drives popup menus and combos by direct calls and synthetic messages, then checks the resulting
// state, pixels or callbacks. The menu tests fill the fixture's Menu from a caption list and
// mostly open it with Popup, then send keys or window messages and read back the hot row, the
// window count and the click log. Layout tests skip the window and measure LayoutMenu's result
// alone. Items hold a pointer to Log, so the menu is closed in TearDown, while both members are
// still alive. The combo tests go from item list to ItemsChanged to value and caption.
class Menus : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTestFonts(); }
  static void TearDownTestSuite() { StopTestFonts(); }
  void TearDown() override { Menu.CloseAll(); }
  TQuickPopupMenu Menu{nullptr};
  TClickLog Log;
};

TEST_F(Menus, TheDefaultLook) {
  TQuickMenuProp P;
  TDispMetrics M;
  P.BuildDefault(M, 0);
  EXPECT_EQ(P.Background, 13091513);
  EXPECT_EQ(P.HotBackground, 7695454);
  EXPECT_EQ(P.Text, 0);
  EXPECT_EQ(P.HotText, static_cast<TColor>(AddBrightness(7695454, 136)));
  EXPECT_EQ(P.Opacity, 255);
  EXPECT_EQ(P.Border, 2);
  EXPECT_EQ(P.GutterWidth, 16);
  EXPECT_EQ(P.ShortcutGap, 22);
  EXPECT_EQ(P.RowHeight % 2, 1) << "odd row heights centre text on a pixel";
  // The second argument is the translucency level: level 1 lowers the opacity from 255 to 251.
  P.BuildDefault(M, 1);
  EXPECT_EQ(P.Opacity, 251);
  // Doubling the PPI from the default doubles the gutter from 16 to 32, but the border only grows
  // from 2 to 3, so the measures don't share one linear scale.
  TDispMetrics M2;
  M2.SetPPI(192);
  P.BuildDefault(M2, 0);
  EXPECT_EQ(P.Border, 3);
  EXPECT_EQ(P.GutterWidth, 32);
  EXPECT_EQ(P.Normal().Name(), "P_NormalLight");
  // Tint keeps the light/dark order of the two backgrounds.
  P.Tint(0x0000FF);
  EXPECT_GT(Luminance(P.Background), Luminance(P.HotBackground));
}

TEST_F(Menus, TranslucencyLevel) {
  // With Transparency or Fancy at 0 the level is 0 whatever Composition says. With both set,
  // Composition decides: 1 gives level 2, 0 gives level 0, and -1 gives level 1.
  struct Case { int32_t Transparency, Fancy, Composition, Level; } Cases[] = {
      {0, 2, 1, 0}, {1, 0, 1, 0}, {1, 2, 1, 2}, {1, 2, 0, 0}, {1, 2, -1, 1}};
  for (const Case& C : Cases)
    EXPECT_EQ(MenuTranslucencyLevelFor(C.Transparency, C.Fancy, C.Composition), C.Level);
}

TEST_F(Menus, TheImageIndexWordHoldsAGlyphAndAnImage) {
  TMenuItem I(nullptr);
  // The high word carries the glyph and the low word the image. 0xF063FFFF therefore reads as
  // glyph 0xF063, and its low word FFFF reads as image -1, meaning none.
  I.ImageIndex = static_cast<int32_t>(0xF063FFFFu);
  EXPECT_EQ(GlyphOf(&I), 0xF063u);
  EXPECT_EQ(ImageOf(&I), -1);
  // A plain -1 sets all 32 bits, so the high word is 0xFFFF. That has to count as no glyph, or an
  // item with the usual "no image" value would show one.
  I.ImageIndex = -1;
  EXPECT_EQ(GlyphOf(&I), 0u);
  I.ImageIndex = 0x0000FFFF & 7;
  EXPECT_EQ(ImageOf(&I), 7);
}

TEST_F(Menus, RowsFlowIntoColumnsAndSeparatorsAreThinner) {
  Fill(Menu, {u"Alpha", u"-", u"-Title", u"Beta"}, Log);
  TQuickMenuProp L;
  // The layout runs on a copy of the default look and needs no open window, so the expected sizes
  // can be computed from the same L that was passed in.
  L.Assign(DefaultMenuProp());
  TMenuLayoutOptions O;
  TMenuLayout Lay = LayoutMenu(Menu.Items(), L, O);
  ASSERT_EQ(Lay.Rows.size(), 4u);
  EXPECT_EQ(Lay.Rows[0].Rect.Height(), L.RowHeight);
  // A plain separator is its line with one gap above and one below; it doesn't depend on the row
  // height.
  EXPECT_EQ(Lay.Rows[1].Rect.Height(), L.SeparatorLine + 2 * L.SeparatorGap);
  EXPECT_EQ(Lay.Rows[2].Rect.Height(), L.SmallRowHeight);
  EXPECT_EQ(Lay.Rows[0].Rect.Top, L.Border + L.Inset.Top);
  EXPECT_EQ(Lay.Rows[1].Rect.Top, Lay.Rows[0].Rect.Bottom);
  EXPECT_FALSE(Lay.Rows[1].Selectable);
  EXPECT_TRUE(Lay.Rows[2].Selectable) << "a titled separator is a row that can be chosen";
  EXPECT_EQ(Lay.Columns.size(), 1u);
  // The bottom edge mirrors the top: the inset and then the border follow the last row.
  EXPECT_EQ(Lay.Height, Lay.Rows[3].Rect.Bottom + L.Inset.Bottom + L.Border);
  // A short work area breaks the list into columns side by side.
  Menu.Items()->Clear();
  std::vector<std::u16string> Many;
  // The letters wrap after 26 items, so the last four captions repeat "Item A" to "Item D".
  // Captions need not be unique for the layout.
  for (int i = 0; i < 30; ++i) Many.push_back(u"Item " + std::u16string(1, char16_t(u'A' + i % 26)));
  Fill(Menu, Many, Log);
  // Borders and insets come out of this height too, so at most nine full rows fit in a column, and
  // 30 items need at least four columns.
  O.WorkHeight = 10 * L.RowHeight;
  Lay = LayoutMenu(Menu.Items(), L, O);
  EXPECT_GE(Lay.Columns.size(), 4u);
  EXPECT_GT(Lay.Columns[1].Left, Lay.Columns[0].Left + Lay.Columns[0].Width);
  EXPECT_LE(Lay.Height, O.WorkHeight);
  // Columns wider than the work area bring the scroll bar.
  O.WorkWidth = 200;
  Lay = LayoutMenu(Menu.Items(), L, O);
  EXPECT_TRUE(Lay.ScrollBarShown);
  // The window is cut to the work area while ContentWidth keeps the full width of the columns; the
  // difference is what can be scrolled. WorkHeight still holds from the step before.
  EXPECT_EQ(Lay.Width, 200);
  EXPECT_GT(Lay.ContentWidth, 200);
}

TEST_F(Menus, PageDownFromTheFirstItemSkipsEightSelectableItems) {
  // The rows are numbered 0 to 14, and eleven of them can be reached by key: "6" is row 9, with
  // the disabled "y" at row 8 and a line at row 7 above it.
  Fill(Menu, {u"1", u"2", u"-", u"3", u"!x", u"4", u"5", u"-", u"!y", u"6", u"7", u"8", u"9", u"10", u"11"}, Log);
  Menu.Popup(100, 100);
  ASSERT_TRUE(Menu.IsOpen());
  TQuickPopupMenuWindow* W = Menu.TopWindow();
  EXPECT_TRUE(Menu.MenuKeyDown(vkHome));
  EXPECT_EQ(W->Hot(), 0);
  // Eight selectable items on from "1" is "9", which is row 12, because the two lines and two
  // disabled items crossed on the way don't count. The next page would pass the end and stops at
  // "11"; a page back from there gives 11 - 8 = "3".
  Menu.MenuKeyDown(vkNext);
  EXPECT_EQ(W->Layout().Rows[size_t(W->Hot())].Item->Caption, u"9");
  Menu.MenuKeyDown(vkNext);
  EXPECT_EQ(W->Layout().Rows[size_t(W->Hot())].Item->Caption, u"11") << "stops at the end";
  Menu.MenuKeyDown(vkPrior);
  EXPECT_EQ(W->Layout().Rows[size_t(W->Hot())].Item->Caption, u"3");
  Menu.MenuKeyDown(vkEnd);
  EXPECT_EQ(W->Layout().Rows[size_t(W->Hot())].Item->Caption, u"11");
  Menu.MenuKeyDown(vkDown);
  EXPECT_EQ(W->Hot(), 0) << "Down wraps";
  Menu.MenuKeyDown(vkUp);
  EXPECT_EQ(W->Layout().Rows[size_t(W->Hot())].Item->Caption, u"11") << "Up wraps";
  // Five steps up from "11" pass 10, 9, 8 and 7 and reach "6" at row 9. The sixth, below, jumps
  // from row 9 to row 6 over the disabled item and the line.
  Menu.MenuKeyDown(vkUp);
  Menu.MenuKeyDown(vkUp);
  Menu.MenuKeyDown(vkUp);
  Menu.MenuKeyDown(vkUp);
  Menu.MenuKeyDown(vkUp);
  EXPECT_EQ(W->Layout().Rows[size_t(W->Hot())].Item->Caption, u"6") << "over the disabled item and the line";
  Menu.MenuKeyDown(vkUp);
  EXPECT_EQ(W->Layout().Rows[size_t(W->Hot())].Item->Caption, u"5");
}

TEST_F(Menus, SubmenusOpenWithRightOrEnterAndCloseWithLeftOrEscape) {
  Fill(Menu, {u"Plain", u">More", u"Last"}, Log);
  Menu.Popup(100, 100);
  TQuickPopupMenuWindow* Root = Menu.TopWindow();
  // A freshly opened menu has no hot row, so the first Down lands on row 0 and the second on
  // "More".
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkRight);
  ASSERT_EQ(Menu.WindowCount(), 2);
  TQuickPopupMenuWindow* Sub = Menu.TopWindow();
  EXPECT_EQ(Sub->Level(), 1);
  EXPECT_EQ(Sub->Hot(), 0);
  // The submenu may overlap its parent by up to the width of the parent's border.
  EXPECT_GE(Sub->Left(), Root->Left() + Root->Width() - Root->Look().Border) << "beside its parent";
  EXPECT_EQ(Root->OpenRow, 1);
  Menu.MenuKeyDown(vkLeft);
  EXPECT_EQ(Menu.WindowCount(), 1);
  // Closing the submenu left "More" hot in the root, so Enter acts on it without another step.
  Menu.MenuKeyDown(vkReturn);
  EXPECT_EQ(Menu.WindowCount(), 2) << "Enter on an item with children opens them";
  Menu.MenuKeyDown(vkEscape);
  EXPECT_EQ(Menu.WindowCount(), 1);
  Menu.MenuKeyDown(vkEscape);
  EXPECT_FALSE(Menu.IsOpen());
  // AddItem gives "More" a click handler as well, so an empty log shows that opening a submenu
  // doesn't count as a click.
  EXPECT_TRUE(Log.Clicked.empty());
  EXPECT_FALSE(Menu.MenuKeyDown(vkDown)) << "a closed menu takes no keys";
}

TEST_F(Menus, EnterChoosesOnceAfterTheMenuClosed) {
  Fill(Menu, {u"Plain", u">More", u"Last"}, Log);
  struct TEvents {
    int Closed = 0;
    std::vector<TMenuItem*> Selected;
    void Close(void*) { ++Closed; }
    void Select(void*, TMenuItem* I) { Selected.push_back(I); }
  } E;
  Menu.OnCloseMenu = MakeNotify<&TEvents::Close>(&E);
  Menu.OnSelectItem = MakeMethod<&TEvents::Select>(&E);
  Menu.Popup(100, 100);
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkRight);  // nothing: "Plain" has no children and there is one column
  // From "Plain" this reaches "More"; Right opens it with "One" hot, Down moves to "Two", and
  // Enter chooses that.
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkRight);
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkReturn);
  EXPECT_FALSE(Menu.IsOpen());
  ASSERT_EQ(Log.Clicked.size(), 1u);
  EXPECT_EQ(Log.Clicked[0]->Caption, u"Two");
  // The log counts clicks that arrive while IsOpen is still true, so 0 shows that the menu closed
  // before the handler ran.
  EXPECT_EQ(Log.OpenWhenClicked, 0);
  EXPECT_EQ(E.Closed, 1);
  // At least one call names an item that turned hot and one more carries the closing null. The
  // exact number is left open.
  ASSERT_GE(E.Selected.size(), 2u);
  EXPECT_EQ(E.Selected.back(), nullptr) << "told with nil when the menu closes";
}

TEST_F(Menus, AcceleratorLetters) {
  Fill(Menu, {u"&Reset", u"&Copy", u"C&ut", u"Cl&ose", u"Paste"}, Log);
  Menu.Popup(100, 100);
  EXPECT_TRUE(Menu.MenuKeyDown('O'));
  ASSERT_EQ(Log.Clicked.size(), 1u) << "a unique letter chooses at once";
  EXPECT_EQ(Log.Clicked[0]->Caption, u"Cl&ose");
  Log.Clicked.clear();
  // Row 3 was "Cl&ose"; now rows 1 and 3 both mark C. Row 2, "C&ut", marks U, so its first letter
  // doesn't make it a third match, and the presses go to 1 and then 3.
  Menu.Items()->Items(3)->Caption = u"&Cut again";
  Menu.Popup(100, 100);
  EXPECT_TRUE(Menu.MenuKeyDown('C'));
  EXPECT_TRUE(Menu.IsOpen()) << "a shared letter moves between its items";
  EXPECT_EQ(Menu.TopWindow()->Hot(), 1);
  Menu.MenuKeyDown('C');
  EXPECT_EQ(Menu.TopWindow()->Hot(), 3);
  EXPECT_TRUE(Menu.MenuKeyDown('P')) << "without a mark, the first letter";
  EXPECT_EQ(Log.Clicked.size(), 1u);
  EXPECT_FALSE(Menu.IsOpen());
}

TEST_F(Menus, TheMouseMakesRowsHotOpensSubmenusAndChooses) {
  Fill(Menu, {u"Plain", u">More", u"!Off", u"Last"}, Log);
  Menu.Popup(100, 100);
  TQuickPopupMenuWindow* W = Menu.TopWindow();
  // Gives a row's middle as a packed message parameter, in the window's own coordinates.
  auto Centre = [W](int32_t Row) {
    const TRect R = W->RowRect(Row);
    return PackPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  };
  W->Perform(WM_MOUSEMOVE, 0, Centre(1));
  EXPECT_EQ(W->Hot(), 1);
  // Fires the hover delay by hand, so the test never waits on a real timer.
  Menu.HoverTimerFired();
  ASSERT_EQ(Menu.WindowCount(), 2) << "the delay opens the hovered submenu";
  W->Perform(WM_MOUSEMOVE, 0, Centre(3));
  Menu.HoverTimerFired();
  EXPECT_EQ(Menu.WindowCount(), 1) << "a leaf's delay closes deeper windows";
  W->Perform(WM_LBUTTONUP, 0, Centre(2));
  EXPECT_TRUE(Menu.IsOpen()) << "a disabled item is not chosen";
  // The release alone makes the choice; no button press has to come first.
  W->Perform(WM_LBUTTONUP, 0, Centre(3));
  EXPECT_FALSE(Menu.IsOpen());
  ASSERT_EQ(Log.Clicked.size(), 1u);
  EXPECT_EQ(Log.Clicked[0]->Caption, u"Last");
  Menu.Popup(100, 100);
  Menu.PressOutside();
  EXPECT_FALSE(Menu.IsOpen());
  EXPECT_EQ(Log.Clicked.size(), 1u);
}

TEST_F(Menus, TheOpacityStackFadesWindowsBelowTheMouse) {
  Fill(Menu, {u">A", u"B"}, Log);
  Menu.Items()->Items(0)->Items(0)->Caption = u"One";
  auto* Deeper = Menu.CreateMenuItem();
  Deeper->Caption = u"Deep";
  // "Deep" goes under the second child of "A", which makes a third menu level.
  Menu.Items()->Items(0)->Items(1)->Add(Deeper);
  Menu.Popup(100, 100);
  // Set after Popup, because opening the menu picks a level of its own.
  Menu.TranslucencyLevel = 2;
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkRight);
  Menu.MenuKeyDown(vkDown);
  Menu.MenuKeyDown(vkRight);
  ASSERT_EQ(Menu.WindowCount(), 3);
  for (int i = 0; i < 3; ++i) Menu.Window(i)->Look().Opacity = 251;
  // Windows at the mouse's level or deeper keep the look's 251, and each level above it loses
  // another 40: 251 - 40 = 211 and 251 - 80 = 171. With the mouse at level 1, only the root fades,
  // to 211.
  Menu.MouseLevel = 2;
  Menu.UpdateOpacities();
  EXPECT_EQ(Menu.Window(2)->TargetOpacity, 251);
  EXPECT_EQ(Menu.Window(1)->TargetOpacity, 211);
  EXPECT_EQ(Menu.Window(0)->TargetOpacity, 171);
  Menu.MouseLevel = 1;
  Menu.UpdateOpacities();
  EXPECT_EQ(Menu.Window(2)->TargetOpacity, 251);
  EXPECT_EQ(Menu.Window(1)->TargetOpacity, 251);
  EXPECT_EQ(Menu.Window(0)->TargetOpacity, 211);
  // Level 0 turns translucency off: the target is 255 even though each look still says 251.
  Menu.TranslucencyLevel = 0;
  Menu.UpdateOpacities();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Menu.Window(i)->TargetOpacity, 255);
}

// Ink of one window row painted into a surface: its bounding box.
TRect RowInk(TQuickPopupMenuWindow* W, int32_t Row) {
  TDIB D(W->Width(), W->Height(), 32, true);
  PaintTreeToDIB(W, D, 0, 0);
  const TRect R = W->RowRect(Row);
  // The background is sampled near the row's top right corner, so the caption must not reach that
  // far.
  const uint32_t Back = *D.PixelWord(R.Right - 2, R.Top + 1);
  // Starts inside out so that the first ink pixel sets all four edges. A row without ink returns
  // this inverted rectangle, with a negative width.
  TRect Ink = Rect(R.Right, R.Bottom, R.Left, R.Top);
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x)
      if (*D.PixelWord(x, y) != Back) {
        Ink.Left = std::min(Ink.Left, x);
        Ink.Top = std::min(Ink.Top, y);
        // Right and bottom are exclusive: a single ink pixel at x = 10 gives Left 10, Right 11 and
        // width 1.
        Ink.Right = std::max(Ink.Right, x + 1);
        Ink.Bottom = std::max(Ink.Bottom, y + 1);
      }
  return Ink;
}

TEST_F(Menus, AnAmpersandMarksTheAcceleratorInAMenuButShowsInAComboCaption) {
  Fill(Menu, {u"&Reset", u"Reset"}, Log);
  Menu.Popup(100, 100);
  TQuickPopupMenuWindow* W = Menu.TopWindow();
  const TRect Marked = RowInk(W, 0), Plain = RowInk(W, 1);
  // The same word (no "&" glyph, which would widen it by several pixels),
  // with an underline below it that spans the R's advance.
  EXPECT_NEAR(Marked.Left - W->RowRect(0).Left, Plain.Left - W->RowRect(1).Left, 1);
  EXPECT_NEAR(Marked.Width(), Plain.Width(), 2);
  EXPECT_GT(Marked.Bottom - W->RowRect(0).Top, Plain.Bottom - W->RowRect(1).Top);
  Menu.CloseAll();

  TQuickCombo Combo(nullptr);
  Combo.Items().Add(u"Rock & Roll");
  Combo.Items().Add(u"Jazz");
  Combo.ItemsChanged();
  EXPECT_EQ(Combo.Caption(), u"Rock && Roll") << "doubled: drawn as it stands";
}

TEST(Combo, SeparatorsTakeNoValue) {
  TQuickCombo C(nullptr);
  for (const char16_t* S : {u"A", u"-", u"B"}) C.Items().Add(S);
  // Called after the items are edited and before the range, value or caption is read.
  C.ItemsChanged();
  EXPECT_EQ(C.Max(), 1);
  // Values count only the real items: "A" is item 0 and value 0, the line at item 1 has no value,
  // and "B" is item 2 but value 1.
  EXPECT_EQ(C.ValueToItem(1), 2);
  EXPECT_EQ(C.ItemToValue(2), 1);
  C.SetValue(1);
  EXPECT_EQ(C.Caption(), u"B");
  C.SetValue(9);
  EXPECT_EQ(C.Value(), 1) << "held in Min..Max";
}

TEST(Combo, TheWheelUpOnTheFirstShapeSelectsTheLast) {
  TQuickCombo C(nullptr);
  for (const char16_t* S : {u"Sine", u"Triangle", u"Square", u"Saw", u"Random"}) C.Items().Add(S);
  C.ItemsChanged();
  struct TCount {
    int N = 0;
    void Change(void*) { ++N; }
  } Changes;
  // Attached after the list is filled, so the count covers only changes made from here on.
  C.OnChange = MakeNotify<&TCount::Change>(&Changes);
  EXPECT_EQ(C.Max(), 4);
  EXPECT_EQ(C.Value(), 0);
  // The wheel delta sits in the high word. One notch up steps back from value 0 and wraps to 4.
  EXPECT_EQ(C.Perform(WM_MOUSEWHEEL, uintptr(120) << 16, 0), 1) << "the wheel is consumed";
  EXPECT_EQ(C.Value(), 4);
  EXPECT_EQ(C.Caption(), u"Random");
  EXPECT_EQ(Changes.N, 1);
  // The cast to 16 bits keeps the sign of -120 from spilling past the high word. One notch down
  // from 4 wraps forward to 0.
  C.Perform(WM_MOUSEWHEEL, uintptr(uint16_t(-120)) << 16, 0);
  EXPECT_EQ(C.Value(), 0);
  // Middle press returns to the default.
  C.DefaultValue = 2;
  C.Perform(WM_MBUTTONDOWN, 0, PackPoint(5, 5));
  EXPECT_EQ(C.Value(), 2);
}

TEST_F(Menus, AComboOpensItsListAndAChoiceSetsItsValue) {
  TQuickCombo C(nullptr);
  for (const char16_t* S : {u"Sine", u"Triangle", u"-", u"Square"}) C.Items().Add(S);
  C.ItemsChanged();
  C.SetBounds(0, 0, 120, 22);
  C.OpenList();
  // The list opens in a menu reached through the class, not in the fixture's Menu, so TearDown
  // doesn't close it; the choice below does.
  TQuickPopupMenu& M = TQuickCombo::ComboMenu();
  ASSERT_TRUE(M.IsOpen());
  TQuickPopupMenuWindow* W = M.TopWindow();
  EXPECT_GE(W->Width(), 120) << "at least as wide as the combo";
  EXPECT_EQ(W->Hot(), 0) << "the current value starts hot";
  M.MenuKeyDown(vkEnd);
  M.MenuKeyDown(vkReturn);
  EXPECT_FALSE(M.IsOpen());
  // "Square" is row 3 of the list, but the separator above it has no value, so the combo gets 2.
  EXPECT_EQ(C.Value(), 2);
  EXPECT_EQ(C.Caption(), u"Square");
}

}  // namespace
