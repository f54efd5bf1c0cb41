// Parameter storage, derived values and hint texts.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "engine/LFOSteps.h"

using namespace kp::test;

// Checks what ProcessParam does with a value: map a position onto the control's range, store it,
// move the control, show a hint, or pass it through, as the flags ask. A stored value also
// refreshes what is derived from it, such as section amounts, tension, the LFO increment and the
// selected table. Other tests send host requests that change the time base or the song position
// and look at the same derived fields. The last test covers the free functions that convert
// between speeds and step lengths.
class Params : public ::testing::Test, public PlugFixture {};

TEST_F(Params, FreshInstanceHasTheLayoutValues) {
  const int32_t expected[kNumParams] = {0, 179, 0, 66, 0, 0, 0, 32950, 0, 0};
  for (int i = 0; i < kNumParams; ++i) EXPECT_EQ(Plug->Params[i], expected[i]) << i;
  EXPECT_TRUE(Plug->Mute);
  EXPECT_FALSE(Plug->Ramp);
  EXPECT_TRUE(Plug->EditorHidden);
  // The initial 179 gives 65542, slightly above 65536, yet the hint for it still reads 100%.
  EXPECT_EQ(Plug->AmountInt[0], 65542);
  EXPECT_EQ(Plug->AmountInt[1], 0);
  EXPECT_EQ(Plug->TensionSign[0], 0);
  // Comparing addresses shows that the table is used in place, so the host's tables must outlive
  // the instance.
  EXPECT_EQ(Plug->LFOTable.Get(), H.Tables[0].data());
  EXPECT_NEAR(Plug->DecayPerTick, 0.0229, 0.0001);
}

TEST_F(Params, ConstructionTalksToTheHostInOrder) {
  ASSERT_GE(H.Requests.size(), 5u);
  EXPECT_EQ(H.Requests.front(), 13);
  EXPECT_EQ(H.Requests.back(), 33);
  // Comparing the whole list fixes the number of requests as well as their order, so an extra or
  // repeated request fails here too.
  EXPECT_EQ(std::vector<int32_t>(H.Requests.begin(), H.Requests.end()),
            (std::vector<int32_t>{13, 46, 71, 29, 33}));
  EXPECT_EQ(Plug->HostText(), u"host text");
  EXPECT_EQ(PlugHelper()->MainWindow, 0x4242u);
  EXPECT_TRUE(H.Hints.empty()) << "construction shows no hint";
}

TEST_F(Params, PositionMappingOntoTheControlRange) {
  // The expected values lie on a straight line between the control's ends. Peak tension runs from
  // -128 to 128, so position 16384, a quarter of the way, gives -128 + 64 = -64. The phase ends at
  // 65535, so the full position lands one below 65536.
  struct Case {
    int32_t Index, Position, Expected;
  } cases[] = {{piLFOSpeed, 0, 200},      {piLFOSpeed, 65536, 65536}, {piPeakAmount, 32768, 0},
               {piPeakAmount, 0, -256},   {piPeakAmount, 65536, 256}, {piLFOShape, 32768, 2},
               {piPeakTension, 16384, -64}, {piLFOPhase, 65536, 65535}};
  for (const Case& c : cases) {
    EXPECT_EQ(Plug->ProcessParam(c.Index, c.Position, ppStore | ppMapPosition), c.Expected) << c.Index;
    EXPECT_EQ(Plug->Params[c.Index], c.Expected);
  }
}

TEST_F(Params, FlagsReadStoreAndLeaveAlone) {
  EXPECT_EQ(Plug->ProcessParam(piPeakDecay, 99, 0), 99);             // nothing: value passes through
  EXPECT_EQ(Plug->Params[piPeakDecay], 66);
  EXPECT_EQ(Plug->ProcessParam(piPeakDecay, 99, ppReadStored), 66);  // replaced by the stored value
  // With both flags the store comes before the read; the other way round this would answer the old
  // 66.
  EXPECT_EQ(Plug->ProcessParam(piPeakDecay, 99, ppStore | ppReadStored), 99);
  EXPECT_EQ(Plug->Params[piPeakDecay], 99);
  // Index 10 is the first one past the table. An index outside it must return the value unchanged
  // even when all five flags are set.
  for (int32_t bad : {-1, 10, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(Plug->ProcessParam(bad, 1234, ppStore | ppReadStored | ppShowHint | ppSetControl | ppMapPosition), 1234);
  }
  EXPECT_TRUE(H.Hints.empty());
}

TEST_F(Params, SetControlFlagMovesTheControlClamped) {
  TParamControl* c = Plug->Editor()->ParamControl(piLFOSpeed);
  Plug->ProcessParam(piLFOSpeed, 1000, ppSetControl);
  EXPECT_EQ(c->Value(), 1000);
  EXPECT_EQ(Plug->Params[piLFOSpeed], 32950) << "ppSetControl alone does not store";
  // 200 is the low end of the speed control, so 5 is raised to it.
  Plug->ProcessParam(piLFOSpeed, 5, ppSetControl);
  EXPECT_EQ(c->Value(), 200);
}

TEST_F(Params, HintTexts) {
  // Percentages round to the nearest whole number: 327 of 65536 is 0.499% and shows 0%, while 328
  // is 0.5005% and shows 1%. Speed texts are steps and 48ths of a step, so 32950, which is 768 of
  // those, reads 768 / 48 = 16:00. The amount and speed rows also store, so their text belongs to
  // the new value.
  struct Case {
    int32_t Index, Value, Flags;
    const char* Text;  // null: no hint
  } cases[] = {
      {piPeakBase, 65536, ppShowHint, "100%"},
      {piLFOBase, 32768, ppShowHint, "50%"},
      {piPeakTension, -64, ppShowHint, "-50%"},
      {piLFOTension, 128, ppShowHint, "100%"},
      {piPeakAmount, 179, ppStore | ppShowHint, "100%"},
      {piPeakAmount, 256, ppStore | ppShowHint, "200%"},
      {piPeakAmount, -256, ppStore | ppShowHint, "-200%"},
      {piLFOAmount, 256, ppStore | ppShowHint, "100%"},
      {piLFOSpeed, 32950, ppStore | ppShowHint, "16:00"},
      {piLFOSpeed, 200, ppStore | ppShowHint, "0:01"},
      {piLFOSpeed, 65536, ppStore | ppShowHint, "512:00"},
      {piPeakDecay, 50, ppShowHint, nullptr},
      {piLFOShape, 2, ppShowHint, nullptr},
      {piLFOPhase, 100, ppShowHint, nullptr},
      {piPeakBase, 1, ppShowHint, "0%"},
      {piPeakBase, 327, ppShowHint, "0%"},
      {piPeakBase, 328, ppShowHint, "1%"},
  };
  for (const Case& c : cases) {
    // Hints pile up in the fake host, so clearing them ties the count of one to the current case.
    H.Hints.clear();
    Plug->ProcessParam(c.Index, c.Value, c.Flags);
    if (c.Text) {
      ASSERT_EQ(H.Hints.size(), 1u) << c.Index << " " << c.Value;
      EXPECT_EQ(H.Hints[0], c.Text) << c.Index << " " << c.Value;
    } else {
      EXPECT_TRUE(H.Hints.empty()) << c.Index;
    }
  }
}

TEST_F(Params, SectionAmountsAndTension) {
  Plug->ProcessParam(piPeakAmount, 256, ppStore);
  EXPECT_EQ(Plug->AmountInt[0], 131072);
  Plug->ProcessParam(piLFOAmount, -256, ppStore);
  EXPECT_EQ(Plug->AmountInt[1], -65536);
  EXPECT_EQ(Plug->TensionSign[1], 0);
  // Tension 0 returns the level as it is, in 0..1, so the amount needs no scaling.
  EXPECT_FLOAT_EQ(Plug->Amount[1], -65536.0f) << "tension 0 leaves the amount unnormalised";

  int locks = H.Locks;
  // The lowest tension gives sign -1 and coefficient 100.
  Plug->ProcessParam(piLFOTension, -128, ppStore);
  EXPECT_EQ(H.Locks, locks + 1) << "a section changes under the host's lock";
  EXPECT_EQ(H.MaxLockDepth, 1) << "locks are never nested";
  EXPECT_EQ(Plug->TensionSign[1], -1);
  EXPECT_FLOAT_EQ(Plug->TensionCoef[1], 100.0f);
  // A tensioned curve reaches the coefficient, 100, at full level rather than 1. Dividing the
  // amount by it, -65536 / 100, makes a full level still come out at the full amount.
  EXPECT_FLOAT_EQ(Plug->Amount[1], -655.36f);
  EXPECT_EQ(Plug->AmountInt[1], -65536) << "the value text keeps the unnormalised amount";

  Plug->ProcessParam(piLFOTension, 0, ppStore);
  EXPECT_EQ(Plug->TensionSign[1], 0);
  // The old coefficient has no effect at sign 0, because ApplyTension then returns its input.
  EXPECT_FLOAT_EQ(Plug->TensionCoef[1], 100.0f) << "an untensioned section keeps the old coefficient";
}

TEST_F(Params, LFOSpeedPeriods) {
  // At 96 ticks per beat a step is 24 ticks. The increment is 2^32 div the
  // period in ticks, worked out by hand from the speed curve:
  //   speed 200:   1001^(200/65536) - 1 = 0.0213, 24 * 0.0213 / 48 * 24.576 = 0.26 ticks, raised to 3
  //   speed 65536: 1001 - 1 = 1000, 24 * 1000 / 48 * 24.576 = 12288 ticks (128 beats)
  //   speed 32950: 31.2515, 384.02 ticks, rounded to 384 (16 steps)
  //   "Random" lasts a period per table entry: 12288 * 16384 = 201326592 ticks
  struct Case {
    int32_t Speed, Shape;
    uint32_t Increment;
  } cases[] = {
      {200, 0, 1431655765u},    // 4294967296 / 3
      {65536, 0, 349525u},      // 4294967296 / 12288 = 349525.33
      {65536, 4, 21u},          // 4294967296 / 201326592 = 21.33
      {32950, 0, 11184810u},    // 4294967296 / 384 = 11184810.67
      // The period is rounded before "Random" stretches it: 0.26 rounds to 0
      // ticks, 0 * 16384 is still 0, raised to 3 (not 0.26 * 16384 = 4290).
      {200, 4, 1431655765u},
  };
  // Both parameters feed the increment, so it is read after the second store. The division drops
  // its remainder: 12288 ticks of 349525 add up to 4096 short of a full 2^32 cycle.
  for (const Case& c : cases) {
    Plug->ProcessParam(piLFOShape, c.Shape, ppStore);
    Plug->ProcessParam(piLFOSpeed, c.Speed, ppStore);
    EXPECT_EQ(Plug->LFOIncrement, c.Increment) << c.Speed << "/" << c.Shape;
  }
  Plug->ProcessParam(piLFOShape, 0, ppStore);
  Plug->ProcessParam(piLFOSpeed, 200, ppStore);
  EXPECT_EQ(Plug->LFOIncrement, 1431655765u) << "the period never drops below 3 ticks";
}

TEST_F(Params, ShapeSelectsTheHostTableAndClampsStrays) {
  // The mapping is not one to one: shape 4 takes table 5, and table 4 is not reached by any case.
  // Larger values stay at table 5 and negative ones go to table 0, so a stray value cannot index
  // outside the tables.
  struct Case {
    int32_t Shape, Table;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 5}, {99, 5}, {-1, 0}, {INT32_MIN, 0}};
  for (const Case& c : cases) {
    Plug->ProcessParam(piLFOShape, c.Shape, ppStore);
    EXPECT_EQ(Plug->LFOTable.Get(), H.Tables[c.Table].data()) << c.Shape;
  }
}

TEST_F(Params, DecayFollowsPPQ) {
  TTimeInfo record;
  record.PPQ = 48;
  Plug->HandleRequest(prTimeInfo, 0, reinterpret_cast<intptr>(&record));
  EXPECT_EQ(Plug->PPQ, 48);
  // Half as many ticks per beat means that each tick must take off twice as much for the meter to
  // fall at the same speed. The ticks per history record halve for the same reason.
  EXPECT_NEAR(Plug->DecayPerTick, 2 * 0.0229, 0.0002);
  EXPECT_EQ(Plug->TicksPerEntry, 1);
  record.PPQ = 0;
  Plug->HandleRequest(prTimeInfo, 0, reinterpret_cast<intptr>(&record));
  EXPECT_EQ(Plug->PPQ, 48) << "a PPQ of 0 is ignored";
  Plug->HandleRequest(prTimeInfo, 0, 0);
  EXPECT_EQ(Plug->PPQ, 48) << "a missing record is ignored";
}

TEST_F(Params, PhaseFollowsTheSongPosition) {
  H.SongPosition = 10;
  Plug->ProcessParam(piLFOPhase, 3, ppStore);
  EXPECT_EQ(Plug->LFOPhase, 0u) << "no following yet";
  Plug->HandleRequest(prFollowPosition, 0, 1);
  // The phase is rebuilt from the position rather than accumulated. At the initial speed this is
  // 10 * 11184810 + 196608 = 112044708. The unsigned arithmetic wraps at 2^32, which is one LFO
  // cycle.
  EXPECT_EQ(Plug->LFOPhase, 10u * Plug->LFOIncrement + 3u * 65536u);
  H.SongPosition = 20;
  Plug->HandleRequest(prPositionChanged, 0, 0);
  EXPECT_EQ(Plug->LFOPhase, 20u * Plug->LFOIncrement + 3u * 65536u);
  Plug->HandleRequest(prFollowPosition, 0, 0);
  H.SongPosition = 30;
  Plug->HandleRequest(prPlayStateChanged, 0, 0);
  // With following switched off, a play state change leaves the phase computed for position 20,
  // although the song is now at 30.
  EXPECT_EQ(Plug->LFOPhase, 20u * Plug->LFOIncrement + 3u * 65536u);
}

TEST(LFOSteps, MenuPeriodsAndTheirInverse) {
  struct Case {
    int32_t Steps48, Speed;
  } cases[] = {{24, 6463},    {48, 10272},   {96, 15087},   {144, 18266},  {192, 20643},
               {384, 26664},  {768, 32950},  {1536, 39376}, {3072, 45877}, {6144, 52414}};
  // Both directions are checked because rounding in either one could make a menu entry come back
  // as a neighbouring period.
  for (const Case& c : cases) {
    EXPECT_EQ(StepsToLFOSpeed(c.Steps48), c.Speed) << c.Steps48;
    EXPECT_EQ(LFOSpeedToSteps(c.Speed), c.Steps48) << c.Speed;
  }
  // This conversion has no lower limit of its own; the floor of 3 ticks applies when the increment
  // is computed.
  EXPECT_EQ(LFOSpeedToSteps(0), 0);
  EXPECT_EQ(LFOSpeedToSteps(200), 1);
  EXPECT_EQ(LFOSpeedToSteps(65536), 24576);
  EXPECT_EQ(StepsText(48), u"1:00");
  EXPECT_EQ(StepsText(24), u"0:24");
  // 100 is two whole steps of 48 with 4 left over, padded to two digits.
  EXPECT_EQ(StepsText(100), u"2:04");
}
