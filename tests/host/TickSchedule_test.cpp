/*
 * Checks that beat ticks fall on rounded sample positions and that consecutive audio blocks share
 * them out without gaps or repeats. SampleOf gives a tick's position, and InBlock and CountIn must
 * agree with it.
 */
#include <gtest/gtest.h>

#include "host/TickSchedule.h"

using namespace kp;

TEST(TickSchedule, PlacesTicksAtRoundedSamplePositions) {
  // 44100 Hz, 120 BPM, 96 PPQ: 229.6875 samples per tick.
  TTickSchedule s(44100, 120, 96);
  EXPECT_EQ(s.SampleOf(0), 0);
  EXPECT_EQ(s.SampleOf(1), 230);
  EXPECT_EQ(s.SampleOf(2), 459);    // 459.375
  EXPECT_EQ(s.SampleOf(4), 919);    // 918.75
  EXPECT_EQ(s.SampleOf(96), 22050); // one beat
  // Ties go to even: 2.5 samples per tick.
  TTickSchedule t(1000, 240, 100);
  // 2.5 goes down to 2 and 7.5 up to 8; rounding halves up would give 3 for the first.
  EXPECT_EQ(t.SampleOf(1), 2);
  EXPECT_EQ(t.SampleOf(3), 8);
}

TEST(TickSchedule, BlocksPartitionTheTicks) {
  struct TCase {
    double Rate, Bpm;
    int Ppq;
    int Block;
  } cases[] = {{44100, 120, 96, 512}, {44100, 120, 96, 128}, {48000, 97.3, 960, 64},
               {1000, 240, 100, 1},   {1000, 240, 100, 3},   {44100, 60, 24, 44100}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Block);
    TTickSchedule s(c.Rate, c.Bpm, c.Ppq);
    const int64_t frames = 3 * int64_t(c.Rate);
    int64_t expect = 0;
    for (int64_t start = 0; start < frames; start += c.Block) {
      const int64_t n = std::min<int64_t>(c.Block, frames - start);
      TTickSchedule::TRange r = s.InBlock(start, n);
      // Holds for empty blocks too: First is then the next tick still to come.
      ASSERT_EQ(r.First, expect);
      for (int64_t k = r.First; k < r.First + r.Count; ++k) {
        EXPECT_GE(s.SampleOf(k), start);
        EXPECT_LT(s.SampleOf(k), start + n);
      }
      expect += r.Count;
    }
    EXPECT_EQ(expect, s.CountIn(frames));
    EXPECT_LT(s.SampleOf(expect - 1), frames);
    EXPECT_GE(s.SampleOf(expect), frames);
  }
}

TEST(TickSchedule, AtMostOneTickPerStressBlock) {
  TTickSchedule s(44100, 120, 96);
  // Neighbouring ticks lie at least 229 samples apart, so 128 samples can't hold two.
  for (int64_t start = 0; start < 44100 * 10; start += 128) EXPECT_LE(s.InBlock(start, 128).Count, 1);
}
