// The concurrency check: the audio thread renders full-scale blocks of 128
// frames at 120 BPM and 96 PPQ (at most one tick per block, so every tick
// directly follows a block of peak 1.0) while the main thread keeps switching
// the Peak section between two settings, by parameter stores and by restoring
// saved states. With a full-scale peak the "Peak" output is the section's full
// amount whatever its tension, so any other value means a tick saw a section
// that was half updated.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/KphostHost.h"
#include "host/PlugInstance.h"

namespace kp {

struct TPeakSetting {
  int32_t Amount;   // parameter 1
  int32_t Tension;  // parameter 2
};

struct TStressSettings {
  double Seconds = 3;
  TPeakSetting A{100, 128};
  TPeakSetting B{150, -64};
  int32_t Rate = 44100;
};

struct TStressResult {
  std::vector<int32_t> Allowed;  // the full-amount values a tick may send
  int64_t Blocks = 0, Ticks = 0, Stores = 0, Restores = 0;
  int64_t PeakValues = 0;  // "Peak" values the plugin sent during the run
  int64_t Bad = 0;
  int32_t FirstBad = 0;
};

// Throws TPlugError when the plugin cannot be calibrated.
TStressResult RunStress(const TPlugInstance& Plug, TKphostHost& Host, const TStressSettings& S);

std::string DescribeStress(const TStressResult& R, double Seconds);

}  // namespace kp
