// The tick: controller values, the change filter, ramping, decay.
#include <gtest/gtest.h>

#include "FakeHost.h"

using namespace kp::test;

// Runs single ticks and checks the controller calls that reach the host. A tick computes the Peak
// and LFO outputs from base, amount and level, and reports the clamped sum as controller 0, Peak
// as 1 and LFO as 2. A value goes out when it differs from the last one sent, and with Ramp on it
// approaches its target in steps. prResetOutputs forgets the sent values and clears the peak
// level, so tests that need a level set it after that request.
class Tick : public ::testing::Test, public PlugFixture {
 protected:
  // Stores a parameter the way the host does.
  void Set(int32_t i, int32_t v) { Plug->ProcessParam(i, v, ppStore); }
  // Earlier calls are cleared first, so the result holds what these ticks sent, in the order sent.
  std::vector<ControllerCall> Run(int ticks) {
    H.Controllers.clear();
    for (int i = 0; i < ticks; ++i) Plug->Tick();
    return H.Controllers;
  }
};

TEST_F(Tick, SilenceFromAFreshInstanceNeverCallsTheHost) {
  Set(piLFOAmount, 0);  // LFO amount 0 (initial)
  EXPECT_TRUE(Run(50).empty());
}

TEST_F(Tick, ClampedBaseIsSentOnceOnly) {
  Set(piPeakBase, 65536);
  auto calls = Run(1);
  // Controller 2 is missing because the LFO output is still 0, the value it already had.
  EXPECT_EQ(calls, (std::vector<ControllerCall>{{0, 65536}, {1, 65536}}));
  EXPECT_TRUE(Run(20).empty());
}

TEST_F(Tick, RampMovesOneEighthPerTick) {
  Plug->Ramp = true;
  Set(piPeakBase, 65536);
  std::vector<int32_t> peak;
  for (int i = 0; i < 10; ++i)
    for (auto c : Run(1))
      if (c.Index == 1) peak.push_back(c.Value);
  // A step is 65536 / 8 = 8192, so the target is reached on the eighth tick and the last two send
  // nothing.
  EXPECT_EQ(peak, (std::vector<int32_t>{8192, 16384, 24576, 32768, 40960, 49152, 57344, 65536}));
}

TEST_F(Tick, RequestTwoResendsEverythingAndRampsFromMinusOne) {
  Set(piPeakBase, 1000);
  Run(1);
  Plug->PeakLevel = 0.5f;
  Plug->HandleRequest(prResetOutputs, 0, 0);
  EXPECT_EQ(Plug->PeakLevel, 0.0f);
  EXPECT_EQ(Run(1), (std::vector<ControllerCall>{{0, 1000}, {1, 1000}, {2, 0}}));
  Plug->Ramp = true;
  Set(piPeakBase, 65536);
  Plug->HandleRequest(prResetOutputs, 0, 0);
  // The reset leaves -1 as the last value, so eight steps reach -1 + 65536 = 65535 and a ninth is
  // needed for the final 1.
  int ticks = 0;
  while (ticks < 20) {
    ++ticks;
    bool done = false;
    for (auto c : Run(1)) done |= c.Index == 1 && c.Value == 65536;
    if (done) break;
  }
  EXPECT_EQ(ticks, 9) << "from -1 a full jump takes nine ramp steps";
}

TEST_F(Tick, PeakFollowerShapesScalesAndDecays) {
  Set(piPeakAmount, 256);  // amount 200 %
  Plug->PeakLevel = 0.25f;
  auto calls = Run(1);
  // 0.25 * 131072 = 32768; LFO amount 0 contributes nothing.
  EXPECT_EQ(calls, (std::vector<ControllerCall>{{0, 32768}, {1, 32768}}));
  float decay = Plug->DecayPerTick;
  // The decay is applied after the outputs are computed, which is why the call above used the full
  // 0.25.
  EXPECT_FLOAT_EQ(Plug->PeakLevel, 0.25f - decay);
  Plug->PeakLevel = decay / 2;
  Run(1);
  EXPECT_EQ(Plug->PeakLevel, 0.0f) << "never negative";
}

TEST_F(Tick, FullScaleReachesTheFullAmountWhateverTheTension) {
  for (int32_t tension : {-128, -64, -1, 0, 1, 50, 128}) {
    Set(piPeakAmount, 100);
    Set(piPeakTension, tension);
    // Without the reset, a tension giving the same output as the one before would send nothing and
    // the size check below would fail.
    Plug->HandleRequest(prResetOutputs, 0, 0);
    Plug->PeakLevel = 1.0f;
    auto calls = Run(1);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_NEAR(calls[1].Value, Plug->AmountInt[0], 1) << tension;
  }
}

TEST_F(Tick, HugeProductsClampInsteadOfWrapping) {
  // Base plus product goes far beyond 32 bits here; wrapping would flip the sign and clamp to the
  // wrong end. With the LFO at 0, the sum must equal the Peak output.
  struct Case {
    int32_t Base, Amount;
    float Peak;
    int32_t Expected;
  } cases[] = {{1, INT32_MAX, 0.5f, 65536},  {-5, -INT32_MAX, 0.5f, 0}, {1000, 179, 1e15f, 65536},
               {INT32_MAX, 256, 1.0f, 65536}, {INT32_MIN, 256, 1.0f, 0}};
  for (const Case& c : cases) {
    Set(piPeakBase, c.Base);
    Set(piPeakAmount, c.Amount);
    Plug->HandleRequest(prResetOutputs, 0, 0);
    Plug->PeakLevel = c.Peak;
    auto calls = Run(1);
    ASSERT_EQ(calls.size(), 3u) << c.Base << "/" << c.Amount;
    EXPECT_EQ(calls[0].Value, c.Expected) << c.Base << "/" << c.Amount;
    EXPECT_EQ(calls[1].Value, c.Expected) << c.Base << "/" << c.Amount;
  }
}

TEST(TensionCurve, WorkedValues) {
  // The results fit 101^x - 1 for sign -1 and its mirror 101 - 101^(1-x) for sign 1: at 0.5, with
  // a root of 10.05, that gives 9.05 and 90.95. Both run from 0 to 100.
  EXPECT_NEAR(TTestPlug::ApplyTension(0.5f, 1, 100.0f), 90.95, 0.01);
  EXPECT_NEAR(TTestPlug::ApplyTension(0.5f, -1, 100.0f), 9.05, 0.01);
  EXPECT_EQ(TTestPlug::ApplyTension(0.37f, 0, 100.0f), 0.37f);
  for (int sign : {-1, 1}) {
    EXPECT_FLOAT_EQ(TTestPlug::ApplyTension(0.0f, sign, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(TTestPlug::ApplyTension(1.0f, sign, 100.0f), 100.0f);
  }
}

TEST_F(Tick, LFOPhaseWrapsAndReadsTheTopBits) {
  Set(piLFOAmount, 256);  // LFO amount 100 %
  Set(piLFOShape, 3);    // saw: table value rises with the index
  // Storing a parameter recomputes the increment, so it is overridden after the stores. The tick
  // reads the table before advancing the phase: the first reads entry 16383, the second entry 0.
  Plug->LFOIncrement = 1u;
  Plug->LFOPhase = 0xFFFFFFFFu;
  Plug->HandleRequest(prResetOutputs, 0, 0);
  auto first = Run(1);
  EXPECT_EQ(Plug->LFOPhase, 0u);
  auto second = Run(1);
  ASSERT_EQ(first.size(), 3u);
  // Entry 16383 of the saw is just below 1, entry 0 is -1, so the LFO output
  // falls from the top of the range to 0.
  EXPECT_EQ(first[2].Value, 65536 - 4);
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.back(), (ControllerCall{2, 0}));
}

TEST_F(Tick, SumIsClampedOnceAfterAdding) {
  Set(piPeakBase, 40000);
  Set(piLFOBase, 40000);
  auto calls = Run(1);
  EXPECT_EQ(calls, (std::vector<ControllerCall>{{0, 65536}, {1, 40000}, {2, 40000}}));
  Set(piPeakAmount, -256);  // inverted peak
  Plug->PeakLevel = 1.0f;
  calls = Run(1);
  // Peak 40000 - 131072 plus LFO 40000 is -51072: the sum clamps to 0. Had the
  // Peak part been clamped first, the sum would read 40000.
  EXPECT_EQ(calls[0], (ControllerCall{0, 0}));
  EXPECT_EQ(calls[1], (ControllerCall{1, 0}));
}
