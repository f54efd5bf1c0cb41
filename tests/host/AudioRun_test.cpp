#include <gtest/gtest.h>

#include <vector>

#include "host/AudioRun.h"
#include "host/KphostHost.h"
#include "host/PlugInstance.h"
#include "host/TickSchedule.h"
#include "tests/host/FakePlug.h"

using namespace kp;

// Every row carries the input peak of the block rendered just before its
// tick: block k peaks at (k + 1) / 1000, in its middle frame, on the right
// channel, negative.
TEST(AudioRun, RowsCarryThePeakOfTheirBlock) {
  const int32_t block = 300, blocks = 40;
  std::vector<float> input(size_t(block) * blocks * 2, 0.0f);
  for (int32_t k = 0; k < blocks; ++k) input[size_t(k * block + block / 2) * 2 + 1] = -float(k + 1) / 1000;
  TKphostHost host;
  TPlugInstance plug(&fakeplug::Create, host.Object(), 1);
  TAudioRunSettings s;
  s.Block = block;
  const TAudioRunResult r = RunAudio(plug, host, input, s);
  const TTickSchedule sched(s.Rate, s.Bpm, s.Ppq);
  ASSERT_EQ(int64_t(r.Rows.size()), sched.CountIn(int64_t(block) * blocks));
  ASSERT_GT(r.Rows.size(), 10u);
  for (const TTickRow& row : r.Rows) {
    SCOPED_TRACE(row.Tick);
    EXPECT_EQ(row.InputPeak, float(row.Sample / block + 1) / 1000);
  }
}
