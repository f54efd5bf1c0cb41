/*
 * Maps controls to the window that paints them and routes invalidation, scrolling and alpha
 * changes there. PaintRootOf supplies the window and offset that the other drawing helpers build
 * on. The root's paint list is marked stale cheaply and rebuilt only when EnsurePaintList is next
 * called without a lock. Two file-wide pointers separately track the capture and context-menu
 * owners, and ForgetQuickControl must clear them before a control dies.
 */
#include "controls/base/QuickPaintRoot.h"

#include <climits>

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickFlags.h"
#include "framework/WindowPlatform.h"

namespace kp {

namespace {
TControl* g_captureOwner = nullptr;
TControl* g_contextMenuOwner = nullptr;

TQuickPaintList* RootList(const TControl* C) {
  TPoint O;
  TWinControl* Root = PaintRootOf(C, O);
  TQuickControlCanvasEx* Cv = QuickCanvasOf(Root);
  return Cv && Cv->HasPaintList() ? &Cv->PaintList() : nullptr;
}
}  // namespace

// Adds up positions while climbing, but not the root's own position. A windowless control at (5,
// 7) in a panel at (10, 20) on the root yields (15, 27). If no ancestor has qcPaintRoot the sum is
// dropped, and the starting window returns with (5, 7).
TWinControl* PaintRootOf(const TControl* C, TPoint& Offset) {
  Offset = Point(0, 0);
  if (!C) return nullptr;
  TWinControl* W = dynamic_cast<TWinControl*>(const_cast<TControl*>(C));
  TPoint Start = Point(0, 0);
  if (!W) {
    W = C->Parent();
    if (!W) return nullptr;
    Start = Point(C->Left(), C->Top());
  }
  TWinControl* First = W;
  TPoint Sum = Start;
  while (!(QuickFlagsOf(W) & qcPaintRoot)) {
    if (!W->Parent()) {
      Offset = Start;
      return First;
    }
    Sum.X += W->Left();
    Sum.Y += W->Top();
    W = W->Parent();
  }
  Offset = Sum;
  return W;
}

bool IsRootPainted(const TControl* C) {
  if (!dynamic_cast<const TWinControl*>(C)) return false;
  TQuickControlCanvasEx* Cv = QuickCanvasOf(C);
  return Cv && !(Cv->QuickFlags & qcPaintRoot);
}

void MarkPaintListStale(const TControl* C) {
  if (TQuickPaintList* L = RootList(C)) L->Valid = false;
}

// Locks nest by count. The root is looked up again on unlock, so the control must not change roots
// between the two calls.
void LockPaintList(const TControl* C) {
  if (TQuickPaintList* L = RootList(C)) ++L->LockCount;
}

void UnlockPaintList(const TControl* C) {
  if (TQuickPaintList* L = RootList(C))
    if (L->LockCount > 0) --L->LockCount;
}

void EnsurePaintList(TWinControl* Root) {
  TQuickControlCanvasEx* Cv = QuickCanvasOf(Root);
  if (!Cv || !Cv->HasPaintList()) return;
  TQuickPaintList& L = Cv->PaintList();
  // Under a lock a stale list stays stale, so callers check LockCount before relying on its
  // contents.
  if (L.Valid || L.LockCount) return;
  TRect R;
  Root->GetRect_Outside(R);
  TRegion Remaining(R);
  BuildPaintList(Root, nullptr, Remaining, R);
}

void InvalidateThroughRoot(TWinControl* Parent, const TControl* Control, const TRect& Rect) {
  TPoint O;
  TWinControl* Root = PaintRootOf(Parent, O);
  if (!Root || !Root->HandleAllocated() || !sys::IsVisible(Root->Handle())) return;
  TQuickControlCanvasEx* Cv = QuickCanvasOf(Parent);
  TQuickControlCanvasEx* RootCv = QuickCanvasOf(Root);
  // Both lists must be usable: the parent's answers what is visible, while the root's is the one
  // EnsurePaintList rebuilds. Otherwise the whole rectangle is invalidated.
  bool Usable = !(Root->ControlState & csPaintCopy) && Cv && Cv->HasPaintList() && !Cv->PaintList().LockCount &&
                RootCv && RootCv->HasPaintList() && !RootCv->PaintList().LockCount;
  if (Usable) {
    EnsurePaintList(Root);
    TRect R = Rect;
    TRegion Rgn;
    switch (FindVisiblePart(Cv->PaintList(), Control, R, Rgn)) {
      case vpHidden: return;
      case vpRegion:
        Rgn.Offset(O.X, O.Y);
        sys::InvalidateRegion(Root->Handle(), Rgn, false);
        return;
      case vpBox: {
        TRect B = OffsetRect(R, O.X, O.Y);
        sys::InvalidateRect(Root->Handle(), &B, false);
        return;
      }
    }
  }
  TRect B = OffsetRect(Rect, O.X, O.Y);
  sys::InvalidateRect(Root->Handle(), &B, false);
}

void InvalidateControlArea(const TControl* C) {
  TPoint O;
  TWinControl* Root = PaintRootOf(C, O);
  if (!Root || !Root->HandleAllocated()) return;
  TRect R;
  C->GetRect_Outside(R);
  R = OffsetRect(R, O.X, O.Y);
  sys::InvalidateRect(Root->Handle(), &R, false);
}

void SetPaintAlpha(TControl* C, int32_t Alpha) {
  if (!C || C->PaintAlpha == Alpha) return;
  const int32_t Old = C->PaintAlpha;
  C->PaintAlpha = Alpha;
  // Only crossing full opacity or full transparency counts: 256 to 255 does, 200 to 100 does not
  // and merely repaints.
  const bool Crossed = (Old >= 256) != (Alpha >= 256) || (Old <= 0) != (Alpha <= 0);
  if (Crossed && (C->ControlStyle & (csOpaque | csAcceptsControls))) MarkPaintListStale(C);
  InvalidateControlArea(C);
}

void ScrollArea(const TControl* C, const TRect& Rect, int32_t DX, int32_t DY, uint32_t Mode) {
  TPoint O;
  TWinControl* Root = PaintRootOf(C, O);
  if (!Root || !Root->HandleAllocated()) return;
  TRect R = OffsetRect(Rect, O.X, O.Y);
  if (!(Mode & 4) && C->Parent() && C != Root) {
    TQuickControlCanvasEx* Cv = QuickCanvasOf(C->Parent());
    TPoint PO;
    PaintRootOf(C->Parent(), PO);
    if (Cv && Cv->HasPaintList() && !Cv->PaintList().LockCount) {
      EnsurePaintList(Root);
      TRect Own = OffsetRect(Rect, C->Left(), C->Top());
      TRegion Rgn;
      // The query works in the parent's coordinates, hence the shift by C's position before it and
      // by PO after. A partly hidden control scrolls the bounding box of its visible part.
      if (FindVisiblePart(Cv->PaintList(), C, Own, Rgn) == vpHidden) return;
      R = OffsetRect(Own, PO.X, PO.Y);
    }
  }
  if (R.IsEmpty()) return;
  const THandle H = Root->Handle();
  switch (Mode & 3) {
    case 2:
      sys::InvalidateRect(H, &R, false);
      return;
    case 1: {
      TRegion Pending = sys::GetUpdateRegion(H);
      Pending.Intersect(R);
      if (Pending == TRegion(R)) return;  // all of it is repainted anyway
      // Pending damage is captured before this call clears it, then moved by hand. With DX 20, a
      // pending strip from x 0 to 10 becomes 20 to 30, cut to R.
      sys::ValidateRect(H, &R);
      sys::ScrollRect(H, R, DX, DY);
      Pending.Offset(DX, DY);
      Pending.Intersect(R);
      if (!Pending.IsEmpty()) sys::InvalidateRegion(H, Pending, false);
      return;
    }
    default:
      sys::ScrollRect(H, R, DX, DY);
  }
}

TControl* CaptureOwner() { return g_captureOwner; }
TControl* ContextMenuOwner() { return g_contextMenuOwner; }
void SetContextMenuOwner(TControl* C) { g_contextMenuOwner = C; }

void BeginMouseCapture(TControl* C) {
  if (GetCaptureControl() != C) SetCaptureControl(C);
  g_captureOwner = C;
}

void EndMouseCapture(TControl* C) {
  if (C && C == g_captureOwner) {
    // Cleared before the capture is released, so a nested call finds nothing left to end.
    g_captureOwner = nullptr;
    if (GetCaptureControl() == C) SetCaptureControl(nullptr);
  }
}

void ForgetQuickControl(TControl* C) {
  if (g_captureOwner == C) g_captureOwner = nullptr;
  if (g_contextMenuOwner == C) g_contextMenuOwner = nullptr;
}

}  // namespace kp
