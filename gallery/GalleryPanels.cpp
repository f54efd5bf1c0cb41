// gallery_panels OUTDIR: the panels' scrolling and looks at 96, 144 and 192
// PPI (on Windows at the screen's PPI, file names tagged "win_"): a
// scrolled panel with both number bars in each scroller style, an open, a
// half-collapsed and a collapsed panel with the chevron in its tab, a
// translucent panel over a gradient, a focused psSoberFocus panel beside an
// unfocused one, and tab selectors in four styles with the active tab down
// and the next one hot.
#include <cstdio>
#include <string>

#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/buttons/QuickBtnTypes.h"
#include "controls/panels/CommonQuickControls2.h"
#include "controls/panels/QuickScrollBoxScroller.h"
#include "gallery/GalleryPPI.h"
#include "gallery/GallerySheet.h"
#include "gallery/GalleryTextFonts.h"
#include "graphics/draw/ColorFuncs.h"

using namespace kp;
using gallery::TSheet;

namespace {

// Root of the painted tree: it fills its own area with its colour, and the panels and tab
// selectors are laid on top as its children.
class TFormRoot : public TQuickCustomControl {
 public:
  explicit TFormRoot(TComponent* Owner) : TQuickCustomControl(Owner) {
    SetQuickFlags(qcPaintRoot | qcSolid);
    ControlStyle |= csAcceptsControls;
  }
  void Paint() override {
    if (TDIB* D = QuickCanvas()->DIB) D->FillRect(Rect(0, 0, Width(), Height()), ColorToOpaquePixel(Color()));
  }
};

constexpr TColor kForm = 3880753, kPanel = 4209718, kTitle = 12828601;
// Used as labels by index, while the drawing loop casts the same index to TQuickScrollerStyle. The
// order here must therefore be the order of that enum, or a panel gets another style's name.
const char* const kScrollerStyles[] = {"ssDefault",   "ssSimple",      "ssSimpleOpaque", "ssSimpleTransparent",
                                       "ssSober",     "ssSoberOpaque", "ssArrowEnds",    "ssRoundedEnds"};
const char* const kTabStyles[] = {"tsNormal", "tsRoundEnds", "tsClassic", "tsArrow"};
// The index gives both style and place: 0 and 1 stand in the upper row, 2 and 3 in the lower, as
// the caption under the selectors lists them.
const TTabSelectorStyle kTabStyleValues[] = {tsNormal, tsRoundEnds, tsClassic, tsArrow};

// Counted rather than fatal, so the remaining PPIs are still drawn; main turns it into exit code
// 1.
int Failures = 0;

// R is in 96 PPI units relative to Parent; the whole tree is scaled later in one go. Callers
// change single settings, such as style or caption height, on the panel returned.
TVectorPanel* MakePanel(TComponent& Owner, TWinControl* Parent, const std::u16string& Caption, TRect R) {
  auto* P = new TVectorPanel(&Owner);
  P->SetBoundsRect(R);
  P->SetScrollOptions(sbScrollChildren | sbAutoPadding);
  P->SetColor(kPanel);
  P->SetScrollerColor(kPanel);
  P->SetBorderStyle(bsOpaqueSingle);
  P->SetStyle(psSober);
  P->QuickFont().SetName("P_TitleBar");
  P->QuickFont().SetColor(kTitle);
  P->SetCaption(Caption);
  P->SetParent(Parent);
  return P;
}

// Coloured blocks so that the scrolled view shows where it stands.
void FillWithBlocks(TComponent& Owner, TVectorPanel* P, int32_t Cols, int32_t Rows) {
  // Blocks of 30 x 22 with gaps of 4. The 7 x 6 grid reaches to 240 x 174, past a panel of 176 x
  // 104, so both directions can scroll; the 4 x 2 grid ends at 138 x 70 and fits the collapsing
  // panels.
  for (int32_t y = 0; y < Rows; ++y)
    for (int32_t x = 0; x < Cols; ++x) {
      auto* B = new TVectorPanel(&Owner);
      B->SetBounds(6 + 34 * x, 22 + 26 * y, 30, 22);
      B->SetBorderStyle(bsNone);
      // Each term changes one byte. Block (1, 2) gets 0x304050 + 0x240000 + 0x1800 + 0x10 =
      // 0x545860. The largest bytes are 0x6C, 0x70 and 0x80, so no term carries into the next
      // byte.
      B->SetColor(static_cast<TColor>(0x304050 + 0x0C0000 * ((x + y) % 6) + 0x000C00 * (y % 5) + 0x10 * (x % 4)));
      B->SetParent(P);
    }
}

// Lays everything out at 96 PPI, scales the tree, then sets the states that depend on scaled
// sizes, and paints once.
void PanelLooksSheet(const std::string& Dir, int32_t PPI) {
  ConfigureMetrics(PPI, PPI, PPI, PPI, PPI);
  const float s = PPI / 96.0f;
  const int32_t FW = 760, FH = 540;
  // The extra 16 x 28 is a margin of 8 at the sides and bottom and 20 at the top for the title. At
  // 144 PPI the sheet is 1164 x 852.
  TSheet S(int((FW + 16) * s), int((FH + 28) * s));
  S.Label(8, 4, "panels: scroller styles, collapse, translucency, focus ring, tab buttons @" + std::to_string(PPI));
  TComponent Owner(nullptr);
  auto* Form = new TFormRoot(&Owner);
  Form->SetColor(kForm);
  Form->SetBounds(0, 0, FW, FH);
  // Row 1 and 2: a scrolled panel in each scroller style.
  TVectorPanel* Scrolled[8];
  for (int i = 0; i < 8; ++i) {
    // Column i % 4, row i / 4: panel 5 stands at (196, 134). The gap of 20 between rows holds the
    // style names.
    auto* P = MakePanel(Owner, Form, u"", Bounds(8 + 188 * (i % 4), 10 + 124 * (i / 4), 176, 104));
    P->SetCaptionHeight(0);
    P->ScrollerStyle = static_cast<TQuickScrollerStyle>(i);
    FillWithBlocks(Owner, P, 7, 6);
    Scrolled[i] = P;
  }
  // Row 3: collapsing.
  auto* Open = MakePanel(Owner, Form, u"Open", Bounds(8, 274, 176, 90));
  auto* Half = MakePanel(Owner, Form, u"Half", Bounds(196, 274, 176, 90));
  auto* Closed = MakePanel(Owner, Form, u"Closed", Bounds(384, 274, 176, 90));
  for (TVectorPanel* P : {Open, Half, Closed}) {
    // Or-ed in, so that the scrolling and padding options from MakePanel stay.
    P->SetScrollOptions(P->ScrollOptions() | sbCollapsible);
    FillWithBlocks(Owner, P, 4, 2);
  }
  // Translucent over a gradient.
  auto* Grad = MakePanel(Owner, Form, u"", Bounds(572, 274, 180, 120));
  Grad->SetCaptionHeight(0);
  Grad->SetStyle(psPaintBg);
  Grad->SetColor(0x2080E0);
  Grad->SetGradColor(0x602010);
  // Child of the gradient panel, so its bounds count from there: (20, 24) is (592, 298) on the
  // form.
  auto* Glass = MakePanel(Owner, Grad, u"Alpha 140", Bounds(20, 24, 140, 70));
  Glass->SetColor(0x404040);
  Glass->SetAlpha(140);
  // Focus rings.
  auto* Unfocused = MakePanel(Owner, Form, u"Sober", Bounds(8, 400, 176, 60));
  Unfocused->SetStyle(psSoberFocus);
  auto* Focused = MakePanel(Owner, Form, u"Focused", Bounds(196, 400, 176, 60));
  Focused->SetStyle(psSoberFocus);
  // Tab selectors.
  TQuickSheetSelector* Sels[4];
  for (int i = 0; i < 4; ++i) {
    auto* Sel = new TQuickSheetSelector(&Owner);
    Sel->SetParent(Form);
    Sel->SetBounds(390 + 186 * (i % 2), 410 + 32 * (i / 2), 176, 22);
    Sel->SetStyle(kTabStyleValues[i]);
    Sel->QuickFont().SetColor(kTitle);
    for (int t = 0; t < 3; ++t) {
      auto* Sh = new TVectorSheet(&Owner);
      // Ends at -30 in both directions, wholly outside the form; only the tab buttons show.
      Sh->SetBounds(-40, -40, 10, 10);  // the sheets themselves are not the subject
      Sh->SetSheetIndex(t);
      Sh->SetCaption(t == 0 ? u"Graph" : t == 1 ? u"Settings" : u"About");
      Sh->SetBtnHint(u"shows the sheet");
      Sh->SetParent(Form);
      Sh->SetSelector(Sel);
    }
    Sels[i] = Sel;
  }
  AssignMetrics(Form, MainMetrics());
  // Must follow the creation of all controls, since it scales those already in the tree. A width
  // of 176 becomes 264 at 144 PPI.
  if (PPI != 96) Form->ScaleBy(PPI, 96);
  Form->HandleNeeded();
  // States that need the scaled layout.
  for (int i = 0; i < 8; ++i) {
    // Taken from the scaled range; a position computed before ScaleBy would be a fraction of
    // another range.
    Scrolled[i]->SetVPos(Scrolled[i]->ScrollRange(false) / 3);
    Scrolled[i]->SetHPos(Scrolled[i]->ScrollRange(true) / 2);
  }
  Half->ShowCollapseAt(0.5f);
  Closed->ShowCollapseAt(1.0f);
  Focused->SetFocused(true);
  // Steps the focus fade to its end without waiting for a timer. The bound ends the loop if the
  // amount never reaches 1.
  for (int n = 0; n < 100000 && Focused->FocusAmount() < 1.0f; ++n) Focused->FocusStep();
  for (TQuickSheetSelector* Sel : Sels) {
    TQuickBtn* Hot = Sel->Tab(1).Button;
    // The message stands in for a real pointer, and the effect level is set to full so that the
    // picture does not depend on a running fade.
    Hot->Perform(CM_MOUSEENTER, 0, 0);
    Hot->SetFXLevel(FXFull);
  }
  PaintTreeToDIB(Form, S.Dib(), int(8 * s), int(20 * s));
  // Takes form coordinates at 96 PPI and adds the 8 and 20 at which the form was painted, so
  // labels follow the panels: (8, 382) lands at (32, 804) at 192 PPI.
  auto L = [&](int X, int Y, const std::string& T) { S.Label(int((X + 8) * s), int((Y + 20) * s), T); };
  for (int i = 0; i < 8; ++i) L(12 + 188 * (i % 4), 114 + 124 * (i / 4), kScrollerStyles[i]);
  L(8, 382, "collapse: open, half, closed");
  L(572, 396, "translucent over a gradient");
  L(8, 466, "psSoberFocus: unfocused, focused");
  L(390, 478, "tabs: tsNormal, tsRoundEnds / tsClassic, tsArrow");
  L(390, 492, "active tab down, the next one hot");
  const std::string Path = Dir + "/controls_panels_looks_" + gallery::SheetTag(PPI) + ".png";
  if (!S.Save(Path)) {
    std::fprintf(stderr, "cannot write %s\n", Path.c_str());
    ++Failures;
    return;
  }
  std::printf("wrote %s\n", Path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Dir = argc > 1 ? argv[1] : ".";
  // Has to precede the sheets, as it affects only surfaces made afterwards.
  gallery::BindRenderer();
  if (!gallery::StartTextUnit(KP_OPEN_SANS_DIR, KP_GLYPH_FONT_FILE)) return 1;
  for (int32_t PPI : gallery::SheetPPIs()) PanelLooksSheet(Dir, PPI);
  gallery::StopTextUnit();
  return Failures ? 1 : 0;
}
