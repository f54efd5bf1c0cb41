// The shared animation clock, driven by a fake time source.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "fontvault/AnimClockObject.h"
#include "fontvault/AnimClockThreadPlatform.h"

namespace {

// Registers callbacks on an animation clock whose time is a plain variable, so frames are counted
// without waiting. A registration is a pair of function and object. The test moves the time
// forward and calls Tick on the core, which works out the frames due and runs the pairs. Recorder
// is the object handed to the callbacks: it counts calls, notes the frames due and can tell Step
// to change the registrations in the middle of a tick.
struct Recorder {
  QFV_AnimClock* Clock = nullptr;
  int Calls = 0;
  std::vector<int> Due;
  bool RemoveSelf = false, RemoveObjectSelf = false;
  void* AddOther = nullptr;
};

void QFV_CALL Step(void* obj) {
  auto* r = static_cast<Recorder*>(obj);
  ++r->Calls;
  // FramesDue has to be read inside the callback, because outside a tick it answers 1.
  r->Due.push_back(r->Clock->Ops->FramesDue(r->Clock));
  if (r->RemoveSelf) {
    EXPECT_EQ(r->Clock->Ops->Remove(r->Clock, Step, r), 1);
  }
  if (r->RemoveObjectSelf) {
    EXPECT_EQ(r->Clock->Ops->RemoveObject(r->Clock, r), 1);
  }
  if (r->AddOther) r->Clock->Ops->Add(r->Clock, Step, r->AddOther);
}
// A second function lets one object take part in two different pairs.
void QFV_CALL Other(void* obj) { ++static_cast<Recorder*>(obj)->Calls; }

class AnimClockTest : public ::testing::Test {
 protected:
  // The time is in microseconds. It is declared before the clock, whose time source reads it, and
  // the members after the clock refer to it, so the order of these declarations matters.
  int64_t now = 1000000;
  qfv::AnimClockObject clock{[this] { return now; }};
  QFV_AnimClock* c = &clock;
  qfv::AnimClockCore& core = clock.Core;
  void Advance(int ms) { now += int64_t(ms) * 1000; }
};

TEST_F(AnimClockTest, AddAnswersZeroOneOrTwo) {
  Recorder r;
  r.Clock = c;
  // 0 refuses a missing function, 1 reports a new pair and 2 one already present. A null object is
  // a valid half of a pair.
  EXPECT_EQ(c->Ops->Add(c, nullptr, &r), 0);
  EXPECT_EQ(c->Ops->Add(c, Step, &r), 1);
  EXPECT_EQ(c->Ops->Add(c, Step, &r), 2);
  EXPECT_EQ(c->Ops->Add(c, Other, &r), 1);
  EXPECT_EQ(c->Ops->Add(c, Step, nullptr), 1);
  EXPECT_TRUE(core.Active());
}

TEST_F(AnimClockTest, FramesDueCountsWholePeriodsOfTheFakeClock) {
  Recorder r;
  r.Clock = c;
  c->Ops->SetFramePeriod(c, 10);
  EXPECT_EQ(c->Ops->FrameTime(c), 10);
  EXPECT_EQ(c->Ops->FramesDue(c), 1) << "outside a tick";
  c->Ops->Add(c, Step, &r);
  // Time short of a period carries over, and a tick slightly early still counts: 7 + 2 = 9 ms runs
  // one frame, and the missing 1 ms comes off the next 35, which leaves 34 and gives 3. After the
  // capped 1000 ms the backlog is dropped, so the next 10 ms give 1 again.
  struct {
    int AdvanceMs, Ran;
  } steps[] = {{5, 0}, {5, 1}, {10, 1}, {7, 0}, {2, 1}, {35, 3}, {1000, QFV_ANIM_MAX_FRAMES_DUE}, {10, 1}};
  std::vector<int> expected;
  for (auto& s : steps) {
    Advance(s.AdvanceMs);
    EXPECT_EQ(core.Tick(), s.Ran) << "after +" << s.AdvanceMs;
    if (s.Ran) expected.push_back(s.Ran);
  }
  EXPECT_EQ(r.Due, expected);
  EXPECT_EQ(c->Ops->FramesDue(c), 1);
}

TEST_F(AnimClockTest, PeriodIsHeldInRange) {
  c->Ops->SetFramePeriod(c, 0);
  EXPECT_EQ(c->Ops->FrameTime(c), 1);
  c->Ops->SetFramePeriod(c, 5000);
  EXPECT_EQ(c->Ops->FrameTime(c), 1000);
}

TEST_F(AnimClockTest, RemoveFromInsideItsOwnCallback) {
  Recorder a, b;
  a.Clock = b.Clock = c;
  a.RemoveSelf = true;
  c->Ops->Add(c, Step, &a);
  c->Ops->Add(c, Step, &b);
  Advance(16);
  EXPECT_EQ(core.Tick(), 1);
  Advance(16);
  EXPECT_EQ(core.Tick(), 1);
  EXPECT_EQ(a.Calls, 1);
  // b is called in both ticks, so a pair removing itself does not make the clock skip the one
  // after it.
  EXPECT_EQ(b.Calls, 2);
  EXPECT_EQ(c->Ops->Remove(c, Step, &a), 0);
  EXPECT_EQ(c->Ops->Add(c, Step, &a), 1) << "a removed pair may be added again";
}

TEST_F(AnimClockTest, ACallbackMayRemoveALaterPairOfTheSameTick) {
  Recorder b;
  b.Clock = c;
  struct Killer {
    QFV_AnimClock* Clock;
    Recorder* Victim;
    static void QFV_CALL Run(void* o) {
      auto* k = static_cast<Killer*>(o);
      k->Clock->Ops->RemoveObject(k->Clock, k->Victim);
    }
  } killer{c, &b};
  // The killer is added first so that it runs before its victim within the same tick.
  c->Ops->Add(c, Killer::Run, &killer);
  c->Ops->Add(c, Step, &b);
  Advance(16);
  EXPECT_EQ(core.Tick(), 1);
  EXPECT_EQ(b.Calls, 0);
}

TEST_F(AnimClockTest, RemoveObjectDropsEveryPairOfThatObject) {
  Recorder a, b;
  a.Clock = b.Clock = c;
  c->Ops->Add(c, Step, &a);
  c->Ops->Add(c, Other, &a);
  c->Ops->Add(c, Step, &b);
  EXPECT_EQ(c->Ops->RemoveObject(c, &a), 1);
  EXPECT_EQ(c->Ops->RemoveObject(c, &a), 0);
  Advance(16);
  core.Tick();
  EXPECT_EQ(a.Calls, 0);
  EXPECT_EQ(b.Calls, 1);
  b.RemoveObjectSelf = true;
  Advance(16);
  core.Tick();
  // The last pair removed itself from inside the tick, and the clock is idle as soon as that tick
  // ends.
  EXPECT_FALSE(core.Active());
  Advance(16);
  EXPECT_EQ(core.Tick(), 0);
  EXPECT_EQ(b.Calls, 2);
}

TEST_F(AnimClockTest, PairsAddedDuringATickStartAtTheNext) {
  Recorder a, b;
  a.Clock = b.Clock = c;
  a.AddOther = &b;
  c->Ops->Add(c, Step, &a);
  Advance(16);
  core.Tick();
  EXPECT_EQ(b.Calls, 0);
  // Clearing this stops a from asking to add b again in the second tick.
  a.AddOther = nullptr;
  Advance(16);
  core.Tick();
  EXPECT_EQ(b.Calls, 1);
}

TEST_F(AnimClockTest, TheTimerRunsOnlyWhilePairsAreRegistered) {
  std::vector<bool> events;
  core.OnActivity = [&](bool on) { events.push_back(on); };
  Recorder r;
  r.Clock = c;
  c->Ops->Add(c, Step, &r);
  c->Ops->Add(c, Other, &r);
  c->Ops->SetFramePeriod(c, 20);  // re-aims the running timer
  c->Ops->Remove(c, Step, &r);
  c->Ops->Remove(c, Other, &r);
  // The three events are the first Add, the period change and the last Remove. The second Add and
  // the first Remove are silent because a pair is registered before and after them.
  EXPECT_EQ(events, (std::vector<bool>{true, true, false}));
  Advance(100);
  EXPECT_EQ(core.Tick(), 0);
  // Restarting counts from the moment of the first new pair.
  c->Ops->Add(c, Step, &r);
  Advance(20);
  // Had the idle 100 ms counted as well, this would be 120 / 20 = 6 frames.
  EXPECT_EQ(core.Tick(), 1);
}

TEST(AnimClockExport, EachThreadGetsItsOwnClock) {
  QFV_AnimClock* a = qfv::sys::ThreadAnimClock();
  EXPECT_EQ(a, qfv::sys::ThreadAnimClock());
  QFV_AnimClock* other = nullptr;
  std::thread t([&] { other = qfv::sys::ThreadAnimClock(); });
  t.join();
  // The second thread has ended by now, so its clock is compared by address and must not be used.
  EXPECT_NE(other, nullptr);
  EXPECT_NE(a, other);
}

}  // namespace
