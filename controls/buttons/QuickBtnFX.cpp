// The highlight animation: a level from 0 to FXFull that moves toward its
// target by FXAttack or FXRelease per frame due on the shared animation
// clock, pulsing while a blink mode holds, plus the decaying press flash.
#include <algorithm>

#include "controls/base/QuickSettings.h"
#include "controls/base/QuickTimers.h"
#include "controls/buttons/CustomQuickBtn.h"
#include "framework/WinControl.h"

namespace kp {

namespace {

void QFV_CALL FXCallback(void* Object) { static_cast<TCustomQuickBtn*>(Object)->FXStep(); }

constexpr float kFlashFloor = 1.0f / 4096;

float Decayed(float Level, double Ms) {
  if (Level <= 0) return 0;
  const float V = Level * AnimDecay(Ms);
  return V < kFlashFloor ? 0 : V;
}

}  // namespace

void TCustomQuickBtn::SetFXLevel(int32_t Level) {
  FFXLevel = std::clamp(Level, 0, FXFull);
  Invalidate();
}

bool TCustomQuickBtn::CanAnimate() const {
  if (ComponentState & csLoading) return false;
  if (!Parent() || !Parent()->HandleAllocated()) return false;
  return Visible() || Has(tbHiddenAnim);
}

void TCustomQuickBtn::StartFX(bool Target, bool Blink) {
  if (FFXType == FX_None) return;
  // A one-shot blink on its way finishes first.
  if (FBlinkRequest && FFXRunning) return;
  FBlinkRequest = Blink;
  FFXTarget = Target;
  // High visibility keeps the highlight up: always, or while down.
  if (HighVisibilityOn() && !Blink)
    FFXTarget = Target || FHighVisibility == HV_Always || (FDown && FHighVisibility == HV_OnDown);
  if (!CanAnimate()) {
    if (FBlinkRequest) {
      FFXTarget = !FFXTarget;
      FBlinkRequest = false;
    }
    FFXLevel = FFXTarget ? FXFull : 0;
    Invalidate();
    return;
  }
  FFXRunning = true;
  AnimStart(true, &FXCallback, this);
}

void TCustomQuickBtn::StartPressFlash() {
  FPressFlash = 1.0f;
  if (!CanAnimate()) return;
  FFXRunning = true;
  AnimStart(false, &FXCallback, this);
}

bool TCustomQuickBtn::FXStep() {
  const int32_t F = AnimFramesDue();
  bool AtEnd = false;
  if (FFXType != FX_None) {
    if (FFXTarget) {
      FFXLevel += F * FXAttack;
      if (FFXLevel >= FXFull) FFXLevel = FXFull, AtEnd = true;
    } else {
      FFXLevel -= F * FXRelease;
      if (FFXLevel <= 0) FFXLevel = 0, AtEnd = true;
    }
  } else {
    AtEnd = true;
  }
  bool Finished = false;
  if (AtEnd) {
    if ((FXBlink == FX_BlinkOnPress && FDown) || (FXBlink == FX_BlinkOnOver && FHovered)) {
      FFXTarget = !FFXTarget;  // keeps pulsing
    } else if (FBlinkRequest) {
      FFXTarget = !FFXTarget;
      FBlinkRequest = false;
    } else {
      Finished = true;
    }
  }
  FPressFlash = Decayed(FPressFlash, 650);
  FSecondFlash = Decayed(FSecondFlash, 450);
  if (FPressFlash > 0 || FSecondFlash > 0) Finished = false;
  Invalidate();
  if (Finished) {
    FFXRunning = false;
    AnimStop(&FXCallback, this);
  }
  return !Finished;
}

float TCustomQuickBtn::FXAmount() const {
  if (FFXType == FX_Blend) return float(FFXLevel) / FXFull;
  return FDown ? 1.0f : 0.0f;
}

}  // namespace kp
