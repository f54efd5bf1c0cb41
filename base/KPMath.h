// Rounding as the whole library uses it: to nearest, ties to even, computed
// on extended precision. Results that do not fit an int32 saturate instead of
// invoking undefined behaviour (damaged saved states can carry any value).
#pragma once
#include <cmath>
#include <cstdint>

namespace kp {

using Extended = long double;

// llrint on extended precision without the library call: the x87 store
// rounds in the current mode exactly as llrintl does, and it is on the
// drawing code's per-pixel paths.
inline int64_t RoundExtended(Extended x) {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
  int64_t r;
  __asm__("fistpll %0" : "=m"(r) : "t"(x) : "st");
  return r;
#else
  return static_cast<int64_t>(std::llrint(x));
#endif
}

inline int32_t Round(Extended x) {
  if (!(x == x)) return 0;  // NaN
  if (x >= 2147483647.0L) return INT32_MAX;
  if (x <= -2147483648.0L) return INT32_MIN;
  // lrint rounds in the current mode, which the library keeps at round to
  // nearest (ties to even); unlike nearbyint it needs no save and restore of
  // the floating-point environment, which matters on the tick path.
  return static_cast<int32_t>(RoundExtended(x));
}

inline int64_t Round64(Extended x) {
  if (!(x == x)) return 0;
  if (x >= 9.2e18L) return INT64_MAX;
  if (x <= -9.2e18L) return INT64_MIN;
  return RoundExtended(x);
}

// Rounds an intermediate to a single-precision value, as stored in a single field.
inline float Single(Extended x) { return static_cast<float>(x); }

// "Rounded down" as display scaling uses it.
inline int32_t RoundDown(Extended x) { return Round(x - 0.49999997L); }

}  // namespace kp
