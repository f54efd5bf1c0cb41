// Colour helpers the labels and buttons share: system colours resolved to
// plain ones, and the background a control sees behind itself.
#pragma once
#include <cstdint>

#include "framework/Control.h"

namespace kp {

// A TColor with system colours (top byte 0xFF) resolved; clNone and
// clDefault come back as black.
uint32_t ColorToRGB(TColor Colour);
// The parent's GetBackColor resolved, or Fallback without a parent.
uint32_t ParentBackColor(const TControl* C, uint32_t Fallback);

}  // namespace kp
