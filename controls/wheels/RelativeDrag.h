// The toolkit's relative drag, shared by all knobs and serving one drag at a
// time: the cursor is hidden and stays where the press happened, while each
// move reports how far it went. A cursor that nears the edge of its monitor
// is put on the opposite side, so a drag never runs out of screen.
#pragma once
#include <climits>
#include <cstdint>

#include "framework/Control.h"
#include "framework/GraphicsTypes.h"

namespace kp {

// Distance kept from the monitor's edges before the cursor wraps.
constexpr int32_t kRelativeDragWrapMargin = 32;

struct TRelativeDragState {
  TControl* Control = nullptr;
  TPoint Start = Point(INT32_MAX, INT32_MAX);  // X is MaxInt while no drag runs
  TPoint Last;
  TShiftState Shift = 0;   // at the press
  int32_t DragGain = 1;    // 3 for touch and pen
  TRect WrapRect;
  float CrossAccumulator = 0;  // sideways travel of a touch drag
  bool Active() const { return Start.X != INT32_MAX; }
};

TRelativeDragState& RelativeDrag();

// Starts a drag for Control at ScreenPoint (logical screen pixels); false
// when one is already running or the system fails, and then none is active.
bool BeginRelativeDrag(TControl* Control, TPoint ScreenPoint, TShiftState Shift);
// The motion since the last call in physical pixels (times the gain),
// positive when the cursor moved left or up; 0, 0 on failure.
void TrackRelativeDrag(int32_t& DX, int32_t& DY);
// Puts the cursor back where the drag started and shows it.
void EndRelativeDrag();
// Ends the drag when Control holds it (a control going away).
void EndRelativeDragFor(const TControl* Control);

// Where a point outside Area goes: to the opposite side, by as much as it
// went past the edge.
TPoint WrapIntoArea(TPoint P, const TRect& Area);

}  // namespace kp
