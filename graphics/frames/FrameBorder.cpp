/*
 * Draws a classic border on a surface by handing PaintClassicBorder a painter made for that call.
 */
#include "graphics/surface/DIBmp.h"
#include "graphics/frames/FrameClassic_p.h"
#include "graphics/frames/FramePaint.h"

namespace kp {

void PaintBorderDIB(uint8_t Style, TDIB& Surface, const TRect& Rect, const TShadeRec& Shade) {
  TDIBClassicPainter p(Surface);
  PaintClassicBorder(p, Style, Rect, Shade);
}

}  // namespace kp
