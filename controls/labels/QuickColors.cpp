#include "controls/labels/QuickColors.h"

#include "controls/labels/QuickSysColorPlatform.h"
#include "framework/WinControl.h"

namespace kp {

uint32_t ColorToRGB(TColor Colour) {
  const uint32_t C = static_cast<uint32_t>(Colour);
  if ((C & 0xFF000000u) == 0xFF000000u) return platform::SysColor(C & 0xFF) & 0xFFFFFFu;
  if (Colour == clNone || Colour == clDefault) return 0;
  return C & 0xFFFFFFu;
}

uint32_t ParentBackColor(const TControl* C, uint32_t Fallback) {
  if (!C || !C->Parent()) return Fallback;
  return ColorToRGB(C->Parent()->GetBackColor());
}

}  // namespace kp
