// How wide each single-valued border style is, in thin display lines: the
// paint box draws that many outside its bounds, the bordered control uses
// the same count as raw pixels of its window frame.
#pragma once
#include <cstdint>

#include "graphics/frames/FrameDesc.h"

namespace kp {

// 0, 1 or 2; 0 for a value outside the style table.
int32_t BorderStyleWidth(uint8_t Style);

}  // namespace kp
