// A menu opened from a button: flat corners on the menu's side, the button
// shown down and lit while the menu is open, the anchor point by alignment,
// and everything restored afterwards.
#include "controls/buttons/CustomQuickBtn.h"
#include "controls/labels/QuickBorderWidths.h"

namespace kp {

namespace {

// Corner indexes on the menu's side: top-left 0, top-right 1,
// bottom-right 2, bottom-left 3.
void FlattenSide(uint8_t (&C)[4], TPopupAlign Align) {
  if (Align == Popup_Right) C[1] = C[2] = BC_Square;
  if (Align == Popup_Bottom) C[2] = C[3] = BC_Square;
}

}  // namespace

void TCustomQuickBtn::OpenPopup(TPopupMenu* Menu, TPopupAlign Align, uint32_t Flags) {
  if (FInPopup) return;
  FInPopup = true;
  uint8_t SavedCorners[4];
  for (int i = 0; i < 4; ++i) SavedCorners[i] = FCorners[i];
  const bool SavedDown = FDown;
  const TFXWhen SavedWhen = FXWhen;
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
    TPoint P;
    if (Align == Popup_Right)
      P = Point(Width() - B, FContent.Top);
    else
      P = Point(Has(tbLeftPopupAlign) ? Width() - 1 : FContent.Left, Align == Popup_Top ? B : Height() - B);
    BeforePopup(this, P);
    if (Menu) {
      const TPoint S = ClientToScreen(P);
      Menu->PopupComponent = this;
      Menu->Popup(S.X, S.Y);
    }
  } catch (...) {
    // Restored below; a failing menu must not leave the button stuck down.
  }
  for (int i = 0; i < 4; ++i) FCorners[i] = SavedCorners[i];
  if (SavedWhen == FX_OnOver) {
    FXWhen = SavedWhen;
    StartFX(FHovered, false);
  }
  SetDown(SavedDown);
  FInPopup = false;
  Invalidate();
}

}  // namespace kp
