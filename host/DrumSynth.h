// A deterministic drum-like test signal: kick on every beat, snare on beats 2
// and 4, hats on every eighth, each a decaying sine or noise burst.
#pragma once
#include <vector>

namespace kp {

// Seconds of interleaved stereo audio at Rate and Bpm; peak below 1.0.
std::vector<float> SynthesizeDrums(double Seconds, int Rate, double Bpm);

}  // namespace kp
