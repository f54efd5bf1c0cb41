// Audio at the pace of a sound card, for a live editor: a thread renders
// one block at a time when the block's time has come, loops the input
// forever and ticks at the song's tempo, with the song position growing
// across loops. Everything it uses is allocated before it starts; it takes
// only the host's lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "host/KphostHost.h"
#include "host/PlugInstance.h"

namespace kp {

struct TRealtimeSettings {
  int32_t Rate = 44100;
  double Bpm = 120;
  int32_t Ppq = 96;
  int32_t Block = 512;
  // 1: real time; larger values run that many times faster (tests).
  double Speed = 1;
};

class TRealtimeAudio {
 public:
  // Input: interleaved stereo frames; an empty input plays silence.
  TRealtimeAudio(const TPlugInstance& Plug, TKphostHost& Host, const std::vector<float>& Input,
                 const TRealtimeSettings& S);
  ~TRealtimeAudio();  // stops
  TRealtimeAudio(const TRealtimeAudio&) = delete;
  TRealtimeAudio& operator=(const TRealtimeAudio&) = delete;

  void Start();
  // Ends the thread after the block it is rendering; safe to call twice.
  void Stop();
  int64_t FramesDone() const { return Done_.load(std::memory_order_relaxed); }
  int64_t TicksDone() const { return Ticks_.load(std::memory_order_relaxed); }
  float OutputPeak() const { return OutputPeak_.load(std::memory_order_relaxed); }
  // The output's peak over the last kRecentBlocks blocks (about 0.7 s at
  // 512 frames and 44.1 kHz): what the user hears now, not at some time.
  static constexpr int kRecentBlocks = 64;
  float RecentPeak() const;

 private:
  void Loop();

  const TPlugInstance& Plug_;
  TKphostHost& Host_;
  const std::vector<float>& Input_;
  TRealtimeSettings S_;
  std::vector<float> Source_, Dest_;
  std::atomic<bool> Stop_{false};
  std::atomic<int64_t> Done_{0};
  std::atomic<int64_t> Ticks_{0};
  std::atomic<float> OutputPeak_{0};
  std::atomic<float> BlockPeaks_[kRecentBlocks] = {};
  std::thread Thread_;
};

}  // namespace kp
