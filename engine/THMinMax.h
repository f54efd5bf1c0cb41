// One record of the meter history: per series the smallest and largest value
// recorded, and the song position of the latest tick in it.
#pragma once
#include <cstdint>

namespace kp {

constexpr int kMeterSeries = 4;  // input peak, "Peak", "LFO", their sum

struct THMinMax {
  float Min[kMeterSeries];
  float Max[kMeterSeries];
  int32_t Position;

  void MakeEmpty() {
    for (int s = 0; s < kMeterSeries; ++s) {
      Min[s] = 2.0f;
      Max[s] = -1.0f;
    }
    Position = INT32_MAX;
  }
  bool IsEmpty() const {
    for (int s = 0; s < kMeterSeries; ++s)
      if (Min[s] != 2.0f || Max[s] != -1.0f) return false;
    return Position == INT32_MAX;
  }
};

static_assert(sizeof(THMinMax) == 36, "history record layout");

}  // namespace kp
