// Panning a panel by touch: the system's pan gesture and the touch
// engine's contacts run the same pan as a mouse drag with sbPan. The
// system's own glide after the finger lifts is not used: the panel glides
// itself with sbInertia.
#include "controls/base/QuickTouch.h"
#include "controls/panels/VectorPanel.h"

namespace kp {

bool TCustomVectorPanel::CanPan() const {
  return (FScrollOptions & sbPan) && !FCollapsed && FEnabled && (FHRange > 0 || FVRange > 0);
}

void TCustomVectorPanel::CMGesture(TMessage& M) {
  const auto* G = reinterpret_cast<const TGestureEventInfo*>(M.LParam);
  if (!G || G->GestureID != kGesturePan) return;
  if (G->Flags & kGestureBegin) {
    if (!CanPan()) return;
    PanBegin(G->Location);
    M.Result = 1;
    return;
  }
  if (!FMotion.Panning && !(G->Flags & kGestureInertia)) return;
  if (!(G->Flags & kGestureInertia)) PanMove(G->Location);
  if (G->Flags & (kGestureEnd | kGestureInertia)) PanEnd();
  M.Result = 1;
}

void TCustomVectorPanel::CMQuickTouch(TMessage& M) {
  const auto* T = reinterpret_cast<const TTouchInfo*>(M.LParam);
  if (!T) return;
  switch (T->Phase) {
    case tpStart:
      if (!CanPan()) return;
      PanBegin(Point(T->X, T->Y));
      break;
    case tpMove:
      PanMove(Point(T->X, T->Y));
      break;
    case tpEnd:
      PanMove(Point(T->X, T->Y));
      PanEnd();
      break;
  }
  M.Result = 1;
}

}  // namespace kp
