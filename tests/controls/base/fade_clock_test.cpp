// The fade on the animation clock: started towards the faded look or back,
// run one step per frame due at the clock's frame period, leaving the clock
// at its end, turned midway keeping its size, and taken off the clock when
// the control goes; for windowless and windowed controls alike.
#include "QuickTestTree.h"
#include "tests/common/FakeAnimClock.h"
#include "text/FontCacheLibrary.h"

using namespace kp;
using namespace kp::test;

namespace {

struct FadeClock : RootFixture {
  static void SetUpTestSuite() {
    static TFontCacheEntries E;
    E.AcquireSharedAnimTimer = &FakeAnimClock::Acquire;
    SetFontCacheEntries(&E);
    RootFixture::SetUpTestSuite();
  }
  FakeAnimClock& Clock = FakeAnimClock::Get();
  void SetUp() override {
    RootFixture::SetUp();
    Clock.Pairs.clear();
    Clock.Frames = 1;
    Clock.Period = 10;
  }
};

template <class C>
void RunsToTheEndAndLeavesTheClock(C* Ctl, FakeAnimClock& Clock) {
  Ctl->StartFade(true);
  ASSERT_TRUE(Clock.Registered(Ctl));
  EXPECT_GT(Ctl->FadeLevel, 0);  // the first step runs at once
  EXPECT_LT(Ctl->PaintAlpha, 256);
  // 66 steps of 10 ms reach the faded look (the curve's own test counts
  // them); three frames due per tick take a third of the ticks.
  Clock.Frames = 3;
  int Ticks = 0;
  while (Clock.Registered(Ctl) && Ticks < 100) {
    Clock.Tick();
    ++Ticks;
  }
  EXPECT_EQ(Ticks, 22);
  EXPECT_FLOAT_EQ(Ctl->FadeLevel, 1);
  EXPECT_EQ(Ctl->PaintAlpha, 100);
  // Already there: starting again changes nothing and takes no clock.
  Ctl->StartFade(true);
  EXPECT_FALSE(Clock.Registered(Ctl));
  // Back, turned midway: the size is kept, the direction turns.
  Clock.Frames = 1;
  Ctl->StartFade(false);
  Clock.Tick(4);
  const float Mid = Ctl->FadeLevel;
  ASSERT_LT(Mid, 0);
  Ctl->StartFade(true);
  EXPECT_GT(Ctl->FadeLevel, 0);
  EXPECT_NEAR(Ctl->FadeLevel, -Mid, 0.05);
  Ctl->StartFade(false);
  while (Clock.Registered(Ctl)) Clock.Tick();
  EXPECT_FLOAT_EQ(Ctl->FadeLevel, 0);
  EXPECT_EQ(Ctl->PaintAlpha, 256);
}

}  // namespace

TEST_F(FadeClock, AWindowlessControlFadesOnTheClock) {
  auto* G = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(1, 1, 1));
  RunsToTheEndAndLeavesTheClock(G, Clock);
}

TEST_F(FadeClock, AWindowedControlFadesOnTheClock) {
  auto* W = new TQuickCustomControl(&Owner);
  W->SetBounds(10, 10, 30, 30);
  W->SetParent(Root);
  RunsToTheEndAndLeavesTheClock(W, Clock);
}

TEST_F(FadeClock, AControlGoingAwayLeavesTheClock) {
  auto* G = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(1, 1, 1));
  auto* W = new TQuickCustomControl(&Owner);
  W->SetParent(Root);
  G->StartFade(true);
  W->StartFade(true);
  ASSERT_TRUE(Clock.Registered(G));
  ASSERT_TRUE(Clock.Registered(W));
  delete G;
  delete W;
  EXPECT_TRUE(Clock.Pairs.empty());
  Clock.Tick();  // nothing left to run on freed controls
}
