#include "fontvault/GlyphBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qfv {
namespace {

inline uint32_t Cover(uint32_t m, int opacity) {
  uint32_t a = (m * uint32_t(opacity)) >> 8;
  return a > 255 ? 255 : a;
}

// Coverage 0..255 is applied on a 0..256 scale (a + a / 128), so that 255
// lands exactly on the colour and 0 leaves the pixel unchanged.
inline void Blend32(uint8_t* d, uint32_t b, uint32_t g, uint32_t r, uint32_t a) {
  a += a >> 7;
  uint32_t ia = 256 - a;
  d[0] = uint8_t((b * a + d[0] * ia) >> 8);
  d[1] = uint8_t((g * a + d[1] * ia) >> 8);
  d[2] = uint8_t((r * a + d[2] * ia) >> 8);
  d[3] = uint8_t((255 * a + d[3] * ia) >> 8);
}

inline void Blend24(uint8_t* d, uint32_t b, uint32_t g, uint32_t r, uint32_t a) {
  a += a >> 7;
  uint32_t ia = 256 - a;
  d[0] = uint8_t((b * a + d[0] * ia) >> 8);
  d[1] = uint8_t((g * a + d[1] * ia) >> 8);
  d[2] = uint8_t((r * a + d[2] * ia) >> 8);
}

#if defined(__SSE2__)
// Four 32-bit pixels at once; coverage from four mask bytes.
inline void Blend32x4(uint8_t* d, __m128i src16, uint32_t four, __m128i opacity16) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i c256 = _mm_set1_epi16(256);
  __m128i m = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero);  // 4 x 16-bit
  // (m * opacity) >> 8 as the high half of (m << 8) * opacity, then a + a / 128.
  __m128i a = _mm_min_epi16(_mm_mulhi_epu16(_mm_slli_epi16(m, 8), opacity16), c255);
  a = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
  a = _mm_unpacklo_epi16(a, a);  // a0 a0 a1 a1 a2 a2 a3 a3
  __m128i alo = _mm_unpacklo_epi32(a, a), ahi = _mm_unpackhi_epi32(a, a);
  __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  __m128i lo = _mm_unpacklo_epi8(px, zero), hi = _mm_unpackhi_epi8(px, zero);
  __m128i tlo = _mm_add_epi16(_mm_mullo_epi16(src16, alo), _mm_mullo_epi16(lo, _mm_sub_epi16(c256, alo)));
  __m128i thi = _mm_add_epi16(_mm_mullo_epi16(src16, ahi), _mm_mullo_epi16(hi, _mm_sub_epi16(c256, ahi)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(_mm_srli_epi16(tlo, 8), _mm_srli_epi16(thi, 8)));
}
#endif

}  // namespace

void BlendMask(const BlendTarget& t, const uint8_t* mask, int width, int height, int pitch, int x, int y,
               uint32_t color, int opacity) {
  if (!t.Pixels || opacity < 1 || width <= 0 || height <= 0) return;
  int cx0 = std::max(x, t.X0), cy0 = std::max(y, t.Y0);
  int cx1 = std::min(x + width, t.X1), cy1 = std::min(y + height, t.Y1);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  const uint32_t b = color & 0xFF, g = (color >> 8) & 0xFF, r = (color >> 16) & 0xFF;
  const int bpp = t.Bits24 ? 3 : 4;
#if defined(__SSE2__)
  const __m128i src16 = _mm_set_epi16(255, short(r), short(g), short(b), 255, short(r), short(g), short(b));
  const bool wideOk = opacity <= 65535;
  const __m128i opacity16 = _mm_set1_epi16(short(uint16_t(wideOk ? opacity : 0)));
#endif
  for (int yy = cy0; yy < cy1; ++yy) {
    const uint8_t* m = mask + size_t(yy - y) * size_t(pitch) + (cx0 - x);
    uint8_t* d = t.Pixels + ptrdiff_t(yy) * t.Stride + ptrdiff_t(cx0) * bpp;
    int n = cx1 - cx0;
    if (t.Bits24) {
      for (int i = 0; i < n; ++i, d += 3)
        if (m[i]) Blend24(d, b, g, r, Cover(m[i], opacity));
      continue;
    }
    int i = 0;
#if defined(__SSE2__)
    // Whole groups of four; the last partial group too when the padding of
    // the mask row and the drawable box both have room for it (its extra
    // coverage bytes are zero and leave those pixels as they are).
    const int room = std::min(pitch - (cx0 - x), t.X1 - cx0);
    const int up = (n + 3) & ~3;
    const int groups = !wideOk ? 0 : up <= room ? up : (n & ~3);
    for (; i < groups; i += 4, d += 16) {
      uint32_t four;
      std::memcpy(&four, m + i, 4);
      Blend32x4(d, src16, four, opacity16);  // no test for empty groups: a mispredicted branch costs more
    }
#endif
    for (; i < n; ++i, d += 4)
      if (m[i]) Blend32(d, b, g, r, Cover(m[i], opacity));
  }
}

void BlendRect(const BlendTarget& t, int x0, int y0, int x1, int y1, uint32_t color, int opacity) {
  if (!t.Pixels || opacity < 1) return;
  x0 = std::max(x0, t.X0);
  y0 = std::max(y0, t.Y0);
  x1 = std::min(x1, t.X1);
  y1 = std::min(y1, t.Y1);
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t b = color & 0xFF, g = (color >> 8) & 0xFF, r = (color >> 16) & 0xFF;
  const uint32_t a = Cover(255, opacity);
  const int bpp = t.Bits24 ? 3 : 4;
  for (int yy = y0; yy < y1; ++yy) {
    uint8_t* d = t.Pixels + ptrdiff_t(yy) * t.Stride + ptrdiff_t(x0) * bpp;
    for (int xx = x0; xx < x1; ++xx, d += bpp) {
      if (t.Bits24)
        Blend24(d, b, g, r, a);
      else
        Blend32(d, b, g, r, a);
    }
  }
}

}  // namespace qfv
