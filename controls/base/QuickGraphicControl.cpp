/*
 * Keeps a windowless control's bounds, flags and canvas in step, and passes what changes on to the
 * paint code. Changes of flags, position, order or visibility mark the paint list stale and
 * invalidate the area; Invalidate itself moves the paint stamp and reports the rectangle through
 * the parent. Painting comes back in through WM_PAINT. Right-button presses and context menu
 * requests are tied together by a shared menu owner.
 */
#include <climits>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickFade.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickPaint_p.h"
#include "framework/WindowPlatform.h"

namespace kp {

KP_BEGIN_MESSAGES(TQuickGraphicControl, TControl)
KP_MESSAGE(WM_PAINT, WMPaint)
KP_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged)
KP_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown)
KP_MESSAGE(WM_CONTEXTMENU, WMContextMenu)
KP_MESSAGE(CM_HITTEST, CMHitTest)
KP_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KP_MESSAGE(CM_CURSORCHANGED, CMCursorChanged)
KP_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged)
KP_END_MESSAGES(TQuickGraphicControl, TControl)

TQuickGraphicControl::TQuickGraphicControl(TComponent* AOwner) : TQuickFontOwner<TControl>(AOwner) {
  // QuickCanvas() casts FCanvas without a check, so whatever canvas the base made must be replaced
  // by a toolkit one.
  delete FCanvas;
  auto* C = new TQuickControlCanvasEx;
  C->Bind(this, FQuickFlags);
  FCanvas = C;
  // Set by hand, because SetQuickFlags returns early when given the default word and would not
  // derive it.
  ControlStyle |= csOpaque;
  UpdateClientBounds();
}

TQuickGraphicControl::~TQuickGraphicControl() {
  Destroying();
  AnimStopAll(this);
  ForgetQuickControl(this);
  if (FParent) FParent->RemoveControl(this);
  delete FCanvas;
  // Base destructors still run after this one and must not find a dangling pointer.
  FCanvas = nullptr;
}

void TQuickGraphicControl::SetQuickFlags(uint32_t Flags) {
  if (Flags == FQuickFlags) return;
  FQuickFlags = Flags;
  if (Flags & qcTransparent)
    ControlStyle = (ControlStyle | csQuickTransparent) & ~csOpaque;
  else
    ControlStyle = (ControlStyle | csOpaque) & ~csQuickTransparent;
  if (Flags & qcSolid)
    ControlStyle &= ~csNoStdEvents;
  else
    ControlStyle |= csNoStdEvents;
  QuickCanvas()->QuickFlags = Flags;
  UpdateClientBounds();
  MarkPaintListStale(this);
  if (FVisible) InvalidateControlArea(this);
}

void TQuickGraphicControl::SetNoScroll(bool Value) {
  SetQuickFlags(Value ? (FQuickFlags | qcNoScroll) : (FQuickFlags & ~qcNoScroll));
}

void TQuickGraphicControl::SetSolid(bool Value) {
  SetQuickFlags(Value ? (FQuickFlags | qcSolid) : (FQuickFlags & ~qcSolid));
}

void TQuickGraphicControl::UpdateClientBounds() {
  // A 100 by 20 control with margins of 4 gets (-4, -4, 104, 24) here, and (0, 0, 100, 20) without
  // the flag.
  if (FQuickFlags & qcHotMargins)
    ClientBounds = Rect(-FMargins.Left, -FMargins.Top, FWidth + FMargins.Right, FHeight + FMargins.Bottom);
  else
    ClientBounds = Rect(0, 0, FWidth, FHeight);
}

bool TQuickGraphicControl::FadeStep(float FramePeriodMs) { return FadeStepOf(this, FadeLevel, FramePeriodMs); }

void TQuickGraphicControl::StartFade(bool Faded) { StartFadeOf(this, Faded); }

void TQuickGraphicControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Invalidated before the fields change to cover the old place, and again at the end for the new
  // one.
  if (FVisible) Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  UpdateBoundsRect(BoundsRect());
  // Also recomputes ClientBounds from the new size, through the override below.
  RequestAlign();
  MarkPaintListStale(this);
  if (FVisible) Invalidate();
  if (!(ComponentState & csLoading)) Resize();
}

void TQuickGraphicControl::SetZOrder(bool TopMost) {
  TControl::SetZOrder(TopMost);
  MarkPaintListStale(this);
  if (FVisible) Invalidate();
}

TPaintMemo& TQuickGraphicControl::PaintMemo() {
  if (!FPaintMemo) FPaintMemo = std::make_unique<TPaintMemo>();
  return *FPaintMemo;
}

void TQuickGraphicControl::Invalidate() {
  // Counted before the early return, so a change made while hidden or without a parent still
  // outdates the last paint.
  ++FPaintStamp;
  if (!FParent || !FVisible) return;
  TRect Out;
  GetRect_Outside(Out);
  TRect R;
  IntersectRect(R, Rect(INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX), Out);
  // Moves the rectangle into the parent's coordinates: (-4, -4, 104, 24) in a control at (30, 10)
  // becomes (26, 6, 134, 34).
  InvalidateThroughRoot(FParent, this, OffsetRect(R, FLeft, FTop));
}

bool TQuickGraphicControl::RepaintNow(const TRect* Part) {
  // Painting directly does not pass through Invalidate, so the stamp is moved here.
  ++FPaintStamp;
  if (PaintControlNow(this, Part)) return true;
  Repaint();
  return false;
}

void TQuickGraphicControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if (IsVisible) Invalidate();
}

void TQuickGraphicControl::VisibleChanging() {
  if (FVisible) InvalidateControlArea(this);
}

void TQuickGraphicControl::CMVisibleChanged(TMessage& M) {
  MarkPaintListStale(this);
  InvalidateControlArea(this);
}

void TQuickGraphicControl::RequestAlign() {
  TControl::RequestAlign();
  UpdateClientBounds();
}

void TQuickGraphicControl::ChangeScale(int32_t M, int32_t D) {
  // The client-bounds insets scale with the control.
  const int32_t L = ClientBounds.Left, T = ClientBounds.Top;
  // Right and bottom are kept as the excess over the size. The insets are read before the base
  // call and the size after it: with insets of 4, M/D of 3/2 and a width going from 100 to 150,
  // the horizontal bounds become -6 to 156. D must not be zero.
  const int32_t R = ClientBounds.Right - FWidth, B = ClientBounds.Bottom - FHeight;
  ScaleQuickFont(M, D);
  TControl::ChangeScale(M, D);
  auto S = [&](int32_t V) { return static_cast<int32_t>(static_cast<int64_t>(V) * M / D); };
  ClientBounds = Rect(S(L), S(T), FWidth + S(R), FHeight + S(B));
}

void TQuickGraphicControl::WMPaint(TMessage& M) { PaintGraphicControl(this, M); }

void TQuickGraphicControl::WMRButtonDown(TMessage& M) {
  // A press by touch on a control that takes touch leaves the owner alone.
  const bool FromTouch = (M.WParam & 0x80000000u) != 0;
  // WMContextMenu lets a menu through only for the control recorded here.
  if (!((ControlStyle & csTouch) && FromTouch)) SetContextMenuOwner(this);
  TControl::WMRButtonDown(M);
}

void TQuickGraphicControl::WMContextMenu(TMessage& M) {
  // Result 1 reports the request as handled, so a control that is not the owner opens no menu.
  if (ContextMenuOwner() != this) {
    M.Result = 1;
    return;
  }
  TControl::WMContextMenu(M);
}

void TQuickGraphicControl::CMCursorChanged(TMessage& M) {
  // Shown at once when this control has the mouse.
  TControl* Cap = GetCaptureControl();
  // While another control has the capture, the cursor is left alone even if the mouse is over this
  // one.
  if (Cap == this || (!Cap && MouseControl() == this)) sys::SetCursor(Cursor());
}

bool ControlIsGoing(const TControl* C) {
  // A control not yet given a parent also counts as going.
  if (!C || !C->Parent()) return true;
  for (const TComponent* O = C; O; O = O->Owner())
    if (O->IsDestroying()) return true;
  for (const TControl* P = C->Parent(); P; P = P->Parent())
    if (P->IsDestroying()) return true;
  return false;
}

}  // namespace kp
