// 32-byte copies and fills. These functions alone are compiled for AVX2;
// they run only when the start-up check allows it, and keep few values live
// so that nothing is spilled to the (16-byte aligned) stack of 32-bit code.
#include <immintrin.h>

#include "dsp/SimdMoves_p.h"

namespace kp {
namespace simd {

__attribute__((target("avx2"))) void ForwardLargeAvx2(const uint8_t* s, uint8_t* d, size_t n) {
  // Head and tail are read before anything is stored, so the unaligned ends
  // may overlap the aligned middle and the source.
  const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
  const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 32));
  size_t i = 32 - (reinterpret_cast<uintptr_t>(d) & 31);  // first 32-byte aligned offset, 1..32
  for (; i + 128 <= n; i += 128) {
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 32));
    __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 64));
    __m256i e = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 96));
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i), a);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i + 32), b);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i + 64), c);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i + 96), e);
  }
  for (; i + 32 <= n; i += 32)
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i),
                       _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 32), tail);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), head);
}

__attribute__((target("avx2"))) void FillPattern32Avx2(uint8_t* d, uint32_t pattern, size_t n) {
  auto rotated = [pattern](size_t byteOffset) {
    const unsigned r = static_cast<unsigned>(byteOffset & 3) * 8;
    return static_cast<int>(r ? (pattern >> r) | (pattern << (32 - r)) : pattern);
  };
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_set1_epi32(static_cast<int>(pattern)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 32), _mm256_set1_epi32(rotated(n - 32)));
  size_t i = 32 - (reinterpret_cast<uintptr_t>(d) & 31);
  const __m256i v = _mm256_set1_epi32(rotated(i));
  for (; i + 128 <= n; i += 128) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i + 32), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i + 64), v);
    _mm256_store_si256(reinterpret_cast<__m256i*>(d + i + 96), v);
  }
  for (; i + 32 <= n; i += 32) _mm256_store_si256(reinterpret_cast<__m256i*>(d + i), v);
}

}  // namespace simd
}  // namespace kp
