// Byte moves and pattern fills with SSE2, the bodies of the copy, move, zero
// and set primitives.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kp {
namespace simd {

// Forward copy of n bytes (source and destination may overlap only when the
// destination lies at or before the source).
void CopyBytes(const void* src, void* dst, size_t n);
// Copy that is correct for any overlap.
void MoveBytes(const void* src, void* dst, size_t n);
// Fills n bytes with a repeating 4-byte pattern; the pattern's byte 0 goes to
// the first byte of dst.
void FillPattern32(void* dst, uint32_t pattern, size_t n);

}  // namespace simd
}  // namespace kp
