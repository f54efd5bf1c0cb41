#include "host/StressRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <thread>

#include "base/ScopeGuard.h"
#include "host/TickSchedule.h"

namespace kp {

namespace {

// At 44100 Hz these give a tick every 229.6875 samples, longer than one block.
constexpr int32_t kStressBlock = 128;
constexpr double kStressBpm = 120;
constexpr int32_t kStressPpq = 96;

// Checks every "Peak" value against the calibrated set, without allocating.
class TPeakChecker : public TControllerSink {
 public:
  explicit TPeakChecker(const std::vector<int32_t>& Allowed) : Allowed_(Allowed) {}
  void ControllerChanged(int32_t Index, int32_t Value) override {
    if (Index != 1) return;
    Values.fetch_add(1, std::memory_order_relaxed);
    if (std::find(Allowed_.begin(), Allowed_.end(), Value) != Allowed_.end()) return;
    // fetch_add returns the count before the addition, so only the first mismatch is kept.
    if (Bad.fetch_add(1) == 0) FirstBad.store(Value);
  }
  std::atomic<int64_t> Values{0}, Bad{0};
  std::atomic<int32_t> FirstBad{0};

 private:
  const std::vector<int32_t>& Allowed_;
};

// Remembers the last "Peak" value of a calibration tick.
class TLastPeak : public TControllerSink {
 public:
  void ControllerChanged(int32_t Index, int32_t Value) override {
    if (Index == 1) {
      Seen = true;
      Value_ = Value;
    }
  }
  bool Seen = false;
  int32_t Value_ = 0;
};

// Writes low byte first on any machine; the caller guarantees that B reaches Offset + 4.
void PutLe32(std::vector<uint8_t>& B, size_t Offset, int32_t V) {
  uint32_t u = uint32_t(V);
  for (int i = 0; i < 4; ++i) B[Offset + i] = uint8_t(u >> (8 * i));
}

// Base comes by value, so each call patches its own copy; bytes from 12 on stay as the plugin
// saved them.
std::vector<uint8_t> StateWith(std::vector<uint8_t> Base, TPeakSetting S) {
  PutLe32(Base, 0, 0);  // Peak base level 0
  PutLe32(Base, 4, S.Amount);
  PutLe32(Base, 8, S.Tension);
  return Base;
}

// Two separate calls with no lock held across them, so a tick can fall in between and see the new
// amount with the old tension.
void Store(const TPlugInstance& Plug, TPeakSetting S) {
  Plug.ProcessParam(1, S.Amount, ppStore);
  Plug.ProcessParam(2, S.Tension, ppStore);
}

// Full scale in every block: a square wave of +-1.0, stereo interleaved.
std::vector<float> FullScaleBlock() {
  std::vector<float> source(kStressBlock * 2);
  for (int i = 0; i < kStressBlock; ++i) source[2 * i] = source[2 * i + 1] = (i / 16) % 2 ? -1.0f : 1.0f;
  return source;
}

// Calibration: what a tick after a full-scale block sends for each amount
// with each tension. A torn section matches none of them.
std::vector<int32_t> CalibratePeaks(const TPlugInstance& Plug, TKphostHost& Host, const TStressSettings& S,
                                    const std::vector<float>& Source, std::vector<float>& Dest) {
  std::vector<int32_t> allowed;
  Plug.ProcessParam(0, 0, ppStore);
  TLastPeak last;
  Host.SetControllerSink(&last);
  TScopeGuard Unhook([&Host] { Host.SetControllerSink(nullptr); });
  for (TPeakSetting amount : {S.A, S.B})
    for (TPeakSetting tension : {S.A, S.B}) {
      Store(Plug, {amount.Amount, tension.Tension});
      Plug.Request(prResetOutputs, 0, 0);  // the next tick sends all three controllers
      last.Seen = false;
      {
        THostLockGuard held(Host.HostLock());
        Plug.Render(Source.data(), Dest.data(), kStressBlock);
        Plug.Tick();
      }
      if (!last.Seen) throw TPlugError("stress: the plugin sent no Peak value after request 2 and a tick");
      if (std::find(allowed.begin(), allowed.end(), last.Value_) == allowed.end()) allowed.push_back(last.Value_);
    }
  return allowed;
}

// The two states the run restores in turn: the plugin's own state with the
// Peak section of setting A, and of setting B.
struct TStressStates {
  std::vector<uint8_t> A, B;
};

TStressStates StressStates(const TPlugInstance& Plug, const TStressSettings& S) {
  Store(Plug, S.A);
  std::vector<uint8_t> base = Plug.SaveState();
  if (base.size() != kStateSize)
    throw TPlugError("stress: the plugin saved " + std::to_string(base.size()) + " bytes of state, not " + std::to_string(kStateSize));
  return {StateWith(base, S.A), StateWith(base, S.B)};
}

// The run: blocks and their ticks on an audio thread of its own, each under
// the host's lock, while this thread stores the two settings and restores
// the two states in turn until the time is up. Every Peak value goes to the
// checker. An exception of either thread ends the run and is raised here.
void RunAgainstChanges(const TPlugInstance& Plug, TKphostHost& Host, const TStressSettings& S,
                       const TStressStates& States, const std::vector<float>& Source, std::vector<float>& Dest,
                       TStressResult& r) {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> blocks{0}, ticks{0};
  std::exception_ptr failure;
  std::thread audio([&] {
    try {
      const TTickSchedule sched(S.Rate, kStressBpm, kStressPpq);
      for (int64_t start = 0; !stop.load(std::memory_order_relaxed); start += kStressBlock) {
        const TTickSchedule::TRange t = sched.InBlock(start, kStressBlock);
        THostLockGuard held(Host.HostLock());
        Plug.Render(Source.data(), Dest.data(), kStressBlock);
        for (int64_t k = t.First; k < t.First + t.Count; ++k) {
          Host.SetSongPosition(int32_t(k & 0x7FFFFFFF));
          Plug.Tick();
        }
        held.Release();
        blocks.fetch_add(1, std::memory_order_relaxed);
        ticks.fetch_add(t.Count, std::memory_order_relaxed);
      }
    } catch (...) {
      failure = std::current_exception();
    }
  });

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(S.Seconds);
  std::exception_ptr mainFailure;
  try {
    for (int64_t i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
      switch (i % 4) {
        case 0: Store(Plug, S.A); ++r.Stores; break;
        case 1: Store(Plug, S.B); ++r.Stores; break;
        case 2: Plug.RestoreState(States.A); ++r.Restores; break;
        case 3: Plug.RestoreState(States.B); ++r.Restores; break;
      }
      std::this_thread::yield();
    }
  } catch (...) {
    mainFailure = std::current_exception();
  }
  stop.store(true);
  audio.join();
  if (failure) std::rethrow_exception(failure);
  if (mainFailure) std::rethrow_exception(mainFailure);
  r.Blocks = blocks.load();
  r.Ticks = ticks.load();
}

}  // namespace

TStressResult RunStress(const TPlugInstance& Plug, TKphostHost& Host, const TStressSettings& S) {
  TStressResult r;
  const std::vector<float> source = FullScaleBlock();
  std::vector<float> dest(source.size());
  r.Allowed = CalibratePeaks(Plug, Host, S, source, dest);
  const TStressStates states = StressStates(Plug, S);

  TPeakChecker checker(r.Allowed);
  Host.SetControllerSink(&checker);
  TScopeGuard Unhook([&Host] { Host.SetControllerSink(nullptr); });
  RunAgainstChanges(Plug, Host, S, states, source, dest, r);
  r.PeakValues = checker.Values.load();
  r.Bad = checker.Bad.load();
  r.FirstBad = checker.FirstBad.load();
  return r;
}

// The text leaves out Bad and FirstBad, which the caller reads from the result; snprintf cuts it
// at 511 characters.
std::string DescribeStress(const TStressResult& R, double Seconds) {
  std::string allowed;
  for (int32_t v : R.Allowed) allowed += (allowed.empty() ? "" : ", ") + std::to_string(v);
  char b[512];
  std::snprintf(b, sizeof b,
                "stress: %.1f s, %lld blocks, %lld ticks, %lld parameter stores, %lld state restores, "
                "%lld Peak values checked against {%s}",
                Seconds, (long long)R.Blocks, (long long)R.Ticks, (long long)R.Stores,
                (long long)R.Restores, (long long)R.PeakValues, allowed.c_str());
  return b;
}

}  // namespace kp
