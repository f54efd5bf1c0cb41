// Collapsing a panel to its title tab: the chevron that shows which way a
// click goes, the click itself, and the animation on the clock that closes
// or opens the panel over CollapseTimeMs. The children a collapse hides are
// remembered, so opening shows those again and leaves hidden the ones that
// were hidden before. While it closes the children ride up with the bottom
// edge and pass under the tab: an opaque panel paints its tab's band once
// more over them; a translucent one, which cannot repaint what lies under
// it, hides each child while any of it is under the tab.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickFlags.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickTimers.h"
#include "controls/panels/QuickScrollBoxScroller.h"
#include "controls/panels/VectorPanel.h"

namespace kp {

namespace {

void QFV_CALL CollapseCallback(void* Object) { static_cast<TCustomVectorPanel*>(Object)->CollapseStep(); }

bool Inside(const TRect& R, int32_t X, int32_t Y) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; }

}  // namespace

TRect TCustomVectorPanel::ChevronRect() const {
  if (!(FScrollOptions & sbCollapsible) || FCaptionRect.IsEmpty()) return TRect();
  // In the rounded end of the tab, a square of the tab's inner height.
  const int32_t T = MetricsOf(this).ThinLineWidth;
  const int32_t H = FCaptionRect.Height() - 2 * T;
  const int32_t S = std::max(1, Round(0.7f * H));
  const int32_t CX = FCaptionRect.Right - T - Round(0.6f * H);
  const int32_t CY = FCaptionRect.Top + T + H / 2;
  return Rect(CX - S / 2, CY - S / 2, CX - S / 2 + S, CY - S / 2 + S);
}

TRect TCustomVectorPanel::CollapseTarget() const {
  if (!(FScrollOptions & sbCollapsible)) return TRect();
  return (FScrollOptions & sbCollapseArrowOnly) ? ChevronRect() : FCaptionRect;
}

void TCustomVectorPanel::SetCollapsed(bool Value) {
  if (Value == FCollapsed || !(FScrollOptions & sbCollapsible)) return;
  FCollapsed = Value;
  if (Value && FCollapse == 0) FExpandedHeight = FHeight;
  StopScrollMotion();
  if (!Value && !(FScrollOptions & sbCollapseNoHideChildren)) {
    // Opening: what the collapse hid comes back before the panel grows.
    const std::vector<TControl*> Hidden = std::move(FCollapseHidden);
    FCollapseHidden.clear();
    for (TControl* C : Hidden)
      for (int32_t i = 0; i < ControlCount(); ++i)
        if (Controls(i) == C) C->SetVisible(true);
    UpdateTabCover();
  }
  const bool Loading = (ComponentState & csLoading) != 0;
  if (Loading || !AnimStart(false, &CollapseCallback, this)) {
    FCollapse = Value ? 1.0f : 0.0f;
    CollapseStep();
  }
}

bool TCustomVectorPanel::CollapseStep() {
  const float Goal = FCollapsed ? 1.0f : 0.0f;
  const bool Clock = AnimClock != nullptr && AnimFramesDue() > 0;
  if (FCollapse != Goal && Clock) {
    const float Step = static_cast<float>(AnimFramesDue()) * static_cast<float>(AnimFrameTime()) / CollapseTimeMs;
    FCollapse = FCollapse < Goal ? std::min(Goal, FCollapse + Step) : std::max(Goal, FCollapse - Step);
  } else {
    FCollapse = Goal;
  }
  const bool Done = FCollapse == Goal;
  UpdateCaptionRect();
  const int32_t Tab = std::max(0, FCaptionRect.Bottom);
  const int32_t Full = std::max(Tab, FExpandedHeight);
  // Smooth at both ends.
  const float A = FCollapse * FCollapse * (3 - 2 * FCollapse);
  const int32_t H = Done ? (Goal == 1 ? Tab : FExpandedHeight) : Round(Full - (Full - Tab) * A);
  SetCollapseHeight(H);
  if (Done && Goal == 1 && !(FScrollOptions & sbCollapseNoHideChildren)) {
    FCollapseHidden.clear();
    for (int32_t i = 0; i < ControlCount(); ++i) {
      TControl* C = Controls(i);
      if (C == FHScroller || C == FVScroller || !C->Visible()) continue;
      FCollapseHidden.push_back(C);
    }
    for (TControl* C : FCollapseHidden) C->SetVisible(false);
  }
  Invalidate();
  if (Done) {
    AnimStop(&CollapseCallback, this);
    Realign();
    return false;
  }
  return true;
}

void TCustomVectorPanel::ShowCollapseAt(float Amount) {
  if (!(FScrollOptions & sbCollapsible)) return;
  Amount = std::clamp(Amount, 0.0f, 1.0f);
  if (FCollapse == 0 && !FCollapsed) FExpandedHeight = FHeight;
  if (Amount == 0.0f || Amount == 1.0f) {
    SetCollapsed(Amount == 1.0f);
    AnimStop(&CollapseCallback, this);
    FCollapse = Amount;
    CollapseStep();
    return;
  }
  // Held in between: the animation's state at Amount, and no clock.
  FCollapsed = true;
  AnimStop(&CollapseCallback, this);
  FCollapse = Amount;
  UpdateCaptionRect();
  const int32_t Tab = std::max(0, FCaptionRect.Bottom), Full = std::max(Tab, FExpandedHeight);
  const float A = Amount * Amount * (3 - 2 * Amount);
  SetCollapseHeight(Round(Full - (Full - Tab) * A));
  Invalidate();
}

int32_t TCustomVectorPanel::CollapseHeightLoss() const {
  if (FCollapse <= 0) return 0;
  return std::max(0, std::max(std::max(0, FCaptionRect.Bottom), FExpandedHeight) - FHeight);
}

void TCustomVectorPanel::SetCollapseHeight(int32_t H) {
  // One realignment for the resize and the children's move. Moved children
  // keep their anchor distances to where they now stand, so neither the
  // shrinking edge nor the realignment moves them again.
  DisableAlign();
  SetBounds(FLeft, FTop, FWidth, H);
  const int32_t Shift = (FScrollOptions & sbCollapseNoMoveChildren) ? 0 : CollapseHeightLoss();
  const int32_t D = Shift - FCollapseShift;
  FCollapseShift = Shift;
  if (D) ScrollChildren(0, -D);
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* C = Controls(i);
    if (C->Align() == alNone && !(QuickFlagsOf(C) & qcNoScroll)) C->UpdateAnchorRules();
  }
  Realign();
  EnableAlign();
  UpdateTabCover();
  MarkPaintListStale(this);
}

bool TCustomVectorPanel::CanCoverChildren() const {
  if (FStyle == psNoPaint || (FQuickFlags & qcTransparent) || PaintAlpha < 256) return false;
  if (((FScrollOptions & sbParentAlphaAlt) ? 256 : FAlpha) < 256) return false;
  int32_t Opacity = 256;
  ParentBackColor(Opacity);
  return !((FScrollOptions & (sbParentAlpha | sbParentAlphaAlt)) && Opacity < 256);
}

void TCustomVectorPanel::ShowTabHidden() {
  const std::vector<TControl*> Hidden = std::move(FTabHidden);
  FTabHidden.clear();
  for (TControl* C : Hidden)
    for (int32_t i = 0; i < ControlCount(); ++i)
      if (Controls(i) == C) C->SetVisible(true);
}

void TCustomVectorPanel::UpdateTabCover() {
  const int32_t Band = FCaptionRect.Bottom;
  const bool Under = FCollapseShift > 0 && HasTitle() && Band > 0;
  const bool Cover = Under && CanCoverChildren();
  if (Cover != FTabCover) {
    FTabCover = Cover;
    SetQuickFlags(Cover ? (FQuickFlags | qcPaintOverChildren) : (FQuickFlags & ~qcPaintOverChildren));
  }
  if (!Under || Cover) {
    ShowTabHidden();
    return;
  }
  // Out from under the tab: shown again; going under it: hidden.
  for (size_t k = FTabHidden.size(); k-- > 0;) {
    TControl* C = FTabHidden[k];
    bool Child = false;
    for (int32_t i = 0; i < ControlCount() && !Child; ++i) Child = Controls(i) == C;
    if (!Child || C->Top() >= Band) {
      FTabHidden.erase(FTabHidden.begin() + static_cast<std::ptrdiff_t>(k));
      if (Child) C->SetVisible(true);
    }
  }
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* C = Controls(i);
    if (C == FHScroller || C == FVScroller || !C->Visible() || C->Top() >= Band) continue;
    FTabHidden.push_back(C);
    C->SetVisible(false);
  }
}

void TCustomVectorPanel::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TExtraQuickCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (FStyle == psSoberFocus && HandleAllocated() && CanFocus() && !Focused()) SetFocus();
  if (Inside(CollapseTarget(), X, Y)) {
    FChevronDown = true;
    return;
  }
  if ((FScrollOptions & sbPan) && (FHRange > 0 || FVRange > 0) && !FCollapsed) PanBegin(Point(X, Y));
}

void TCustomVectorPanel::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TExtraQuickCustomControl::MouseMove(Shift, X, Y);
  if (FMotion.Panning) PanMove(Point(X, Y));
}

void TCustomVectorPanel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TExtraQuickCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (FMotion.Panning) PanEnd();
  if (FChevronDown) {
    FChevronDown = false;
    if (Inside(CollapseTarget(), X, Y)) SetCollapsed(!FCollapsed);
  }
}

}  // namespace kp
