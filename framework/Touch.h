// The touch and gesture model every control carries, as the framework's
// touch manager offers it: which interactive gestures the control takes,
// their options, its tablet options, and the gesture event record the
// system's gesture messages are turned into. Controls get gestures through
// CM_GESTURE (LParam: the TGestureEventInfo; a non-zero result: handled).
#pragma once
#include <cstdint>

#include "framework/GraphicsTypes.h"
#include "framework/Messages.h"

namespace kp {

using TInteractiveGestures = uint8_t;
constexpr TInteractiveGestures igZoom = 1 << 0, igPan = 1 << 1, igRotate = 1 << 2, igTwoFingerTap = 1 << 3,
                               igPressAndTap = 1 << 4;

using TInteractiveGestureOptions = uint8_t;
constexpr TInteractiveGestureOptions igoPanSingleFingerHorizontal = 1 << 0, igoPanSingleFingerVertical = 1 << 1,
                                     igoPanInertia = 1 << 2, igoPanGutter = 1 << 3, igoParentPassthrough = 1 << 4;

using TTabletOptions = uint16_t;
constexpr TTabletOptions toPressAndHold = 1 << 0, toPenTapFeedback = 1 << 1, toPenBarrelFeedback = 1 << 2,
                         toTouchUIForceOn = 1 << 3, toTouchUIForceOff = 1 << 4, toTouchSwitch = 1 << 5,
                         toFlicks = 1 << 6, toSmoothScrolling = 1 << 7, toFlickFallbackKeys = 1 << 8;

struct TTouchManager {
  TInteractiveGestures InteractiveGestures = 0;
  TInteractiveGestureOptions InteractiveGestureOptions = igoParentPassthrough;
  TTabletOptions TabletOptions = toPressAndHold | toPenTapFeedback | toPenBarrelFeedback;
  bool ParentTabletOptions = true;
};

// The system's gesture ids and flags.
constexpr int32_t kGestureBeginId = 1, kGestureEndId = 2, kGestureZoom = 3, kGesturePan = 4, kGestureRotate = 5,
                  kGestureTwoFingerTap = 6, kGesturePressAndTap = 7;
constexpr uint32_t kGestureBegin = 1, kGestureInertia = 2, kGestureEnd = 4;

struct TGestureEventInfo {
  int32_t GestureID = 0;
  uint32_t Flags = 0;
  TPoint Location;       // where the gesture is, in the receiving control's coordinates
  int32_t Distance = 0;  // zoom and two-finger tap: between the fingers, in pixels
  double Angle = 0;      // rotate: radians turned since the start
  TPoint InertiaVector;  // pan with inertia: the system's speed vector
};

constexpr uint32_t CM_GESTURE = CM_BASE + 0x1A1;

}  // namespace kp
