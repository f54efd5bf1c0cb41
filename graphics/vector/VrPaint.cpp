/*
 * Paints coverage spans into pixel rows with a solid colour or a gradient. Prepare turns the paint
 * and the surface-to-path transformation into the fields that Row reads, so it has to run before
 * the first Row and again whenever the paint, the table or the transformation changes. Solid
 * paints and gradient spans that need a single table entry share SolidSpan; other gradient spans
 * look up an entry per pixel.
 */
#include "graphics/vector/VrPaint_p.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {
inline uint32_t ToPixelWord(uint32_t c) {  // TColor order -> pixel order, opaque
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline int TableByte(int16_t v) {
  // Adding 64 rounds to nearest: 32640 gives 255, while 32767 would give 256 and needs the clamp,
  // as do negative entries.
  int b = (static_cast<int>(v) + 64) >> 7;
  return b < 0 ? 0 : (b > 255 ? 255 : b);
}
inline int Index(double t) {
  if (!(t > 0)) return 0;  // also NaN
  // Without this test t = 1 would give 256, which wraps to 0 in the byte-sized index buffer.
  if (t >= 1) return 255;
  return static_cast<int>(t * 256);
}
}  // namespace

bool VrPainter::Prepare(const VrPaintDesc& S, const int16_t* Table, const VrAffine& ToPath) {
  Desc = S;
  if (S.K == VrPaintDesc::Solid) {
    SolidWord = ToPixelWord(S.Colour);
    SolidAlpha = S.Colour >> 24;
    return SolidAlpha != 0;
  }
  bool any = false;
  for (int i = 0; i < 256; ++i) {
    const int16_t* e = Table + 4 * i;
    uint32_t r = TableByte(e[0]), g = TableByte(e[1]), b = TableByte(e[2]);
    LutAlpha[i] = static_cast<uint8_t>(TableByte(e[3]));
    Lut[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    any |= LutAlpha[i] != 0;
  }
  M = ToPath;
  Degenerate = false;
  if (S.K == VrPaintDesc::Linear) {
    // Dividing the axis by its squared length makes the projection run from 0 at the first point
    // to 1 at the second. From x = 0 to 100, untransformed, Tx is 0.01 and T0 is 0.005, so pixel
    // 50 gets t = 0.505 and entry 129.
    double vx = S.X2 - S.X1, vy = S.Y2 - S.Y1, l2 = vx * vx + vy * vy;
    if (!(l2 > 0) || !std::isfinite(l2)) {
      Degenerate = true;
    } else {
      // t of pixel centre (x + 0.5, y + 0.5): project its path point.
      vx /= l2;
      vy /= l2;
      Tx = M.A * vx + M.B * vy;
      Ty = M.C * vx + M.D * vy;
      T0 = (M.E - S.X1) * vx + (M.F - S.Y1) * vy + 0.5 * (Tx + Ty);
    }
  } else {
    double asp = S.K == VrPaintDesc::Radial ? S.Aspect : 1;
    if (!(S.Radius > 0) || !(std::fabs(asp) > 0) || !std::isfinite(S.Radius) || !std::isfinite(asp))
      Degenerate = true;
    // A zero radius gives infinity here, which is never used because GradientRow tests Degenerate
    // first.
    InvR = 1 / S.Radius;
    InvAspect = 1 / std::fabs(asp);
  }
  return any;
}

void VrPainter::Row(uint32_t* px, int y, const VrSpan* spans, int count) {
  if (Desc.K == VrPaintDesc::Solid)
    SolidRow(px, spans, count);
  else
    GradientRow(px, y, spans, count);
}

// Len pixels of one colour: P in pixel order with alpha byte 255, A its
// opacity; coverage Cov when Cov >= 0, else per pixel from Covers.
static inline void SolidSpan(uint32_t* d, int len, int cov, const uint8_t* covers, uint32_t P, uint32_t A) {
  if (cov >= 0) {
    // The result is 255 only when opacity and coverage are both 255; overwriting the pixel then
    // equals the blend.
    uint32_t a = VrDiv255(A * static_cast<uint32_t>(cov));
    if (a == 255) {
      std::fill(d, d + len, P);
    } else if (a) {
      for (int k = 0; k < len; ++k) d[k] = VrBlend(d[k], P, a);
    }
  } else {
    for (int k = 0; k < len; ++k) {
      uint32_t a = VrDiv255(A * covers[k]);
      if (a == 255)
        d[k] = P;
      else if (a)
        d[k] = VrBlend(d[k], P, a);
    }
  }
}

void VrPainter::SolidRow(uint32_t* px, const VrSpan* spans, int count) {
  for (int i = 0; i < count; ++i) {
    const VrSpan& s = spans[i];
    SolidSpan(px + s.X, s.Len, s.Cov, s.Covers, SolidWord, SolidAlpha);
  }
}

void VrPainter::GradientRow(uint32_t* px, int y, const VrSpan* spans, int count) {
  const bool linear = Desc.K == VrPaintDesc::Linear;
  for (int i = 0; i < count; ++i) {
    const VrSpan& s = spans[i];
    uint32_t* d = px + s.X;
    if (s.Cov == 0) continue;
    // One entry for the whole span: a gradient across the rows only (the
    // vertical gradients of panels and buttons), or a degenerate spread.
    if (Degenerate || (linear && Tx == 0)) {
      int idx = Degenerate ? 0 : Index(Ty * y + T0);
      SolidSpan(d, s.Len, s.Cov, s.Covers, Lut[idx], LutAlpha[idx]);
      continue;
    }
    if (static_cast<int>(Idx.size()) < s.Len) Idx.resize(s.Len);
    uint8_t* idx = Idx.data();
    if (linear) {
      double t = Tx * s.X + Ty * y + T0;
      for (int k = 0; k < s.Len; ++k, t += Tx) idx[k] = static_cast<uint8_t>(Index(t));
    } else {
      double cx = s.X + 0.5, cy = y + 0.5;
      // Dividing x by the aspect turns the ellipse into a circle: with Radius 10 and Aspect 2, a
      // point 20 to the right of the centre has qx = 10, so t = 1 and entry 255.
      double qx = (M.A * cx + M.C * cy + M.E - Desc.CX) * InvAspect;
      double qy = M.B * cx + M.D * cy + M.F - Desc.CY;
      const double sx = M.A * InvAspect, sy = M.B;
      for (int k = 0; k < s.Len; ++k, qx += sx, qy += sy)
        idx[k] = static_cast<uint8_t>(Index(std::sqrt(qx * qx + qy * qy) * InvR));
    }
    for (int k = 0; k < s.Len; ++k) {
      uint32_t cov = s.Cov >= 0 ? static_cast<uint32_t>(s.Cov) : s.Covers[k];
      uint32_t a = VrDiv255(LutAlpha[idx[k]] * cov);
      if (a == 255)
        d[k] = Lut[idx[k]];
      else if (a)
        d[k] = VrBlend(d[k], Lut[idx[k]], a);
    }
  }
}

}  // namespace kp
