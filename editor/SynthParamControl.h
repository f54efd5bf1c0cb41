// A parameter control of the editor as the engine sees it: the knob's or
// the shape selector's range, value and hint, read and set in place.
#pragma once
#include "engine/SynthEditorSeam.h"
#include "framework/Control.h"

namespace kp {

class TSynthParamControl : public TParamControl {
 public:
  explicit TSynthParamControl(TControl* AControl) : Control(AControl) {}
  int32_t Min() const override;
  int32_t Max() const override;
  int32_t Value() const override;
  void SetValueEx(int32_t V, bool Notify) override;
  std::u16string Hint() const override { return Control->Hint; }
  TControl* const Control;
};

}  // namespace kp
