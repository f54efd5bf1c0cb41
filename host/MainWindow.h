// The host's hidden top-level window, answered to request 46 (Windows).
#pragma once
#include "base/KP_Types.h"

namespace kp {

// Creates the window once; later calls return the same handle. Throws
// std::runtime_error when no window can be made (no display).
THandle CreateHiddenMainWindow();

// Dispatches the messages waiting for this thread's windows.
void PumpWindowMessages();

}  // namespace kp
