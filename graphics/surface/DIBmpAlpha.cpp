// Alpha operations over a rectangle of a 32-bit surface.
#include <algorithm>

#include "dsp/IppPrims.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

// R limited to the storage (origin-relative).
bool InStorage(const TDIB& D, TRect& R) {
  // Storage edges seen from the origin: a 100 x 50 surface with origin (10, 5) spans -10..90 by
  // -5..45.
  return IntersectRect(R, R, Rect(-D.OriginX(), -D.OriginY(), D.Width() - D.OriginX(), D.Height() - D.OriginY()));
}

}  // namespace

void TDIB::MakeOpaque(const TRect& Area) {
  TRect R = Area;
  if (FBitCount != 32 || !ClipToRect(R)) return;
  // OR touches only the top byte, so 0x00123456 becomes 0xFF123456.
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    ippsOrC_32u_I(0xFF000000u, reinterpret_cast<Ipp32u*>(PixelWord(R.Left, Y)), R.Width());
}

void TDIB::Premultiply(const TRect& Area) {
  TRect R = Area;
  if (FBitCount != 32 || !InStorage(*this, R)) return;
  ippiAlphaPremul_8u_AC4IR(PixelPtr(R.Left, R.Top), FWidthBytes, IppiSize{R.Width(), R.Height()});
}

void TDIB::Unpremultiply(const TRect& Area) {
  TRect R = Area;
  if (FBitCount != 32 || !InStorage(*this, R)) return;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y) {
    for (int32_t X = R.Left; X < R.Right; ++X) {
      uint32_t P = FGetPixelProc(*this, X, Y);
      uint32_t A = P >> 24;
      // Alpha 0 would divide by zero and holds no colour to recover; at 255 the division changes
      // nothing.
      if (A == 0 || A == 255) continue;
      uint32_t Out = P & 0xFF000000u;
      for (int K = 0; K < 3; ++K) {
        uint32_t C = (P >> (8 * K)) & 0xFF;
        // With A = 128 a stored 64 becomes 64 * 255 / 128 = 127, truncated. A colour above its
        // alpha would exceed 255, hence the limit.
        Out |= std::min<uint32_t>(255, C * 255 / A) << (8 * K);
      }
      // Written as stored, whatever the current pixel mode.
      uint8_t* Px = PixelPtr(X, Y);
      // The alpha byte Px[3] keeps its value and is not rewritten.
      Px[0] = static_cast<uint8_t>(Out);
      Px[1] = static_cast<uint8_t>(Out >> 8);
      Px[2] = static_cast<uint8_t>(Out >> 16);
    }
  }
}

}  // namespace kp
