/*
 * Holds the fonts, colours and sizes of a menu look and keeps one default look for the process.
 * BuildDefault computes everything from the display metrics, while SetColors, Tint, DeriveFrom and
 * Fade rework the colours afterwards. The default look is built on first request and rebuilt in
 * place when the popup scale changes, so references to it stay valid. Assign fills one look from
 * another.
 */
#include "controls/menus/QuickMenuProp.h"

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickSettings.h"
#include "controls/menus/QuickPopupPlatform.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {

namespace {

TColor Bright(TColor C, int32_t D) { return static_cast<TColor>(AddBrightness(static_cast<uint32_t>(C), D)); }
TColor Lerp(TColor A, TColor B, int32_t W) {
  return static_cast<TColor>(LerpColor(static_cast<uint32_t>(A), static_cast<uint32_t>(B), W));
}

}  // namespace

TQuickMenuProp::TQuickMenuProp() {
  // The font accessors dereference these pointers unchecked, so all six fonts must exist from
  // construction on.
  for (auto& F : FFonts) F = std::make_unique<TQuickFont>();
}

TQuickMenuProp::~TQuickMenuProp() = default;

// Copying is deleted, so this is the one way to duplicate a look, and a new field must be added
// here by hand. Fonts are copied into this look's own objects, but FlipFlag is copied as a
// pointer: both looks then share one flag.
void TQuickMenuProp::Assign(const TQuickMenuProp& S) {
  for (int i = 0; i < 6; ++i) FFonts[i]->CopyWithColor(*S.FFonts[i]);
  Frame = S.Frame;
  Background = S.Background;
  Text = S.Text;
  HotBackground = S.HotBackground;
  HotText = S.HotText;
  DisabledText = S.DisabledText;
  TitleBackground = S.TitleBackground;
  TitleText = S.TitleText;
  Accent = S.Accent;
  Opacity = S.Opacity;
  OpacityStep = S.OpacityStep;
  FlipFlag = S.FlipFlag;
  Scale = S.Scale;
  Inset = S.Inset;
  MinWidth = S.MinWidth;
  RowHeight = S.RowHeight;
  TextMargin = S.TextMargin;
  Border = S.Border;
  ColumnGap = S.ColumnGap;
  GutterWidth = S.GutterWidth;
  PlainLeftMargin = S.PlainLeftMargin;
  ArrowWidth = S.ArrowWidth;
  PlainRightMargin = S.PlainRightMargin;
  MaxGlyphWidth = S.MaxGlyphWidth;
  GlyphGap = S.GlyphGap;
  TitleIndent = S.TitleIndent;
  SmallRowHeight = S.SmallRowHeight;
  SeparatorLine = S.SeparatorLine;
  SeparatorGap = S.SeparatorGap;
  ShortcutGap = S.ShortcutGap;
}

// Lerp weights count in 256ths toward the second colour, so Accent is the highlight moved an
// eighth of the way to the background. In modes other than 0 the disabled text and the title
// background share one colour.
void TQuickMenuProp::SetColors(TColor B, TColor H, int32_t Mode, TColor T, TColor X) {
  Background = B;
  HotBackground = H;
  Frame = Bright(B, -168);
  Text = X;
  HotText = T;
  Accent = Lerp(H, B, 32);
  if (Mode == 0) {
    DisabledText = Lerp(X, B, 58);
    TitleBackground = 0;
    TitleText = Lerp(B, 0, 192);
  } else {
    DisabledText = TitleBackground = Lerp(H, B, 110);
    TitleText = Bright(TitleBackground, 68);
  }
}

void TQuickMenuProp::SetColors(TColor B, TColor H, int32_t Mode) { SetColors(B, H, Mode, Bright(H, 136), 0); }

// Starts from the present colours, so repeated tints add up, and SetColors then replaces text
// colours set earlier.
void TQuickMenuProp::Tint(TColor Colour) {
  const TColor B = static_cast<TColor>(ColorizeHSL(static_cast<uint32_t>(Background), static_cast<uint32_t>(Colour), 0.3));
  const TColor H = static_cast<TColor>(ColorizeHSL(static_cast<uint32_t>(HotBackground), static_cast<uint32_t>(Colour), 0.3));
  SetColors(B, H, 1);
}

void TQuickMenuProp::DeriveFrom(TColor Bg, TColor Highlight) {
  const int32_t D = Luminance(static_cast<uint32_t>(Bg));
  // A background of luminance 100 gives -68, which aims at a luminance near 32; above 196 the
  // floor of -164 takes over. Of what SetColors sets next, only the two backgrounds survive the
  // lines after it.
  const int32_t E = std::max(-164, 32 - D);
  SetColors(Bright(Bg, E), Highlight, 1);
  Frame = Bright(Bg, 16 - D);
  TitleBackground = Bright(Bg, E + 20);
  TitleText = Bright(Bg, E + 112);
  Text = Bright(Bg, 16);
  HotText = Bright(Highlight, 152);
  DisabledText = Bright(Bg, E + 24);
  Accent = Bright(Background, 6);
  Inset = TRect();
  Opacity = 236;
}

void TQuickMenuProp::Fade(int32_t W) {
  Text = Lerp(Text, Background, W);
  DisabledText = Lerp(DisabledText, Background, W);
  TitleText = Lerp(TitleText, TitleBackground, W);
  HotText = Lerp(HotText, HotBackground, W);
}

void TQuickMenuProp::BuildDefault(const TDispMetrics& M, int32_t Level) {
  // Text may shrink with the display down to a scale of about 0.82, a height of 9, while glyphs
  // and most gaps use x1 and never go below their size at scale 1.
  const float x = std::max(M.Scale, 0.8181818f);
  const float x1 = std::max(x, 1.0f);
  Scale = x;
  auto Held = [](double H) { return std::clamp(H, 1.0, 1000.0); };
  Normal().SetName(x >= 2 ? "P_NormalLight" : "P_Normal");
  Normal().SetHeight(Held(11 * x));
  Bold().CopyFrom(Normal());
  Bold().SetWeight(0.5);
  Small().CopyFrom(Normal());
  Small().SetWeight(0.2);
  Small().SetXSpacing(0.5);
  Small().SetHeight(Held(9 * x));
  Shortcut().CopyFrom(Normal());
  Shortcut().SetItalic(0.75);
  Shortcut().SetAspect(0.97);
  Shortcut().SetWeight(0.25);
  // At scale 1 this is max(8.8, 11), so shortcuts are as tall as the normal text; at scale 2 it is
  // max(17.6, 14) and they are smaller than its 22.
  Shortcut().SetHeight(Held(std::max(11 * x * 0.8, std::min<double>(Normal().Height(), 14))));
  Glyph().SetName("P_CvGlyphs");
  Glyph().SetHeight(Held(16 * x1));
  SmallGlyph().SetName("P_CvGlyphs");
  SmallGlyph().SetHeight(Held(9 * x1));

  SetColors(13091513, 7695454, 1);
  Opacity = Level > 0 ? 251 : 255;
  OpacityStep = 40;
  MinWidth = 0;
  TextMargin = 0;
  // Row heights and the gutter width are read from the fonts, so the font heights must be set
  // before them.
  RowHeight = Normal().OddHeight(1.25);
  SmallRowHeight = Small().OddHeight(1.25);
  const int32_t In = Round(2 * x);
  Inset = Rect(In, In, In, In);
  Border = std::max(2, Round(1.4f * x1));
  ColumnGap = Round(0.6f * x1);
  GutterWidth = ArrowWidth = Round(Glyph().Height());
  PlainLeftMargin = Round(3 * x1);
  PlainRightMargin = Round(8 * x1);
  GlyphGap = Round(8 * x1);
  TitleIndent = Round(3 * x1);
  MaxGlyphWidth = 0;
  SeparatorLine = std::max(1, Round(0.45f * x1));
  SeparatorGap = Round(3 * x1);
  ShortcutGap = Round(22 * x1);
}

int32_t MenuTranslucencyLevelFor(int32_t MenuTransparency, int32_t FancyAnimations, int32_t Composition) {
  if (MenuTransparency == 0 || FancyAnimations <= 0) return 0;
  if (Composition < 0) return 1;
  return Composition > 0 ? 2 : 0;
}

int32_t MenuTranslucencyLevel() {
  const TToolkitSettings& S = ToolkitSettings();
  return MenuTranslucencyLevelFor(S.MenuTransparency, S.FancyAnimations, sys::DesktopCompositionState());
}

namespace {
// The holder stays null until DefaultMenuProp fills it, which lets RebuildDefaultMenuProp skip a
// look nobody has asked for.
std::unique_ptr<TQuickMenuProp>& DefaultSlot() {
  static std::unique_ptr<TQuickMenuProp> P;
  return P;
}
}  // namespace

TQuickMenuProp& DefaultMenuProp() {
  auto& P = DefaultSlot();
  if (!P) {
    P = std::make_unique<TQuickMenuProp>();
    // The exact comparison of scales below works because BuildDefault stores the result of the
    // same expression.
    P->BuildDefault(PopupMetrics(), MenuTranslucencyLevel());
  } else if (P->Scale != std::max(PopupMetrics().Scale, 0.8181818f)) {
    // The popup metrics changed (another display scale): fonts and sizes
    // follow, the colours stay as the look was given them (a tint).
    TQuickMenuProp Was;
    // BuildDefault also resets the colours, so they must be saved before it runs.
    Was.Assign(*P);
    P->BuildDefault(PopupMetrics(), MenuTranslucencyLevel());
    P->Frame = Was.Frame;
    P->Background = Was.Background;
    P->Text = Was.Text;
    P->HotBackground = Was.HotBackground;
    P->HotText = Was.HotText;
    P->DisabledText = Was.DisabledText;
    P->TitleBackground = Was.TitleBackground;
    P->TitleText = Was.TitleText;
    P->Accent = Was.Accent;
  }
  return *P;
}

// Unlike the rebuild on a scale change, this one puts the default colours back, so a tint is lost.
void RebuildDefaultMenuProp() {
  if (DefaultSlot()) DefaultSlot()->BuildDefault(PopupMetrics(), MenuTranslucencyLevel());
}

}  // namespace kp
