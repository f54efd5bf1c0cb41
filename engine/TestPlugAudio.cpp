// The audio path and the meter history ring.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dsp/IppPrims.h"
#include "base/KPMath.h"
#include "dsp/SoundProcs.h"
#include "engine/TestPlug.h"

namespace kp {

void TTestPlug::RenderEffect(const float* Source, float* Dest, int32_t Length) {
  if (Length <= 0 || !Dest) return;
  if (!Source) {
    // Nothing to measure or pass on; a muted output is still silence.
    if (Mute) ippsZero_64s(reinterpret_cast<Ipp64s*>(Dest), Length);
    return;
  }
  const bool copy = !Mute && Dest != Source;
  bool copied = false;
  if (Amount[0] != 0 || !EditorHidden) {
    float l = 0, r = 0;
    // Passed on in the same pass that measures it, where it must be copied.
    if (copy) {
      GetStereoPeakAndCopy(Source, Dest, Length, l, r);
      copied = true;
    } else {
      GetStereoPeak(Source, Length, l, r);
    }
    // An infinite sample would hold the follower at the top for good (it
    // only ever decays by a finite step), so such blocks raise nothing.
    if (std::isfinite(l) && l > PeakLevel) PeakLevel = l;
    if (std::isfinite(r) && r > PeakLevel) PeakLevel = r;
  }
  if (Mute)
    ippsZero_64s(reinterpret_cast<Ipp64s*>(Dest), Length);
  else if (copy && !copied)
    ippsCopy_64s(reinterpret_cast<const Ipp64s*>(Source), reinterpret_cast<Ipp64s*>(Dest), Length);
}

void TTestPlug::RecordTick(float Peak) {
  if (Editor() && Editor()->MeterLive() && History && HistoryLength > 0) {
    SumLevel = Single((static_cast<Extended>(LastOut[1]) + LastOut[2]) * (1.0L / 65536));
    THMinMax& e = History[HistoryPos];
    const float values[kMeterSeries] = {Peak, Single(LastOut[1] / 65536.0L), Single(LastOut[2] / 65536.0L),
                                        SumLevel};
    for (int s = 0; s < kMeterSeries; ++s) {
      if (e.Min[s] >= values[s]) e.Min[s] = values[s];
      if (e.Max[s] <= values[s]) e.Max[s] = values[s];
    }
    e.Position = HostSongPosition();
    if (--TickCountdown <= 0) {
      TickCountdown = TicksPerEntry;
      HistoryPos = HistoryPos >= HistoryLength - 1 ? 0 : HistoryPos + 1;
      History[HistoryPos].MakeEmpty();
      HistoryAdvances = HistoryAdvances + 1u;
    }
  }
  MeterDirty = true;
}

void TTestPlug::ResizeHistory() {
  // Allocate before taking the host's lock, so the audio thread never waits
  // on the memory manager.
  int32_t newLength = std::max<int32_t>(1, (Editor() ? Editor()->MeterWidth() : kMeterGraphWidth) + 16);
  float invScale = Editor() ? Editor()->MeterInvScale() : 1.0f;
  int32_t ticksPerEntry = std::max<int32_t>(1, Round(static_cast<Extended>(Single(PPQ / 48.0L)) * invScale));
  std::unique_ptr<THMinMax[]> fresh(new THMinMax[newLength]);
  for (int32_t i = 0; i < newLength; ++i) fresh[i].MakeEmpty();

  HostLock();
  // Only pointers move under the lock; nothing is freed while it is held.
  std::unique_ptr<THMinMax[]> old = std::move(History);
  int32_t m = old ? HistoryLength : 0;
  int32_t n = std::min(newLength, m);
  int32_t d = 0, s = std::clamp<int32_t>(HistoryPos, 0, std::max(0, m - 1));
  for (int32_t k = 0; k < n; ++k) {
    ippsCopy_8u(reinterpret_cast<const Ipp8u*>(&old[s]), reinterpret_cast<Ipp8u*>(&fresh[d]), sizeof(THMinMax));
    s = s == 0 ? m - 1 : s - 1;
    d = d == 0 ? newLength - 1 : d - 1;
  }
  History = std::move(fresh);
  HistoryLength = newLength;
  TicksPerEntry = ticksPerEntry;
  HistoryPos = 0;
  TickCountdown = ticksPerEntry;
  HostUnlock();

  FRetiredHistory = std::move(old);
}

void TTestPlug::DoEditorIdle() {
  if (MeterDirty) {
    MeterDirty = false;
    if (Editor()) Editor()->InvalidateMeter();
  }
}

}  // namespace kp
