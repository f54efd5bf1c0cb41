// The animation clock layer over a recording stand-in for the library's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "controls/base/QuickTimers.h"
#include "text/FontCacheLibrary.h"

using namespace kp;

namespace {

// Checks the animation layer against a clock whose answers are set by hand. SetFontCacheEntries
// installs AcquireClock, the first AnimStart acquires gClock through it, and from then on the kOps
// functions record frame periods and callback pairs in that one global. Base has to stay the first
// member, because C casts the library's clock pointer back to the whole struct. ClockOperations
// also relies on no clock having been acquired before it in the same process.
struct FakeClock {
  QFV_AnimClock Base;
  std::vector<std::pair<QFV_AnimCallback, void*>> Pairs;
  int32_t Frames = 3, Time = 16;
  std::vector<int32_t> Periods;
};
FakeClock gClock;
int gAcquires = 0;

FakeClock* C(QFV_AnimClock* S) { return reinterpret_cast<FakeClock*>(S); }
int32_t QFV_CALL FramesDue(QFV_AnimClock* S) { return C(S)->Frames; }
int32_t QFV_CALL FrameTime(QFV_AnimClock* S) { return C(S)->Time; }
void QFV_CALL SetFramePeriod(QFV_AnimClock* S, int32_t Ms) { C(S)->Periods.push_back(Ms); }
int32_t QFV_CALL Add(QFV_AnimClock* S, QFV_AnimCallback Cb, void* O) {
  if (!Cb) return 0;
  for (auto& P : C(S)->Pairs)
    if (P.first == Cb && P.second == O) return 2;
  C(S)->Pairs.push_back({Cb, O});
  return 1;
}
int32_t QFV_CALL Remove(QFV_AnimClock* S, QFV_AnimCallback Cb, void* O) {
  auto& V = C(S)->Pairs;
  for (size_t i = 0; i < V.size(); ++i)
    if (V[i].first == Cb && V[i].second == O) {
      V.erase(V.begin() + i);
      return 1;
    }
  return 0;
}
int32_t QFV_CALL RemoveObject(QFV_AnimClock* S, void* O) {
  auto& V = C(S)->Pairs;
  const size_t Before = V.size();
  // Walking from the end means an erase shifts only entries already looked at, so none is skipped.
  for (size_t i = V.size(); i-- > 0;)
    if (V[i].second == O) V.erase(V.begin() + i);
  return V.size() != Before;
}
const QFV_AnimClockOps kOps = {&FramesDue, &FrameTime, &SetFramePeriod, &Add, &Remove, &RemoveObject};

QFV_AnimClock* QFV_CALL AcquireClock() {
  ++gAcquires;
  gClock.Base.Ops = &kOps;
  return &gClock.Base;
}

int gRuns = 0;
void QFV_CALL Step(void* Object) { ++*static_cast<int*>(Object); }
void QFV_CALL Other(void*) {}

TEST(AnimClockLayer, ClockOperations) {
  EXPECT_FALSE(AnimStop(&Step, &gRuns));  // no clock acquired yet
  EXPECT_FALSE(AnimStopAll(&gRuns));
  TFontCacheEntries E;
  E.AcquireSharedAnimTimer = &AcquireClock;
  SetFontCacheEntries(&E);

  int A = 0, B = 0;
  EXPECT_TRUE(AnimStart(true, &Step, &A));
  EXPECT_EQ(gAcquires, 1);
  EXPECT_EQ(AnimClock, &gClock.Base);
  // The frame period measured at start-up reaches the clock when it is acquired.
  EXPECT_EQ(gClock.Periods, std::vector<int32_t>{AnimFramePeriod});
  gClock.Periods.clear();
  EXPECT_EQ(A, 1);  // run once at once
  EXPECT_TRUE(AnimStart(true, &Step, &A));
  EXPECT_EQ(A, 1);  // already registered: not run again
  EXPECT_TRUE(AnimStart(false, &Step, &B));
  EXPECT_EQ(B, 0);
  EXPECT_TRUE(AnimStart(false, &Other, &B));
  EXPECT_EQ(gAcquires, 1);
  // Three pairs remain: Step with A, Step with B and Other with B. The pair is the key, so one
  // object can carry several callbacks.
  EXPECT_EQ(gClock.Pairs.size(), 3u);
  EXPECT_FALSE(AnimStart(true, nullptr, &B));

  EXPECT_EQ(AnimFramesDue(), 3);
  EXPECT_EQ(AnimFrameTime(), 16);
  EXPECT_TRUE(AnimStop(&Step, &A));
  EXPECT_FALSE(AnimStop(&Step, &A));
  EXPECT_TRUE(AnimStopAll(&B));
  EXPECT_FALSE(AnimStopAll(&B));
  EXPECT_TRUE(gClock.Pairs.empty());

  // 99 % of the distance in T ms: after T / FrameTime frames 1 % is left.
  EXPECT_EQ(AnimDecay(0), 0);
  EXPECT_EQ(AnimDecay(-5), 0);
  // With 16 ms frames and T of 300, a frame keeps 0.01^(16/300), about 0.782, of the remaining
  // distance.
  EXPECT_NEAR(AnimDecay(300), std::exp(std::log(0.01) * 16 / 300), 1e-7);
  EXPECT_NEAR(std::pow(AnimDecay(160), 10), 0.01, 1e-5);
  gClock.Time = 10;
  EXPECT_NEAR(AnimDecay(900), std::exp(std::log(0.01) * 10 / 900), 1e-7);

  SetAnimFramePeriod(8);
  EXPECT_EQ(AnimFramePeriod, 8);
  EXPECT_EQ(gClock.Periods, std::vector<int32_t>{8});
  // 1.07421875 * 128 is the 137.5 ms needed for 99 % of the way, so an 8 ms period gives about
  // 0.235.
  EXPECT_NEAR(SmoothingCoef, 1 - std::pow(0.01, 8 / (1.07421875 * 128)), 1e-6);
  SetSmoothingFactor(64);
  // Changing the factor hands the unchanged period to the clock again, hence the second 8.
  EXPECT_EQ(gClock.Periods, (std::vector<int32_t>{8, 8}));
  EXPECT_NEAR(SmoothingCoef, 1 - std::pow(0.01, 8 / (1.07421875 * 64)), 1e-6);
  SetSmoothingFactor(0);
  EXPECT_EQ(SmoothingCoef, 1);
  // The factor is global state, so 128 goes back for later tests, and the entries are withdrawn
  // because E is local to this test.
  SetSmoothingFactor(128);
  SetFontCacheEntries(nullptr);
}

TEST(AnimClockLayer, SmoothingCoefficient) {
  // The default factor takes 99 % of the way in 137.5 ms.
  EXPECT_NEAR(std::pow(1 - SmoothingCoefFor(1, 128), 137.5), 0.01, 1e-4);
  EXPECT_EQ(SmoothingCoefFor(16, -1), 1);
  EXPECT_NEAR(SmoothingCoefFor(16, 128), 1 - std::pow(0.01, 16 / 137.5), 1e-6);
}

}  // namespace
