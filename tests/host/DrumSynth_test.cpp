#include <gtest/gtest.h>

#include <cmath>

#include "host/DrumSynth.h"

using namespace kp;

namespace {

// Energy of the left channel in [From, From + Len) samples; Bright uses the
// sample-to-sample difference (noise-like, high content: snare and hats).
double Energy(const std::vector<float>& S, long From, long Len, bool Bright) {
  double e = 0;
  for (long i = std::max(1L, From); i < From + Len; ++i) {
    double v = Bright ? S[2 * i] - S[2 * (i - 1)] : S[2 * i];
    e += v * v;
  }
  return e;
}

}  // namespace

TEST(DrumSynth, DeterministicAndInRange) {
  const std::vector<float> a = SynthesizeDrums(2.0, 44100, 120), b = SynthesizeDrums(2.0, 44100, 120);
  ASSERT_EQ(a.size(), 2u * 88200);
  EXPECT_EQ(a, b);
  float peak = 0;
  for (float v : a) peak = std::max(peak, std::fabs(v));
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.5f);
  EXPECT_TRUE(SynthesizeDrums(0, 44100, 120).empty());
}

TEST(DrumSynth, KickEveryBeatSnareOnTwoAndFourHatsOnEighths) {
  const int rate = 44100;
  const double bpm = 100;
  const std::vector<float> s = SynthesizeDrums(4 * 60 / bpm * 2, rate, bpm);  // two bars
  const long beat = long(60.0 * rate / bpm);
  const long w = rate / 50;  // 20 ms windows
  for (int b = 0; b < 8; ++b) {
    SCOPED_TRACE(b);
    const long at = long(b * 60.0 * rate / bpm);
    // Kick: loud right after the beat, decayed just before the next one.
    EXPECT_GT(Energy(s, at, w, false), 20 * Energy(s, at + beat - w, w, false));
    // Hat on the off-beat eighth: a bright burst after it, quiet before it.
    const long off = long((b + 0.5) * 60.0 * rate / bpm);
    EXPECT_GT(Energy(s, off, w / 2, true), 4 * Energy(s, off - w / 2, w / 2, true));
  }
  // Snare: beats 2 and 4 of each bar are far brighter than beats 1 and 3.
  for (int bar = 0; bar < 2; ++bar)
    for (int b : {1, 3}) {
      const long snare = long((bar * 4 + b) * 60.0 * rate / bpm), plain = long((bar * 4 + b - 1) * 60.0 * rate / bpm);
      EXPECT_GT(Energy(s, snare, w, true), 10 * Energy(s, plain, w, true));
    }
}
