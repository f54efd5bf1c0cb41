/*
 * Walks from the control found at the point up through its parents, passing over disabled ones
 * without stopping.
 */
#include "controls/base/MouseWheelRouting.h"

#include "framework/WinControl.h"

namespace kp {

bool RouteMouseWheel(TShiftState Shift, int32_t Delta, TPoint Pos) {
  for (TControl* C = FindDragTarget(Pos, false); C; C = C->Parent())
    if (C->Enabled() && C->DoMouseWheel(Shift, Delta, Pos)) return true;
  return false;
}

}  // namespace kp
