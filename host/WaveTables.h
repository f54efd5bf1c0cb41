// The host's six LFO wave tables: Sine, Triangle, Square, Saw, an unused
// table of zeros, and Random (a fixed seed), 16384 singles each in -1..1.
#pragma once
#include <vector>

#include "plugin/KP_HostServices.h"

namespace kp {

class TWaveTables {
 public:
  TWaveTables();
  const float* Table(int I) const { return Tables_[I].data(); }

 private:
  std::vector<float> Tables_[kWaveTableCount];
};

}  // namespace kp
