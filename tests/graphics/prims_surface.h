// Small helpers of the drawing-primitive tests: zeroed surfaces, pixel reads
// and the weight a blend of white over black left behind.
#pragma once
#include <cstring>
#include <memory>

#include "graphics/surface/DIBmp.h"

namespace kp {
namespace test {

inline std::unique_ptr<TDIB> Surface(int32_t W, int32_t H, int32_t Bits = 32, uint32_t Fill = 0) {
  auto d = std::make_unique<TDIB>(W, H, Bits, true);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) std::memcpy(d->PixelPtr(x, y), &Fill, Bits / 8);
  return d;
}

inline uint32_t Px(const TDIB& D, int32_t X, int32_t Y) {
  uint32_t v = 0;
  std::memcpy(&v, D.PixelPtr(X, Y), D.BytesPerPixel());
  return v;
}

// White blended over black with weight w leaves floor(255 w / 256) = w - 1
// in every byte (w in 1..256); reading it back gives the weight, 0 for none.
inline int32_t Weight(const TDIB& D, int32_t X, int32_t Y) {
  const int32_t b = D.PixelPtr(X, Y)[0];
  return b == 0 ? 0 : b + 1;
}

inline bool SamePixels(const TDIB& A, const TDIB& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int32_t y = 0; y < A.Height(); ++y)
    if (std::memcmp(A.ScanLine(y), B.ScanLine(y), size_t(A.Width()) * A.BytesPerPixel()) != 0) return false;
  return true;
}

// Sum of the weights of the whole surface, in pixels (256 = one pixel).
inline double CoverageSum(const TDIB& D) {
  double s = 0;
  for (int32_t y = 0; y < D.Height(); ++y)
    for (int32_t x = 0; x < D.Width(); ++x) s += Weight(D, x, y);
  return s / 256;
}

}  // namespace test
}  // namespace kp
