// Renders audio through an instance on a thread of its own: one RenderEffect
// per block, then a Tick for every tick whose sample falls in that block, all
// inside the host's lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/KphostHost.h"
#include "host/PlugInstance.h"

namespace kp {

// The state after one tick: controllers as last sent, and the largest
// absolute input sample of the block rendered before the tick.
struct TTickRow {
  int64_t Sample;
  int64_t Tick;
  int32_t Position;
  int32_t Controllers[3];
  float InputPeak;
};

struct TAudioRunSettings {
  int32_t Rate = 44100;
  double Bpm = 120;
  int32_t Ppq = 96;
  int32_t Block = 512;
  bool KeepOutput = false;
};

struct TAudioRunResult {
  std::vector<TTickRow> Rows;
  std::vector<float> Output;  // when KeepOutput
  float OutputPeak = 0;
  int64_t Blocks = 0;
};

// The render runs on a thread of its own; Idle is called on the calling
// thread about every 50 ms with the frames done so far.
TAudioRunResult RunAudio(const TPlugInstance& Plug, TKphostHost& Host, const std::vector<float>& Input,
                         const TAudioRunSettings& S,
                         const std::function<void(int64_t Done, int64_t Total)>& Idle = {});

// Largest absolute sample of interleaved data.
float PeakOf(const float* Samples, size_t Count);

}  // namespace kp
