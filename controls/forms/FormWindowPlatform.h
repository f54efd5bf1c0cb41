// What a toolkit form asks the window system about its own window while it
// is moved or sized: whether it is minimized or maximized, and the area a
// maximized form fills. FormWindow_win.cpp asks the system; natively
// (FormWindow_native.cpp) a window is always in its normal state and the
// desktop is the work area.
#pragma once
#include "base/KP_Types.h"
#include "framework/GraphicsTypes.h"

namespace kp {
namespace formwnd {

enum TShowState : uint8_t { ssNormalWindow, ssMinimizedWindow, ssMaximizedWindow };

TShowState ShowStateOf(THandle Window);
// The work area of the monitor the window is on, screen coordinates.
TRect WorkAreaOf(THandle Window);
// The width of the system's sizing frame.
int32_t SystemFrameWidth();

}  // namespace formwnd
}  // namespace kp
