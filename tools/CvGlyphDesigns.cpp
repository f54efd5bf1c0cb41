/*
 * Draws the symbol glyphs as filled outlines and returns them as one font. BuildGlyphFont uses a
 * single Outline for all of them: shape calls append drawing commands, and Make moves what has
 * been collected into a glyph and leaves the outline empty for the next. Each Make must therefore
 * directly follow the shapes of its own glyph. Strokes are assembled from polygons and circles
 * that overlap, which works because all contours wind the same way. Coordinates stay doubles until
 * a command is stored, where they are rounded to 16-bit font units.
 */
#include "tools/CvGlyphDesigns.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "fontvault/CvGlyphCodes.h"

namespace cvglyphs {
namespace {

struct Pt {
  double x, y;
};

// Collects closed contours, all wound counter-clockwise, so that non-zero
// filling unites overlapping pieces.
class Outline {
 public:
  // Needs at least one point. The loop sums twice the signed area, and a negative sum means
  // clockwise, so the points are reversed. The submenu arrow gives -197600 + 70000 + 294000 =
  // 166400 and keeps its order.
  void Polygon(std::vector<Pt> pts) {
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Pt& a = pts[i];
      const Pt& b = pts[(i + 1) % pts.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());
    Add(cvfont::OpMove, pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) Add(cvfont::OpLine, pts[i]);
  }

  // A circle of 8 quadratic arcs, counter-clockwise.
  void Circle(Pt c, double r) {
    const double pi = 3.14159265358979323846;
    // Each arc spans 45 degrees, and the tangents at its ends meet at this distance, halfway
    // between them. For r = 170 it is about 184.
    const double k = r / std::cos(pi / 8);  // control point distance
    Add(cvfont::OpMove, {c.x + r, c.y});
    for (int i = 1; i <= 8; ++i) {
      double a = i * pi / 4, m = a - pi / 8;
      Quad({c.x + k * std::cos(m), c.y + k * std::sin(m)}, {c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
  }

  // A polyline stroked with the given width, round joins and caps.
  void Stroke(const std::vector<Pt>& pts, double width) {
    const double h = width / 2;
    // Writing i + 1 on the left keeps the unsigned comparison correct for an empty list, where
    // size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      Pt p = pts[i], q = pts[i + 1];
      double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
      // Repeated points have no direction and would divide by zero below. Their circles are still
      // drawn.
      if (len <= 0) continue;
      // The segment's normal, scaled to half the width: a horizontal segment of width 96 extends
      // 48 units to either side.
      double nx = -dy / len * h, ny = dx / len * h;
      Polygon({{p.x + nx, p.y + ny}, {p.x - nx, p.y - ny}, {q.x - nx, q.y - ny}, {q.x + nx, q.y + ny}});
    }
    // A circle at every point fills the wedge between neighbouring segments and rounds both ends.
    for (const Pt& p : pts) Circle(p, h);
  }

  cvfont::Glyph Make(uint32_t code, int advance) {
    cvfont::Glyph g;
    g.Code = code;
    g.Advance = int16_t(advance);
    g.Commands = std::move(cmds_);
    // A moved-from vector has unspecified contents, so it is cleared explicitly before reuse.
    cmds_.clear();
    return g;
  }

 private:
  // Rounds to the nearest unit, halves away from zero. The result has to fit in 16 bits.
  static int16_t R(double v) { return int16_t(std::lround(v)); }
  void Add(uint8_t op, Pt p) {
    cvfont::Command c;
    c.Op = op;
    c.X = R(p.x);
    c.Y = R(p.y);
    cmds_.push_back(c);
  }
  void Quad(Pt ctl, Pt p) {
    cvfont::Command c;
    c.Op = cvfont::OpQuad;
    c.X = R(p.x);
    c.Y = R(p.y);
    c.CX = R(ctl.x);
    c.CY = R(ctl.y);
    cmds_.push_back(c);
  }
  std::vector<cvfont::Command> cmds_;
};

constexpr double kMid = 350;   // vertical centre of the symbols
constexpr double kLine = 96;   // stroke width of the wave symbols

}  // namespace

cvfont::Font BuildGlyphFont() {
  cvfont::Font f;
  f.UnitsPerEm = 1000;
  f.Ascent = 850;
  f.Descent = 150;
  f.LineGap = 0;
  f.XHeight = 500;
  f.CapHeight = 700;
  Outline o;

  f.Glyphs.push_back(o.Make(Space, 500));

  std::vector<Pt> sine;
  // 33 points make 32 segments over one full period, from x = 120 to 880. At i = 8, t is 0.25 and
  // the point is the crest at (310, 610).
  for (int i = 0; i <= 32; ++i) {
    double t = i / 32.0;
    sine.push_back({120 + 760 * t, kMid + 260 * std::sin(t * 2 * 3.14159265358979323846)});
  }
  o.Stroke(sine, kLine);
  f.Glyphs.push_back(o.Make(Sine, 1000));

  o.Stroke({{120, kMid}, {310, kMid + 260}, {690, kMid - 260}, {880, kMid}}, kLine);
  f.Glyphs.push_back(o.Make(Triangle, 1000));

  o.Stroke({{120, kMid}, {120, kMid + 250}, {500, kMid + 250}, {500, kMid - 250}, {880, kMid - 250},
            {880, kMid}},
           kLine);
  f.Glyphs.push_back(o.Make(Square, 1000));

  o.Stroke({{120, kMid - 250}, {500, kMid + 250}, {500, kMid - 250}, {880, kMid + 250}, {880, kMid}}, kLine);
  f.Glyphs.push_back(o.Make(Saw, 1000));

  o.Stroke({{120, kMid + 60},
            {270, kMid + 60},
            {270, kMid - 200},
            {420, kMid - 200},
            {420, kMid + 250},
            {580, kMid + 250},
            {580, kMid - 80},
            {730, kMid - 80},
            {730, kMid + 150},
            {880, kMid + 150}},
           kLine);
  f.Glyphs.push_back(o.Make(Random, 1000));

  o.Stroke({{170, kMid + 10}, {390, kMid - 200}, {830, kMid + 260}}, 120);
  f.Glyphs.push_back(o.Make(Check, 1000));

  o.Circle({500, kMid}, 170);
  f.Glyphs.push_back(o.Make(RadioDot, 1000));

  o.Polygon({{380, kMid + 260}, {380, kMid - 260}, {700, kMid}});
  f.Glyphs.push_back(o.Make(SubmenuArrow, 1000));

  // Three bars 90 units high and 200 apart, centred on kMid: y runs from 105 to 195, 305 to 395
  // and 505 to 595.
  for (int i = -1; i <= 1; ++i)
    o.Polygon({{200, kMid + i * 200 - 45}, {800, kMid + i * 200 - 45}, {800, kMid + i * 200 + 45},
               {200, kMid + i * 200 + 45}});
  f.Glyphs.push_back(o.Make(DragMark, 1000));
  return f;
}

}  // namespace cvglyphs
