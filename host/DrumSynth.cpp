#include "host/DrumSynth.h"

#include <cmath>
#include <cstdint>

namespace kp {

namespace {

// xorshift32: the same noise on every run and platform.
struct TNoise {
  uint32_t State = 0x2545F491u;
  float Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return float(int32_t(State)) / 2147483648.0f;
  }
};

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

std::vector<float> SynthesizeDrums(double Seconds, int Rate, double Bpm) {
  const size_t frames = Seconds > 0 && Rate > 0 ? size_t(std::llround(Seconds * Rate)) : 0;
  std::vector<float> out(frames * 2, 0.0f);
  if (frames == 0 || !(Bpm > 0)) return out;
  const double beat = 60.0 * Rate / Bpm;  // samples per beat
  const double eighth = beat / 2;
  TNoise noise;
  double kickPhase = 0;
  long lastBeat = -1;
  float hatPrev = 0;
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i);
    const long beatNo = long(std::floor(t / beat));
    const double sinceBeat = (t - beatNo * beat) / Rate;      // seconds
    const double sinceEighth = (t - std::floor(t / eighth) * eighth) / Rate;
    // Kick: a sine sweeping from 110 Hz down to 45 Hz, decaying over ~0.3 s.
    const double kickFreq = 45.0 + 65.0 * std::exp(-sinceBeat * 30.0);
    kickPhase = beatNo != lastBeat ? 0 : kickPhase + kTwoPi * kickFreq / Rate;  // each kick starts at 0
    lastBeat = beatNo;
    const double kick = 0.55 * std::exp(-sinceBeat * 9.0) * std::sin(kickPhase);
    // Snare on beats 2 and 4 of each bar: noise plus a 190 Hz body.
    const float n = noise.Next();
    double snare = 0;
    if (beatNo % 2 == 1) {
      const double env = std::exp(-sinceBeat * 22.0);
      snare = env * (0.22 * n + 0.12 * std::sin(kTwoPi * 190.0 * sinceBeat));
    }
    // Hats on every eighth: differentiated noise (bright), short decay.
    const float bright = n - hatPrev;
    hatPrev = n;
    const double hat = 0.06 * std::exp(-sinceEighth * 60.0) * bright;
    // The hats sit a little to the right.
    out[2 * i] = float(kick + snare + 0.8 * hat);
    out[2 * i + 1] = float(kick + snare + 1.2 * hat);
  }
  return out;
}

}  // namespace kp
