/*
 * Fills the tables once, in the constructor; pointers from Table stay valid as long as the object
 * lives.
 */
#include "host/WaveTables.h"

#include <cmath>
#include <cstdint>

namespace kp {

TWaveTables::TWaveTables() {
  const int n = kWaveTableLength;
  // Table 4 gets no values in the loop and keeps these zeros.
  for (auto& t : Tables_) t.assign(n, 0.0f);
  uint32_t seed = 0x1234567u;  // Random is the same on every run
  for (int i = 0; i < n; ++i) {
    const double x = double(i) / n;  // 0..1, one period
    Tables_[0][i] = float(std::sin(6.283185307179586 * x));
    Tables_[1][i] = float(x < 0.25 ? 4 * x : x < 0.75 ? 2 - 4 * x : 4 * x - 4);
    Tables_[2][i] = x < 0.5 ? 1.0f : -1.0f;
    Tables_[3][i] = float(2 * x - 1);
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits, 0..16777215, map onto -1..1.
    Tables_[5][i] = float(double(seed >> 8) / 8388607.5 - 1.0);
  }
}

}  // namespace kp
