// Small pieces shared by the drawing primitives: byte saturation, the clip
// held inside the storage, and the pixel routines a shape writes through.
#pragma once
#include <cstdint>

#include "base/KPMath.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

// rnd(x) + 1 without overflow for coordinates that saturated.
inline int32_t RoundPlusOne(Extended X) {
  const int32_t r = Round(X);
  return r == INT32_MAX ? r : r + 1;
}

// A blend weight held inside 0..256 (shapes with odd inputs, NaN or huge
// alphas, must never hand the pixel routines anything else).
inline int32_t Weight256(int32_t W) { return W < 0 ? 0 : (W > 256 ? 256 : W); }

inline uint8_t SatByte(int32_t V) { return static_cast<uint8_t>(V < 0 ? 0 : (V > 255 ? 255 : V)); }

// The storage of a surface in origin-relative coordinates.
inline TRect StorageRect(const TDIB& Dib) {
  return Rect(-Dib.OriginX(), -Dib.OriginY(), Dib.Width() - Dib.OriginX(), Dib.Height() - Dib.OriginY());
}

// The clip rectangle held inside the storage, so that no drawing operation
// reaches past the pixels even with a bad clip; empty for surfaces the
// primitives do not draw on (no pixels, or not 24 or 32 bits).
inline TRect DrawableClip(const TDIB& Dib) {
  TRect r;
  if (Dib.OriginBits() == nullptr || (Dib.BytesPerPixel() != 3 && Dib.BytesPerPixel() != 4)) return r;
  IntersectRect(r, Dib.ClipRect(), StorageRect(Dib));
  return r;
}

struct TPixelProcs {
  TGetPixelProc Get = nullptr;
  TPutPixelProc Put = nullptr;
  TBlendPixelProc Blend = nullptr;
};

// The surface's routines of its current pixel mode (selected on the spot if
// none have been bound yet).
inline TPixelProcs PixelProcsOf(TDIB& Dib) {
  if (!Dib.GetPixelProc() || !Dib.PutPixelProc() || !Dib.BlendPixelProc()) Dib.SetPixelMode(Dib.PixelMode());
  TPixelProcs p;
  p.Get = Dib.GetPixelProc();
  p.Put = Dib.PutPixelProc();
  p.Blend = Dib.BlendPixelProc();
  return p;
}

// Blends N pixels of row Y from X0 on with the weights W (each held inside
// 0..256) through the surface's routines; mode 0 on 32 bits is done four
// pixels at a time with the same results.
void BlendRow(TDIB& Dib, const TPixelProcs& Procs, int32_t X0, int32_t Y, const int32_t* W, int32_t N,
              uint32_t Colour);

}  // namespace kp
