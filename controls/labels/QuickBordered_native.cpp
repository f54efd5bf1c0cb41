// The in-memory windows have no frame: the client area is the window.
#include "controls/labels/QuickBorderedPlatform.h"

namespace kp {
namespace sys {

void BorderFrameChanged(THandle) {}
bool BorderCalcSize(TMessage&, int32_t) { return false; }
void BorderPaint(THandle, TMessage&, uint8_t, const TShadeRec&) {}

}  // namespace sys
}  // namespace kp
