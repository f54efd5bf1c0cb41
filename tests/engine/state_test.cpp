// Saving and restoring the 42-byte state, including short and damaged ones.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "MemStream.h"
#include "engine/HeadlessEditor.h"

using namespace kp::test;

// Saves and restores an instance through an in-memory stream and compares bytes, parameters and
// derived values. Make builds the expected layout by hand, apart from the code under test: ten
// 32-bit parameters, then one mute byte and one ramp byte. Restore feeds such bytes to
// ExchangeState, optionally in small chunks, and Save collects what it writes. The cases go on to
// truncated data, extreme values and a missing stream.
class State : public ::testing::Test, public PlugFixture {
 protected:
  std::vector<uint8_t> Save(TTestPlug* p) {
    MemStream m;
    p->ExchangeState(&m.Stream, true);
    return m.Data;
  }
  // The default chunk is the largest 32-bit value, which amounts to no limit on how much one read
  // returns.
  void Restore(TTestPlug* p, std::vector<uint8_t> bytes, uint32_t chunk = 0xFFFFFFFFu) {
    MemStream m;
    m.Data = std::move(bytes);
    m.MaxChunk = chunk;
    p->ExchangeState(&m.Stream, false);
  }
  // Values are laid out low byte first whatever the machine's byte order: 179 becomes B3 00 00 00.
  // The cast to unsigned keeps the shift well defined for negative parameters.
  static std::vector<uint8_t> Make(const int32_t (&params)[10], int mute, int ramp) {
    std::vector<uint8_t> b;
    for (int32_t v : params)
      for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * k)));
    b.push_back(static_cast<uint8_t>(mute));
    b.push_back(static_cast<uint8_t>(ramp));
    return b;
  }
};

TEST_F(State, FreshStateBytes) {
  MemStream m;
  Plug->ExchangeState(&m.Stream, true);
  EXPECT_EQ(m.WriteSizes, (std::vector<uint32_t>{kStateParamsSize, kStateSize - kStateParamsSize}));
  EXPECT_EQ(m.Data, Make({0, 179, 0, 66, 0, 0, 0, 32950, 0, 0}, 1, 0));
}

TEST_F(State, RoundTripReproducesParametersSwitchesAndDerivedValues) {
  const int32_t params[10] = {1000, -200, 64, 100, 2000, 128, -32, 40000, 4, 1234};
  // Chunks of 1 and 5 bytes make reads come back short and split a parameter in the middle, so the
  // restore has to keep reading until a block is complete.
  for (uint32_t chunk : {0xFFFFFFFFu, 1u, 5u}) {
    TTestPlug other(1, &H.Host);
    Restore(&other, Make(params, 0, 1), chunk);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(other.Params[i], params[i]) << i;
    EXPECT_FALSE(other.Mute);
    EXPECT_TRUE(other.Ramp);
    auto* ed = static_cast<THeadlessEditor*>(other.Editor());
    EXPECT_FALSE(ed->MuteChecked);
    EXPECT_TRUE(ed->RampChecked);
    EXPECT_EQ(ed->ParamControl(piLFOSpeed)->Value(), 40000) << "controls follow the restore";

    // The same values stored one at a time serve as the reference. Exact comparison of the floats
    // is fine because both instances start from equal inputs.
    for (int i = 0; i < 10; ++i) Plug->ProcessParam(i, params[i], ppStore);
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(other.Amount[s], Plug->Amount[s]);
      EXPECT_EQ(other.AmountInt[s], Plug->AmountInt[s]);
      EXPECT_EQ(other.TensionCoef[s], Plug->TensionCoef[s]);
      EXPECT_EQ(other.TensionSign[s], Plug->TensionSign[s]);
    }
    EXPECT_EQ(other.DecayPerTick, Plug->DecayPerTick);
    EXPECT_EQ(other.LFOIncrement, Plug->LFOIncrement);
    EXPECT_EQ(other.LFOTable.Get(), H.Tables[5].data());
    EXPECT_EQ(Save(&other), Make(params, 0, 1));
  }
}

TEST_F(State, ShortStatesChangeOnlyWhatTheyCarry) {
  const int32_t params[10] = {5, 6, 7, 8, 9, 10, 11, 12000, 1, 13};
  std::vector<uint8_t> full = Make(params, 0, 1);
  // The parameters are taken as a whole block or not at all: 39 bytes change nothing, 40 apply all
  // ten. Each switch then depends on its own byte being present.
  struct Case {
    size_t Length;
    bool ParamsApplied, MuteRead, RampRead;
  } cases[] = {{0, false, false, false},
               {kStateParamsSize - 1, false, false, false},
               {kStateParamsSize, true, false, false},
               {kStateMuteOffset + 1, true, true, false},
               {kStateSize, true, true, true}};
  for (const Case& c : cases) {
    TTestPlug p(1, &H.Host);
    // The saved ramp byte is 1, so starting from false shows whether it was read. Mute works the
    // other way round: it starts true and the saved byte is 0.
    p.Ramp = false;
    Restore(&p, std::vector<uint8_t>(full.begin(), full.begin() + c.Length));
    EXPECT_EQ(p.Params[piLFOSpeed], c.ParamsApplied ? 12000 : 32950) << c.Length;
    EXPECT_EQ(p.Mute, !c.MuteRead) << c.Length;
    EXPECT_EQ(p.Ramp, c.RampRead) << c.Length;
  }
}

TEST_F(State, DamagedValuesAreKeptButNeverIndexOutside) {
  const int32_t params[10] = {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN,
                              INT32_MAX, INT32_MAX, 77, -5};
  Restore(Plug, Make(params, 200, 7));
  EXPECT_EQ(Plug->Params[piLFOShape], 77) << "stored as saved";
  EXPECT_EQ(Plug->LFOTable.Get(), H.Tables[5].data()) << "but the table is clamped";
  EXPECT_TRUE(Plug->Mute);
  // The damaged mute byte, 200, reads as true, so mute is cleared to run the audio path on the
  // extreme parameters as well.
  Plug->Mute = false;
  std::vector<float> in(64, 0.5f), out(64);
  Plug->RenderEffect(in.data(), out.data(), 32);
  for (int i = 0; i < 100; ++i) Plug->Tick();
  for (const ControllerCall& c : H.Controllers) {
    EXPECT_GE(c.Value, 0);
    EXPECT_LE(c.Value, 65536);
  }
}

TEST_F(State, RestoreReadsParametersThenSwitchesAndKeepsTheirBytes) {
  MemStream m;
  m.Data = Make({0, 179, 0, 66, 0, 0, 0, 32950, 0, 0}, 2, 7);
  Plug->ExchangeState(&m.Stream, false);
  EXPECT_EQ(m.ReadSizes, (std::vector<uint32_t>{kStateParamsSize, kStateSize - kStateParamsSize}));
  EXPECT_TRUE(Plug->Mute);
  // A switch is on for any nonzero byte, but the byte itself is kept beside it; saving the plain
  // truth value would turn 2 and 7 into 1.
  EXPECT_TRUE(Plug->Ramp);
  std::vector<uint8_t> saved = Save(Plug);
  EXPECT_EQ(saved[kStateMuteOffset], 2) << "a project saves back the bytes it loaded";
  EXPECT_EQ(saved[kStateRampOffset], 7);
}

TEST_F(State, NullStreamIsIgnored) {
  Plug->ExchangeState(nullptr, false);
  Plug->ExchangeState(nullptr, true);
  EXPECT_EQ(Plug->Params[piPeakAmount], 179);
}
