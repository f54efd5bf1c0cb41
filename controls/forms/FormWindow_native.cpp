#include "controls/forms/FormWindowPlatform.h"
#include "framework/WindowPlatform.h"

namespace kp {
namespace formwnd {

TShowState ShowStateOf(THandle) { return ssNormalWindow; }
TRect WorkAreaOf(THandle) { return Rect(0, 0, 1 << 15, sys::DesktopHeight()); }
int32_t SystemFrameWidth() { return 4; }

}  // namespace formwnd
}  // namespace kp
