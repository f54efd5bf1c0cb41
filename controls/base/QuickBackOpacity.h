// How opaque a windowed control's background is to the controls on it:
// translucent forms answer the question, everything else is opaque. Asked
// by message so that a control never has to know the form class it sits on.
#pragma once
#include <algorithm>
#include <cstdint>

#include "framework/Control.h"
#include "framework/Messages.h"

namespace kp {

// Answered with the opacity (0..256) plus one; 0 means "not answered".
constexpr uint32_t CM_QUICKBACKOPACITY = CM_BASE + 0x1A0;

inline int32_t BackOpacityOf(TControl* C) {
  if (!C) return 256;
  const intptr R = C->Perform(CM_QUICKBACKOPACITY, 0, 0);
  return R > 0 ? std::clamp(static_cast<int32_t>(R - 1), 0, 256) : 256;
}

}  // namespace kp
