#include "graphics/vector/VrStroker_p.h"

#include <cmath>

namespace kp {

namespace {
constexpr double kPi = 3.14159265358979323846;

inline double Cross(const VrPoint& a, const VrPoint& b) { return a.X * b.Y - a.Y * b.X; }
inline double Dot(const VrPoint& a, const VrPoint& b) { return a.X * b.X + a.Y * b.Y; }
inline VrPoint Add(const VrPoint& a, const VrPoint& b) { return {a.X + b.X, a.Y + b.Y}; }
inline VrPoint Sub(const VrPoint& a, const VrPoint& b) { return {a.X - b.X, a.Y - b.Y}; }
inline VrPoint Mul(const VrPoint& a, double k) { return {a.X * k, a.Y * k}; }
inline void Push(VrPolygons& o, const VrPoint& p) { o.Points.push_back(p); }

// Unit direction of a -> b (the caller guarantees a != b).
inline VrPoint Dir(const VrPoint& a, const VrPoint& b) {
  VrPoint d = Sub(b, a);
  double l = std::sqrt(Dot(d, d));
  return {d.X / l, d.Y / l};
}
inline VrPoint Left(const VrPoint& u) { return {-u.Y, u.X}; }

void ClosePolygon(VrPolygons& o, size_t start) {
  int n = static_cast<int>(o.Points.size() - start);
  if (n >= 3)
    o.Sizes.push_back(n);
  else
    o.Points.resize(start);
}
}  // namespace

// Copies the polyline into Work without repeated points (and, when closed,
// without a last point equal to the first); returns the count.
int VrStroker::Clean(const VrPoint* p, int n, bool closed) {
  Work.clear();
  for (int i = 0; i < n; ++i) {
    if (!Work.empty()) {
      VrPoint d = Sub(p[i], Work.back());
      if (std::fabs(d.X) < 1e-9 && std::fabs(d.Y) < 1e-9) continue;
    }
    Work.push_back(p[i]);
  }
  while (closed && Work.size() > 1) {
    VrPoint d = Sub(Work.front(), Work.back());
    if (std::fabs(d.X) < 1e-9 && std::fabs(d.Y) < 1e-9)
      Work.pop_back();
    else
      break;
  }
  return static_cast<int>(Work.size());
}

void VrStroker::Arc(const VrPoint& v, const VrPoint& from, double sweep, VrPolygons& out) {
  int n = VrArcSegments(S.HalfWidth, sweep, S.Tolerance);
  const double c = std::cos(sweep / n), s = std::sin(sweep / n);
  VrPoint d = from;
  for (int i = 1; i < n; ++i) {
    d = {d.X * c - d.Y * s, d.X * s + d.Y * c};
    Push(out, Add(v, d));
  }
}

// The corner at v of a side running from offset a (incoming segment) to
// offset b (outgoing); v + a has been emitted already.
void VrStroker::Join(const VrPoint& v, const VrPoint& a, const VrPoint& b, double lenIn, double lenOut,
                     VrPolygons& out) {
  const double cr = Cross(a, b), dt = Dot(a, b);
  const double hw2 = S.HalfWidth * S.HalfWidth;
  if (cr > 1e-12 * hw2) {
    // The side turns towards its own normal: the inner side of the corner.
    // Where both segments reach past the crossing of their offset lines,
    // the side goes through that crossing and the outline stays simple;
    // otherwise it passes through the vertex (overlapping bodies, which
    // the non-zero rule unites).
    double c = dt / hw2;
    if (1 + c > 1e-9) {
      double reach = S.HalfWidth * std::sqrt(std::max(0.0, (1 - c) / (1 + c)));
      if (reach <= lenIn && reach <= lenOut) {
        out.Points.back() = Add(v, Mul(Add(a, b), 1 / (1 + c)));
        return;
      }
    }
    Push(out, v);
    Push(out, Add(v, b));
    return;
  }
  if (std::fabs(cr) <= 1e-12 * hw2 && dt > 0) {  // straight on
    Push(out, Add(v, b));
    return;
  }
  switch (S.Join) {
    case VrJoin::Miter: {
      double c = dt / hw2;  // cosine of the angle between the normals
      if (1 + c > 1e-12 && 2 / (1 + c) <= S.MiterLimit * S.MiterLimit) Push(out, Add(v, Mul(Add(a, b), 1 / (1 + c))));
      break;
    }
    case VrJoin::Round:
      Arc(v, a, std::atan2(cr, dt) == kPi ? -kPi : std::atan2(cr, dt), out);
      break;
    case VrJoin::Bevel:
      break;
  }
  Push(out, Add(v, b));
}

// End cap at v, from v + n to v - n, u the direction of travel.
void VrStroker::Cap(const VrPoint& v, const VrPoint& n, const VrPoint& u, VrPolygons& out) {
  switch (S.Cap) {
    case VrCap::Butt:
      break;
    case VrCap::Square: {
      VrPoint e = Mul(u, S.HalfWidth);
      Push(out, Add(Add(v, n), e));
      Push(out, Add(Sub(v, n), e));
      break;
    }
    case VrCap::Round:
      Arc(v, n, -kPi, out);
      break;
  }
}

void VrStroker::Spot(const VrPoint& v, VrPolygons& out) {
  const double h = S.HalfWidth;
  size_t start = out.Points.size();
  if (S.Cap == VrCap::Round) {
    Push(out, {v.X + h, v.Y});
    Arc(v, {h, 0}, -2 * kPi, out);
  } else if (S.Cap == VrCap::Square) {
    Push(out, {v.X - h, v.Y - h});
    Push(out, {v.X - h, v.Y + h});
    Push(out, {v.X + h, v.Y + h});
    Push(out, {v.X + h, v.Y - h});
  }
  ClosePolygon(out, start);
}

// The left side of p[0..n) in travel order, with its joins. For an open
// polyline it runs from the start offset to the end offset; for a closed
// one it is a whole loop.
void VrStroker::Side(const VrPoint* p, int n, bool closed, VrPolygons& out) {
  const double h = S.HalfWidth;
  const int segs = closed ? n : n - 1;
  auto normal = [&](int i) { return Mul(Left(Dir(p[i], p[(i + 1) % n])), h); };
  auto length = [&](int i) {
    VrPoint d = Sub(p[(i + 1) % n], p[i]);
    return std::sqrt(Dot(d, d));
  };
  if (!closed) {
    VrPoint prev = normal(0);
    double prevLen = length(0);
    Push(out, Add(p[0], prev));
    for (int i = 1; i < segs; ++i) {
      VrPoint next = normal(i);
      double nextLen = length(i);
      Push(out, Add(p[i], prev));
      Join(p[i], prev, next, prevLen, nextLen, out);
      prev = next;
      prevLen = nextLen;
    }
    Push(out, Add(p[n - 1], prev));
  } else {
    VrPoint prev = normal(n - 1);
    double prevLen = length(n - 1);
    for (int i = 0; i < n; ++i) {
      VrPoint next = normal(i);
      double nextLen = length(i);
      Push(out, Add(p[i], prev));
      Join(p[i], prev, next, prevLen, nextLen, out);
      prev = next;
      prevLen = nextLen;
    }
  }
}

void VrStroker::Stroke(const VrFlatPath& In, const VrStrokeStyle& Style, VrPolygons& Out) {
  S = Style;
  if (!(S.HalfWidth > 0) || !std::isfinite(S.HalfWidth)) return;
  if (!(S.MiterLimit >= 1)) S.MiterLimit = 1;
  for (const VrPolyline& l : In.Lines) {
    int n = Clean(In.Points.data() + l.Start, l.Count, l.Closed);
    if (n == 0) continue;
    bool bad = false;
    for (const VrPoint& q : Work) bad |= !VrFinite(q);
    if (bad) continue;
    if (n == 1) {
      Spot(Work[0], Out);
      continue;
    }
    Reversed.assign(Work.rbegin(), Work.rend());
    if (l.Closed && n >= 3) {
      size_t start = Out.Points.size();
      Side(Work.data(), n, true, Out);
      ClosePolygon(Out, start);
      start = Out.Points.size();
      Side(Reversed.data(), n, true, Out);
      ClosePolygon(Out, start);
      continue;
    }
    size_t start = Out.Points.size();
    const VrPoint* p = Work.data();
    Side(p, n, false, Out);
    VrPoint ue = Dir(p[n - 2], p[n - 1]);
    Cap(p[n - 1], Mul(Left(ue), S.HalfWidth), ue, Out);
    Side(Reversed.data(), n, false, Out);
    VrPoint us = Dir(p[1], p[0]);
    Cap(p[0], Mul(Left(us), S.HalfWidth), us, Out);
    ClosePolygon(Out, start);
  }
}

void VrStroker::Offset(const VrFlatPath& In, double Distance, double MiterLimit, VrFlatPath& Out) {
  Out.Clear();
  if (!(MiterLimit >= 1)) MiterLimit = 1;
  for (const VrPolyline& l : In.Lines) {
    int n = Clean(In.Points.data() + l.Start, l.Count, l.Closed);
    if (n < 2) continue;
    const VrPoint* p = Work.data();
    double area2 = 0;
    for (int i = 0; i < n; ++i) area2 += Cross(p[i], p[(i + 1) % n]);
    // The left normal points inward on a contour of positive signed area.
    const double d = area2 > 0 ? -Distance : Distance;
    VrPolyline o;
    o.Start = static_cast<int>(Out.Points.size());
    o.Count = n;
    o.Closed = l.Closed;
    const bool wrap = l.Closed && n >= 3;
    for (int i = 0; i < n; ++i) {
      bool hasIn = wrap || i > 0, hasOut = wrap || i + 1 < n;
      VrPoint ni = hasIn ? Left(Dir(p[(i + n - 1) % n], p[i])) : VrPoint{};
      VrPoint no = hasOut ? Left(Dir(p[i], p[(i + 1) % n])) : VrPoint{};
      VrPoint m;
      if (!hasIn)
        m = no;
      else if (!hasOut)
        m = ni;
      else {
        double c = Dot(ni, no);
        VrPoint s = Add(ni, no);
        double sl = std::sqrt(Dot(s, s));
        if (sl < 1e-9) {
          m = ni;
        } else if (2 / (1 + c) <= MiterLimit * MiterLimit) {
          m = Mul(s, 1 / (1 + c));
        } else {
          m = Mul(s, MiterLimit / sl);
        }
      }
      Out.Points.push_back(Add(p[i], Mul(m, d)));
    }
    Out.Lines.push_back(o);
  }
}

}  // namespace kp
