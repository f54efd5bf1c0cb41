// The push or toggle button, the check box, and the system button of the
// toolkit's forms.
#pragma once
#include "controls/buttons/CustomQuickBtn.h"

namespace kp {

class TQuickBtn : public TCustomQuickBtn {
 public:
  using TCustomQuickBtn::TCustomQuickBtn;
  // The base, then Value follows and OnGetText renames the caption.
  void SetDown(bool V) override;
};

class TQuickCheckBox : public TCustomQuickBtn {
 public:
  explicit TQuickCheckBox(TComponent* AOwner);
  bool Checked() const { return Down(); }
  void SetChecked(bool V) { SetDown(V); }
  void SetDown(bool V) override;
};

// What a system button does to its owner form; the forms install it.
class TSysBtnTarget {
 public:
  virtual ~TSysBtnTarget() = default;
  virtual void Minimize() = 0;
  virtual void ToggleMaximized() = 0;
  virtual void ToggleCaptionized(bool Animate) = 0;
  virtual void ContextHelp() = 0;
  virtual void Close() = 0;
  virtual void SetModalResult(int32_t Result) = 0;
};

class TSysBtn : public TQuickBtn {
 public:
  explicit TSysBtn(TComponent* AOwner);
  TSysCommand SysCommand = scSystemMenu;
  TSysBtnTarget* Target = nullptr;
  // Runs the command, then OnClick.
  void Click() override;
  void DblClick() override;

 protected:
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
};

}  // namespace kp
