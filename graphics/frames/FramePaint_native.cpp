// No device contexts outside Windows: the classic frames fall back to the
// surface's own primitives, and canvases have no device to draw on.
#include "graphics/frames/FramePaintPlatform.h"

namespace kp {
namespace sys {

bool PaintClassicFrameOnDC(uint8_t, TDIB&, const TRect&, bool, const TShadeRec&, int32_t) { return false; }
void PaintBorderOnDC(uint8_t, TCanvas&, const TRect&, const TShadeRec&) {}

}  // namespace sys
}  // namespace kp
