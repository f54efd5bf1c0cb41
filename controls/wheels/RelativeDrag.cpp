/*
 * Measures pointer motion between calls while the cursor is hidden, using one state shared by
 * every caller. BeginRelativeDrag() records the start, TrackRelativeDrag() returns the difference
 * from the last point, and EndRelativeDrag() resets the state. Mouse drags also move the cursor,
 * to wrap it and to put it back; touch and pen drags leave it alone.
 */
#include "controls/wheels/RelativeDrag.h"

#include "controls/wheels/WheelInputPlatform.h"
#include "framework/WinControl.h"

namespace kp {

TRelativeDragState& RelativeDrag() {
  static TRelativeDragState S;
  return S;
}

namespace {

bool IsMouseInput(TShiftState S) { return (S & (ssTouch | ssPen)) == 0; }

// The nearest ancestor with an allocated handle, or 0 when there is none.
THandle WindowOf(TControl* C) {
  for (TControl* P = C; P; P = P->Parent()) {
    auto* W = dynamic_cast<TWinControl*>(P);
    if (W && W->HandleAllocated()) return W->Handle();
  }
  return 0;
}

}  // namespace

// With an area from 32 to 1888, X of 1890 becomes 34 and 30 becomes 1886.
TPoint WrapIntoArea(TPoint P, const TRect& A) {
  if (P.X < A.Left)
    P.X = A.Right + P.X - A.Left;
  else if (P.X > A.Right)
    P.X = P.X + A.Left - A.Right;
  if (P.Y < A.Top)
    P.Y = A.Bottom + P.Y - A.Top;
  else if (P.Y > A.Bottom)
    P.Y = P.Y + A.Top - A.Bottom;
  return P;
}

bool BeginRelativeDrag(TControl* Control, TPoint ScreenPoint, TShiftState Shift) {
  TRelativeDragState& S = RelativeDrag();
  if (S.Active()) return false;
  TWheelInputPlatform& P = WheelInputPlatform();
  TPoint Pt = ScreenPoint;
  P.LogicalToPhysical(WindowOf(Control), Pt);  // kept logical when it cannot
  TRect Area;
  if (!P.CursorArea(Pt, Area)) return false;
  Area = Rect(Area.Left + kRelativeDragWrapMargin, Area.Top + kRelativeDragWrapMargin,
              Area.Right - kRelativeDragWrapMargin, Area.Bottom - kRelativeDragWrapMargin);
  if (Area.Right <= Area.Left || Area.Bottom <= Area.Top) return false;
  // Hidden after the last check that can fail, so a false return leaves nothing to undo.
  P.ShowCursor(false);
  S.Control = Control;
  S.Start = S.Last = Pt;
  S.Shift = Shift;
  S.DragGain = (Shift & (ssTouch | ssPen)) ? 3 : 1;
  S.WrapRect = Area;
  S.CrossAccumulator = 0;
  return true;
}

void TrackRelativeDrag(int32_t& DX, int32_t& DY) {
  DX = DY = 0;
  TRelativeDragState& S = RelativeDrag();
  if (!S.Active()) return;
  TWheelInputPlatform& P = WheelInputPlatform();
  TPoint Now;
  if (!P.GetCursorPos(Now)) return;
  DX = (S.Last.X - Now.X) * S.DragGain;
  DY = (S.Last.Y - Now.Y) * S.DragGain;
  S.Last = Now;
  if (IsMouseInput(S.Shift)) {
    const TPoint W = WrapIntoArea(Now, S.WrapRect);
    // Last takes the wrapped point so the jump is not counted as motion; if the cursor cannot be
    // set, it stays at Now.
    if ((W.X != Now.X || W.Y != Now.Y) && P.SetCursorPos(W)) S.Last = W;
  }
}

void EndRelativeDrag() {
  TRelativeDragState& S = RelativeDrag();
  if (!S.Active()) return;
  TWheelInputPlatform& P = WheelInputPlatform();
  if (IsMouseInput(S.Shift)) P.SetCursorPos(S.Start);
  P.ShowCursor(true);
  // Makes Active() false, so a second call does nothing.
  S = TRelativeDragState();
}

void EndRelativeDragFor(const TControl* Control) {
  if (RelativeDrag().Active() && RelativeDrag().Control == Control) EndRelativeDrag();
}

}  // namespace kp
