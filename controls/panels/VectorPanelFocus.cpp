// The focus ring of a psSoberFocus panel: while the panel has the focus its
// border line brightens and a ring grows just outside it, on the clock.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickTimers.h"
#include "controls/panels/VectorPanel.h"

namespace kp {

namespace {

// 99 % of the way in this time.
constexpr double kFocusMs = 150;

void QFV_CALL FocusCallback(void* Object) { static_cast<TCustomVectorPanel*>(Object)->FocusStep(); }

}  // namespace

void TCustomVectorPanel::SetFocused(bool Focused) {
  if (Focused == FFocusTarget && (FFocus == (Focused ? 1.0f : 0.0f))) return;
  FFocusTarget = Focused;
  if (FStyle != psSoberFocus || !AnimStart(false, &FocusCallback, this)) {
    FFocus = Focused ? 1.0f : 0.0f;
    Invalidate();
  }
}

bool TCustomVectorPanel::FocusStep() {
  const float Goal = FFocusTarget ? 1.0f : 0.0f;
  const double Ms = double(std::max(1, AnimFramesDue())) * std::max(1, AnimFrameTime());
  const double K = std::exp(std::log(0.01) * Ms / kFocusMs);
  FFocus = static_cast<float>(Goal + (FFocus - Goal) * K);
  const bool Done = std::fabs(FFocus - Goal) < 1.0f / 256;
  if (Done) FFocus = Goal;
  Invalidate();
  if (Done) AnimStop(&FocusCallback, this);
  return !Done;
}

int32_t TCustomVectorPanel::FocusRingWidth() const {
  if (FStyle != psSoberFocus) return 0;
  return Round(FFocus * MetricsOf(this).ScaleRound(2));
}

void TCustomVectorPanel::WMSetFocus(TMessage& M) {
  TWinControl::WMSetFocus(M);
  SetFocused(true);
}

void TCustomVectorPanel::WMKillFocus(TMessage& M) {
  TWinControl::WMKillFocus(M);
  SetFocused(false);
}

}  // namespace kp
