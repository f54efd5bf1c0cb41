/*
 * Builds the push button, check box and system button on the common base, mainly by overriding
 * SetDown() and the click methods. The base changes the state first, then ValueFollowsDown()
 * copies it into FValue. A system button passes its command to Target, which may be null, and then
 * goes on to the ordinary click.
 */
#include "controls/buttons/QuickBtn.h"

#include "framework/WindowPlatform.h"

namespace kp {

void TCustomQuickBtn::ValueFollowsDown() {
  const int32_t V = FDown ? 1 : 0;
  // OnGetText is asked only when the value really changes, and with FValue already updated.
  if (V == FValue) return;
  FValue = V;
  if (OnGetText) {
    std::u16string Text = Caption();
    OnGetText(this, FValue, Text);
    SetCaption(Text);
  }
}

void TQuickBtn::SetDown(bool V) {
  TCustomQuickBtn::SetDown(V);
  ValueFollowsDown();
}

TQuickCheckBox::TQuickCheckBox(TComponent* AOwner) : TCustomQuickBtn(AOwner) {
  SetStyle(FS_Plain);
  SetTextAlign(ttaBitmapRight);
  SetSpacing(4);
  PopupAlign = Popup_Normal;
}

void TQuickCheckBox::SetDown(bool V) {
  TCustomQuickBtn::SetDown(V);
  ValueFollowsDown();
}

TSysBtn::TSysBtn(TComponent* AOwner) : TQuickBtn(AOwner) {
  SetStayDown(false);
  // The base constructor removed this flag; DblClick() needs it back.
  ControlStyle |= csDoubleClicks;
}

void TSysBtn::Click() {
  if (Target) switch (SysCommand) {
      case scMinimize: Target->Minimize(); break;
      case scMaximize: Target->ToggleMaximized(); break;
      case scCaptionize: Target->ToggleCaptionized(true); break;
      case scHelp: Target->ContextHelp(); break;
      case scClose: Target->Close(); break;
      case scModalOk: Target->SetModalResult(1); break;
      default: break;
    }
  TQuickBtn::Click();
}

void TSysBtn::DblClick() {
  // A single click on scSystemMenu runs no command in Click(), so closing is left to the double
  // click.
  if (SysCommand != scSystemMenu) return;
  if (Target) Target->Close();
  TQuickBtn::DblClick();
}

void TSysBtn::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // A right-button release folds the form without animation.
  if (Button == mbRight && SysCommand == scCaptionize && Target) Target->ToggleCaptionized(false);
  TQuickBtn::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft && (SysCommand == scMaximize || SysCommand == scCaptionize)) {
    // The form moved under the cursor: hover is what lies there now.
    const TPoint P = ScreenToClient(sys::CursorPos());
    SetHovered(P.X >= 0 && P.Y >= 0 && P.X < Width() && P.Y < Height());
    // Overrides the fade that SetHovered() may just have started, so the level matches the new
    // position at once.
    FFXLevel = FHovered && FXWhen == FX_OnOver ? FXFull : 0;
    Invalidate();
  }
}

}  // namespace kp
