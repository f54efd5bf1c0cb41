// Corner radii, outline paths, content rectangles and border style mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "graphics/frames/CornerPath_p.h"
#include "graphics/frames/CornerStyles.h"
#include "graphics/frames/FrameBorderStyles.h"

using namespace kp;

namespace {

// One recorded path call. Coordinates sit in P as x, y pairs, so an even index is an x and an odd
// one a y. Aggregate initialisation leaves the unused entries zero.
struct TOp {
  char Kind;  // R reset, M move, L line, C cubic, Z close
  double P[6];
};

// Stores the calls in order instead of drawing them. Tests first compare Kinds() with a string,
// which also fixes the number of calls, and only then index Ops. Ops[0] is the reset and Ops[1]
// the starting point, so the first corner's curve is normally Ops[2].
class TRecorder : public TCornerPathSink {
 public:
  void ResetPath() override { Ops.push_back({'R', {}}); }
  void MoveTo(double X, double Y) override { Ops.push_back({'M', {X, Y}}); }
  void LineTo(double X, double Y) override { Ops.push_back({'L', {X, Y}}); }
  void CubicTo(double a, double b, double c, double d, double x, double y) override {
    Ops.push_back({'C', {a, b, c, d, x, y}});
  }
  void ClosePolygon() override { Ops.push_back({'Z', {}}); }
  std::string Kinds() const {
    std::string s;
    for (auto& o : Ops) s += o.Kind;
    return s;
  }
  std::vector<TOp> Ops;
};

// Takes the four edges, not a width and height, and gives all four corners the same style. Tests
// that need mixed corners overwrite single entries with SetCorner afterwards.
TFrameDesc Frame(float L, float T, float R, float B, uint8_t Style, float Scale = 1.0f) {
  TFrameDesc f;
  f.Left = L;
  f.Top = T;
  f.Right = R;
  f.Bottom = B;
  SetAllCorners(f.Corners, Style);
  f.Metrics = TFrameMetrics::ForScale(Scale);
  return f;
}

// Runs both stages in their required order: ComputeCorners turns the frame into radii, shapes and
// possibly moved edges, and BuildCornerPath reads only that result, never the frame.
TRecorder PathOf(const TFrameDesc& f) {
  TCornerShape s;
  ComputeCorners(f, s);
  TRecorder r;
  BuildCornerPath(r, s);
  return r;
}

// Fraction of the radius that lies between the corner and a handle when a cubic stands in for a
// quarter circle: 1 - 4 * (sqrt(2) - 1) / 3. A radius of 10 puts the handles about 4.477 from the
// corner.
const float K = CornerK;

}  // namespace

TEST(FrameGeometry, Constants) {
  EXPECT_NEAR(CornerK, 0.44771525, 1e-7);
  EXPECT_FLOAT_EQ(CornerR2, std::sqrt(2.0f));
}

TEST(FrameGeometry, CornerSetters) {
  uint8_t c[4] = {1, 2, 3, 4};
  SetCorner(c, 2, BC_Bean);
  EXPECT_EQ(c[2], BC_Bean);
  SetCorner(c, 4, BC_Bean);  // out of range: ignored
  SetCorner(c, -1, BC_Bean);
  // Wrapping the bad indices to two bits would have hit exactly these entries, since 4 & 3 is 0
  // and -1 & 3 is 3. Their old values show that the calls wrote to neither.
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[3], 4);
  SetAllCorners(c, NoCorner);
  EXPECT_TRUE(HasNoOutline(c));
  // One corner with a real style is enough to give the frame an outline again; HasNoOutline needs
  // more than some corners set to NoCorner.
  SetCorner(c, 1, BC_Square);
  EXPECT_FALSE(HasNoOutline(c));
  // Clearing means square corners, not NoCorner, so a cleared frame still has an outline. Later
  // tests rely on this to reset a frame between steps.
  ClearCorners(c);
  for (uint8_t v : c) EXPECT_EQ(v, BC_Square);
}

// Radii, shape and factor of every style on one 60 x 20 frame at scale 1.5
// (hw 30, hh 10, m 10, fl(1) = 1, fl(4) = 6, S = 1.5).
TEST(FrameGeometry, RadiiOfEveryStyle) {
  struct Case {
    uint8_t Style;
    float RX, RY, Factor;
    int Shape;
  };
  // Worked rows: the pads use m - fl(1) = 9, BC_Balloon_Light m / 3, and BC_Drop_H two thirds of
  // hh. A negative radius belongs to the inward styles, whose edge is moved in and whose corner
  // reaches back out. Style 38 and NoCorner give the same result as BC_Square.
  const Case cases[] = {
      {BC_Square, 0, 0, 1, 0},
      {BC_Rounded_Light, 0.5f, 0.5f, 1, 1},
      {BC_Rounded_Medium, 5.25f, 5.25f, 1, 1},
      {BC_Rounded_Full, 10, 10, 1, 1},
      {BC_Rounded_Full_MoreRoom, 10, 10, 1, 1},
      {BC_Rounded_Full_H, 10, 10, 1, 1},
      {BC_Rounded_Full_V, 30, 30, 1, 1},
      {BC_Rounded_Rel_Light, 0.625f, 0.625f, 1, 1},
      {BC_Balloon_Light, 10.0f / 3, 10.0f / 3, 0, 1},
      {BC_Balloon_Medium, 20.0f / 3, 20.0f / 3, 0, 1},
      {BC_Balloon_Full, 30, 10, 0.5f, 1},
      {BC_CRT, 30, 10, 0, 1},
      {BC_Pad_Soft, 9, 9, 0.92f, 12},
      {BC_Pad_Light, 9, 9, 0.92f, 13},
      {BC_Pad_Medium, 9, 9, 0.84f, 13},
      {BC_Pad_Full, 9, 9, 0.76f, 13},
      {BC_Pad_Cut, 4, 4, 1.0f / 3, 12},
      {BC_Bulge_H, 6, 10, 2.0f / 3, 1},
      {BC_Bulge_V, 10, 6, 2.0f / 3, 1},
      {BC_Drop_H, 20.0f / 3, 10, 1, 1},
      {BC_Drop_V, 30, 10, 1, 1},
      {BC_Bean, 30, 10, 0.15f, 1},
      {BC_Bean_H, 20.0f / 3, 10, 0.15f, 1},
      {BC_Bean_V, 30, 10, 0.15f, 1},
      {BC_Bean_Alt_H, 10, 10, 0.15f, 1},
      {BC_Cushion_Light_H, 4, 10, 0, 1},
      {BC_Cushion_Medium_H, 5, 10, 0.1f, 1},
      {BC_Drop_In_H, -20.0f / 3, 10, 1, 1},
      {BC_Arrow_In_H, -4 + 0.15f, 10, 0.45f, 4},   // rnd(-3.709) = -4
      {BC_Arrow_In_V, 30, -11 + 0.15f, 0.45f, 5},  // rnd(-11.128) = -11
      {BC_Arrow_Out_H, 8, 10, 0.225f, 2},          // rnd(8.2426) = 8
      {BC_Arrow_Out_V, 30, 25, 0.225f, 3},         // rnd(24.728) = 25
      {BC_Skew_H, 0.6590990257655f * 20, 20, 0.3f, 8},
      {BC_Skew_V, 60, 0.6590990257655f * 60, 0.3f, 9},
      {BC_AltSkew_H, 0.712132034354f * 20, 20, 0.3f, 10},
      {BC_AltSkew_V, 60, 0.712132034354f * 60, 0.3f, 11},
      {BC_SharpSkew_H, 10, 20, 1, 0},
      {BC_SharpSkew_V, 60, 30, 1, 0},
      {38, 0, 0, 1, 0},
      {NoCorner, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    TFrameDesc f = Frame(0, 0, 60, 20, c.Style, 1.5f);
    TCornerShape s;
    ComputeCorners(f, s);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " corner " << i);
      EXPECT_FLOAT_EQ(s.RX[i], c.RX);
      EXPECT_FLOAT_EQ(s.RY[i], c.RY);
      EXPECT_FLOAT_EQ(s.Factor[i], c.Factor);
      EXPECT_EQ(s.Shape[i], c.Shape);
    }
  }
}

TEST(FrameGeometry, ShapeTableRows) {
  // Shape 1 is drawn with a single curve and has no row, and 14 lies beyond the last shape. Both
  // give null, so the result must be tested before it is indexed.
  EXPECT_EQ(CornerShapeTable(1), nullptr);
  EXPECT_EQ(CornerShapeTable(14), nullptr);
  const float* t4 = CornerShapeTable(4);
  ASSERT_NE(t4, nullptr);
  EXPECT_EQ(t4[1], 1.0f);
  EXPECT_EQ(t4[3], -1.0f);
  const float* t13 = CornerShapeTable(13);
  EXPECT_EQ(t13[0], 1.0f);
  // This zero is the t5 that puts Q1 exactly on V0 in the TwoCurveShapePoints test.
  EXPECT_EQ(t13[5], 0.0f);
}

TEST(FrameGeometry, CapsuleOutline) {
  TRecorder r = PathOf(Frame(0, 0, 100, 20, BC_Rounded_Full));
  // The vertical edges have length 0, so only the two horizontal lines remain.
  ASSERT_EQ(r.Kinds(), "RMCLCCLCZ");
  // Radius 10 is half the height, so k is about 4.477. The outline starts at the left end of the
  // capsule, (0, 10), and runs over the top to the right.
  const double k = K * 10;
  const double expect[][6] = {
      {0, 10},
      {0, k, k, 0, 10, 0},
      {90, 0},
      {100 - k, 0, 100, k, 100, 10},
      {100, 20 - k, 100 - k, 20, 90, 20},
      {10, 20},
      {k, 20, 0, 20 - k, 0, 10},
  };
  // The seven expected rows cover everything between the reset and the closing call, hence the
  // offset of one.
  for (int i = 0; i < 7; ++i) {
    const TOp& op = r.Ops[i + 1];
    const int n = op.Kind == 'C' ? 6 : 2;
    for (int j = 0; j < n; ++j) EXPECT_NEAR(op.P[j], expect[i][j], 1e-5) << i << "," << j;
  }
}

TEST(FrameGeometry, RoundedFullHFollowsHeightOnly) {
  for (float w : {30.0f, 100.0f, 400.0f}) {
    TCornerShape s;
    // The frame starts at (5, 5) so that a radius taken from an edge position instead of the
    // height of 20 would show up.
    ComputeCorners(Frame(5, 5, 5 + w, 25, BC_Rounded_Full_H), s);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(s.RX[i], 10);
      EXPECT_FLOAT_EQ(s.RY[i], 10);
    }
  }
}

TEST(FrameGeometry, SquareCornersGiveARectangle) {
  TRecorder r = PathOf(Frame(2, 3, 12, 8, BC_Square));
  // Three lines and the closing edge: the zero-length corner cuts are dropped.
  ASSERT_EQ(r.Kinds(), "RMLLLZ");
  EXPECT_EQ(r.Ops[1].P[0], 2);
  EXPECT_EQ(r.Ops[1].P[1], 3);
  EXPECT_EQ(r.Ops[2].P[0], 12);
  EXPECT_EQ(r.Ops[2].P[1], 3);
  EXPECT_EQ(r.Ops[3].P[0], 12);
  EXPECT_EQ(r.Ops[3].P[1], 8);
  EXPECT_EQ(r.Ops[4].P[0], 2);
  EXPECT_EQ(r.Ops[4].P[1], 8);
}

TEST(FrameGeometry, BalloonPullsHandlesIntoTheCorner) {
  // Radius 15 / 3 = 5. There are four curves but only three lines, because the left edge from the
  // last corner back to the start is drawn by the closing call.
  TRecorder balloon = PathOf(Frame(0, 0, 30, 30, BC_Balloon_Light));
  ASSERT_EQ(balloon.Kinds(), "RMCLCLCLCZ");
  EXPECT_FLOAT_EQ(balloon.Ops[1].P[1], 5);  // V0 = (0, 5)
  const TOp& c0 = balloon.Ops[2];
  for (int j = 0; j < 4; ++j) EXPECT_EQ(c0.P[j], 0) << j;  // both handles at (0, 0)
  EXPECT_FLOAT_EQ(c0.P[4], 5);
  EXPECT_FLOAT_EQ(c0.P[5], 0);

  TRecorder rel = PathOf(Frame(0, 0, 30, 30, BC_Rounded_Rel_Light));
  const TOp& q = rel.Ops[2];
  // The relative radius is a sixteenth of half the side, 0.9375 here, which puts the handles about
  // 0.42 from the corner. With factor 1 they stay off the corner, unlike the balloon's above.
  const double r = 30.0 / 2 / 16;
  EXPECT_NEAR(q.P[0], 0, 1e-6);
  EXPECT_NEAR(q.P[1], K * r, 1e-6);
  EXPECT_NEAR(q.P[2], K * r, 1e-6);
  EXPECT_NEAR(q.P[4], r, 1e-6);
}

TEST(FrameGeometry, DropInNarrowsAndBulgesBack) {
  TFrameDesc f = Frame(0, 0, 60, 30, BC_Square);
  // Corners are numbered clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
  // bottom left. Setting 0 and 3 therefore affects the left edge only.
  SetCorner(f.Corners, 0, BC_Drop_In_H);
  SetCorner(f.Corners, 3, BC_Drop_In_H);
  TCornerShape s;
  ComputeCorners(f, s);
  // Half the height is 15, and two thirds of that, negated, is -10. The left edge moves in by 10,
  // and adding the negative radius to it leads back to x = 0.
  EXPECT_FLOAT_EQ(s.RX[0], -10);
  EXPECT_FLOAT_EQ(s.Left, 10);
  EXPECT_FLOAT_EQ(s.Right, 60);
  TRecorder r;
  BuildCornerPath(r, s);
  ASSERT_EQ(r.Kinds(), "RMCLLLCZ");
  EXPECT_FLOAT_EQ(r.Ops[1].P[0], 10);  // V0 on the narrowed left edge
  EXPECT_FLOAT_EQ(r.Ops[1].P[1], 15);
  EXPECT_FLOAT_EQ(r.Ops[2].P[4], 0);   // H0 back at the frame's left edge
  EXPECT_FLOAT_EQ(r.Ops[2].P[5], 0);
  EXPECT_FLOAT_EQ(r.Ops[6].P[4], 10);  // ends at V3 = (10, 15)
  EXPECT_FLOAT_EQ(r.Ops[6].P[5], 15);

  // The right corners narrow the right edge instead.
  ClearCorners(f.Corners);
  SetCorner(f.Corners, 1, BC_Arrow_In_H);
  // The same s is filled again, so the check that Left is 0 also shows that ComputeCorners sets
  // the edges afresh and does not keep the 10 from the first call.
  ComputeCorners(f, s);
  EXPECT_FLOAT_EQ(s.RX[1], -6 + 0.15f);
  // One inward corner moves the whole edge: 15 * 0.3709 rounds to 6, less 0.15 gives 5.85, so
  // Right becomes 54.15.
  EXPECT_FLOAT_EQ(s.Right, 60 - 5.85f);
  EXPECT_FLOAT_EQ(s.Left, 0);
  // And the vertical arrow the top or bottom edge.
  ClearCorners(f.Corners);
  SetCorner(f.Corners, 2, BC_Arrow_In_V);
  ComputeCorners(f, s);
  EXPECT_FLOAT_EQ(s.RY[2], -11 + 0.15f);
  EXPECT_FLOAT_EQ(s.Bottom, 30 - 10.85f);
  EXPECT_FLOAT_EQ(s.Top, 0);
}

TEST(FrameGeometry, TwoCurveShapePoints) {
  // BC_Pad_Light (type 13) on a 40 x 40 frame: r = 19, h = 19 * 0.92.
  TRecorder r = PathOf(Frame(0, 0, 40, 40, BC_Pad_Light));
  ASSERT_EQ(r.Kinds(), "RMCCLCCLCCLCCZ");
  // h is 17.48, so 19 - h is 1.52 and the joint M lies at (0.76, 0.76). M is the midpoint between
  // Q0 and P0, which lets the two curves meet without a kink.
  const float h = 19 * 0.92f;
  const TOp& a = r.Ops[2];  // corner 0, first curve: Q1, Q0, M
  EXPECT_FLOAT_EQ(a.P[0], 0);
  EXPECT_FLOAT_EQ(a.P[1], 19);  // Q1 = V0 (t5 = 0)
  EXPECT_FLOAT_EQ(a.P[2], 0);
  EXPECT_FLOAT_EQ(a.P[3], 19 - h);
  EXPECT_FLOAT_EQ(a.P[4], (19 - h) / 2);
  EXPECT_FLOAT_EQ(a.P[5], (19 - h) / 2);
  const TOp& b = r.Ops[3];  // P0, P1, H0
  EXPECT_FLOAT_EQ(b.P[0], 19 - h);
  EXPECT_FLOAT_EQ(b.P[1], 0);
  EXPECT_FLOAT_EQ(b.P[2], 19);
  EXPECT_FLOAT_EQ(b.P[4], 19);
  EXPECT_FLOAT_EQ(b.P[5], 0);
  // Corner 1 is walked from the horizontal edge to the vertical one, so its points come in the
  // opposite order to corner 0. H1 is at x = 40 - 19 = 21.
  const TOp& c = r.Ops[5];  // corner 1 from H1: P1, P0, M
  EXPECT_FLOAT_EQ(c.P[0], 21);
  EXPECT_FLOAT_EQ(c.P[2], 21 + h);
  EXPECT_FLOAT_EQ(c.P[4], 40 - (19 - h) / 2);
}

// A style listed here or in kTallStyles is checked only for finite points on rectangles that are
// not at least twice as long in its direction. Adding a style to a list therefore weakens its
// test; BC_Bulge_H and BC_Bulge_V are in neither and must fit everywhere.
const int kWideStyles[] = {BC_Rounded_Full_H, BC_Drop_H, BC_Bean_H, BC_Bean_Alt_H,
                           BC_Cushion_Light_H, BC_Cushion_Medium_H, BC_Drop_In_H,
                           BC_Arrow_In_H, BC_Arrow_Out_H, BC_Skew_H, BC_AltSkew_H,
                           BC_SharpSkew_H};
const int kTallStyles[] = {BC_Rounded_Full_V, BC_Drop_V, BC_Bean_V, BC_Arrow_In_V,
                           BC_Arrow_Out_V, BC_Skew_V, BC_AltSkew_V, BC_SharpSkew_V};

// Every style on several rectangles: finite points, the whole outline
// (control points included) inside the frame rectangle, and a closed path.
TEST(FrameGeometry, EveryStyleStaysInsideItsRectangle) {
  const float rects[][4] = {{0, 0, 100, 20}, {3, 4, 33, 34}, {0, 0, 20, 90},
                            {10.5f, 2.25f, 11.5f, 3.25f}, {5, 5, 5, 5}};
  for (float scale : {1.0f, 2.0f}) {
    for (auto& rc : rects) {
      for (int st = 0; st < CornerStyleCount; ++st) {
        TFrameDesc f = Frame(rc[0], rc[1], rc[2], rc[3], uint8_t(st), scale);
        TRecorder r = PathOf(f);
        ASSERT_GE(r.Ops.size(), 3u);
        EXPECT_EQ(r.Ops.front().Kind, 'R');
        EXPECT_EQ(r.Ops.back().Kind, 'Z');
        const float w = rc[2] - rc[0], h = rc[3] - rc[1];
        const bool degenerate = w < 2 || h < 2;
        // Styles named _H are made for wide frames and _V for tall ones; on
        // the other kind their radii exceed the frame.
        const bool forWide = std::count(std::begin(kWideStyles), std::end(kWideStyles), st) > 0;
        const bool forTall = std::count(std::begin(kTallStyles), std::end(kTallStyles), st) > 0;
        // On the 30 x 30 rectangle both lists count as misfits. The wide styles get their bounds
        // check from 100 x 20 and the tall ones from 20 x 90.
        const bool misfit = (forWide && w < 2 * h) || (forTall && h < 2 * w);
        for (auto& op : r.Ops) {
          const int n = op.Kind == 'C' ? 6 : (op.Kind == 'M' || op.Kind == 'L') ? 2 : 0;
          for (int j = 0; j < n; ++j) {
            ASSERT_TRUE(std::isfinite(op.P[j]));
            if (degenerate || misfit) continue;  // only finiteness counts there
            const double lo = j % 2 ? rc[1] : rc[0], hi = j % 2 ? rc[3] : rc[2];
            // A cubic never leaves the hull of its end points and handles, so checking these
            // points is enough to keep the whole curve inside. The slack absorbs float rounding.
            EXPECT_GE(op.P[j], lo - 1e-4) << "style " << st << " op " << op.Kind;
            EXPECT_LE(op.P[j], hi + 1e-4) << "style " << st << " op " << op.Kind;
          }
        }
      }
    }
  }
}

TEST(FrameGeometry, ContentRectInsets) {
  // Every side moves in by this much on top of the style's inset, even for square corners. Near
  // 100 it is only two float steps, within the tolerance of EXPECT_FLOAT_EQ, so the left and top
  // values are what really pin it down.
  const float e = 1.0f / 65536;
  struct Case {
    uint8_t Style;
    float L, T, R, B;  // 100 x 20 frame at (0, 0)
  };
  // Insets are not limited to the frame: BC_SharpSkew_V takes 30 from each end of a height of 20,
  // leaving Top at 30 and Bottom at -10. Code using the result must expect crossed edges.
  const Case cases[] = {
      {BC_Rounded_Full, 2.5f + e, 2.5f + e, 97.5f - e, 17.5f - e},
      {BC_Rounded_Full_MoreRoom, 1 + e, 1 + e, 99 - e, 19 - e},
      {BC_Rounded_Full_H, 2.5f + e, e, 97.5f - e, 20 - e},
      {BC_Arrow_Out_V, e, 50.0f / 3 + e, 100 - e, 20 - 50.0f / 3 - e},
      {BC_Drop_H, 10.0f * 2 / 3 / 4 + e, e, 100 - 10.0f * 2 / 3 / 4 - e, 20 - e},
      {BC_Drop_In_H, 10.0f * 2 / 3 + e, e, 100 - 10.0f * 2 / 3 - e, 20 - e},
      {BC_Arrow_In_H, 4 + e, e, 96 - e, 20 - e},           // rnd(3.709)
      {BC_Arrow_In_V, e, 19 + e, 100 - e, 1 - e},          // rnd(18.55)
      {BC_Skew_H, 6 + e, e, 94 - e, 20 - e},
      {BC_SharpSkew_V, e, 30 + e, 100 - e, -10 - e},
      {BC_Square, e, e, 100 - e, 20 - e},
      {BC_Bean, e, e, 100 - e, 20 - e},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Style));
    TFrameDesc f = Frame(0, 0, 100, 20, c.Style);
    // The rectangle is reduced in place, so each case needs a fresh frame.
    ContentRect(f);
    EXPECT_FLOAT_EQ(f.Left, c.L);
    EXPECT_FLOAT_EQ(f.Top, c.T);
    EXPECT_FLOAT_EQ(f.Right, c.R);
    EXPECT_FLOAT_EQ(f.Bottom, c.B);
  }
  // Each side takes the larger inset of its two corners.
  TFrameDesc f = Frame(0, 0, 100, 20, BC_Square);
  SetCorner(f.Corners, 0, BC_Rounded_Full);   // ih 2.5, iv 2.5
  SetCorner(f.Corners, 3, BC_Drop_In_H);      // ih 6.67
  SetCorner(f.Corners, 2, BC_Rounded_Full_V); // iv 16.67
  ContentRect(f);
  EXPECT_FLOAT_EQ(f.Left, 10.0f * 2 / 3 + e);
  EXPECT_FLOAT_EQ(f.Top, 2.5f + e);
  // BC_Rounded_Full_V at corner 2 insets only vertically and corner 1 is square, so the right side
  // moves by e alone.
  EXPECT_FLOAT_EQ(f.Right, 100 - e);
  EXPECT_FLOAT_EQ(f.Bottom, 20 - 50.0f / 3 - e);
}

TEST(FrameGeometry, ContentRangeAlongEachAxis) {
  struct Case {
    uint8_t Style;
    int Axis;
    float First, Last;
  };
  // Axis 0 is horizontal and 1 vertical. The capsule's vertical range is the single point 10,
  // since its radii use up the height, while BC_Arrow_Out_H gives up 0.85 of its radius 8, so 6.8
  // at each end.
  const Case cases[] = {
      {BC_Rounded_Full, 0, 10, 90},
      {BC_Rounded_Full, 1, 10, 10},
      {BC_Rounded_Medium, 0, 3.5f, 96.5f},
      {BC_Rounded_Medium, 1, 3.5f, 16.5f},
      {BC_Bean, 0, 0, 100},
      {BC_Bean_Alt_H, 1, 0, 20},
      {BC_Arrow_Out_H, 0, 0.85f * 8, 100 - 0.85f * 8},
      {BC_Drop_In_H, 0, 0, 100},  // narrowed edges plus negative radii
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Style));
    // No case expects -1, so an output left unwritten would fail.
    float first = -1, last = -1;
    ContentRange(Frame(0, 0, 100, 20, c.Style), c.Axis, first, last);
    EXPECT_FLOAT_EQ(first, c.First);
    EXPECT_FLOAT_EQ(last, c.Last);
  }
  // The left end is read from corner 3, the right from corner 2.
  TFrameDesc f = Frame(0, 0, 100, 20, BC_Square);
  SetCorner(f.Corners, 3, BC_Rounded_Full);
  float first, last;
  ContentRange(f, 0, first, last);
  EXPECT_FLOAT_EQ(first, 10);
  EXPECT_FLOAT_EQ(last, 100);
}

TEST(FrameBorderStyle, EveryValueMapsBothWays) {
  // Indexed by border style. The first two sets are both empty, so the way back cannot tell
  // bsUnknown from bsNone and gives bsNone. The other sets must stay distinct, or a style would
  // not survive the round trip.
  const TQuickBorderStyleEx sets[BorderStyleCount] = {
      0, 0, 0x0400, 0x1001, 0x0101, 0x0001, 0x0801, 0x0021, 0x0081, 0x00A1,
      0x0041, 0x00C1, 0x0011, 0x0002, 0x0802, 0x0022, 0x0082, 0x0042, 0x0028, 0x0024};
  for (int s = 0; s < BorderStyleCount; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(BorderStyleToEx(uint8_t(s)), sets[s]);
    EXPECT_EQ(BorderStyleFromEx(sets[s]), s == bsUnknown ? bsNone : s);
  }
  EXPECT_EQ(BorderStyleToEx(20), 0);
  EXPECT_EQ(BorderStyleToEx(255), 0);
}

TEST(FrameBorderStyle, FromExFindsExactSetsOnly) {
  EXPECT_EQ(BorderStyleFromEx(BsxSet(bsxSingle, bsxOpaque)), bsOpaqueSingle);
  // Both flags belong to known styles on their own, but no style has exactly this pair. An
  // unmatched set gives bsUnknown, and only the empty one gives bsNone.
  EXPECT_EQ(BorderStyleFromEx(BsxSet(bsxSingle, bsxDouble)), bsUnknown);
  EXPECT_EQ(BorderStyleFromEx(0), bsNone);
  EXPECT_EQ(BorderStyleFromEx(BsxSet(bsxGradient)), bsUnknown);
  EXPECT_EQ(BorderStyleFromEx(0xFFFF), bsUnknown);
}

TEST(FrameBorderStyle, BorderLines) {
  // The single flag wins when a double one is set as well.
  EXPECT_EQ(BorderLines(BsxSet(bsxSingle, bsxDouble)), 1);
  EXPECT_EQ(BorderLines(BsxSet(bsxDoubleOutline)), 2);
  EXPECT_EQ(BorderLines(BsxSet(bsxDoubleAlt, bsxOpaque)), 2);
  EXPECT_EQ(BorderLines(BsxSet(bsxDouble)), 2);
  EXPECT_EQ(BorderLines(BsxSet(bsxRoom)), 0);
  EXPECT_EQ(BorderLines(0), 0);
}

TEST(FrameGeometry, ScaleRoundRoundsDown) {
  TFrameMetrics m = TFrameMetrics::ForScale(1.5f);
  EXPECT_EQ(m.ScaleRound(1), 1);
  EXPECT_EQ(m.ScaleRound(4), 6);
  // 13 * 1.5 is 19.5 and becomes 19, and 1.25 * 2 further down becomes 2, so halves are not
  // rounded up.
  EXPECT_EQ(m.ScaleRound(13), 19);
  EXPECT_EQ(m.LineWidth, 1);
  EXPECT_EQ(m.IntScale, 1);
  TFrameMetrics m2 = TFrameMetrics::ForScale(2.0f);
  EXPECT_EQ(m2.LineWidth, 2);
  EXPECT_EQ(m2.LineWidthF, 2.0f);
  EXPECT_EQ(m2.IntScale, 2);
  EXPECT_EQ(m2.ScaleRound(1.25f), 2);
  // From accepts a type unrelated to TFrameMetrics as long as it has members with these names,
  // which this local struct proves.
  struct Display {
    float Scale = 1.75f, LineWidthF = 1;
    int32_t LineWidth = 1, IntScale = 1;
  } display;
  const TFrameMetrics m3 = TFrameMetrics::From(display);
  EXPECT_EQ(m3.Scale, 1.75f);
  EXPECT_EQ(m3.ScaleRound(4), 7);
}
