// The wheel under fingers: zoom and rotate gestures turn it, a two-finger
// tap resets it, and a touch drag moves it like the mouse does.
#include <cmath>

#include "controls/wheels/QuickWheel.h"
#include "controls/wheels/QuickWheel_p.h"
#include "controls/wheels/WheelInputPlatform.h"

namespace kp {

namespace {

// Drag pixels per zoom pixel and per radian of rotation.
constexpr double kZoomGain = 0.5, kRotateGain = 64;

}  // namespace

void TCustomWheel::SetUpTouch() {
  Touch.InteractiveGestures = igZoom | igRotate | igTwoFingerTap;
  Touch.InteractiveGestureOptions = igoParentPassthrough;
  Touch.TabletOptions = toPressAndHold;
  Touch.ParentTabletOptions = false;
}

void TCustomWheel::CMGesture(TMessage& M) {
  const auto* Info = reinterpret_cast<const TGestureEventInfo*>(M.LParam);
  M.Result = Info && FEnabled && DoGesture(*Info) ? 1 : 0;
}

// Moves and ends pass through even when disabled, so a touch in progress can finish; DoTouch()
// drops those that have no accepted start.
void TCustomWheel::CMQuickTouch(TMessage& M) {
  const auto* Info = reinterpret_cast<const TTouchInfo*>(M.LParam);
  if (!Info) return;
  // A contact is taken when it lands on an idle, enabled wheel.
  if (Info->Phase == tpStart && (!FEnabled || FDragState != 0)) return;
  DoTouch(*Info);
  M.Result = 1;
}

// Zoom and rotation run through the same BeginDrag() and MoveBy() as the mouse. FGestureLast holds
// the last distance or angle, so each event adds just its own change.
bool TCustomWheel::DoGesture(const TGestureEventInfo& Info) {
  if (Info.GestureID == kGestureTwoFingerTap) {
    ResetToDefault();
    return true;
  }
  if (Info.GestureID != kGestureZoom && Info.GestureID != kGestureRotate) return false;
  const bool Zoom = Info.GestureID == kGestureZoom;
  if (Info.Flags & kGestureBegin) {
    SetPressed(true);
    BeginDrag();
    // The begin event moves nothing. Zoom counts from the current finger distance, rotation from
    // angle zero.
    FGestureLast = Zoom ? Info.Distance : 0;
  } else {
    if (Zoom) {
      // Zero as shift state means normal speed, and smoothing just with wwTweakSmoothing. A
      // distance growing from 200 to 230 moves 15 drag pixels.
      MoveBy(0, (Info.Distance - FGestureLast) * kZoomGain);
      FGestureLast = Info.Distance;
    } else {
      // The order of the subtraction makes a growing angle lower the value; from 0.5 to 0.25
      // radians moves 16 drag pixels up.
      MoveBy(0, (FGestureLast - Info.Angle) * kRotateGain);
      FGestureLast = Info.Angle;
    }
  }
  // Tested apart from the begin flag, so one event carrying both still ends the press.
  if (Info.Flags & kGestureEnd) {
    if (FValue != FDragStartValue || HasOpt(wwNeedRelease)) OnRelease(this);
    SetPressed(false);
  }
  return true;
}

void TCustomWheel::DoTouch(const TTouchInfo& Info) {
  switch (Info.Phase) {
    case tpStart:
      if (FDragState != 0) return;
      // Alt resets without leaving the idle state, so the later moves and end of this contact are
      // ignored.
      if ((Info.Shift | WheelInputPlatform().ModifierKeys()) & ssAlt) {
        ResetToDefault();
        return;
      }
      SetPressed(true);
      // The negative state keeps mouse handling out: MouseDown() refuses it and MouseUp() ends
      // positive states.
      FDragState = -1;
      FTouchLast = Point(Info.X, Info.Y);
      BeginDrag();
      if (FLinkedWheel) FLinkedWheel->BeginDrag();
      if (FXWhen == FX_OnOver) StartFX(true);
      return;
    case tpMove: {
      if (FDragState != -1) return;
      const double S = TrueScale();
      // Screen Y grows downwards, so a finger going up 10 pixels gives 20 at scale 1.
      double Main = (FTouchLast.Y - Info.Y) * 2 / S, Cross = (Info.X - FTouchLast.X) * 2 / S;
      FTouchLast = Point(Info.X, Info.Y);
      if (HasOpt(wwFlipOrientation)) std::swap(Main, Cross);
      const double D = std::fabs(Info.PerpendicularDistance);
      // Past the free 12 pixels the motion halves for every 200 more: at a distance of 212 the
      // factor is 2^-1.
      if (!FLinkedWheel && D > kTouchCrossFree) Main *= std::pow(2.0, -0.005 * (D - kTouchCrossFree));
      MoveBy(ssTouch, Main);
      if (FLinkedWheel) FLinkedWheel->MoveBy(ssTouch, Cross);
      return;
    }
    case tpEnd:
      if (FDragState != -1) return;
      if (FValue != FDragStartValue || HasOpt(wwNeedRelease)) OnRelease(this);
      SetPressed(false);
      FDragState = 0;
      if (FXWhen == FX_OnOver) StartFX(false);
      return;
  }
}

}  // namespace kp
