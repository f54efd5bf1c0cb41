// gallery_menus OUTDIR: the toolkit's menus, combo and panels at 96, 144
// and 192 PPI (on Windows at the screen's PPI, file names tagged "win_"): an open popup menu with marks, glyphs, a disabled item, a
// separator, a titled separator, gutter images, an open submenu and a scroll bar; a combo
// closed and open; the editor's two panels and a sheet with tabs, and the
// tabbed sheets once more in the middle of the slide from one to the next.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/menus/QuickMenuKeys.h"
#include "controls/panels/CommonQuickControls2.h"
#include "gallery/GalleryMenuLoop.h"
#include "gallery/GalleryPPI.h"
#include "gallery/GallerySheet.h"
#include "gallery/GalleryTextFonts.h"
#include "graphics/draw/ColorFuncs.h"

using namespace kp;
using gallery::TSheet;

namespace {

// The parent for the controls on a sheet and the root their tree is painted from. It covers its
// whole area with its own colour, so nothing of the sheet shows between the controls.
class TFormRoot : public TQuickCustomControl {
 public:
  explicit TFormRoot(TComponent* Owner) : TQuickCustomControl(Owner) {
    SetQuickFlags(qcPaintRoot | qcSolid);
    ControlStyle |= csAcceptsControls;
  }
  void Paint() override {
    // Without a surface behind the canvas there is nothing to fill.
    if (TDIB* D = QuickCanvas()->DIB) D->FillRect(Rect(0, 0, Width(), Height()), ColorToOpaquePixel(Color()));
  }
};

int Failures = 0;

void Save(TSheet& Sheet, const std::string& Path) {
  if (!Sheet.Save(Path)) {
    std::fprintf(stderr, "cannot write %s\n", Path.c_str());
    ++Failures;
    return;
  }
  std::printf("wrote %s\n", Path.c_str());
}

// Paints a menu window at its own position plus an offset. With offset 0 the coordinates given to
// Popup are also the place on the sheet.
void PaintWindow(TSheet& S, TQuickPopupMenuWindow* W, int32_t DX, int32_t DY) {
  PaintTreeToDIB(W, S.Dib(), W->Left() + DX, W->Top() + DY);
}

// Appends a new item to P, which is either the menu's root or another item that thereby gets a
// submenu. The item is returned so that the caller can set its marks.
TQuickMenuItem* Add(TQuickPopupMenu& M, TMenuItem* P, const std::u16string& C) {
  TQuickMenuItem* I = M.CreateMenuItem();
  I->Caption = C;
  P->Add(I);
  return I;
}

// Three 16 x 16 pictures for the gutter, drawn at 96 PPI (the menu scales
// them): a disc with a ring, two overlapping sheets, a diamond.
void MakeImages(TQuickImageList& L) {
  TDIB D(48, 16, 32, true);
  D.FillRect(D.BoundsRect(), 0);
  D.FillCircleAA(0xFF2F6FD8u, 7.5f, 7.5f, 0, 7.0f, 1.0f);
  D.FillCircleAA(0xFFF0A040u, 7.5f, 7.5f, 0, 4.5f, 1.0f);
  D.FillRect(Rect(16 + 2, 1, 16 + 11, 11), 0xFF3C5A6Eu);
  D.FillRect(Rect(16 + 3, 2, 16 + 10, 10), 0xFFF4F4F4u);
  D.FillRect(Rect(16 + 6, 5, 16 + 15, 15), 0xFF3C5A6Eu);
  D.FillRect(Rect(16 + 7, 6, 16 + 14, 14), 0xFFF4F4F4u);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float d = std::fabs(x - 7.5f) + std::fabs(y - 7.5f);
      const float a = std::clamp(7.5f - d, 0.0f, 1.0f);
      const auto A = static_cast<uint32_t>(a * 255 + 0.5f);
      // Premultiplied green.
      *D.PixelWord(32 + x, y) = (A << 24) | (((0x30 * A) / 255) << 16) | (((0xB0 * A) / 255) << 8) | ((0x50 * A) / 255);
    }
  L.AddStrip(D);
}

void MenuSheet(const std::string& Dir, int32_t PPI) {
  ConfigureMetrics(PPI, PPI, PPI, PPI, PPI);
  RebuildDefaultMenuProp();
  const float s = PPI / 96.0f;
  TSheet S(int(900 * s), int(520 * s));
  S.Label(8, 4, "popup menu, submenu, narrow work area with scroll bar, combo closed and open @" + std::to_string(PPI));
  TQuickPopupMenu M(nullptr);
  TQuickImageList Images(nullptr);
  MakeImages(Images);
  M.SetImages(&Images);
  auto* Reset = Add(M, M.Items(), u"&Reset");
  Reset->Default = true;
  Reset->ImageIndex = static_cast<int32_t>(0xFFFF0000u);
  auto* Copy = Add(M, M.Items(), u"Copy");
  Copy->ShortCutText = u"Ctrl+C";
  Copy->ImageIndex = static_cast<int32_t>(0xFFFF0001u);
  Add(M, M.Items(), u"-");
  auto* Checked = Add(M, M.Items(), u"Ramp");
  Checked->Checked = true;
  auto* Radio = Add(M, M.Items(), u"Square shape");
  Radio->RadioItem = true;
  Radio->Checked = true;
  Radio->ImageIndex = static_cast<int32_t>(0xF065FFFFu);
  Add(M, M.Items(), u"Sine shape")->ImageIndex = static_cast<int32_t>(0xF063FFFFu);
  Add(M, M.Items(), u"Disabled item")->Enabled = false;
  Add(M, M.Items(), u"-Host");
  auto* Sub = Add(M, M.Items(), u"Link to controller");
  for (const char16_t* C : {u"Peak+LFO", u"Peak", u"LFO"}) Add(M, Sub, C);
  Add(M, M.Items(), u"Help")->ImageIndex = static_cast<int32_t>(0xFFFF0002u);
  gallery::WhileOpen([&] { M.Popup(int(20 * s), int(30 * s)); },
            [&] {
              M.MenuKeyDown(vkEnd);
              M.MenuKeyDown(vkUp);
              M.MenuKeyDown(vkRight);
              M.TopWindow()->SetHot(1);
              for (int i = 0; i < M.WindowCount(); ++i) PaintWindow(S, M.Window(i), 0, 0);
              M.CloseAll();
            });

  // Many items in a short list: columns and the scroll bar.
  TQuickPopupMenu Many(nullptr);
  Many.Options |= poHideGutter;
  for (int i = 0; i < 40; ++i) Add(Many, Many.Items(), u"Entry " + std::u16string(1, char16_t(u'A' + i % 26)) + std::u16string(1, char16_t(u'0' + i / 26)));
  gallery::WhileOpen([&] { Many.Popup(0, 0); }, [&] {
    TQuickPopupMenuWindow* W = Many.TopWindow();
    // Re-laid out as if the work area were small.
    TMenuLayoutOptions O;
    O.HideGutter = true;
    O.WorkHeight = int(180 * s);
    O.WorkWidth = int(300 * s);
    W->Look().MaxGlyphWidth = 0;
    W->Layout() = LayoutMenu(W->ParentItem(), W->Look(), O);
    W->SetBounds(int(420 * s), int(30 * s), W->Layout().Width, W->Layout().Height);
    W->SetHot(3);
    W->SetScrollX(int(40 * s));
    PaintWindow(S, W, 0, 0);
    Many.CloseAll();
  });

  // The combo as a button: normal, hot and down with its list open, the
  // toolkit's default combo above and the editor's shape selector (its row
  // of settings, a text caption here) below.
  TComponent Owner(nullptr);
  auto* Form = new TFormRoot(&Owner);
  AssignMetrics(Form, MainMetrics());
  Form->SetColor(3880753);
  Form->SetBounds(0, 0, int(150 * s), int(100 * s));
  auto* C = new TQuickCombo(&Owner);
  C->SetParent(Form);
  C->SetBounds(int(10 * s), int(10 * s), int(110 * s), int(24 * s));
  C->QuickFont().SetHeight(11 * s);
  for (const char16_t* T : {u"Sine", u"Triangle", u"Square", u"Saw", u"Random", u"Rock & Roll"}) C->Items().Add(T);
  C->ItemsChanged();
  C->SetValue(5);
  auto* Shape = new TQuickCombo(&Owner);
  Shape->SetParent(Form);
  Shape->SetBounds(int(10 * s), int(50 * s), int(52 * s), int(34 * s));
  Shape->SetColor(3091238);
  Shape->SetParentColor(false);
  Shape->SetOptions(TbSet(tbHasDownGlyph, tbAutoSize, tbBorder, tbTransparent, tbOwnPopupProp,
                          tbFlatCornersOnPopup, tbDownArrow));
  Shape->SetOptions2(0);
  Shape->SetStyle(FS_SoberCombo);
  Shape->SetSpacing(3);
  Shape->BorderStyleEx = BsxBit(bsxSingle) | BsxBit(bsxOpaque);
  Shape->SetFXType(FX_Color);
  Shape->FXWhen = FX_OnOver;
  Shape->SetAllCorners(BC_Rounded_Rel_Light);
  Shape->PopupAlign = Popup_Normal;
  Shape->QuickFont().SetHeight(11 * s);
  Shape->QuickFont().SetColor(11907239);
  for (const char16_t* T : {u"Sine", u"Tri", u"Sqr", u"Saw", u"Rnd"}) Shape->Items().Add(T);
  Shape->ItemsChanged();
  Shape->SetValue(3);
  Form->HandleNeeded();
  PaintTreeToDIB(Form, S.Dib(), int(420 * s), int(240 * s));
  for (TQuickCombo* K : {C, Shape}) {
    K->SetHovered(true);
    K->SetFXLevel(FXFull);
  }
  PaintTreeToDIB(Form, S.Dib(), int(570 * s), int(240 * s));
  C->SetValue(2);
  TQuickPopupMenu& CM = TQuickCombo::ComboMenu();
  gallery::WhileOpen([&] { C->OpenList(); },
            [&] {
              // In memory the popup has returned already: shown down by hand.
              for (TQuickCombo* K : {C, Shape}) K->SetDown(true);
              PaintTreeToDIB(Form, S.Dib(), int(720 * s), int(240 * s));
              for (int i = 0; i < CM.WindowCount(); ++i)
                PaintTreeToDIB(CM.Window(i), S.Dib(), int(730 * s), int(274 * s));
              CM.CloseAll();
            });
  Save(S, Dir + "/controls_menus_" + gallery::SheetTag(PPI) + ".png");
}

// Builds a form at 96 PPI coordinates, scales it as a whole and paints it three times: complete,
// as an enlarged corner and in the middle of a slide.
void PanelSheet(const std::string& Dir, int32_t PPI) {
  ConfigureMetrics(PPI, PPI, PPI, PPI, PPI);
  const float s = PPI / 96.0f;
  TSheet S(int(300 * s) + int(60 * s) * 4 + 10, int(450 * s));
  S.Label(8, 4, "editor panels, sheet with tab selector @" + std::to_string(PPI));
  TComponent Owner(nullptr);
  auto* Form = new TFormRoot(&Owner);
  Form->SetColor(3880753);
  Form->SetBounds(0, 0, 521, 300);
  // Makes a panel with the look common to all of them and puts it on the form. The tab contents
  // are moved to another parent afterwards.
  auto Panel = [&](const std::u16string& Caption, TRect R) {
    auto* P = new TVectorPanel(&Owner);
    P->SetBoundsRect(R);
    P->SetScrollOptions(sbScrollChildren | sbAutoPadding);
    P->SetColor(4209718);
    P->SetBorderStyle(bsOpaqueSingle);
    P->SetStyle(psSober);
    P->QuickFont().SetName("P_TitleBar");
    P->QuickFont().SetColor(12828601);
    P->SetCaption(Caption);
    P->SetParent(Form);
    return P;
  };
  Panel(u"Peak", Bounds(7, 7, 188, 83));
  Panel(u"LFO", Bounds(203, 7, 311, 83));
  auto* Sheet = new TVectorSheet(&Owner);
  Sheet->SetBounds(7, 98, 507, 83);
  Sheet->SetColor(4209718);
  Sheet->SetBorderStyle(bsOpaqueSingle);
  Sheet->SetStyle(psSober);
  Sheet->SetCaption(u"never a title");
  Sheet->SetParent(Form);
  auto* Sel = new TQuickSheetSelector(&Owner);
  Sel->SetParent(Form);
  Sel->SetBounds(7, 196, 300, 22);
  Sel->QuickFont().SetColor(12828601);
  auto* Second = Panel(u"", Bounds(7, 218, 507, 70));
  (void)Second;
  TVectorSheet* Tabs[3];
  for (int i = 0; i < 3; ++i) {
    auto* T = new TVectorSheet(&Owner);
    // All three sheets share one place below the selector, which decides which of them is seen.
    T->SetBounds(7, 222, 507, 66);
    T->SetColor(i == 1 ? 0x504A44 : 4209718);
    T->SetStyle(psSober);
    T->SetSheetIndex(i);
    T->SetCaption(i == 0 ? u"Graph" : i == 1 ? u"Settings" : u"About");
    T->SetParent(Form);
    T->SetSelector(Sel);
    // Something in each sheet that shows the slide.
    auto* Inner = Panel(i == 0 ? u"Graph" : i == 1 ? u"Settings" : u"About", Bounds(12 + 60 * i, 16, 150, 40));
    Inner->SetParent(T);
    Inner->SetColor(i == 2 ? 0x2E6E3A : 0x5A5450);
    Tabs[i] = T;
  }
  Sel->SelectIndex(1);
  AssignMetrics(Form, MainMetrics());
  // Comes after all controls are placed, so that a single call scales every position. At 96 PPI
  // there is nothing to scale.
  if (PPI != 96) Form->ScaleBy(PPI, 96);
  Form->HandleNeeded();
  PaintTreeToDIB(Form, S.Dib(), int(8 * s), int(20 * s));
  // The Peak panel's tab corner four times enlarged, pixel by pixel.
  TDIB Part(int(60 * s), int(24 * s), 32, true);
  // The negative offset moves the form up and left, so the Peak panel at 7, 7 begins at 4, 4 in
  // the small surface.
  PaintTreeToDIB(Form, Part, int(-3 * s), int(-3 * s));
  for (int y = 0; y < Part.Height(); ++y)
    for (int x = 0; x < Part.Width(); ++x)
      S.Dib().FillRect(Bounds(int(300 * s) + 4 * x, int(20 * s) + 4 * y, 4, 4), *Part.PixelWord(x, y));
  // From Settings to About with the fade on, three frames of 16 ms into a
  // slide of 150 ms: About's contents stand 8 pixels (at 96 PPI) right of
  // their place under Settings, which is two thirds faded out.
  Sel->SetOptions(Sel->Options() | tsFadeAnim);
  Sel->SelectIndex(2);
  // Ends early when no slide is running, which is also the case without an animation clock; the
  // label below then says so.
  for (int i = 0; i < 3 && Tabs[2]->Sliding(); ++i) Tabs[2]->SlideStep();
  S.Label(8, int(330 * s), "sliding from Settings to About, 3 frames in: offset " +
                               std::to_string(Tabs[2]->SlideOffset()) + " px" +
                               (Tabs[2]->Sliding() ? "" : " (no animation clock: no slide)"));
  TDIB Slide(int(521 * s), int(100 * s), 32, true);
  // Shifted up by 192, the strip of 100 pixels shows the selector at 196 and the tabbed sheets
  // from 222 to 288.
  PaintTreeToDIB(Form, Slide, 0, int(-192 * s));
  Slide.CopyTo(S.Dib(), int(8 * s), int(344 * s), Slide.BoundsRect());
  Save(S, Dir + "/controls_panels_" + gallery::SheetTag(PPI) + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Dir = argc > 1 ? argv[1] : ".";
  gallery::BindRenderer();
  gallery::PointerAway();
  // The text unit has to run before any control is painted with text; without it no sheet is drawn
  // at all.
  if (!gallery::StartTextUnit(KP_OPEN_SANS_DIR, KP_GLYPH_FONT_FILE)) return 1;
  for (int32_t PPI : gallery::SheetPPIs()) {
    MenuSheet(Dir, PPI);
    PanelSheet(Dir, PPI);
  }
  gallery::StopTextUnit();
  return Failures ? 1 : 0;
}
