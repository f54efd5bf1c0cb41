// Labels and paint boxes painted through the paint root with real text:
// the flags each option set gives, the editor's see-through captions,
// auto-size keeping the edge or centre, the area the ink covers, the
// background shapes, and borders outside the bounds at every scale.
#include <algorithm>
#include <vector>

#include "base/QuickTestTree.h"
#include "tests/common/TestFonts.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/labels/QuickLabelControls.h"
#include "graphics/draw/ColorFuncs.h"

using namespace kp;
using namespace kp::test;

namespace {

// The variable exists to make the call run during static initialization, before the tests start.
// The test framework takes ownership of the environment, so nothing here may delete it.
auto* const gFonts = ::testing::AddGlobalTestEnvironment(new ControlFonts);

// The colour the picture has where no control painted. Tests pass it to InkBox as the background,
// so something drawn in exactly this colour would go unnoticed.
const uint32_t kRootPixel = Px(0, 0, 255);

// Bounding box of the pixels of P within Area that differ from Back, or an
// empty rect.
TRect InkBox(const TDIB& P, uint32_t Back, TRect Area = Rect(0, 0, 1 << 16, 1 << 16)) {
  // Starts inside out, so the first differing pixel sets all four sides. Right and Bottom are
  // exclusive: a single pixel at (5, 7) gives (5, 7, 6, 8).
  TRect R = Rect(P.Width(), P.Height(), -1, -1);
  // The area is clipped to the picture, which lets the default of 65536 square stand for the whole
  // of it.
  for (int32_t y = std::max(0, Area.Top); y < std::min(P.Height(), Area.Bottom); ++y)
    for (int32_t x = std::max(0, Area.Left); x < std::min(P.Width(), Area.Right); ++x)
      if (*P.PixelWord(x, y) != Back) {
        R.Left = std::min(R.Left, x);
        R.Top = std::min(R.Top, y);
        R.Right = std::max(R.Right, x + 1);
        R.Bottom = std::max(R.Bottom, y + 1);
      }
  // Right is still -1 only if no pixel differed; the inside-out start value must not get out to
  // callers.
  return R.Right < 0 ? TRect() : R;
}

// Make builds a label with the wanted options assigned last. Auto-size depends on font, caption,
// alignment and the starting bounds, so these must be in place first; until then the options are
// held at 0 and the label stays at 60 x 16. The label belongs to Owner, but tests that loop delete
// it so that the next picture shows one label only.
struct Labels : RootFixture {
  TQuickLabel* Make(TQuickLabelOptions Options, TAlignment A, const std::u16string& Caption) {
    auto* L = new TQuickLabel(&Owner);
    L->SetOptions(0);
    L->QuickFont().SetName("P_Normal");
    L->QuickFont().SetColor(clWhite);
    L->SetColor(0x204060);  // TColor: red 0x60
    L->SetParent(Root);
    L->SetCaption(Caption);
    L->SetBounds(20, 30, 60, 16);
    L->SetAlignment(A);
    L->SetOptions(Options);
    return L;
  }
};

}  // namespace

TEST(LabelFlags, EachOptionSetGivesItsTextFlags) {
  // Some cases reach one result by two routes: taCenter in the first and loHCenter with left
  // alignment in the second both give 0x8022. With loVCenter and loVCenterUpper together, the
  // upper one wins.
  struct Case {
    TQuickLabelOptions Options;
    TAlignment Align;
    uint32_t Flags;
    bool Solid, Transparent;
  } const Cases[] = {
      // The editor's knob captions.
      {LoSet(loVCenterUpper, loTransparent, loNoClicks, loNoMoveUp), taCenter, 0x8022, false, true},
      {LoSet(loVCenterUpper, loTransparent, loNoClicks, loNoMoveUp, loHCenter), taLeftJustify, 0x8022, false, true},
      {LoBit(loAutoSize), taLeftJustify, 0x8000, true, false},
      {LoSet(loVCenter, loWordWrap), taRightJustify, 0x8819, true, false},
      {LoSet(loVCenter, loVCenterUpper), taLeftJustify, 0x8020, true, false},
      {LoSet(loEndEllipsis, loKeepInside), taLeftJustify, 0x2008040, true, false},
      {LoSet(loPathEllipsis, loKeepInside), taCenter, 0x8102, true, false},  // centred: not kept inside
      {LoSet(loKeepInside, loNoFlicker, loShowDisabled), taRightJustify, 0x2008001, true, false},
  };
  TComponent Owner(nullptr);
  for (const Case& C : Cases) {
    auto* L = new TQuickLabel(&Owner);
    // The flags are derived when options or alignment are assigned, not at construction, so a
    // label whose options were never set has none.
    EXPECT_EQ(L->TextFlags, 0u) << "before Options is assigned";
    L->SetAlignment(C.Align);
    L->SetOptions(C.Options);
    EXPECT_EQ(L->TextFlags, C.Flags) << std::hex << C.Options;
    EXPECT_EQ(L->Solid(), C.Solid) << std::hex << C.Options;
    EXPECT_EQ((L->QuickFlags() & qcTransparent) != 0, C.Transparent) << std::hex << C.Options;
    // csOpaque must be the opposite of qcTransparent: a label that lets the control beneath show
    // through can't also claim to cover it.
    EXPECT_EQ((L->ControlStyle & csOpaque) != 0, !C.Transparent) << std::hex << C.Options;
  }
  // An alignment change re-derives the flags.
  auto* L = new TQuickLabel(&Owner);
  // Here the options come first and the alignment second, the reverse of the loop above, so the
  // new alignment has to reach flags that already exist.
  L->SetOptions(LoBit(loVCenter));
  L->SetAlignment(taRightJustify);
  EXPECT_EQ(L->TextFlags, 0x8019u);
}

TEST_F(Labels, EditorCaptionDrawsNoBackgroundAndLetsClicksThrough) {
  // Created before the label so that it lies beneath it, and large enough to surround the label's
  // 60 x 16 area at (20, 30).
  auto* Under = new TFill(&Owner, Root, Bounds(10, 20, 100, 40), Px(0, 128, 0));
  auto* L = Make(LoSet(loVCenterUpper, loTransparent, loNoClicks, loNoMoveUp), taCenter, u"Decay");
  ASSERT_EQ(L->TextFlags, 0x8022u);
  auto P = Picture();
  // Around the text the control beneath shows unchanged.
  const TRect Ink = InkBox(*P, Px(0, 128, 0), Under->BoundsRect());
  ASSERT_FALSE(Ink.IsEmpty()) << "no text drawn";
  EXPECT_GT(Ink.Left, L->Left());
  EXPECT_LT(Ink.Right, L->Left() + L->Width());
  EXPECT_EQ(*P->PixelWord(L->Left() + 1, L->Top()), Px(0, 128, 0));
  EXPECT_EQ(*P->PixelWord(L->Left() + 1, L->Top() + L->Height() - 1), Px(0, 128, 0));
  // A point on the text finds the control beneath.
  const TPoint Hit = Point((Ink.Left + Ink.Right) / 2, (Ink.Top + Ink.Bottom) / 2);
  EXPECT_EQ(Root->ControlAtPos(Hit, false), Under);
  // An opaque clickable label at the same place takes the point.
  L->SetOptions(LoSet(loVCenterUpper, loNoMoveUp));
  EXPECT_EQ(Root->ControlAtPos(Hit, false), L);
}

TEST_F(Labels, TextMovesUpOnePixelUnlessNoMoveUp) {
  // Transparent, so only the text differs from the root, and without auto-size, so the bounds stay
  // put between the two pictures. Any shift of the ink then comes from loNoMoveUp.
  auto* L = Make(LoSet(loTransparent, loNoMoveUp), taLeftJustify, u"Hg");
  const TRect Pinned = InkBox(*Picture(), kRootPixel);
  L->SetOptions(LoBit(loTransparent));
  const TRect Raised = InkBox(*Picture(), kRootPixel);
  ASSERT_FALSE(Pinned.IsEmpty());
  EXPECT_EQ(Raised.Top, Pinned.Top - 1);
  EXPECT_EQ(Raised.Left, Pinned.Left);
}

TEST_F(Labels, AutoWidthKeepsTheEdgeOrCentreOfItsAlignment) {
  TQuickFont F;
  F.SetName("P_Normal");
  int32_t Wt = 0, Ht = 0;
  F.MeasureText(u"Tension", Wt, Ht, 0x308000);
  ASSERT_GT(Wt, 10);
  struct Case {
    TAlignment Align;
    int32_t Growth;  // text width minus the width before
    int32_t Moved;   // change of Left
  } const Cases[] = {
      {taCenter, 6, -3}, {taCenter, 5, -2}, {taCenter, -5, 2}, {taCenter, 0, 0},
      {taLeftJustify, 6, 0}, {taRightJustify, 6, -6}, {taRightJustify, -5, 5},
  };
  for (const Case& C : Cases) {
    auto* L = new TQuickLabel(&Owner);
    L->SetOptions(0);
    L->QuickFont().SetName("P_Normal");
    L->SetParent(Root);
    L->SetCaption(u"Tension");
    L->SetBounds(40, 10, Wt - C.Growth, 30);
    L->SetAlignment(C.Align);
    L->SetOptions(LoBit(loAutoWidth));
    EXPECT_EQ(L->Width(), Wt) << C.Align << " " << C.Growth;
    EXPECT_EQ(L->Left(), 40 + C.Moved) << C.Align << " " << C.Growth;
    EXPECT_EQ(L->Height(), 30) << "auto width keeps the height";
    delete L;
  }
  // Full auto size takes the text's height too, one more with the engraved look.
  auto* L = Make(LoBit(loAutoSize), taLeftJustify, u"Tension");
  EXPECT_EQ(L->Height(), Ht);
  L->SetOptions(LoSet(loAutoSize, loShowDisabled));
  EXPECT_EQ(L->Height(), Ht + 1);
  // Caption changes keep the height of an auto-size or auto-width label
  // with the engraved look, however many come.
  for (TQuickLabelOptions O : {LoSet(loAutoSize, loShowDisabled), LoSet(loAutoWidth, loShowDisabled)}) {
    L->SetOptions(O);
    const int32_t H = L->Height();
    for (const char16_t* C : {u"Tension", u"Speed", u"Tension", u"Phase", u"Tension"}) L->SetCaption(C);
    EXPECT_EQ(L->Height(), H) << O;
  }
}

TEST_F(Labels, InkStaysInsideTheOutsideRect) {
  struct Case {
    TQuickLabelOptions Options;
    TAlignment Align;
  } const Cases[] = {
      {LoSet(loAutoSize, loTransparent), taLeftJustify},
      {LoSet(loAutoSize, loTransparent, loVCenterUpper), taCenter},
      {LoSet(loAutoWidth, loTransparent, loVCenter), taRightJustify},
      {LoSet(loAutoSize, loTransparent, loShowDisabled), taLeftJustify},
      {LoSet(loAutoSize), taCenter},
  };
  for (const Case& C : Cases) {
    auto* L = Make(C.Options, C.Align, u"Wg fly");
    // The outside area is relative to the label's own top left corner, not to the root, so the ink
    // found in the picture is shifted by -Left and -Top before the two are compared.
    const TRect O = L->OutsideRect();
    TRect Out;
    L->GetRect_Outside(Out);
    EXPECT_EQ(Out, O);
    const TRect Ink = OffsetRect(InkBox(*Picture(), kRootPixel), -L->Left(), -L->Top());
    ASSERT_FALSE(Ink.IsEmpty());
    EXPECT_GE(Ink.Left, O.Left) << std::hex << C.Options;
    EXPECT_GE(Ink.Top, O.Top) << std::hex << C.Options;
    EXPECT_LE(Ink.Right, O.Right) << std::hex << C.Options;
    EXPECT_LE(Ink.Bottom, O.Bottom) << std::hex << C.Options;
    // An opaque label paints its background too, so the area must span the full width and not just
    // the text.
    if (!(C.Options & LoBit(loTransparent))) {
      EXPECT_LE(O.Left, 0);
      EXPECT_GE(O.Right, L->Width());
    }
    delete L;
  }
  // Without auto size the area is the bounds and one pixel either side.
  auto* L = Make(LoBit(loTransparent), taLeftJustify, u"x");
  // For the 60 x 16 label this is (-1, 0, 61, 16): the extra pixel is at the sides only, not above
  // or below.
  EXPECT_EQ(L->OutsideRect(), Rect(-1, 0, L->Width() + 1, L->Height()));
}

TEST_F(Labels, BackgroundShapeFollowsTheStyle) {
  // Corner pixels of a 60 x 16 label at 96 PPI: radius 4 rounds them off,
  // radius 2 barely; a square one fills them.
  struct Case {
    TQuickLabelStyle Style;
    bool TopLeftFilled, BottomRightFilled;
  } const Cases[] = {
      {QL_Square, true, true},
      {QL_Rounded, false, false},
      {QL_RoundedTop, false, true},
      {QL_RoundedBottom, true, false},
      {QL_RoundedSubtle, false, false},
  };
  // The corner checks ask for this exact pixel. A corner that is only blended by the rounding
  // counts as not filled, which is why QL_RoundedSubtle expects false in spite of its small
  // radius.
  const uint32_t Back = ColorToOpaquePixel(0x204060);
  for (const Case& C : Cases) {
    auto* L = Make(0, taLeftJustify, u"");
    L->SetOptions(0);
    L->SetStyle(C.Style);
    auto P = Picture();
    // The centre must be filled for each style, otherwise a label that drew nothing would pass as
    // rounded. The far corner below is (59, 15), the last pixel of 60 x 16.
    EXPECT_EQ(*P->PixelWord(L->Left() + 30, L->Top() + 8), Back) << int(C.Style);
    EXPECT_EQ(*P->PixelWord(L->Left(), L->Top()) == Back, C.TopLeftFilled) << int(C.Style);
    EXPECT_EQ(*P->PixelWord(L->Left() + 59, L->Top() + 15) == Back, C.BottomRightFilled) << int(C.Style);
    delete L;
  }
}

TEST_F(Labels, EngravedLookDrawsALighterCopyBelowTheText) {
  // Pale text on a mid-tone ground: a lighter copy a fraction of a pixel
  // right and one pixel down, under the main text in the darker shade.
  auto* L = Make(LoSet(loShowDisabled, loNoMoveUp), taLeftJustify, u"III");
  auto P = Picture();
  const uint32_t Back = ColorToOpaquePixel(0x204060);
  // Brightness as the plain sum of the three colour bytes, alpha left out. The ground gives 0x20 +
  // 0x40 + 0x60 = 192; a higher sum is the light copy and a lower one the dark text.
  auto Sum = [](uint32_t Px) { return int((Px >> 16) & 0xFF) + int((Px >> 8) & 0xFF) + int(Px & 0xFF); };
  int Lighter = 0, Darker = 0, RowsStartingDark = 0, InkRows = 0, LowestDark = -1, LowestLight = -1;
  for (int y = L->Top(); y < L->Top() + L->Height(); ++y) {
    // First keeps the difference at the leftmost ink pixel of the row. Its sign tells which of the
    // two texts begins the row; 0 means no ink yet.
    int First = 0;
    for (int x = L->Left(); x < L->Left() + L->Width(); ++x) {
      const int D = Sum(*P->PixelWord(x, y)) - Sum(Back);
      // Rows are visited from top to bottom, so the last assignment leaves the lowest row of each
      // shade.
      if (D > 0) ++Lighter, LowestLight = y;
      if (D < 0) ++Darker, LowestDark = y;
      if (!First && D != 0) First = D;
    }
    if (First) ++InkRows;
    if (First < 0) ++RowsStartingDark;
  }
  EXPECT_GT(Lighter, 0);
  EXPECT_GT(Darker, 0);
  // The copy is shifted right, so the dark text begins each row the two share. Only the last ink
  // row, where the copy alone reaches, begins light.
  EXPECT_EQ(RowsStartingDark, InkRows - 1) << "each row but the last begins with the darker text";
  EXPECT_EQ(LowestLight, LowestDark + 1);
}

// --- Paint box ---------------------------------------------------------------

namespace {

// The box calls OnPaint on this fixture, which counts the calls and paints a known picture: a grey
// fill of exactly the bounds, then the border if Border is set. Whatever appears outside the
// bounds therefore comes from DrawBorder.
struct PaintBoxes : RootFixture {
  TQuickPaintBox* Box = nullptr;
  int Paints = 0;
  bool Border = true;
  void OnPaint(void*) {
    ++Paints;
    // The canvas is taken afresh in each paint. Drawing is relative to the box: (0, 0) here ends
    // up at (30, 20) in the picture.
    TDIB* D = Box->QuickCanvas()->DIB;
    ASSERT_NE(D, nullptr);
    D->FillRect(Rect(0, 0, Box->Width(), Box->Height()), Px(200, 200, 200));
    if (Border) Box->DrawBorder();
  }
  void SetUp() override {
    RootFixture::SetUp();
    Box = new TQuickPaintBox(&Owner);
    Box->SetBounds(30, 20, 40, 30);
    Box->SetParent(Root);
    Box->OnPaint = MakeNotify<&PaintBoxes::OnPaint>(this);
  }
};

}  // namespace

TEST_F(PaintBoxes, CreationDefaults) {
  // A fresh box, since the fixture's has already been given bounds and a handler. It has no owner
  // because it lives on the stack and is destroyed at the end of the test.
  TQuickPaintBox B(nullptr);
  EXPECT_EQ(B.Width(), 64);
  EXPECT_EQ(B.Height(), 64);
  EXPECT_TRUE(B.NoFlicker());
  EXPECT_FALSE(B.Transparent());
  EXPECT_TRUE(B.Solid());
  EXPECT_TRUE(B.ControlStyle & csOpaque);
  EXPECT_EQ(B.BorderStyle(), bsNone);
  B.SetTransparent(true);
  EXPECT_FALSE(B.ControlStyle & csOpaque);
}

TEST_F(PaintBoxes, BorderLiesOutsideTheBoundsOneThinLineWide) {
  struct Case {
    TQuickBorderStyle Style;
    int32_t PPI;
    int32_t Width;
  } const Cases[] = {
      {bsNone, 96, 0},         {bsColorSingle, 96, 1}, {bsColorSingle, 192, 1}, {bsSingle, 144, 1},
      {bsOpaqueSingle, 96, 1}, {bsDouble, 96, 2},      {bsDouble, 192, 2},      {bsRaised, 96, 0},
      {bsOpaqueDoubleAlt, 192, 2},
  };
  for (const Case& C : Cases) {
    TDispMetrics M;
    M.SetPPI(C.PPI);
    // Changes the scale the box works with but not its bounds, which stay 40 x 30 in all cases.
    AssignMetrics(Box, M);
    Box->SetBorderStyle(C.Style);
    Box->UpdateBorderWidth();
    EXPECT_EQ(Box->BorderWidth(), C.Width) << int(C.Style) << " at " << C.PPI;
    TRect Out;
    Box->GetRect_Outside(Out);
    // The reserved area grows by the border width on all sides: width 2 gives (-2, -2, 42, 32).
    EXPECT_EQ(Out, Rect(-C.Width, -C.Width, 40 + C.Width, 30 + C.Width));
    // The count runs on across cases, so it is cleared to show that one picture paints the box
    // exactly once.
    Paints = 0;
    auto P = Picture();
    EXPECT_EQ(Paints, 1);
    const TRect Drawn = InkBox(*P, kRootPixel);
    if (C.Width == 0) {
      EXPECT_EQ(Drawn, Box->BoundsRect());
    } else {
      // The border is one thin line (1 pixel even at 192 PPI, and for the
      // double styles too, which only reserve more) from (-1, -1) to
      // (Width + 1, Height + 1), in a colour set off from the box.
      EXPECT_EQ(Drawn, Rect(29, 19, 71, 51)) << int(C.Style) << " at " << C.PPI;
      const uint32_t Edge = *P->PixelWord(29, 19);
      EXPECT_NE(Edge, Px(200, 200, 200));
      // The bottom right corner, the left and bottom edges, and the top right corner, so that
      // together with (29, 19) all four sides are touched.
      for (TPoint Q : {Point(70, 50), Point(29, 35), Point(50, 50), Point(70, 19)})
        EXPECT_EQ(*P->PixelWord(Q.X, Q.Y), Edge) << Q.X << "," << Q.Y;
      // The first pixel inside the bounds must still be the fill: the border may not eat into the
      // box.
      EXPECT_EQ(*P->PixelWord(30, 20), Px(200, 200, 200));
    }
    Box->SetBorderStyle(bsNone);
  }
  AssignMetrics(Box, DefaultMetrics());
}

TEST_F(PaintBoxes, OpaqueAreaCoversTheBorderOnlyWhenOpaque) {
  Box->SetBorderStyle(bsSingle);
  TRect R;
  Box->GetRect_Opacity(R);
  EXPECT_EQ(R, Rect(-1, -1, 41, 31));
  // Anything below the full 256 lets what lies beneath show through, so the box may not claim to
  // cover any area.
  Box->PaintAlpha = 200;
  Box->GetRect_Opacity(R);
  EXPECT_TRUE(R.IsEmpty());
  // Back to full alpha, so that the empty result below is due to the transparent setting alone.
  Box->PaintAlpha = 256;
  Box->SetTransparent(true);
  Box->GetRect_Opacity(R);
  EXPECT_TRUE(R.IsEmpty());
}

TEST_F(PaintBoxes, WithoutAHandlerNothingIsPainted) {
  // An empty event replaces the fixture's handler; the box must cope with having nothing to call.
  Box->OnPaint = TNotifyEvent();
  Box->SetTransparent(true);
  auto P = Picture();
  EXPECT_TRUE(InkBox(*P, kRootPixel).IsEmpty());
}

// --- Bordered control ---------------------------------------------------------

TEST(BorderedControl, FrameWidthIsTheTableWidthInPixels) {
  TComponent Owner(nullptr);
  auto* B = new TQuickBorderedControl(&Owner);
  EXPECT_EQ(B->BorderStyle(), bsNone);
  EXPECT_EQ(B->BevelDepth(), 86);
  B->SetBorderStyle(bsDouble);
  EXPECT_EQ(B->FrameWidth(), 0) << "a root-painted control has no window frame";
  // With its own paint root the control gets a window frame, so the same border styles now give a
  // width where bsDouble gave 0 above.
  B->SetQuickFlags(qcPaintRoot | qcSolid);
  for (auto S : {bsNone, bsRounded, bsSingle, bsDouble, bsOpaqueDoubleAlt}) {
    B->SetBorderStyle(S);
    EXPECT_EQ(B->FrameWidth(), BorderStyleWidth(S));
  }
  TDispMetrics M;
  M.SetPPI(192);
  AssignMetrics(B, M);
  B->SetBorderStyle(bsDouble);
  EXPECT_EQ(B->FrameWidth(), 2) << "raw pixels, whatever the scale";
  B->SetBounds(0, 0, 50, 40);
  TRect R;
  B->GetInnerRect(R);
  // GetInnerRect takes nothing further off the client area for the double border, so the two must
  // agree.
  EXPECT_EQ(R, B->GetClientRect());
}

// A scale change scales the label's place and its own font; the size then
// comes from the text at the new font, not from scaling the old size.
TEST_F(Labels, AScaleChangeSizesTheLabelFromItsScaledText) {
  for (TQuickLabelOptions O : {LoBit(loAutoSize), LoBit(loAutoWidth), TQuickLabelOptions(0)}) {
    SCOPED_TRACE(O);
    auto* L = Make(O, taLeftJustify, u"Tension");
    L->SetParentFont(false);
    L->SetBounds(20, 30, L->Width(), L->Height());
    const int32_t W96 = L->Width(), H96 = L->Height();
    const double Size96 = L->QuickFont().Size();
    L->ChangeScale(2, 1);
    EXPECT_EQ(L->Left(), 40);
    EXPECT_EQ(L->Top(), 60);
    EXPECT_NEAR(L->QuickFont().Size(), 2 * Size96, 1e-4);
    TQuickFont F;
    F.SetName("P_Normal");
    F.SetSize(2 * Size96);
    int32_t Wt = 0, Ht = 0;
    F.MeasureText(u"Tension", Wt, Ht, 0x308000);
    if (O) {
      EXPECT_EQ(L->Width(), Wt) << "measured at the new size";
      EXPECT_EQ(L->Height(), O == LoBit(loAutoSize) ? Ht : 2 * H96);
    } else {
      EXPECT_EQ(L->Width(), 2 * W96) << "without auto-size the bounds scale";
      EXPECT_EQ(L->Height(), 2 * H96);
    }
    delete L;
  }
}
