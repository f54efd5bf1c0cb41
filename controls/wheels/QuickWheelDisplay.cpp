// What the knob shows: the display position that follows the value through
// smoothing on the animation clock, and the highlight level.
#include <cmath>

#include "controls/base/QuickSettings.h"
#include "controls/base/QuickTimers.h"
#include "controls/wheels/QuickWheel.h"
#include "controls/wheels/QuickWheel_p.h"

namespace kp {

void QFV_CALL WheelSmoothCallback(void* Wheel) { static_cast<TCustomWheel*>(Wheel)->SmoothStep(); }
void QFV_CALL WheelFXCallback(void* Wheel) { static_cast<TCustomWheel*>(Wheel)->FXStep(); }

namespace {

// Closer than this the smoothing lands on its target.
constexpr double kSmoothingDone = 0.0005;
// Highlight thresholds: where a blink turns, and where the level snaps.
constexpr float kFXTurnHigh = 0.984375f, kFXDoneHigh = 0.99951171875f;
constexpr float kFXTurnLow = 0.015625f, kFXDoneLow = 0.00048828125f;
// Time constants (99 % of the way) of the highlight's rise and fall, ms.
constexpr double kFXRiseMs = 300, kFXFallMs = 900;

}  // namespace

// Smoothing needs a visible, loaded wheel; otherwise StopSmoothing() jumps straight to the target.
// FSmoothing keeps the callback from being registered twice when the value changes again mid-way.
void TCustomWheel::SyncDisplay() {
  const double Target = DisplayTarget();
  if (FDisplayPos == Target) return;
  const bool Showing = !(ComponentState & csLoading) && FParent && FVisible && FParent->IsShowing();
  if (HasOpt(wwSmoothing) && SmoothingFactor() > 0 && Showing) {
    if (!FSmoothing) {
      FSmoothing = true;
      AnimStart(false, &WheelSmoothCallback, this);
    }
    return;
  }
  StopSmoothing();
}

// Also the normal end of smoothing: setting the exact target removes the small remainder
// SmoothStep() leaves.
void TCustomWheel::StopSmoothing() {
  if (FSmoothing) {
    FSmoothing = false;
    AnimStop(&WheelSmoothCallback, this);
  }
  SetDisplayPos(DisplayTarget());
}

void TCustomWheel::SmoothStep() {
  const double Target = DisplayTarget();
  const bool Endless = HasOpt(wwEndless);
  double P = FDisplayPos;
  // One smoothing pass per frame reported due, so P can take several passes before the single
  // SetDisplayPos() below.
  for (int32_t i = AnimFramesDue(); i > 0; --i) {
    double D = Target - P;
    // From 0.05 to 0.95 the difference is 0.9; taking off the nearest whole turn gives -0.1, so
    // the knob goes back through zero.
    if (Endless) D -= std::nearbyint(D);  // the short way round
    if (std::fabs(D) < kSmoothingDone) {
      StopSmoothing();
      return;
    }
    P += D * SmoothingCoef;
    // An endless position wraps into 0..1: -0.02 becomes 0.98 and 1.03 becomes 0.03.
    if (Endless)
      P = (P + 1) - std::floor(P + 1);
    else
      P = P < 0 ? 0 : (P > 1 ? 1 : P);
  }
  SetDisplayPos(P);
}

void TCustomWheel::SetDisplayPos(double P) {
  if (P == FDisplayPos) return;
  FDisplayPos = P;
  DisplayChanged();
}

void TCustomWheel::SetPressed(bool B) {
  if (B == FPressed) return;
  FPressed = B;
  if (FXWhen != FX_OnDemand && (FXWhen == FX_OnPress || FXBlink != FX_NoBlink)) StartFX(B);
}

// A disabled look blocks the rise but not the fall, so a lit wheel can still fade out.
void TCustomWheel::StartFX(bool Up) {
  if (Up && HasOpt(wwShowDisabled)) return;
  if (Up == FFXUp) return;
  FFXUp = Up;
  if (ToolkitSettings().FancyAnimations <= 0) FFXLevel = Up ? 1.0f : 0.0f;
  // Registered before FXStep(), because that step may already reach the end and unregister the
  // callback through Leave.
  if (!FFXRunning) {
    FFXRunning = true;
    AnimStart(false, &WheelFXCallback, this);
  }
  FXStep();
}

void TCustomWheel::FXStep() {
  auto Leave = [this](float Level) {
    FFXLevel = Level;
    if (FFXRunning) {
      FFXRunning = false;
      AnimStop(&WheelFXCallback, this);
    }
  };
  if (FFXUp) {
    // The distance to 1 shrinks by the decay factor: at level 0.5 a factor of 0.9 gives 0.55.
    FFXLevel = AnimDecay(kFXRiseMs) * (FFXLevel - 1) + 1;
    if (FFXLevel >= kFXTurnHigh) {
      // A held press keeps the level up, except on demand; FBlinkRequest forces a single turn and
      // is then cleared.
      const bool BlinkDue = FXBlink != FX_NoBlink && (!FPressed || FXWhen == FX_OnDemand);
      if (BlinkDue || FBlinkRequest) {
        FFXUp = false;
        FBlinkRequest = false;
      } else if (FFXLevel >= kFXDoneHigh) {
        Leave(1);
      }
    }
  } else {
    FFXLevel = AnimDecay(kFXFallMs) * FFXLevel;
    if (FFXLevel <= kFXTurnLow) {
      // At the bottom, hovering with FX_BlinkOnOver or a held press sends the level up again;
      // otherwise it fades on to kFXDoneLow and the clock stops.
      const bool Again = !HasOpt(wwShowDisabled) && ((FXBlink == FX_BlinkOnOver && FHovered) ||
                                                     (FPressed && FXWhen != FX_OnDemand));
      if (Again)
        FFXUp = true;
      else if (FFXLevel <= kFXDoneLow)
        Leave(0);
    }
  }
  DisplayChanged();
}

}  // namespace kp
