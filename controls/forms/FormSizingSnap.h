// Where the dragged edges of a form being sized by its border end up: the
// client size moves in steps of SizingSnap from the minimum size, and with
// wpSnapHResize/wpSnapVResize a dragged edge near a work-area edge (within
// the snap distance) sticks to it.
#pragma once
#include <cstdint>

#include "framework/GraphicsTypes.h"

namespace kp {

// The system's sizing edges (the first parameter of its sizing message).
enum TSizingEdge : int32_t {
  seLeft = 1, seRight, seTop, seTopLeft, seTopRight, seBottom, seBottomLeft, seBottomRight
};

struct TSizingSnapRules {
  TPoint Step{1, 1};       // client size steps
  TPoint Base{0, 0};       // the client size the steps count from
  TRect Border;            // the drawn border (window less client)
  TRect WorkArea;          // screen coordinates
  int32_t SnapDistance = 8;
  bool SnapH = false, SnapV = false;  // edges stick to the work area
};

// R: the window rectangle the system proposes (screen coordinates) while
// Edge is dragged; only the dragged edges move.
TRect SnapSizingRect(const TRect& R, int32_t Edge, const TSizingSnapRules& Rules);

}  // namespace kp
