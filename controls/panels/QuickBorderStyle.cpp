/*
 * Looks up a border style's line count in a fixed table, with a bounds check first.
 */
#include "controls/panels/QuickBorderStyle.h"

namespace kp {

int32_t BorderStyleLines(TQuickBorderStyle Style) {
  static const uint8_t Lines[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
  // As an unsigned number a negative style becomes huge, so one comparison rejects both ends.
  const auto I = static_cast<uint32_t>(Style);
  return I < sizeof(Lines) ? Lines[I] : 0;
}

}  // namespace kp
