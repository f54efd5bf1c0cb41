// Rectangle fills and frames in the four pixel modes, the sub-pixel
// rectangle, and the fade and blur area operations.
#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "dsp/IppPrims.h"
#include "base/KPMath.h"
#include "graphics/draw/AACoverage_p.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/draw/DrawCommon_p.h"
#include "graphics/draw/DrawShapeRows_p.h"

namespace kp {

namespace {

inline uint8_t ByteOf(uint32_t C, int K) { return static_cast<uint8_t>(C >> (8 * K)); }

// Expects r already clipped and a above 0, as FillRect ensures; nothing here checks bounds again.
void FillRect32(TDIB& Dib, const TRect& r, uint32_t Colour, int32_t a, uint8_t mode) {
  const int32_t w = r.Width();
  // The whole word is stored, so the alpha byte of Colour replaces the one on the surface.
  if (mode == pmNormal && a >= 256) {
    if (w == 1) {  // one column: walk down the rows
      for (int32_t y = r.Top; y < r.Bottom; ++y) *Dib.PixelWord(r.Left, y) = Colour;
    } else {
      for (int32_t y = r.Top; y < r.Bottom; ++y)
        ippsSet_32s(static_cast<Ipp32s>(Colour), reinterpret_cast<Ipp32s*>(Dib.PixelWord(r.Left, y)), w);
    }
    return;
  }
  if (mode == pmNormal) {
    uint32_t ca[4];
    for (int k = 0; k < 4; ++k) ca[k] = uint32_t(ByteOf(Colour, k)) * a;
    const uint32_t na = 256 - a;
    // Four channels of two pixels per 16-bit lane vector: c * a + d * (256 - a)
    // stays below 65536.
    const __m128i vc = _mm_set_epi16(int16_t(ca[3]), int16_t(ca[2]), int16_t(ca[1]), int16_t(ca[0]),
                                     int16_t(ca[3]), int16_t(ca[2]), int16_t(ca[1]), int16_t(ca[0]));
    // The casts to int16_t may turn a product such as 65025 negative, but only the bits matter:
    // the low multiply and the add work modulo 65536 and the shift is logical. The largest sum is
    // 255 * 256 = 65280.
    const __m128i vna = _mm_set1_epi16(int16_t(na)), zero = _mm_setzero_si128();
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      uint8_t* p = Dib.PixelPtr(r.Left, y);
      int32_t i = 0;
      for (; i + 4 <= w; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * i));
        __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, vna), vc), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, vna), vc), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * i), _mm_packus_epi16(lo, hi));
      }
      // The last 0 to 3 pixels use the same formula, so no seam shows where the vector loop ends.
      for (; i < w; ++i)
        for (int k = 0; k < 4; ++k) p[4 * i + k] = static_cast<uint8_t>((ca[k] + p[4 * i + k] * na) >> 8);
    }
    return;
  }
  if (mode == pmAdd || mode == pmSubtract) {
    const int32_t s = std::min<int32_t>(a, 256);
    int32_t add[4];
    // The colour is scaled once up front: a byte of 200 at weight 128 adds or subtracts 100 at
    // every pixel.
    for (int k = 0; k < 4; ++k) add[k] = std::min<int32_t>(255, ByteOf(Colour, k) * s / 256);
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      uint8_t* p = Dib.PixelPtr(r.Left, y);
      for (int32_t i = 0; i < w * 4; i += 4)
        for (int k = 0; k < 4; ++k)
          p[i + k] = SatByte(mode == pmAdd ? p[i + k] + add[k] : p[i + k] - add[k]);
    }
    return;
  }
  // pmChannel: one byte, blended even at full strength.
  const int32_t k = Dib.ChannelIndex();
  if (k < 0 || k > 3) return;
  const int32_t s = std::min<int32_t>(a, 256);
  // At full strength ns is 0 and the byte becomes exactly the colour's. The other three bytes of
  // the pixel are left alone.
  const uint32_t c = ByteOf(Colour, k) * s, ns = 256 - s;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    uint8_t* p = Dib.PixelPtr(r.Left, y) + k;
    for (int32_t i = 0; i < w; ++i) p[i * 4] = static_cast<uint8_t>((c + p[i * 4] * ns) >> 8);
  }
}

// The 24-bit counterpart of FillRect32, with the same preconditions; the top byte of Colour is not
// used.
void FillRect24(TDIB& Dib, const TRect& r, uint32_t Colour, int32_t a, uint8_t mode) {
  const int32_t w = r.Width();
  if (mode == pmAdd || mode == pmSubtract) {
    const int32_t s = std::min<int32_t>(a, 256);
    int32_t add[3];
    for (int k = 0; k < 3; ++k) add[k] = std::min<int32_t>(255, ByteOf(Colour, k) * s / 256);
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      uint8_t* p = Dib.PixelPtr(r.Left, y);
      for (int32_t i = 0; i < w * 3; i += 3)
        for (int k = 0; k < 3; ++k)
          p[i + k] = SatByte(mode == pmAdd ? p[i + k] + add[k] : p[i + k] - add[k]);
    }
    return;
  }
  if (mode == pmChannel) {
    const int32_t k = Dib.ChannelIndex();
    if (k < 0 || k > 2) return;
    const int32_t s = std::min<int32_t>(a, 256);
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      uint8_t* p = Dib.PixelPtr(r.Left, y) + k;
      for (int32_t i = 0; i < w; ++i)
        p[i * 3] = static_cast<uint8_t>(((ByteOf(Colour, k) * s) >> 8) + ((p[i * 3] * (256 - s)) >> 8));
    }
    return;
  }
  if (a > 255) {
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      uint8_t* p = Dib.PixelPtr(r.Left, y);
      for (int32_t i = 0; i < w * 3; i += 3)
        for (int k = 0; k < 3; ++k) p[i + k] = ByteOf(Colour, k);
    }
    return;
  }
  int32_t ca[3];
  // Here the two products are shifted separately, unlike on 32 bits, so both fractions are
  // dropped: 255 over 255 at weight 128 gives 127 + 127 = 254, where the 32-bit path gives 255.
  for (int k = 0; k < 3; ++k) ca[k] = (ByteOf(Colour, k) * a) >> 8;
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    uint8_t* p = Dib.PixelPtr(r.Left, y);
    for (int32_t i = 0; i < w * 3; i += 3)
      for (int k = 0; k < 3; ++k) p[i + k] = static_cast<uint8_t>(ca[k] + ((p[i + k] * (256 - a)) >> 8));
  }
}

}  // namespace

// The common gate for rectangle fills: it drops weights of 0 or less and clips, so callers may
// pass empty or outlying rectangles. DrawableClip is empty for depths other than 24 and 32 bits,
// which is why the else branch can assume three bytes.
void TDIB::FillRect(const TRect& R, uint32_t Colour, int32_t Alpha) {
  if (Alpha <= 0) return;
  TRect r;
  if (!IntersectRect(r, R, DrawableClip(*this))) return;
  // A mode above pmChannel is drawn as a normal fill.
  const uint8_t mode = FPixelMode <= pmChannel ? FPixelMode : uint8_t(pmNormal);
  if (FBytesPerPixel == 4)
    FillRect32(*this, r, Colour, Alpha, mode);
  else
    FillRect24(*this, r, Colour, Alpha, mode);
}

void TDIB::FrameRect(const TRect& R, uint32_t Colour, int32_t Alpha, int32_t Thickness) {
  const int32_t t = Thickness;
  FillRect(Rect(R.Left, R.Top, R.Right, std::min(R.Bottom, R.Top + t)), Colour, Alpha);
  FillRect(Rect(R.Left, std::max(R.Top, R.Bottom - t), R.Right, R.Bottom), Colour, Alpha);
  // The sides leave out the rows of the top and bottom strips, so a translucent frame does not
  // blend its corners twice. For a 10 by 10 frame of thickness 2 they cover rows 2..7.
  FillRect(Rect(R.Left, R.Top + t, std::min(R.Right, R.Left + t), R.Bottom - t), Colour, Alpha);
  FillRect(Rect(std::max(R.Left, R.Right - t), R.Top + t, R.Right, R.Bottom - t), Colour, Alpha);
}

// The strips share no pixel once R is at least 2 by 2. The light colour owns the top left corner,
// the dark colour the other three.
void TDIB::BevelRect(const TRect& R, uint32_t LightColour, uint32_t DarkColour, int32_t Alpha) {
  FillRect(Rect(R.Left, R.Top, R.Right - 1, R.Top + 1), LightColour, Alpha);
  FillRect(Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1), LightColour, Alpha);
  FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), DarkColour, Alpha);
  FillRect(Rect(R.Right - 1, R.Top, R.Right, R.Bottom - 1), DarkColour, Alpha);
}

void TDIB::FrameAndFillRect(const TRect& R, uint32_t FrameColour, uint32_t FillColour, int32_t Alpha,
                            int32_t Thickness) {
  FrameRect(R, FrameColour, Alpha, Thickness);
  // Starts inside the frame, so a translucent fill is not laid over it.
  FillRect(Rect(R.Left + Thickness, R.Top + Thickness, R.Right - Thickness, R.Bottom - Thickness),
           FillColour, Alpha);
}

void TDIB::FillRectF(const TRectF& R, uint32_t Colour, int32_t Alpha_, int32_t Curve) {
  const TRect clip = DrawableClip(*this);
  if (Alpha_ <= 0 || clip.IsEmpty()) return;
  const int32_t Alpha = std::min<int32_t>(Alpha_, 256);  // full strength at most
  // 24.8 fixed point, rounded down.
  const int32_t vl = RoundDown(Extended(R.Left) * 256), vt = RoundDown(Extended(R.Top) * 256);
  const int32_t vr = RoundDown(Extended(R.Right) * 256), vb = RoundDown(Extended(R.Bottom) * 256);
  // The shift floors, also below zero: -0.25 is -64, which lies in pixel -1 with fraction 192.
  const int32_t L = vl >> 8, T = vt >> 8, Rt = vr >> 8, B = vb >> 8;
  // How much of each edge pixel is covered, on a 255 scale. A left edge at 10.25 gives pixel 10 a
  // cover of 191; a right edge at 20.5 gives pixel 20 a cover of 128.
  int32_t cl = 255 - (vl & 255), ct = 255 - (vt & 255), cr = vr & 255, cb = vb & 255;
  // Both edges fall in one column, so the two covers merge into the left one: 10.25 to 10.75 gives
  // (191 + 192) & 255 = 127, about half. Clearing cr keeps that pixel from being drawn twice.
  if (Rt < L + 1) {
    cl = (cl + cr) & 255;
    cr = 0;
  }
  if (B < T + 1) {
    ct = (ct + cb) & 255;
    cb = 0;
  }
  FillRect(Rect(L + 1, T + 1, Rt, B), Colour, Alpha);
  const int32_t* C = CoverageCurve(Curve);
  const TPixelProcs procs = PixelProcsOf(*this);
  // Corner pixels go to the blend routine directly and not through FillRect, so their rows are
  // tested against the clip here and their columns in the lambda.
  const bool rowT = T >= clip.Top && T < clip.Bottom, rowB = B >= clip.Top && B < clip.Bottom;
  auto column = [&](int32_t x, int32_t c) {
    if (x < clip.Left || x >= clip.Right) return;
    FillRect(Rect(x, T + 1, x + 1, B), Colour, (Alpha * C[c]) >> 8);
    // A corner's cover is the product of its two edge covers, taken before the curve: 191 and 128
    // give 95.
    if (rowT) procs.Blend(*this, x, T, (Alpha * C[c * ct / 256]) >> 8, Colour);
    if (rowB) procs.Blend(*this, x, B, (Alpha * C[c * cb / 256]) >> 8, Colour);
  };
  column(L, cl);
  column(Rt, cr);
  // The top and bottom edge rows leave out columns L and Rt, whose corners are already drawn.
  FillRect(Rect(L + 1, T, Rt, T + 1), Colour, (Alpha * C[ct]) >> 8);
  FillRect(Rect(L + 1, B, Rt, B + 1), Colour, (Alpha * C[cb]) >> 8);
}

// Scales what is on the surface, whatever the pixel mode. On 32 bits the alpha byte is scaled
// along with the colours.
void TDIB::FadeRect(const TRect& R, float Factor) {
  TRect r;
  if (!IntersectRect(r, R, DrawableClip(*this))) return;
  int32_t f = Round(Extended(Factor) * 256);
  if (f < 0) f = 0;
  if (FBytesPerPixel == 4) {
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      uint8_t* p = PixelPtr(r.Left, y);
      for (int32_t i = 0; i < r.Width() * 4; ++i)
        p[i] = static_cast<uint8_t>(std::min<int64_t>(255, (int64_t(p[i]) * f) >> 8));
    }
    return;
  }
  int32_t s = 8;
  // The multiplier must fit in a byte, so it is halved while the shift drops by one. Factor 1.5 is
  // 384 over 2^8, which becomes 192 over 2^7. Each halving loses the lowest bit, so large factors
  // are coarser here than on 32 bits.
  while (f > 255) {
    f >>= 1;
    --s;
  }
  const Ipp8u v[3] = {Ipp8u(f), Ipp8u(f), Ipp8u(f)};
  IppiSize roi = {r.Width(), r.Height()};
  ippiMulC_8u_C3IRSfs(v, PixelPtr(r.Left, r.Top), FWidthBytes, roi, s);
}

// Blurs in place and goes by the storage, not the clip rectangle. Unsuitable sizes return without
// drawing.
void TDIB::BoxBlur(const TRect& R, const TPoint& MaskSize, const TPoint& Anchor) {
  if (FBytesPerPixel != 3 && FBytesPerPixel != 4) return;
  if (FWidth < R.Left + MaskSize.X + 2 * Anchor.X || FHeight < R.Top + MaskSize.Y + 2 * Anchor.Y) return;
  // The filter reads the whole of R: it must lie inside the storage.
  TRect inside;
  if (!IntersectRect(inside, R, StorageRect(*this)) || inside != R) return;
  // The number of positions at which the whole mask fits inside R. A width of 10 with a mask of 3
  // gives 8; with the anchor at 1, the outermost column on each side stays unblurred.
  IppiSize roi = {R.Width() - MaskSize.X + 1, R.Height() - MaskSize.Y + 1};
  if (roi.width < 1 || roi.height < 1 || MaskSize.X < 1 || MaskSize.Y < 1) return;
  // An anchor outside the mask would move the reads out of R, which was checked above.
  if (Anchor.X < 0 || Anchor.Y < 0 || Anchor.X >= MaskSize.X || Anchor.Y >= MaskSize.Y) return;
  IppiSize mask = {MaskSize.X, MaskSize.Y};
  IppiPoint anchor = {Anchor.X, Anchor.Y};
  uint8_t* start = PixelPtr(R.Left + Anchor.X, R.Top + Anchor.Y);
  if (FBytesPerPixel == 4)
    ippiFilterBox_8u_C4IR(start, FWidthBytes, roi, mask, anchor);
  else
    ippiFilterBox_8u_C3IR(start, FWidthBytes, roi, mask, anchor);
}

}  // namespace kp
