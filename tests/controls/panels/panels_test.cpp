// Panels, sheets and the sheet selector: the editor's "Peak" panel drawn at
// 96 PPI (border, title tab, caption), panels without a tab, sheets that
// never show one, the tab following its font into the padding, the border
// width of each style, and the selector's order, activation and stepping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FormRoot.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/panels/CommonQuickControls2.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "tests/common/TestFonts.h"

using namespace kp;
using kp::test::TFormRoot;

namespace {

// A TColor keeps red in its lowest byte: 3880753 is 0x3B3731, so red is 0x31 = 49, green 0x37 = 55
// and blue 0x3B = 59.
constexpr TColor kFormColor = 3880753;   // RGB 49, 55, 59
constexpr TColor kPanelColor = 4209718;  // RGB 54, 60, 64

// Turns a TColor into the pixel value read back from a picture, so that expected and painted
// colours can be compared as plain words.
uint32_t PixelOf(TColor C) { return ColorToOpaquePixel(static_cast<uint32_t>(C)); }

class Panels : public ::testing::Test {
 protected:
  // The fonts run once per suite, not per test. Sheets inherits both functions, so its suite
  // starts and stops them again for itself.
  static void SetUpTestSuite() { test::StartTestFonts(); }
  static void TearDownTestSuite() { test::StopTestFonts(); }

  void SetUp() override {
    Form = new TFormRoot(&Owner);
    Form->SetBounds(0, 0, 521, 209);
    Form->SetColor(kFormColor);
    Form->HandleNeeded();
  }
  // The editor's panel settings.
  TVectorPanel* EditorPanel(const std::u16string& Caption, TRect R) {
    // The raw pointer is not deleted by the tests: the panel belongs to Owner, which frees it with
    // the fixture.
    auto* P = new TVectorPanel(&Owner);
    P->SetBoundsRect(R);
    P->SetScrollOptions(sbScrollChildren | sbAutoPadding);
    P->SetColor(kPanelColor);
    P->SetScrollerColor(kPanelColor);
    P->SetBorderStyle(bsOpaqueSingle);
    P->SetStyle(psSober);
    P->QuickFont().SetName("P_TitleBar");
    // 12828601 is 0xC3BFB9, RGB 185, 191, 195: light ink that stands out from both the tab and the
    // panel in the pixel checks.
    P->QuickFont().SetColor(12828601);
    P->SetCaption(Caption);
    P->SetParent(Form);
    return P;
  }
  std::unique_ptr<TDIB> Picture() {
    auto D = std::make_unique<TDIB>(Form->Width(), Form->Height(), 32, true);
    // Magenta goes in first, so a spot that nothing paints differs from the form, panel and border
    // colours the tests look for.
    D->FillRect(D->BoundsRect(), 0xFFFF00FF);
    PaintTreeToDIB(Form, *D, 0, 0);
    return D;
  }

  // Held by value, so the form and the controls created with it as owner go when the fixture does;
  // each test gets a fresh set.
  TComponent Owner{nullptr};
  TFormRoot* Form = nullptr;
};

TEST_F(Panels, ThePeakPanelAt96PPI) {
  TVectorPanel* P = EditorPanel(u"Peak", Bounds(7, 7, 188, 83));
  EXPECT_EQ(P->BackColor(), kPanelColor);
  EXPECT_EQ(P->TitleColor(), 3880753) << "49, 55, 59: the form's own colour";
  EXPECT_EQ(P->BorderWidth(), 1);
  // The expected line colour is worked out from the panel's and the form's colours, so it moves
  // with the two constants above.
  const uint32_t Line = PixelOf(static_cast<TColor>(ContrastColor(kPanelColor, kFormColor, 50, 60)));
  EXPECT_EQ(PixelOf(P->BorderColor()), Line);

  const TRect& Tab = P->CaptionRect();
  // The tab starts one pixel outside the panel on both axes, which lays its edge over the border
  // line.
  EXPECT_EQ(Tab.Left, -1);
  EXPECT_EQ(Tab.Top, -1);
  EXPECT_GT(Tab.Right, 30);
  EXPECT_LT(Tab.Right, 90);
  EXPECT_GT(Tab.Bottom, 10);
  EXPECT_EQ(P->Padding().Top, Tab.Bottom) << "sbAutoPadding puts the children below the tab";

  auto D = Picture();
  // The one-pixel border just outside (-1, -1, 189, 84), panel coordinates.
  const int32_t X0 = 7, Y0 = 7;
  // The panel covers x 7 to 194 and y 7 to 89 on the form. The samples at x = 6, x = 195, y = 90
  // and y = 6 therefore lie just outside it, where the border is drawn on the form's area.
  EXPECT_EQ(*D->PixelWord(X0 - 1, Y0 + 50), Line);
  EXPECT_EQ(*D->PixelWord(X0 + 188, Y0 + 50), Line);
  EXPECT_EQ(*D->PixelWord(X0 + 100, Y0 + 83), Line);
  // The top line is sampled at the panel's last column, well clear of the tab, which ends before
  // 90.
  EXPECT_EQ(*D->PixelWord(X0 + 187, Y0 - 1), Line);
  EXPECT_EQ(*D->PixelWord(X0 - 2, Y0 + 50), PixelOf(kFormColor)) << "nothing beyond the one line";
  EXPECT_EQ(*D->PixelWord(X0 + 100, Y0 + 40), PixelOf(kPanelColor));
  // The tab: filled with the title colour, the panel's colour beyond its end.
  const int32_t Mid = Y0 + (Tab.Top + Tab.Bottom) / 2;
  EXPECT_EQ(*D->PixelWord(X0 + 1, Y0 + 1), PixelOf(P->TitleColor()));
  EXPECT_EQ(*D->PixelWord(X0 + Tab.Right + 4, Mid), PixelOf(kPanelColor));
  // Its bottom edge is drawn in the border colour under the caption.
  EXPECT_EQ(*D->PixelWord(X0 + 2, Y0 + Tab.Bottom - 1), Line);
  // The caption starts 3 pixels in: ink only right of x = 3.
  int32_t FirstInk = 1000;
  // The scan leaves out the tab's top and bottom edges and its last 6 columns, so that what is
  // drawn at the edges is not taken for text.
  for (int32_t y = Y0 + 1; y < Y0 + Tab.Bottom - 2; ++y)
    for (int32_t x = X0; x < X0 + Tab.Right - 6; ++x) {
      const uint32_t Px = *D->PixelWord(x, y);
      // Whatever is neither tab fill nor border line counts as ink, including the softened edge
      // pixels of a glyph.
      if (Px != PixelOf(P->TitleColor()) && Px != Line) FirstInk = std::min(FirstInk, x - X0);
    }
  EXPECT_GE(FirstInk, 3);
  EXPECT_LE(FirstInk, 6);
}

TEST_F(Panels, APanelWithoutCaptionHeightOrCaptionHasNoTab) {
  auto* P = new TVectorPanel(&Owner);
  P->SetBounds(10, 10, 100, 60);
  P->SetParent(Form);
  auto* Child = new TVectorPanel(&Owner);
  Child->SetParent(P);
  Child->SetAlign(alClient);
  EXPECT_TRUE(P->CaptionRect().IsEmpty());
  EXPECT_EQ(P->GetAdjustedClientRect().Top, 0);
  EXPECT_EQ(Child->Top(), 0);
  // A caption brings the tab, and the aligned child moves below it.
  P->QuickFont().SetName("P_TitleBar");
  // No Realign follows: setting the caption must by itself lay out the client-aligned child again.
  P->SetCaption(u"Peak");
  EXPECT_FALSE(P->CaptionRect().IsEmpty());
  EXPECT_EQ(Child->Top(), P->CaptionRect().Bottom);
}

TEST_F(Panels, ASheetNeverShowsATitle) {
  auto* S = new TVectorSheet(&Owner);
  S->SetBounds(7, 98, 507, 83);
  S->QuickFont().SetName("P_DigitWheel");
  // Caption, font and a fixed caption height are all given, so the empty rect below cannot come
  // from one of them being absent.
  S->SetCaption(u"Meter");
  S->SetCaptionHeight(20);
  S->SetParent(Form);
  EXPECT_TRUE(S->CaptionRect().IsEmpty());
  // The test sets no border style, so this is the one a sheet starts with.
  EXPECT_EQ(S->BorderStyle(), bsDouble);
}

TEST_F(Panels, AutoPaddingFollowsTheTitleFontsSize) {
  TVectorPanel* P = EditorPanel(u"LFO", Bounds(203, 7, 311, 83));
  const int32_t Before = P->Padding().Top;
  P->QuickFont().SetHeight(P->QuickFont().Height() * 2);
  EXPECT_GT(P->Padding().Top, Before + 4);
  EXPECT_EQ(P->Padding().Top, P->CaptionRect().Bottom);
  // A fixed caption height wins over the font.
  P->SetCaptionHeight(30);
  // The bottom lands on 31, not 30: the fixed height grows by 2, and 1 is taken off for the start
  // at -1 seen in the Peak panel.
  EXPECT_EQ(P->CaptionRect().Bottom, 30 + 2 - 1);
  EXPECT_EQ(P->Padding().Top, 31);
}

TEST_F(Panels, BorderWidthByStyleAndScale) {
  auto* P = new TVectorPanel(&Owner);
  P->SetParent(Form);
  struct Case {
    // The width depends on both settings: psSoberFocus gives 3 with or without a border, while
    // bsColorDouble gives 2 even under psDefault.
    TQuickBorderStyle Border;
    TVectorPanelStyle Style;
    int32_t Width;
  } Cases[] = {{bsNone, psSober, 0},       {bsOpaqueSingle, psSober, 1}, {bsDouble, psSober, 2},
               {bsRaised, psDefault, 0},   {bsColorDouble, psDefault, 2},
               {bsNone, psSoberFocus, 3},  {bsDouble, psSoberFocus, 3}};
  for (const Case& C : Cases) {
    P->SetBorderStyle(C.Border);
    P->SetStyle(C.Style);
    EXPECT_EQ(P->BorderWidth(), C.Width) << int(C.Border) << " " << int(C.Style);
  }
  // psNoPaint works through the qcNoSelfPaint flag, and leaving the style must clear it again or
  // the panel would stay unpainted.
  P->SetStyle(psNoPaint);
  EXPECT_NE(P->QuickFlags() & qcNoSelfPaint, 0u);
  P->SetStyle(psDefault);
  EXPECT_EQ(P->QuickFlags() & qcNoSelfPaint, 0u);
}

TEST_F(Panels, TheDefaultStylePaintsOnlyItsBackground) {
  auto* P = new TVectorPanel(&Owner);
  P->SetBounds(20, 20, 60, 40);
  P->SetColor(0x00204080);
  P->SetBorderStyle(bsOpaqueSingle);
  P->SetParent(Form);
  auto D = Picture();
  EXPECT_EQ(*D->PixelWord(50, 40), PixelOf(0x00204080));
  EXPECT_EQ(*D->PixelWord(19, 40), PixelOf(kFormColor)) << "no border without a sober style";
  P->SetGradColor(0x00000000);
  D = Picture();
  // The panel covers rows 20 to 59, so rows 22 and 57 lie near the two ends of the gradient.
  EXPECT_NE(*D->PixelWord(50, 22), *D->PixelWord(50, 57)) << "a gradient runs down";
}

class Sheets : public Panels {
 protected:
  TVectorSheet* Sheet(int32_t Index, const std::u16string& Caption) {
    auto* S = new TVectorSheet(&Owner);
    S->SetBounds(10, 30, 200, 100);
    // Index and caption are set before SetSelector, so the selector finds both in place when the
    // sheet registers.
    S->SetSheetIndex(Index);
    S->SetCaption(Caption);
    S->SetParent(Form);
    S->SetSelector(Sel);
    return S;
  }
  void SetUp() override {
    Panels::SetUp();
    // Sel has to exist before the first call of Sheet(), which passes it on to each sheet.
    Sel = new TQuickSheetSelector(&Owner);
    Sel->SetBounds(10, 8, 200, 22);
    Sel->SetParent(Form);
  }
  TQuickSheetSelector* Sel = nullptr;
};

TEST_F(Sheets, RegistrationKeepsSheetIndexOrderAndTheFirstBecomesActive) {
  // Registered in the order 2, 0, 1, so that list order and registration order differ: the list
  // follows the index, the active sheet the registration.
  TVectorSheet* C = Sheet(2, u"C");
  TVectorSheet* A = Sheet(0, u"A");
  TVectorSheet* B = Sheet(1, u"B");
  ASSERT_EQ(Sel->SheetCount(), 3);
  EXPECT_EQ(Sel->Sheets(0), A);
  EXPECT_EQ(Sel->Sheets(1), B);
  EXPECT_EQ(Sel->Sheets(2), C);
  EXPECT_EQ(Sel->Tab(0).Caption, u"A");
  EXPECT_EQ(Sel->ActiveSheet(), C) << "the first registered";
  EXPECT_TRUE(C->Visible());
  EXPECT_FALSE(A->Visible());
  EXPECT_FALSE(B->Visible());
  EXPECT_TRUE(Sel->Tab(2).Down);
  EXPECT_FALSE(Sel->Tab(0).Down);
  // Tabs are laid out left to right without overlap.
  EXPECT_LE(Sel->Tab(0).Bounds.Right, Sel->Tab(1).Bounds.Left);
}

TEST_F(Sheets, TheTabCaptionsScaleWithTheSelector) {
  Sheet(0, u"Settings");
  const double Size = Sel->QuickFont().Size();
  const int32_t Wide = Sel->Tab(0).Bounds.Width();
  Sel->ScaleBy(2, 1);
  EXPECT_DOUBLE_EQ(Sel->QuickFont().Size(), 2 * Size);
  EXPECT_GT(Sel->Tab(0).Bounds.Width(), Wide) << "laid out again for the larger captions";
}

TEST_F(Sheets, SelectNextWrapsOverEnabledSheets) {
  TVectorSheet* A = Sheet(0, u"A");
  TVectorSheet* B = Sheet(1, u"B");
  TVectorSheet* C = Sheet(2, u"C");
  TVectorSheet* D = Sheet(3, u"D");
  D->SetEnabled(false);
  Sel->SetActiveSheet(C);
  Sel->SelectNext(1);
  EXPECT_EQ(Sel->ActiveSheet(), A) << "D is disabled: from C the next enabled one is A";
  Sel->SelectNext(-1);
  EXPECT_EQ(Sel->ActiveSheet(), C);
  B->SetEnabled(false);
  // From C, index 2, the step back passes over the disabled B and stops at A.
  Sel->SelectNext(-1);
  EXPECT_EQ(Sel->ActiveSheet(), A);
  // From A, index 0, a step of 2 lands on C, index 2. Counting enabled sheets alone would go to C
  // and back round to A, so the disabled B counts as a position here.
  Sel->SelectNext(2);
  EXPECT_EQ(Sel->ActiveSheet(), C);
  EXPECT_TRUE(C->Visible());
  EXPECT_FALSE(A->Visible());
}

TEST_F(Sheets, ChangingMayRedirectAndChangeIsToldOnce) {
  TVectorSheet* A = Sheet(0, u"A");
  TVectorSheet* B = Sheet(1, u"B");
  TVectorSheet* C = Sheet(2, u"C");
  struct TLog {
    TQuickCustomControl* Redirect = nullptr;
    int Changes = 0;
    // The sheet comes by reference, so the handler can put another in its place before the
    // selector switches; without a Redirect the choice stands.
    void Changing(void*, TQuickCustomControl*& S) {
      if (Redirect) S = Redirect;
    }
    void Change(void*) { ++Changes; }
  } Log;
  // Hooked up after the three sheets have registered, so the activation of A is not in the count.
  Sel->OnChanging = MakeMethod<&TLog::Changing>(&Log);
  Sel->OnChange = MakeNotify<&TLog::Change>(&Log);
  Log.Redirect = C;
  // Asks for B, but the handler swaps in C: B is never shown, and the redirected switch still
  // counts as one change.
  Sel->SelectIndex(1);
  EXPECT_EQ(Sel->ActiveSheet(), C);
  EXPECT_FALSE(B->Visible());
  EXPECT_EQ(Log.Changes, 1);
  Sel->SetActiveSheet(C);
  EXPECT_EQ(Log.Changes, 1) << "already active";
  // The redirect has to be off from here on, or the handler would put C in place of the later
  // choices too.
  Log.Redirect = nullptr;
  Sel->SelectIndex(7);
  EXPECT_EQ(Sel->ActiveSheet(), nullptr) << "out of range selects none";
  EXPECT_EQ(Sel->ActiveIndex(), -1);
  Sel->SelectIndex(0);
  EXPECT_EQ(Sel->ActiveSheet(), A);
}

TEST_F(Sheets, RemovingTheActiveSheetActivatesTheFirstAndAPressSelects) {
  TVectorSheet* A = Sheet(0, u"A");
  TVectorSheet* B = Sheet(1, u"B");
  Sel->SetActiveSheet(B);
  B->SetSelector(nullptr);
  EXPECT_EQ(Sel->SheetCount(), 1);
  EXPECT_EQ(Sel->ActiveSheet(), A);
  TVectorSheet* C = Sheet(2, u"Third");
  // Tab positions follow the list, not SheetIndex: with B gone, the sheet of index 2 sits at
  // position 1.
  const TRect T = Sel->Tab(1).Bounds;
  Sel->Perform(WM_LBUTTONDOWN, 0, PackPoint((T.Left + T.Right) / 2, T.Bottom / 2));
  EXPECT_EQ(Sel->ActiveSheet(), C);
  // Deleting a registered sheet must take it off the selector's list, with the same fallback to
  // the first sheet as SetSelector(nullptr).
  delete C;
  EXPECT_EQ(Sel->SheetCount(), 1);
  EXPECT_EQ(Sel->ActiveSheet(), A);
}

}  // namespace

namespace {

// The colour at the middle of a tab, in the form's picture.
uint32_t TabPixel(TDIB& D, const TQuickSheetSelector* Sel, int32_t I) {
  // The sample lies 3 pixels in from the tab's left edge and 3 up from its bottom. Tab bounds are
  // relative to the selector, so its own place on the form is added. The mask drops the top byte,
  // so expected colours must be masked as well.
  const TRect B = Sel->Tab(I).Bounds;
  return *D.PixelWord(Sel->Left() + B.Left + 3, Sel->Top() + B.Bottom - 3) & 0xFFFFFF;
}

TEST_F(Sheets, EachTabIsAButtonWithTheSheetsCaptionAndHint) {
  TVectorSheet* A = Sheet(0, u"Graph");
  // This hint is set after the sheet has registered, while the second sheet has its hint
  // beforehand; both must reach the button.
  A->SetBtnHint(u"The graph");
  TVectorSheet* B = new TVectorSheet(&Owner);
  B->SetBounds(10, 30, 200, 100);
  B->SetSheetIndex(1);
  B->SetCaption(u"Settings");
  B->SetBtnHint(u"All settings");
  B->SetParent(Form);
  B->SetSelector(Sel);
  ASSERT_EQ(Sel->TabCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    TQuickBtn* Btn = Sel->Tab(i).Button;
    ASSERT_NE(Btn, nullptr);
    EXPECT_EQ(Btn->Parent(), Sel);
    EXPECT_EQ(Btn->BoundsRect(), Sel->Tab(i).Bounds);
    EXPECT_TRUE(Btn->ShowHint);
  }
  EXPECT_EQ(Sel->Tab(0).Button->Caption(), u"Graph");
  EXPECT_EQ(Sel->Tab(0).Button->Hint, u"The graph");
  EXPECT_EQ(Sel->Tab(1).Button->Hint, u"All settings");
  // The hovered tab lights up, the active one shows pressed, a held one
  // too; the plain one keeps the button colour.
  Sel->BtnColor = 0x303030;
  Sel->BtnPressedColor = 0x705030;
  auto Plain = Picture();
  EXPECT_EQ(TabPixel(*Plain, Sel, 0), PixelOf(Sel->BtnPressedColor) & 0xFFFFFF) << "active";
  EXPECT_EQ(TabPixel(*Plain, Sel, 1), PixelOf(Sel->BtnColor) & 0xFFFFFF) << "inactive";
  // This pointer is good only while B is registered, as the button goes when B leaves the
  // selector.
  TQuickBtn* Second = Sel->Tab(1).Button;
  Second->Perform(CM_MOUSEENTER, 0, 0);
  // Puts the hover effect at its full level at once, so the picture does not depend on how far a
  // fade has run.
  Second->SetFXLevel(FXFull);
  auto Hot = Picture();
  EXPECT_NE(TabPixel(*Hot, Sel, 1), TabPixel(*Plain, Sel, 1)) << "a hovered tab lights up";
  EXPECT_EQ(TabPixel(*Hot, Sel, 0), TabPixel(*Plain, Sel, 0));
  // Removing the sheet frees its button; disabling it disables the button.
  B->SetEnabled(false);
  EXPECT_FALSE(Sel->Tab(1).Button->Enabled());
  B->SetSelector(nullptr);
  EXPECT_EQ(Sel->TabCount(), 1);
  // Counts the buttons among the selector's child controls, since TabCount alone would not tell of
  // a button left behind.
  int32_t Buttons = 0;
  for (int32_t i = 0; i < Sel->ControlCount(); ++i) Buttons += dynamic_cast<TQuickBtn*>(Sel->Controls(i)) != nullptr;
  EXPECT_EQ(Buttons, 1);
  delete B;
}

}  // namespace
