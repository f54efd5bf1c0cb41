/*
 * Adapts one editor control to the engine's parameter interface by testing its real type on each
 * call, TCustomSelector first and then TQuickCombo. A control of neither type reads as 0 and
 * ignores being set.
 */
#include "editor/SynthParamControl.h"

#include <algorithm>

#include "controls/menus/QuickCombo.h"
#include "controls/wheels/QuickSelector.h"

namespace kp {

// A combo falls through to 0, the same lower bound SetValueEx clamps it to.
int32_t TSynthParamControl::Min() const {
  if (auto* S = dynamic_cast<const TCustomSelector*>(Control)) return S->Min();
  return 0;
}

int32_t TSynthParamControl::Max() const {
  if (auto* S = dynamic_cast<const TCustomSelector*>(Control)) return S->Max();
  if (auto* Q = dynamic_cast<const TQuickCombo*>(Control)) return Q->Max();
  return 0;
}

int32_t TSynthParamControl::Value() const {
  if (auto* S = dynamic_cast<const TCustomSelector*>(Control)) return S->Value();
  if (auto* Q = dynamic_cast<const TQuickCombo*>(Control)) return Q->Value();
  return 0;
}

// With a combo whose Max is 4, a V of 7 becomes 4. The inner max keeps the upper bound from going
// below 0, which std::clamp requires.
void TSynthParamControl::SetValueEx(int32_t V, bool Notify) {
  if (auto* S = dynamic_cast<TCustomSelector*>(Control)) S->SetValueEx(V, Notify);
  // The selector's items are its values: a stored shape beyond them shows
  // the nearest one.
  else if (auto* Q = dynamic_cast<TQuickCombo*>(Control)) Q->SetValueEx(std::clamp(V, 0, std::max(0, Q->Max())), Notify);
}

}  // namespace kp
