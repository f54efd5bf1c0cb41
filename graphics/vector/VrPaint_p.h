// Paints rasterised coverage into 32-bit premultiplied pixels (blue in
// byte 0, alpha in byte 3) with source-over blending. A source colour c of
// opacity a at coverage k gives alpha s = rnd(a * k / 255) and every byte
// of the pixel becomes rnd((c * s + d * (255 - s)) / 255), with c = 255 for
// the alpha byte: exact premultiplied "over" with one rounding per byte.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/vector/VrGeometry_p.h"
#include "graphics/vector/VrRasterizer_p.h"

namespace kp {

// What a paint is: a solid colour or one of the gradient spreads of a table.
struct VrPaintDesc {
  enum Kind { Solid, Linear, Circular, Radial } K = Solid;
  uint32_t Colour = 0xFF000000;  // red in byte 0, opacity in byte 3
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // linear: entry 0 at (X1, Y1), 255 at (X2, Y2)
  double CX = 0, CY = 0, Radius = 0, Aspect = 1;  // circular and radial
};

inline uint32_t VrDiv255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Blends pixel word P (alpha byte 255, pixel byte order) with alpha S.
inline uint32_t VrBlend(uint32_t d, uint32_t P, uint32_t S) {
  const uint32_t inv = 255 - S;
  uint32_t rb = (d & 0x00FF00FF) * inv + (P & 0x00FF00FF) * S + 0x00800080;
  uint32_t ag = ((d >> 8) & 0x00FF00FF) * inv + ((P >> 8) & 0x00FF00FF) * S + 0x00800080;
  rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
  ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
  return rb | ag;
}

class VrPainter {
 public:
  // Table: 256 entries of four int16 (red, green, blue, opacity, each byte
  // value times 128). ToPath maps surface pixels to path coordinates.
  // Returns false when nothing can be painted.
  bool Prepare(const VrPaintDesc& Desc, const int16_t* Table, const VrAffine& ToPath);
  void Row(uint32_t* Pixels, int Y, const VrSpan* Spans, int Count);

 private:
  void SolidRow(uint32_t* px, const VrSpan* spans, int count);
  void GradientRow(uint32_t* px, int y, const VrSpan* spans, int count);
  VrPaintDesc Desc;
  uint32_t SolidWord = 0, SolidAlpha = 0;
  uint32_t Lut[256];
  uint8_t LutAlpha[256];
  // t = (Tx x + Ty y + T0) for linear; path point = M(x, y) for the others
  double Tx = 0, Ty = 0, T0 = 0;
  VrAffine M;
  double InvR = 0, InvAspect = 1;
  bool Degenerate = false;
  std::vector<uint8_t> Idx;  // entry per pixel of a span, kept between calls
};

}  // namespace kp
