// How many lines each border style draws, in multiples of the display's
// thin line width (the style values themselves belong to the frames).
#pragma once
#include <cstdint>

#include "graphics/frames/FrameDesc.h"

namespace kp {

// 0, 1 or 2 lines; 0 for a value outside the table.
int32_t BorderStyleLines(TQuickBorderStyle Style);

}  // namespace kp
