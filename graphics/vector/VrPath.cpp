/*
 * Records path commands and turns them into polylines. The building calls append to Cmds while
 * Cur, Start and HasCur track the pen, and ArcTo converts its arc to centre form before recording
 * it. Flatten replays the commands without changing them, so one path can be flattened again at
 * another tolerance. An arc command yields no end point of its own and relies on the line or close
 * recorded right after it.
 */
#include "graphics/vector/VrPath_p.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxCurveSegments = 4096;

int ClampSegments(double n) {
  // Both tests come before the cast, because converting NaN or a huge double to int is undefined.
  if (!(n >= 1)) return 1;  // also NaN
  if (n > kMaxCurveSegments) return kMaxCurveSegments;
  return static_cast<int>(std::ceil(n));
}
}  // namespace

int VrArcSegments(double R, double Sweep, double Tolerance) {
  R = std::fabs(R);
  Sweep = std::fabs(Sweep);
  if (!(R > 0) || !(Sweep > 0) || !(Tolerance > 0)) return 1;
  double step;
  // A chord of angle step strays R * (1 - cos(step / 2)) from its arc; the other branch solves
  // this for step. R = 100 with tolerance 0.02 gives about 0.04, so 158 chords for a full circle.
  // Tolerances from R upwards take quarter turns, which also keeps the acos argument in its
  // domain.
  if (Tolerance >= R)
    step = kPi / 2;
  else
    step = 2 * std::acos(1 - Tolerance / R);
  // For a huge R the quotient vanishes and acos returns 0; the floor avoids dividing by it.
  if (!(step > 1e-6)) step = 1e-6;
  return ClampSegments(Sweep / step);
}

void VrPath::Reset() {
  Cmds.clear();
  HasCur = false;
  Cur = Start = VrPoint{};
}

void VrPath::MoveTo(double X, double Y) {
  Cmds.push_back({cMove, {X, Y}});
  Cur = Start = {X, Y};
  HasCur = true;
}

void VrPath::EnsureStart() {
  // After Reset, Cur is the origin, so a curve on an empty path starts at (0, 0), whereas LineTo
  // there becomes a move.
  if (!HasCur) MoveTo(Cur.X, Cur.Y);
}

void VrPath::LineTo(double X, double Y) {
  if (!HasCur) {
    // After a close the next segment starts at the closed subpath's start.
    if (Cmds.empty() || Cmds.back().K != cClose) {
      MoveTo(X, Y);
      return;
    }
    MoveTo(Cur.X, Cur.Y);
  }
  Cmds.push_back({cLine, {X, Y}});
  Cur = {X, Y};
}

void VrPath::QuadTo(double CX, double CY, double X, double Y) {
  EnsureStart();
  Cmds.push_back({cQuad, {CX, CY, X, Y}});
  Cur = {X, Y};
}

void VrPath::CubicTo(double C1X, double C1Y, double C2X, double C2Y, double X, double Y) {
  EnsureStart();
  Cmds.push_back({cCubic, {C1X, C1Y, C2X, C2Y, X, Y}});
  Cur = {X, Y};
}

// Endpoint form to centre form of an elliptical arc.
void VrPath::ArcTo(double RX, double RY, double Angle, bool LargeArc, bool Sweep, double X, double Y) {
  EnsureStart();
  const VrPoint p0 = Cur;
  RX = std::fabs(RX);
  RY = std::fabs(RY);
  // A zero or NaN radius degrades to a straight line, and an arc ending where it starts adds no
  // segment.
  if (!(RX > 0) || !(RY > 0) || (p0.X == X && p0.Y == Y)) {
    if (!(p0.X == X && p0.Y == Y)) LineTo(X, Y);
    return;
  }
  const double cp = std::cos(Angle), sp = std::sin(Angle);
  const double hx = (p0.X - X) / 2, hy = (p0.Y - Y) / 2;
  const double x1 = cp * hx + sp * hy, y1 = -sp * hx + cp * hy;
  double lambda = (x1 * x1) / (RX * RX) + (y1 * y1) / (RY * RY);
  // The radii are too small to reach both ends, so they grow until the ellipse just does: a chord
  // of 20 with radii of 5 gives lambda 4, and the radii become 10.
  if (lambda > 1) {
    double s = std::sqrt(lambda);
    RX *= s;
    RY *= s;
  }
  double num = RX * RX * RY * RY - RX * RX * y1 * y1 - RY * RY * x1 * x1;
  double den = RX * RX * y1 * y1 + RY * RY * x1 * x1;
  // Rounding can leave num slightly negative after the radii were scaled; k = 0 then puts the
  // centre at the chord's midpoint.
  double k = (den > 0 && num > 0) ? std::sqrt(num / den) : 0;
  // Two ellipses pass through both ends; the sign of k picks the centre that suits the two flags.
  if (LargeArc == Sweep) k = -k;
  const double cx1 = k * RX * y1 / RY, cy1 = -k * RY * x1 / RX;
  const double cx = cp * cx1 - sp * cy1 + (p0.X + X) / 2;
  const double cy = sp * cx1 + cp * cy1 + (p0.Y + Y) / 2;
  const double ux = (x1 - cx1) / RX, uy = (y1 - cy1) / RY;
  const double vx = (-x1 - cx1) / RX, vy = (-y1 - cy1) / RY;
  const double th0 = std::atan2(uy, ux);
  double dth = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  // atan2 returns the shorter turn. A full turn is added or taken off when its direction disagrees
  // with Sweep: -90 degrees becomes 270.
  if (Sweep && dth < 0) dth += 2 * kPi;
  if (!Sweep && dth > 0) dth -= 2 * kPi;
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(dth)) {
    LineTo(X, Y);
    return;
  }
  Cmds.push_back({cArc, {cx, cy, RX, RY, Angle, th0, dth}});
  // The end point is stored exactly so that a following segment joins it.
  Cmds.push_back({cLine, {X, Y}});
  Cur = {X, Y};
}

void VrPath::AddEllipse(double CX, double CY, double RX, double RY, int Direction) {
  const double dth = Direction == 1 ? 2 * kPi : -2 * kPi;
  // Starts at angle 0, where the arc begins; Close supplies the last edge back to this point.
  MoveTo(CX + RX, CY);
  Cmds.push_back({cArc, {CX, CY, RX, RY, 0, 0, dth}});
  Close();
}

void VrPath::Close() {
  // Closing twice, or closing an empty path, records nothing.
  if (!HasCur) return;
  Cmds.push_back({cClose, {}});
  Cur = Start;
  HasCur = false;  // a following segment starts a new subpath at Start
}

void VrPath::Flatten(double Tol, VrFlatPath& Out) const {
  Out.Clear();
  if (!(Tol > 0) || !std::isfinite(Tol)) Tol = 0.05;
  VrPoint cur{}, start{};
  bool open = false;
  auto begin = [&](VrPoint p) {
    VrPolyline l;
    l.Start = static_cast<int>(Out.Points.size());
    Out.Lines.push_back(l);
    Out.Points.push_back(p);
    Out.Lines.back().Count = 1;
    open = true;
    cur = start = p;
  };
  auto add = [&](VrPoint p) {
    if (!open) begin(cur);
    Out.Points.push_back(p);
    ++Out.Lines.back().Count;
    cur = p;
  };
  for (const Cmd& c : Cmds) {
    switch (c.K) {
      case cMove:
        begin({c.V[0], c.V[1]});
        break;
      case cLine:
        add({c.V[0], c.V[1]});
        break;
      case cQuad: {
        const VrPoint p0 = cur, p1{c.V[0], c.V[1]}, p2{c.V[2], c.V[3]};
        double ddx = p0.X - 2 * p1.X + p2.X, ddy = p0.Y - 2 * p1.Y + p2.Y;
        // The chord error of a quadratic is |dd| / (4 n^2), solved here for n: a second difference
        // of 200 with tolerance 0.5 gives 10 chords.
        int n = ClampSegments(std::sqrt(std::sqrt(ddx * ddx + ddy * ddy) / (4 * Tol)));
        for (int i = 1; i < n; ++i) {
          double t = static_cast<double>(i) / n, u = 1 - t;
          add({u * u * p0.X + 2 * u * t * p1.X + t * t * p2.X, u * u * p0.Y + 2 * u * t * p1.Y + t * t * p2.Y});
        }
        add(p2);
        break;
      }
      case cCubic: {
        const VrPoint p0 = cur, p1{c.V[0], c.V[1]}, p2{c.V[2], c.V[3]}, p3{c.V[4], c.V[5]};
        double ax = p0.X - 2 * p1.X + p2.X, ay = p0.Y - 2 * p1.Y + p2.Y;
        double bx = p1.X - 2 * p2.X + p3.X, by = p1.Y - 2 * p2.Y + p3.Y;
        double dd = std::sqrt(std::max(ax * ax + ay * ay, bx * bx + by * by));
        // The same bound for a cubic is 0.75 * dd / n^2, taking the larger of its two second
        // differences.
        int n = ClampSegments(std::sqrt(0.75 * dd / Tol));
        for (int i = 1; i < n; ++i) {
          double t = static_cast<double>(i) / n, u = 1 - t;
          double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
          add({b0 * p0.X + b1 * p1.X + b2 * p2.X + b3 * p3.X, b0 * p0.Y + b1 * p1.Y + b2 * p2.Y + b3 * p3.Y});
        }
        add(p3);
        break;
      }
      case cArc: {
        const double cx = c.V[0], cy = c.V[1], rx = c.V[2], ry = c.V[3];
        const double cp = std::cos(c.V[4]), sp = std::sin(c.V[4]);
        const double th0 = c.V[5], dth = c.V[6];
        // The larger radius sets the count, so the flatter direction is at least as fine.
        int n = VrArcSegments(std::max(rx, ry), dth, Tol);
        // The end point comes from the command that follows (the exact end
        // of an arc, or the closing edge of an ellipse).
        // Vertices sit slightly outside the curve so that the chords cross
        // it: the polygon then neither shrinks the shape nor biases its edges.
        const double g = 2 / (1 + std::cos(std::fabs(dth) / n / 2));
        // The unit vector turns by a fixed step: one rotation per point.
        const double cd = std::cos(dth / n), sd = std::sin(dth / n);
        double ux = std::cos(th0), uy = std::sin(th0);
        const double gx = g * rx, gy = g * ry;
        for (int i = 1; i < n; ++i) {
          // Both lines of the rotation need the old ux, hence the temporary.
          const double nx = ux * cd - uy * sd;
          uy = ux * sd + uy * cd;
          ux = nx;
          const double ex = gx * ux, ey = gy * uy;
          add({cx + cp * ex - sp * ey, cy + sp * ex + cp * ey});
        }
        break;
      }
      case cClose:
        if (open) {
          // Closing is only a flag; the start point is not repeated in Points.
          Out.Lines.back().Closed = true;
          open = false;
          cur = start;
        }
        break;
    }
  }
}

}  // namespace kp
