// The audio thread renders and ticks under the host's lock while the user
// interface thread keeps storing parameters, restoring states and re-laying
// out the meter history. Every tick follows a full-scale block, so the "Peak"
// output must always be the full amount of one of the two settings: any
// other value means the tick saw a half-updated section. Built natively, this
// test also runs under ThreadSanitizer (`make tsan`), which reports any data
// race the scheme leaves.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "MemStream.h"
#include "engine/TestPlug.h"
#include "plugin/PlugHelper.h"

using namespace kp;

namespace {

struct LockingHost {
  TKestroPlugHost Host{};
  THostOps Ops{};
  std::mutex Mutex;
  std::vector<float> Table = std::vector<float>(kWaveTableLength, 0.0f);
  std::vector<int32_t> PeakValues;  // written by the audio thread only

  static LockingHost* Self(TKestroPlugHost* h) { return reinterpret_cast<LockingHost*>(h); }
  static void KP_STDCALL Lock(TKestroPlugHost* h) { Self(h)->Mutex.lock(); }
  static void KP_STDCALL Unlock(TKestroPlugHost* h) { Self(h)->Mutex.unlock(); }
  static void KP_STDCALL Controller(TKestroPlugHost* h, int32_t, int32_t i, int32_t v) {
    if (i == 1) Self(h)->PeakValues.push_back(v);
  }
  LockingHost() {
    for (auto& t : Host.WaveTables) t = Table.data();
    Ops.Lock = Lock;
    Ops.Unlock = Unlock;
    Ops.ControllerChanged = Controller;
    Host.Ops = &Ops;
  }
};

std::vector<uint8_t> StateOf(TTestPlug& p) {
  kp::test::MemStream m;
  p.ExchangeState(&m.Stream, true);
  return m.Data;
}

void Restore(TTestPlug& p, const std::vector<uint8_t>& bytes) {
  kp::test::MemStream m;
  m.Data = bytes;
  p.ExchangeState(&m.Stream, false);
}

// The Peak output for a full-scale input under amount and tension.
int32_t FullAmount(int32_t amount, int32_t tension) {
  LockingHost h;
  TTestPlug p(1, &h.Host);
  p.ProcessParam(piPeakAmount, amount, ppStore);
  p.ProcessParam(piPeakTension, tension, ppStore);
  p.PeakLevel = 1.0f;
  p.Tick();
  return h.PeakValues.empty() ? 0 : h.PeakValues.back();
}

}  // namespace

class Concurrency : public ::testing::Test {
 protected:
  void SetUp() override { LibraryStartup(u""); }
};

TEST_F(Concurrency, TicksNeverSeeAHalfUpdatedSection) {
  const int32_t fullA = FullAmount(100, 128), fullB = FullAmount(150, -64);
  ASSERT_NE(fullA, fullB);

  LockingHost host;
  TTestPlug plug(1, &host.Host);
  plug.Mute = false;
  plug.ProcessParam(piPeakAmount, 100, ppStore);
  plug.ProcessParam(piPeakTension, 128, ppStore);
  const std::vector<uint8_t> stateA = StateOf(plug);
  plug.ProcessParam(piPeakAmount, 150, ppStore);
  plug.ProcessParam(piPeakTension, -64, ppStore);
  const std::vector<uint8_t> stateB = StateOf(plug);
  host.PeakValues.reserve(1 << 20);

  std::atomic<bool> stop{false};
  std::atomic<long> ticks{0};
  std::thread audio([&] {
    std::vector<float> in(2 * 128, 1.0f), out(2 * 128);
    while (!stop.load()) {
      std::lock_guard<std::mutex> guard(host.Mutex);
      plug.RenderEffect(in.data(), out.data(), 128);
      plug.Tick();
      ++ticks;
    }
  });
  TTimeInfo record;
  for (int round = 0; round < 3000; ++round) {
    switch (round % 6) {
      case 0:
        plug.ProcessParam(piPeakAmount, 100, ppStore);
        plug.ProcessParam(piPeakTension, 128, ppStore | ppShowHint);
        break;
      case 1: Restore(plug, stateB); break;
      case 2:
        plug.ProcessParam(piPeakTension, -64, ppStore);
        plug.ProcessParam(piPeakAmount, 150, ppStore);
        break;
      case 3: Restore(plug, stateA); break;
      case 4: record.PPQ = round % 12 ? 96 : 48; plug.HandleRequest(prTimeInfo, 0, reinterpret_cast<intptr>(&record)); break;
      default: plug.HandleRequest(prEditorParent, 0, round % 12 == 5 ? 0x10 : 0); break;
    }
    // Give the audio thread its turns even on one core.
    if (round % 64 == 0) std::this_thread::yield();
  }
  while (ticks.load() < 2000) std::this_thread::yield();
  stop = true;
  audio.join();

  std::set<int32_t> seen(host.PeakValues.begin(), host.PeakValues.end());
  for (int32_t v : seen) EXPECT_TRUE(v == fullA || v == fullB) << "a tick saw a half-updated section: " << v;
  EXPECT_FALSE(seen.empty());
}
