// The toolkit's touch engine. A form hands it the system's touch and
// gesture messages: before a gesture the window is told which gestures
// the control under the finger takes (its touch manager, and its parents'
// while igoParentPassthrough); a gesture goes to the control it began on
// as CM_GESTURE, and on up its parents while they pass it through; with
// the engine's own contact tracking (the "Input device type" setting at 2
// or more registers the window for raw touch input) every contact goes to
// the control it landed on as CM_QUICKTOUCH, with the sideways distance it
// has travelled from where it landed. The system's records are read
// through QuickTouchPlatform.h.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/Control.h"
#include "framework/Touch.h"

namespace kp {

class TWinControl;

// One contact of the touch engine on a control.
enum TTouchPhase : uint8_t { tpStart, tpMove, tpEnd };
struct TTouchInfo {
  TTouchPhase Phase = tpStart;
  int32_t X = 0, Y = 0;  // in the control's coordinates
  TShiftState Shift = ssTouch;
  float PerpendicularDistance = 0;  // sideways travel since the contact landed
  uint32_t Id = 0;
};

// LParam: the TTouchInfo; a non-zero result: the control takes the contact
// (asked at tpStart; the later phases go to the control that took it).
constexpr uint32_t CM_QUICKTOUCH = CM_BASE + 0x1A2;

// The system's records, read from its messages.
struct TRawGesture {
  int32_t Id = 0;
  uint32_t Flags = 0;
  TPoint Location;  // screen coordinates
  uint64_t Arguments = 0;
  uint32_t Sequence = 0;
};
struct TRawTouchPoint {
  int32_t X100 = 0, Y100 = 0;  // hundredths of a screen pixel
  uint32_t Id = 0;
  uint32_t Flags = 0;  // the system's: move 1, down 2, up 4
};
constexpr uint32_t kTouchMove = 1, kTouchDown = 2, kTouchUp = 4;

// The interactive gesture bit of a system gesture id (0 for none).
TInteractiveGestures GestureBit(int32_t Id);
// The gestures the window should enable for a gesture starting on C.
TInteractiveGestures WantedGestures(TControl* C);
// The tablet options in effect for C (ParentTabletOptions walks up).
TTabletOptions EffectiveTabletOptions(TControl* C);
// The system's flags that switch off what the tablet options leave out.
uint32_t TabletStatusFlags(TTabletOptions Options);

// A gesture (system record) delivered to the controls; true when taken.
bool DeliverGesture(const TRawGesture& G);
// The contacts of one raw touch message.
void DeliverTouches(const std::vector<TRawTouchPoint>& Points);
// Drops the engine's hold on C (its gesture or contacts): called by
// controls that are freed.
void ForgetTouchTarget(TControl* C);

// The message hook: WM_GESTURENOTIFY, WM_GESTURE, WM_TOUCH and the tablet's
// gesture status query. True when the message was handled (M.Result set);
// false leaves it to the window's default handling.
bool HandleTouchMessage(TWinControl* Window, TMessage& M);
// After the window of a form is made: raw touch input when the setting
// asks for the engine's own tracking.
void SetUpTouchWindow(TWinControl* Window);

}  // namespace kp
