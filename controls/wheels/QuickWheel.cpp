// The wheel's construction and end, its property setters, and hover.
#include "controls/wheels/QuickWheel.h"

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickTimers.h"
#include "controls/wheels/QuickWheel_p.h"
#include "controls/wheels/RelativeDrag.h"
#include "framework/WinControl.h"

namespace kp {

KP_BEGIN_MESSAGES(TCustomWheel, TCustomSelector)
KP_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
KP_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KP_MESSAGE(CM_GESTURE, CMGesture)
KP_MESSAGE(CM_QUICKTOUCH, CMQuickTouch)
KP_END_MESSAGES(TCustomWheel, TCustomSelector)

TCustomWheel::TCustomWheel(TComponent* AOwner) : TCustomSelector(AOwner) {
  FHighVisibility = HV_OnDown;
  FDefaultValue = kNoDefaultValue;
  SetQuickFlags(QuickFlags() | qcNoFlicker);
  FMax = 65536;
  SetBounds(FLeft, FTop, 29, 29);
  SetParentColor(true);
  UpdateReciprocals();
  SetUpTouch();
}

TCustomWheel::~TCustomWheel() {
  // A wheel destroyed in the middle of a press ends it first: the drag, the
  // stepping, the capture and the pressed look end as on a release. When
  // the wheel goes with its form, the form is already partly gone, so none
  // of the handlers it assigned may run.
  if (FDragState > 0) {
    if (ControlIsGoing(this)) {
      OnRelease = {};
      OnChange = {};
      OnMouseUp = {};
    }
    try {
      MouseUp(mbLeft, 0, 0, 0);
    } catch (...) {
      // A handler's failure cannot leave a destructor: it is reported.
      ReportWindowException(this);
    }
  }
  EndRelativeDragFor(this);
  AnimStopAll(this);
  CancelSharedTimerFor(this);
  if (FLinkedWheel) FLinkedWheel->RemoveFreeNotification(this);
}

double TCustomWheel::TrueScale() const {
  const float S = MetricsOf(this).TrueScale;
  return S > 0 ? S : 1;
}

void TCustomWheel::UpdateReciprocals() {
  TCustomSelector::UpdateReciprocals();
  const double D = double(FMax) + (HasOpt(wwEndless) ? 1 : 0) - double(FMin);
  FInvDisplayRange = D > 0 ? 1 / D : 0;
}

void TCustomWheel::SetOptions(TWheelOptions V) {
  if (V == FOptions) return;
  const bool PauseChanged = ((V ^ FOptions) & OptionBit(wwPause)) != 0;
  FOptions = V;
  if (PauseChanged) SetDefaultValue(FDefaultValue);
  UpdateReciprocals();
  Invalidate();
}

void TCustomWheel::SetSlowMotionDiv(TSlowMotionDiv V) { FSlowMotionDiv = V < 1 ? 1 : (V > 256 ? 256 : V); }

void TCustomWheel::SetRangeBound(int32_t Which, int32_t V) {
  TCustomSelector::SetRangeBound(Which, V);
  SyncDisplay();
}

void TCustomWheel::SetMouseButton(TMouseButton V) {
  FMouseButton = V;
  FFineMask = V == mbLeft ? (ssCtrl | ssRight) : (ssCtrl | ssLeft);
}

void TCustomWheel::SetLinkedWheel(TCustomWheel* W) {
  if (W == this || W == FLinkedWheel) return;
  if (FLinkedWheel) FLinkedWheel->RemoveFreeNotification(this);
  FLinkedWheel = W;
  if (W) W->FreeNotification(this);
}

void TCustomWheel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomSelector::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FLinkedWheel) FLinkedWheel = nullptr;
}

void TCustomWheel::SetHotSideX(int32_t V) {
  FHotSideX = V;
  UpdateClientBounds();
}

void TCustomWheel::SetHotSideY(int32_t V) {
  FHotSideY = V;
  UpdateClientBounds();
}

void TCustomWheel::UpdateClientBounds() {
  TCustomSelector::UpdateClientBounds();
  ClientBounds = Rect(ClientBounds.Left - FHotSideX, ClientBounds.Top - FHotSideY, ClientBounds.Right + FHotSideX,
                      ClientBounds.Bottom + FHotSideY);
}

void TCustomWheel::ChangeScale(int32_t M, int32_t D) {
  FHotSideX = static_cast<int32_t>(int64_t(FHotSideX) * M / D);
  FHotSideY = static_cast<int32_t>(int64_t(FHotSideY) * M / D);
  // The base scales the client-bounds insets, which the hot sides are part of.
  TCustomSelector::ChangeScale(M, D);
}

void TCustomWheel::Loaded() {
  TCustomSelector::Loaded();
  // Wide ranges always smooth: a jump of one pixel's worth is visible.
  if (int64_t(FMax) - FMin >= 33) FOptions |= OptionBit(wwSmoothing);
  SyncDisplay();
}

void TCustomWheel::CMMouseEnter(TMessage& M) {
  FHovered = Enabled();
  TControl* Cap = GetCaptureControl();
  if (FXWhen == FX_OnOver && (!Cap || Cap == FParent)) StartFX(FHovered);
  OnMouseEnter(this);
}

void TCustomWheel::CMMouseLeave(TMessage& M) {
  FHovered = false;
  if (FXWhen == FX_OnOver) {
    Invalidate();
    StartFX(FHovered || FPressed);
  }
  FStepDir = 0;
  OnMouseLeave(this);
}

}  // namespace kp
