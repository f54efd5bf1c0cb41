// Shared pieces of the anti-aliased shapes: the clipped bounding box, the
// per-call row buffers and the float-to-weight conversions.
#pragma once
#include <cstdint>
#include <memory>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/draw/DrawCommon_p.h"

namespace kp {

// Box of a shape of half-width HX and half-height HY around (X, Y):
// (rnd(X - (HX + 0.5)) + 1, rnd(Y - (HY + 0.5)) + 1, rnd(X + (HX + 0.5)),
// rnd(Y + (HY + 0.5))), clipped. False when nothing is left.
inline bool ShapeBox(const TDIB& Dib, float X, float Y, float HX, float HY, TRect& Box) {
  const Extended ex = Extended(HX) + 0.5L, ey = Extended(HY) + 0.5L;
  const TRect r = Rect(RoundPlusOne(X - ex), RoundPlusOne(Y - ey), Round(X + ex), Round(Y + ey));
  return IntersectRect(Box, r, DrawableClip(Dib));
}

// Float and integer work rows for one call, sized to the box width rounded
// up to a multiple of 8. Narrow shapes stay on the stack.
class TShapeRows {
 public:
  TShapeRows(int32_t Width, int32_t FloatRows) {
    Stride = (Width + 7) & ~7;
    if (Stride * FloatRows <= LocalFloats && Stride <= LocalInts) {
      Floats = LocalF;
      Ints = LocalI;
    } else {
      HeapF.reset(new float[size_t(Stride) * FloatRows]);
      HeapI.reset(new int32_t[size_t(Stride)]);
      Floats = HeapF.get();
      Ints = HeapI.get();
    }
  }
  float* Row(int32_t I) { return Floats + size_t(Stride) * I; }
  int32_t* Weights() { return Ints; }

 private:
  static constexpr int32_t LocalFloats = 1024, LocalInts = 256;
  int32_t Stride = 0;
  float* Floats = nullptr;
  int32_t* Ints = nullptr;
  std::unique_ptr<float[]> HeapF;
  std::unique_ptr<int32_t[]> HeapI;
  alignas(32) float LocalF[LocalFloats];
  alignas(32) int32_t LocalI[LocalInts];
};

}  // namespace kp
