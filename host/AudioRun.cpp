/*
 * Runs a whole buffer of interleaved stereo through the plugin in blocks on a worker thread, while
 * the calling thread waits and reports progress. Each block is copied, rendered and then ticked
 * under the host's lock, and every tick adds a row to the result. The worker alone writes the
 * result until the join, after which the caller rethrows its failure or returns it.
 */
#include "host/AudioRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "host/TickSchedule.h"

namespace kp {

// Gives 0 for no samples; a NaN sample is passed over, since std::max keeps p when the comparison
// is false.
float PeakOf(const float* Samples, size_t Count) {
  float p = 0;
  for (size_t i = 0; i < Count; ++i) p = std::max(p, std::fabs(Samples[i]));
  return p;
}

TAudioRunResult RunAudio(const TPlugInstance& Plug, TKphostHost& Host, const std::vector<float>& Input,
                         const TAudioRunSettings& S,
                         const std::function<void(int64_t, int64_t)>& Idle) {
  const int64_t frames = int64_t(Input.size() / 2);
  const int32_t block = std::max<int32_t>(1, S.Block);
  const TTickSchedule sched(S.Rate, S.Bpm, S.Ppq);
  TAudioRunResult r;
  // Everything the audio thread writes is allocated here, before it starts.
  r.Rows.resize(size_t(sched.CountIn(frames)));
  if (S.KeepOutput) r.Output.assign(Input.size(), 0.0f);
  std::vector<float> source(size_t(block) * 2), scratch(size_t(block) * 2);

  std::atomic<int64_t> done{0};
  std::mutex m;
  std::condition_variable cv;
  bool finished = false;
  std::exception_ptr failure;

  std::thread audio([&] {
    try {
      THostLock& lock = Host.HostLock();
      size_t row = 0;
      for (int64_t start = 0; start < frames; start += block) {
        // The last block may be short: 1000 frames in blocks of 512 give 512, then 488.
        const int32_t n = int32_t(std::min<int64_t>(block, frames - start));
        // Source and Dest are distinct; the plugin gets its own copy of the input.
        std::memcpy(source.data(), Input.data() + start * 2, size_t(n) * 2 * sizeof(float));
        float* dest = S.KeepOutput ? r.Output.data() + start * 2 : scratch.data();
        const TTickSchedule::TRange ticks = sched.InBlock(start, n);
        const float blockPeak = PeakOf(source.data(), size_t(n) * 2);
        THostLockGuard held(lock);
        Plug.Render(source.data(), dest, n);
        for (int64_t k = ticks.First; k < ticks.First + ticks.Count; ++k) {
          // The position stops at INT32_MAX, while the row keeps the full 64-bit tick.
          const int32_t pos = int32_t(std::min<int64_t>(k, INT32_MAX));
          Host.SetSongPosition(pos);
          Plug.Tick();
          if (row < r.Rows.size())
            r.Rows[row++] = {sched.SampleOf(k), k, pos, {Host.Controller(0), Host.Controller(1), Host.Controller(2)}, blockPeak};
        }
        held.Release();
        r.OutputPeak = std::max(r.OutputPeak, PeakOf(dest, size_t(n) * 2));
        ++r.Blocks;
        done.store(start + n, std::memory_order_relaxed);
      }
      r.Rows.resize(row);
    } catch (...) {
      failure = std::current_exception();
    }
    // Reached after a caught exception too; otherwise the caller would wait forever.
    std::lock_guard<std::mutex> g(m);
    finished = true;
    cv.notify_all();
  });

  {
    std::unique_lock<std::mutex> g(m);
    while (!cv.wait_for(g, std::chrono::milliseconds(50), [&] { return finished; }))
      if (Idle) {
        // Unlocked so that a slow Idle doesn't hold up the worker as it sets finished.
        g.unlock();
        Idle(done.load(std::memory_order_relaxed), frames);
        g.lock();
      }
  }
  audio.join();
  if (failure) std::rethrow_exception(failure);
  return r;
}

}  // namespace kp
