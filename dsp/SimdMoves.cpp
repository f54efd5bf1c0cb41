#include "dsp/SimdMoves.h"

#include <emmintrin.h>

#include <cstring>

#include "dsp/CpuFeatures.h"
#include "dsp/SimdMoves_p.h"

namespace kp {
namespace simd {

namespace {

inline __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void StoreU(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void StoreA(uint8_t* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }

// Up to 15 bytes; every load happens before the first store, so it is
// overlap-safe in both directions.
inline void SmallMove(const uint8_t* s, uint8_t* d, size_t n) {
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
  } else if (n > 0) {
    uint8_t a = s[0], b = s[n / 2], c = s[n - 1];
    d[0] = a;
    d[n / 2] = b;
    d[n - 1] = c;
  }
}

// n >= 16. Reads of a region always precede the stores that could overlap it
// when the destination lies before the source.
void ForwardLarge(const uint8_t* s, uint8_t* d, size_t n) {
  const __m128i head = Load(s), tail = Load(s + n - 16);
  size_t i = 16 - (reinterpret_cast<uintptr_t>(d) & 15);  // first aligned offset, 1..16
  for (; i + 64 <= n; i += 64) {
    __m128i a = Load(s + i), b = Load(s + i + 16), c = Load(s + i + 32), e = Load(s + i + 48);
    StoreA(d + i, a);
    StoreA(d + i + 16, b);
    StoreA(d + i + 32, c);
    StoreA(d + i + 48, e);
  }
  for (; i + 16 <= n; i += 16) StoreA(d + i, Load(s + i));
  StoreU(d + n - 16, tail);
  StoreU(d, head);
}

// n >= 16, destination after an overlapping source: from the end down.
void BackwardLarge(const uint8_t* s, uint8_t* d, size_t n) {
  const __m128i head = Load(s), tail = Load(s + n - 16);
  size_t end = n - (reinterpret_cast<uintptr_t>(d + n) & 15);  // aligned end, n-15..n
  size_t i = end;
  for (; i >= 64; i -= 64) {
    __m128i a = Load(s + i - 16), b = Load(s + i - 32), c = Load(s + i - 48), e = Load(s + i - 64);
    StoreA(d + i - 16, a);
    StoreA(d + i - 32, b);
    StoreA(d + i - 48, c);
    StoreA(d + i - 64, e);
  }
  for (; i >= 16; i -= 16) StoreA(d + i - 16, Load(s + i - 16));
  StoreU(d, head);
  StoreU(d + n - 16, tail);
}

// Large blocks go through the processor's fast string moves, which write
// whole cache lines without reading them first.
// Below this size the SSE loop beats "rep movsb" on CPUs without fast short
// string moves (measured: 4 KiB took seven times as long with the string form).
constexpr size_t kStringThreshold = 256 * 1024;

inline void StringCopy(const uint8_t* s, uint8_t* d, size_t n) {
  asm volatile("rep movsb" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
}

inline void StringFill(uint8_t* d, uint8_t v, size_t n) {
  asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(v) : "memory");
}

// Whether the 32-byte bodies may run: decided once while the library loads
// (false until then, which only means the 16-byte bodies).
const bool gAvx2 = HostSimdLevel() >= slAvx2;
// Below this the 16-byte loop's shorter set-up wins.
constexpr size_t kWideFrom = 128;

inline uint32_t RotatePattern(uint32_t p, size_t byteOffset) {
  unsigned r = static_cast<unsigned>(byteOffset & 3) * 8;
  return r ? (p >> r) | (p << (32 - r)) : p;
}

}  // namespace

void CopyBytes(const void* src, void* dst, size_t n) {
  const uint8_t* s = static_cast<const uint8_t*>(src);
  uint8_t* d = static_cast<uint8_t*>(dst);
  if (n < 16)
    SmallMove(s, d, n);
  else if (n >= kStringThreshold && (d + n <= s || s + n <= d))
    StringCopy(s, d, n);
  else if (n >= kWideFrom && gAvx2)
    ForwardLargeAvx2(s, d, n);
  else
    ForwardLarge(s, d, n);
}

void MoveBytes(const void* src, void* dst, size_t n) {
  const uint8_t* s = static_cast<const uint8_t*>(src);
  uint8_t* d = static_cast<uint8_t*>(dst);
  if (n < 16)
    SmallMove(s, d, n);
  else if (d > s && d < s + n)
    BackwardLarge(s, d, n);
  else
    ForwardLarge(s, d, n);
}

void FillPattern32(void* dst, uint32_t pattern, size_t n) {
  uint8_t* d = static_cast<uint8_t*>(dst);
  if (n < 16) {
    for (size_t i = 0; i < n; ++i) d[i] = static_cast<uint8_t>(RotatePattern(pattern, i));
    return;
  }
  if (n >= kStringThreshold && pattern == (pattern & 0xFFu) * 0x01010101u) {
    // A pattern of one repeated byte.
    StringFill(d, static_cast<uint8_t>(pattern), n);
    return;
  }
  if (n >= kWideFrom && gAvx2) {
    FillPattern32Avx2(d, pattern, n);
    return;
  }
  StoreU(d, _mm_set1_epi32(static_cast<int>(pattern)));
  StoreU(d + n - 16, _mm_set1_epi32(static_cast<int>(RotatePattern(pattern, n - 16))));
  size_t i = 16 - (reinterpret_cast<uintptr_t>(d) & 15);
  const __m128i v = _mm_set1_epi32(static_cast<int>(RotatePattern(pattern, i)));
  for (; i + 64 <= n; i += 64) {
    StoreA(d + i, v);
    StoreA(d + i + 16, v);
    StoreA(d + i + 32, v);
    StoreA(d + i + 48, v);
  }
  for (; i + 16 <= n; i += 16) StoreA(d + i, v);
}

}  // namespace simd
}  // namespace kp
