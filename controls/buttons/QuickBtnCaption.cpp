// The caption: its text flags by alignment, its colour by style and
// amount, the highlight, and the disabled looks.
#include "base/KPMath.h"
#include "controls/buttons/CustomQuickBtn.h"
#include "controls/labels/QuickColors.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

// Alignment part of the flags by TTextAlign; V stands for the vertical
// centring the options choose.
struct TAlignFlags {
  uint32_t Fixed;
  bool WithV;
};
// Indexed directly by TTextAlign, so the rows must stay in the order of that enum. CaptionFlags()
// uses the ttaCenter row for a value beyond ttaBitmapBottom.
constexpr TAlignFlags kAlignFlags[] = {
    {QFV_TF_Left, false},                     // ttaTopLeft
    {QFV_TF_HCentre, false},                  // ttaTop
    {QFV_TF_Right, false},                    // ttaTopRight
    {QFV_TF_Right, true},                     // ttaRight
    {QFV_TF_Bottom | QFV_TF_Right, false},    // ttaBottomRight
    {QFV_TF_Bottom | QFV_TF_HCentre, false},  // ttaBottom
    {QFV_TF_Bottom | QFV_TF_Left, false},     // ttaBottomLeft
    {QFV_TF_Left, true},                      // ttaLeft
    {QFV_TF_HCentre, true},                   // ttaCenter
    {QFV_TF_Right, true},                     // ttaBitmapLeft
    {QFV_TF_Left, true},                      // ttaBitmapRight
    {QFV_TF_HCentre, true},                   // ttaBitmapTop
    {QFV_TF_HCentre, true},                   // ttaBitmapBottom
};

bool IsCaptionLitStyle(TBtnFrameStyle S) {
  return S == FS_Pad || S == FS_TitleBar || S == FS_SoberOutlineColor || S == FS_SoberOutlineTransparent ||
         S == FS_SoberOutlineFill || S == FS_Pad2Color;
}

bool IsOutlineCaptionStyle(TBtnFrameStyle S) {
  return S == FS_SoberOutlineColor || S == FS_SoberOutlineTransparent || S == FS_SoberOutlineFill;
}

}  // namespace

uint32_t TCustomQuickBtn::CaptionFlags() const {
  const uint32_t Base = QFV_TF_CalcBox | (Has(tbTextMidEllipsis) ? QFV_TF_PathEllipsis : QFV_TF_EndEllipsis) |
                        (Has(tbTextFillWidth) ? QFV_TF_FillWidth : 0);
  // When both options are set, tbTextCenterGlyph wins over tbTextCenterUpper. The choice matters
  // only for rows with WithV set.
  const uint32_t V = Has(tbTextCenterGlyph)   ? QFV_TF_VCentreGlyph
                     : Has(tbTextCenterUpper) ? QFV_TF_VCentreUpper
                                              : QFV_TF_VCentre;
  const TAlignFlags& A = kAlignFlags[FTextAlign <= ttaBitmapBottom ? FTextAlign : ttaCenter];
  // Adding works like a bitwise OR only while the parts share no bit; a new flag in the table must
  // keep to that.
  return Base + A.Fixed + (A.WithV ? V : 0);
}

uint32_t TCustomQuickBtn::CaptionColor() const {
  // A negative font colour is not an RGB value and is taken as black.
  const uint32_t Ink = QuickFont().Color() < 0 ? 0 : uint32_t(QuickFont().Color()) & 0xFFFFFF;
  const uint32_t Own = ColorToRGB(Color());
  if (FStyle == FS_SoberOutlineSwitch && FDown) return Own;
  if (!IsCaptionLitStyle(FStyle)) return Ink;
  float A = FXAmount();
  uint32_t C2 = AddBrightness(Own, -68);
  if (IsOutlineCaptionStyle(FStyle)) {
    C2 = Own;
    // With FX_OnOver the amount can follow the mouse instead of the down state, so a button that
    // stays down is given the full amount here.
    if (FDown && StayDown() && FXWhen == FX_OnOver) A = 1;
  }
  if (Has(tbLightenCaption)) return AddBrightness(C2, Round(A * 32));
  // For FX_Blend, a level at half of FXFull gives A = 0.5: weight 128 here, or a brightness step
  // of 16 in the branch above. Other effects have only 0 or 1.
  return LerpColor(C2, Ink, Round(A * 256));
}

void TCustomQuickBtn::PaintCaption(TDIB& D, const TRect& Content, const TRect& Glyph) {
  if (FCaption.empty()) return;
  const int32_t S = FSpacing;
  TRectD T{double(Content.Left + S), double(Content.Top + S), double(Content.Right - S), double(Content.Bottom - S)};
  if (FTextAlign == ttaBitmapLeft && FGlyphW > 0) T.Right = Glyph.Left - S;
  // The text box starts one spacing after the glyph. With spacing 4 and a glyph ending at x = 16,
  // the caption begins at 20. Without a glyph the box keeps the full content width.
  if (FTextAlign == ttaBitmapRight && FGlyphW > 0) T.Left = Glyph.Right + S;
  // The flags as given only measure; drawing goes without the calc bits.
  const uint32_t Flags = CaptionFlags() & ~QF_CalcMask;
  uint32_t Colour = CaptionColor();
  const bool Transparent = FStyle == FS_Transparent || FStyle == FS_VectorTransparent || Has(tbTransparent);
  const bool Lit = (Has(tbHighlight) && (FDown || (FHovered && Has(tbOnOver)))) ||
                   (Has(tbDownArrow) && FDown && FStyle != FS_Pad && FStyle != FS_Pad2Color);
  if (Enabled() && Lit) {
    // Both clNone and the default 0 mean that no extra colour is set, so black cannot be chosen
    // this way.
    if (Transparent && ExtraColor != clNone && ExtraColor != 0)
      Colour = ColorToRGB(ExtraColor);
    else
      Colour = LerpColor(Colour, ColorToRGB(Color()), 352);
  }
  // tbShowDisabled gives an enabled button the disabled look too. Such a button can still pass the
  // Lit test above, but the engraved look ignores the resulting Colour.
  const bool Dim = !Enabled() || Has(tbShowDisabled);
  if (Dim && (FStyle >= FS_VectorTransparent || FStyle == FS_Glass)) {
    DrawTextF(&D, &QuickFont(), FCaption, T, Flags, ColorToOpaquePixel(Colour), 100);
    return;
  }
  if (Dim) {
    // Engraved: a lighter copy a little right and down, the darker on top.
    uint32_t Darker = 0, Lighter = 0;
    // Both tones come from the shade record, so it has to be up to date with the button's colour.
    ShadeColors(FShade.Colour, Darker, Lighter, 60, 96);
    const double DX = MetricsOf(this).Scale / 3, DY = (MetricsOf(this).LineWidth + 1) / 2;
    // Both edges move by the same amount, so the box keeps its size and the two copies are aligned
    // and shortened alike.
    TRectD L{T.Left + DX, T.Top + DY, T.Right + DX, T.Bottom + DY};
    DrawTextF(&D, &QuickFont(), FCaption, L, Flags, ColorToOpaquePixel(Lighter), 256);
    DrawTextF(&D, &QuickFont(), FCaption, T, Flags, ColorToOpaquePixel(Darker), 272);
    return;
  }
  DrawTextF(&D, &QuickFont(), FCaption, T, Flags, ColorToOpaquePixel(Colour), 272);
}

}  // namespace kp
