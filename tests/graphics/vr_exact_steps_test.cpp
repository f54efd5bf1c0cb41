// The rasteriser's edge stepping, to the last level. The comparisons with
// cairo and with point sampling allow a level or more of difference, so a
// stepping that loses or gains one level (a remainder carried one step late,
// a row started at the wrong sub-row) shows only here:
//   - for polygons whose corners lie on the 1/256 grid and whose edges run
//     axis-parallel or at slopes of 1/2, 1 and 2 every division is exact, so
//     each pixel's coverage must equal its exact area, quantised as the
//     sweep does, inside the box and cut by it;
//   - for any slope, an edge stepped across its rows and columns must give
//     what the same edge gives when cut beforehand at every row and column
//     it crosses, each cut where the floor of the exact quotient puts it: a
//     piece that stays within one cell takes no step at all.
// The shapes cross many rows and columns in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/vector/VrRasterizer_p.h"

using namespace kp;

namespace {

using Polygon = std::vector<VrPoint>;

// Area of the polygon inside the pixel square at (x, y), by clipping it to
// the square's four sides; exact in double for these shapes.
double PixelArea(const Polygon& P, int x, int y) {
  Polygon cur = P;
  auto clip = [&](auto inside, auto cross) {
    Polygon out;
    for (size_t i = 0; i < cur.size(); ++i) {
      const VrPoint a = cur[i], b = cur[(i + 1) % cur.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    cur = out;
  };
  auto atX = [](double X) {
    return [X](VrPoint a, VrPoint b) { return VrPoint{X, a.Y + (b.Y - a.Y) * (X - a.X) / (b.X - a.X)}; };
  };
  auto atY = [](double Y) {
    return [Y](VrPoint a, VrPoint b) { return VrPoint{a.X + (b.X - a.X) * (Y - a.Y) / (b.Y - a.Y), Y}; };
  };
  clip([&](VrPoint p) { return p.X >= x; }, atX(x));
  clip([&](VrPoint p) { return p.X <= x + 1; }, atX(x + 1));
  clip([&](VrPoint p) { return p.Y >= y; }, atY(y));
  clip([&](VrPoint p) { return p.Y <= y + 1; }, atY(y + 1));
  double a = 0;
  for (size_t i = 0; i < cur.size(); ++i) {
    const VrPoint p = cur[i], q = cur[(i + 1) % cur.size()];
    a += p.X * q.Y - q.X * p.Y;
  }
  return std::fabs(a) / 2;
}

struct Shape {
  const char* Name;
  Polygon Points;
};

Polygon Mirrored(const Polygon& P, double W) {
  Polygon M;
  for (auto it = P.rbegin(); it != P.rend(); ++it) M.push_back({W - it->X, it->Y});
  return M;
}

Polygon Reversed(const Polygon& P) { return Polygon(P.rbegin(), P.rend()); }

constexpr int kW = 24, kH = 20;

TEST(VrExactSteps, CoverageIsTheExactAreaOfEveryPixel) {
  const std::vector<Shape> Base = {
      // Fractional edges in x and y; the sides run through many full rows.
      {"rectangle", {{2.25, 1.5}, {17.75, 1.5}, {17.75, 16.25}, {2.25, 16.25}}},
      {"thin rectangle", {{3.125, 0.75}, {3.5, 0.75}, {3.5, 18.375}, {3.125, 18.375}}},
      // Slope 1 both ways, corners off the pixel grid.
      {"diamond", {{11.5, 1.25}, {20.25, 10.0}, {11.5, 18.75}, {2.75, 10.0}}},
      // Slope 2 (steep) and 1/2 (flat: each row crosses several cells).
      {"steep triangle", {{4.5, 0.5}, {12.5, 16.5}, {4.5, 16.5}}},
      {"flat triangle", {{1.25, 3.0}, {21.25, 13.0}, {1.25, 13.0}}},
      {"flat band", {{0.5, 2.25}, {20.5, 12.25}, {20.5, 15.25}, {0.5, 5.25}}},
      // Cut by the box on every side: the box's edges step as well.
      {"over the box", {{-6.5, 4.0}, {10.0, -12.5}, {30.5, 8.0}, {14.0, 24.5}}},
  };
  std::vector<Shape> Shapes;
  for (const Shape& S : Base) {
    Shapes.push_back(S);
    Shapes.push_back({S.Name, Reversed(S.Points)});
    Shapes.push_back({S.Name, Mirrored(S.Points, kW)});
  }
  for (size_t n = 0; n < Shapes.size(); ++n) {
    const Shape& S = Shapes[n];
    SCOPED_TRACE(std::string(S.Name) + (n % 3 == 1 ? ", reversed" : n % 3 == 2 ? ", mirrored" : ""));
    std::vector<int> Got(kW * kH, 0);
    VrRasterizer R;
    R.Reset(0, 0, kW, kH);
    R.AddPolygon(S.Points.data(), static_cast<int>(S.Points.size()));
    R.Sweep([&](int Y, const VrSpan* Spans, int Count) {
      for (int i = 0; i < Count; ++i)
        for (int k = 0; k < Spans[i].Len; ++k)
          Got[Y * kW + Spans[i].X + k] = Spans[i].Cov >= 0 ? Spans[i].Cov : Spans[i].Covers[k];
    });
    int Wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const double A = PixelArea(S.Points, x, y);
        const int Want = VrCoverage(std::llround(A * 131072));
        if (Got[y * kW + x] != Want && Wrong++ < 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << Got[y * kW + x] << ", exact " << Want;
      }
    EXPECT_EQ(Wrong, 0);
  }
}

// --- Stepping against pre-cut edges -----------------------------------------

// Points in 1/256 pixel, as the rasteriser holds them.
struct FixedPoint {
  int64_t X, Y;
};
using FixedPolygon = std::vector<FixedPoint>;

int64_t FloorDiv(int64_t A, int64_t B) {
  int64_t Q = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0))) --Q;
  return Q;
}

// The edge A -> B cut where it crosses a row boundary (Rows) or a column
// boundary within a row (Columns), each cut at the floor of the exact
// position, measured from the edge's upper end as the rasteriser measures
// it. The points from A up to, not including, B.
void CutEdge(FixedPoint A, FixedPoint B, bool Columns, FixedPolygon& Out) {
  if (A.Y == B.Y) {
    Out.push_back(A);
    return;
  }
  const bool Down = A.Y < B.Y;
  const FixedPoint T = Down ? A : B, E = Down ? B : A;  // top and end
  FixedPolygon Chain{T};
  for (int64_t Y = (T.Y / 256 + 1) * 256; Y < E.Y; Y += 256)
    Chain.push_back({T.X + FloorDiv((E.X - T.X) * (Y - T.Y), E.Y - T.Y), Y});
  Chain.push_back(E);
  FixedPolygon Cut;
  for (size_t i = 0; i + 1 < Chain.size(); ++i) {
    const FixedPoint P = Chain[i], Q = Chain[i + 1];
    Cut.push_back(P);
    if (!Columns || P.X == Q.X) continue;
    const int64_t Dx = Q.X - P.X, Dy = Q.Y - P.Y;
    if (Dx > 0) {
      for (int64_t X = (P.X / 256 + 1) * 256; X < Q.X; X += 256)
        Cut.push_back({X, P.Y + FloorDiv((X - P.X) * Dy, Dx)});
    } else {
      for (int64_t X = FloorDiv(P.X, 256) * 256; X > Q.X; X -= 256) {
        if (X == P.X) continue;
        Cut.push_back({X, P.Y + FloorDiv((P.X - X) * Dy, -Dx)});
      }
    }
  }
  if (Down) {
    Out.insert(Out.end(), Cut.begin(), Cut.end());
    return;
  }
  // Upward, the edge runs from E back to T: E first, then the cuts reversed.
  Out.push_back(E);
  Out.insert(Out.end(), Cut.rbegin(), Cut.rend() - 1);
}

FixedPolygon Cut(const FixedPolygon& P, bool Columns) {
  FixedPolygon Out;
  for (size_t i = 0; i < P.size(); ++i) CutEdge(P[i], P[(i + 1) % P.size()], Columns, Out);
  return Out;
}

std::vector<int> Coverage(const FixedPolygon& P) {
  std::vector<VrPoint> Pts;
  for (const FixedPoint& F : P) Pts.push_back({F.X / 256.0, F.Y / 256.0});
  std::vector<int> Got(kW * kH, 0);
  VrRasterizer R;
  R.Reset(0, 0, kW, kH);
  R.AddPolygon(Pts.data(), static_cast<int>(Pts.size()));
  R.Sweep([&](int Y, const VrSpan* Spans, int Count) {
    for (int i = 0; i < Count; ++i)
      for (int k = 0; k < Spans[i].Len; ++k)
        Got[Y * kW + Spans[i].X + k] = Spans[i].Cov >= 0 ? Spans[i].Cov : Spans[i].Covers[k];
  });
  return Got;
}

TEST(VrExactSteps, SteppingAnEdgeEqualsCuttingItAtEveryRowAndColumn) {
  // Slopes whose quotients leave remainders, in every direction; the first
  // and last rows and columns start and end off the grid.
  std::vector<FixedPolygon> Shapes = {
      {{300, 77}, {5003, 1301}, {2900, 4777}},
      {{5800, 200}, {5811, 4900}, {611, 3333}, {1234, 1000}},
      {{128, 128}, {5900, 129}, {5899, 4990}, {129, 4991}},
      {{3000, 50}, {5950, 2500}, {3000, 4950}, {50, 2500}},
      {{1001, 4000}, {1700, 300}, {4411, 4100}},
      {{700, 2000}, {5500, 2300}, {5400, 2900}, {600, 2500}},  // flat: many columns per row
  };
  // Thin flat bands and steep wedges at slopes of many ratios, so that the
  // remainders meet their divisors exactly at some step.
  uint32_t Seed = 12345;
  auto Next = [&](int64_t N) {
    Seed = Seed * 1103515245u + 12345u;
    return static_cast<int64_t>((Seed >> 8) % static_cast<uint32_t>(N));
  };
  for (int i = 0; i < 96; ++i) {
    const int64_t X0 = 40 + Next(600), Y0 = 40 + Next(4000), X1 = 5400 + Next(700), Y1 = 40 + Next(5000);
    const int64_t T = 60 + Next(500);
    Shapes.push_back({{X0, Y0}, {X1, Y1}, {X1, std::min<int64_t>(Y1 + T, 5100)}, {X0, Y0 + T}});
    const int64_t Xa = 40 + Next(6000), Xb = 40 + Next(6000);
    Shapes.push_back({{Xa, 30 + Next(200)}, {Xb, 4900 + Next(200)}, {std::min<int64_t>(Xb + T, 6100), 4950}});
  }
  // Each mirrored too, so that every edge also runs the other way in x.
  const size_t Plain = Shapes.size();
  for (size_t i = 0; i < Plain; ++i) {
    FixedPolygon M;
    for (const FixedPoint& F : Shapes[i]) M.push_back({kW * 256 - F.X, F.Y});
    Shapes.push_back(M);
  }
  for (size_t n = 0; n < Shapes.size(); ++n) {
    for (bool Reverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << "shape " << n << (Reverse ? ", reversed" : ""));
      FixedPolygon P = Shapes[n];
      if (Reverse) std::reverse(P.begin(), P.end());
      const std::vector<int> Stepped = Coverage(P);
      for (bool Columns : {false, true}) {
        const std::vector<int> Pieces = Coverage(Cut(P, Columns));
        int Wrong = 0;
        for (int i = 0; i < kW * kH; ++i)
          if (Stepped[i] != Pieces[i] && Wrong++ < 3)
            ADD_FAILURE() << (Columns ? "cut at columns" : "cut at rows") << ", pixel " << i % kW << "," << i / kW
                          << ": stepped " << Stepped[i] << ", cut " << Pieces[i];
        EXPECT_EQ(Wrong, 0);
      }
      int Covered = 0;
      for (int c : Stepped) Covered += c > 0;
      EXPECT_GT(Covered, 20);
    }
  }
}

}  // namespace
