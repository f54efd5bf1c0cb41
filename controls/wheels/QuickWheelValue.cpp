// Setting the wheel's value: clamped or wrapped, by a step that stops at
// detents, or by a jump to the next pause.
#include <algorithm>

#include "base/ScopeGuard.h"
#include "controls/wheels/QuickWheel.h"
#include "controls/wheels/QuickWheel_p.h"

namespace kp {

void TCustomWheel::SetValueEx(int32_t V, bool Notify) {
  // An inverted range collapses to FMin, as std::clamp needs its lower bound not above the upper.
  V = std::clamp(V, FMin, std::max(FMin, FMax));
  if (V == FValue) {
    // The display may still lag or differ although the value is the same, so it is synced without
    // calling OnChange.
    SyncDisplay();
    return;
  }
  FValue = V;
  SyncDisplay();
  if (Notify && OnChange) OnChange(this);
}

void TCustomWheel::SetValueWrapped(int32_t V, bool Notify, bool Smooth) {
  if (HasOpt(wwEndless) && FMax >= FMin) {
    const int64_t N = int64_t(FMax) - FMin + 1;
    // In 64 bits, as the period may exceed 32. For 0..9, -1 becomes 9 and 10 becomes 0.
    int64_t R = (int64_t(V) - FMin + 65536 * N) % N;
    if (R < 0) R += N;  // values more than 65536 periods below
    V = static_cast<int32_t>(R + FMin);
  }
  const TWheelOptions Saved = FOptions;
  if (!Smooth) FOptions &= ~OptionBit(wwSmoothing);
  // Puts back just the smoothing bit, so other options an OnChange handler sets meanwhile survive.
  TScopeGuard Back([this, Saved] { FOptions = (FOptions & ~OptionBit(wwSmoothing)) | (Saved & OptionBit(wwSmoothing)); });
  SetValueEx(V, Notify);
}

// The binary searches need ascending pauses. A pause equal to the value is skipped both ways; past
// the last one an endless wheel wraps, others go to the range's end.
void TCustomWheel::JumpToPause(int32_t Dir) {
  const auto& P = FPauseValues;
  const bool Endless = HasOpt(wwEndless);
  int32_t Target;
  if (Dir > 0) {
    auto It = std::upper_bound(P.begin(), P.end(), FValue);
    if (It != P.end())
      Target = *It;
    else if (Endless) {
      if (P.empty()) return;
      Target = P.front();
    } else
      Target = FMax;
  } else {
    auto It = std::lower_bound(P.begin(), P.end(), FValue);
    if (It != P.begin())
      Target = *(It - 1);
    else if (Endless) {
      if (P.empty()) return;
      Target = P.back();
    } else
      Target = FMin;
  }
  SetValueWrapped(Target, true, true);
}

void TCustomWheel::Step(int32_t N) {
  // At least one value per step: N of 4 at speed 2 would give 0.
  const int64_t Size = std::max<int64_t>(1, int64_t(N < 0 ? -int64_t(N) : N) * FMoveSpeed / 16);
  int64_t D = FValue + SignOf(N) * Size;
  // The nearest pause strictly between the value and the step's end.
  for (int32_t P : FPauseValues) {
    // Strict comparison lets a step leave the pause it stands on. From 10 to 18 with pauses at 12
    // and 15 it stops at 12.
    const bool Between = (FValue < P && P < D) || (D < P && P < FValue);
    if (Between && std::abs(int64_t(P) - FValue) < std::abs(D - FValue)) D = P;
  }
  D = std::clamp<int64_t>(D, INT32_MIN, INT32_MAX);
  SetValueWrapped(static_cast<int32_t>(D), true, true);
}

void TCustomWheel::SetDefaultValue(int32_t V) {
  TCustomSelector::SetDefaultValue(V);
  if (HasOpt(wwPause) && V != kNoDefaultValue) SetPauses({V});
}

void TCustomWheel::SetPauses(const std::vector<int32_t>& Values) {
  FPauseValues = Values;
  Invalidate();
}

}  // namespace kp
