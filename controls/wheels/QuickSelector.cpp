/*
 * Stores a selector's range, default and highlight mode, and recomputes the range's reciprocal
 * whenever a bound is set.
 */
#include "controls/wheels/QuickSelector.h"

namespace kp {

TCustomSelector::TCustomSelector(TComponent* AOwner) : TQuickGraphicControl(AOwner) { UpdateReciprocals(); }

TCustomSelector::~TCustomSelector() = default;

void TCustomSelector::SetDefaultValue(int32_t V) { FDefaultValue = V; }

void TCustomSelector::SetRangeBound(int32_t Which, int32_t V) {
  if (Which == 0)
    FMin = V;
  else
    FMax = V;
  UpdateReciprocals();
  Invalidate();
}

void TCustomSelector::SetHighVisibility(THighVisibilityMode V) {
  if (V == FHighVisibility) return;
  FHighVisibility = V;
  Invalidate();
}

void TCustomSelector::ResetToDefault() {
  if (FDefaultValue == kNoDefaultValue) return;
  // Notifies as a user change would; OnRelease follows even if the value was already the default.
  SetValueEx(FDefaultValue, true);
  OnRelease(this);
}

void TCustomSelector::UpdateReciprocals() {
  // Subtracts in double, so the widest int32 range cannot overflow; 0..4 gives 0.25.
  FInvRange = FMax > FMin ? 1.0 / (static_cast<double>(FMax) - FMin) : 0;
}

}  // namespace kp
