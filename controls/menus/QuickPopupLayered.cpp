// A see-through menu window: where the system offers per-pixel-alpha
// windows with desktop composition, the window keeps a surface of its own
// and hands it, premultiplied and scaled by the window's opacity, to the
// system, which blends it over what lies below. Elsewhere the window is
// painted on like any other.
#include "controls/base/QuickPaintRoot.h"
#include "controls/menus/QuickPopup.h"
#include "controls/menus/QuickPopupPlatform.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

void TQuickPopupMenuWindow::WMPaint(TMessage& M) {
  // A paint into a given surface or device context (a copy of the window)
  // is painted as usual; only the system's request takes the layered path.
  if (!FLayered || M.WParam || M.LParam || !HandleAllocated()) {
    TQuickCustomControl::WMPaint(M);
    return;
  }
  PushLayer();
}

void TQuickPopupMenuWindow::PushLayer() {
  if (!FLayered || !HandleAllocated() || FWidth <= 0 || FHeight <= 0) return;
  TRect Area;
  TRegion Pending;
  sys::BeginPaint(Handle(), Area, Pending);
  sys::EndPaint(Handle());
  const TRect Whole = Rect(0, 0, FWidth, FHeight);
  // A new size paints all of the new surface; otherwise only what is
  // pending changes, the rest is as last pushed.
  if (!FLayer || FLayer->Width() != FWidth || FLayer->Height() != FHeight) {
    FLayer = std::make_unique<TDIB>(FWidth, FHeight, 32, false);
    Area = Whole;
  }
  TRect Box;
  if (!IntersectRect(Box, Area, Whole)) Box = TRect();
  if (!Box.IsEmpty()) {
    FLayer->SetClipRect(Box);
    PaintTreeToDIB(this, *FLayer, 0, 0);
    FLayer->ResetClip();
  }
  sys::PushLayeredWindow(Handle(), Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight), *FLayer);
}

}  // namespace kp
