// Audio path and tick costs, each against a reference doing comparable work
// in the same run.
#include <cmath>
#include <cstring>
#include <vector>

#include "BenchHarness.h"
#include "engine/TestPlug.h"
#include "plugin/PlugHelper.h"

using namespace kp;

namespace {

// Sets up one plugin on a minimal host and times its audio path and its tick against plain
// reference work. The host fills every wave table slot with the same sine and counts controller
// callbacks. It is built before the plugin, which receives its address, so it has to outlive the
// plugin's use of it. All three cases drive that one plugin, and the two render cases also share
// one pair of buffers. The count decides the exit code: a run in which no callback arrived returns
// 1.
struct BenchHost {
  TKestroPlugHost Host{};
  THostOps Ops{};
  std::vector<float> Table = std::vector<float>(kWaveTableLength);
  long Calls = 0;
  // The cast works because Host is the first member, so a pointer to it is also the address of the
  // BenchHost; a field placed before Host would send the count to the wrong memory.
  static void KP_STDCALL Controller(TKestroPlugHost* h, int32_t, int32_t, int32_t) {
    ++reinterpret_cast<BenchHost*>(h)->Calls;
  }
  BenchHost() {
    for (int i = 0; i < kWaveTableLength; ++i) Table[i] = std::sin(6.2831853f * i / kWaveTableLength);
    // These slots and Host.Ops point into this same object, so a copied BenchHost would still
    // refer to the original's table and Ops.
    for (auto& t : Host.WaveTables) t = Table.data();
    Ops.ControllerChanged = Controller;
    Host.Ops = &Ops;
  }
};

// What a plain implementation of the audio path would do: a scalar peak
// scan, then a copy.
__attribute__((optimize("no-tree-vectorize"))) void ScalarPeakAndCopy(const float* src, float* dst, int frames, float& peak, bool copy = true) {
  float l = 0, r = 0;
  for (int i = 0; i < frames; ++i) {
    l = std::max(l, std::fabs(src[2 * i]));
    r = std::max(r, std::fabs(src[2 * i + 1]));
  }
  // The peak only rises: refPeak carries over between calls, so repeated passes over the same
  // samples leave it unchanged.
  peak = std::max(peak, std::max(l, r));
  if (copy) std::memcpy(dst, src, sizeof(float) * 2 * frames);
}

}  // namespace

int main() {
  LibraryStartup(u"");
  BenchHost host;
  TTestPlug plug(1, &host.Host);
  plug.Mute = false;
  plug.ProcessParam(5, 200, ppStore);
  plug.ProcessParam(6, 50, ppStore);
  plug.ProcessParam(2, -40, ppStore);

  const int frames = 512;
  kpbench::TBufferPair buffers(2 * frames);
  float* const in = buffers.Src;
  float* const out = buffers.Dst;
  for (int i = 0; i < 2 * frames; ++i) in[i] = std::sin(i * 0.01f) * 0.8f;
  float refPeak = 0;

  // Being volatile, the seed is read afresh on each call, which keeps the compiler from folding
  // both exponentials into constants. At 0.37 they come to about 5.5 (101^0.37) and 4.5 (11^0.63).
  volatile long double seed = 0.37L;
  std::vector<kpbench::Case> cases;
  cases.push_back(kpbench::LoopCase(
      "RenderEffect 512 frames vs scalar peak + memcpy",
      [&] {
        plug.RenderEffect(in, out, frames);
        kpbench::ClobberMemory();
      },
      [&] {
        ScalarPeakAndCopy(in, out, frames, refPeak);
        kpbench::ClobberMemory();
      },
      0.2));
  // In place, the host's usual case: the measurement alone, no copy.
  cases.push_back(kpbench::LoopCase(
      "RenderEffect 512 frames in place vs scalar peak",
      [&] {
        plug.RenderEffect(out, out, frames);
        kpbench::ClobberMemory();
      },
      [&] {
        ScalarPeakAndCopy(out, out, frames, refPeak, false);
        kpbench::ClobberMemory();
      },
      0.2));
  cases.push_back({"Tick vs the shaping arithmetic of one tick (two exp(log) pairs)",
                   [&] {
                     // Set before every tick so that each one starts from the same level, whatever
                     // the last one left there.
                     plug.PeakLevel = 0.5f;
                     plug.Tick();
                   },
                   [&] {
                     long double x = seed;
                     long double a = std::exp(std::log(101.0L) * x);
                     long double b = std::exp(std::log(11.0L) * (1 - x));
                     kpbench::DoNotOptimize(a + b);
                   },
                   0, "none (cost of one tick)", nullptr, nullptr});
  kpbench::RunCases("engine", cases);
  return host.Calls > 0 ? 0 : 1;
}
