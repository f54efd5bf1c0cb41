/*
 * Races parameter stores and state restores on the calling thread against rendering and ticking on
 * a second one, and counts controller values that calibration did not produce. RunStress first
 * records the allowed values with no other thread of its own running, then swaps in the checking
 * sink and starts the audio thread. The counters are atomics or are read after the join, and the
 * sinks are locals, so each is unhooked before it goes out of use.
 */
#include "host/StressRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <exception>
#include <thread>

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

}  // namespace

TStressResult RunStress(const TPlugInstance& Plug, TKphostHost& Host, const TStressSettings& S) {
  TStressResult r;
  // Full scale in every block: a square wave of +-1.0.
  std::vector<float> source(kStressBlock * 2), dest(kStressBlock * 2);
  // The sign flips every 16 frames, so 128 frames hold four whole periods and repeated blocks join
  // without a break.
  for (int i = 0; i < kStressBlock; ++i) source[2 * i] = source[2 * i + 1] = (i / 16) % 2 ? -1.0f : 1.0f;

  // Calibrate: what a tick after a full-scale block sends for each amount
  // with each tension. A torn section matches none of them.
  Plug.ProcessParam(0, 0, ppStore);
  TLastPeak last;
  Host.SetControllerSink(&last);
  // Mixed pairs count as valid because Store can be interrupted halfway. With the default settings
  // the pairs are (100, 128), (100, -64), (150, 128) and (150, -64).
  for (TPeakSetting amount : {S.A, S.B})
    for (TPeakSetting tension : {S.A, S.B}) {
      Store(Plug, {amount.Amount, tension.Tension});
      Plug.Request(prResetOutputs, 0, 0);  // the next tick sends all three controllers
      last.Seen = false;
      {
        THostLockGuard held(Host.HostLock());
        Plug.Render(source.data(), dest.data(), kStressBlock);
        Plug.Tick();
      }
      if (!last.Seen) {
        // The sink is a local that the throw destroys, so the host must let go of it first.
        Host.SetControllerSink(nullptr);
        throw TPlugError("stress: the plugin sent no Peak value after request 2 and a tick");
      }
      if (std::find(r.Allowed.begin(), r.Allowed.end(), last.Value_) == r.Allowed.end())
        r.Allowed.push_back(last.Value_);
    }
  Host.SetControllerSink(nullptr);
  Store(Plug, S.A);
  std::vector<uint8_t> base = Plug.SaveState();
  // StateWith writes bytes 0 to 11 unchecked, so the size has to be right before it runs.
  if (base.size() != kStateSize)
    throw TPlugError("stress: the plugin saved " + std::to_string(base.size()) + " bytes of state, not " + std::to_string(kStateSize));
  const std::vector<uint8_t> stateA = StateWith(base, S.A), stateB = StateWith(base, S.B);

  TPeakChecker checker(r.Allowed);
  // Set before the thread starts and cleared after it is joined; r.Allowed must not change in
  // between, as the checker reads it without a lock.
  Host.SetControllerSink(&checker);
  std::atomic<bool> stop{false};
  std::atomic<int64_t> blocks{0}, ticks{0};
  std::exception_ptr failure;
  std::thread audio([&] {
    try {
      const TTickSchedule sched(S.Rate, kStressBpm, kStressPpq);
      for (int64_t start = 0; !stop.load(std::memory_order_relaxed); start += kStressBlock) {
        const TTickSchedule::TRange t = sched.InBlock(start, kStressBlock);
        THostLockGuard held(Host.HostLock());
        Plug.Render(source.data(), dest.data(), kStressBlock);
        for (int64_t k = t.First; k < t.First + t.Count; ++k) {
          // Keeps the position within 0..2147483647, wrapping to 0 instead of going negative.
          Host.SetSongPosition(int32_t(k & 0x7FFFFFFF));
          Plug.Tick();
        }
        // Released early so that the counters are updated outside the lock.
        held.Release();
        blocks.fetch_add(1, std::memory_order_relaxed);
        ticks.fetch_add(t.Count, std::memory_order_relaxed);
      }
    } catch (...) {
      // An exception leaving a thread function would end the process. The main thread reads this
      // only after the join, so it needs no lock.
      failure = std::current_exception();
    }
  });

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(S.Seconds);
  std::exception_ptr mainFailure;
  try {
    for (int64_t i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
      // Each step switches to the other setting, so both stores and restores always change the
      // section.
      switch (i % 4) {
        case 0: Store(Plug, S.A); ++r.Stores; break;
        case 1: Store(Plug, S.B); ++r.Stores; break;
        case 2: Plug.RestoreState(stateA); ++r.Restores; break;
        case 3: Plug.RestoreState(stateB); ++r.Restores; break;
      }
      std::this_thread::yield();
    }
  } catch (...) {
    // Held back until the audio thread is joined: destroying a joinable std::thread terminates the
    // program.
    mainFailure = std::current_exception();
  }
  stop.store(true);
  audio.join();
  Host.SetControllerSink(nullptr);
  // When both threads failed, the audio thread's error is the one reported.
  if (failure) std::rethrow_exception(failure);
  if (mainFailure) std::rethrow_exception(mainFailure);
  r.Blocks = blocks.load();
  r.Ticks = ticks.load();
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
