// The slide's reach, offset, opacity and step.
#include "controls/panels/SheetSlide.h"

#include <cmath>

#include "base/KPMath.h"

namespace kp {

// Taking off 0.5 before rounding brings fractions down: scale 1.3 gives 15.6, then 15.1, so 15.
int32_t SheetSlideReach(float Scale) { return Round(12 * Scale - 0.5); }

int32_t SheetSlideOffset(float Slide, int32_t Reach) { return Round(Slide * Reach); }

int32_t SheetSlideOpacity(float Slide) { return -Round(Slide * Slide * 256); }

// Moves towards 0 from either side without crossing it: with a step of 0.25, 0.75 becomes 0.5 and
// -0.125 becomes 0.
float SheetSlideAdvance(float Slide, int32_t Frames, int32_t FrameMs) {
  const float Step = static_cast<float>(Frames) * static_cast<float>(FrameMs) / SheetSlideTime;
  if (Slide > 0)
    Slide = Slide > Step ? Slide - Step : 0.0f;
  else
    Slide = -Slide > Step ? Slide + Step : 0.0f;
  return std::fabs(Slide) < 1.0f / 256 ? 0.0f : Slide;
}

}  // namespace kp
