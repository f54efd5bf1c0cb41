// The fade shared by controls: an exponential approach to the faded look
// (99 % in 600 ms) or back to normal (99 % in 300 ms), drawn as paint alpha.
#pragma once
#include <cmath>

#include "controls/base/QuickTimers.h"

namespace kp {

class TControl;

// One frame of FramePeriodMs: moves Level (its sign is the direction, see
// TQuickGraphicControl::FadeLevel) and sets C's paint alpha; false once the
// end is reached (the caller leaves the animation clock).
bool FadeStepOf(TControl* C, float& Level, float FramePeriodMs);

// The animation clock's callback of a fading control of class C (either
// control base): as many steps as frames are due, each of the clock's frame
// period; at the end the control leaves the clock.
template <class C>
void QFV_CALL FadeFrames(void* Object) {
  C* Self = static_cast<C*>(Object);
  const int32_t N = AnimFramesDue() > 0 ? AnimFramesDue() : 1;
  const float Period = float(AnimFrameTime());
  bool Running = true;
  for (int32_t i = 0; i < N && Running; ++i) Running = Self->FadeStep(Period);
  if (!Running) AnimStop(&FadeFrames<C>, Object);
}

// Starts the fade of Self towards the faded look (Faded) or back to normal:
// the level keeps its size and takes the direction's sign. Nothing when the
// control is already there.
template <class C>
void StartFadeOf(C* Self, bool Faded) {
  const float A = std::fabs(Self->FadeLevel);
  if (Faded ? A >= 1 : A <= 0) {
    Self->FadeLevel = Faded ? 1.0f : 0.0f;
    return;
  }
  Self->FadeLevel = Faded ? A : -A;
  AnimStart(true, &FadeFrames<C>, Self);
}

}  // namespace kp
