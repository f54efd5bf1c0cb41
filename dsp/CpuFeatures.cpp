#include "dsp/CpuFeatures.h"

#include <cpuid.h>

namespace kp {

namespace {

constexpr uint32_t kOsXsave = 1u << 27;
constexpr uint32_t kAvx = 1u << 28;
constexpr uint32_t kAvx2 = 1u << 5;
constexpr uint32_t kAvx512F = 1u << 16;
// XCR0: SSE state (1) and the upper halves of the ymm registers (2) for AVX;
// the opmask registers (5), the upper halves of zmm0-15 (6) and zmm16-31 (7)
// for AVX-512. A 32-bit process uses only zmm0-7, but an operating system
// that saves the one saves the others.
constexpr uint64_t kXcr0Avx = 0x6;
constexpr uint64_t kXcr0Avx512 = 0xE6;

uint64_t ReadXcr0() {
  uint32_t lo, hi;
  // The mnemonic, not the intrinsic: the intrinsic would need the whole
  // file compiled for XSAVE.
  asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (uint64_t(hi) << 32) | lo;
}

}  // namespace

TSimdLevel SimdLevelOf(const TCpuIdWords& W) {
  if (W.MaxLeaf < 7 || !(W.Leaf1Ecx & kOsXsave) || !(W.Leaf1Ecx & kAvx)) return slSse2;
  if ((W.Xcr0 & kXcr0Avx) != kXcr0Avx || !(W.Leaf7Ebx & kAvx2)) return slSse2;
  if ((W.Xcr0 & kXcr0Avx512) != kXcr0Avx512 || !(W.Leaf7Ebx & kAvx512F)) return slAvx2;
  return slAvx512;
}

TCpuIdWords ReadCpuIdWords() {
  TCpuIdWords w;
  unsigned a, b, c, d;
  w.MaxLeaf = __get_cpuid_max(0, nullptr);
  if (w.MaxLeaf >= 1 && __get_cpuid(1, &a, &b, &c, &d)) w.Leaf1Ecx = c;
  if (w.MaxLeaf >= 7) {
    __cpuid_count(7, 0, a, b, c, d);
    w.Leaf7Ebx = b;
  }
  if (w.Leaf1Ecx & kOsXsave) w.Xcr0 = ReadXcr0();
  return w;
}

TSimdLevel HostSimdLevel() {
  static const TSimdLevel level = SimdLevelOf(ReadCpuIdWords());
  return level;
}

const char* SimdLevelName(TSimdLevel Level) {
  switch (Level) {
    case slAvx512: return "avx512";
    case slAvx2: return "avx2";
    default: return "sse2";
  }
}

}  // namespace kp
