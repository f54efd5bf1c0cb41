// A menu opened from a button: with tbOwnPopupProp its windows take a look
// derived from the button's colours, and with Flags bit 0 the list is at
// least as wide as the button's content. Both are undone when it closes.
#include <algorithm>

#include "controls/menus/QuickPopup.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {

void TQuickPopupMenu::OwnLookOpenWindow(void* Sender, TQuickPopupMenuWindow* Window) {
  if (TCustomQuickBtn* B = OwnLookButton) {
    double H = 0, L = 0, S = 0;
    const TColor Font = B->QuickFont().Color() >= 0 ? B->QuickFont().Color() : 0;
    ColorToHSL(AddBrightness(static_cast<uint32_t>(Font), -48), H, L, S);
    const TColor Highlight = static_cast<TColor>(HSLToColor(std::min(1.0, 2 * S), L, H));
    const TColor Background = static_cast<TColor>(AddBrightness(B->Shade().Colour, 128));
    Window->Look().DeriveFrom(Background, Highlight);
    if (B->Has(tbShowDisabled)) Window->Look().Fade(160);
  }
  SavedOpenWindow(Sender, Window);
}

namespace {

void ButtonPopupHook(TCustomQuickBtn* Button, TPopupMenu* Menu, uint32_t Flags, bool Begin) {
  auto* Q = dynamic_cast<TQuickPopupMenu*>(Menu);
  if (!Q) return;
  if (Begin) {
    Q->SavedOpenWindow = Q->OnOpenWindow;
    Q->SavedMinWidth = Q->MinWidth;
    if (Button->Has(tbOwnPopupProp)) {
      Q->OwnLookButton = Button;
      Q->OnOpenWindow = MakeMethod<&TQuickPopupMenu::OwnLookOpenWindow>(Q);
    }
    if (Flags & 1) {
      const TRect C = Button->ContentRect();
      Q->MinWidth = C.IsEmpty() ? Button->Width() : C.Width();
    }
    return;
  }
  Q->OnOpenWindow = Q->SavedOpenWindow;
  Q->SavedOpenWindow = TOpenWindowEvent();
  Q->MinWidth = Q->SavedMinWidth;
  Q->OwnLookButton = nullptr;
}

}  // namespace

void InstallButtonPopupHook() { SetButtonPopupHook(&ButtonPopupHook); }

}  // namespace kp
