// Blending a run of weighted pixels of one row.
#include <emmintrin.h>

#include "graphics/draw/DrawCommon_p.h"

namespace kp {

void BlendRow(TDIB& Dib, const TPixelProcs& Procs, int32_t X0, int32_t Y, const int32_t* W, int32_t N,
              uint32_t Colour) {
  int32_t i = 0;
  if (Dib.PixelMode() == pmNormal && Dib.BytesPerPixel() == 4) {
    // Mode 0 on 32 bits, four pixels at a time in 16-bit lanes:
    // d + (((c - d) shl 4) * (w shl 4)) shr 16, saturated to a byte.
    const __m128i zero = _mm_setzero_si128();
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(Colour)), zero);
    uint8_t* p = Dib.PixelPtr(X0, Y);
    for (; i + 4 <= N; i += 4) {
      const int32_t w0 = Weight256(W[i]) << 4, w1 = Weight256(W[i + 1]) << 4;
      const int32_t w2 = Weight256(W[i + 2]) << 4, w3 = Weight256(W[i + 3]) << 4;
      const __m128i wlo = _mm_set_epi16(int16_t(w1), int16_t(w1), int16_t(w1), int16_t(w1), int16_t(w0),
                                        int16_t(w0), int16_t(w0), int16_t(w0));
      const __m128i whi = _mm_set_epi16(int16_t(w3), int16_t(w3), int16_t(w3), int16_t(w3), int16_t(w2),
                                        int16_t(w2), int16_t(w2), int16_t(w2));
      __m128i* q = reinterpret_cast<__m128i*>(p + 4 * i);
      const __m128i d = _mm_loadu_si128(q);
      __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
      lo = _mm_add_epi16(lo, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(c, lo), 4), wlo));
      hi = _mm_add_epi16(hi, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(c, hi), 4), whi));
      _mm_storeu_si128(q, _mm_packus_epi16(lo, hi));
    }
  }
  for (; i < N; ++i) Procs.Blend(Dib, X0 + i, Y, Weight256(W[i]), Colour);
}

}  // namespace kp
