// The knob behaviour on top of the selector: a relative mouse drag (cursor
// hidden, unlimited travel) with fine motion and detents at the pause
// values, endless wrap, mouse-wheel notches, reset by middle click or
// Alt+click, auto-repeat stepping, gestures, the display position that
// follows the value smoothly on the animation clock, and the hover/press
// highlight level.
//
// Units: one value step is 16 * SlowMotionDiv position units, and every
// pause inserts PauseZoneWidth units (20 pixels of mouse travel at normal
// speed) into the drag's position axis, in which the value stays on the
// pause.
#pragma once
#include <cstdint>
#include <vector>

#include "controls/base/QuickTouch.h"
#include "controls/wheels/QuickSelector.h"
#include "controls/wheels/VectorWheelPaint.h"

namespace kp {

// A set of TWheelOption members, one bit each.
using TWheelOptions = uint32_t;
// 1..256: fine motion is this many times slower.
using TSlowMotionDiv = int32_t;



class TCustomWheel : public TCustomSelector {
 public:
  explicit TCustomWheel(TComponent* AOwner);
  ~TCustomWheel() override;

  // --- Published properties ------------------------------------------
  TWheelOptions Options() const { return FOptions; }
  virtual void SetOptions(TWheelOptions V);
  bool HasOpt(uint8_t Member) const { return HasOption(FOptions, Member); }
  int32_t MoveSpeed() const { return FMoveSpeed; }
  void SetMoveSpeed(int32_t V) { FMoveSpeed = V; }
  TSlowMotionDiv SlowMotionDiv() const { return FSlowMotionDiv; }
  void SetSlowMotionDiv(TSlowMotionDiv V);
  void SetLinkedWheel(TCustomWheel* W);
  TMouseButton MouseButton() const { return FMouseButton; }
  void SetMouseButton(TMouseButton V);
  TShiftState FineMask() const { return FFineMask; }
  int32_t HotSideX() const { return FHotSideX; }
  int32_t HotSideY() const { return FHotSideY; }
  void SetHotSideX(int32_t V);
  void SetHotSideY(int32_t V);
  TFXWhen FXWhen = FX_OnPress;
  TFXBlink FXBlink = FX_NoBlink;

  // --- State the painter reads ----------------------------------------
  const std::vector<int32_t>& PauseValues() const { return FPauseValues; }
  double DisplayPos() const { return FDisplayPos; }
  // Where the display is heading: the value's place in the sweep.
  double DisplayTarget() const { return (static_cast<double>(FValue) - FMin) * FInvDisplayRange; }
  double InvDisplayRange() const { return FInvDisplayRange; }
  float FXLevel() const { return FFXLevel; }
  bool Pressed() const { return FPressed; }
  bool Hovered() const { return FHovered; }
  bool IgnorePauses() const { return FIgnorePauses; }
  bool AtPause() const { return FAtPause; }
  int32_t DragState() const { return FDragState; }
  int32_t StepDir() const { return FStepDir; }
  int32_t DragStartValue() const { return FDragStartValue; }
  double DragPos() const { return FDragPos; }
  bool Smoothing() const { return FSmoothing; }

  // --- Units ------------------------------------------------------------
  double PositionOf(int32_t V) const { return double(FSlowMotionDiv) * 16 * (double(V) - FMin); }
  double PauseZoneWidth() const { return double(FMoveSpeed) * 20 * FSlowMotionDiv; }

  // --- Operations ---------------------------------------------------------
  void SetValueEx(int32_t V, bool Notify) override;
  // Wraps V into the range under wwEndless; Smooth false makes the display
  // jump for this call.
  void SetValueWrapped(int32_t V, bool Notify, bool Smooth);
  // The next pause above (Dir > 0) or below the value.
  void JumpToPause(int32_t Dir);
  void SetDefaultValue(int32_t V) override;
  void SetRangeBound(int32_t Which, int32_t V) override;
  void Loaded() override;
  // Brings the display towards the value: at once, or animated.
  void SyncDisplay();
  void StopSmoothing();
  // One frame-batch of the smoothing animation (the clock's callback).
  void SmoothStep();
  // Turns the highlight up or down; one frame of it.
  void StartFX(bool Up);
  void FXStep();
  // The framework's gesture event; true: handled.
  virtual bool DoGesture(const TGestureEventInfo& Info);
  virtual void DoTouch(const TTouchInfo& Info);
  // The touch manager's set-up of every wheel (zoom, rotate, two-finger
  // tap, passed on to the parent; press and hold).
  void SetUpTouch();
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) override;
  void UpdateClientBounds() override;
  void ChangeScale(int32_t M, int32_t D) override;

  // --- Virtual operations of the wheel, in their order --------------------
  virtual void BeginDrag();
  // Delta in 96-PPI pixels (gestures pass their own units); up is positive.
  virtual void MoveBy(TShiftState Shift, double Delta);
  virtual void SetDisplayPos(double P);
  // 0 without markers; 1 while pauses are off for this press; 2 otherwise.
  virtual int32_t PauseMarkerState() const { return 0; }
  virtual void DisplayChanged() { Invalidate(); }
  virtual void SetPressed(bool B);
  // Index 0: the repeat period, 1: the first delay, in ms.
  virtual int32_t RepeatInterval(int32_t Index) const;
  virtual void RepeatStep(int32_t& Interval);
  // The step count for the pointer at C (0: no stepping zone).
  virtual int32_t HoverStep(int32_t C) { return 0; }
  // N in eighths of a notch of the mouse wheel; never jumps over a pause.
  virtual void Step(int32_t N);
  // Bit 0: V was set from the point; bit 1: the press goes on as a drag.
  virtual int32_t ValueAtPoint(int32_t X, int32_t Y, int32_t& V) { return 0; }
  virtual void SetPauses(const std::vector<int32_t>& Values);

  // The shift factor of the mouse wheel with Shift held.
  static constexpr int32_t kShiftFactor = 2;
  // How long after the last drag movement wwDelayedChange reports OnRelease.
  static constexpr int32_t kDelayedReleaseMs = 60;
  // Cursors of the stepping zones.
  static constexpr TCursor crStepUp = 202, crStepDown = 203;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CMMouseEnter(TMessage& M);
  void CMMouseLeave(TMessage& M);
  void UpdateReciprocals() override;
  // Mouse messages the system made from touch, which the touch path has.
  bool IsSystemTouchMessage(TShiftState Shift) const;
  void UpdateHoverCursor();
  void RepeatTimer(void* Sender);
  void DelayedRelease(void* Sender);
  void ReleaseRepeat();
  TNotifyEvent RepeatHandler() { return MakeNotify<&TCustomWheel::RepeatTimer>(this); }
  TNotifyEvent DelayedReleaseHandler() { return MakeNotify<&TCustomWheel::DelayedRelease>(this); }
  double TrueScale() const;

  KP_MESSAGES();
  // The touch engine's gestures and contacts (QuickWheelTouch.cpp).
  void CMGesture(TMessage& M);
  void CMQuickTouch(TMessage& M);

  int32_t FHotSideX = 0, FHotSideY = 0;
  std::vector<int32_t> FPauseValues;
  double FDisplayPos = 0;
  int32_t FDragState = 0;
  int32_t FStepDir = 0;
  int32_t FDragStartValue = 0;
  TCursor FSavedCursor = crDefault;
  float FFXLevel = 0;
  double FInvDisplayRange = 0;
  double FDragPos = 0;
  int32_t FMoveSpeed = 32;
  TSlowMotionDiv FSlowMotionDiv = 4;
  TWheelOptions FOptions = OptionBit(wwAutoSize);
  bool FAtPause = false;
  bool FPressed = false;
  bool FIgnorePauses = false;
  bool FHovered = false;
  bool FFXUp = false;        // highlight direction
  bool FBlinkRequest = false;  // one blink cycle asked for
  TShiftState FFineMask = ssCtrl | ssRight;
  TMouseButton FMouseButton = mbLeft;
  bool FSmoothing = false;  // registered with the animation clock
  bool FFXRunning = false;
  // Touch and gestures: the previous contact point, distance or angle.
  TPoint FTouchLast;
  double FGestureLast = 0;
};

}  // namespace kp
