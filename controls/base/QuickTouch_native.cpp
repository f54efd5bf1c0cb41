// No touch input natively: nothing is ever read.
#include "controls/base/QuickTouchPlatform.h"

namespace kp {
namespace touch {
namespace sys {

bool ReadGesture(intptr, TRawGesture&) { return false; }
void CloseGesture(intptr) {}
bool ReadTouches(uintptr, intptr, std::vector<TRawTouchPoint>&) { return false; }
void CloseTouches(intptr) {}
bool ReadNotifyLocation(intptr, TPoint&) { return false; }
void ConfigureGestures(THandle, TInteractiveGestures, TInteractiveGestureOptions) {}
bool RegisterTouch(THandle) { return false; }

}  // namespace sys
}  // namespace touch
}  // namespace kp
