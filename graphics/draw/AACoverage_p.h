// Coverage curves: four tables of 257 weights that lighten partial coverage.
// Curve k maps a coverage j (0..256) to rnd(256 * (j / 256)^p) with
// p = 1, 5/6, 2/3 and 1/2; curve 0 is the identity. Built once at start-up.
#pragma once
#include <cstdint>

namespace kp {

constexpr int CoverageCurveCount = 4;

// Table of curve number Curve (a number outside 0..3 selects curve 0).
const int32_t* CoverageCurve(int32_t Curve);

}  // namespace kp
