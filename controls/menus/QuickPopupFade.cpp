// A menu window fading out the row that was chosen in it.
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickSettings.h"
#include "controls/base/QuickTimers.h"
#include "controls/menus/QuickMenuFade.h"
#include "controls/menus/QuickPopup.h"
#include "controls/menus/QuickPopupPlatform.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

bool TQuickPopupMenuWindow::BeginChosenFade(int32_t Row) {
  if (FFading || ToolkitSettings().FancyAnimations <= 0 || ChosenItemFadeTime < 0) return false;
  // Only a see-through window can leave the row alone on screen, fading.
  if (!FLayered || !sys::PerPixelAlphaWindows() || !HandleAllocated() || !Visible()) return false;
  const TRect R = RowRect(Row);
  TRect Shown;
  if (!IntersectRect(Shown, R, Rect(0, 0, FWidth, FHeight))) return false;
  // The fade runs on the clock, in place of whatever else was animating.
  StopAnimation();
  FAnimated.clear();
  Reveal = 0;
  if (!AnimStart(false, AnimCallbackFor(), this)) return false;
  FAnimRegistered = true;
  // The row as it looks now, at full strength: the fade scales it.
  auto Snap = std::make_unique<TDIB>(Shown.Width(), Shown.Height(), 32, true);
  const int32_t Was = Opacity;
  Opacity = 255;
  PaintTreeToDIB(this, *Snap, -Shown.Left, -Shown.Top);
  Opacity = Was;
  FSnapshot = std::move(Snap);
  FFadeRect = Shown;
  FFadeFrom = Opacity;
  FFadeTime = 0;
  FFading = true;
  EndScrollPress();
  sys::SetWindowVisibleRect(Handle(), Shown);
  sys::SetWindowClickThrough(Handle());
  Invalidate();
  return true;
}

void TQuickPopupMenuWindow::Detach() {
  // The items may go with their menu: only the snapshot is drawn from now on.
  FMenu = nullptr;
  FParentItem = nullptr;
  FLayout = TMenuLayout();
  OpenRow = -1;
  AdoptFadingMenuWindow(this);
}

bool TQuickPopupMenuWindow::ChosenFadeStep(int32_t N) {
  FFadeTime += N * AnimFrameTime();
  const int32_t Next = ChosenItemOpacity(FFadeFrom, FFadeTime);
  if (Next != Opacity) {
    Opacity = Next;
    InvalidateArea(FFadeRect, false);
  }
  return Opacity > 0;
}

}  // namespace kp
