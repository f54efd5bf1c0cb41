// A timer platform that records what the timers ask of the system and keeps
// a message queue of its own, so that tick handling can be checked without
// system timers or wall-clock time.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "controls/base/QuickTimersPlatform.h"

namespace kp {
namespace test {

// Answers the timers' platform calls from plain fields that a test sets, and logs creates,
// changes, deletes and period requests for it to check. Ticks travel through Queue: PostTick and
// PostQuit append to it, then either Pump hands them on one by one or TakeTicks removes them all
// at once. No clock runs here, so a posted tick waits until one of those two is called.
class FakeTimerPlatform : public kp::TQuickTimersPlatform {
 public:
  struct Created {
    kp::TQuickCustomTimer* Timer;
    uint32_t Due, Period;
    TCallbackKind Kind;
  };
  uintptr_t WindowValue = 0x1234;
  bool CreateFails = false;
  bool HaveCaps = true;
  int32_t CapMin = 1, CapMax = 1000;
  int64_t Frequency = 10000000;
  int32_t FramePeriod = 16;
  bool TimingOk = false;
  int64_t Now = 0, VBlank = 0, Refresh = 0;

  std::vector<Created> Creates;
  std::vector<void*> Deleted;
  std::vector<std::pair<uint32_t, uint32_t>> Changes;
  std::deque<kp::TQueuedTick> Queue;
  std::vector<std::string> PeriodLog;
  int WindowDestroyed = 0;

  uintptr_t EnsureTimerWindow() override { return WindowValue; }
  void DestroyTimerWindow() override { ++WindowDestroyed; }
  void* CreateTimer(kp::TQuickCustomTimer* T, uint32_t Due, uint32_t Period, TCallbackKind Kind) override {
    if (CreateFails) return nullptr;
    Creates.push_back({T, Due, Period, Kind});
    // The handle is the entry's one-based place in Creates: the first timer gets 1, never null,
    // and handle h in Deleted means Creates[h - 1]. Clearing Creates midway would hand out the
    // same numbers again.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(Creates.size()));
  }
  void DeleteTimer(void* Handle) override { Deleted.push_back(Handle); }
  void ChangeTimer(void*, uint32_t Due, uint32_t Period) override { Changes.push_back({Due, Period}); }
  void PostTick(uintptr_t, kp::TQuickBaseTimer* T, int32_t Missed) override {
    kp::TQueuedTick Q;
    Q.WParam = reinterpret_cast<uintptr_t>(T);
    Q.LParam = Missed;
    Queue.push_back(Q);
  }
  std::vector<kp::TQueuedTick> TakeTicks(uintptr_t) override {
    std::vector<kp::TQueuedTick> All(Queue.begin(), Queue.end());
    Queue.clear();
    return All;
  }
  void PostQuit(int32_t ExitCode) override {
    kp::TQueuedTick Q;
    Q.Quit = true;
    Q.WParam = static_cast<uintptr_t>(ExitCode);
    Queue.push_back(Q);
  }
  bool GetDevCaps(int32_t& Min, int32_t& Max) override {
    Min = CapMin;
    Max = CapMax;
    return HaveCaps;
  }
  void BeginPeriod(int32_t P) override { PeriodLog.push_back("begin " + std::to_string(P)); }
  void EndPeriod(int32_t P) override { PeriodLog.push_back("end " + std::to_string(P)); }
  int64_t CounterFrequency() override { return Frequency; }
  bool CompositionTiming(int64_t& N, int64_t& V, int64_t& R) override {
    // The three values are written even when TimingOk is false.
    N = Now;
    V = VBlank;
    R = Refresh;
    return TimingOk;
  }
  int32_t DetectFramePeriod() override { return FramePeriod; }

  // Delivers every queued tick, as the timer window would; returns how many.
  int Pump() {
    int N = 0;
    while (!Queue.empty()) {
      kp::TQueuedTick Q = Queue.front();
      // The quit entry stays at the front and blocks what follows: with tick, quit, tick queued,
      // Pump returns 1, and 0 when called again.
      if (Q.Quit) break;
      // Removed before delivery, since the handler may change Queue; a tick it posts is delivered
      // in this same call.
      Queue.pop_front();
      kp::DeliverTimerTick(Q.WParam, Q.LParam);
      ++N;
    }
    return N;
  }
};

}  // namespace test
}  // namespace kp
