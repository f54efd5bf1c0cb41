// The animation clock as the library hands it out: its operation table over
// a portable core.
#pragma once
#include "fontvault/AnimClockCore.h"

namespace qfv {

struct AnimClockObject : QFV_AnimClock {
  explicit AnimClockObject(AnimClockCore::TimeSource now);
  AnimClockCore Core;
};

}  // namespace qfv
