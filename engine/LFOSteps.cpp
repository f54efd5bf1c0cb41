/*
 * Maps the speed value exponentially to a period and back, rounding both ways, so a round trip can
 * be slightly off.
 */
#include "engine/LFOSteps.h"

#include <cmath>
#include <cstdlib>

#include "base/KPMath.h"

namespace kp {

// 0 gives 0 and 65536 gives 1000 * 24.576 = 24576, or 512 steps; the default 32950 gives 768, or
// 16 steps.
int32_t LFOSpeedToSteps(int32_t V) {
  float x = Single(static_cast<Extended>(V) / 65536);
  float e = Single(std::exp(std::log(1001.0L) * x) - 1);
  return Round(static_cast<Extended>(e) * 24.576L);
}

int32_t StepsToLFOSpeed(int32_t T) {
  // Widened first, as the product overflows 32 bits for T above 2147483.
  int64_t t1000 = static_cast<int64_t>(T) * 1000;
  float x = Single(static_cast<Extended>(t1000) / 24576);
  float l = Single(std::log(1 + static_cast<Extended>(x)) / std::log(1001.0L));
  return Round(static_cast<Extended>(l) * 65536);
}

std::u16string StepsText(int32_t N) {
  // Truncating division, as the period text always had.
  int32_t whole = N / 48, part = N % 48;
  std::string s = std::to_string(whole) + ":";
  // The remainder carries its own sign: -100 gives "-2:-04".
  if (part < 0) {
    s += "-";
    part = -part;
  }
  if (part < 10) s += "0";
  s += std::to_string(part);
  return std::u16string(s.begin(), s.end());
}

}  // namespace kp
