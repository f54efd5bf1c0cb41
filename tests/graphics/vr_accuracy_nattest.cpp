// Coverage of our renderer against cairo: the same shape drawn opaque white
// on transparent by both, compared alpha by alpha.
#include <gtest/gtest.h>

#include "tests/graphics/vr_cairo_ref.h"

using namespace kp::test;

namespace {

// Builds the same path through two sets of commands, lets our renderer and cairo rasterise it into
// separate images, and bounds the mean and the largest difference. Shapes() supplies pairs of
// callbacks that only lay down the path; the test loop sets colour, width and join and then draws.
// A second test compares strokes of uneven extent with rings that cairo fills directly. A third
// measures both renderers against coverage counted from point samples, which shows how much of a
// difference belongs to which side.
constexpr double kPi = 3.14159265358979323846;
// Bounds in 1/255 of coverage. Part of each difference is cairo's own: it
// samples 15 sub-rows per pixel, which puts up to about 14/255 on the
// pixels along near-horizontal edges (checked against exact coverage in
// ExactCoverage below). Pixels where a path overlaps itself with equal
// windings (a self-crossing stroke, a star's centre) sum both windings in
// the running area, as every area-accumulating rasteriser does: up to
// about 45/255 on the few pixels an edge of the overlap crosses.
constexpr double kFillMean = 0.35, kStrokeMean = 0.45;
constexpr int kFillMax = 12, kStrokeMax = 16, kOverlapMax = 48;

// The callbacks must add path commands only, since the loop that runs them sets the paint before
// and calls the draw after.
struct Shape {
  // A borrowed pointer: the text must outlive the list of shapes.
  const char* Name;
  int W, H;
  int Mode;  // 0 fill, 1 stroke
  double Width;
  // 0 is miter, 1 bevel and 2 round, as the mapping to cairo's joins in the test loop shows.
  int Join;  // renderer join value
  std::function<void(kp::TVectorRenderer*)> Ours;
  std::function<void(cairo_t*)> Ref;
  double MaxMean;  // bound of the mean difference over all pixels (1/255)
  int MaxDiff;     // bound of the largest difference
};

// Both sides of the few commands that map one to one.
struct Poly {
  // At least one point is needed by the time of drawing, because the first one is read without a
  // check.
  std::vector<std::pair<double, double>> P;
  bool Closed;
  void Ours(kp::TVectorRenderer* r) const {
    r->MoveTo(P[0].first, P[0].second);
    for (size_t i = 1; i < P.size(); ++i) r->LineTo(P[i].first, P[i].second);
    if (Closed) r->ClosePolygon();
  }
  void Ref(cairo_t* c) const {
    cairo_move_to(c, P[0].first, P[0].second);
    for (size_t i = 1; i < P.size(); ++i) cairo_line_to(c, P[i].first, P[i].second);
    if (Closed) cairo_close_path(c);
  }
};

// An inner radius of 0 gives a plain disc. The image is square and sized from cx alone, so cy must
// not lie much further out than cx. The lambdas capture by value because they run after this
// function has returned.
void Disc(std::vector<Shape>& out, const char* name, double cx, double cy, double r, double ri) {
  int size = static_cast<int>(std::ceil(cx + r)) + 3;
  out.push_back({name, size, size, 0, 0, 0,
                 [=](kp::TVectorRenderer* R) {
                   R->AddEllipse(cx, cy, r, r, 1);
                   // The inner ellipse runs the opposite way, so the windings cancel to zero
                   // inside it and the non-zero rule leaves a hole.
                   if (ri > 0) R->AddEllipse(cx, cy, ri, ri, 0);
                 },
                 [=](cairo_t* c) {
                   cairo_new_sub_path(c);
                   cairo_arc(c, cx, cy, r, 0, 2 * kPi);
                   cairo_close_path(c);
                   if (ri > 0) {
                     // Without a new sub-path cairo would join the current point to the start of
                     // the inner arc with a straight line.
                     cairo_new_sub_path(c);
                     cairo_arc_negative(c, cx, cy, ri, 0, -2 * kPi);
                     cairo_close_path(c);
                   }
                 },
                 kFillMean, kFillMax});
}

// A knob of 38 pixels: the value sector from angle a0 to a1 (screen angles,
// clockwise), as the wheel painter builds it with an arc from the start.
void Sector(std::vector<Shape>& out, const char* name, double a0, double a1, double r) {
  const double cx = 19, cy = 19;
  out.push_back({name, 38, 38, 0, 0, 0,
                 [=](kp::TVectorRenderer* R) {
                   R->MoveTo(cx + r * std::cos(a0), cy + r * std::sin(a0));
                   // The arc is given by its end points, radius and two flags, not by its centre.
                   // A span above half a turn needs the large-arc flag: 0.75 pi to 1.1 pi is 0.35
                   // pi and takes the short way, 0.75 pi to 2.25 pi is 1.5 pi and takes the long
                   // one. A wrong flag would pick a different arc through the same two points.
                   R->ArcTo(r, r, 0, a1 - a0 > kPi, true, cx + r * std::cos(a1), cy + r * std::sin(a1));
                   R->LineTo(cx, cy);
                   R->ClosePolygon();
                 },
                 [=](cairo_t* c) {
                   cairo_arc(c, cx, cy, r, a0, a1);
                   // The line to the centre and the closing line form the two straight sides of
                   // the sector.
                   cairo_line_to(c, cx, cy);
                   cairo_close_path(c);
                 },
                 kFillMean, kFillMax});
}

// An arc ring of the knob rail: outer arc clockwise, inner arc back.
void ArcRing(std::vector<Shape>& out, const char* name, double a0, double a1, double ro, double ri) {
  const double cx = 19, cy = 19;
  out.push_back({name, 38, 38, 0, 0, 0,
                 [=](kp::TVectorRenderer* R) {
                   R->MoveTo(cx + ro * std::cos(a0), cy + ro * std::sin(a0));
                   R->ArcTo(ro, ro, 0, a1 - a0 > kPi, true, cx + ro * std::cos(a1), cy + ro * std::sin(a1));
                   R->LineTo(cx + ri * std::cos(a1), cy + ri * std::sin(a1));
                   // The sweep flag is reversed to walk back along the inner radius, while the
                   // large-arc flag stays the same because the span does.
                   R->ArcTo(ri, ri, 0, a1 - a0 > kPi, false, cx + ri * std::cos(a0), cy + ri * std::sin(a0));
                   R->ClosePolygon();
                 },
                 [=](cairo_t* c) {
                   cairo_arc(c, cx, cy, ro, a0, a1);
                   // Cairo itself draws the straight line from the end of the outer arc to the
                   // start of this one, which matches the explicit LineTo on our side.
                   cairo_arc_negative(c, cx, cy, ri, a1, a0);
                   cairo_close_path(c);
                 },
                 kFillMean, kFillMax});
}

// The polygon is taken by value and copied into both lambdas, so the caller's may go out of scope.
void Stroke(std::vector<Shape>& out, const char* name, Poly p, double width, int join) {
  int w = 0, h = 0;
  for (auto& q : p.P) {
    // Three line widths plus two pixels are left beyond the furthest point for joins and caps: x =
    // 46 with width 6 gives 46 + 18 + 2 = 66 columns. Longer miter tips are cut off by the image
    // edge, for both renderers alike.
    w = std::max(w, static_cast<int>(q.first + width * 3) + 2);
    h = std::max(h, static_cast<int>(q.second + width * 3) + 2);
  }
  out.push_back({name, w, h, 1, width, join, [=](kp::TVectorRenderer* R) { p.Ours(R); },
                 [=](cairo_t* c) { p.Ref(c); }, kStrokeMean, kStrokeMax});
}

// Exactly one of R and c is expected to be non-null, and the one given receives the commands.
// Feeding both sides the same cubics keeps arc approximation out of the comparison, so only the
// rasterising differs. The argument rr is the right edge and rad the corner radius.
void RoundRect(kp::TVectorRenderer* R, cairo_t* c, double l, double t, double rr, double b, double rad) {
  // The usual factor for a quarter circle as one cubic: radius 6 puts the control points about
  // 3.31 from the arc's ends.
  const double k = 0.5522847498 * rad;
  auto mv = [&](double x, double y) { R ? R->MoveTo(x, y) : cairo_move_to(c, x, y); };
  auto ln = [&](double x, double y) { R ? R->LineTo(x, y) : cairo_line_to(c, x, y); };
  auto cu = [&](double a, double b2, double cc, double d, double x, double y) {
    R ? R->CubicTo(a, b2, cc, d, x, y) : cairo_curve_to(c, a, b2, cc, d, x, y);
  };
  // The contour starts after the top left corner and runs clockwise on screen; the mirrored use in
  // the stroke-extent test relies on this fixed direction.
  mv(l + rad, t);
  ln(rr - rad, t);
  cu(rr - rad + k, t, rr, t + rad - k, rr, t + rad);
  ln(rr, b - rad);
  cu(rr, b - rad + k, rr - rad + k, b, rr - rad, b);
  ln(l + rad, b);
  cu(l + rad - k, b, l, b - rad + k, l, b - rad);
  ln(l, t + rad);
  cu(l, t + rad - k, l + rad - k, t, l + rad, t);
  R ? R->ClosePolygon() : cairo_close_path(c);
}

std::vector<Shape> Shapes() {
  std::vector<Shape> s;
  const double radii[] = {2, 4, 8, 16, 64};
  // The shapes keep c_str() pointers into these strings, hence the static storage. The reserve is
  // needed too: growing the vector would move the strings, and short ones hold their text inside
  // the object. Five radii with four names each make 20, well below 64. A second call clears the
  // names and so invalidates the list returned before.
  static std::vector<std::string> names;
  names.clear();
  names.reserve(64);
  for (double r : radii) {
    names.push_back("disc r" + std::to_string(static_cast<int>(r)));
    Disc(s, names.back().c_str(), r + 2, r + 2, r, 0);
    names.push_back("disc r" + std::to_string(static_cast<int>(r)) + " fractional centre");
    Disc(s, names.back().c_str(), r + 2.3, r + 2.71, r, 0);
    names.push_back("ring r" + std::to_string(static_cast<int>(r)));
    // The ring is a quarter of the radius wide but at least one pixel: radius 2 gets a hole of
    // radius 1, radius 64 one of 48.
    Disc(s, names.back().c_str(), r + 2.5, r + 2.5, r, r - std::max(1.0, r / 4));
    names.push_back("ring r" + std::to_string(static_cast<int>(r)) + " fractional centre");
    Disc(s, names.back().c_str(), r + 2.17, r + 2.83, r, r - std::max(1.0, r / 4));
  }
  Sector(s, "knob sector small", 0.75 * kPi, 1.1 * kPi, 16.5);
  Sector(s, "knob sector large", 0.75 * kPi, 2.25 * kPi, 16.5);
  Sector(s, "knob sector almost full", 0.6 * kPi, 2.45 * kPi, 17.2);
  ArcRing(s, "knob rail ring", 0.75 * kPi, 2.25 * kPi, 17, 13.5);
  ArcRing(s, "knob thin arc ring", 0.9 * kPi, 1.6 * kPi, 15.3, 14.1);

  Poly zig{{{4, 30}, {14, 6}, {24, 30}, {34, 8}, {44, 30}, {46, 12}}, false};
  Poly box{{{6, 6}, {40, 8}, {36, 36}, {10, 32}}, true};
  // The turn at (40, 24) is only about 13 degrees wide. Its miter ratio is 1 / sin(6.5 degrees),
  // about 8.8, which is just under cairo's default limit of 10, so the reference still draws the
  // long point instead of a bevel.
  Poly sharp{{{4, 20}, {40, 24}, {6, 28}}, false};
  const char* joinName[] = {"miter", "bevel", "round"};
  // Held and reserved for the same reason as the names above; three joins, two widths and three
  // polygons make 18.
  static std::vector<std::string> snames;
  snames.clear();
  snames.reserve(64);
  for (int j = 0; j < 3; ++j) {
    for (double w : {1.5, 6.0}) {
      for (int k = 0; k < 3; ++k) {
        const Poly& p = k == 0 ? zig : (k == 1 ? box : sharp);
        snames.push_back(std::string("stroke ") + (k == 0 ? "zigzag " : (k == 1 ? "closed box " : "sharp turn ")) +
                         joinName[j] + " w" + (w < 2 ? "1.5" : "6"));
        Stroke(s, snames.back().c_str(), p, w, j);
      }
    }
  }
  // Curves, filled and stroked.
  s.push_back({"quadratic fill", 48, 40, 0, 0, 0,
               [](kp::TVectorRenderer* R) {
                 R->MoveTo(4, 36);
                 R->QuadTo(20, -10, 44, 30);
                 R->QuadTo(30, 20, 4, 36);
                 R->ClosePolygon();
               },
               [](cairo_t* c) {
                 // a quadratic as the cubic with control points 2/3 of the way
                 auto q = [&](double x0, double y0, double cx, double cy, double x, double y) {
                   // From (4, 36) with control (20, -10) the first cubic control is 4 + 2/3 * 16 =
                   // 14.67 and 36 - 2/3 * 46 = 5.33. The start passed in must equal cairo's
                   // current point, or the curve would be another one.
                   cairo_curve_to(c, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                                  y + 2.0 / 3 * (cy - y), x, y);
                 };
                 cairo_move_to(c, 4, 36);
                 q(4, 36, 20, -10, 44, 30);
                 q(44, 30, 30, 20, 4, 36);
                 cairo_close_path(c);
               },
               kFillMean, kFillMax});
  s.push_back({"cubic stroke w1.5", 48, 40, 1, 1.5, 2,
               [](kp::TVectorRenderer* R) {
                 R->MoveTo(3, 35);
                 R->CubicTo(10, -20, 30, 60, 45, 5);
               },
               [](cairo_t* c) {
                 cairo_move_to(c, 3, 35);
                 cairo_curve_to(c, 10, -20, 30, 60, 45, 5);
               },
               kStrokeMean, kStrokeMax});
  // The curve crosses its own path, so the stroke covers the crossing twice and the wider overlap
  // bound applies.
  s.push_back({"cubic stroke w5 loop", 48, 48, 1, 5, 2,
               [](kp::TVectorRenderer* R) {
                 R->MoveTo(6, 40);
                 R->CubicTo(60, 0, -10, 0, 40, 40);
               },
               [](cairo_t* c) {
                 cairo_move_to(c, 6, 40);
                 cairo_curve_to(c, 60, 0, -10, 0, 40, 40);
               },
               kStrokeMean, kOverlapMax});
  s.push_back({"rounded rectangle", 60, 30, 0, 0, 0,
               [](kp::TVectorRenderer* R) { RoundRect(R, nullptr, 2.5, 3.25, 57.5, 26.75, 6); },
               [](cairo_t* c) { RoundRect(nullptr, c, 2.5, 3.25, 57.5, 26.75, 6); }, kFillMean, kFillMax});
  s.push_back({"rounded rectangle outline", 60, 30, 1, 1.3333, 0,
               [](kp::TVectorRenderer* R) { RoundRect(R, nullptr, 3, 3, 57, 27, 5); },
               [](cairo_t* c) { RoundRect(nullptr, c, 3, 3, 57, 27, 5); }, kStrokeMean, kStrokeMax});
  Poly star{{}, true};
  for (int i = 0; i < 5; ++i) {
    // Steps of 4 pi / 5, or 144 degrees, join every second corner of a pentagon. The centre is
    // wound twice in the same direction, and the non-zero rule fills it.
    double a = -kPi / 2 + i * 4 * kPi / 5;
    star.P.push_back({24.3 + 20 * std::cos(a), 24.6 + 20 * std::sin(a)});
  }
  s.push_back({"self-intersecting star non-zero", 48, 48, 0, 0, 0, [=](kp::TVectorRenderer* R) { star.Ours(R); },
               [=](cairo_t* c) { star.Ref(c); }, kFillMean, kOverlapMax});
  // Where the ellipses overlap the winding is 2, which must still give plain full coverage and no
  // hole.
  s.push_back({"overlapping same-direction ellipses", 48, 40, 0, 0, 0,
               [](kp::TVectorRenderer* R) {
                 R->AddEllipse(18, 20, 14, 9, 1);
                 R->AddEllipse(28, 20, 12, 16, 1);
               },
               [](cairo_t* c) {
                 // Cairo stores path points already transformed, so the scaling can be undone
                 // right after the arc without changing the ellipse. The second one therefore
                 // starts from an unscaled matrix.
                 cairo_save(c);
                 cairo_translate(c, 18, 20);
                 cairo_scale(c, 14, 9);
                 cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
                 cairo_restore(c);
                 cairo_close_path(c);
                 cairo_new_sub_path(c);
                 cairo_save(c);
                 cairo_translate(c, 28, 20);
                 cairo_scale(c, 12, 16);
                 cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
                 cairo_restore(c);
                 cairo_close_path(c);
               },
               kFillMean, kFillMax});
  return s;
}

}  // namespace

TEST(VectorRendererAccuracy, CoverageMatchesCairo) {
  std::vector<Shape> shapes = Shapes();
  std::printf("%-44s %8s %8s %5s\n", "case", "mean", "edgemean", "max");
  for (const Shape& sh : shapes) {
    Image ours(sh.W, sh.H), ref(sh.W, sh.H);
    {
      // Each renderer lives in its own block and is destroyed before the images are compared.
      Ours r(ours);
      r->SetFillColor(0xFFFFFFFF);
      r->SetLineColor(0xFFFFFFFF);
      r->SetLineWidth(sh.Width);
      r->SetLineJoin(sh.Join);
      sh.Ours(r.R);
      // The draw call comes last because colour, width, join and path must be in place by then.
      r->DrawPath(sh.Mode == 0 ? 0 : 1);
    }
    {
      Ref c(ref);
      cairo_set_source_rgba(c.C, 1, 1, 1, 1);
      cairo_set_line_width(c.C, sh.Width);
      cairo_set_line_join(c.C, sh.Join == 0 ? CAIRO_LINE_JOIN_MITER
                                            : (sh.Join == 1 ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_ROUND));
      sh.Ref(c.C);
      if (sh.Mode == 0)
        cairo_fill(c.C);
      else
        cairo_stroke(c.C);
    }
    Diff d = Compare(ours, ref);
    std::printf("%-44s %8.4f %8.3f %5d\n", sh.Name, d.Mean, d.EdgeMean, d.Max);
    // Two blank images would agree perfectly, so the reference must have painted something for the
    // bounds to mean anything.
    EXPECT_GT(Sum(ref), 1.0) << sh.Name;
    EXPECT_LE(d.Mean, sh.MaxMean) << sh.Name;
    EXPECT_LE(d.Max, sh.MaxDiff) << sh.Name;
  }
}

// Strokes placed by SetStrokeExtent(A, B) cover the band from B - A inside
// to A outside the contour: on a circle and on a rounded rectangle (whose
// offsets are rounded rectangles with the radius grown by the offset) that
// band is a ring cairo can fill directly.
TEST(VectorRendererAccuracy, StrokeExtentBandsMatchCairo) {
  // On the circle of radius 12, extent (2, 3) covers radii 11 to 14 and (-1, 2) covers 9 to 11,
  // wholly inside the contour. With (3, 1) on the rounded rectangle the band lies wholly outside
  // it, between offsets 2 and 3.
  struct Case {
    const char* Name;
    bool Circle;
    double A, B;
  } cases[] = {
      {"circle (2, 3)", true, 2, 3},           {"circle rim (1.5, 2.207)", true, 1.5, 2.2071067812},
      {"circle inside (-1, 2)", true, -1, 2},  {"circle fill grown (2, -1)", true, 2, -1},
      {"round rect (1.5, 2.207)", false, 1.5, 2.2071067812}, {"round rect (3, 1)", false, 3, 1},
  };
  std::printf("%-44s %8s %8s %5s\n", "extent case", "mean", "edgemean", "max");
  for (const Case& k : cases) {
    const double cx = 24.3, cy = 23.6, r = 12;
    const double l = 8.5, t = 12.25, rr = 52.5, b = 35.75, rad = 6;
    const int w = 64, h = 48;
    Image ours(w, h), ref(w, h);
    {
      Ours o(ours);
      o->SetLineColor(0xFFFFFFFF);
      // The extent fixes both edges of the band, so no line width is set here.
      o->SetStrokeExtent(k.A, k.B);
      if (k.Circle)
        o->AddEllipse(cx, cy, r, r, 0);
      else
        RoundRect(o.R, nullptr, l, t, rr, b, rad);
      o->DrawPath(1);
    }
    {
      Ref c(ref);
      cairo_set_source_rgba(c.C, 1, 1, 1, 1);
      // Both are offsets from the contour, positive outwards. A negative B means the interior is
      // filled as well; the huge negative offset then makes the hole test below fail, and (2, -1)
      // becomes a plain disc of radius 14.
      const double out = k.A, in = k.B < 0 ? -1e9 : k.A - k.B;
      if (k.Circle) {
        cairo_arc(c.C, cx, cy, r + out, 0, 2 * kPi);
        if (r + in > 0) {
          cairo_new_sub_path(c.C);
          cairo_arc_negative(c.C, cx, cy, r + in, 0, -2 * kPi);
        }
      } else {
        // Growing the radius by the same offset keeps the corner centres in place, which makes
        // this the true parallel contour: offset 3 turns radius 6 into 9.
        RoundRect(nullptr, c.C, l - out, t - out, rr + out, b + out, rad + out);
        if (k.B >= 0) {
          // the inner contour in the opposite direction
          cairo_new_sub_path(c.C);
          cairo_save(c.C);
          // The flip maps y to t + b - y, here 48 - y, which puts the rectangle back onto itself
          // but reverses the direction of travel. The windings then cancel inside, leaving the
          // hole.
          cairo_translate(c.C, 0, t + b);
          cairo_scale(c.C, 1, -1);
          RoundRect(nullptr, c.C, l - in, t - in, rr + in, b + in, rad + in);
          cairo_restore(c.C);
        }
      }
      cairo_fill(c.C);
    }
    Diff d = Compare(ours, ref);
    std::printf("%-44s %8.4f %8.3f %5d\n", k.Name, d.Mean, d.EdgeMean, d.Max);
    EXPECT_GT(Sum(ref), 10.0) << k.Name;
    EXPECT_LE(d.Mean, kFillMean) << k.Name;
    EXPECT_LE(d.Max, kStrokeMax) << k.Name;
  }
}

namespace {

// Adds to the two path callbacks a point test in pixel coordinates, which must describe the same
// area as the paths.
struct ExactCase {
  const char* Name;
  int W, H;
  std::function<void(kp::TVectorRenderer*)> Ours;
  std::function<void(cairo_t*)> Ref;
  std::function<bool(double, double)> Inside;
};

// Coverage by 64 x 64 point samples per pixel: within 1/255 of exact.
Image Exact(const ExactCase& c) {
  Image img(c.W, c.H);
  const int n = 64;
  for (int y = 0; y < c.H; ++y)
    for (int x = 0; x < c.W; ++x) {
      int in = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) in += c.Inside(x + (i + 0.5) / n, y + (j + 0.5) / n);
      img.Px[static_cast<size_t>(y) * c.W + x] = static_cast<uint32_t>(std::lround(in * 255.0 / (n * n))) << 24;
    }
  return img;
}

}  // namespace

// Our coverage against the exact one, with cairo's against it for scale.
TEST(VectorRendererAccuracy, ExactCoverage) {
  const double cx = 10.3, cy = 10.71;
  // These lambdas may capture by reference, since they are used only while cx and cy are in scope.
  const ExactCase cases[] = {
      {"disc r8", 22, 22, [&](kp::TVectorRenderer* r) { r->AddEllipse(cx, cy, 8, 8, 1); },
       [&](cairo_t* c) { cairo_arc(c, cx, cy, 8, 0, 2 * kPi); },
       [&](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < 64; }},
      {"ring r8 / 5.5", 22, 22,
       [&](kp::TVectorRenderer* r) {
         r->AddEllipse(cx, cy, 8, 8, 1);
         r->AddEllipse(cx, cy, 5.5, 5.5, 0);
       },
       [&](cairo_t* c) {
         cairo_arc(c, cx, cy, 8, 0, 2 * kPi);
         cairo_new_sub_path(c);
         cairo_arc_negative(c, cx, cy, 5.5, 0, -2 * kPi);
       },
       [&](double x, double y) {
         double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
         return d < 64 && d >= 5.5 * 5.5;
       }},
      {"thin slanted bar", 44, 12,
       [](kp::TVectorRenderer* r) {
         r->MoveTo(2, 3);
         r->LineTo(40, 7);
         r->LineTo(40, 8.5);
         r->LineTo(2, 4.5);
         r->ClosePolygon();
       },
       [](cairo_t* c) {
         cairo_move_to(c, 2, 3);
         cairo_line_to(c, 40, 7);
         cairo_line_to(c, 40, 8.5);
         cairo_line_to(c, 2, 4.5);
         cairo_close_path(c);
       },
       [](double x, double y) {
         if (x < 2 || x > 40) return false;
         // The top edge rises by 4 over 38 columns: at x = 21 it is at 3 + 19 * 4 / 38 = 5, and
         // the bar covers 5 to 6.5 there.
         double top = 3 + (x - 2) * 4 / 38;
         return y >= top && y < top + 1.5;
       }},
  };
  for (const ExactCase& c : cases) {
    Image ours(c.W, c.H), ref(c.W, c.H);
    {
      Ours r(ours);
      r->SetFillColor(0xFFFFFFFF);
      c.Ours(r.R);
      r->DrawPath(0);
    }
    {
      Ref k(ref);
      cairo_set_source_rgba(k.C, 1, 1, 1, 1);
      c.Ref(k.C);
      cairo_fill(k.C);
    }
    Image exact = Exact(c);
    // Cairo's difference is only printed for scale; the bounds below apply to our renderer alone.
    Diff d = Compare(ours, exact), dc = Compare(ref, exact);
    std::printf("%-20s ours: edge mean %.3f max %d   cairo: edge mean %.3f max %d\n", c.Name, d.EdgeMean, d.Max,
                dc.EdgeMean, dc.Max);
    // This is far tighter than the limits against cairo, because the reference here carries almost
    // no error of its own.
    EXPECT_LE(d.EdgeMean, 1.0) << c.Name;
    EXPECT_LE(d.Max, 3) << c.Name;
  }
}
