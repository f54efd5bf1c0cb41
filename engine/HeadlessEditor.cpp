/*
 * Keeps parameter values in memory, one control per ParamDefs row, and derives sizes from a
 * settable scale.
 */
#include "engine/HeadlessEditor.h"

#include <algorithm>

#include "base/KPMath.h"
#include "base/Utf8.h"

namespace kp {

// Out-of-range values stop at the row's limits; the notify flag has no effect here.
void THeadlessControl::SetValueEx(int32_t V, bool) { FValue = std::clamp(V, Def.Min, Def.Max); }

std::u16string THeadlessControl::Hint() const { return U16(Def.Hint); }

THeadlessEditor::THeadlessEditor() {
  for (int i = 0; i < kNumParams; ++i) FControls[i] = std::make_unique<THeadlessControl>(ParamDefs[i]);
}

// AScale must not be zero, as its inverse is stored along with it.
void THeadlessEditor::SetScale(float AScale) {
  FScale = AScale;
  FInvScale = Single(1 / static_cast<Extended>(AScale));
}

TEditorSizeRange THeadlessEditor::SizeRange() const {
  // Layout sizes scale and round down, as every size of the toolkit does.
  auto px = [this](int32_t Size) { return RoundDown(static_cast<Extended>(Size) * FScale); };
  // At scale 1.25 the minimum height of 186 gives 232.5, returned as 232.
  return {px(kEditorMinWidth), px(kEditorMinHeight), px(kEditorMaxWidth), px(kEditorMaxHeight)};
}

TParamControl* THeadlessEditor::ParamControl(int Index) {
  return Index >= 0 && Index < kNumParams ? FControls[Index].get() : nullptr;
}

}  // namespace kp
