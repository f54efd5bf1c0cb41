// Storing parameters and recomputing the values derived from them.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/KPMath.h"
#include "dsp/SoundProcs.h"
#include "engine/LFOSteps.h"
#include "engine/TestPlug.h"

namespace kp {

namespace {

// Round(a / b * 100) followed by "%". b is 65536 or 128, so a / b is exact
// in double and the shared percent text gives the same rounding.
std::u16string Percent(int32_t a, int32_t b) { return FormatPercent(static_cast<double>(a) / b); }

}  // namespace

// The flags act in a fixed order: map, store or read, set the control, show the hint. Each step
// sees the value left by the one before, and the final value is returned. Storing wins when
// ppReadStored is set as well.
int32_t TTestPlug::ProcessParam(int32_t Index, int32_t Value, int32_t Flags) {
  if (Index < 0 || Index >= kNumParams) return Value;
  TParamControl* c = Editor() ? Editor()->ParamControl(Index) : nullptr;
  // Maps 0..65536 onto the control's range: with -128..128, a Value of 32768 gives 128 steps above
  // the minimum, so 0. Without a control the value stays as it came.
  if ((Flags & ppMapPosition) && c) {
    Extended range = static_cast<Extended>(c->Max()) - c->Min();
    Value = Round(static_cast<Extended>(Round(static_cast<Extended>(Value) / 65536 * range)) + c->Min());
  }
  if (Flags & ppStore) {
    Params[Index] = Value;
    switch (Index) {
      case piPeakAmount:
      // Either parameter recomputes the whole section, because the scaled amount depends on the
      // tension too.
      case piPeakTension:
        UpdateSection(piPeakAmount, 0);
        break;
      case piPeakDecay:
        UpdateDecay();
        break;
      case piLFOAmount:
      case piLFOTension:
        UpdateSection(piLFOAmount, 1);
        break;
      case piLFOSpeed:
        UpdateLFOSpeed();
        break;
      case piLFOShape: {
        // Out-of-range shapes (damaged states, careless hosts) are clamped so
        // they never select a table beyond the host's six.
        int32_t shape = std::clamp<int32_t>(Value, 0, kNumShapes - 1);
        int table = shape == 4 ? 5 : shape;
        LFOTable = Host ? Host->WaveTables[table] : nullptr;
        // The increment comes first: it depends on the shape, and the phase is the position
        // multiplied by it.
        UpdateLFOSpeed();
        UpdatePhaseFromPosition();
        break;
      }
      case piLFOPhase:
        UpdatePhaseFromPosition();
        break;
      default:
        break;
    }
  } else if (Flags & ppReadStored) {
    Value = Params[Index];
  }
  if ((Flags & ppSetControl) && c) c->SetValueEx(Value, false);
  if (Flags & ppShowHint) {
    switch (Index) {
      case piPeakBase:
      case piLFOBase:
        SendHintText(Percent(Value, 65536));
        break;
      case piPeakAmount:
        // Shows the curved amount from the latest store, not the raw parameter.
        SendHintText(Percent(AmountInt[0], 65536));
        break;
      case piLFOAmount:
        SendHintText(Percent(AmountInt[1], 65536));
        break;
      case piPeakTension:
      case piLFOTension:
        SendHintText(Percent(Value, 128));
        break;
      case piLFOSpeed:
        SendHintText(StepsText(LFOSpeedToSteps(Params[piLFOSpeed])));
        break;
      default:
        break;
    }
  }
  return Value;
}

// P is the section's amount parameter, and its tension must be the next index. The amount follows
// 6^(|a|/256) - 1 with the sign put back: 256 gives 5, which section 0 scales to 131072 (200%) and
// section 1 to 65536 (100%).
void TTestPlug::UpdateSection(int P, int S) {
  // Everything is computed first; the lock only covers the four stores, so
  // the audio thread waits as briefly as possible.
  int32_t amountParam = Params[P];
  int32_t t = Params[P + 1];
  Extended x = std::fabs(static_cast<Extended>(amountParam)) / 256;
  Extended c = std::exp(std::log(6.0L) * x) - 1;
  if (amountParam < 0) c = -c;
  float amount = Single(c * kSectionScale[S]);
  // Taken before the tension division below, so the hint shows the real output amount.
  int32_t amountInt = Round(amount);
  int32_t sign = t > 0 ? 1 : t < 0 ? -1 : 0;
  float coef = TensionCoef[S];
  // A tension of 128 gives a coefficient of 100. The tension curve then yields 0..100 for an input
  // of 0..1, so the amount is divided by the same coefficient to keep the full-scale output
  // unchanged. Zero tension would give a coefficient of 0, so it skips the division and keeps the
  // old one, which a zero sign leaves unused.
  if (t != 0) {
    coef = Single((std::exp(std::log(1001.0L) * (std::fabs(static_cast<Extended>(t)) / 128)) - 1) * 0.1L);
    amount = Single(static_cast<Extended>(amount) / coef);
  }
  Extended lnCoef = std::log(static_cast<Extended>(coef) + 1);
  HostLock();
  LnTension[S] = lnCoef;
  Amount[S] = amount;
  AmountInt[S] = amountInt;
  TensionSign[S] = sign;
  TensionCoef[S] = coef;
  HostUnlock();
}

// Dividing by PPQ makes the fall over PPQ ticks independent of the resolution. A parameter of 0
// holds the peak; 128 at 96 PPQ drops it by 2 per tick, enough to empty a full-scale peak at once.
void TTestPlug::UpdateDecay() {
  Extended p = Params[piPeakDecay];
  DecayPerTick = Single((std::exp(std::log(10001.0L) * (p / 128)) - 1) * 0.0192L / PPQ);
}

void TTestPlug::UpdateLFOSpeed() {
  Extended s = std::exp(std::log(1001.0L) * (static_cast<Extended>(Params[piLFOSpeed]) / 65536)) - 1;
  // n is the LFO's period in ticks: at 96 PPQ the top setting, 65536, gives 24 * 1000 / 48 *
  // 24.576 = 12288.
  int64_t n = Round64(static_cast<Extended>(PPQ / 4) * s / 48 * 24576 / 1000);
  // Tick uses the top 14 phase bits as table index, so a period 16384 times longer makes shape 4
  // spend about n ticks on each table entry. The product saturates instead of overflowing.
  if (Params[piLFOShape] == 4) n = n > INT64_MAX / 16384 ? INT64_MAX : n * 16384;
  n = std::max<int64_t>(n, 3);
  // The full 32-bit phase range is one cycle: 12288 ticks give a step of 349525. A period of 2^32
  // ticks or more stops the phase.
  LFOIncrement = n >= (int64_t(1) << 32) ? 0u : static_cast<uint32_t>((uint64_t(1) << 32) / static_cast<uint64_t>(n));
}

void TTestPlug::UpdatePhaseFromPosition() {
  if (!FollowPosition) return;
  uint32_t pos = static_cast<uint32_t>(HostSongPosition());
  // Unsigned wrap-around drops whole cycles on purpose. The phase parameter lands in the upper 16
  // bits, so 32768 shifts by half a cycle.
  LFOPhase = pos * LFOIncrement.Get() + static_cast<uint32_t>(Params[piLFOPhase].Get()) * 65536u;
}

}  // namespace kp
