// What frame painting asks of the system: the classic frames and borders
// painted with GDI on a device context. FramePaint_win.cpp is the system's;
// natively (FramePaint_native.cpp) there are no device contexts, so the
// classic frames are painted with the surface's own primitives and canvases
// get no border.
#pragma once
#include <cstdint>

#include "framework/GraphicsTypes.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {

class TDIB;
class TCanvas;

namespace sys {

// Paints a classic frame style through the surface's device context; true
// when that was done or there was nothing to paint, false when the surface
// has no device context (the caller then paints with its primitives).
bool PaintClassicFrameOnDC(uint8_t Style, TDIB& Surface, const TRect& Rect, bool Down,
                           const TShadeRec& Shade, int32_t MainLineWidth);
// The classic border on the canvas's device context; nothing without one.
void PaintBorderOnDC(uint8_t Style, TCanvas& Canvas, const TRect& Rect, const TShadeRec& Shade);

}  // namespace sys
}  // namespace kp
