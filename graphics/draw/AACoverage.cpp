/*
 * Tabulates power curves over coverage 0 to 256 once at startup and hands out a pointer to the 257
 * entries of the curve asked for.
 */
#include "graphics/draw/AACoverage_p.h"

#include <cmath>

#include "base/KPMath.h"

namespace kp {

namespace {

struct TCoverageCurves {
  int32_t Table[CoverageCurveCount][257];
  TCoverageCurves() {
    // With exponent 0.5, coverage 64 becomes 256 * 0.5 = 128.
    static const double Powers[CoverageCurveCount] = {1.0, 5.0 / 6.0, 2.0 / 3.0, 0.5};
    for (int k = 0; k < CoverageCurveCount; ++k)
      for (int j = 0; j <= 256; ++j) Table[k][j] = Round(256.0L * std::pow(j / 256.0L, (long double)Powers[k]));
  }
};

// Built during static initialisation so that drawing never pays for it.
const TCoverageCurves& Curves() {
  static const TCoverageCurves curves;
  return curves;
}
[[maybe_unused]] const TCoverageCurves& StartupCurves = Curves();

}  // namespace

const int32_t* CoverageCurve(int32_t Curve) {
  // An index out of range gets curve 0, the linear one.
  if (Curve < 0 || Curve >= CoverageCurveCount) Curve = 0;
  return Curves().Table[Curve];
}

}  // namespace kp
