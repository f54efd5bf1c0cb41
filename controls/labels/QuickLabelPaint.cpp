// The label's paint: its background shape by style, then the caption, once
// more engraved when it shows a disabled look.
#include "controls/base/QuickLooksDigest.h"
#include "controls/labels/QuickColors.h"
#include "controls/labels/QuickLabel.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

struct TLabelBackground {
  int32_t RadiusLines;  // corner radius in line widths; 0 a plain rectangle
  bool TL, TR, BL, BR;
};

// Indexed by TQuickLabelStyle.
constexpr TLabelBackground kBackgrounds[] = {
    {0, false, false, false, false},  // QL_Square
    {4, true, true, true, true},      // QL_Rounded
    {4, true, true, false, false},    // QL_RoundedTop
    {4, false, false, true, true},    // QL_RoundedBottom
    {2, true, true, true, true},      // QL_RoundedSubtle
};

void PaintBackground(TDIB& D, const TRect& R, TQuickLabelStyle Style, uint32_t Pixel, int32_t LineWidth) {
  const TLabelBackground& B = kBackgrounds[Style <= QL_RoundedSubtle ? Style : QL_Square];
  if (B.RadiusLines == 0)
    D.FillRect(R, Pixel, 256);
  else
    D.FillRoundRect(R, B.RadiusLines * LineWidth, Pixel, 256, B.TL, B.TR, B.BL, B.BR);
}

// Left or right edge opened so that auto-sized text is never cut sideways.
constexpr int32_t kOpen = 0x100000;

}  // namespace

uint32_t TQuickLabel::PaintLooksDigest() const {
  return TLooksDigest().Add({TextFlags, uint32_t(TextWeight)}).AddFloats({TextOffsetX}).Value();
}

void TQuickLabel::Paint() {
  TDIB* D = QuickCanvas()->DIB;
  if (!D) return;
  TRect R = Rect(0, 0, Width(), Height());
  const uint32_t C = ColorToRGB(Color());
  if (!Has(loTransparent)) PaintBackground(*D, R, FStyle, ColorToOpaquePixel(C), MetricsOf(this).LineWidth);
  if (Has(loAutoSize) || Has(loAutoWidth)) {
    if (FAlignment == taLeftJustify) R.Right = kOpen;
    if (FAlignment == taRightJustify) R.Left = -kOpen;
  }
  if (Has(loShowDisabled)) R.Bottom -= 1;
  if (!Has(loNoMoveUp)) R.Top -= 1;
  TRectD T{R.Left + double(TextOffsetX), double(R.Top), R.Right + double(TextOffsetX), double(R.Bottom)};
  uint32_t Ink = QuickFont().PixelColor();
  if (Has(loShowDisabled)) {
    uint32_t Darker = 0, Lighter = 0;
    ShadeColors(C, Darker, Lighter, 86, 60);
    TRectD L{T.Left + 2.0 / 3, T.Top + 1, T.Right + 2.0 / 3, T.Bottom + 1};
    DrawTextF(D, &QuickFont(), FCaption, L, TextFlags, ColorToOpaquePixel(Lighter), 256);
    Ink = ColorToOpaquePixel(Darker);
  }
  DrawTextF(D, &QuickFont(), FCaption, T, TextFlags, Ink | 0xFF000000u, TextWeight);
}

}  // namespace kp
