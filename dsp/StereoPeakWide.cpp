// Stereo block peak, AVX2 and AVX-512 kernels (and the AVX2 one that copies
// as it measures). Only these functions are compiled for the wide
// instruction sets (per-function target); nothing else in the library may
// use them, so the DLL still runs on any SSE2 processor, and these are
// called only when the start-up check allows it.
//
// Same rules as the SSE2 kernel: lanes alternate left and right, absolute
// values by clearing the sign bit, maximum as max(sample, accumulator) so a
// NaN sample keeps the accumulator, four accumulators. The three-operand
// forms need no register copies. 32-bit code has eight vector registers and
// a stack the compiler does not align beyond 16 bytes, so the loops keep at
// most seven values live and nothing is ever spilled to the stack.
//
// Layout of both: blocks of at least kAlignFromFrames on 8-byte aligned
// frames first take one masked load up to a vector boundary; then one loop
// of four vectors per pass, at most three single vectors chosen by the bits
// of the count that is left, and one masked load for the last partial
// vector. Masked-off lanes are neither read nor faulted on, so nothing past
// the block (or before it) is ever touched.
// The headers' own "undefined" vectors (a self-initialised variable in the
// casts and extracts) trip the uninitialised-use warnings of gcc 12; they are meant so.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include <cstdint>

#include "dsp/StereoPeakKernels.h"

namespace kp {

namespace {

// Below this many frames a block goes straight to the unaligned loads: the
// alignment step costs more than the split loads it saves, and the blocks
// hosts hand over most often (32 to 128 frames) take the shortest path,
// with no branch that depends on the address.
constexpr int kAlignFromFrames = 256;

}  // namespace

#define KP_AVX2_STEP(a, p) a = _mm256_max_ps(_mm256_and_ps(_mm256_loadu_ps(p), mask), a)

// Lanes 0 .. Floats-1 of a 256-bit mask set (Floats 0 to 8).
__attribute__((target("avx2"))) static inline __m256i Avx2Take(int Floats) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(Floats), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The four accumulators folded into the left and right maxima. Inlined
// always: a 256-bit argument passed on the stack of 32-bit code would need
// an alignment that stack does not have.
__attribute__((target("avx2"), always_inline)) static inline void FoldAvx2(__m256 a0, __m256 a1, __m256 a2, __m256 a3,
                                                                          float& PeakLeft, float& PeakRight) {
  __m256 m = _mm256_max_ps(_mm256_max_ps(a0, a1), _mm256_max_ps(a2, a3));
  __m128 x = _mm_max_ps(_mm256_castps256_ps128(m), _mm256_extractf128_ps(m, 1));
  x = _mm_max_ps(x, _mm_movehl_ps(x, x));
  PeakLeft = _mm_cvtss_f32(x);
  PeakRight = _mm_cvtss_f32(_mm_shuffle_ps(x, x, 1));
}

__attribute__((target("avx2"))) void StereoPeakAvx2(const float* Samples, int Frames, float& PeakLeft,
                                                    float& PeakRight) {
  const __m256 mask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  __m256 a0 = _mm256_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
  const float* p = Samples;
  int frames = Frames > 0 ? Frames : 0;
  // Up to three frames bring 8-byte aligned frames to a 32-byte boundary,
  // so that no load of a long block straddles two cache lines.
  if (frames >= kAlignFromFrames && (reinterpret_cast<uintptr_t>(p) & 7) == 0) {
    const int head = int((32 - (reinterpret_cast<uintptr_t>(p) & 31)) & 31) / 8;
    // Into the zeroed accumulator, never as its start: a NaN there would stay.
    a0 = _mm256_max_ps(_mm256_and_ps(_mm256_maskload_ps(p, Avx2Take(2 * head)), mask), a0);
    frames -= head;
    p += 2 * head;
  }
#if defined(__x86_64__)
  // Sixteen vector registers: eight accumulators on long blocks, so the
  // maximum's latency never holds up the loads. Shorter ones keep four: their
  // fold is four maxima shorter, which weighs more there.
  if (frames >= 1024) {
    __m256 a4 = a0, a5 = a0, a6 = a0, a7 = a0;
    for (; frames >= 32; frames -= 32, p += 64) {  // 256 bytes per pass
      KP_AVX2_STEP(a0, p);
      KP_AVX2_STEP(a1, p + 8);
      KP_AVX2_STEP(a2, p + 16);
      KP_AVX2_STEP(a3, p + 24);
      KP_AVX2_STEP(a4, p + 32);
      KP_AVX2_STEP(a5, p + 40);
      KP_AVX2_STEP(a6, p + 48);
      KP_AVX2_STEP(a7, p + 56);
    }
    a0 = _mm256_max_ps(a0, a4);
    a1 = _mm256_max_ps(a1, a5);
    a2 = _mm256_max_ps(a2, a6);
    a3 = _mm256_max_ps(a3, a7);
  }
#endif
  for (; frames >= 16; frames -= 16, p += 32) {  // 128 bytes per pass
    KP_AVX2_STEP(a0, p);
    KP_AVX2_STEP(a1, p + 8);
    KP_AVX2_STEP(a2, p + 16);
    KP_AVX2_STEP(a3, p + 24);
  }
  if (frames & 15) {  // host block sizes are mostly multiples of 16: one branch for them
    if (frames & 8) {
      KP_AVX2_STEP(a0, p);
      KP_AVX2_STEP(a1, p + 8);
      p += 16;
    }
    if (frames & 4) {
      KP_AVX2_STEP(a2, p);
      p += 8;
    }
    if (frames & 3)  // 1 to 3 frames
      a3 = _mm256_max_ps(_mm256_and_ps(_mm256_maskload_ps(p, Avx2Take(2 * (frames & 3))), mask), a3);
  }
  FoldAvx2(a0, a1, a2, a3, PeakLeft, PeakRight);
}

#undef KP_AVX2_STEP

// The AVX2 peak with the copy on the way: each vector is stored as it was
// loaded, then folded as above. Four accumulators, the mask and the vector
// in hand: six registers.
#define KP_AVX2_COPY_STEP(a, p, d)                 \
  do {                                            \
    const __m256 x_ = _mm256_loadu_ps(p);         \
    _mm256_storeu_ps(d, x_);                    \
    a = _mm256_max_ps(_mm256_and_ps(x_, mask), a); \
  } while (0)

__attribute__((target("avx2"))) void StereoPeakCopyAvx2(const float* Samples, float* Dest, int Frames,
                                                        float& PeakLeft, float& PeakRight) {
  const __m256 mask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  __m256 a0 = _mm256_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
  const float* p = Samples;
  float* d = Dest;
  int frames = Frames > 0 ? Frames : 0;
  if (frames >= kAlignFromFrames && (reinterpret_cast<uintptr_t>(p) & 7) == 0) {
    const int head = int((32 - (reinterpret_cast<uintptr_t>(p) & 31)) & 31) / 8;
    const __m256i take = Avx2Take(2 * head);
    const __m256 x = _mm256_maskload_ps(p, take);
    _mm256_maskstore_ps(d, take, x);
    a0 = _mm256_max_ps(_mm256_and_ps(x, mask), a0);  // into the zeroed accumulator
    frames -= head;
    p += 2 * head;
    d += 2 * head;
  }
  for (; frames >= 16; frames -= 16, p += 32, d += 32) {  // 128 bytes per pass
    KP_AVX2_COPY_STEP(a0, p, d);
    KP_AVX2_COPY_STEP(a1, p + 8, d + 8);
    KP_AVX2_COPY_STEP(a2, p + 16, d + 16);
    KP_AVX2_COPY_STEP(a3, p + 24, d + 24);
  }
  if (frames & 15) {
    if (frames & 8) {
      KP_AVX2_COPY_STEP(a0, p, d);
      KP_AVX2_COPY_STEP(a1, p + 8, d + 8);
      p += 16;
      d += 16;
    }
    if (frames & 4) {
      KP_AVX2_COPY_STEP(a2, p, d);
      p += 8;
      d += 8;
    }
    if (frames & 3) {  // 1 to 3 frames: masked, so nothing past the block is read or written
      const __m256i take = Avx2Take(2 * (frames & 3));
      const __m256 x = _mm256_maskload_ps(p, take);
      _mm256_maskstore_ps(d, take, x);
      a3 = _mm256_max_ps(_mm256_and_ps(x, mask), a3);
    }
  }
  FoldAvx2(a0, a1, a2, a3, PeakLeft, PeakRight);
}

#undef KP_AVX2_COPY_STEP

#define KP_AVX512_STEP(a, load) a = _mm512_max_ps(_mm512_abs_ps(load), a)

// The first Frames frames of a 16-float vector (Frames 0 to 8).
__attribute__((target("avx512f"))) static inline __mmask16 Avx512Take(int Frames) {
  return __mmask16((1u << (2 * Frames)) - 1);
}

__attribute__((target("avx512f"))) void StereoPeakAvx512(const float* Samples, int Frames, float& PeakLeft,
                                                        float& PeakRight) {
  __m512 a0 = _mm512_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
  const float* p = Samples;
  int frames = Frames > 0 ? Frames : 0;
  // Up to seven frames bring 8-byte aligned frames to a 64-byte boundary:
  // a whole cache line per load of a long block.
  if (frames >= kAlignFromFrames && (reinterpret_cast<uintptr_t>(p) & 7) == 0) {
    const int head = int((64 - (reinterpret_cast<uintptr_t>(p) & 63)) & 63) / 8;
    KP_AVX512_STEP(a0, _mm512_maskz_loadu_ps(Avx512Take(head), p));  // into the zeroed accumulator
    frames -= head;
    p += 2 * head;
  }
  for (; frames >= 32; frames -= 32, p += 64) {  // 256 bytes per pass
    KP_AVX512_STEP(a0, _mm512_loadu_ps(p));
    KP_AVX512_STEP(a1, _mm512_loadu_ps(p + 16));
    KP_AVX512_STEP(a2, _mm512_loadu_ps(p + 32));
    KP_AVX512_STEP(a3, _mm512_loadu_ps(p + 48));
  }
  if (frames & 31) {  // host block sizes are mostly multiples of 32: one branch for them
    if (frames & 16) {
      KP_AVX512_STEP(a0, _mm512_loadu_ps(p));
      KP_AVX512_STEP(a1, _mm512_loadu_ps(p + 16));
      p += 32;
    }
    if (frames & 8) {
      KP_AVX512_STEP(a2, _mm512_loadu_ps(p));
      p += 16;
    }
    if (frames & 7)  // 1 to 7 frames
      KP_AVX512_STEP(a3, _mm512_maskz_loadu_ps(Avx512Take(frames & 7), p));
  }
  __m512 m = _mm512_max_ps(_mm512_max_ps(a0, a1), _mm512_max_ps(a2, a3));
  __m256 y = _mm256_max_ps(_mm512_castps512_ps256(m),
                           _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(m), 1)));
  __m128 x = _mm_max_ps(_mm256_castps256_ps128(y), _mm256_extractf128_ps(y, 1));
  x = _mm_max_ps(x, _mm_movehl_ps(x, x));
  PeakLeft = _mm_cvtss_f32(x);
  PeakRight = _mm_cvtss_f32(_mm_shuffle_ps(x, x, 1));
}

#undef KP_AVX512_STEP

}  // namespace kp
