// Element-wise loops over float vectors: four lanes at a time with SSE, the
// remainder one element at a time with the same operation, so every element
// gets the same IEEE single result whichever path it takes.
#pragma once
#include <xmmintrin.h>

namespace kp {
namespace simd {

// dst[i] = op(src[i]); Vec(__m128) and Scalar(float) give the same result.
template <class Vec, class Scalar>
inline void Map1(const float* src, float* dst, int len, Vec vec, Scalar scalar) {
  int i = 0;
  for (; i + 8 <= len; i += 8) {
    __m128 a = _mm_loadu_ps(src + i), b = _mm_loadu_ps(src + i + 4);
    _mm_storeu_ps(dst + i, vec(a));
    _mm_storeu_ps(dst + i + 4, vec(b));
  }
  for (; i + 4 <= len; i += 4) _mm_storeu_ps(dst + i, vec(_mm_loadu_ps(src + i)));
  for (; i < len; ++i) dst[i] = scalar(src[i]);
}

// dst[i] = op(a[i], b[i]).
template <class Vec, class Scalar>
inline void Map2(const float* a, const float* b, float* dst, int len, Vec vec, Scalar scalar) {
  int i = 0;
  for (; i + 8 <= len; i += 8) {
    __m128 x0 = _mm_loadu_ps(a + i), x1 = _mm_loadu_ps(a + i + 4);
    __m128 y0 = _mm_loadu_ps(b + i), y1 = _mm_loadu_ps(b + i + 4);
    _mm_storeu_ps(dst + i, vec(x0, y0));
    _mm_storeu_ps(dst + i + 4, vec(x1, y1));
  }
  for (; i + 4 <= len; i += 4) _mm_storeu_ps(dst + i, vec(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i)));
  for (; i < len; ++i) dst[i] = scalar(a[i], b[i]);
}

}  // namespace simd
}  // namespace kp
