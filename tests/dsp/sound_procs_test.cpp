/*
 * Checks the timing constants a renderer derives from its sample rate, the text form of
 * percentages, and the release of the renderer's memory blocks. Setting a rate recomputes the
 * derived fields together, and a renderer built from another one starts at that one's rate. Two
 * tests change process-wide state, the locale and the kp::ippFree pointer, and must put it back
 * before they end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <vector>

#include "dsp/IppPrims.h"
#include "dsp/SoundProcs.h"

using kp::FormatPercent;
using kp::TAudioRenderer;

TEST(AudioRenderer, DefaultsTo44100) {
  TAudioRenderer r;
  EXPECT_EQ(r.SampleRate, 44100);
  EXPECT_DOUBLE_EQ(r.RateRatio, 1.0);
  EXPECT_DOUBLE_EQ(r.InvSampleRate, 1.0 / 44100);
  EXPECT_FLOAT_EQ(r.MsScale, 0.001f);
  EXPECT_FLOAT_EQ(r.MsScale10, 0.01f);
  EXPECT_FLOAT_EQ(r.MsScale32K, 32.768f);
  EXPECT_TRUE(r.MemoryBlocks.empty());
}

TEST(AudioRenderer, SampleRate48000) {
  TAudioRenderer r;
  r.SetSampleRate(48000);
  EXPECT_EQ(r.SampleRate, 48000);
  // The ratio is 44100 / 48000, and the millisecond scales are the 44100 values times it: 32.768 *
  // 0.91875 = 30.1056.
  EXPECT_DOUBLE_EQ(r.RateRatio, 0.91875);
  EXPECT_DOUBLE_EQ(r.InvSampleRate, 1.0 / 48000);
  EXPECT_DOUBLE_EQ(r.RadPerSample, 6.283185307179586 / 48000);
  // The limit sits just under half the rate: 48000 * 0.4999 = 23995.2.
  EXPECT_FLOAT_EQ(r.NyquistLimit, 23995.2f);
  EXPECT_FLOAT_EQ(r.MsScale, 0.00091875f);
  EXPECT_FLOAT_EQ(r.MsScale10, 0.0091875f);
  EXPECT_FLOAT_EQ(r.MsScale32K, 30.1056f);
  EXPECT_DOUBLE_EQ(r.MsToSamples(15), 720.0);
  // Falls to 1 % over the 720 samples of 15 ms.
  EXPECT_FLOAT_EQ(r.Decay15ms, static_cast<float>(std::exp(std::log(0.01) / 720)));
  EXPECT_NEAR(std::pow(static_cast<double>(r.Decay15ms), 720), 0.01, 1e-5);
}

TEST(AudioRenderer, CreateTakesTheSourceRate) {
  TAudioRenderer a;
  a.SetSampleRate(96000);
  TAudioRenderer b(&a);
  EXPECT_EQ(b.SampleRate, 96000);
  EXPECT_DOUBLE_EQ(b.RateRatio, 44100.0 / 96000);
  EXPECT_DOUBLE_EQ(b.MsToSamples(2.5), 240.0);
}

TEST(AudioRenderer, NonPositiveRateIsIgnored) {
  TAudioRenderer r;
  r.SetSampleRate(48000);
  // A rate of 0 would mean a division by zero in the ratio and the inverse, so the earlier rate
  // and its derived values have to survive.
  r.SetSampleRate(0);
  r.SetSampleRate(-44100);
  EXPECT_EQ(r.SampleRate, 48000);
  EXPECT_DOUBLE_EQ(r.RateRatio, 0.91875);
  EXPECT_TRUE(std::isfinite(r.Decay15ms));
}

// 0.125 is exactly 12.5 percent and goes to the even 12, while 0.375 is 37.5 and goes to 38.
TEST(FormatPercent, RoundsTiesToEven) {
  struct Case {
    double X;
    const char16_t* Want;
  } cases[] = {{0.125, u"12%"},   {0.135, u"14%"},   {0.375, u"38%"}, {0.625, u"62%"},
               {-0.125, u"-12%"}, {-0.375, u"-38%"}, {0.0, u"0%"},    {1.0, u"100%"},
               {0.999, u"100%"},  {-0.25, u"-25%"},  {123.45, u"12345%"},
               // Just above a tie in binary, and so above it on extended precision.
               {0.005, u"1%"}};
  for (const Case& c : cases) EXPECT_EQ(FormatPercent(c.X), std::u16string(c.Want)) << c.X;
}

TEST(FormatPercent, IgnoresTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied at once, since a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  // Tries two spellings of the locale name. If neither is installed, only the check after the
  // restore runs.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "German")) {
    EXPECT_EQ(FormatPercent(12345.67), u"1234567%");
  }
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(FormatPercent(0.5), u"50%");
}

namespace {
// The library's free, wrapped so a test can see which blocks it was given.
std::vector<void*> gFreed;
decltype(kp::ippFree) gRealFree = nullptr;
void IPP_CALL CountingFree(void* Block) {
  gFreed.push_back(Block);
  gRealFree(Block);
}
}  // namespace

// Blocks handed to the renderer are freed with it, each exactly once, through
// the primitive library's own free.
TEST(AudioRenderer, ReleasesItsMemoryBlocks) {
  auto* r = new TAudioRenderer;
  void* a = kp::ippMalloc(256);
  void* b = kp::ippMalloc(64);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  r->MemoryBlocks.push_back(a);
  r->MemoryBlocks.push_back(b);
  gFreed.clear();
  // The real function is saved before the swap, because CountingFree forwards to it and the blocks
  // are truly freed. The delete must happen while the swap is in place.
  gRealFree = kp::ippFree;
  kp::ippFree = CountingFree;
  delete r;
  kp::ippFree = gRealFree;
  // Comparing whole vectors checks the order of release and rules out a block freed twice.
  EXPECT_EQ(gFreed, (std::vector<void*>{a, b}));
}
