// TQuickTimer's state rules, tick coalescing, purging and the shared timer,
// over a recording platform: counts and order only, no clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FakeTimerPlatform.h"
#include "controls/base/QuickTimers.h"

using namespace kp;
using kp::test::FakeTimerPlatform;

namespace {

// Exercises the timers without waiting on real time. Tests call the tick functions directly or
// queue ticks by hand on the fake platform, then Pump delivers them to OnTimer, where TickLog
// notes the sender and its Missed count. Missed is read before FreeOnTick deletes anything, since
// the timer freed may be the sender itself. The platform is global state, installed and removed
// around each fixture test, while the due-time and frame-period tables test plain functions that
// need none.
struct TickLog {
  std::vector<std::pair<void*, int32_t>> Calls;  // sender, Missed
  TQuickBaseTimer* FreeOnTick = nullptr;
  void OnTimer(void* Sender) {
    Calls.push_back({Sender, static_cast<TQuickBaseTimer*>(Sender)->Missed});
    if (FreeOnTick) {
      delete FreeOnTick;
      FreeOnTick = nullptr;
    }
  }
};

class Timers : public ::testing::Test {
 protected:
  void SetUp() override { SetQuickTimersPlatform(&P); }
  // Timers declared in a test body are destroyed before this runs, so their stops still reach P.
  void TearDown() override { SetQuickTimersPlatform(nullptr); }
  FakeTimerPlatform P;
  TickLog Log;
};

TEST_F(Timers, NewTimerIsStopped) {
  TQuickTimer T;
  EXPECT_EQ(T.Interval, 100);
  EXPECT_EQ(T.Resolution, -1);
  EXPECT_EQ(T.ActivePeriod, -1);
  EXPECT_FALSE(T.Enabled);
  EXPECT_EQ(T.Handle, nullptr);
  EXPECT_EQ(T.Mode, QT_Normal);
  EXPECT_FALSE(T.NoOverflow);
  EXPECT_TRUE(T.Followers.empty());
  EXPECT_TRUE(P.Creates.empty());
}

TEST_F(Timers, EnabledStartsAndStops) {
  TQuickTimer T;
  // A flag left set would make a coalescing tick believe a message is still waiting, so starting
  // has to clear it.
  T.Posted = 1;
  T.SetEnabled(true);
  EXPECT_TRUE(T.Enabled);
  EXPECT_EQ(T.Posted, 0);
  EXPECT_EQ(T.TimerWindow, P.WindowValue);
  ASSERT_EQ(P.Creates.size(), 1u);
  EXPECT_EQ(P.Creates[0].Timer, &T);
  EXPECT_EQ(P.Creates[0].Due, 100u);
  EXPECT_EQ(P.Creates[0].Period, 100u);
  EXPECT_EQ(P.Creates[0].Kind, FakeTimerPlatform::ckPlain);
  T.SetEnabled(true);  // the current value: nothing
  EXPECT_EQ(P.Creates.size(), 1u);
  void* H = T.Handle;
  T.SetEnabled(false);
  EXPECT_FALSE(T.Enabled);
  EXPECT_EQ(T.Handle, nullptr);
  ASSERT_EQ(P.Deleted.size(), 1u);
  EXPECT_EQ(P.Deleted[0], H);
  T.SetEnabled(false);
  EXPECT_EQ(P.Deleted.size(), 1u);
}

TEST_F(Timers, FailedCreationLeavesItDisabled) {
  P.CreateFails = true;
  TQuickTimer T;
  T.SetEnabled(true);
  EXPECT_FALSE(T.Enabled);
  EXPECT_EQ(T.Handle, nullptr);
}

TEST_F(Timers, DesignTimeReadsEnabledAndRunsNothing) {
  TQuickTimer T;
  T.Designing = true;
  T.SetEnabled(true);
  EXPECT_TRUE(T.Enabled);
  EXPECT_TRUE(P.Creates.empty());
  EXPECT_EQ(T.TimerWindow, 0u);
}

TEST_F(Timers, IntervalRestartsOnlyWhenItChanges) {
  TQuickTimer T;
  T.SetInterval(50);  // stopped: only stored
  EXPECT_TRUE(P.Creates.empty());
  T.SetEnabled(true);
  T.SetInterval(50);  // unchanged: the running period keeps its phase
  EXPECT_EQ(P.Creates.size(), 1u);
  EXPECT_TRUE(P.Deleted.empty());
  T.SetInterval(30);
  ASSERT_EQ(P.Creates.size(), 2u);
  EXPECT_EQ(P.Deleted.size(), 1u);
  EXPECT_EQ(P.Creates[1].Due, 30u);
  EXPECT_EQ(P.Creates[1].Period, 30u);
  EXPECT_TRUE(T.Enabled);
  T.SetInterval(-5);  // never a one-shot or a 49-day period
  EXPECT_EQ(P.Creates.back().Period, 1u);
}

TEST_F(Timers, CallbackKindFollowsOptions) {
  const struct {
    bool NoOverflow;
    TQuickTimerMode Mode;
    int64_t Frequency;
    int32_t FramePeriod;
    FakeTimerPlatform::TCallbackKind Kind;
    // The interval in counter ticks, rounded down: 25 ms at 3579545 per second is 89488.625,
    // stored as 89488. It is 0 in the cases that do not get the video callback.
    int64_t PeriodTicks;
  } Cases[] = {
      {false, QT_Normal, 10000000, 16, FakeTimerPlatform::ckPlain, 0},
      {true, QT_Normal, 10000000, 16, FakeTimerPlatform::ckCoalescing, 0},
      {false, QT_Video, 10000000, 16, FakeTimerPlatform::ckVideo, 250000},
      {true, QT_Video, 3579545, 16, FakeTimerPlatform::ckVideo, 89488},
      // No composition timing: as QT_Normal with the same NoOverflow choice.
      {false, QT_Video, 10000000, -16, FakeTimerPlatform::ckPlain, 0},
      {true, QT_Video, 10000000, -16, FakeTimerPlatform::ckCoalescing, 0},
      {true, QT_Video, 0, 16, FakeTimerPlatform::ckCoalescing, 0},
  };
  for (const auto& C : Cases) {
    P.Frequency = C.Frequency;
    P.FramePeriod = C.FramePeriod;
    TQuickTimer T;
    T.NoOverflow = C.NoOverflow;
    T.Mode = C.Mode;
    T.SetInterval(25);
    T.SetEnabled(true);
    EXPECT_EQ(P.Creates.back().Kind, C.Kind);
    EXPECT_EQ(T.PeriodTicks, C.PeriodTicks);
  }
}

TEST_F(Timers, PlainTicksAreOneMessageEach) {
  TQuickTimer T;
  T.OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  T.SetEnabled(true);
  for (int i = 0; i < 3; ++i) PlainTimerTick(&T);
  EXPECT_EQ(P.Queue.size(), 3u);
  EXPECT_EQ(P.Pump(), 3);
  ASSERT_EQ(Log.Calls.size(), 3u);
  for (const auto& C : Log.Calls) {
    EXPECT_EQ(C.first, &T);
    EXPECT_EQ(C.second, 0);
  }
}

TEST_F(Timers, CoalescingKeepsOneMessageAndCountsTheRest) {
  TQuickTimer T;
  T.NoOverflow = true;
  T.OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  T.SetEnabled(true);
  // The first tick finds Posted clear and queues a message; the other four find it set and only
  // raise PendingCount.
  for (int i = 0; i < 5; ++i) CoalescingTimerTick(&T);
  ASSERT_EQ(P.Queue.size(), 1u);
  EXPECT_EQ(P.Queue[0].LParam, 0);
  EXPECT_EQ(T.PendingCount, 4);
  EXPECT_EQ(P.Pump(), 1);
  EXPECT_EQ(T.Posted, 0);
  EXPECT_EQ(T.Missed, 0);
  CoalescingTimerTick(&T);  // the slow handler is done: the swallowed four travel along
  CoalescingTimerTick(&T);
  ASSERT_EQ(P.Queue.size(), 1u);
  // The first of these two ticks carries the 4 away and restarts the count; the second finds a
  // message waiting and leaves PendingCount at 1.
  EXPECT_EQ(P.Queue[0].LParam, 4);
  P.Pump();
  ASSERT_EQ(Log.Calls.size(), 2u);
  EXPECT_EQ(Log.Calls[0].second, 0);
  EXPECT_EQ(Log.Calls[1].second, 4);
  // Missed holds the count only while the handler runs, so the log has to copy it there.
  EXPECT_EQ(T.Missed, 0);
  EXPECT_EQ(T.PendingCount, 1);
}

TEST_F(Timers, FollowersGetCoalescedTicksLastFirst) {
  TQuickTimer Leader, A, B;
  Leader.NoOverflow = true;
  Leader.Followers = {&A, &B};
  Leader.SetEnabled(true);
  B.Posted = 1;  // B already has one waiting
  CoalescingTimerTick(&Leader);
  ASSERT_EQ(P.Queue.size(), 2u);
  EXPECT_EQ(P.Queue[0].WParam, reinterpret_cast<uintptr_t>(&Leader));
  EXPECT_EQ(P.Queue[1].WParam, reinterpret_cast<uintptr_t>(&A));
  EXPECT_EQ(B.PendingCount, 1);
  // Nothing is pumped here, so the flags are cleared by hand to let the second round post for all
  // three.
  B.Posted = 0;
  Leader.Posted = 0;
  A.Posted = 0;
  CoalescingTimerTick(&Leader);
  // Two old messages plus three new: the leader at index 2, then B with the one tick it missed,
  // then A.
  ASSERT_EQ(P.Queue.size(), 5u);
  EXPECT_EQ(P.Queue[3].WParam, reinterpret_cast<uintptr_t>(&B));
  EXPECT_EQ(P.Queue[3].LParam, 1);
  EXPECT_EQ(P.Queue[4].WParam, reinterpret_cast<uintptr_t>(&A));
}

TEST_F(Timers, StopPurgesOnlyItsOwnTicksAndKeepsAQuitRequest) {
  TQuickTimer A, B, C;
  A.OnTimer = B.OnTimer = C.OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  A.SetEnabled(true);
  B.SetEnabled(true);
  C.SetEnabled(true);
  P.PostTick(P.WindowValue, &A, 0);
  P.PostTick(P.WindowValue, &B, 1);
  P.PostTick(P.WindowValue, &A, 2);
  P.PostTick(P.WindowValue, &C, 3);
  P.PostQuit(7);
  // Set by hand to show that stopping resets it, so a restarted timer is not held back by a
  // message that was purged.
  A.Posted = 1;
  A.SetEnabled(false);
  EXPECT_EQ(A.Posted, 0);
  ASSERT_EQ(P.Queue.size(), 3u);
  EXPECT_EQ(P.Queue[0].WParam, reinterpret_cast<uintptr_t>(&B));
  EXPECT_EQ(P.Queue[0].LParam, 1);
  EXPECT_EQ(P.Queue[1].WParam, reinterpret_cast<uintptr_t>(&C));
  EXPECT_TRUE(P.Queue[2].Quit);
  EXPECT_EQ(P.Queue[2].WParam, 7u);
  P.Pump();
  ASSERT_EQ(Log.Calls.size(), 2u);
  EXPECT_EQ(Log.Calls[0].first, &B);
  EXPECT_EQ(Log.Calls[0].second, 1);
  EXPECT_EQ(Log.Calls[1].first, &C);
}

TEST_F(Timers, PurgeFilter) {
  TQuickTimer A;
  const uintptr_t a = reinterpret_cast<uintptr_t>(&A);
  std::vector<TQueuedTick> In = {{false, a, 0}, {false, 9, 1}, {true, 3, 0}, {false, 8, 2}, {false, a, 5}};
  bool Quit = false;
  int32_t Code = -1;
  // Both ticks carrying A's address go, the rest keep their order, and the quit entry is taken out
  // of the list and reported through Quit and Code.
  auto Out = FilterPurgedTicks(In, &A, Quit, Code);
  ASSERT_EQ(Out.size(), 2u);
  EXPECT_EQ(Out[0].WParam, 9u);
  EXPECT_EQ(Out[1].WParam, 8u);
  EXPECT_TRUE(Quit);
  EXPECT_EQ(Code, 3);
  // Quit is still true from the call before, so this also proves that the filter resets it.
  Out = FilterPurgedTicks({{false, a, 0}}, &A, Quit, Code);
  EXPECT_TRUE(Out.empty());
  EXPECT_FALSE(Quit);
}

TEST_F(Timers, TicksOfAFreedTimerAreDropped) {
  auto* T = new TQuickTimer;
  T->OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  // Only the number survives the delete; delivery has to recognise it as no live timer without
  // reading through it.
  const uintptr_t Stale = reinterpret_cast<uintptr_t>(T);
  delete T;
  DeliverTimerTick(Stale, 0);
  EXPECT_TRUE(Log.Calls.empty());
  // A handler may free its own timer.
  auto* U = new TQuickTimer;
  U->OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  // U is gone by the time its handler returns, so delivery must not touch the timer afterwards
  // without checking.
  Log.FreeOnTick = U;
  DeliverTimerTick(reinterpret_cast<uintptr_t>(U), 2);
  EXPECT_EQ(Log.Calls.size(), 1u);
  EXPECT_EQ(Log.Calls[0].second, 2);
}

TEST_F(Timers, ResolutionRequestsAreClampedAndEnded) {
  P.CapMin = 2;
  P.CapMax = 50;
  {
    TQuickTimer T;
    T.SetResolution(4);
    EXPECT_EQ(T.ActivePeriod, 4);
    T.SetResolution(4);
    // 0 is raised to CapMin, 500 below is cut to CapMax, and -1 withdraws the request without
    // making a new one.
    T.SetResolution(0);
    EXPECT_EQ(T.ActivePeriod, 2);
    T.SetResolution(500);
    EXPECT_EQ(T.ActivePeriod, 50);
    T.SetResolution(-1);
    EXPECT_EQ(T.ActivePeriod, -1);
    T.SetResolution(7);
  }  // destruction ends the request
  // The old request is ended before the next begins, so begins and ends pair up with matching
  // values. The repeated 4 leaves no trace.
  const std::vector<std::string> Want = {"begin 4", "end 4",  "begin 2", "end 2",
                                         "begin 50", "end 50", "begin 7", "end 7"};
  EXPECT_EQ(P.PeriodLog, Want);
  P.PeriodLog.clear();
  P.HaveCaps = false;
  TQuickTimer U;
  U.SetResolution(500);
  EXPECT_EQ(U.ActivePeriod, 500);
  EXPECT_EQ(P.PeriodLog, std::vector<std::string>{"begin 500"});
}

TEST_F(Timers, VideoTickReaimsAtTheVerticalBlank) {
  TQuickTimer T;
  T.Mode = QT_Video;
  T.NoOverflow = true;
  T.SetInterval(16);
  T.SetEnabled(true);
  ASSERT_EQ(T.PeriodTicks, 160000);
  P.TimingOk = true;
  P.Refresh = 166667;
  P.VBlank = 1000000;
  P.Now = 1050000;
  VideoTimerTick(&T);
  EXPECT_EQ(P.Queue.size(), 1u);  // coalesced like any NoOverflow tick
  ASSERT_EQ(P.Changes.size(), 1u);
  // The next blank, at 1166667, is 116667 ticks away, 11 whole ms; 2 more make 13, used for both
  // due time and period.
  EXPECT_EQ(P.Changes[0], std::make_pair(13u, 13u));
  P.TimingOk = false;
  VideoTimerTick(&T);
  EXPECT_EQ(P.Changes.back(), std::make_pair(16u, 16u));
  EXPECT_EQ(P.Queue.size(), 1u);
}

// With timing, the expected values follow from the blank nearest to Now + PeriodTicks: whole ms
// until it, plus 2, held between 1 and 1.5 intervals. In the first row the aim is 210000 and the
// nearest blank 166667, which is 116667 ticks away, so 11 + 2 = 13. In the second the aim is
// 260000 and the blank 333334, giving 25, cut to 24.
TEST(VideoDue, Table) {
  const struct {
    int32_t Interval;
    int64_t PeriodTicks, Freq;
    bool Ok;
    int64_t Now, VBlank, Refresh;
    int32_t Due;
  } Cases[] = {
      {16, 160000, 10000000, true, 50000, 0, 166667, 13},    // next blank 11.6 ms away
      {16, 160000, 10000000, true, 100000, 0, 166667, 24},   // 23 ms + 2, held at 1.5 intervals
      {16, 0, 10000000, true, 10000, 0, 166667, 1},          // blank just passed: at least 1 ms
      {16, 0, 10000000, true, 100000, 0, 166667, 8},
      {16, 160000, 10000000, false, 50000, 0, 166667, 16},   // no timing: the plain interval
      {16, 160000, 10000000, true, 50000, 0, 0, 16},
      {40, 400000, 10000000, true, 0, 0, 166667, 35},        // blank 2 frames away: 33 ms + 2
      {1, 10000, 10000000, true, 0, 0, 166667, 1},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(VideoDueTime(C.Interval, C.PeriodTicks, C.Freq, C.Ok, C.Now, C.VBlank, C.Refresh), C.Due)
        << C.Interval << " " << C.Now;
}

// A positive result comes from the composition rate, a negative one from the display frequency or
// the fallback of 16. Composition at 60 gives 1000 / 60 = 16, while 144 gives 6 and is doubled to
// 12. A display at 144 also counts two frames, 2000 / 144 = 13, but 119 counts one, 8. Composition
// rates of 0, 30 and 2000 are passed over, as are display rates of 49 and 240.
TEST(FramePeriod, Rules) {
  const struct {
    bool Comp;
    uint32_t Num, Den;
    bool Disp;
    int32_t Freq;
    int32_t Want;
  } Cases[] = {
      {true, 60, 1, true, 60, 16},       {true, 60000, 1001, true, 60, 16},
      {true, 144, 1, true, 144, 12},     {true, 240, 1, true, 240, 8},
      {true, 30, 1, true, 75, -13},      {true, 30, 1, false, 0, -16},
      {false, 0, 0, true, 144, -13},     {false, 0, 0, true, 60, -16},
      {false, 0, 0, true, 49, -16},      {false, 0, 0, true, 240, -16},
      {false, 0, 0, false, 0, -16},      {true, 0, 1, true, 100, -10},
      {true, 50, 1, true, 60, 20},       {true, 2000, 1, true, 60, -16},  {false, 0, 0, true, 119, -8},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(FramePeriodFrom(C.Comp, C.Num, C.Den, C.Disp, C.Freq), C.Want) << C.Num << "/" << C.Freq;
}

// --- Shared timer --------------------------------------------------------------

struct Target {
  int Calls = 0;
  void Tick(void*) { ++Calls; }
  void Other(void*) {}
};

TEST_F(Timers, SharedTimerHoldsOneSchedule) {
  Target A, B;
  EXPECT_FALSE(CancelSharedTimerFor(&A));
  ScheduleSharedTimer(60, MakeNotify<&Target::Tick>(&A));
  TQuickTimer* S = SharedTimer();
  ASSERT_NE(S, nullptr);
  EXPECT_TRUE(S->NoOverflow);
  EXPECT_TRUE(S->Enabled);
  EXPECT_EQ(S->Interval, 60);
  ScheduleSharedTimer(240, MakeNotify<&Target::Tick>(&B));  // replaces A's
  EXPECT_EQ(S->Interval, 240);
  EXPECT_EQ(S->OnTimer.Data, &B);
  CoalescingTimerTick(S);
  P.Pump();
  EXPECT_EQ(A.Calls, 0);
  EXPECT_EQ(B.Calls, 1);
  // Cancelling by handler needs both method and object to match: A's Tick was replaced, and Other
  // is not the method scheduled for B. CancelSharedTimerFor below looks at the object alone.
  EXPECT_FALSE(CancelSharedTimer(MakeNotify<&Target::Tick>(&A)));
  EXPECT_FALSE(CancelSharedTimer(MakeNotify<&Target::Other>(&B)));
  EXPECT_TRUE(S->Enabled);
  EXPECT_TRUE(CancelSharedTimer(MakeNotify<&Target::Tick>(&B)));
  EXPECT_FALSE(S->Enabled);
  ScheduleSharedTimer(30, MakeNotify<&Target::Other>(&A));
  EXPECT_FALSE(CancelSharedTimerFor(&B));
  EXPECT_TRUE(S->Enabled);
  EXPECT_TRUE(CancelSharedTimerFor(&A));
  EXPECT_FALSE(S->Enabled);
  // Runs while P is still installed, so the window's destruction is counted there, and no shared
  // timer is left for later tests. S must not be used from here on.
  FreeQuickTimers();
  EXPECT_EQ(SharedTimer(), nullptr);
  EXPECT_EQ(P.WindowDestroyed, 1);
}

}  // namespace
