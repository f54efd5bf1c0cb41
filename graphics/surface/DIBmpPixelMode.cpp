// The per-pixel routines that the drawing operations write through, one set
// per pixel mode and layout (3 or 4 bytes per pixel).
#include <cstdint>

#include "graphics/surface/DIBmp.h"
#include "graphics/surface/PixelBlend.h"

namespace kp {

namespace {

// The routines run once per pixel, called through pointers: each starts on
// a cache line of its own, so that their speed does not hang on where the
// link happens to place them.
#define KP_PIXEL_PROC __attribute__((aligned(64)))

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
KP_PIXEL_PROC uint32_t GetPx(const TDIB& D, int32_t X, int32_t Y) {
  const uint8_t* P = D.PixelPtr(X, Y);
  uint32_t V = P[0] | (P[1] << 8) | (P[2] << 16);
  if (N == 4) V |= static_cast<uint32_t>(P[3]) << 24;
  return V;
}

inline uint8_t Byte(uint32_t C, int K) { return static_cast<uint8_t>(C >> (8 * K)); }

template <int N>
KP_PIXEL_PROC void PutNormal(TDIB& D, int32_t X, int32_t Y, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = Byte(C, K);
}

template <int N>
KP_PIXEL_PROC void PutAdd(TDIB& D, int32_t X, int32_t Y, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] + Byte(C, K)));
}

template <int N>
KP_PIXEL_PROC void PutSub(TDIB& D, int32_t X, int32_t Y, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] - Byte(C, K)));
}

template <int N>
KP_PIXEL_PROC void PutChannel(TDIB& D, int32_t X, int32_t Y, uint32_t C) {
  int K = D.ChannelIndex();
  if (K < 0 || K >= N) return;
  D.PixelPtr(X, Y)[K] = Byte(C, K);
}

template <int N>
KP_PIXEL_PROC void BlendNormal(TDIB& D, int32_t X, int32_t Y, int32_t W, uint32_t C) {
  if (N == 4 && W >= 0 && W <= 2047) {
    BlendPixel32(D.PixelWord(X, Y), W, C);
    return;
  }
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] + MixDelta(Byte(C, K), P[K], W)));
}

template <int N>
KP_PIXEL_PROC void BlendAdd(TDIB& D, int32_t X, int32_t Y, int32_t W, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] + MixDelta(Byte(C, K), 0, W)));
}

template <int N>
KP_PIXEL_PROC void BlendSub(TDIB& D, int32_t X, int32_t Y, int32_t W, uint32_t C) {
  uint8_t* P = D.PixelPtr(X, Y);
  for (int K = 0; K < N; ++K) P[K] = static_cast<uint8_t>(Clamp255(P[K] - MixDelta(Byte(C, K), 0, W)));
}

template <int N>
KP_PIXEL_PROC void BlendChannel(TDIB& D, int32_t X, int32_t Y, int32_t W, uint32_t C) {
  int K = D.ChannelIndex();
  if (K < 0 || K >= N) return;
  uint8_t* P = D.PixelPtr(X, Y);
  P[K] = static_cast<uint8_t>(Clamp255(P[K] + MixDelta(Byte(C, K), P[K], W)));
}

// Surfaces the primitives do not draw on get routines that do nothing.
uint32_t GetNone(const TDIB&, int32_t, int32_t) { return 0; }
void PutNone(TDIB&, int32_t, int32_t, uint32_t) {}
void BlendNone(TDIB&, int32_t, int32_t, int32_t, uint32_t) {}

struct TModeProcs {
  TGetPixelProc Get;
  TPutPixelProc Put;
  TBlendPixelProc Blend;
};

template <int N>
TModeProcs Select(uint8_t Mode) {
  switch (Mode) {
    case pmAdd:
      return {&GetPx<N>, &PutAdd<N>, &BlendAdd<N>};
    case pmSubtract:
      return {&GetPx<N>, &PutSub<N>, &BlendSub<N>};
    case pmChannel:
      return {&GetPx<N>, &PutChannel<N>, &BlendChannel<N>};
    default:
      return {&GetPx<N>, &PutNormal<N>, &BlendNormal<N>};
  }
}

}  // namespace

void TDIB::SetPixelMode(uint8_t Mode) {
  FPixelMode = Mode;
  TModeProcs P{&GetNone, &PutNone, &BlendNone};
  if (FBits && FBitCount == 32)
    P = Select<4>(Mode);
  else if (FBits && FBitCount == 24)
    P = Select<3>(Mode);
  FGetPixelProc = P.Get;
  FPutPixelProc = P.Put;
  FBlendPixelProc = P.Blend;
}

void TDIB::PutPixelClipped(int32_t X, int32_t Y, uint32_t Colour) {
  if (X >= FClipRect.Left && X < FClipRect.Right && Y >= FClipRect.Top && Y < FClipRect.Bottom)
    FPutPixelProc(*this, X, Y, Colour);
}

}  // namespace kp
