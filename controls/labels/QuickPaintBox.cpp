/*
 * Provides a surface painted by its owner's handler, with a border lying outside the bounds. The
 * border width is derived from the style and the thin line width, cached in FBorderWidth and
 * refreshed when the style or the scale changes. The outside rectangle is built from that cached
 * width, so repainting has to cover both its old and its new extent.
 */
#include "controls/labels/QuickPaintBox.h"

#include "controls/base/QuickPaintRoot.h"
#include "controls/labels/QuickBorderWidths.h"
#include "controls/labels/QuickColors.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

TQuickPaintBox::TQuickPaintBox(TComponent* AOwner) : TQuickGraphicControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 64, 64);
  ControlStyle |= csOpaque;
  SetQuickFlags((FQuickFlags | qcNoFlicker) & ~qcTransparent);
}

void TQuickPaintBox::SetNoFlicker(bool Value) {
  SetQuickFlags(Value ? (FQuickFlags | qcNoFlicker) : (FQuickFlags & ~qcNoFlicker));
}

void TQuickPaintBox::SetTransparent(bool Value) {
  SetQuickFlags(Value ? (FQuickFlags | qcTransparent) : (FQuickFlags & ~qcTransparent));
}

// Invalidates even after UpdateBorderWidth, which returns early when both styles have the same
// width, though the colour may differ.
void TQuickPaintBox::SetBorderStyle(TQuickBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  UpdateBorderWidth();
  Invalidate();
}

void TQuickPaintBox::UpdateBorderWidth() {
  const int32_t W = MetricsOf(this).ThinLineWidth * BorderStyleWidth(FBorderStyle);
  if (W == FBorderWidth) return;
  // The old outside area and the new one both need repainting.
  Invalidate();
  // Must change between the two Invalidate calls, since GetRect_Outside reads it.
  FBorderWidth = W;
  MarkPaintListStale(this);
  Invalidate();
}

void TQuickPaintBox::Paint() { OnPaint(this); }

void TQuickPaintBox::DrawBorder() {
  TDIB* D = QuickCanvas()->DIB;
  if (!D || FBorderStyle == bsNone) return;
  const uint32_t Own = ColorToRGB(Color());
  const uint32_t Back = ParentBackColor(this, Own);
  const uint32_t C = FBorderStyle == bsOpaqueSingle ? ContrastColor(Back, Own, 50, 60) : ContrastColor(Own, Back, 60, 50);
  const int32_t T = MetricsOf(this).ThinLineWidth;
  // The frame's inner edge meets the bounds: with T = 1 a 64 by 64 box gets the rectangle (-1, -1,
  // 65, 65).
  D->FrameRect(Rect(-T, -T, Width() + T, Height() + T), ColorToOpaquePixel(C), 256, T);
}

void TQuickPaintBox::GetRect_Outside(TRect& R) const {
  R = Rect(-FBorderWidth, -FBorderWidth, Width() + FBorderWidth, Height() + FBorderWidth);
}

// An opaque box at full PaintAlpha reports its bounds plus the border: a line width of 2 and a
// style width of 1 give (-2, -2, 66, 66) for a 64 by 64 box. An empty or translucent box is left
// to the base class.
void TQuickPaintBox::GetRect_Opacity(TRect& R) const {
  if ((ControlStyle & csOpaque) && PaintAlpha >= 256 && Width() > 0 && Height() > 0) {
    const int32_t G = MetricsOf(this).ThinLineWidth * BorderStyleWidth(FBorderStyle);
    R = Rect(-G, -G, Width() + G, Height() + G);
    return;
  }
  TQuickGraphicControl::GetRect_Opacity(R);
}

void TQuickPaintBox::ChangeScale(int32_t M, int32_t D) {
  TQuickGraphicControl::ChangeScale(M, D);
  // Runs after the base class has scaled, so that the width comes from the current metrics.
  UpdateBorderWidth();
}

}  // namespace kp
