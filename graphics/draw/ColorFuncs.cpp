/*
 * Treats a colour as a packed 32-bit word: each byte is pulled out, changed in signed arithmetic,
 * clamped to 0..255 and shifted back. The shading and contrast functions turn a luma from Luma24
 * or Luma22 into a signed delta and leave the change itself to AddBrightness. The hue functions
 * leave the integer path, working in doubles on a 0..1 scale and rounding on the way back. No
 * state is shared, but a TShadeRec must pass through InitShade before ShadeColor reads it.
 */
#include "graphics/draw/ColorFuncs.h"

#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "graphics/draw/Luma.h"

namespace kp {

namespace {

inline int32_t Byte(uint32_t c, int k) { return static_cast<int32_t>((c >> (8 * k)) & 0xFF); }
inline uint32_t Clamp255(int64_t v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// One turn at most is added or removed, so the input must lie in -1..2; a hue in 0..1 shifted by a
// third does.
inline double Wrap01(double h) {
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  return h;
}

}  // namespace

uint32_t ColorToPixel(uint32_t Colour) {
  return (Colour & 0xFF00FF00u) | ((Colour & 0xFF) << 16) | ((Colour >> 16) & 0xFF);
}

uint32_t ColorToOpaquePixel(uint32_t Colour) { return ColorToPixel(Colour) | 0xFF000000u; }

int32_t Luminance(uint32_t Colour) { return static_cast<int32_t>(Luma24(Colour) >> 16); }

uint32_t AddBrightness(uint32_t Colour, int32_t Delta) {
  const int32_t d = static_cast<int16_t>(Delta);  // the delta is a signed 16-bit value
  uint32_t r = Colour & 0xFF000000u;
  for (int k = 0; k < 3; ++k) r |= Clamp255(Byte(Colour, k) + d) << (8 * k);
  return r;
}

static uint32_t ScaleBytes(uint32_t Colour, int32_t Factor, int count) {
  const int64_t f = std::clamp<int32_t>(Factor, 0, 65535);
  // With three bytes the loop never reaches alpha, so it is carried over here; with four, alpha is
  // scaled too and must start at zero.
  uint32_t r = count == 4 ? 0 : (Colour & 0xFF000000u);
  for (int k = 0; k < count; ++k) r |= Clamp255((Byte(Colour, k) * f) >> 8) << (8 * k);
  return r;
}

uint32_t ScaleColor(uint32_t Colour, int32_t Factor) { return ScaleBytes(Colour, Factor, 4); }
uint32_t ScaleColorRGB(uint32_t Colour, int32_t Factor) { return ScaleBytes(Colour, Factor, 3); }

uint32_t LerpColor(uint32_t A, uint32_t B, int32_t Weight) {
  uint32_t r = 0;
  for (int k = 0; k < 4; ++k) {
    // Signed 64-bit differences let A lie below B: bytes 10 and 13 at weight 128 give 13 +
    // floor(-1.5) = 11.
    const int64_t a = Byte(A, k), b = Byte(B, k);
    r |= Clamp255(b + (((a - b) * Weight) >> 8)) << (8 * k);  // >> floors
  }
  return r;
}

int32_t MulDivInt(int32_t A, int32_t B, int32_t C) {
  if (C == 0) return 0;
  const int64_t q = int64_t(A) * int64_t(B) / int64_t(C);
  return static_cast<int32_t>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

void ColorToHSL(uint32_t Colour, double& H, double& L, double& S) {
  const double r = Byte(Colour, 0) / 255.0, g = Byte(Colour, 1) / 255.0, b = Byte(Colour, 2) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  L = (mx + mn) / 2;
  if (mx == mn) {
    // Grey has no hue, and leaving here avoids dividing by a zero delta below.
    H = S = 0;
    return;
  }
  const double delta = mx - mn;
  S = L < 0.5 ? delta / (mx + mn) : delta / (2 - mx - mn);
  // Each term runs from 1/2 for the largest channel to 2/3 for the smallest, so a difference moves
  // the hue at most 1/6 from its primary. Red 1, green 0, blue 0.5 gives 0.583 - 0.667 = -0.083,
  // wrapped to 0.917.
  const double dr = ((mx - r) / 6 + delta / 2) / delta;
  const double dg = ((mx - g) / 6 + delta / 2) / delta;
  const double db = ((mx - b) / 6 + delta / 2) / delta;
  if (r == mx)
    H = db - dg;
  else if (g == mx)
    H = 1.0 / 3 + dr - db;
  else
    H = 2.0 / 3 + dg - dr;
  H = Wrap01(H);
}

// The parameters run S, L, H, the reverse of ColorToHSL; all are doubles, so a swap compiles
// unnoticed. The result has a zero alpha byte.
uint32_t HSLToColor(double S, double L, double H) {
  if (S <= 0) {
    const uint32_t v = Clamp255(Round(L * 255));
    return v | (v << 8) | (v << 16);
  }
  const double q = L <= 0.5 ? L * (1 + S) : L + S - S * L;
  const double p = 2 * L - q;
  auto channel = [&](double h) {
    h = Wrap01(h);
    if (h < 1.0 / 6) return p + (q - p) * 6 * h;
    if (h < 0.5) return q;
    if (h < 2.0 / 3) return p + (q - p) * (2.0 / 3 - h) * 6;
    return p;
  };
  const uint32_t r = Clamp255(Round(channel(H + 1.0 / 3) * 255));
  const uint32_t g = Clamp255(Round(channel(H) * 255));
  const uint32_t b = Clamp255(Round(channel(H - 1.0 / 3) * 255));
  return r | (g << 8) | (b << 16);
}

uint32_t ColorizeHSL(uint32_t A, uint32_t B, double MaxSaturation) {
  double ha, la, sa, hb, lb, sb;
  ColorToHSL(A, ha, la, sa);
  ColorToHSL(B, hb, lb, sb);
  return HSLToColor(std::min(sb, MaxSaturation), la, hb);
}

static float Luminance01(uint32_t Colour) { return static_cast<float>(Luma24(Colour) / 16777216.0); }

void ShadeColors(uint32_t Colour, uint32_t& Darker, uint32_t& Lighter, int32_t DarkAmount,
                 int32_t LightAmount) {
  const float l = Luminance01(Colour);
  Darker = AddBrightness(Colour, -Round(DarkAmount * l));
  Lighter = AddBrightness(Colour, Round(LightAmount * l));
}

void InitShade(TShadeRec& Shade, uint32_t Colour, float Amount) {
  Shade.Colour = Colour;
  Shade.Scale = Amount * Luminance01(Colour);
  Shade.Darker = AddBrightness(Colour, -Round(Shade.Scale));
  Shade.Lighter = AddBrightness(Colour, Round(Shade.Scale));
}

uint32_t ShadeColor(const TShadeRec& Shade, float Factor) {
  return AddBrightness(Shade.Colour, Round(Shade.Scale * Factor));
}

uint32_t ContrastColor(uint32_t A, uint32_t B, int32_t AmountA, int32_t AmountB) {
  const int64_t la = Luma22(A), lb = Luma22(B);
  // With AmountA at 0 or more, m cannot exceed la * 256, so the delta is never negative and A is
  // never brightened.
  const int64_t m = std::min(la * (256 - int64_t(AmountA)), lb * (256 - int64_t(AmountB)));
  const int64_t delta = (la * 256 - m) >> 22;
  return AddBrightness(A, static_cast<int32_t>(-delta)) | 0xFF000000u;
}

}  // namespace kp
