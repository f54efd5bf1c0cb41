// The wheel's mouse press, move and release: the relative drag with fine
// motion and detents, reset clicks, point set and the start of stepping.
#include <cmath>

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickTimers.h"
#include "controls/wheels/QuickWheel.h"
#include "controls/wheels/QuickWheel_p.h"
#include "controls/wheels/RelativeDrag.h"
#include "controls/wheels/WheelInputPlatform.h"
#include "framework/WinControl.h"

namespace kp {

namespace {

// The mouse message's state plus the Alt key, which mouse messages lack.
TShiftState WithKeys(TShiftState Shift) { return Shift | (WheelInputPlatform().ModifierKeys() & ssAlt); }

}  // namespace

// MouseDown, MouseMove and MouseUp drop these messages first; DoTouch() moves the wheel by calling
// MoveBy() directly.
bool TCustomWheel::IsSystemTouchMessage(TShiftState Shift) const {
  return (ControlStyle & csTouch) && (Shift & ssTouch) && !(Shift & ssCommand);
}

// Sets the start of a relative drag. FDragPos is the value's position plus room for pause zones,
// which MoveBy() takes out again, so FIgnorePauses must be settled before this call and stay the
// same during the drag.
void TCustomWheel::BeginDrag() {
  FDragStartValue = FValue;
  FDragPos = PositionOf(FValue);
  FAtPause = false;
  if (FIgnorePauses) return;
  for (int32_t P : FPauseValues) {
    const double H = PositionOf(P);
    if (FDragPos >= H) {
      // A value on a pause starts at the far end of its zone: with one pause at 100 and a zone of
      // 20, FDragPos becomes 120. FAtPause records this for the first move.
      if (FDragPos == H) FAtPause = true;
      FDragPos += PauseZoneWidth();
    }
  }
}

// Adds Delta to FDragPos and derives the value from that sum rather than from FValue, so motion
// too small to change the value is not lost.
void TCustomWheel::MoveBy(TShiftState Shift, double Delta) {
  if (Delta == 0) return;
  double B = Delta * FMoveSpeed;
  // The result is divided by 16 * FSlowMotionDiv, so this factor cancels out in normal motion:
  // with FMoveSpeed 16, one drag pixel is one value. A key in FFineMask leaves it out, and the
  // motion is divided by it.
  if (!(Shift & FFineMask)) B *= FSlowMotionDiv;
  FDragPos += B;
  const double Zone = PauseZoneWidth();
  if (HasOpt(wwEndless)) {
    double Period = (double(FMax) - FMin + 1) * FSlowMotionDiv * 16;
    if (!FIgnorePauses) Period += double(FPauseValues.size()) * Zone;
    // An inverted range can give a period of zero or less, with which the loops below would not
    // end.
    if (Period > 0) {
      while (FDragPos < 0) FDragPos += Period;
      while (FDragPos >= Period) FDragPos -= Period;
    }
  }
  if (FAtPause) {
    // Leaving a detent downwards starts at once, not after crossing its zone.
    if (B < 0) FDragPos -= Zone;
    FAtPause = false;
  }
  // C is a copy, so FDragPos keeps its place inside a zone while the value rests on the pause.
  double C = FDragPos;
  if (!FIgnorePauses) {
    // Takes out the zones already passed; the break relies on ascending pauses. With pauses at 100
    // and 300 and a zone of 20, a drag position of 110 gives 100, 310 gives 290, and 330 gives
    // 300.
    for (int32_t P : FPauseValues) {
      const double H = PositionOf(P);
      if (H + Zone > C) {
        if (H <= C) C = H;
        break;
      }
      C -= Zone;
    }
  }
  const int32_t New = Round(C / (16.0 * FSlowMotionDiv)) + FMin;
  SetValueWrapped(New, true, (Shift & ssTouch) || HasOpt(wwTweakSmoothing));
  // Restarting the timer on every move makes OnRelease fire once the motion has paused for
  // kDelayedReleaseMs, even while the button is held.
  if (HasOpt(wwDelayedChange)) {
    CancelSharedTimer(DelayedReleaseHandler());
    ScheduleSharedTimer(kDelayedReleaseMs, DelayedReleaseHandler());
  }
}

void TCustomWheel::DelayedRelease(void*) {
  CancelSharedTimer(DelayedReleaseHandler());
  OnRelease(this);
}

// Sorts a press into reset, point set, stepping or relative drag, in that order. FDragState is 0
// when idle, 1 for a drag, above 1 for stepping and -1 for a touch.
void TCustomWheel::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (IsSystemTouchMessage(Shift)) return;
  Shift = WithKeys(Shift);
  TCustomSelector::MouseDown(Button, Shift, X, Y);
  if (FDragState == INT32_MIN + 1) FDragState = 0;
  if (FDragState != 0) return;
  if (Button == mbRight && PopupMenu()) return;

  const bool DoubleTap = (Shift & ssDouble) && (Shift & ssTouch) && Button == mbLeft;
  // The click is completed here: FDragState is still 0, so MouseUp() skips its drag part and just
  // releases the capture and informs the base class.
  if (Button == mbMiddle || (((Shift & ssAlt) || DoubleTap) && FDefaultValue != kNoDefaultValue)) {
    ResetToDefault();
    MouseUp(Button, Shift, X, Y);
    EndMouseCapture(this);
    if (GetCaptureControl() == this) SetCaptureControl(nullptr);
    return;
  }

  FIgnorePauses = (Shift & (ssShift | ssCtrl)) != 0;

  if ((Button == mbRight && !PopupMenu()) ||
      ((Shift & ssCtrl) && (WheelInputPlatform().RightCtrlDown() || FStepDir != 0))) {
    int32_t V = FValue;
    const int32_t R = ValueAtPoint(X, Y, V);
    // Bit 1 says V was filled in; bit 2 says the press goes on as a drag, which then runs without
    // fine motion or stepping.
    if (R & 1) {
      SetValueEx(V, true);
      MouseMove(0, X, Y);
      FIgnorePauses = false;
      OnRelease(this);
      if (!(R & 2)) return;
      FFineMask = 0;
      FStepDir = 0;
    }
  }

  if (Button != mbLeft) BeginMouseCapture(this);
  if (FIgnorePauses && PauseMarkerState() > 0) Invalidate();
  SetPressed(true);
  RelativeDrag().CrossAccumulator = 0;

  if (Button == mbX1 || Button == mbX2) {
    FStepDir = Button == mbX1 ? -1 : 1;
    // A larger FStepDir repeats faster: at scale 1 Shift makes it 33, and RepeatStep() halves the
    // interval, 2^(-32/32).
    if (Shift & ssShift) FStepDir += (Button == mbX1 ? -1 : 1) * Round(32 * TrueScale());
    FDragState = 1;
  } else if (Shift & ssShift) {
    FStepDir = 0;
  }

  if (FStepDir != 0) {
    FIgnorePauses = true;
    // X buttons reach 3 and keep their direction; a press in a stepping zone reaches 2, for which
    // MouseMove() goes on updating FStepDir from the pointer.
    FDragState += 2;
    ControlStyle &= ~csDoubleClicks;
    if (Button == mbX1 || Button == mbX2)
      BeginRelativeDrag(this, ClientToScreen(Point(X, Y)), Shift);
    else
      UpdateHoverCursor();
    int32_t Interval = RepeatInterval(1);
    // The first step happens at the press and may change Interval, so the timer is scheduled after
    // it.
    RepeatStep(Interval);
    ScheduleSharedTimer(Interval, RepeatHandler());
  } else {
    if (!BeginRelativeDrag(this, ClientToScreen(Point(X, Y)), Shift)) {
      // Another drag runs (or the system failed): this press is dropped.
      SetPressed(false);
      FIgnorePauses = false;
      EndMouseCapture(this);
      return;
    }
    // Must follow BeginRelativeDrag(), which sets the gain to 3 for touch and pen.
    if (HasOpt(wwFixedMoveSpeed)) RelativeDrag().DragGain = 1;
    FDragState = 1;
    ControlStyle |= csDoubleClicks;
    BeginDrag();
    if (FLinkedWheel) FLinkedWheel->BeginDrag();
  }
  if (FXWhen == FX_OnOver) StartFX(true);
}

void TCustomWheel::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (IsSystemTouchMessage(Shift)) return;
  if (FDragState == 1) {
    int32_t DX, DY;
    TrackRelativeDrag(DX, DY);
    const double S = TrueScale();
    // Tracked motion is positive to the left and up, so up raises the main value and right raises
    // the cross value.
    double Main = DY / S, Cross = -DX / S;
    if (HasOpt(wwFlipOrientation)) std::swap(Main, Cross);
    TRelativeDragState& R = RelativeDrag();
    if ((R.Shift & (ssTouch | ssPen)) && !FLinkedWheel) {
      R.CrossAccumulator += static_cast<float>(Cross);
      const double E = std::fabs(R.CrossAccumulator / R.DragGain) - kTouchCrossFree;
      // Sideways travel beyond the allowance damps a finger or pen drag, halving the motion per
      // 100 pixels: at 112 pixels it is 2^-1.
      if (E > 0) Main *= std::pow(2.0, -0.01 * E);
    }
    MoveBy(Shift, Main);
    if (FLinkedWheel) FLinkedWheel->MoveBy(Shift, Cross);
  } else if (FDragState == 0 || FDragState == 2) {
    FStepDir = HoverStep(HasOpt(wwFlipOrientation) ? X : Y);
    UpdateHoverCursor();
  }
  TCustomSelector::MouseMove(Shift, X, Y);
}

void TCustomWheel::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (IsSystemTouchMessage(Shift)) return;
  if (FDragState > 0) {
    EndRelativeDrag();
    const bool Stepping = FDragState > 1;
    if (Stepping) ReleaseRepeat();
    CancelSharedTimer(DelayedReleaseHandler());
    // A plain drag that ends on its starting value reports no release unless wwNeedRelease asks
    // for it.
    if (Stepping || HasOpt(wwNeedRelease) || FValue != FDragStartValue) OnRelease(this);
    SetPressed(false);
    FDragState = 0;
    // Tested before FIgnorePauses is cleared, because the marker state can depend on that flag.
    if (FIgnorePauses && PauseMarkerState() > 0) Invalidate();
    FIgnorePauses = false;
    SetMouseButton(FMouseButton);
    if (FXWhen == FX_OnOver) {
      const bool Over = X >= ClientBounds.Left && Y >= ClientBounds.Top && X < ClientBounds.Right &&
                        Y < ClientBounds.Bottom;
      // A lifted finger leaves nothing hovering, so the highlight falls even when the point is
      // inside.
      if ((Shift & ssTouch) || !Over) StartFX(false);
    }
  }
  EndMouseCapture(this);
  TCustomSelector::MouseUp(Button, Shift, X, Y);
}

}  // namespace kp
