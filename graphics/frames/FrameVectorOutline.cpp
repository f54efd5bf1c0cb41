// The outline of a vector frame, stroked along the corner path: a double
// outline in the outline colour, or one line (solid or in a vertical
// gradient) over the drop shadow of a double border.
#include "graphics/draw/ColorFuncs.h"
#include "graphics/draw/Luma.h"
#include "graphics/frames/FrameVectorPaint_p.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// Both lines of bsxDoubleOutline as one wide stroke, the outline colour
// brightened by its own luma.
void PaintDoubleOutline(const TVectorPaint& P) {
  const uint32_t c = P.OutlineColour;
  const int32_t lift = MulDivInt(static_cast<int32_t>(Luma24(c)), 120, 1 << 24);
  P.R->SetLineColor(AddBrightness(c, lift) | kOpaque);
  P.R->SetStrokeExtent(P.Outline + P.Rim, P.Outline + kHalfDiag + P.Drop + 4);
  P.R->DrawPath(VR_Stroke);
}

// The vertical gradient of the outline paint over the original frame.
void OutlineGradient(const TVectorPaint& P) {
  const double x = P.Original.Left, top = P.Original.Top, bottom = P.Original.Bottom;
  P.R->SetLinearGradient(x, top, x, bottom, VR_LinePaint);
}

// The shadow of a double border: the outline at 3/8 of its opacity, moved
// down by the drop; the outline itself then keeps 3/4 of a translucent opacity.
void PaintDropShadow(TVectorPaint& P) {
  const int32_t aBottom = AlphaOf(P.OutlineBottom), aTop = AlphaOf(P.OutlineTop);
  if (P.HasOutlineTop) {
    P.Surface.SetGradient(WithAlpha(P.OutlineTop, (3 * aTop) >> 3),
                          WithAlpha(P.OutlineBottom, (3 * aBottom) >> 3), 0, 0, VR_LinePaint);
    OutlineGradient(P);
  } else {
    P.R->SetLineColor(WithAlpha(P.OutlineBottom, (3 * aBottom) >> 3));
  }
  if (aBottom < 255) P.OutlineBottom = WithAlpha(P.OutlineBottom, (3 * aBottom) >> 2);
  if (P.HasOutlineTop && aTop < 255) P.OutlineTop = WithAlpha(P.OutlineTop, (3 * aTop) >> 2);
  P.R->SetStrokeExtent(P.Outline + P.Rim, P.Outline + kHalfDiag + P.Drop);
  P.R->Translate(0, P.Drop);
  P.R->DrawPath(VR_Stroke);
  P.Surface.SyncRendererOrigin();
}

}  // namespace

void PaintOutline(TVectorPaint& P) {
  if (!P.HasOutline) return;
  if (BsxHas(P.Set, bsxDoubleOutline)) {
    PaintDoubleOutline(P);
    return;
  }
  const bool miter = BsxHas(P.Set, bsxMiter);
  if (miter && !P.Double) P.R->SetLineJoin(VR_MiterJoin);
  if (P.Drop > 0) PaintDropShadow(P);
  if (miter && P.Double) P.R->SetLineJoin(VR_MiterJoin);
  if ((P.Style.Traits & VS_GradientOutlineWhenPressed) && P.Pressed) {
    const uint32_t darker = AddBrightness(P.Base, Rnd(-48 * P.Contrast));
    P.Surface.SetGradient(P.OutlineBottom, darker, 1.0, GF_Exponential, VR_LinePaint);
    OutlineGradient(P);
  } else if (P.HasOutlineTop) {
    P.Surface.SetGradient(P.OutlineTop, P.OutlineBottom, 0, 0, VR_LinePaint);
    OutlineGradient(P);
  } else {
    P.R->SetLineColor(P.OutlineBottom);
  }
  P.R->SetStrokeExtent(P.Line + P.Rim, P.Line + kHalfDiag);
  P.R->DrawPath(VR_Stroke);
}

}  // namespace kp
