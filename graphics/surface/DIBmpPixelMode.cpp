// The per-pixel routines that the drawing operations write through, one set
// per pixel mode and layout (3 or 4 bytes per pixel).
#include <cstdint>

#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

inline int32_t Clamp255(int32_t V) { return V < 0 ? 0 : (V > 255 ? 255 : V); }

// floor((c - d) * w / 256) computed in the 16-bit lane form: the difference
// held in -32768..32767 and shifted left 4, times w shifted left 4, shifted
// right 16 with sign.
inline int32_t MixDelta(int32_t C, int32_t D, int32_t W) {
  int32_t Diff = C - D;
  Diff = Diff < -32768 ? -32768 : (Diff > 32767 ? 32767 : Diff);
  int64_t P = static_cast<int64_t>(Diff * 16) * static_cast<int64_t>(W * 16);
  return static_cast<int32_t>(P >> 16);
}

template <int N>
uint32_t GetPx(const TDIB& D, int32_t X, int32_t Y) {
  const uint8_t* P = D.PixelPtr(X, Y);
  uint32_t V = P[0] | (P[1] << 8) | (P[2] << 16);
  if (N == 4) V |= static_cast<uint32_t>(P[3]) << 24;
  return V;
}

inline uint8_t Byte(uint32_t C, int K) { return static_cast<uint8_t>(C >> (8 * K)); }

template <int N>
void PutNormal(TDIB& D, int32_t X, int32_t Y, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = Byte(C, K);
}

template <int N>
void PutAdd(TDIB& D, int32_t X, int32_t Y, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] + Byte(C, K)));
}

template <int N>
void PutSub(TDIB& D, int32_t X, int32_t Y, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] - Byte(C, K)));
}

template <int N>
void PutChannel(TDIB& D, int32_t X, int32_t Y, uint32_t C) {
  int K = D.ChannelIndex;
  if (K < 0 || K >= N) return;
  D.PixelPtr(X, Y)[K] = Byte(C, K);
}

template <int N>
void BlendNormal(TDIB& D, int32_t X, int32_t Y, int32_t W, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] + MixDelta(Byte(C, K), P[K], W)));
}

template <int N>
void BlendAdd(TDIB& D, int32_t X, int32_t Y, int32_t W, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] + MixDelta(Byte(C, K), 0, W)));
}

template <int N>
void BlendSub(TDIB& D, int32_t X, int32_t Y, int32_t W, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] - MixDelta(Byte(C, K), 0, W)));
}

template <int N>
void BlendChannel(TDIB& D, int32_t X, int32_t Y, int32_t W, uint32_t C) {
  int K = D.ChannelIndex;
  if (K < 0 || K >= N) return;
  uint8_t* P = D.PixelPtr(X, Y);
  P[K] = static_cast<uint8_t>(Clamp255(P[K] + MixDelta(Byte(C, K), P[K], W)));
}

// Surfaces the primitives do not draw on get routines that do nothing.
uint32_t GetNone(const TDIB&, int32_t, int32_t) { return 0; }
void PutNone(TDIB&, int32_t, int32_t, uint32_t) {}
void BlendNone(TDIB&, int32_t, int32_t, int32_t, uint32_t) {}

template <int N>
void Select(TDIB& D, uint8_t Mode) {
  D.GetPixelProc = &GetPx<N>;
  switch (Mode) {
    case pmAdd:
      D.PutPixelProc = &PutAdd<N>;
      D.BlendPixelProc = &BlendAdd<N>;
      break;
    case pmSubtract:
      D.PutPixelProc = &PutSub<N>;
      D.BlendPixelProc = &BlendSub<N>;
      break;
    case pmChannel:
      D.PutPixelProc = &PutChannel<N>;
      D.BlendPixelProc = &BlendChannel<N>;
      break;
    default:
      D.PutPixelProc = &PutNormal<N>;
      D.BlendPixelProc = &BlendNormal<N>;
  }
}

}  // namespace

void TDIB::SetPixelMode(uint8_t Mode) {
  PixelMode = Mode;
  if (FBits && BitCount == 32) {
    Select<4>(*this, Mode);
  } else if (FBits && BitCount == 24) {
    Select<3>(*this, Mode);
  } else {
    GetPixelProc = &GetNone;
    PutPixelProc = &PutNone;
    BlendPixelProc = &BlendNone;
  }
}

void TDIB::PutPixelClipped(int32_t X, int32_t Y, uint32_t Colour) {
  if (X >= ClipRect.Left && X < ClipRect.Right && Y >= ClipRect.Top && Y < ClipRect.Bottom)
    PutPixelProc(*this, X, Y, Colour);
}

}  // namespace kp
