/*
 * Advances a fade by one frame and turns its level into paint alpha.
 */
#include "controls/base/QuickFade.h"

#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickPaintRoot.h"

namespace kp {

bool FadeStepOf(TControl* C, float& Level, float FramePeriodMs) {
  const Extended L = std::log(static_cast<Extended>(0.01));
  bool Running = true;
  Extended F = Level;
  if (F >= 0) {
    // From level 0, a 100 ms frame gives 1 - 0.01^(1/6), about 0.54, and so an alpha of 172.
    F = (F - 1) * std::exp(L * FramePeriodMs / 600) + 1;
    if (F >= 0.99358974L) {
      F = 1;
      Running = false;
    }
  } else {
    F = F * std::exp(L * FramePeriodMs / 300);
    if (F >= -0.00641026L) {
      F = 0;
      Running = false;
    }
  }
  Level = Single(F);
  SetPaintAlpha(C, 256 - Round(std::fabs(F) * 156));
  return Running;
}

}  // namespace kp
