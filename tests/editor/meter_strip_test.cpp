// The meter graph's scrolling strip: after the ring moves by k entries the
// strip draws only the k new columns, and its pixels are those of a strip
// drawn from nothing; whatever does not add up draws it whole.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "editor/SynthMeterStrip.h"

using namespace kp;

namespace {

constexpr int32_t kW = 60, kH = 40, kN = kW + 16;

// A ring with decays, a slow wave, gaps (empty entries) and beat positions.
struct Ring {
  std::vector<THMinMax> E = std::vector<THMinMax>(kN);
  int32_t Pos = 0;
  uint32_t Advances = 0;
  int32_t Written = 0;
  Ring() {
    for (THMinMax& e : E) e.MakeEmpty();
  }
  void Advance(int32_t K) {
    for (int32_t k = 0; k < K; ++k) {
      THMinMax& e = E[size_t(Pos)];
      const int32_t i = Written++;
      if (i % 23 == 7) {
        e.MakeEmpty();  // a gap in the trace
      } else {
        const float peak = std::exp(-float(i % 11) / 3.0f);
        const float lfo = 0.4f + 0.3f * std::sin(float(i) * 0.3f);
        const float v[kMeterSeries] = {0.8f * peak, 0.7f * peak, lfo, std::min(1.0f, 0.7f * peak + lfo)};
        for (int t = 0; t < kMeterSeries; ++t) {
          e.Min[t] = 0.85f * v[t];
          e.Max[t] = v[t];
        }
        e.Position = i * 40;
      }
      Pos = Pos + 1 >= kN ? 0 : Pos + 1;
      E[size_t(Pos)].MakeEmpty();
      ++Advances;
    }
  }
  TMeterLook Look(int32_t Solo = 0) const {
    TMeterLook L;
    L.Width = kW;
    L.Height = kH;
    L.Back = 0xFF424E50;
    L.Grid = 0xFF3B4749;
    L.Trace[0] = 0xFF2A3638;
    L.Trace[1] = 0xFFFFA830;
    L.Trace[2] = 0xFFBCFF31;
    L.Trace[3] = 0xFFCAD6D8;
    L.Solo = Solo;
    L.PPQ = 96;
    L.Ring = E.data();
    L.RingLength = kN;
    return L;
  }
};

std::vector<uint32_t> Pixels(const TDIB& D) {
  std::vector<uint32_t> P;
  for (int32_t y = 0; y < D.Height(); ++y)
    for (int32_t x = 0; x < D.Width(); ++x) P.push_back(*D.PixelWord(x, y));
  return P;
}

// The strip as one drawn from nothing shows it.
std::vector<uint32_t> Fresh(const Ring& R, int32_t Solo = 0) {
  TMeterStrip S;
  TDIB D(kW, kH, 32, true);
  S.Draw(D, R.Look(Solo), R.Pos, R.Advances);
  EXPECT_EQ(S.LastDrawnColumns(), kW);
  return Pixels(D);
}

}  // namespace

TEST(MeterStrip, ScrollingDrawsOnlyTheNewColumnsAndMatchesAFreshStrip) {
  Ring R;
  R.Advance(kW + 5);
  TMeterStrip S;
  TDIB D(kW, kH, 32, true);
  S.Draw(D, R.Look(), R.Pos, R.Advances);
  EXPECT_EQ(Pixels(D), Fresh(R));
  // Steps of one, several, nearly a width, a width and more; the ring wraps
  // several times over the run.
  struct Step {
    int32_t K, Drawn;
  } steps[] = {{1, 1}, {0, 0}, {3, 3}, {1, 1}, {kW - 1, kW - 1}, {2, 2}, {kW, kW}, {kW + 7, kW}, {5, 5}, {kN, kW}};
  for (const Step& s : steps) {
    R.Advance(s.K);
    S.Draw(D, R.Look(), R.Pos, R.Advances);
    EXPECT_EQ(S.LastDrawnColumns(), s.Drawn) << "after " << s.K;
    EXPECT_EQ(Pixels(D), Fresh(R)) << "after " << s.K;
  }
}

TEST(MeterStrip, WhatDoesNotAddUpDrawsTheWholeStrip) {
  Ring R;
  R.Advance(30);
  TMeterStrip S;
  TDIB D(kW, kH, 32, true);
  S.Draw(D, R.Look(), R.Pos, R.Advances);
  // A position read before its advance was counted, another look, another
  // ring: each draws everything, and the picture is still right.
  R.Advance(2);
  S.Draw(D, R.Look(), R.Pos, R.Advances - 1);
  EXPECT_EQ(S.LastDrawnColumns(), kW);
  S.Draw(D, R.Look(), R.Pos, R.Advances);
  EXPECT_EQ(S.LastDrawnColumns(), kW);
  EXPECT_EQ(Pixels(D), Fresh(R));
  S.Draw(D, R.Look(1), R.Pos, R.Advances);
  EXPECT_EQ(S.LastDrawnColumns(), kW);
  EXPECT_EQ(Pixels(D), Fresh(R, 1));
  Ring Other;
  Other.Advance(30);
  S.Draw(D, Other.Look(), Other.Pos, Other.Advances);
  EXPECT_EQ(S.LastDrawnColumns(), kW);
  EXPECT_EQ(Pixels(D), Fresh(Other));
}

TEST(MeterStrip, TheCopyKeepsToTheTargetsClip) {
  Ring R;
  R.Advance(40);
  TMeterStrip S;
  TDIB D(kW + 10, kH, 32, true);
  D.FillRect(Rect(0, 0, kW + 10, kH), 0xFF000000, 256);
  D.SetClipRect(Rect(5, 0, kW, kH));
  S.Draw(D, R.Look(), R.Pos, R.Advances);
  EXPECT_EQ(*D.PixelWord(2, 5), 0xFF000000u);
  EXPECT_EQ(*D.PixelWord(kW + 2, 5), 0xFF000000u);
  EXPECT_NE(*D.PixelWord(10, 5), 0xFF000000u);
}
