// Without the font cache library there is no animation clock: animations
// land on their end values at once and the stop calls report nothing.
#include <gtest/gtest.h>

#include "controls/base/QuickTimers.h"
#include "text/FontCacheLibrary.h"

using namespace kp;

namespace {

// An exponential approach to 1 that leaves the clock when it gets there.
struct Fade {
  double Level = 0;
  int Calls = 0;
  bool Restart = false;
};

void QFV_CALL FadeStep(void* Object) {
  Fade* F = static_cast<Fade*>(Object);
  ++F->Calls;
  const float K = AnimDecay(600);
  for (int i = 0; i < AnimFramesDue() && F->Level < 0.999; ++i) F->Level = (F->Level - 1) * K + 1;
  if (F->Restart) AnimStart(true, &FadeStep, F);
  if (F->Level >= 0.999) {
    F->Level = 1;
    AnimStop(&FadeStep, F);
  }
}

TEST(NoAnimClock, AnimationsJumpToTheirEnd) {
  SetFontCacheEntries(nullptr);
  Fade F;
  EXPECT_FALSE(AnimStart(false, &FadeStep, &F));
  EXPECT_EQ(F.Calls, 1);
  EXPECT_EQ(F.Level, 1);
  EXPECT_EQ(AnimClock, nullptr);
  Fade G;
  G.Restart = true;  // a callback that restarts itself does not recurse
  EXPECT_FALSE(AnimStart(true, &FadeStep, &G));
  EXPECT_EQ(G.Calls, 1);
  EXPECT_EQ(G.Level, 1);
  EXPECT_FALSE(AnimStop(&FadeStep, &F));
  EXPECT_FALSE(AnimStopAll(&F));
  // Outside an animation the frame values are the plain ones.
  EXPECT_EQ(AnimFramesDue(), 1);
  SetAnimFramePeriod(12);
  EXPECT_EQ(AnimFrameTime(), 12);
}

}  // namespace
