// The region type against a pixel grid: every operation must give exactly
// the set of points a grid of booleans gives, with disjoint pieces.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "framework/Region.h"

using namespace kp;

namespace {

constexpr int N = 24;

struct TGrid {
  std::vector<bool> Bits = std::vector<bool>(N * N, false);
  void Set(const TRect& R, bool V) {
    for (int y = std::max(0, R.Top); y < std::min(N, R.Bottom); ++y)
      for (int x = std::max(0, R.Left); x < std::min(N, R.Right); ++x) Bits[y * N + x] = V;
  }
  bool operator==(const TGrid& O) const { return Bits == O.Bits; }
};

TGrid Paint(const TRegion& R) {
  TGrid G;
  for (const TRect& P : R.Rects()) G.Set(P, true);
  return G;
}

// Pieces never overlap and are never empty.
void ExpectDisjoint(const TRegion& R) {
  std::vector<int> Count(N * N, 0);
  for (const TRect& P : R.Rects()) {
    EXPECT_FALSE(P.IsEmpty());
    for (int y = P.Top; y < P.Bottom; ++y)
      for (int x = P.Left; x < P.Right; ++x) EXPECT_EQ(++Count[y * N + x], 1) << x << "," << y;
  }
}

TRect RandomRect(std::mt19937& Rng) {
  std::uniform_int_distribution<int> D(0, N);
  int a = D(Rng), b = D(Rng), c = D(Rng), d = D(Rng);
  return Rect(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d));
}

}  // namespace

TEST(Region, OperationsMatchAPixelGrid) {
  std::mt19937 Rng(7);
  for (int round = 0; round < 300; ++round) {
    TRegion A, B;
    TGrid GA, GB;
    for (int i = 0; i < 4; ++i) {
      TRect R = RandomRect(Rng);
      A.Union(R);
      GA.Set(R, true);
      TRect S = RandomRect(Rng);
      B.Union(S);
      GB.Set(S, true);
    }
    ASSERT_EQ(Paint(A), GA);
    ExpectDisjoint(A);

    TRegion U = A;
    U.Union(B);
    TGrid GU = GA;
    for (int i = 0; i < N * N; ++i) GU.Bits[i] = GA.Bits[i] || GB.Bits[i];
    EXPECT_EQ(Paint(U), GU);
    ExpectDisjoint(U);

    TRegion I = A;
    I.Intersect(B);
    TGrid GI;
    for (int i = 0; i < N * N; ++i) GI.Bits[i] = GA.Bits[i] && GB.Bits[i];
    EXPECT_EQ(Paint(I), GI);
    ExpectDisjoint(I);

    TRegion D = A;
    D.Subtract(B);
    TGrid GD;
    for (int i = 0; i < N * N; ++i) GD.Bits[i] = GA.Bits[i] && !GB.Bits[i];
    EXPECT_EQ(Paint(D), GD);
    ExpectDisjoint(D);

    // Equality is by points: (A - B) + (A * B) is A, however it is cut.
    TRegion Back = D;
    Back.Union(I);
    EXPECT_TRUE(Back == A);
    EXPECT_EQ(A == B, GA == GB);

    // Bounding box and rectangle test agree with the grid.
    TRect Box = A.BoundingBox();
    TGrid GBox;
    GBox.Set(Box, true);
    EXPECT_EQ(A.IsRectangle(), !A.IsEmpty() && GBox == GA);
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x)
        if (GA.Bits[y * N + x]) {
          EXPECT_TRUE(x >= Box.Left && x < Box.Right && y >= Box.Top && y < Box.Bottom);
          EXPECT_TRUE(A.Contains(x, y));
        }
  }
}

TEST(Region, OffsetEmptyAndHugeRectangles) {
  TRegion R(Rect(0, 0, 10, 10));
  R.Subtract(Rect(3, 3, 6, 6));
  EXPECT_FALSE(R.IsRectangle());
  R.Offset(100, -50);
  EXPECT_EQ(R.BoundingBox(), Rect(100, -50, 110, -40));
  EXPECT_FALSE(R.Contains(104, -46));
  EXPECT_TRUE(R.Contains(100, -50));

  // Empty rectangles add nothing; an empty region's box is empty.
  TRegion E;
  E.Union(Rect(5, 5, 5, 9));
  EXPECT_TRUE(E.IsEmpty());
  EXPECT_TRUE(E.BoundingBox().IsEmpty());
  EXPECT_FALSE(E.IsRectangle());
  EXPECT_TRUE(E == TRegion());

  // The extreme rectangle invalidation uses stays exact.
  const TRect All = Rect(INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX);
  TRegion H(All);
  H.Subtract(Rect(0, 0, 1, 1));
  EXPECT_FALSE(H.IsRectangle());
  EXPECT_EQ(H.BoundingBox(), All);
  H.Union(Rect(0, 0, 1, 1));
  EXPECT_TRUE(H.IsRectangle());

  // Pieces that line up merge, so a region cut and mended is one piece.
  TRegion M(Rect(0, 0, 10, 10));
  M.Subtract(Rect(0, 4, 10, 6));
  M.Union(Rect(0, 4, 10, 6));
  EXPECT_EQ(M.Rects().size(), 1u);
}
