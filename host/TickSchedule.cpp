/*
 * Turns tick numbers into sample positions and back; InBlock searches for both edges of a block
 * the same way, so adjoining blocks neither share nor lose a tick.
 */
#include "host/TickSchedule.h"

#include <cmath>

#include "base/KPMath.h"

namespace kp {

TTickSchedule::TTickSchedule(double SampleRate, double Bpm, int32_t Ppq)
    : SamplesPerTick_((long double)SampleRate * 60.0L / ((long double)Bpm * Ppq)) {}

// Multiplying from tick 0 keeps rounding errors from adding up.
int64_t TTickSchedule::SampleOf(int64_t K) const { return Round64((long double)K * SamplesPerTick_); }

int64_t TTickSchedule::FirstAtOrAfter(int64_t Sample) const {
  if (Sample <= 0) return 0;
  // Start from the estimate and correct for rounding at the edges.
  int64_t k = int64_t(std::floor((long double)Sample / SamplesPerTick_));
  if (k < 0) k = 0;
  while (k > 0 && SampleOf(k - 1) >= Sample) --k;
  while (SampleOf(k) < Sample) ++k;
  return k;
}

TTickSchedule::TRange TTickSchedule::InBlock(int64_t BlockStart, int64_t Length) const {
  if (Length <= 0) return {FirstAtOrAfter(BlockStart), 0};
  int64_t first = FirstAtOrAfter(BlockStart);
  // With ticks at 230, 459 and 689, samples 512 to 1023 start at tick 3.
  int64_t end = FirstAtOrAfter(BlockStart + Length);
  return {first, end - first};
}

}  // namespace kp
