// The meter history ring: recording, wrapping and re-layout.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "engine/HeadlessEditor.h"

using namespace kp::test;

// Drives the meter history, a ring of min/max records, through ticks and re-layouts. The fixture
// supplies a fresh plug on a fake host. Recording needs a shown editor, so tests that expect
// records call Show first. Tick then writes into the record at HistoryPos and moves on after
// TicksPerEntry ticks, while ResizeHistory rebuilds the ring from the editor's scale and meter
// width, moving the current record to index 0.
class History : public ::testing::Test, public PlugFixture {
 protected:
  THeadlessEditor* Ed() { return static_cast<THeadlessEditor*>(Plug->Editor()); }
  void Show() { Plug->HandleRequest(prEditorParent, 0, 0x777); }
};

TEST_F(History, LaidOutForTheGraphWidth) {
  EXPECT_EQ(Plug->HistoryLength, 493 + 16);
  EXPECT_EQ(Plug->TicksPerEntry, 2);
  EXPECT_EQ(Plug->HistoryPos, 0);
  for (int i = 0; i < Plug->HistoryLength; ++i) ASSERT_TRUE(Plug->History[i].IsEmpty()) << i;
  Ed()->SetScale(2.0f);
  Plug->ResizeHistory();
  EXPECT_EQ(Plug->TicksPerEntry, 1) << "one tick per column at scale 2";
}

TEST_F(History, NothingIsRecordedWhileHiddenOrSuspended) {
  Plug->Tick();
  EXPECT_TRUE(Plug->History[0].IsEmpty());
  EXPECT_FALSE(Plug->MeterDirty);
  Show();
  Plug->HandleRequest(prMeterFlags, 0, mfSuspended);
  Plug->Tick();
  EXPECT_TRUE(Plug->History[0].IsEmpty());
  Plug->HandleRequest(prMeterFlags, 0, 0);
  Plug->Tick();
  EXPECT_FALSE(Plug->History[0].IsEmpty());
  EXPECT_TRUE(Plug->MeterDirty);
}

TEST_F(History, RecordsCollectTicksThenMoveOnAndWrap) {
  Show();
  // Both stores must come before the tick, which samples the outputs as they stand: base 32768 of
  // 65536 is the 0.5 expected below.
  Plug->ProcessParam(piPeakAmount, 0, ppStore);      // no Peak amount: the output is the base
  Plug->ProcessParam(piPeakBase, 32768, ppStore);  // Peak output 0.5
  H.SongPosition = 5;
  Plug->PeakLevel = 0.75f;
  Plug->Tick();
  const THMinMax& e = Plug->History[0];
  EXPECT_FLOAT_EQ(e.Max[0], 0.75f);
  EXPECT_FLOAT_EQ(e.Min[1], 0.5f);
  EXPECT_FLOAT_EQ(e.Max[3], 0.5f);
  EXPECT_EQ(e.Position, 5);
  EXPECT_EQ(Plug->HistoryPos, 0);
  Plug->Tick();
  EXPECT_EQ(Plug->HistoryPos, 1) << "two ticks fill a record";
  EXPECT_TRUE(Plug->History[1].IsEmpty());
  // The second tick saw the level after one decay step, so the minimum drops while the maximum
  // stays at 0.75.
  EXPECT_FLOAT_EQ(Plug->History[0].Min[0], 0.75f - Plug->DecayPerTick);
  // One record is already done, so 508 more at two ticks each bring the position from 1 to 509,
  // which wraps to 0. Entering a record clears it, hence the empty record 0.
  for (int i = 0; i < 2 * (Plug->HistoryLength - 1); ++i) Plug->Tick();
  EXPECT_EQ(Plug->HistoryPos, 0) << "the ring wraps at its end";
  EXPECT_TRUE(Plug->History[0].IsEmpty());
}

TEST_F(History, FrozenGraphKeepsTheHistoryButStillRepaints) {
  Show();
  Ed()->Live = false;
  Plug->ProcessParam(piPeakBase, 1000, ppStore);
  Plug->Tick();
  EXPECT_TRUE(Plug->History[0].IsEmpty());
  EXPECT_EQ(Plug->SumLevel, 0.0f);
  EXPECT_TRUE(Plug->MeterDirty);
  Plug->EditorIdle();
  EXPECT_FALSE(Plug->MeterDirty);
  EXPECT_EQ(Ed()->Invalidations, 1);
  Plug->EditorIdle();
  EXPECT_EQ(Ed()->Invalidations, 1) << "only a dirty graph is invalidated";
}

// Marks record k with position k so moves can be followed.
static void Stamp(TTestPlug* p) {
  // No tick may run between stamping and checking, because recording overwrites Position with the
  // song position.
  for (int i = 0; i < p->HistoryLength; ++i) p->History[i].Position = i;
}

TEST_F(History, GrowingKeepsEveryRecordNewestFirst) {
  Ed()->SetScale(1.0f);
  Ed()->FMeterWidth = 4;  // 20 records
  Plug->ResizeHistory();
  Stamp(Plug);
  Plug->HistoryPos = 5;
  Ed()->FMeterWidth = 14;  // 30 records
  Plug->ResizeHistory();
  ASSERT_EQ(Plug->HistoryLength, 30);
  EXPECT_EQ(Plug->HistoryPos, 0);
  EXPECT_EQ(Plug->TickCountdown, Plug->TicksPerEntry);
  // New index 0 holds old 5, then from the end backwards old 4, 3, ... 0, 19, ..., 6.
  EXPECT_EQ(Plug->History[0].Position, 5);
  // Adding 20 keeps the left side of % from going negative: k = 6 gives 19, and k = 19 gives 6 at
  // index 11, just above the empty gap.
  for (int k = 1; k < 20; ++k) EXPECT_EQ(Plug->History[30 - k].Position, (5 - k + 20) % 20) << k;
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(Plug->History[i].IsEmpty()) << i;
}

TEST_F(History, ShrinkingKeepsTheNewest) {
  Ed()->FMeterWidth = 14;  // 30
  Plug->ResizeHistory();
  Stamp(Plug);
  Plug->HistoryPos = 2;
  int locks = H.Locks;
  Ed()->FMeterWidth = -6;  // 10
  Plug->ResizeHistory();
  EXPECT_EQ(H.Locks, locks + 1);
  ASSERT_EQ(Plug->HistoryLength, 10);
  EXPECT_EQ(Plug->History[0].Position, 2);
  // Reading backwards from the end gives 1, 0, 29 down to 23; old records 3 to 22 are dropped as
  // the oldest.
  const int32_t expected[10] = {2, 23, 24, 25, 26, 27, 28, 29, 0, 1};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Plug->History[i].Position, expected[i]) << i;
}
