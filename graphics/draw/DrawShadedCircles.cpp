// Discs whose weight is shaped per pixel: the lobed and rippled shaded disc
// of the knobs, the glow and rim rings and the glowing ellipse.
#include <algorithm>
#include <cmath>

#include "graphics/surface/DIBmp.h"
#include "graphics/draw/DrawShapeRows_p.h"

namespace kp {

namespace {

constexpr float Pi = 3.14159265358979f;

// The sign of V is kept: 2.25 gives 0.25 but -2.25 gives -0.25, so the triangle waves below want
// an argument that is not negative.
inline float Frac(float V) { return V - std::trunc(V); }

// Calls Fn(x, y, dx, dy, d) for every pixel of the box.
template <class F>
void ForBox(const TRect& Box, float X, float Y, F&& Fn) {
  for (int32_t y = Box.Top; y < Box.Bottom; ++y) {
    const float dy = float(y) - Y;
    const float dy2 = dy * dy;
    for (int32_t x = Box.Left; x < Box.Right; ++x) {
      const float dx = float(x) - X;
      Fn(x, y, dx, dy, std::sqrt(dx * dx + dy2));
    }
  }
}

}  // namespace

// Each row is cut to the columns the disc or ring can touch. For each of them pixel shapes a
// weight L from angle and distance, in the order of the flag tests, multiplies it by the edge
// coverage and blends. An inner radius of 0 or less gives a full disc.
void TDIB::FillShadedCircle(uint32_t Colour, int32_t Lobes, float X, float Y, float InnerRadius,
                            float OuterRadius, float Alpha, uint8_t Flags, float Angle,
                            float RippleFrequency, float RippleDepth, float Bias) {
  const float Ro = OuterRadius, Ri = InnerRadius;
  TRect box;
  if (!(Ro > 0) || Ri >= Ro || !ShapeBox(*this, X, Y, Ro, Ro, box)) return;
  const bool disc = Ri <= 0;
  const float q = std::max(Ri - 1.0f, 1.0f / 1024);
  const float a256 = Alpha * 256.0f;
  // Splits a ring row in two: the left span ends before this column and the right one starts at or
  // after it, so no pixel is blended twice.
  const int32_t m = std::clamp<int32_t>(Round(X), box.Left, box.Right);
  const TPixelProcs procs = PixelProcsOf(*this);

  auto pixel = [&](int32_t x, int32_t y, float dy) {
    const float dx = float(x) - X;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float r = std::fabs(dy) >= 1.0f / 65536 ? 1.0f / dy : 65536.0f;
    float L;
    if (Flags & 0x20) {
      // 0 straight above and below the centre, 0.5 on the diagonals, near 1 to the sides; Lobes
      // and Angle play no part here.
      const float t = dx * r;
      L = std::atan(t * t) * (2 / Pi);
    } else {
      // atan spans only half a turn, so rows above and below the centre get offsets Pi apart. The
      // 2 or 3 Pi added in total keep the sum positive for any Angle above -3 Pi / 2.
      L = std::atan(dx * r) + Angle + 3 * Pi / 2 + (r < 0 ? Pi / 2 : 3 * Pi / 2);
      // With 4 lobes, L = 2 Pi gives 4 and a peak of 1; L = 2.25 Pi gives 4.5 and a trough of 0.
      L = std::fabs(2 * Frac(L * float(Lobes) / (2 * Pi)) - 1);  // Lobes periods per turn
      if (!(Flags & 0x01)) L = L * L;
    }
    // Cuts the low part and rescales so that 1 stays 1: a Bias of -0.25 turns 0.5 into 0.25 / 0.75
    // = 0.33.
    if (Bias < 0) L = std::max(L + Bias, 0.0f) / (Bias + 1);
    if (Flags & 0x02) L = L * L;
    if (Flags & 0x04) {
      const float u = L * (L - 2);
      L = u * u;
    }
    if (Bias > 0) L = L + Bias;
    if (Flags & 0x08) {
      const float u = 1 - d / Ro;
      L = L * (1 - u * u);
    }
    // Concentric ripples, 2 / RippleFrequency pixels apart; the factor runs from 1 - RippleDepth
    // at the centre up to 1.
    if (Flags & 0x10) L = L * (1 - RippleDepth * std::fabs(2 * Frac(d * RippleFrequency / 2) - 1));
    const float cov = disc ? std::min((Ro - d) * a256, a256)
                           : std::min(Ro - d, 1.0f) * std::min(d + 1 - Ri, 1.0f) * a256;
    const int32_t w = std::min<int32_t>(Round(Extended(std::max(cov, 0.0f)) * L), 256);
    procs.Blend(*this, x, y, Weight256(w), Colour);
  };

  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    const float dy = float(y) - Y;
    const float dy2 = dy * dy;
    const float ho = std::sqrt(std::max(Ro * Ro - dy2, 0.0f)) + 0.5f;
    if (disc) {
      const int32_t x0 = std::max(box.Left, Round(Extended(X) - ho));
      const int32_t x1 = std::min(box.Right, RoundPlusOne(Extended(X) + ho));
      for (int32_t x = x0; x < x1; ++x) pixel(x, y, dy);
      continue;
    }
    // Half-width of the hole, whose radius q is a pixel short of Ri to keep the inner edge's soft
    // pixels. A row that misses the hole gets -0.5, and the two spans then meet at m.
    const float hi = std::sqrt(std::max(q * q - dy2, 0.0f)) - 0.5f;
    const int32_t l0 = std::max(box.Left, Round(Extended(X) - ho));
    const int32_t l1 = std::min(m, RoundPlusOne(Extended(X) - hi));
    const int32_t r0 = std::max(m, Round(Extended(X) + hi));
    const int32_t r1 = std::min(box.Right, RoundPlusOne(Extended(X) + ho));
    for (int32_t x = l0; x < l1; ++x) pixel(x, y, dy);
    for (int32_t x = r0; x < r1; ++x) pixel(x, y, dy);
  }
}

// Full weight at the inner radius, falling to 0 at the outer one as ((Falloff + 1)^(1 - u) - 1) /
// Falloff. Halfway out, a Falloff of 3 gives (2 - 1) / 3 = 0.33.
void TDIB::FillGlowCircle(uint32_t Colour, float X, float Y, float InnerRadius, float OuterRadius,
                          float Alpha, float Falloff) {
  const float Ri = InnerRadius, Ro = OuterRadius;
  TRect box;
  if (!(Ro - Ri > 0) || !(Falloff > -1) || !ShapeBox(*this, X, Y, Ro, Ro, box)) return;
  const float a256 = Alpha * 256.0f, span = Ro - Ri;
  const float k = std::log(Falloff + 1);
  const TPixelProcs procs = PixelProcsOf(*this);
  ForBox(box, X, Y, [&](int32_t x, int32_t y, float, float, float d) {
    const float u = (d - Ri) / span;
    // A falloff of 0 is the limit of the curve: a straight ramp.
    const float g = Falloff != 0 ? std::min((std::exp(k - k * u) - 1) / Falloff, 1.0f) : std::min(1 - u, 1.0f);
    // Fades in over the pixel before the inner radius and is negative deeper in the hole, so w > 0
    // skips those pixels.
    const float e = std::min(d - (Ri - 1), 1.0f);
    const int32_t w = Round(g * e * a256);
    if (w > 0) procs.Blend(*this, x, y, Weight256(w), Colour);
  });
}

// The reverse of the glow: the weight climbs from 0 at the inner radius towards the outer one,
// whose last pixel fades out.
void TDIB::FillRimCircle(uint32_t Colour, bool Steep, float X, float Y, float InnerRadius,
                         float OuterRadius, float Alpha) {
  const float Ri = InnerRadius, Ro = OuterRadius;
  TRect box;
  if (!(Ro - Ri > 0) || !ShapeBox(*this, X, Y, Ro, Ro, box)) return;
  const float a256 = Alpha * 256.0f, span = Ro - Ri;
  const TPixelProcs procs = PixelProcsOf(*this);
  ForBox(box, X, Y, [&](int32_t x, int32_t y, float, float, float d) {
    // Inside the inner radius the ramp stays at 0 (raising a negative ramp
    // to the fourth power would paint the hole).
    float t = std::max((d - Ri) / span, 0.0f);
    if (Steep) t = (t * t) * (t * t);
    const float e = std::min(Ro - d, 1.0f);
    const int32_t w = Round(t * e * a256);
    if (w > 255)
      procs.Put(*this, x, y, Colour);
    else if (w > 0)
      procs.Blend(*this, x, y, w, Colour);
  });
}

void TDIB::FillGlowEllipse(uint32_t Colour, float Falloff, float X, float Y, float Radius, float Aspect,
                           float Alpha) {
  TRect box;
  if (!(Radius > 0) || !(Aspect > 0) || (Falloff != 0 && !(Falloff > -1))) return;
  if (!ShapeBox(*this, X, Y, Radius, Radius * Aspect, box)) return;
  const float a256 = Alpha * 256.0f;
  const float k = std::log(Falloff + 1);
  const TPixelProcs procs = PixelProcsOf(*this);
  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    // Dividing by Aspect turns the ellipse into a circle: with Radius 10 and Aspect 0.5, a pixel 5
    // rows from the centre counts as 10 away, where the glow ends.
    const float dy = (float(y) - Y) / Aspect;
    for (int32_t x = box.Left; x < box.Right; ++x) {
      const float dx = float(x) - X;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float g = Falloff != 0 ? std::min((std::exp(k * (1 - d / Radius)) - 1) / Falloff, 1.0f)
                                   : std::min(1 - d / Radius, 1.0f);
      const int32_t w = Round(g * a256);
      if (w > 0) procs.Blend(*this, x, y, Weight256(w), Colour);
    }
  }
}

}  // namespace kp
