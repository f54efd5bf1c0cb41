// The knob painter: the frame values once, then every layer in drawing
// order. The measuring pass walks the same layers with the draw calls turned
// into growth of the outside rectangle.
#include "controls/wheels/VectorWheelPaint.h"

#include "controls/wheels/VectorWheelFrame_p.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

void PaintVectorWheel(TDIB& Dib, const TVectorWheelInputs& W, const TDispMetrics& M, TRect* Outside) {
  if (W.Width <= 0 || W.Height <= 0) return;
  const TWheelFrame f = MakeWheelFrame(W, M, Outside != nullptr);
  IVectorRenderer* r = Outside ? nullptr : Dib.Renderer();
  const TWheelPaint p{Dib, W, M, f, Outside, r};
  PaintPauseMarkers(p);
  const bool shadowed = PaintRail(p);
  PaintGear(p);
  PaintCapOutline(p);
  if (!shadowed) PaintCapShadow(p);
  PaintCap(p);
  PaintPointer(p);
}

TRect VectorWheelOutsideRect(const TVectorWheelInputs& W, const TDispMetrics& M) {
  TRect outside = Rect(0, 0, W.Width, W.Height);
  TDIB scratch(1, 1, 32, true);
  PaintVectorWheel(scratch, W, M, &outside);
  return outside;
}

}  // namespace kp
