#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "RandomData.h"
#include "dsp/SoundProcs.h"

using kp::GetStereoPeak;

namespace {

void ScalarPeak(const float* s, int frames, float& l, float& r) {
  l = r = 0;
  for (int i = 0; i < frames; ++i) {
    l = std::max(l, std::fabs(s[2 * i]));
    r = std::max(r, std::fabs(s[2 * i + 1]));
  }
}

// A 16-byte aligned buffer so that byte offsets 0, 4, 8 and 12 give every
// start alignment the measurement distinguishes.
struct Block {
  alignas(16) float Data[2 * 5000 + 16];
  float* At(int byteOffset) { return reinterpret_cast<float*>(reinterpret_cast<char*>(Data) + byteOffset); }
};

}  // namespace

TEST(StereoPeak, MatchesScalarAtEveryAlignmentAndLength) {
  static Block b;
  std::vector<int> lengths = kptest::TestLengths();
  lengths.push_back(4999);
  for (int offset : {0, 4, 8, 12})
    for (int frames : lengths) {
      std::vector<float> v = kptest::RandomFloats(2 * frames + 1, 1.0f);
      float* s = b.At(offset);
      std::memcpy(s, v.data(), v.size() * sizeof(float));
      s[2 * frames] = 1000.0f;  // just past the block: must not be read
      if (offset >= 4) b.At(offset - 4)[0] = -1000.0f;  // just before
      float l, r, wl, wr;
      GetStereoPeak(s, frames, l, r);
      ScalarPeak(s, frames, wl, wr);
      ASSERT_EQ(l, wl) << "offset " << offset << " frames " << frames;
      ASSERT_EQ(r, wr) << "offset " << offset << " frames " << frames;
    }
}

// Each frame position in turn carries the only loud sample, so every frame
// of the single-frame start, the 8-frame steps and the tail is seen.
TEST(StereoPeak, EveryFramePositionCounts) {
  static Block b;
  for (int offset : {0, 4, 8, 12})
    for (int frames : {1, 7, 8, 9, 17, 40})
      for (int at = 0; at < frames; ++at)
        for (int channel : {0, 1}) {
          float* s = b.At(offset);
          for (int i = 0; i < 2 * frames; ++i) s[i] = 0.25f;
          s[2 * at + channel] = -0.875f;
          float l, r;
          GetStereoPeak(s, frames, l, r);
          ASSERT_EQ(channel ? r : l, 0.875f) << offset << " " << frames << " " << at;
          ASSERT_EQ(channel ? l : r, 0.25f);
        }
}

TEST(StereoPeak, EmptyBlocksSilenceAndNegativeZero) {
  static Block b;
  float l = -1, r = -1;
  GetStereoPeak(b.At(0), 0, l, r);
  EXPECT_EQ(l, 0.0f);
  EXPECT_EQ(r, 0.0f);
  l = r = -1;
  GetStereoPeak(b.At(0), -5, l, r);
  EXPECT_EQ(l, 0.0f);
  EXPECT_EQ(r, 0.0f);
  GetStereoPeak(nullptr, 10, l, r);
  EXPECT_EQ(l, 0.0f);

  // Silence with one -0.75 on the right.
  float* s = b.At(8);
  for (int i = 0; i < 2 * 9; ++i) s[i] = -0.0f;
  s[2 * 4 + 1] = -0.75f;
  GetStereoPeak(s, 9, l, r);  // 8 bytes past a boundary, 9 frames
  EXPECT_EQ(l, 0.0f);
  EXPECT_FALSE(std::signbit(l));  // -0.0 counts as 0
  EXPECT_EQ(r, 0.75f);
}
