// The toolkit's wheel routing: a wheel turn goes to the control under the
// cursor (windowless ones included), then up its parents until one takes it.
#pragma once
#include "framework/Control.h"

namespace kp {

// True when some control took the turn. Pos in screen coordinates.
bool RouteMouseWheel(TShiftState Shift, int32_t Delta, TPoint Pos);

}  // namespace kp
