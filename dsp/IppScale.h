// Integer result scaling of the *Sfs primitives: the exact result times
// 2^-scaleFactor, rounded to nearest with ties to even, then saturated.
#pragma once
#include <cstdint>

namespace kp {
namespace builtin {

inline int64_t ScaleRound(int64_t v, int scaleFactor) {
  if (scaleFactor == 0 || v == 0) return v;
  if (scaleFactor < 0) {
    // Left shift, clamped far beyond every destination range.
    const int64_t kLimit = int64_t(1) << 40;
    if (scaleFactor <= -40) return v > 0 ? kLimit : -kLimit;
    int64_t r = v * (int64_t(1) << -scaleFactor);
    return r > kLimit ? kLimit : (r < -kLimit ? -kLimit : r);
  }
  if (scaleFactor >= 62) return 0;  // |v| is far below 2^61
  int64_t q = v >> scaleFactor;     // floor
  int64_t rem = v - q * (int64_t(1) << scaleFactor);
  int64_t half = int64_t(1) << (scaleFactor - 1);
  if (rem > half || (rem == half && (q & 1))) ++q;
  return q;
}

inline uint8_t Saturate8u(int64_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

}  // namespace builtin
}  // namespace kp
