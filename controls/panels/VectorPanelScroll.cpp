// Scrolling a panel's children and collapsing the panel to its title tab.
// Kept plain: positions move at once (no elastic ends, inertia or pages),
// and a collapse is a resize rather than an animation.
#include <algorithm>

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickFlags.h"
#include "controls/panels/VectorPanel.h"

namespace kp {

namespace {

// The largest offset: the given maximum, or how far the children reach
// past the client area.
int32_t ScrollLimit(const TCustomVectorPanel& P, bool Horizontal, int32_t Max, int32_t Pos) {
  if (Max >= 0) return Max;
  const TRect E = P.GetChildrenExtents();
  const TRect C = P.GetAdjustedClientRect();
  const int32_t Reach = Horizontal ? E.Right + Pos - C.Right : E.Bottom + Pos - C.Bottom;
  return std::max(0, Reach);
}

void MoveChildren(TCustomVectorPanel& P, int32_t DX, int32_t DY) {
  if ((DX == 0 && DY == 0) || !(P.ScrollOptions() & sbScrollChildren)) return;
  P.DisableAlign();
  for (int32_t i = 0; i < P.ControlCount(); ++i) {
    TControl* C = P.Controls(i);
    if (QuickFlagsOf(C) & qcNoScroll) continue;
    C->SetBounds(C->Left() - DX, C->Top() - DY, C->Width(), C->Height());
  }
  P.EnableAlign();
  P.Invalidate();
}

}  // namespace

void TCustomVectorPanel::SetHPos(int32_t Value) {
  Value = std::clamp(Value, 0, ScrollLimit(*this, true, FHMax, FHPos));
  if (Value == FHPos) return;
  const int32_t D = Value - FHPos;
  FHPos = Value;
  MoveChildren(*this, D, 0);
}

void TCustomVectorPanel::SetVPos(int32_t Value) {
  Value = std::clamp(Value, 0, ScrollLimit(*this, false, FVMax, FVPos));
  if (Value == FVPos) return;
  const int32_t D = Value - FVPos;
  FVPos = Value;
  MoveChildren(*this, 0, D);
}

void TCustomVectorPanel::SetHMax(int32_t Value) {
  FHMax = Value;
  SetHPos(FHPos);
}

void TCustomVectorPanel::SetVMax(int32_t Value) {
  FVMax = Value;
  SetVPos(FVPos);
}

void TCustomVectorPanel::SetCollapsed(bool Value) {
  if (Value == FCollapsed || !(FScrollOptions & sbCollapsible)) return;
  FCollapsed = Value;
  if (Value) {
    FExpandedHeight = FHeight;
    SetHeight(std::max(0, FCaptionRect.Bottom));
  } else {
    SetHeight(FExpandedHeight);
  }
  if (!(FScrollOptions & sbCollapseNoHideChildren))
    for (int32_t i = 0; i < ControlCount(); ++i) Controls(i)->SetVisible(!Value);
  Invalidate();
}

}  // namespace kp
