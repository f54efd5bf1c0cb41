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
  std::vector<int> lengths = kp::test::TestLengths();
  lengths.push_back(4999);
  for (int offset : {0, 4, 8, 12})
    for (int frames : lengths) {
      std::vector<float> v = kp::test::RandomFloats(2 * frames + 1, 1.0f);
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

// ---------------------------------------------------------------------------
// Every kernel compiled in, against the plain loop, bit for bit.

#include <cfloat>
#include <cstdint>
#include <limits>

#include "dsp/CpuFeatures.h"
#include "dsp/StereoPeakKernels.h"

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
float FromBits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}

// The values that tell kernels apart from the plain loop: NaNs of both signs
// (quiet and signalling; a NaN must leave the running maximum as it was),
// zeros of both signs, denormals, the largest finite value, infinities.
std::vector<float> Awkward() {
  return {FromBits(0x7FC00000), FromBits(0xFFC00000), FromBits(0x7F800001), FromBits(0xFFBFFFFF),
          0.0f, -0.0f, FromBits(0x00000001), FromBits(0x807FFFFF), FLT_MIN, -FLT_MIN,
          FLT_MAX, -FLT_MAX, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          0.5f, -0.75f};
}

// Random frames, with awkward values sprinkled at the given rate (one in N).
void Fill(float* s, int floats, int rate, uint32_t seed) {
  const std::vector<float> awk = Awkward();
  std::vector<float> v = kp::test::RandomFloats(size_t(floats), 1.0f);
  for (int i = 0; i < floats; ++i) {
    seed = seed * 1664525u + 1013904223u;
    s[i] = rate && (seed >> 8) % unsigned(rate) == 0 ? awk[(seed >> 24) % awk.size()] : v[size_t(i)];
  }
}

struct alignas(64) WideBlock {
  float Data[2 * 700 + 64];
  float* At(int byteOffset) { return reinterpret_cast<float*>(reinterpret_cast<char*>(Data) + byteOffset); }
};

std::vector<kp::TStereoPeakKernel> RunnableKernels() {
  int n = 0;
  const kp::TStereoPeakKernel* k = kp::StereoPeakKernels(n);
  std::vector<kp::TStereoPeakKernel> v;
  for (int i = 0; i < n; ++i) {
    if (k[i].Level <= kp::HostSimdLevel())
      v.push_back(k[i]);
    else
      std::printf("note: kernel %s not run, this machine lacks it\n", k[i].Name);
  }
  return v;
}

}  // namespace

TEST(StereoPeakKernels, BitIdenticalToThePlainLoop) {
  static WideBlock b;
  const std::vector<kp::TStereoPeakKernel> kernels = RunnableKernels();
  ASSERT_FALSE(kernels.empty());
  EXPECT_STREQ(kernels[0].Name, "sse2");
  std::vector<int> lengths;
  for (int i = 0; i <= 72; ++i) lengths.push_back(i);
  for (int i : {95, 127, 128, 129, 255, 257, 511, 513, 699}) lengths.push_back(i);
  long cases = 0;
  uint32_t seed = 1;
  // Every 4-byte start within a 64-byte line: the heads of every kernel.
  for (int offset = 0; offset < 64; offset += 4)
    for (int frames : lengths)
      for (int rate : {0, 3, 40}) {
        float* s = b.At(offset);
        Fill(s, 2 * frames, rate, seed++);
        // Loud values just outside the block must never be counted.
        for (int g = 0; g < 16; ++g) s[2 * frames + g] = 1000.0f;
        if (offset >= 4) b.At(offset - 4)[0] = -1000.0f;
        float wl, wr;
        ScalarPeak(s, frames, wl, wr);
        for (const kp::TStereoPeakKernel& k : kernels) {
          float l = -1, r = -1;
          k.Run(s, frames, l, r);
          ASSERT_EQ(Bits(l), Bits(wl)) << k.Name << " offset " << offset << " frames " << frames << " rate " << rate;
          ASSERT_EQ(Bits(r), Bits(wr)) << k.Name << " offset " << offset << " frames " << frames << " rate " << rate;
          ++cases;
        }
      }
  EXPECT_GT(cases, 4000);
}

// A kernel that copies while it measures: the same peak bits, every float of
// the block in the destination bit for bit (NaN payloads and -0 included),
// and not one float written before or after it, at every pair of starts.
TEST(StereoPeakKernels, CopyingKernelsMeasureAndCopyExactly) {
  static WideBlock src, dst;
  int copying = 0;
  std::vector<int> lengths;
  for (int i = 0; i <= 40; ++i) lengths.push_back(i);
  for (int i : {255, 256, 257, 260, 511, 513, 699}) lengths.push_back(i);
  uint32_t seed = 7;
  for (const kp::TStereoPeakKernel& k : RunnableKernels()) {
    if (!k.RunCopy) continue;
    ++copying;
    for (int so : {0, 4, 8, 28, 60})
      for (int dof : {0, 4, 12, 32, 36})
        for (int frames : lengths) {
          float* s = src.At(so);
          float* d = dst.At(dof + 64);
          Fill(s, 2 * frames, 5, seed++);
          for (int g = -16; g < 2 * frames + 16; ++g) d[g] = FromBits(0x7F8DEAD0);
          float wl, wr, l = -1, r = -1;
          ScalarPeak(s, frames, wl, wr);
          k.RunCopy(s, d, frames, l, r);
          ASSERT_EQ(Bits(l), Bits(wl)) << k.Name << " " << so << " " << dof << " " << frames;
          ASSERT_EQ(Bits(r), Bits(wr)) << k.Name << " " << so << " " << dof << " " << frames;
          ASSERT_EQ(std::memcmp(d, s, sizeof(float) * size_t(2 * frames)), 0) << k.Name << " " << frames;
          for (int g = 1; g <= 16; ++g) {
            ASSERT_EQ(Bits(d[-g]), 0x7F8DEAD0u) << k.Name << " wrote before the block, " << frames;
            ASSERT_EQ(Bits(d[2 * frames + g - 1]), 0x7F8DEAD0u) << k.Name << " wrote past the block, " << frames;
          }
        }
  }
  if (!copying) std::printf("note: no copying kernel runs on this machine\n");
}

// The entry the audio path calls: blocks apart take the chosen kernel's
// copying pass where it has one; over an overlapping destination the peak
// is still that of the block as it was (measured before anything moves).
TEST(StereoPeak, PeakAndCopyGivesThePeakAndTheBlock) {
  static WideBlock b;
  float* s = b.At(0);
  Fill(s, 2 * 300, 0, 99);
  std::vector<float> keep(s, s + 600);
  float wl, wr, l, r;
  ScalarPeak(s, 300, wl, wr);
  std::vector<float> out(600, 5.0f);
  kp::GetStereoPeakAndCopy(s, out.data(), 300, l, r);
  EXPECT_EQ(Bits(l), Bits(wl));
  EXPECT_EQ(Bits(r), Bits(wr));
  EXPECT_EQ(std::memcmp(out.data(), keep.data(), sizeof(float) * 600), 0);
  // Destination half a block further on, over the source's second half;
  // the loudest frames lie in that half.
  s[450] = 7.0f;
  s[451] = -6.0f;
  kp::GetStereoPeakAndCopy(s, s + 300, 300, l, r);
  EXPECT_EQ(l, 7.0f);
  EXPECT_EQ(r, 6.0f);
  kp::GetStereoPeakAndCopy(s, out.data(), 0, l, r);
  EXPECT_EQ(l, 0.0f);
  EXPECT_EQ(r, 0.0f);
}

// Blocks made only of awkward values, so NaN runs, NaN first, NaN last and
// the largest finite value next to infinity are all met by every lane.
TEST(StereoPeakKernels, AwkwardValuesOnly) {
  static WideBlock b;
  const std::vector<float> awk = Awkward();
  for (const kp::TStereoPeakKernel& k : RunnableKernels())
    for (int offset : {0, 4, 8, 60})
      for (int frames : {1, 2, 7, 8, 9, 31, 33, 64, 65})
        for (size_t first = 0; first < awk.size(); ++first) {
          float* s = b.At(offset);
          for (int i = 0; i < 2 * frames; ++i) s[i] = awk[(first + size_t(i) * 5) % awk.size()];
          float l, r, wl, wr;
          k.Run(s, frames, l, r);
          ScalarPeak(s, frames, wl, wr);
          ASSERT_EQ(Bits(l), Bits(wl)) << k.Name << " " << offset << " " << frames << " " << first;
          ASSERT_EQ(Bits(r), Bits(wr)) << k.Name << " " << offset << " " << frames << " " << first;
        }
  // All NaN: nothing raises the maximum above 0.
  float* s = b.At(0);
  for (int i = 0; i < 2 * 40; ++i) s[i] = FromBits(0x7FC00000);
  for (const kp::TStereoPeakKernel& k : RunnableKernels()) {
    float l = -1, r = -1;
    k.Run(s, 40, l, r);
    EXPECT_EQ(Bits(l), 0u) << k.Name;
    EXPECT_EQ(Bits(r), 0u) << k.Name;
  }
}

TEST(StereoPeakKernels, StartUpChoosesTheWidestTheMachineRuns) {
  const kp::TStereoPeakKernel& chosen = kp::ChosenStereoPeakKernel();
  EXPECT_EQ(chosen.Level, kp::HostSimdLevel());
  EXPECT_STREQ(chosen.Name, kp::SimdLevelName(kp::HostSimdLevel()));
  std::printf("note: stereo peak kernel %s\n", chosen.Name);
}

// The decision itself: the processor's bits and the operating system's
// saved-state bits must both be present.
TEST(CpuFeatures, LevelNeedsTheProcessorAndTheOperatingSystem) {
  const uint32_t osxsave = 1u << 27, avx = 1u << 28, avx2 = 1u << 5, avx512f = 1u << 16;
  struct Case {
    const char* Name;
    kp::TCpuIdWords Words;
    kp::TSimdLevel Level;
  } cases[] = {
      {"everything", {13, osxsave | avx, avx2 | avx512f, 0xE7}, kp::slAvx512},
      {"no leaf 7", {6, osxsave | avx, avx2 | avx512f, 0xE7}, kp::slSse2},
      {"os does not use xsave", {13, avx, avx2 | avx512f, 0xE7}, kp::slSse2},
      {"no avx", {13, osxsave, avx2 | avx512f, 0xE7}, kp::slSse2},
      {"ymm state not saved", {13, osxsave | avx, avx2 | avx512f, 0xE3}, kp::slSse2},
      {"sse state not saved", {13, osxsave | avx, avx2 | avx512f, 0xE5}, kp::slSse2},
      {"no avx2", {13, osxsave | avx, avx512f, 0xE7}, kp::slSse2},
      {"avx2 only", {13, osxsave | avx, avx2, 0xE7}, kp::slAvx2},
      {"zmm state not saved", {13, osxsave | avx, avx2 | avx512f, 0x07}, kp::slAvx2},
      {"opmask not saved", {13, osxsave | avx, avx2 | avx512f, 0xC7}, kp::slAvx2},
      {"upper zmm not saved", {13, osxsave | avx, avx2 | avx512f, 0x67}, kp::slAvx2},
  };
  for (const Case& c : cases) EXPECT_EQ(kp::SimdLevelOf(c.Words), c.Level) << c.Name;
  // This machine: what it reports is consistent with its own words.
  EXPECT_EQ(kp::HostSimdLevel(), kp::SimdLevelOf(kp::ReadCpuIdWords()));
}

// A NaN among the first frames of a block, the loudest frame just after it:
// whichever accumulator the NaN meets first must keep the rest of its
// stream. Long blocks too, where the wide kernels step to a vector boundary
// first and 64-bit code spreads over more accumulators.
TEST(StereoPeakKernels, ANaNAtTheStartLosesNothingAfterIt) {
  alignas(64) static float buf[2 * 1100 + 64];
  const float nan = FromBits(0x7FC00000), negNan = FromBits(0xFFC00000);
  long cases = 0;
  for (const kp::TStereoPeakKernel& k : RunnableKernels())
    for (int offset = 0; offset < 64; offset += 4)
      for (int frames : {40, 255, 256, 300, 1030, 1100})
        for (int at = 0; at < 8; ++at)
          for (int loud = at + 1; loud < at + 24; loud += 3) {
            float* s = reinterpret_cast<float*>(reinterpret_cast<char*>(buf) + offset);
            for (int i = 0; i < 2 * frames; ++i) s[i] = 0.25f;
            s[2 * at] = nan;
            s[2 * at + 1] = negNan;
            s[2 * loud] = -0.75f;
            s[2 * loud + 1] = 0.5f;
            float l = -1, r = -1;
            k.Run(s, frames, l, r);
            ASSERT_EQ(l, 0.75f) << k.Name << " offset " << offset << " frames " << frames << " NaN at " << at
                                << " loud at " << loud;
            ASSERT_EQ(r, 0.5f) << k.Name << " offset " << offset << " frames " << frames << " NaN at " << at
                               << " loud at " << loud;
            ++cases;
          }
  EXPECT_GT(cases, 1000);
}
