// Anti-aliased discs and rings: the per-pixel method for thick rings, the
// span method (edge bands per row, inner span filled as a rectangle) for discs
// and thin rings, and the sub-pixel LCD variant.
#include <algorithm>
#include <cmath>

#include "dsp/IppPrims.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/draw/DrawShapeRows_p.h"

namespace kp {

namespace {

constexpr float MinInner = 1.0f / 1024;

// Coverage rows of one row of a circle, for n columns from X0, into Dst.
struct TCircleRow {
  float CX, Ro, Q, A256;
  bool Disc;
  float Dy2;

  // dx and d^2 of n columns from X0.
  void Distances(float* Dx, float* D2, int32_t X0, int32_t N) const {
    ippsVectorSlope_32f(Dx, N, double(X0) - double(CX), 1.0);
    ippsSqr_32f(Dx, D2, N);
    ippsAddC_32f_I(Dy2, D2, N);
  }
  // min((Ro^2 - d^2) * (0.5 / Ro), 1) into Dst.
  void Outer(const float* D2, float* Dst, int32_t N) const {
    ippsSubCRev_32f(D2, Ro * Ro, Dst, N);
    ippsMulC_32f_I(0.5f / Ro, Dst, N);
    ippsThreshold_GT_32f_I(Dst, N, 1.0f);
  }
  // min((d^2 - q^2) * (0.5 / q), 1) into Dst.
  void Inner(const float* D2, float* Dst, int32_t N) const {
    ippsAddC_32f(D2, -(Q * Q), Dst, N);
    ippsMulC_32f_I(0.5f / Q, Dst, N);
    ippsThreshold_GT_32f_I(Dst, N, 1.0f);
  }

  // The span method's weight of one edge-band pixel: the same single-
  // precision steps as the rows above, for bands too narrow to pay for
  // vector calls.
  int32_t BandWeight(int32_t X) const {
    const float dx = float(X) - CX;
    const float dx2 = dx * dx;
    const float d2 = dx2 + Dy2;
    float v = (Ro * Ro - d2) * (0.5f / Ro);
    if (v > 1.0f) v = 1.0f;
    if (Disc) {
      v = v * A256;
      if (v > A256) v = A256;
    } else {
      float u = (d2 + -(Q * Q)) * (0.5f / Q);
      if (u > 1.0f) u = 1.0f;
      v = v * u;
      v = v * A256;
    }
    if (v < 0.0f) v = 0.0f;
    if (!(v < 2147483520.0f)) return v > 0 ? 256 : 0;  // huge weights are held, NaN draws nothing
    return static_cast<int32_t>(std::nearbyint(v));
  }
};

void PixelMethod(TDIB& Dib, const TRect& Box, uint32_t Colour, float X, float Y, float Ri, float Ro,
                 float A256) {
  const int32_t n = Box.Width();
  TShapeRows rows(n, 3);
  float *dx = rows.Row(0), *d2 = rows.Row(1), *cov = rows.Row(2);
  int32_t* w = rows.Weights();
  TCircleRow c{X, Ro, std::max(Ri - 1.0f, MinInner), A256, Ri <= 1.0f, 0};
  const TPixelProcs procs = PixelProcsOf(Dib);
  for (int32_t y = Box.Top; y < Box.Bottom; ++y) {
    const float dy = float(y) - Y;
    c.Dy2 = dy * dy;
    c.Distances(dx, d2, Box.Left, n);
    c.Outer(d2, cov, n);
    if (!c.Disc) {
      c.Inner(d2, dx, n);  // dx is no longer needed
      ippsMul_32f_I(dx, cov, n);
    }
    ippsThreshold_LT_32f_I(cov, n, 0.0f);
    ippsMulC_32f_I(A256, cov, n);
    ippsConvert_32f32s_Sfs(cov, w, n, ippRndZero, 0);
    BlendRow(Dib, procs, Box.Left, y, w, n, Colour);
  }
}

void SpanMethod(TDIB& Dib, const TRect& Box, uint32_t Colour, float X, float Y, float Ri, float Ro,
                float A256) {
  const bool disc = Ri <= 0;
  const int32_t n = Box.Width();
  TShapeRows rows(n, 3);
  float *dx = rows.Row(0), *d2 = rows.Row(1), *cov = rows.Row(2);
  int32_t* w = rows.Weights();
  TCircleRow c{X, Ro, disc ? Ro - 1.0f : std::max(Ri - 1.0f, MinInner), A256, disc, 0};
  const TPixelProcs procs = PixelProcsOf(Dib);
  const int32_t full = Round(A256);
  const int32_t m = std::clamp<int32_t>(Round(X), Box.Left, Box.Right);

  auto band = [&](int32_t x0, int32_t x1, int32_t y) {
    // Both ends are held inside the box, so the band fits the work rows
    // even when a saturated end lies far outside.
    x0 = std::max(x0, Box.Left);
    x1 = std::min(x1, Box.Right);
    if (x1 <= x0) return;
    const int32_t cnt = x1 - x0;
    if (cnt < 8) {
      for (int32_t i = 0; i < cnt; ++i) w[i] = c.BandWeight(x0 + i);
      BlendRow(Dib, procs, x0, y, w, cnt, Colour);
      return;
    }
    c.Distances(dx, d2, x0, cnt);
    c.Outer(d2, cov, cnt);
    if (disc) {
      // rnd(clamp((Ro^2 - d^2) * (0.5 / Ro) * A256, 0, A256)); the outer row
      // was limited to 1 first, which the clamp to A256 repeats.
      ippsMulC_32f_I(A256, cov, cnt);
      ippsThreshold_GT_32f_I(cov, cnt, A256);
    } else {
      c.Inner(d2, dx, cnt);
      ippsMul_32f_I(dx, cov, cnt);
      ippsMulC_32f_I(A256, cov, cnt);
    }
    ippsThreshold_LT_32f_I(cov, cnt, 0.0f);
    ippsConvert_32f32s_Sfs(cov, w, cnt, ippRndNear, 0);
    BlendRow(Dib, procs, x0, y, w, cnt, Colour);
  };

  for (int32_t y = Box.Top; y < Box.Bottom; ++y) {
    const float dy = float(y) - Y;
    c.Dy2 = dy * dy;
    const float ho = std::sqrt(std::max(Ro * Ro - c.Dy2, 0.0f)) + 0.5f;
    const float hi = std::sqrt(std::max(c.Q * c.Q - c.Dy2, 0.0f)) - 0.5f;
    const int32_t l0 = std::max(Box.Left, Round(Extended(X) - ho));
    const int32_t l1 = std::min(m, RoundPlusOne(Extended(X) - hi));
    const int32_t r0 = std::max(m, Round(Extended(X) + hi));
    const int32_t r1 = std::min(Box.Right, RoundPlusOne(Extended(X) + ho));
    band(l0, l1, y);
    if (disc && l1 < r0) Dib.FillRect(Rect(l1, y, r0, y + 1), Colour, full);
    band(r0, r1, y);
  }
}

}  // namespace

void TDIB::FillCircleAA(uint32_t Colour, float X, float Y, float InnerRadius, float OuterRadius,
                        float Alpha) {
  TRect box;
  // A ring whose inner radius reaches the outer one has no area (its two
  // negative edge ramps would otherwise multiply into a positive weight).
  if (!(OuterRadius > 0) || InnerRadius >= OuterRadius) return;
  if (!ShapeBox(*this, X, Y, OuterRadius, OuterRadius, box)) return;
  const float a256 = Alpha * 256.0f;
  if (InnerRadius == 0 || InnerRadius * 1.25f > OuterRadius)
    SpanMethod(*this, box, Colour, X, Y, InnerRadius, OuterRadius, a256);
  else
    PixelMethod(*this, box, Colour, X, Y, InnerRadius, OuterRadius, a256);
}

void TDIB::FillCircleLCD(uint32_t Colour, float X, float Y, float InnerRadius, float OuterRadius,
                         float Alpha) {
  SetPixelMode(pmChannel);
  static const float Shift[3] = {-1.0f / 3, 0.0f, 1.0f / 3};  // blue left, red right
  for (int32_t k = 0; k < 3; ++k) {
    FChannelIndex = k;
    FillCircleAA(Colour, X + Shift[k], Y, InnerRadius, OuterRadius, Alpha);
  }
  SetPixelMode(pmNormal);
}

}  // namespace kp
