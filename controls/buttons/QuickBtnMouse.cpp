// Press, drag and release, and the keyboard accelerator. A toggle flips on
// each click; a momentary button is down only while held; a direct-click
// button acts on the press.
#include "controls/buttons/CustomQuickBtn.h"
#include "framework/WinControl.h"

namespace kp {

namespace {

bool FromTouch(TShiftState Shift) { return (Shift & ssTouch) != 0; }

// The caption's accelerator: the character after a single "&", lower-cased.
char16_t CaptionAccel(const std::u16string& S) {
  for (size_t i = 0; i + 1 < S.size(); ++i) {
    if (S[i] != u'&') continue;
    if (S[i + 1] == u'&') {
      ++i;
      continue;
    }
    return S[i + 1];
  }
  return 0;
}

char16_t Lower(char16_t C) { return (C >= u'A' && C <= u'Z') ? char16_t(C + 32) : C; }

}  // namespace

void TCustomQuickBtn::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomSelector::MouseDown(Button, Shift, X, Y);
  if (!HandlePress || !Enabled()) return;
  if (Button == mbLeft && FromTouch(Shift)) return;
  if (PopupPress(Button)) return;
  if (Button != mbLeft) return;
  if (Has(tbFocusParent) && Parent() && Parent()->CanFocus()) Parent()->SetFocus();
  FPressState = FDown ? 1 : 0;
  if (Has(tbNoRelease) && FDown) {
    // A down button cannot be released by clicking.
    FPressState = PressIdle;
    SetCaptureControl(nullptr);
    return;
  }
  SetDown(FPressState == 0);
  SetHovered(true);
  if (Has(tbDirectClick)) {
    if (StayDown())
      FPressState = PressIdle;
    else if (FromTouch(Shift) && FXWhen == FX_OnOver)
      StartFX(true, true);
    Click();
  }
}

bool TCustomQuickBtn::PopupPress(TMouseButton Button) {
  // The popup button, or a side button while the popup button is the left.
  const bool Side = (Button == mbX1 || Button == mbX2) && PopupButton == mbLeft;
  if ((Button != PopupButton && !Side) || !(PopupMenu() || BeforePopup)) return false;
  // Popup_Normal leaves the menu to the framework's context menu.
  if (PopupAlign != Popup_Normal) OpenPopup(PopupMenu(), PopupAlign, 0);
  return true;
}

void TCustomQuickBtn::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TCustomSelector::MouseMove(Shift, X, Y);
  if (Has(tbNoLostFocus) || FPressState == PressIdle) return;
  const TRect C = GetClientRect();
  const bool Inside = X >= C.Left && Y >= C.Top && X < C.Right && Y < C.Bottom;
  // Leaving the button while pressed shows its old state again.
  SetDown(Inside != (FPressState == 1));
  SetHovered(Inside);
}

void TCustomQuickBtn::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  const bool Pressed = Button == mbLeft && FPressState != PressIdle;
  if (Pressed && !Has(tbDirectClick) && FHovered) {
    if (FromTouch(Shift) && !StayDown() && FXWhen == FX_OnOver) StartFX(true, true);
    Click();
  }
  TCustomSelector::MouseUp(Button, Shift, X, Y);
  if (!Enabled() || Button != mbLeft) return;
  FPressState = PressIdle;
  if (!StayDown() && !Has(tbOnOver)) SetDown(false);
}

void TCustomQuickBtn::CMDialogChar(TMessage& M) {
  const bool Repeat = (M.LParam & (1 << 30)) != 0;
  if (AccelKey == 255 || Repeat || GetCaptureControl()) return;
  const char16_t Ch = Lower(char16_t(M.WParam));
  const char16_t Own = CaptionAccel(FCaption);
  if (Ch != Lower(char16_t(AccelKey)) && !(Own && Ch == Lower(Own))) return;
  if (Enabled()) {
    if (StayDown())
      SetDownNotify(!FDown, true);
    else
      Click();
  }
  M.Result = 1;
}

}  // namespace kp
