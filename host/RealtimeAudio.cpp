/*
 * Paces a render thread against the steady clock. Each pass of Loop sleeps until the block is due,
 * copies in the looped input, renders and ticks under the host's lock, then publishes its progress
 * through relaxed atomics, which the getters read without a lock. Plug, Host and Input are held by
 * reference and must outlive the object.
 */
#include "host/RealtimeAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "host/AudioRun.h"
#include "host/TickSchedule.h"

namespace kp {

TRealtimeAudio::TRealtimeAudio(const TPlugInstance& Plug, TKphostHost& Host, const std::vector<float>& Input,
                               const TRealtimeSettings& S)
    : Plug_(Plug), Host_(Host), Input_(Input), S_(S) {
  // A block of 0 would never advance the frame counter, and Loop divides by it.
  S_.Block = std::max<int32_t>(1, S_.Block);
  S_.Speed = S_.Speed > 0 ? S_.Speed : 1;
  Source_.assign(size_t(S_.Block) * 2, 0.0f);
  Dest_.assign(size_t(S_.Block) * 2, 0.0f);
}

TRealtimeAudio::~TRealtimeAudio() { Stop(); }

void TRealtimeAudio::Start() {
  if (Thread_.joinable()) return;
  Stop_ = false;
  Thread_ = std::thread([this] { Loop(); });
}

void TRealtimeAudio::Stop() {
  Stop_ = true;
  if (Thread_.joinable()) Thread_.join();
}

float TRealtimeAudio::RecentPeak() const {
  float m = 0;
  for (const auto& b : BlockPeaks_) m = std::max(m, b.load(std::memory_order_relaxed));
  return m;
}

void TRealtimeAudio::Loop() {
  using Clock = std::chrono::steady_clock;
  const TTickSchedule sched(S_.Rate, S_.Bpm, S_.Ppq);
  const int64_t inputFrames = int64_t(Input_.size() / 2);
  const auto start = Clock::now();
  const double secondsPerFrame = 1.0 / (double(S_.Rate) * S_.Speed);
  THostLock& lock = Host_.HostLock();
  int64_t frame = 0;
  while (!Stop_.load(std::memory_order_relaxed)) {
    // The block is due when the previous one would have finished playing.
    const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(double(frame) * secondsPerFrame));
    // Due times count from the start, not from the last wake-up, so delays don't add up; a late
    // block returns from the sleep at once and catches up.
    std::this_thread::sleep_until(due);
    const int32_t n = S_.Block;
    // The input loops: copy it in, wrapping as often as the block needs.
    for (int32_t i = 0; i < n; ++i) {
      const int64_t k = inputFrames > 0 ? (frame + i) % inputFrames : -1;
      Source_[2 * i] = k >= 0 ? Input_[size_t(2 * k)] : 0.0f;
      Source_[2 * i + 1] = k >= 0 ? Input_[size_t(2 * k + 1)] : 0.0f;
    }
    const TTickSchedule::TRange ticks = sched.InBlock(frame, n);
    {
      THostLockGuard held(lock);
      Plug_.Render(Source_.data(), Dest_.data(), n);
      // Ticks follow the whole block, wherever in it they fall: at 44100 Hz, 120 BPM and 96 PPQ
      // the first 512 frames hold ticks 0, 1 and 2 (samples 0, 230, 459).
      for (int64_t k = ticks.First; k < ticks.First + ticks.Count; ++k) {
        Host_.SetSongPosition(int32_t(std::min<int64_t>(k, INT32_MAX)));
        Plug_.Tick();
      }
    }
    const float peak = PeakOf(Dest_.data(), size_t(n) * 2);
    if (peak > OutputPeak_.load(std::memory_order_relaxed)) OutputPeak_.store(peak, std::memory_order_relaxed);
    // A ring: block 64 overwrites slot 0.
    BlockPeaks_[(frame / n) % kRecentBlocks].store(peak, std::memory_order_relaxed);
    frame += n;
    Ticks_.store(ticks.First + ticks.Count, std::memory_order_relaxed);
    Done_.store(frame, std::memory_order_relaxed);
  }
}

}  // namespace kp
