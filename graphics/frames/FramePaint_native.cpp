// Without GDI the classic frames and borders are painted with the surface's
// own primitives; canvases have no device to draw on.
#include "graphics/surface/DIBmp.h"
#include "graphics/frames/FrameClassic_p.h"
#include "graphics/frames/FramePaint.h"

namespace kp {

void PaintClassicFrame(uint8_t Style, TDIB& Surface, const TRect& Rect, bool Down,
                       const TShadeRec& Shade, int32_t MainLineWidth) {
  TDIBClassicPainter p(Surface);
  PaintClassicStyle(p, Surface, Style, Rect, Down, Shade, MainLineWidth);
}

void PaintBorder(uint8_t Style, TCanvas& Canvas, const TRect& Rect, const TShadeRec& Shade) {}

}  // namespace kp
