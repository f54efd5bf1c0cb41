// Places the host's ticks at their sample positions for a tempo and a
// resolution in ticks per beat (PPQ).
#pragma once
#include <cstdint>

namespace kp {

class TTickSchedule {
 public:
  TTickSchedule(double SampleRate, double Bpm, int32_t Ppq);

  // Sample position of tick K: round(K * rate * 60 / (bpm * ppq)), ties to even.
  int64_t SampleOf(int64_t K) const;

  // Ticks whose sample position lies in [BlockStart, BlockStart + Length):
  // First .. First + Count - 1. Blocks are asked for in order.
  struct TRange {
    int64_t First;
    int64_t Count;
  };
  TRange InBlock(int64_t BlockStart, int64_t Length) const;

  // Number of ticks in the first Frames samples.
  int64_t CountIn(int64_t Frames) const { return InBlock(0, Frames).Count; }

  double SamplesPerTick() const { return SamplesPerTick_; }

 private:
  int64_t FirstAtOrAfter(int64_t Sample) const;
  long double SamplesPerTick_;
};

}  // namespace kp
