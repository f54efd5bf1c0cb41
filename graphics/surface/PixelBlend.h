// The plain blend of one 32-bit pixel towards a colour, in the 16-bit lane
// form the blend routines define: each byte moves by
// floor((c - d) * 16 * w * 16 / 65536), saturated to 0..255. The vector
// form gives the same bytes as the scalar one for weights 0..2047 and is
// what per-pixel drawing loops call directly.
#pragma once
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace kp {

inline void BlendPixel32(uint32_t* P, int32_t W, uint32_t C) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(*P)), zero);
  const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(C)), zero);
  const __m128i diff = _mm_slli_epi16(_mm_sub_epi16(c, d), 4);
  const __m128i delta = _mm_mulhi_epi16(diff, _mm_set1_epi16(static_cast<int16_t>(W * 16)));
  *P = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(d, delta), zero)));
}

}  // namespace kp
