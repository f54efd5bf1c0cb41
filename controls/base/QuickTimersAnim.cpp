// The toolkit's layer over the font cache's shared animation clock, and the
// unit's start and end.
#include <cmath>

#include "controls/base/QuickTimers.h"
#include "controls/base/QuickTimersPlatform.h"
#include "controls/base/QuickTimers_p.h"
#include "text/FontCacheLibrary.h"

namespace kp {

QFV_AnimClock* AnimClock = nullptr;
int32_t AnimFramePeriod = 16;
float SmoothingCoef = 1;

namespace {

int32_t gSmoothingFactor = 128;
bool gClockAcquired = false;

// With no clock an animation is run once as if all its time had passed, so
// that it lands on its end value: this many frames of this many ms each.
constexpr int32_t kJumpFrames = 1000;
constexpr int32_t kJumpFrameTime = 1000000;
int gJumpDepth = 0;

QFV_AnimClock* Clock() {
  if (!gClockAcquired) {
    const TFontCacheEntries* E = FontCache();
    if (E && E->AcquireSharedAnimTimer) {
      gClockAcquired = true;
      AnimClock = E->AcquireSharedAnimTimer();
      // The display's frame period was measured before the clock existed.
      if (AnimClock) SetAnimFramePeriod(AnimFramePeriod);
    }
  }
  return AnimClock;
}

}  // namespace

bool AnimStart(bool RunNow, TAnimCallback Callback, void* Object) {
  if (!Callback) return false;
  QFV_AnimClock* C = Clock();
  if (!C) {
    // No clock: jump to the end (a callback that restarts itself during the
    // jump is not run again).
    if (gJumpDepth == 0) {
      ++gJumpDepth;
      Callback(Object);
      --gJumpDepth;
    }
    return false;
  }
  const int32_t R = C->Ops->Add(C, Callback, Object);
  if (RunNow && R != 2) Callback(Object);
  return R != 0;
}

bool AnimAvailable() { return Clock() != nullptr; }

bool AnimStop(TAnimCallback Callback, void* Object) {
  if (!AnimClock) return false;
  return AnimClock->Ops->Remove(AnimClock, Callback, Object) != 0;
}

bool AnimStopAll(void* Object) {
  if (!AnimClock) return false;
  return AnimClock->Ops->RemoveObject(AnimClock, Object) != 0;
}

int32_t AnimFramesDue() {
  if (AnimClock) return AnimClock->Ops->FramesDue(AnimClock);
  return gJumpDepth ? kJumpFrames : 1;
}

int32_t AnimFrameTime() {
  if (AnimClock) return AnimClock->Ops->FrameTime(AnimClock);
  return gJumpDepth ? kJumpFrameTime : AnimFramePeriod;
}

float AnimDecay(double T) {
  if (!(T > 0)) return 0;
  return static_cast<float>(std::exp(std::log(0.01) * AnimFrameTime() / T));
}

float SmoothingCoefFor(int32_t Period, int32_t F) {
  if (F <= 0) return 1;
  return static_cast<float>(1.0 - std::pow(0.01, Period / (1.07421875 * F)));
}

void SetAnimFramePeriod(int32_t Ms) {
  AnimFramePeriod = Ms;
  if (AnimClock) AnimClock->Ops->SetFramePeriod(AnimClock, Ms);
  SmoothingCoef = SmoothingCoefFor(AnimFramePeriod, gSmoothingFactor);
}

int32_t SmoothingFactor() { return gSmoothingFactor; }

void SetSmoothingFactor(int32_t F) {
  gSmoothingFactor = F;
  SetAnimFramePeriod(AnimFramePeriod);
}

int32_t FramePeriodFrom(bool CompositionOk, uint32_t RateNumerator, uint32_t RateDenominator,
                        bool DisplayOk, int32_t DisplayFrequency) {
  if (CompositionOk && RateNumerator != 0) {
    const double X = 1000.0 * RateDenominator / RateNumerator;
    int64_t P = std::llrint(X - 0.49999999999999994);
    if (P > 0) {
      while (P < 8) P *= 2;
      if (P <= 20) return static_cast<int32_t>(P);
    }
  }
  if (DisplayOk && DisplayFrequency >= 50) {
    int32_t F = DisplayFrequency;
    while (F >= 120) F /= 2;
    return -static_cast<int32_t>(std::llrint(1000.0 / F - 0.49999999999999994));
  }
  return -static_cast<int32_t>(std::llrint(16.666666666666668 - 0.49999999999999994));
}

int32_t DetectFramePeriod() { return QuickTimersPlatform().DetectFramePeriod(); }

void InitQuickTimers() {
  int32_t F = 0;
  if (ReadSmoothingFactorSetting(F)) gSmoothingFactor = F;
  SetAnimFramePeriod(std::abs(DetectFramePeriod()));
}

void FreeQuickTimers() {
  FreeSharedTimer();
  // The clock lives in the font cache library, which goes after this unit:
  // nothing may reach it from here on.
  AnimClock = nullptr;
  gClockAcquired = false;
  QuickTimersPlatform().DestroyTimerWindow();
}

}  // namespace kp
