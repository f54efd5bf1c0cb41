/*
 * Turns four corner shapes into one closed outline, clockwise from the top left. The tangent
 * points of all corners are worked out first; then straight sides and corner curves alternate,
 * each starting where the last one ended. A small writer in front of the sink remembers the pen
 * position and drops sides of no length.
 */
#include "graphics/frames/CornerPath_p.h"

#include <algorithm>
#include <cmath>

#include "graphics/frames/CornerStyles.h"

namespace kp {

namespace {

constexpr float kEps = 1.0f / 65536;

struct TPt {
  float X, Y;
};

// Wraps the sink to drop line segments of zero length.
class TPathWriter {
 public:
  explicit TPathWriter(TCornerPathSink& S) : Sink(S) {}
  void MoveTo(TPt P) {
    Sink.MoveTo(P.X, P.Y);
    Cur = P;
  }
  void LineTo(TPt P) {
    // Cur stays at the last point sent, so a run of tiny steps still adds up to a line.
    if (std::fabs(P.X - Cur.X) < kEps && std::fabs(P.Y - Cur.Y) < kEps) return;
    Sink.LineTo(P.X, P.Y);
    Cur = P;
  }
  void CubicTo(TPt C1, TPt C2, TPt P) {
    Sink.CubicTo(C1.X, C1.Y, C2.X, C2.Y, P.X, P.Y);
    Cur = P;
  }
  TCornerPathSink& Sink;
  TPt Cur{0, 0};
};

// K is the corner itself, H and V the tangent points on its horizontal and vertical side. sx and
// sy point inwards: a right corner at 100 with rx 10 has H.X = 90.
struct TCornerGeom {
  TPt K, H, V;
  float sx, sy, rx, ry;
};

TCornerGeom CornerGeom(const TCornerShape& S, int c) {
  TCornerGeom g;
  const bool left = c == 0 || c == 3;
  const bool top = c == 0 || c == 1;
  g.K = {left ? S.Left : S.Right, top ? S.Top : S.Bottom};
  g.sx = left ? 1.0f : -1.0f;
  g.sy = top ? 1.0f : -1.0f;
  g.rx = S.RX[c];
  g.ry = S.RY[c];
  g.H = {g.K.X + g.sx * g.rx, g.K.Y};
  g.V = {g.K.X, g.K.Y + g.sy * g.ry};
  return g;
}

// One corner from Start to End; FromV tells whether Start is the vertical
// tangent point (corners 0 and 2) or the horizontal one (corners 1 and 3).
void EmitCorner(TPathWriter& W, const TCornerShape& S, int c, const TCornerGeom& g, TPt Start,
                TPt End, bool FromV) {
  const int type = S.Shape[c];
  const float factor = S.Factor[c];
  if (type == 1) {
    // Control points lie the fraction k of the way from the corner to each tangent point; k = 1
    // would give a straight cut.
    const float k = factor * CornerK;
    const TPt c1{g.K.X + k * (Start.X - g.K.X), g.K.Y + k * (Start.Y - g.K.Y)};
    const TPt c2{g.K.X + k * (End.X - g.K.X), g.K.Y + k * (End.Y - g.K.Y)};
    W.CubicTo(c1, c2, End);
    return;
  }
  const float* t = CornerShapeTable(type);
  if (!t) {
    W.LineTo(End);
    return;
  }
  const float h = std::min(std::fabs(g.rx), std::fabs(g.ry)) * factor;
  const float kx = g.K.X, ky = g.K.Y, sx = g.sx, sy = g.sy;
  const TPt P0{kx + sx * (g.rx - h * t[0]), ky - sy * h * t[3]};
  const TPt P1{kx + sx * (g.rx - h * t[4]), ky - sy * h * t[3]};
  const TPt Q0{kx - sx * h * t[2], ky + sy * (g.ry - h * t[1])};
  const TPt Q1{kx - sx * h * t[2], ky + sy * (g.ry - h * t[5])};
  // Midway between P0 and Q0, so both curves share one tangent there and join without a kink.
  const TPt M{(Q0.X + P0.X) / 2, (P0.Y + Q0.Y) / 2};
  if (FromV) {
    W.CubicTo(Q1, Q0, M);
    W.CubicTo(P0, P1, End);
  } else {
    W.CubicTo(P1, P0, M);
    W.CubicTo(Q0, Q1, End);
  }
}

}  // namespace

void BuildCornerPath(TCornerPathSink& Sink, const TCornerShape& Shape) {
  TCornerGeom g[4];
  for (int c = 0; c < 4; ++c) g[c] = CornerGeom(Shape, c);
  TPt v3 = g[3].V;
  // If the left side has no length, the outline ends exactly on its starting height; otherwise
  // ClosePolygon supplies that side.
  if (std::fabs(v3.Y - g[0].V.Y) < kEps) v3.Y = g[0].V.Y;
  TPathWriter W(Sink);
  Sink.ResetPath();
  W.MoveTo(g[0].V);
  EmitCorner(W, Shape, 0, g[0], g[0].V, g[0].H, true);
  W.LineTo(g[1].H);
  EmitCorner(W, Shape, 1, g[1], g[1].H, g[1].V, false);
  W.LineTo(g[2].V);
  EmitCorner(W, Shape, 2, g[2], g[2].V, g[2].H, true);
  W.LineTo(g[3].H);
  EmitCorner(W, Shape, 3, g[3], g[3].H, v3, false);
  Sink.ClosePolygon();
}

}  // namespace kp
