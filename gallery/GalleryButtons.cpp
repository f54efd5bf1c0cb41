// gallery_buttons OUTDIR: the toolkit's small controls at 96, 144 and 192
// PPI (on Windows at the screen's PPI, file names tagged "win_"): every button frame style in every state with FX levels 0, half and
// full, every check style, and labels with every alignment and border.
#include <cstdio>
#include <string>
#include <vector>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/buttons/MyTransBtn.h"
#include "controls/labels/QuickLabelControls.h"
#include "text/FontCacheLibrary.h"
#include "gallery/GalleryPPI.h"
#include "gallery/GallerySheet.h"
#include "gallery/GalleryTextFonts.h"

using namespace kp;
using gallery::TSheet;

namespace {

// Each sheet function first makes a TTree of size zero only to turn design units into pixels, then
// a second tree and a TSheet of the computed size. Controls are added under the tree's Root and
// put into their states, and PaintInto draws them all at once. The captions follow, because Root
// fills the whole sheet and would cover them. Save writes the file and counts a failure in
// Failures, which lets the remaining sheets go on and decides the exit code.
int Failures = 0;

struct TRoot : TQuickCustomControl {
  using TQuickCustomControl::TQuickCustomControl;
  void Paint() override { QuickCanvas()->DIB->FillRect(Rect(0, 0, Width(), Height()), 0xFF2B2E33); }
  // The colour of Paint in the other byte order and without alpha: 2B 2E 33 there is 33 2E 2B
  // here. Change both together.
  TColor GetBackColor() const override { return 0x332E2B; }
};

// One sheet's control tree at one scale: a root window the size of the
// sheet, painted into it.
struct TTree {
  TDispMetrics M;
  TWinControl Host{nullptr};
  // Members are destroyed in reverse order, so Owner, which is passed to each control made here,
  // goes before Host, and both go before M.
  TComponent Owner{nullptr};
  TRoot* Root;
  float S;
  TTree(int32_t PPI, int W, int H) {
    M.SetPPI(PPI);
    // M.Scale is read after SetPPI, so S belongs to the requested PPI.
    S = M.Scale;
    Host.SetBounds(0, 0, W, H);
    Host.HandleNeeded();
    Root = new TRoot(&Owner);
    Root->SetQuickFlags(qcPaintRoot | qcSolid);
    Root->SetBounds(0, 0, W, H);
    Root->SetParent(&Host);
    AssignMetrics(Root, M);
  }
  // Rounds to the nearest pixel: with S at 1.5, 23 gives 34.5, plus 0.5 is 35. The int cast cuts
  // toward zero, so this holds for values from zero up.
  int Sc(int V) const { return int(V * S + 0.5f); }
  void Font(TQuickFont& F, const char* Preset = "P_Normal") {
    F.SetName(Preset);
    // The height is read back after SetName, so what gets scaled is the height the font has under
    // its preset.
    F.SetHeight(F.Height() * S);
    F.SetColor(0xF0ECE8);
  }
  // Takes design units and scales position and size separately, so callers pass unscaled numbers.
  void Add(TControl* C, int X, int Y, int W, int H) {
    C->SetBounds(Sc(X), Sc(Y), Sc(W), Sc(H));
    C->SetParent(Root);
    AssignMetrics(C, M);
  }
  void PaintInto(TSheet& Sheet) { PaintTreeToDIB(Root, Sheet.Dib(), 0, 0); }
};

void Save(TSheet& Sheet, const std::string& Path) {
  if (!Sheet.Save(Path)) {
    std::fprintf(stderr, "cannot write %s\n", Path.c_str());
    ++Failures;
  }
}

// The captions follow the cases of the switch in ButtonSheet; column 0 is its default, a button
// left as it was set up.
const char* const kStates[] = {"up", "hot", "down", "disabled", "FX 0", "FX half", "FX full"};

void ButtonSheet(const std::string& Dir, int32_t PPI) {
  std::vector<int> Styles;
  for (int s = FS_Classic3D; s <= FS_Pad2Color; ++s)
    if (s != FS_VectorTransparent) Styles.push_back(s);
  const int CW = 92, CH = 28, X0 = 130, Y0 = 30;
  TTree T(PPI, 0, 0);
  // With S at 1 the width is 130 + 7 * 92 + 10 = 784.
  const int W = T.Sc(X0 + 7 * CW + 10), H = T.Sc(Y0 + int(Styles.size()) * CH + 10);
  TTree Tree(PPI, W, H);
  TSheet Sheet(W, H);
  for (size_t r = 0; r < Styles.size(); ++r) {
    for (int c = 0; c < 7; ++c) {
      auto* B = new TQuickBtn(&Tree.Owner);
      Tree.Font(B->QuickFont());
      B->SetCaption(u"Button");
      B->SetStyle(TBtnFrameStyle(Styles[r]));
      B->SetButtonColor(0x6A5A4A);
      B->ExtraColor = 0x40A0FF;
      B->SetAllCorners(BC_Rounded_Medium);
      B->SetFXType(FX_Blend);
      B->SetOptions(B->Options() | TbBit(tbShowPressed));
      Tree.Add(B, X0 + c * CW, Y0 + int(r) * CH, CW - 8, CH - 6);
      switch (c) {
        case 1: B->SetHovered(true); B->SetOptions(B->Options() | TbBit(tbOnOver)); break;
        case 2: B->SetDown(true); B->SetFXLevel(FXFull); break;
        // With no animation clock nothing would raise the level after SetDown, so it is set to
        // full by hand.
        case 3: B->SetEnabled(false); break;
        case 4: B->SetFXLevel(0); break;
        case 5: B->SetFXLevel(FXFull / 2); break;
        case 6: B->SetFXLevel(FXFull); break;
        default: break;
      }
    }
  }
  Tree.PaintInto(Sheet);
  for (int c = 0; c < 7; ++c) Sheet.Label(Tree.Sc(X0 + c * CW), Tree.Sc(12), kStates[c]);
  for (size_t r = 0; r < Styles.size(); ++r)
    Sheet.Label(6, Tree.Sc(Y0 + int(r) * CH + 8), "style " + std::to_string(Styles[r]));
  Save(Sheet, Dir + "/controls_buttons_" + gallery::SheetTag(PPI) + ".png");
}

void CheckSheet(const std::string& Dir, int32_t PPI) {
  // The row number is cast straight to the check style, so the names must stay in the order of the
  // enum.
  const char* const Names[] = {"RoundLed", "RoundLed2", "Flat", "FlatRound", "RectangleLed", "RectangleLedVert", "Slab", "RoundLed3"};
  const char* const Cols[] = {"off", "FX half", "on", "disabled", "ring", "left of text"};
  const int CW = 110, CH = 30, X0 = 130, Y0 = 30;
  TTree Size(PPI, 0, 0);
  const int W = Size.Sc(X0 + 6 * CW + 10), H = Size.Sc(Y0 + 8 * CH + 10);
  TTree Tree(PPI, W, H);
  TSheet Sheet(W, H);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 6; ++c) {
      auto* B = new TVectorCheckBox(&Tree.Owner);
      Tree.Font(B->QuickFont());
      B->SetCaption(c == 5 ? u"Mute" : u"Ramp");
      B->SetCheckStyle(TVectorCheckBoxCheckStyle(r));
      B->SetFXType(FX_Blend);
      Tree.Add(B, X0 + c * CW, Y0 + r * CH, CW - 10, 23);
      if (c == 1) B->SetFXLevel(FXFull / 2);
      // Column 4 is the "on" state again, with the ExtraColor set below added for the ring.
      if (c == 2 || c == 4) B->SetDown(true), B->SetFXLevel(FXFull);
      if (c == 3) B->SetEnabled(false);
      if (c == 4) B->ExtraColor = 0x40A0FF;
      if (c == 5) B->SetTextAlign(ttaBitmapLeft);
    }
  Tree.PaintInto(Sheet);
  for (int c = 0; c < 6; ++c) Sheet.Label(Tree.Sc(X0 + c * CW), Tree.Sc(12), Cols[c]);
  for (int r = 0; r < 8; ++r) Sheet.Label(6, Tree.Sc(Y0 + r * CH + 8), Names[r]);
  Save(Sheet, Dir + "/controls_checks_" + gallery::SheetTag(PPI) + ".png");
}

void LabelSheet(const std::string& Dir, int32_t PPI) {
  const int CW = 120, X0 = 10, Y0 = 30;
  TTree Size(PPI, 0, 0);
  const int W = Size.Sc(X0 + 5 * CW + 10), H = Size.Sc(Y0 + 90 + 5 * 34 + 10);
  TTree Tree(PPI, W, H);
  TSheet Sheet(W, H);
  // Alignments and vertical options on square and rounded grounds.
  const TAlignment Aligns[] = {taLeftJustify, taCenter, taRightJustify};
  const TQuickLabelOptions Vert[] = {0, LoBit(loVCenter), LoBit(loVCenterUpper)};
  const TQuickLabelStyle Styles[] = {QL_Square, QL_Rounded, QL_RoundedTop, QL_RoundedBottom, QL_RoundedSubtle};
  for (int a = 0; a < 3; ++a)
    for (int v = 0; v < 3; ++v) {
      auto* L = new TQuickLabel(&Tree.Owner);
      // Options are cleared first, so a label shows only those assigned at the end of the loop.
      L->SetOptions(0);
      Tree.Font(L->QuickFont());
      L->SetColor(0x5A4A3A);
      L->SetCaption(u"Decay 12");
      Tree.Add(L, X0 + a * CW, Y0 + v * 30, CW - 10, 24);
      // a + v runs from 0 to 4, so all five grounds appear among the nine labels; a = 2 and v = 2
      // gives QL_RoundedSubtle.
      L->SetStyle(Styles[(a + v) % 5]);
      L->SetAlignment(Aligns[a]);
      L->SetOptions(Vert[v]);
    }
  // The editor's captions, an engraved one and auto-sized ones.
  const TQuickLabelOptions Extra[] = {LoSet(loVCenterUpper, loTransparent, loNoClicks, loNoMoveUp, loHCenter),
                                      LoSet(loShowDisabled, loVCenter), LoSet(loAutoSize, loTransparent)};
  for (int i = 0; i < 3; ++i) {
    auto* L = new TQuickLabel(&Tree.Owner);
    L->SetOptions(0);
    Tree.Font(L->QuickFont());
    L->SetColor(0x5A4A3A);
    L->SetCaption(u"Tension");
    Tree.Add(L, X0 + 3 * CW + 10, Y0 + i * 30, CW - 10, 24);
    L->SetOptions(Extra[i]);
  }
  // Paint boxes with every border style, the border outside the bounds.
  for (int s = 0; s < BorderStyleCount; ++s) {
    auto* P = new TQuickPaintBox(&Tree.Owner);
    P->SetColor(0x4A3F36);
    // Five boxes to a row: s = 7 lands in column 2 of row 1, at 260, 164 before scaling. The
    // sheet's height leaves room for five rows, the last ending at 288 of 300.
    Tree.Add(P, X0 + 10 + (s % 5) * CW, Y0 + 100 + (s / 5) * 34, CW - 30, 22);
    P->SetBorderStyle(TQuickBorderStyle(s));
    // The handler captures nothing and finds its box through Sender, so one function serves them
    // all. It runs during PaintInto.
    P->OnPaint = TNotifyEvent(
        [](void* Self, void* Sender) {
          auto* B = static_cast<TQuickPaintBox*>(Sender);
          B->QuickCanvas()->DIB->FillRect(Rect(0, 0, B->Width(), B->Height()), 0xFF363F4A);
          B->DrawBorder();
        },
        nullptr);
  }
  Tree.PaintInto(Sheet);
  Sheet.Label(Tree.Sc(X0), Tree.Sc(12), "left / centre / right x top / vcenter / vcenter upper; editor caption, engraved, autosize");
  Save(Sheet, Dir + "/controls_labels_" + gallery::SheetTag(PPI) + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Dir = argc > 1 ? argv[1] : ".";
  gallery::BindRenderer();
  // The text unit must be running before its font cache table is copied below; without it no sheet
  // is drawn.
  if (!gallery::StartTextUnit(KP_OPEN_SANS_DIR, KP_GLYPH_FONT_FILE)) return 1;
  // No animation clock: every state is painted at the level it was given.
  static TFontCacheEntries NoClock = *FontCache();
  NoClock.AcquireSharedAnimTimer = nullptr;
  // The table is handed over by address, so NoClock is static and lasts as long as the program. It
  // is put in place before the first control is made.
  SetFontCacheEntries(&NoClock);
  for (int32_t PPI : gallery::SheetPPIs()) {
    ButtonSheet(Dir, PPI);
    CheckSheet(Dir, PPI);
    LabelSheet(Dir, PPI);
  }
  gallery::StopTextUnit();
  return Failures ? 1 : 0;
}
