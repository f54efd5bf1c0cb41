#include "engine/HeadlessEditor.h"

#include <algorithm>

#include "base/Utf8.h"

namespace kp {

void THeadlessControl::SetValueEx(int32_t V, bool) { FValue = std::clamp(V, Def.Min, Def.Max); }

std::u16string THeadlessControl::Hint() const { return U16(Def.Hint); }

THeadlessEditor::THeadlessEditor() {
  for (int i = 0; i < kNumParams; ++i) FControls[i] = std::make_unique<THeadlessControl>(ParamDefs[i]);
}

TParamControl* THeadlessEditor::ParamControl(int Index) {
  return Index >= 0 && Index < kNumParams ? FControls[Index].get() : nullptr;
}

}  // namespace kp
