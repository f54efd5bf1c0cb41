// A menu window under a finger: a pan (the system's gesture or a contact
// of the touch engine) moves its columns sideways when they are wider than
// the window, as a drag of its scroll bar does.
#include "controls/base/QuickTouch.h"
#include "controls/base/QuickTouchPlatform.h"
#include "controls/menus/QuickPopup.h"

namespace kp {

void TQuickPopupMenuWindow::WMTouchInput(TMessage& M) {
  if (!HandleTouchMessage(this, M)) DefaultHandler(M);
}

void TQuickPopupMenuWindow::CMGesture(TMessage& M) {
  const auto* G = reinterpret_cast<const TGestureEventInfo*>(M.LParam);
  if (!G || G->GestureID != kGesturePan) return;
  if (G->Flags & kGestureBegin) {
    if (!FLayout.ScrollBarShown || ScrollBar().Range <= 0) return;
    FPanning = true;
    FPanFromX = G->Location.X;
    FPanStartScroll = ScrollX;
  } else if (!FPanning) {
    return;
  } else if (!(G->Flags & kGestureInertia)) {
    SetScrollX(FPanStartScroll + FPanFromX - G->Location.X);
  }
  if (G->Flags & (kGestureEnd | kGestureInertia)) FPanning = false;
  M.Result = 1;
}

void TQuickPopupMenuWindow::CMQuickTouch(TMessage& M) {
  const auto* T = reinterpret_cast<const TTouchInfo*>(M.LParam);
  if (!T) return;
  if (T->Phase == tpStart) {
    if (!FLayout.ScrollBarShown || ScrollBar().Range <= 0) return;
    FPanning = true;
    FPanFromX = T->X;
    FPanStartScroll = ScrollX;
  } else if (FPanning) {
    SetScrollX(FPanStartScroll + FPanFromX - T->X);
    if (T->Phase == tpEnd) FPanning = false;
  }
  M.Result = 1;
}

}  // namespace kp
