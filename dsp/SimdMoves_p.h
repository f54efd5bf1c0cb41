// The AVX2 bodies of the byte copy and the pattern fill, used by
// SimdMoves.cpp only when the start-up check found AVX2 usable.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kp {
namespace simd {

// n >= 64; the same overlap rule as CopyBytes (destination at or before the source).
void ForwardLargeAvx2(const uint8_t* s, uint8_t* d, size_t n);
// n >= 64; pattern byte 0 at d[0].
void FillPattern32Avx2(uint8_t* d, uint32_t pattern, size_t n);

}  // namespace simd
}  // namespace kp
