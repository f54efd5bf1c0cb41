// Scrolling a panel's children: the view they are seen through, how far
// they reach past it, the number bars that appear while they do, and the
// move itself. Every child moves by the position, aligned ones too: the
// area they are aligned in is the view moved back by HPos and VPos.
#include <algorithm>
#include <climits>

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickFlags.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/panels/QuickScrollBoxScroller.h"
#include "controls/panels/VectorPanel.h"

namespace kp {

namespace {

// The children's extent less the bars (which are qcNoScroll) and with
// nothing when no child is shown.
bool ContentExtent(const TCustomVectorPanel& P, TRect& E) {
  E = P.GetChildrenExtents();
  return E.Right > E.Left || E.Bottom > E.Top;
}

}  // namespace

void TCustomVectorPanel::KeepOnTop(TQuickScrollBoxScroller* Bar) {
  // Above every child but the other bar: children added later come on top.
  const std::vector<TWinControl*>& W = WinChildren();
  bool Found = false;
  for (TWinControl* C : W) {
    if (C == Bar) Found = true;
    else if (Found && C != FHScroller && C != FVScroller) {
      Bar->BringToFront();
      return;
    }
  }
}

bool TCustomVectorPanel::ScrollerShown(bool Horizontal) const {
  const TQuickScrollBoxScroller* S = Horizontal ? FHScroller : FVScroller;
  return S && S->Visible();
}

TRect TCustomVectorPanel::ScrollView() const {
  TRect R = TExtraQuickCustomControl::GetAdjustedClientRect();
  R.Top = std::max(R.Top, FCaptionRect.Bottom);
  const TDispMetrics& M = MetricsOf(this);
  if (ScrollerShown(false)) R.Right -= M.ScaleRound(static_cast<float>(VScrollerSize));
  if (ScrollerShown(true)) R.Bottom -= M.ScaleRound(static_cast<float>(HScrollerSize));
  R.Right = std::max(R.Right, R.Left);
  R.Bottom = std::max(R.Bottom, R.Top);
  return R;
}

TRect TCustomVectorPanel::GetAdjustedClientRect() const {
  TRect R = ScrollView();
  // Collapsing: the content keeps its open size and rises with the edge.
  if (FCollapse > 0) {
    R.Bottom += CollapseHeightLoss() - FCollapseShift;
    R.Top -= FCollapseShift;
  }
  if (FScrollOptions & sbScrollChildren) {
    R.Left -= FHPos;
    R.Right -= FHPos;
    R.Top -= FVPos;
    R.Bottom -= FVPos;
  }
  return R;
}

int32_t TCustomVectorPanel::ScrollPage(bool Horizontal) const {
  const TRect V = ScrollView();
  return std::max(1, Horizontal ? V.Width() : V.Height());
}

int32_t TCustomVectorPanel::ScrollLine(bool Horizontal) const {
  return std::max(1, std::min(MetricsOf(this).ScaleRound(16), ScrollPage(Horizontal)));
}

bool TCustomVectorPanel::UpdateScrollers() {
  if (FInScrollerUpdate || IsDestroying()) return false;
  FInScrollerUpdate = true;
  const TDispMetrics& M = MetricsOf(this);
  const int32_t VS = M.ScaleRound(static_cast<float>(VScrollerSize));
  const int32_t HS = M.ScaleRound(static_cast<float>(HScrollerSize));
  TRect Base = TExtraQuickCustomControl::GetAdjustedClientRect();
  Base.Top = std::max(Base.Top, FCaptionRect.Bottom);
  // The content in unscrolled coordinates.
  TRect E;
  const bool Any = ContentExtent(*this, E);
  const bool Moves = (FScrollOptions & sbScrollChildren) != 0;
  const int32_t Right = Any ? E.Right + (Moves ? FHPos : 0) : Base.Left;
  const int32_t Bottom = Any ? E.Bottom + (Moves ? FVPos : 0) : Base.Top;
  // A collapsed or collapsing panel shows no bars.
  const bool Open = !FCollapsed && FCollapse == 0;
  // With sbAutoHMax/sbAutoVMax the maximum is measured whatever it says,
  // and then says what was measured.
  const bool AutoH = FHMax < 0 || (FScrollOptions & sbAutoHMax), AutoV = FVMax < 0 || (FScrollOptions & sbAutoVMax);
  auto Needs = [&](bool H, int32_t Room) {
    if (!(H ? AutoH : AutoV)) return (H ? FHMax : FVMax) > 0;
    return (H ? Right : Bottom) > Room;
  };
  bool NeedV = Open && Needs(false, Base.Bottom);
  bool NeedH = Open && Needs(true, Base.Right - (NeedV ? VS : 0));
  if (NeedH && !NeedV) NeedV = Open && Needs(false, Base.Bottom - HS);
  // Too small to hold a bar: none.
  if (Base.Width() < 2 * VS || Base.Height() < (NeedH ? HS : 0)) NeedV = false;
  if (Base.Height() < 2 * HS || Base.Width() < (NeedV ? VS : 0)) NeedH = false;
  const TRect View = Rect(Base.Left, Base.Top, Base.Right - (NeedV ? VS : 0), Base.Bottom - (NeedH ? HS : 0));
  int32_t HR = AutoH ? std::max(0, Right - View.Right) : FHMax;
  int32_t VR = AutoV ? std::max(0, Bottom - View.Bottom) : FVMax;
  OnAdjustScroller(this, true, HR);
  OnAdjustScroller(this, false, VR);
  FHRange = std::max(0, HR);
  FVRange = std::max(0, VR);
  if (FScrollOptions & sbAutoHMax) FHMax = FHRange;
  if (FScrollOptions & sbAutoVMax) FVMax = FVRange;
  const bool WasH = ScrollerShown(true), WasV = ScrollerShown(false);
  if (NeedH && !FHScroller) FHScroller = new TQuickScrollBoxScroller(this, true);
  if (NeedV && !FVScroller) FVScroller = new TQuickScrollBoxScroller(this, false);
  if (FHScroller) {
    if (NeedH) FHScroller->SetBounds(View.Left, View.Bottom, View.Width(), HS);
    FHScroller->SetVisible(NeedH);
    if (NeedH) KeepOnTop(FHScroller);
  }
  if (FVScroller) {
    if (NeedV) FVScroller->SetBounds(View.Right, View.Top, VS, Base.Bottom - View.Top);  // and the corner
    FVScroller->SetVisible(NeedV);
    if (NeedV) KeepOnTop(FVScroller);
  }
  FInScrollerUpdate = false;
  // A position past a shrunken range comes back (not while motion owns it).
  if (!FMotion.Active && !FMotion.Panning) {
    const int32_t H = std::clamp(FHPos, 0, FHRange), V = std::clamp(FVPos, 0, FVRange);
    if (H != FHPos || V != FVPos) SetScrollPosRaw(H, V);
  }
  if (FHScroller) FHScroller->Invalidate();
  if (FVScroller) FVScroller->Invalidate();
  return WasH != NeedH || WasV != NeedV;
}

void TCustomVectorPanel::AlignControls(TControl* AControl, TRect& Rect) {
  TExtraQuickCustomControl::AlignControls(AControl, Rect);
  // Bars that come or go change the view; the children follow once more.
  for (int32_t Pass = 0; Pass < 2 && UpdateScrollers(); ++Pass) {
    TRect R = GetAdjustedClientRect();
    TExtraQuickCustomControl::AlignControls(AControl, R);
  }
}

void TCustomVectorPanel::SetScrollPosRaw(int32_t H, int32_t V) {
  const int32_t DX = H - FHPos, DY = V - FVPos;
  if (!DX && !DY) return;
  FHPos = H;
  FVPos = V;
  if (FScrollOptions & sbScrollChildren) {
    // One realignment for both kinds. Moved children keep their anchor
    // distances to where they now stand, so the realignment leaves them.
    DisableAlign();
    ScrollChildren(-DX, -DY);
    for (int32_t i = 0; i < ControlCount(); ++i) {
      TControl* C = Controls(i);
      if (C->Align() == alNone && !(QuickFlagsOf(C) & qcNoScroll)) C->UpdateAnchorRules();
    }
    EnableAlign();
    Realign();
    MarkPaintListStale(this);
    Invalidate();
  } else if (FScrollOptions & sbInvalidate) {
    Invalidate();
  }
  if (FHScroller) FHScroller->Invalidate();
  if (FVScroller) FVScroller->Invalidate();
}

void TCustomVectorPanel::SetHPos(int32_t Value) {
  StopScrollMotion();
  SetScrollPosRaw(std::clamp(Value, 0, FHRange), FVPos);
}

void TCustomVectorPanel::SetVPos(int32_t Value) {
  StopScrollMotion();
  SetScrollPosRaw(FHPos, std::clamp(Value, 0, FVRange));
}

void TCustomVectorPanel::SetHMax(int32_t Value) {
  FHMax = Value;
  Realign();
  SetHPos(FHPos);
}

void TCustomVectorPanel::SetVMax(int32_t Value) {
  FVMax = Value;
  Realign();
  SetVPos(FVPos);
}

bool TCustomVectorPanel::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  if (TExtraQuickCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (FCollapsed || WheelDelta == 0) return false;
  // Vertical first; sideways with Shift or when only that way scrolls.
  const bool H = FVRange == 0 || (Shift & ssShift);
  if ((H ? FHRange : FVRange) == 0) return false;
  const int32_t Step = (FScrollOptions & sbPages) ? ScrollPage(H) : 3 * ScrollLine(H);
  const int32_t D = static_cast<int32_t>(-static_cast<int64_t>(WheelDelta) * Step / 120);
  const float From = FMotion.Active ? FMotion.Target[H ? 0 : 1] : static_cast<float>(ScrollPos(H));
  // At an end the turn goes on to the parent (no endless wrap).
  if (!(FScrollOptions & sbEndless) && ((D < 0 && From <= 0) || (D > 0 && From >= ScrollRange(H)))) return false;
  ScrollByUser(H ? D : 0, H ? 0 : D, true);
  return true;
}

}  // namespace kp
