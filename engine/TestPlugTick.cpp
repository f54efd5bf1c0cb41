// The tick: the peak follower and the LFO, shaped and scaled, become the
// three controller values. Runs on the host's tick thread: no allocation, no
// lock, and the host is called only for values that changed.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "engine/TestPlug.h"

namespace kp {

namespace {
int32_t ClampController(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kControllerMax)); }

// A section's scaled output, rounded. Damaged states and wild audio can make
// the product enormous; it is held far outside the controller range first so
// that adding the base and the other section can never overflow.
int64_t ScaledOutput(float q, float amount) {
  const Extended limit = 1099511627776.0L;  // 2^40
  Extended x = static_cast<Extended>(q) * amount;
  if (!(x == x)) x = 0;
  return Round64(std::clamp(x, -limit, limit));
}
}  // namespace

float TTestPlug::ApplyTension(float q, int32_t Sign, float Coef) {
  return ApplyTensionLn(q, Sign, Coef, Sign ? std::log(static_cast<Extended>(Coef) + 1) : 0);
}

float TTestPlug::ApplyTensionLn(float q, int32_t Sign, float Coef, Extended LnCoef1) {
  if (Sign > 0) {
    float e = Single(std::exp(LnCoef1 * Single(1 - static_cast<Extended>(q))) - 1);
    return Single(static_cast<Extended>(Coef) - e);
  }
  if (Sign < 0) return Single(std::exp(LnCoef1 * static_cast<Extended>(q)) - 1);
  return q;
}

void TTestPlug::Tick() {
  const float peak = PeakLevel;  // read once: the audio thread may raise it meanwhile
  float q = ApplyTensionLn(peak, TensionSign[0], TensionCoef[0], LnTension[0]);
  int64_t peakOut = ScaledOutput(q, Amount[0]) + Params[piPeakBase].Get();

  const float* table = LFOTable;
  uint32_t phase = LFOPhase;
  float v = table ? table[phase >> 18] : 0.0f;
  q = Single((static_cast<Extended>(v) + 1) * 0.5L);
  q = ApplyTensionLn(q, TensionSign[1], TensionCoef[1], LnTension[1]);
  int64_t lfoOut = ScaledOutput(q, Amount[1]) + Params[piLFOBase].Get();
  LFOPhase = phase + LFOIncrement.Get();

  SendController(0, ClampController(peakOut + lfoOut));
  SendController(1, ClampController(peakOut));
  SendController(2, ClampController(lfoOut));

  if (!EditorHidden && !MeterSuspended) {
    RecordTick(peak);
    MeterDirty = true;
  }

  float next = Single(static_cast<Extended>(peak) - DecayPerTick.Get());
  PeakLevel = next < 0 ? 0.0f : next;
}

void TTestPlug::SendController(int Index, int32_t Value) {
  int32_t& last = LastOut[Index];
  if (Value == last) return;
  if (Ramp) {
    if (Value > last + kRampStep)
      last += kRampStep;
    else if (Value < last - kRampStep)
      last -= kRampStep;
    else
      last = Value;
  } else {
    last = Value;
  }
  HostControllerChanged(Index, last);
}

}  // namespace kp
