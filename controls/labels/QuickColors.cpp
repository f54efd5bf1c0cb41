/*
 * Resolves the parent's background colour, with the fallback also covering a null control.
 */
#include "controls/labels/QuickColors.h"

#include "framework/WinControl.h"

namespace kp {

uint32_t ParentBackColor(const TControl* C, uint32_t Fallback) {
  if (!C || !C->Parent()) return Fallback;
  return static_cast<uint32_t>(ColorToRGB(C->Parent()->GetBackColor()));
}

}  // namespace kp
