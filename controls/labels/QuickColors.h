// The background a control sees behind itself, as the labels and buttons
// use it (system colours resolved by the framework's ColorToRGB).
#pragma once
#include <cstdint>

#include "framework/Control.h"

namespace kp {

// The parent's GetBackColor resolved, or Fallback without a parent.
uint32_t ParentBackColor(const TControl* C, uint32_t Fallback);

}  // namespace kp
