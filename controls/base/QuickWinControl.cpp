/*
 * Gives windowed controls a shared way of painting: a control is either drawn by a paint root
 * above it or repaints through its own window. Changes to flags, bounds, order, visibility or
 * children mark the paint list stale, so that it matches the controls again. When a root-painted
 * control moves or is hidden, its old area is invalidated before the state changes and the new one
 * afterwards where needed. Scrolling, alignment, metrics for new children, lost mouse capture and
 * cursor changes are handled here too.
 */
#include <climits>

#include "base/ScopeGuard.h"
#include "controls/base/QuickControls.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/WindowPlatform.h"

namespace kp {

KP_BEGIN_MESSAGES(TQuickWinControl, TWinControl)
KP_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KP_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KP_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
KP_MESSAGE(CM_CONTROLLISTCHANGE, CMControlListChange)
KP_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KP_MESSAGE(CM_CURSORCHANGED, CMCursorChanged)
KP_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged)
KP_END_MESSAGES(TQuickWinControl, TWinControl)

TQuickWinControl::TQuickWinControl(TComponent* AOwner) : TQuickFontOwner<TWinControl>(AOwner) { ControlStyle |= csOpaque; }

TQuickWinControl::~TQuickWinControl() {
  Destroying();
  ForgetQuickControl(this);
}

// csOpaque and csQuickTransparent are kept opposite, so a control has exactly one of them after
// this call. The window style follows the flags at once if there is a window.
void TQuickWinControl::SetQuickFlags(uint32_t Flags) {
  FQuickFlags = Flags;
  if (Flags & qcTransparent)
    ControlStyle = (ControlStyle | csQuickTransparent) & ~csOpaque;
  else
    ControlStyle = (ControlStyle | csOpaque) & ~csQuickTransparent;
  UpdateWindowStyle();
  MarkPaintListStale(this);
}

void TQuickWinControl::SetNoScroll(bool Value) {
  SetQuickFlags(Value ? (FQuickFlags | qcNoScroll) : (FQuickFlags & ~qcNoScroll));
}

// A paint root draws over its children's areas itself, and clipping the children would cut those
// areas out of its painting. Without a window nothing happens, as CreateParams and CreateWnd apply
// the flag later.
void TQuickWinControl::UpdateWindowStyle() {
  if (FHandle) sys::SetClipChildren(FHandle, !(FQuickFlags & qcPaintRoot));
}

void TQuickWinControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.NoClassCursor = true;
  if (FQuickFlags & qcPaintRoot) Params.Style &= ~wsClipChildren;
}

void TQuickWinControl::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateWindowStyle();
}

void TQuickWinControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  if (!FHandle) {
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    MarkPaintListStale(this);
    return;
  }
  const bool Sized = AWidth != FWidth || AHeight != FHeight;
  // Has to run before the bounds change, while the control's old place is still known; otherwise
  // its old image would remain there.
  if (FVisible && IsRootPainted(this)) InvalidateControlArea(this);
  uint32_t Flags = sys::spNoZOrder | sys::spNoActivate;
  // Pixels copied along with a transparent control would carry the old background with them.
  if (FQuickFlags & qcTransparent) Flags |= sys::spNoCopyBits;
  if (!Sized) Flags |= sys::spNoSize;
  const TRect R = Bounds(ALeft, ATop, AWidth, AHeight);
  // Stored before the window moves, so code that runs during the move already sees the new bounds.
  UpdateBoundsRect(R);
  sys::SetBounds(FHandle, R, Flags);
  RequestAlign();
  if (Sized) Realign();
  MarkPaintListStale(this);
  if (FVisible && IsRootPainted(this)) {
    TRect Out;
    GetRect_Outside(Out);
    // The new area needs this only if what lies behind shows through or the control draws beyond
    // its client area.
    if ((FQuickFlags & qcTransparent) || Out != GetClientRect()) InvalidateControlArea(this);
  }
  // Called for a plain move as well as for a new size, but not while loading.
  if (!(ComponentState & csLoading)) Resize();
}

void TQuickWinControl::SetZOrder(bool TopMost) {
  TWinControl::SetZOrder(TopMost);
  MarkPaintListStale(this);
  if (FVisible) InvalidateControlArea(this);
}

void TQuickWinControl::Invalidate() {
  if (!FHandle) return;
  if (IsRootPainted(this) && FParent) {
    TRect Out;
    GetRect_Outside(Out);
    // Out is in the control's own coordinates and is shifted into the parent's: (-2, -2, 102, 52)
    // at Left 10, Top 20 becomes (8, 18, 112, 72).
    InvalidateThroughRoot(FParent, this, OffsetRect(Out, FLeft, FTop));
  } else {
    sys::InvalidateRect(FHandle, nullptr, true);
  }
}

void TQuickWinControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if (IsVisible && IsRootPainted(this)) InvalidateControlArea(this);
}

// The first half of a visibility change: it marks the area while the control still counts as
// visible. CMVisibleChanged does the rest once the new state is set.
void TQuickWinControl::VisibleChanging() {
  if (FVisible && IsRootPainted(this)) InvalidateControlArea(this);
}

void TQuickWinControl::CMVisibleChanged(TMessage& M) {
  UpdateShowing();
  MarkPaintListStale(this);
  if (IsRootPainted(this)) InvalidateControlArea(this);
}

void TQuickWinControl::Update() {
  TPoint O;
  TWinControl* Root = PaintRootOf(this, O);
  // Paints the root's window at once, since the root is what draws this control.
  if (Root && Root->HandleAllocated()) sys::UpdateWindow(Root->Handle());
}

void TQuickWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  {
    LockPaintList(this);
    // The guard unlocks even if aligning throws. The inner block ends before the list is marked
    // stale, so the marking happens unlocked.
    TScopeGuard Unlock([this] { UnlockPaintList(this); });
    TWinControl::AlignControls(AControl, Rect);
  }
  MarkPaintListStale(this);
}

TRect TQuickWinControl::GetChildrenExtents() const {
  // Starts inverted so that the first child sets all four edges. Children at (10, 10) sized 50x20
  // and at (40, 0) sized 30x15 give (10, 0, 70, 30). If no child counts, Left stays greater than
  // Right, and callers have to test for that.
  TRect R = Rect(INT_MAX, INT_MAX, INT_MIN + 1, INT_MIN + 1);
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* C = Controls(i);
    if (!C->Visible() || (QuickFlagsOf(C) & qcNoScroll)) continue;
    R.Left = std::min(R.Left, C->Left());
    R.Top = std::min(R.Top, C->Top());
    R.Right = std::max(R.Right, C->Left() + C->Width());
    R.Bottom = std::max(R.Bottom, C->Top() + C->Height());
  }
  return R;
}

void TQuickWinControl::ChangeScale(int32_t M, int32_t D) {
  ScaleQuickFont(M, D);
  TWinControl::ChangeScale(M, D);
}

void TQuickWinControl::ScrollChildren(int32_t DX, int32_t DY) {
  if (!DX && !DY) return;
  // Aligned children are left out because their place comes from alignment, not from the scroll
  // position.
  auto Scrolls = [](const TControl* C) { return C->Align() == alNone && !(QuickFlagsOf(C) & qcNoScroll); };
  bool Moved = false;
  for (TControl* C : FControls)
    if (Scrolls(C)) {
      OffsetChild(C, DX, DY);
      Moved = true;
    }
  // Windowed children need their system window moved as well as their stored position.
  for (TWinControl* W : FWinControls) {
    if (!Scrolls(W)) continue;
    OffsetChild(W, DX, DY);
    Moved = true;
    if (W->HandleAllocated()) {
      // A root-painted window is redrawn by the root, not by the move.
      uint32_t Flags = sys::spNoZOrder | sys::spNoActivate | sys::spNoSize;
      if (IsRootPainted(W)) Flags |= sys::spNoRedraw;
      sys::SetBounds(W->Handle(), W->BoundsRect(), Flags);
    }
  }
  if (!Moved) return;
  // Done once after all children have moved, not once per child.
  Realign();
  MarkPaintListStale(this);
}

void TQuickWinControl::WMEraseBkgnd(TMessage& M) {
  if (FQuickFlags & qcEraseBackground)
    DefaultHandler(M);
  else
    M.Result = 1;
}

void TQuickWinControl::WMCaptureChanged(TMessage& M) {
  // When another window takes the capture the real button release may not arrive here, so a
  // release at (-1, -1), outside the control, ends the press.
  if (CaptureOwner() != this) MouseUp(mbLeft, 0, -1, -1);
  DefaultHandler(M);
}

void TQuickWinControl::CMControlListChange(TMessage& M) {
  auto* C = reinterpret_cast<TControl*>(M.WParam);
  // Only with LParam set does the child take on this control's metrics; otherwise the list is just
  // marked stale.
  if (M.LParam && C) {
    AssignMetricsToChild(C, MetricsOf(this));
    InvalidateControlArea(C);
  }
  MarkPaintListStale(this);
}

void TQuickWinControl::CMCursorChanged(TMessage& M) {
  // Shown at once when this control has the mouse.
  TControl* Cap = GetCaptureControl();
  // A captured mouse decides first; only without capture does the control under the pointer count.
  if (Cap == this || (!Cap && MouseControl() == this)) sys::SetCursor(Cursor());
}

}  // namespace kp
