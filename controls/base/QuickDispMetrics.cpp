/*
 * Derives every scaling field from a requested pixels-per-inch value. The snapped scale is written
 * back to PPI, so PPI can differ from the request, while the true value stays unsnapped.
 */
#include "controls/base/QuickDispMetrics.h"

#include <algorithm>

#include "base/KPMath.h"

namespace kp {

uint32_t TDispMetrics::PPIFlags = 1;

TDispMetrics::TDispMetrics() { SetPPI(96); }

void TDispMetrics::SetPPI(int32_t APPI, int32_t ATruePPI) {
  int32_t p = std::clamp<int32_t>(APPI, 96, 384);
  Extended s = static_cast<Extended>(p) / 96;
  // Snaps to quarters below 2 and to halves from there: 110 gives 1.146, then 1.25 and a PPI of
  // 120; 220 gives 2.29, then 2.5 and 240.
  if (s < 2)
    s = Round(4 * s) / 4.0L;
  else
    s = Round(2 * s) / 2.0L;
  Scale = Single(s);
  PPI = Round(96 * s);
  InvScale = Single(1 / s);
  TruePPI = ATruePPI;
  TrueScale = Single(static_cast<Extended>(ATruePPI) / 96);
  // At half rate a Scale of 3 gives 1.5, and anything up to 2 stays at 1.
  float x;
  if (PPI == 96)
    x = 1;
  else if (PPIFlags & 1)
    x = Scale;
  else
    x = std::max(1.0f, 0.5f * Scale);
  SetLineScale(x);
  IntScale = RoundDown(Scale);
  TwiceTrueScale = RoundDown(2 * static_cast<Extended>(TrueScale));
}

void TDispMetrics::SetLineScale(float X) {
  LineWidth = RoundDown(X);
  ThinLineWidth = std::max<int32_t>(1, RoundDown(0.55L * X));
  LineWidthF = static_cast<float>(LineWidth);
  ThinLineWidthF = static_cast<float>(ThinLineWidth);
  LineScale = X;
  HalfLineScale = std::max(1.0f, 0.5f * X);
}

int32_t TDispMetrics::ScaleRound(float X) const { return RoundDown(static_cast<Extended>(X) * Scale); }

int32_t TDispMetrics::TrueScaleRound(float X) const {
  return RoundDown(static_cast<Extended>(X) * TrueScale);
}

}  // namespace kp
