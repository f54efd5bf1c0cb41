#include "controls/labels/QuickBorderWidths.h"

namespace kp {

namespace {

// Indexed by TQuickBorderStyle.
constexpr uint8_t kWidths[BorderStyleCount] = {
    0, 0, 0, 1, 1, 1, 1, 1, 1, 1,  // bsNone .. bsOpaqueMiterSingle
    1, 1, 1, 2, 2, 2, 2, 2, 2, 2,  // bsColorSingle .. bsOpaqueDoubleAlt
};

}  // namespace

int32_t BorderStyleWidth(uint8_t Style) { return Style < BorderStyleCount ? kWidths[Style] : 0; }

}  // namespace kp
