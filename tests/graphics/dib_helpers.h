// Helpers shared by the surface tests.
#pragma once
#include <cstdint>
#include <random>

#include "graphics/surface/DIBmp.h"

namespace kp {
namespace test {

inline uint32_t Px(const TDIB& D, int X, int Y) {
  const uint8_t* P = D.PixelPtr(X, Y);
  uint32_t V = P[0] | (P[1] << 8) | (P[2] << 16);
  if (D.BitCount() == 32) V |= static_cast<uint32_t>(P[3]) << 24;
  return V;
}

inline void SetPx(TDIB& D, int X, int Y, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  P[0] = static_cast<uint8_t>(C);
  P[1] = static_cast<uint8_t>(C >> 8);
  P[2] = static_cast<uint8_t>(C >> 16);
  if (D.BitCount() == 32) P[3] = static_cast<uint8_t>(C >> 24);
}

// Fills every byte of the pixel rows with seeded noise.
inline void Noise(TDIB& D, uint32_t Seed) {
  std::mt19937 R(Seed);
  for (int Y = 0; Y < D.Height(); ++Y)
    for (int X = 0; X < D.WidthBytes(); ++X) D.ScanLine(Y)[X] = static_cast<uint8_t>(R());
}

// Premultiplied noise: colour bytes never above alpha.
inline void PremulNoise(TDIB& D, uint32_t Seed) {
  std::mt19937 R(Seed);
  for (int Y = 0; Y < D.Height(); ++Y)
    for (int X = 0; X < D.Width(); ++X) {
      uint8_t* P = D.PixelPtr(X, Y);
      P[3] = static_cast<uint8_t>(R());
      for (int K = 0; K < 3; ++K) P[K] = static_cast<uint8_t>(P[3] ? R() % (P[3] + 1) : 0);
    }
}

}  // namespace test
}  // namespace kp
