// Points and affine transformations of the vector renderer. Path coordinates
// are doubles; the transformation maps them to surface pixels.
#pragma once
#include <cmath>

namespace kp {

struct VrPoint {
  double X = 0, Y = 0;
};

inline bool VrFinite(const VrPoint& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

// x' = A x + C y + E, y' = B x + D y + F.
struct VrAffine {
  double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

  VrPoint Apply(const VrPoint& p) const { return {A * p.X + C * p.Y + E, B * p.X + D * p.Y + F}; }
  // Appends o: the result first applies this transformation, then o.
  void Then(const VrAffine& o) {
    VrAffine r;
    r.A = o.A * A + o.C * B;
    r.B = o.B * A + o.D * B;
    r.C = o.A * C + o.C * D;
    r.D = o.B * C + o.D * D;
    r.E = o.A * E + o.C * F + o.E;
    r.F = o.B * E + o.D * F + o.F;
    *this = r;
  }
  bool Invert(VrAffine& out) const {
    double det = A * D - B * C;
    if (!(std::fabs(det) > 1e-300) || !std::isfinite(det)) return false;
    double id = 1.0 / det;
    out.A = D * id;
    out.B = -B * id;
    out.C = -C * id;
    out.D = A * id;
    out.E = -(out.A * E + out.C * F);
    out.F = -(out.B * E + out.D * F);
    return true;
  }
  // The largest stretch the transformation applies to a length, so that a
  // tolerance in pixels can be turned into one in path units.
  double ScaleFactor() const {
    double sx = std::sqrt(A * A + B * B), sy = std::sqrt(C * C + D * D);
    double s = sx > sy ? sx : sy;
    return std::isfinite(s) ? s : 0;
  }
  bool IsFinite() const {
    return std::isfinite(A) && std::isfinite(B) && std::isfinite(C) && std::isfinite(D) &&
           std::isfinite(E) && std::isfinite(F);
  }
};

}  // namespace kp
