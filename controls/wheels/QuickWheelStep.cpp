// Stepping the wheel: mouse-wheel notches, and the auto-repeat of the X
// buttons and of the stepping zones at the top and bottom of the knob.
#include <algorithm>
#include <cmath>

#include "controls/base/QuickTimers.h"
#include "controls/wheels/QuickWheel.h"
#include "controls/wheels/QuickWheel_p.h"
#include "controls/wheels/WheelInputPlatform.h"
#include "framework/WindowPlatform.h"

namespace kp {

namespace {

// Repeat period and first delay (ms) of narrow and of wide ranges.
constexpr int32_t kNarrowRepeat[2] = {60, 240};
constexpr int32_t kWideRepeat[2] = {30, 30};
// A notch of the mouse wheel is 8 eighths; half of that with Ctrl.
constexpr int32_t kNotchSteps = 8;

}  // namespace

bool TCustomWheel::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  if (FDragState != 0 || sys::GetCapture() != 0) return true;
  Shift |= WheelInputPlatform().ModifierKeys() & ssAlt;
  const int32_t S = WheelDelta >= 0 ? 1 : -1;
  if (Shift & ssAlt) {
    JumpToPause(S);
  } else {
    int32_t N = kNotchSteps * S;
    if (Shift & ssCtrl)
      N /= 2;
    else if (Shift & ssShift)
      N *= kShiftFactor;
    Step(N);
  }
  OnRelease(this);
  return true;
}

int32_t TCustomWheel::RepeatInterval(int32_t Index) const {
  const int32_t* T = int64_t(FMax) - FMin >= 33 ? kWideRepeat : kNarrowRepeat;
  return T[Index == 0 ? 0 : 1];
}

void TCustomWheel::RepeatStep(int32_t& Interval) {
  double I = Interval;
  const int32_t M = std::abs(FStepDir);
  // Deeper into the zone repeats faster; past 6 ms the steps grow instead.
  if (M > 1) I = std::max(1.0, I * std::pow(2.0, (1.0 - M) / (32 * TrueScale())));
  int64_t B = SignOf(FStepDir);
  while (I < 6) {
    B *= 2;
    I *= 2;
  }
  Interval = Round(I);
  const int64_t Size = std::max<int64_t>(1, std::abs(B) * FMoveSpeed / 16);
  const int64_t New = std::clamp<int64_t>(FValue + SignOf(B) * Size, INT32_MIN, INT32_MAX);
  SetValueWrapped(static_cast<int32_t>(New), true, HasOpt(wwTweakSmoothing));
  if (!HasOpt(wwTweakSmoothing)) StopSmoothing();
}

void TCustomWheel::RepeatTimer(void*) {
  int32_t Interval = RepeatInterval(0);
  RepeatStep(Interval);
  if (TQuickTimer* T = SharedTimer()) T->SetInterval(Interval);
}

void TCustomWheel::ReleaseRepeat() {
  SetCursor(FSavedCursor);
  CancelSharedTimer(RepeatHandler());
  FStepDir = 0;
}

void TCustomWheel::UpdateHoverCursor() {
  if (Cursor() != crStepUp && Cursor() != crStepDown) FSavedCursor = Cursor();
  const TCursor Want = FStepDir > 0 ? crStepUp : (FStepDir < 0 ? crStepDown : FSavedCursor);
  if (Cursor() != Want) SetCursor(Want);
}

}  // namespace kp
