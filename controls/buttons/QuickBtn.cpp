#include "controls/buttons/QuickBtn.h"

#include "framework/WindowPlatform.h"

namespace kp {

namespace {

template <class TBtn>
void FollowValue(TBtn& B, bool V) {
  if (int32_t(V) == B.Value) return;
  B.Value = V ? 1 : 0;
  if (B.OnGetText) {
    std::u16string Text = B.Caption();
    B.OnGetText(&B, B.Value, Text);
    B.SetCaption(Text);
  }
}

}  // namespace

void TQuickBtn::SetDown(bool V) {
  TCustomQuickBtn::SetDown(V);
  FollowValue(*this, V);
}

TQuickCheckBox::TQuickCheckBox(TComponent* AOwner) : TCustomQuickBtn(AOwner) {
  SetStyle(FS_Plain);
  SetTextAlign(ttaBitmapRight);
  SetSpacing(4);
  PopupAlign = Popup_Normal;
}

void TQuickCheckBox::SetDown(bool V) {
  TCustomQuickBtn::SetDown(V);
  FollowValue(*this, V);
}

TSysBtn::TSysBtn(TComponent* AOwner) : TQuickBtn(AOwner) {
  SetStayDown(false);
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
    const TPoint P = ScreenToClient(wnd::CursorPos());
    SetHovered(P.X >= 0 && P.Y >= 0 && P.X < Width() && P.Y < Height());
    FFXLevel = FHovered && FXWhen == FX_OnOver ? FXFull : 0;
    Invalidate();
  }
}

}  // namespace kp
