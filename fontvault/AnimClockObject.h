// The animation clock as the library hands it out: its operation table over
// a portable core.
#pragma once
#include "fontvault/AnimClockCore.h"

namespace qfv {

struct AnimClockObject : QFV_AnimClock {
  explicit AnimClockObject(AnimClockCore::TimeSource now);
  AnimClockCore Core;
};

// The clock of the calling thread, made on first call (the timer that drives
// it is the platform's: a timer window in the Windows library).
QFV_AnimClock* ThreadAnimClock();

}  // namespace qfv
