// Which vector instruction sets this process may use: the processor must
// have them (cpuid) and the operating system must save their registers on a
// thread switch (cpuid OSXSAVE, then xgetbv's XCR0).
#pragma once
#include <cstdint>

namespace kp {

// Ordered: each level includes the ones below it. SSE2 is the floor the
// library is built for; the wider levels are used only by kernels compiled
// for them and chosen at start-up.
enum TSimdLevel : int { slSse2 = 0, slAvx2 = 1, slAvx512 = 2 };

// The raw words the decision is taken from.
struct TCpuIdWords {
  uint32_t MaxLeaf = 0;   // cpuid leaf 0, eax
  uint32_t Leaf1Ecx = 0;  // cpuid leaf 1, ecx: OSXSAVE (27), AVX (28)
  uint32_t Leaf7Ebx = 0;  // cpuid leaf 7 subleaf 0, ebx: AVX2 (5), AVX512F (16)
  uint64_t Xcr0 = 0;      // xgetbv(0), read only when OSXSAVE is set
};

// The widest level both the processor and the operating system support.
TSimdLevel SimdLevelOf(const TCpuIdWords& Words);

// This machine's words.
TCpuIdWords ReadCpuIdWords();

// SimdLevelOf(ReadCpuIdWords()), computed once.
TSimdLevel HostSimdLevel();

// "sse2", "avx2", "avx512".
const char* SimdLevelName(TSimdLevel Level);

}  // namespace kp
