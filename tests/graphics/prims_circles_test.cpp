// Anti-aliased discs and rings: worked weights, both drawing methods,
// symmetry, coverage against the area, clipping, and the shaded, glow, rim
// and LCD variants.
#include <gtest/gtest.h>

#include <cmath>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"
#include "prims_surface.h"

namespace kp {
namespace {

using kp::test::CoverageSum;
using kp::test::Px;
using kp::test::Surface;
using kp::test::Weight;

constexpr double Pi = 3.14159265358979;

struct WeightCase {
  int32_t X, Y, Want;
};

void ExpectWeights(const TDIB& D, std::initializer_list<WeightCase> Cases, const char* What) {
  for (const auto& c : Cases) EXPECT_EQ(Weight(D, c.X, c.Y), c.Want) << What << " at " << c.X << "," << c.Y;
}

TEST(PrimsCircles, DiscOfRadiusThreeWorkedWeights) {
  auto d = Surface(21, 21);
  d->FillCircleAA(0xFFFFFFFFu, 10, 10, 0, 3, 1);
  // (9 - d^2) / 6 of full weight: full within sqrt(3), 5/6 at distance 2,
  // nothing at 3 or more.
  ExpectWeights(*d,
                {{10, 10, 256}, {11, 11, 256}, {12, 10, 213}, {10, 12, 213}, {12, 11, 171},
                 {12, 12, 43}, {13, 10, 0}, {7, 10, 0}, {13, 11, 0}},
                "disc");
}

TEST(PrimsCircles, WorkedWeightsOfBothMethods) {
  struct Shape {
    float Ri, Ro;
    std::vector<WeightCase> Cases;
  } shapes[] = {
      // Per-pixel disc (0 < Ri <= 1): weights are truncated, 170.67 gives 170.
      {0.5f, 3, {{12, 10, 213}, {12, 11, 170}, {12, 12, 42}, {11, 11, 256}, {13, 10, 0}}},
      // Per-pixel ring, P = 4: inner ramp (d^2 - 16) / 8.
      {5, 8, {{15, 10, 256}, {14, 12, 128}, {14, 10, 0}, {18, 10, 0}}},
      // Span ring (10 * 1.25 > 12), q = 9: inner (d^2 - 81) / 18, outer (144 - d^2) / 24.
      {10, 12, {{20, 10, 256}, {19, 13, 128}, {20, 16, 85}, {10, 10, 0}, {18, 10, 0}}},
  };
  for (const auto& sh : shapes) {
    auto d = Surface(31, 31);
    d->FillCircleAA(0xFFFFFFFFu, 10, 10, sh.Ri, sh.Ro, 1);
    for (const auto& c : sh.Cases)
      EXPECT_EQ(Weight(*d, c.X, c.Y), c.Want) << sh.Ri << ".." << sh.Ro << " at " << c.X << "," << c.Y;
  }
}

TEST(PrimsCircles, ThickRingIsEmptyInside) {
  auto d = Surface(41, 41);
  d->FillCircleAA(0xFFFFFFFFu, 20, 20, 5, 8, 1);  // 5 * 1.25 <= 8: per-pixel method
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x) {
      const double r = std::hypot(x - 20, y - 20);
      if (r <= 4 || r >= 8) {
        EXPECT_EQ(Px(*d, x, y), 0u) << x << "," << y;
      }
    }
  EXPECT_EQ(Weight(*d, 26, 20), 256);
  // Effective edges at Ro - 1/2 and Ri - 1/2.
  EXPECT_NEAR(CoverageSum(*d), Pi * (7.5 * 7.5 - 4.5 * 4.5), 1.5);
}

struct DiscCase {
  float X, Y, Ri, Ro;
};

TEST(PrimsCircles, CoverageMatchesAreaAndIsSymmetric) {
  const DiscCase cases[] = {{40, 40, 0, 4},   {40, 40, 0, 16},  {40, 40, 0, 30},  {40.5f, 40, 0, 13.3f},
                            {40, 40, 10, 12}, {40, 40, 24, 27}, {40, 40, 12, 30}, {40.5f, 40.5f, 3, 9}};
  for (const auto& c : cases) {
    auto d = Surface(81, 81);
    d->FillCircleAA(0xFFFFFFFFu, c.X, c.Y, c.Ri, c.Ro, 1);
    const double ro = c.Ro - 0.5, ri = c.Ri > 0 ? c.Ri - 0.5 : 0;
    const double area = Pi * (ro * ro - ri * ri);
    EXPECT_NEAR(CoverageSum(*d), area, 0.01 * area + 1.5) << c.Ri << ".." << c.Ro;
    // Mirror symmetry about the centre in x and y (and the diagonal for
    // centres with equal fractions).
    for (int y = 0; y < 81; ++y)
      for (int x = 0; x < 81; ++x) {
        const int mx = int(2 * c.X) - x, my = int(2 * c.Y) - y;
        if (mx < 0 || mx > 80 || my < 0 || my > 80) continue;
        ASSERT_EQ(Px(*d, x, y), Px(*d, mx, y)) << c.Ro << " x-mirror " << x << "," << y;
        ASSERT_EQ(Px(*d, x, y), Px(*d, x, my)) << c.Ro << " y-mirror " << x << "," << y;
        if (c.X == c.Y) {
          ASSERT_EQ(Px(*d, x, y), Px(*d, y, x)) << c.Ro << " transpose " << x << "," << y;
        }
      }
  }
}

TEST(PrimsCircles, NothingOutsideTheClip) {
  for (const DiscCase& c : {DiscCase{20, 20, 0, 30}, DiscCase{20, 20, 6, 30}, DiscCase{20, 20, 14, 16}}) {
    auto d = Surface(40, 40, 32, 0x12345678u);
    d->SetClipRect(Rect(5, 7, 31, 29));
    d->FillCircleAA(0xFFFFFFFFu, c.X, c.Y, c.Ri, c.Ro, 1);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (x < 5 || x >= 31 || y < 7 || y >= 29) {
          ASSERT_EQ(Px(*d, x, y), 0x12345678u) << x << "," << y;
        }
    int changed = 0;
    for (int y = 7; y < 29; ++y)
      for (int x = 5; x < 31; ++x) changed += Px(*d, x, y) != 0x12345678u;
    EXPECT_GT(changed, 0);
  }
}

TEST(PrimsCircles, DegenerateRadiiDrawNothing) {
  auto d = Surface(10, 10);
  d->FillCircleAA(0xFFFFFFFFu, 5, 5, 0, 0, 1);
  d->FillCircleAA(0xFFFFFFFFu, 5, 5, 0, -3, 1);
  d->FillCircleAA(0xFFFFFFFFu, 5, 5, 4, 3, 1);  // inner beyond outer
  d->FillCircleAA(0xFFFFFFFFu, 5, 5, 0, 4, 0);  // no alpha
  d->FillCircleAA(0xFFFFFFFFu, 5, 5, 0, NAN, 1);
  EXPECT_EQ(CoverageSum(*d), 0);
}

TEST(PrimsCircles, AlphaScalesAndModesApply) {
  auto d = Surface(21, 21);
  d->FillCircleAA(0xFFFFFFFFu, 10, 10, 0, 6, 0.5f);
  EXPECT_EQ(Weight(*d, 10, 10), 128);  // the inner span is a FillRect at rnd(128)
  EXPECT_EQ(Weight(*d, 15, 10), 117);  // (36 - 25) / 12 * 128 = 117.3
}

TEST(PrimsCircles, NormalModeEqualsFourSingleChannelPasses) {
  // Mode 0 blends four bytes at once; channel mode goes pixel by pixel through
  // the surface's routines with the same per-byte formula.
  for (const DiscCase& c : {DiscCase{20.3f, 19.6f, 0, 15}, DiscCase{20, 20, 11, 13}, DiscCase{20, 20, 4, 15}}) {
    auto a = Surface(41, 41, 32, 0x80402010u), b = Surface(41, 41, 32, 0x80402010u);
    a->FillCircleAA(0xC0FF7F33u, c.X, c.Y, c.Ri, c.Ro, 0.8f);
    b->SetPixelMode(pmChannel);
    for (int k = 0; k < 4; ++k) {
      b->SetChannelIndex(k);
      b->FillCircleAA(0xC0FF7F33u, c.X, c.Y, c.Ri, c.Ro, 0.8f);
    }
    EXPECT_TRUE(kp::test::SamePixels(*a, *b)) << c.Ri << ".." << c.Ro;
  }
}

TEST(PrimsCircles, TwentyFourBitSurfacesGetTheSameColourBytes) {
  auto a = Surface(41, 41, 32), b = Surface(41, 41, 24);
  for (TDIB* d : {a.get(), b.get()}) {
    d->FillCircleAA(0xFFFF7F33u, 20.3f, 19.6f, 0, 15, 0.7f);
    d->FillCircleAA(0xFF2080FFu, 20, 20, 5, 9, 1);
    d->DrawLineAA(0xFF00FF00u, 0, 3, 4, 37, 30, 2, 1);
  }
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 41; ++x) ASSERT_EQ(Px(*a, x, y) & 0xFFFFFF, Px(*b, x, y)) << x << "," << y;
}

TEST(PrimsCircles, LCDShiftsChannels) {
  auto d = Surface(21, 21);
  d->FillCircleLCD(0xFFFFFFFFu, 10, 10, 0, 5, 1);
  EXPECT_EQ(d->PixelMode(), pmNormal);
  int blueLeft = 0, blueRight = 0, redLeft = 0, redRight = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 10; ++x) {
      blueLeft += d->PixelPtr(x, y)[0];
      blueRight += d->PixelPtr(20 - x, y)[0];
      redLeft += d->PixelPtr(x, y)[2];
      redRight += d->PixelPtr(20 - x, y)[2];
    }
  EXPECT_GT(blueLeft, blueRight);
  EXPECT_GT(redRight, redLeft);
  EXPECT_EQ(blueLeft, redRight);  // mirror images
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) EXPECT_EQ(d->PixelPtr(x, y)[3], 0) << "alpha untouched";
}

TEST(PrimsCircles, ShadedDiscWithoutLobesIsAPlainDisc) {
  auto d = Surface(21, 21);
  // Lobes 0 make the angle part 1; the edge is min((Ro - d) * 256, 256).
  d->FillShadedCircle(0xFFFFFFFFu, 0, 10, 10, 0, 5, 1, 0, 0, 0, 0, 0);
  ExpectWeights(*d, {{10, 10, 256}, {14, 10, 256}, {15, 10, 0}, {13, 13, 194}, {13, 14, 0}}, "shaded");
  // Flag bit 3 darkens towards the centre: 1 - (1 - d / Ro)^2 is 0 there.
  auto e = Surface(21, 21);
  e->FillShadedCircle(0xFFFFFFFFu, 0, 10, 10, 0, 5, 1, 0x08, 0, 0, 0, 0);
  EXPECT_EQ(Weight(*e, 10, 10), 0);
  EXPECT_EQ(Weight(*e, 10, 13), Weight(*e, 13, 10));
  EXPECT_EQ(Weight(*e, 12, 10), Round(256 * (1 - 0.6 * 0.6)));
}

TEST(PrimsCircles, ShadedAngleAndRipple) {
  // One lobe, no squaring: full at the top, dark at the bottom, half at the sides.
  auto d = Surface(21, 21);
  d->FillShadedCircle(0xFFFFFFFFu, 1, 10, 10, 0, 5, 1, 0x01, 0, 0, 0, 0);
  ExpectWeights(*d, {{10, 6, 256}, {10, 14, 0}, {14, 10, 128}, {6, 10, 128}}, "lobe");
  // Ripple of frequency 1 and depth 1: dark at even distances.
  auto r = Surface(21, 21);
  r->FillShadedCircle(0xFFFFFFFFu, 0, 10, 10, 0, 5, 1, 0x10, 0, 1, 1, 0);
  ExpectWeights(*r, {{12, 10, 0}, {11, 10, 256}, {13, 10, 256}, {14, 10, 0}}, "ripple");
  // A ring covers only its edge bands.
  auto g = Surface(31, 31);
  g->FillShadedCircle(0xFFFFFFFFu, 0, 15, 15, 8, 10, 1, 0, 0, 0, 0, 0);
  ExpectWeights(*g, {{15, 15, 0}, {15, 21, 0}, {15, 24, 256}, {15, 6, 256}}, "shaded ring");
}

TEST(PrimsCircles, ShadedLobesArePointSymmetric) {
  auto d = Surface(31, 31);
  d->FillShadedCircle(0xFFFFFFFFu, 2, 15, 15, 0, 12, 1, 0x01, 0.3f, 0, 0, 0);
  int lit = 0;
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 31; ++x) {
      if (x == 15 && y == 15) continue;
      ASSERT_EQ(Px(*d, x, y), Px(*d, 30 - x, 30 - y)) << x << "," << y;
      lit += Weight(*d, x, y) > 128;
    }
  EXPECT_GT(lit, 50);
  EXPECT_LT(lit, 400);  // about half the disc is bright
}

TEST(PrimsCircles, GlowAndRim) {
  auto g = Surface(21, 21);
  g->FillGlowCircle(0xFFFFFFFFu, 10, 10, 2, 6, 1, 1);
  // g = (2^(1 - u) - 1): 1 at the inner radius, sqrt(2) - 1 halfway.
  ExpectWeights(*g, {{10, 10, 0}, {12, 10, 256}, {14, 10, 106}, {16, 10, 0}}, "glow");
  auto l = Surface(21, 21);
  l->FillGlowCircle(0xFFFFFFFFu, 10, 10, 2, 6, 1, 0);  // no falloff: straight ramp
  ExpectWeights(*l, {{12, 10, 256}, {14, 10, 128}, {16, 10, 0}}, "linear glow");

  auto r = Surface(21, 21);
  r->FillRimCircle(0xFFFFFFFFu, false, 10, 10, 2, 6, 1);
  ExpectWeights(*r, {{10, 10, 0}, {12, 10, 0}, {14, 10, 128}, {15, 10, 192}, {16, 10, 0}}, "rim");
  auto s = Surface(21, 21);
  s->FillRimCircle(0xFFFFFFFFu, true, 10, 10, 2, 6, 1);
  ExpectWeights(*s, {{10, 10, 0}, {11, 10, 0}, {14, 10, 16}, {15, 10, 81}}, "steep rim");

  auto n = Surface(21, 21);
  n->FillGlowCircle(0xFFFFFFFFu, 10, 10, 6, 6, 1, 1);
  n->FillRimCircle(0xFFFFFFFFu, false, 10, 10, 7, 6, 1);
  EXPECT_EQ(CoverageSum(*n), 0);
}

TEST(PrimsCircles, GlowEllipseStretchesVertically) {
  auto d = Surface(21, 31);
  d->FillGlowEllipse(0xFFFFFFFFu, 0, 10, 15, 4, 2, 1);
  ExpectWeights(*d, {{10, 15, 256}, {12, 15, 128}, {10, 19, 128}, {10, 23, 0}, {14, 15, 0}}, "ellipse");
  auto e = Surface(21, 31);
  e->FillGlowEllipse(0xFFFFFFFFu, 0, 10, 15, 0, 2, 1);
  e->FillGlowEllipse(0xFFFFFFFFu, 1, 10, 15, 4, 0, 1);
  EXPECT_EQ(CoverageSum(*e), 0);
}

}  // namespace
}  // namespace kp
