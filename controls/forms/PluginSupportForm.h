// The base of plugin editor windows: a borderless form that the host embeds
// as a child of one of its own windows. It paints its own background, gives
// the keyboard focus back to the host where it has no use for it, forwards
// key notifications to the focused control, and never lets a wheel turn
// through to the host.
#pragma once
#include "controls/forms/CustomWPForm.h"

namespace kp {

class TPluginSupportForm : public TCustomWPForm {
  KP_MESSAGES();

 public:
  using TCustomWPForm::TCustomWPForm;
  // After the most derived constructor (the form's layout): borderless,
  // unscaled by the framework (the toolkit scales it), limits at 8192.
  void AfterConstruction() override;
  void SetFocus() override;
  void Paint() override;
  void WndProc(TMessage& Message) override;
  // The form's own shortcuts for keys the framework left unhandled.
  virtual bool IsShortCut(uint16_t Key, TShiftState Shift) { return false; }

 protected:
  // A plugin editor is never pulled back into view.
  void AdjustPosition(int32_t& X, int32_t& Y, int32_t W, int32_t H) override {}
  void WMMouseWheel(TMessage& M);
  void CNKey(TMessage& M);
};

// Gives the editor to the host's window, or takes it back (Window 0): the
// form is hidden first when withdrawn and shown once parented.
void SetEditorParent(TPluginSupportForm* Form, THandle Window);

}  // namespace kp
