/*
 * Wraps a bitmap in a classic painter and has the shared border routine draw through it.
 */
#include "graphics/DIBmp.h"
#include "graphics/FrameClassic.h"
#include "graphics/FramePaint.h"

namespace kp {

void PaintBorderDIB(uint8_t Style, TDIB& Surface, const TRect& Rect, const TShadeRec& Shade) {
  TDIBClassicPainter p(Surface);
  PaintClassicBorder(p, Style, Rect, Shade);
}

}  // namespace kp
