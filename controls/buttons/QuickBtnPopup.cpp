// A menu opened from a button: flat corners on the menu's side, the button
// shown down and lit while the menu is open, the anchor point by alignment,
// and everything restored afterwards.
#include "controls/buttons/CustomQuickBtn.h"
#include "controls/labels/QuickBorderWidths.h"

namespace kp {

namespace {

TButtonPopupHook gPopupHook = nullptr;

// Corner indexes on the menu's side: top-left 0, top-right 1,
// bottom-right 2, bottom-left 3.
void FlattenSide(uint8_t (&C)[4], TPopupAlign Align) {
  if (Align == Popup_Right) C[1] = C[2] = BC_Square;
  if (Align == Popup_Bottom) C[2] = C[3] = BC_Square;
}

}  // namespace

void SetButtonPopupHook(TButtonPopupHook Hook) { gPopupHook = Hook; }

void TCustomQuickBtn::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (PopupAlign != Popup_Normal) return;
  TCustomSelector::DoContextPopup(MousePos, Handled);
}

void TCustomQuickBtn::OpenPopup(TPopupMenu* Menu, TPopupAlign Align, uint32_t Flags) {
  if (FInPopup) return;
  FInPopup = true;
  bool Alive = true;
  FAlive = &Alive;
  uint8_t SavedCorners[4];
  for (int i = 0; i < 4; ++i) SavedCorners[i] = FCorners[i];
  const bool SavedDown = FDown;
  const TFXWhen SavedWhen = FXWhen;
  bool Hooked = false;
  auto Restore = [&] {
    if (Hooked && gPopupHook) gPopupHook(this, Menu, Flags, false);
    FAlive = nullptr;
    for (int i = 0; i < 4; ++i) FCorners[i] = SavedCorners[i];
    if (SavedWhen == FX_OnOver) {
      FXWhen = SavedWhen;
      StartFX(FHovered, false);
    }
    SetDown(SavedDown);
    FInPopup = false;
    Invalidate();
  };
  try {
    if (Has(tbFlatCornersOnPopup)) FlattenSide(FCorners, Align);
    if (!(FOptions2 & Tb2Bit(tbKeepStateOnPopup))) SetDown(true);
    // Stays lit while the menu is open.
    if (FXWhen == FX_OnOver) {
      FXWhen = FX_OnPress;
      StartFX(true, false);
    }
    Invalidate();
    const int32_t B = Has(tbBorder) ? BorderStyleWidth(BorderStyle()) : 0;
    const TPopupAlignment MenuAlign = Menu ? Menu->Alignment : paLeft;
    TPoint P;
    if (Align == Popup_Right)
      P = Point(Width() - B, FContent.Top);
    else
      P = Point(MenuAlign == paRight ? Width() - 1 : MenuAlign == paCenter ? Width() / 2 : FContent.Left,
                Align == Popup_Top ? B : Height() - B);
    BeforePopup(this, P);
    if (!Alive) return;
    if (Menu) {
      const TPoint S = ClientToScreen(P);
      Menu->PopupComponent = this;
      if (gPopupHook) gPopupHook(this, Menu, Flags, true);
      Hooked = true;
      Menu->Popup(S.X, S.Y);
      // Freed while the menu was open (its form closed): nothing is left
      // to restore.
      if (!Alive) return;
    }
  } catch (...) {
    // The button is not left down; the failure goes on to be reported.
    if (Alive) Restore();
    throw;
  }
  Restore();
}

}  // namespace kp
