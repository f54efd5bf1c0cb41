#include "controls/forms/PluginSupportForm.h"

#include "controls/base/MouseWheelRouting.h"
#include "framework/WindowPlatform.h"

namespace kp {

// The handlers are not virtual, so the wheel needs an entry of its own here to replace the base
// form's.
KP_BEGIN_MESSAGES(TPluginSupportForm, TCustomWPForm)
KP_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
KP_MESSAGE(CN_KEYDOWN, CNKey)
KP_MESSAGE(CN_KEYUP, CNKey)
KP_END_MESSAGES(TPluginSupportForm, TCustomWPForm)

void TPluginSupportForm::AfterConstruction() {
  const int32_t Limit = MetricsOf(this).ScaleRound(8192);
  // The direct setter leaves CaptionSize alone, and with it the smallest tracking size.
  SetDirectMinMax(Rect(0, 0, Limit, Limit));
  SetBorderStyle(TFormBorderStyle::bsNone);
  Scaled = false;
  PixelsPerInch = 96;
  TCustomWPForm::AfterConstruction();
}

void TPluginSupportForm::SetFocus() {
  if (FParentWindow && !ActiveControl) {
    sys::SetFocus(FParentWindow);
    return;
  }
  TCustomWPForm::SetFocus();
}

void TPluginSupportForm::Paint() { QuickCanvas()->FillRect(Rect(0, 0, ClientWidth(), ClientHeight()), FColor); }

void TPluginSupportForm::WndProc(TMessage& Message) {
  if (Message.Msg >= CN_KEYFIRST && Message.Msg <= CN_KEYLAST) {
    // The focused framework control answers first.
    const THandle Focus = sys::GetFocus();
    TWinControl* C = FindControl(Focus);
    if (C && C != this) {
      const intptr R = C->Perform(Message.Msg, Message.WParam, Message.LParam);
      if (R != 0) {
        Message.Result = R;
        return;
      }
    }
  }
  TCustomWPForm::WndProc(Message);
}

void TPluginSupportForm::CNKey(TMessage& M) {
  if (M.Msg == CN_KEYDOWN) TCustomWPForm::CNKeyDown(M);
  // Key-up messages get here too, so an override of IsShortCut can be called for both press and
  // release, with an empty Shift.
  if (!M.Result && IsShortCut(static_cast<uint16_t>(M.WParam), 0)) M.Result = 1;
}

void TPluginSupportForm::WMMouseWheel(TMessage& M) {
  // Whatever happens, the turn ends here: the host never sees it.
  if (!M.Result && !sys::GetCapture()) {
    const int32_t Delta = static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
    const TShiftState Shift = MouseShiftState(M.WParam & 0xFFFF);
    const TPoint Pos = Point(PointX(M.LParam), PointY(M.LParam));
    if (!RouteMouseWheel(Shift, Delta, Pos)) DoMouseWheel(Shift, Delta, Pos);
  }
  M.Result = 1;
}

void SetEditorParent(TPluginSupportForm* Form, THandle Window) {
  if (!Window) Form->Hide();
  Form->SetParentWindow(Window);
  if (Window) Form->Show();
}

}  // namespace kp
