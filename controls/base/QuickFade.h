// The fade shared by controls: an exponential approach to the faded look
// (99 % in 600 ms) or back to normal (99 % in 300 ms), drawn as paint alpha.
#pragma once

namespace kp {

class TControl;

// One frame of FramePeriodMs: moves Level (its sign is the direction, see
// TQuickGraphicControl::FadeLevel) and sets C's paint alpha; false once the
// end is reached (the caller leaves the animation clock).
bool FadeStepOf(TControl* C, float& Level, float FramePeriodMs);

}  // namespace kp
