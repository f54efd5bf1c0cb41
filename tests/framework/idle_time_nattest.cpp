// Where idle time comes from: the message hook (which the in-memory system
// lacks, but its queue is always empty) or, while frames bring it, one idle
// event per frame; never nested in itself.
#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/IdleTime.h"

using namespace kp;

namespace {

struct TIdleCount {
  int Calls = 0;
  bool Nest = false;
  void Idle(void*, bool&) {
    ++Calls;
    if (Nest) {
      FrameIdle();
      RaiseIdleTime();
    }
  }
};

struct IdleTime : ::testing::Test {
  TIdleCount Count;
  void SetUp() override {
    Application().OnIdle = TApplication::TIdleEvent(
        [](void* Self, void* Sender, bool& Done) { static_cast<TIdleCount*>(Self)->Idle(Sender, Done); }, &Count);
  }
  void TearDown() override {
    RemoveIdleHook();
    SetIdleFromFrames(false);
    Application().OnIdle = nullptr;
  }
};

}  // namespace

TEST_F(IdleTime, FramesBringIdleTimeOnlyWhileOnAndWanted) {
  struct {
    bool Wanted, FromFrames;
    int Idles;
  } Cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 0}, {true, true, 1}};
  for (const auto& C : Cases) {
    if (C.Wanted)
      InstallIdleHook();
    else
      RemoveIdleHook();
    SetIdleFromFrames(C.FromFrames);
    EXPECT_EQ(IdleFromFrames(), C.FromFrames);
    Count.Calls = 0;
    FrameIdle();
    EXPECT_EQ(Count.Calls, C.Idles) << "wanted " << C.Wanted << ", from frames " << C.FromFrames;
  }
}

TEST_F(IdleTime, TheIdleEventIsNeverNestedInItself) {
  InstallIdleHook();
  SetIdleFromFrames(true);
  Count.Nest = true;
  FrameIdle();
  EXPECT_EQ(Count.Calls, 1);
  RaiseIdleTime();  // what the hook calls: the queue is empty here
  EXPECT_EQ(Count.Calls, 2);
}
