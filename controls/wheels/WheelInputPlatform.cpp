/*
 * Returns the installed platform, a borrowed pointer never deleted here, or the system's when none
 * is set.
 */
#include "controls/wheels/WheelInputPlatform.h"

namespace kp {

namespace {
TWheelInputPlatform* gInstalled = nullptr;
}

TWheelInputPlatform* WheelInputPlatform() { return gInstalled ? gInstalled : SystemWheelInputPlatform(); }
void SetWheelInputPlatform(TWheelInputPlatform* Platform) { gInstalled = Platform; }

}  // namespace kp
