// The single-valued border style and the border style set it stands for.
#pragma once
#include "graphics/frames/FrameDesc.h"

namespace kp {

// The set of a style value 0..19; the empty set for any other value.
TQuickBorderStyleEx BorderStyleToEx(uint8_t Style);
// The lowest style value whose set equals Set, or bsUnknown when none does.
TQuickBorderStyle BorderStyleFromEx(TQuickBorderStyleEx Set);
// 1 with bsxSingle, else 2 with any double member, else 0.
int BorderLines(TQuickBorderStyleEx Set);

}  // namespace kp
