// What the wheel's files share: the animation clock callbacks, a sign, and
// the touch drag's sideways allowance.
#pragma once
#include <cstdint>

#include "base/KPMath.h"
#include "controls/base/QuickTimers.h"

namespace kp {

void QFV_CALL WheelSmoothCallback(void* Wheel);
void QFV_CALL WheelFXCallback(void* Wheel);

inline int32_t SignOf(int64_t V) { return V > 0 ? 1 : (V < 0 ? -1 : 0); }

// Sideways travel of a finger (in drag pixels) that does not yet damp the knob.
constexpr double kTouchCrossFree = 12;

}  // namespace kp
