// Stereo block peak, AVX2 and AVX-512 kernels. Only these two functions
// are compiled for the wide instruction sets (per-function target); nothing
// else in the library may use them, so the DLL still runs on any SSE2
// processor, and these are called only when the start-up check allows it.
//
// Same rules as the SSE2 kernel: lanes alternate left and right, absolute
// values by clearing the sign bit, maximum as max(sample, accumulator) so a
// NaN sample keeps the accumulator, four accumulators. The three-operand
// forms need no register copies. 32-bit code has eight vector registers and
// a stack the compiler does not align beyond 16 bytes, so the loops keep at
// most seven values live and nothing is ever spilled to the stack.
// The headers' own "undefined" vectors (a self-initialised variable in the
// casts and extracts) trip the uninitialised-use warnings of gcc 12; they are meant so.
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include <cstdint>

#include "dsp/StereoPeakKernels.h"

namespace kp {

#define KP_AVX2_STEP(a, p) a = _mm256_max_ps(_mm256_and_ps(_mm256_loadu_ps(p), mask), a)

__attribute__((target("avx2"))) void StereoPeakAvx2(const float* Samples, int Frames, float& PeakLeft,
                                                    float& PeakRight) {
  const __m256 mask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
  __m256 a0 = _mm256_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
  const float* p = Samples;
  int frames = Frames > 0 ? Frames : 0;
  // With 8-byte aligned frames, up to three single frames bring the loads
  // to a 32-byte boundary, so none of them straddles two cache lines.
  if ((reinterpret_cast<uintptr_t>(p) & 7) == 0) {
    __m128 h = _mm_setzero_ps();
    for (; frames > 0 && (reinterpret_cast<uintptr_t>(p) & 31); --frames, p += 2)
      h = _mm_max_ps(_mm_and_ps(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                                _mm256_castps256_ps128(mask)),
                     h);
    a0 = _mm256_castps128_ps256(h);
    a0 = _mm256_insertf128_ps(a0, _mm_setzero_ps(), 1);
  }
  for (; frames >= 32; frames -= 32, p += 64) {  // 256 bytes per pass
    KP_AVX2_STEP(a0, p);
    KP_AVX2_STEP(a1, p + 8);
    KP_AVX2_STEP(a2, p + 16);
    KP_AVX2_STEP(a3, p + 24);
    KP_AVX2_STEP(a0, p + 32);
    KP_AVX2_STEP(a1, p + 40);
    KP_AVX2_STEP(a2, p + 48);
    KP_AVX2_STEP(a3, p + 56);
  }
  if (frames >= 16) {
    KP_AVX2_STEP(a0, p);
    KP_AVX2_STEP(a1, p + 8);
    KP_AVX2_STEP(a2, p + 16);
    KP_AVX2_STEP(a3, p + 24);
    frames -= 16;
    p += 32;
  }
  for (; frames >= 4; frames -= 4, p += 8) KP_AVX2_STEP(a1, p);
  if (frames > 0) {  // 1 to 3 frames: a masked load reads nothing past them
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i take = _mm256_cmpgt_epi32(_mm256_set1_epi32(2 * frames), lanes);
    a2 = _mm256_max_ps(_mm256_and_ps(_mm256_maskload_ps(p, take), mask), a2);
  }
  __m256 m = _mm256_max_ps(_mm256_max_ps(a0, a1), _mm256_max_ps(a2, a3));
  __m128 x = _mm_max_ps(_mm256_castps256_ps128(m), _mm256_extractf128_ps(m, 1));
  x = _mm_max_ps(x, _mm_movehl_ps(x, x));
  PeakLeft = _mm_cvtss_f32(x);
  PeakRight = _mm_cvtss_f32(_mm_shuffle_ps(x, x, 1));
}

#undef KP_AVX2_STEP

#define KP_AVX512_STEP(a, load) a = _mm512_max_ps(_mm512_abs_ps(load), a)

__attribute__((target("avx512f"))) void StereoPeakAvx512(const float* Samples, int Frames, float& PeakLeft,
                                                        float& PeakRight) {
  __m512 a0 = _mm512_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
  const float* p = Samples;
  int frames = Frames > 0 ? Frames : 0;
  // With 8-byte aligned frames, one masked load of up to seven frames brings
  // the rest to a 64-byte boundary: a whole cache line per load.
  if ((reinterpret_cast<uintptr_t>(p) & 7) == 0) {
    int head = int((64 - (reinterpret_cast<uintptr_t>(p) & 63)) & 63) / 8;
    if (head > frames) head = frames;
    if (head > 0) {
      KP_AVX512_STEP(a0, _mm512_maskz_loadu_ps(__mmask16((1u << (2 * head)) - 1), p));
      frames -= head;
      p += 2 * head;
    }
    for (; frames >= 64; frames -= 64, p += 128) {  // 512 bytes per pass
      KP_AVX512_STEP(a0, _mm512_load_ps(p));
      KP_AVX512_STEP(a1, _mm512_load_ps(p + 16));
      KP_AVX512_STEP(a2, _mm512_load_ps(p + 32));
      KP_AVX512_STEP(a3, _mm512_load_ps(p + 48));
      KP_AVX512_STEP(a0, _mm512_load_ps(p + 64));
      KP_AVX512_STEP(a1, _mm512_load_ps(p + 80));
      KP_AVX512_STEP(a2, _mm512_load_ps(p + 96));
      KP_AVX512_STEP(a3, _mm512_load_ps(p + 112));
    }
    if (frames >= 32) {
      KP_AVX512_STEP(a0, _mm512_load_ps(p));
      KP_AVX512_STEP(a1, _mm512_load_ps(p + 16));
      KP_AVX512_STEP(a2, _mm512_load_ps(p + 32));
      KP_AVX512_STEP(a3, _mm512_load_ps(p + 48));
      frames -= 32;
      p += 64;
    }
    for (; frames >= 8; frames -= 8, p += 16) KP_AVX512_STEP(a1, _mm512_load_ps(p));
  } else {
    for (; frames >= 32; frames -= 32, p += 64) {
      KP_AVX512_STEP(a0, _mm512_loadu_ps(p));
      KP_AVX512_STEP(a1, _mm512_loadu_ps(p + 16));
      KP_AVX512_STEP(a2, _mm512_loadu_ps(p + 32));
      KP_AVX512_STEP(a3, _mm512_loadu_ps(p + 48));
    }
    for (; frames >= 8; frames -= 8, p += 16) KP_AVX512_STEP(a1, _mm512_loadu_ps(p));
  }
  if (frames > 0)  // 1 to 7 frames: masked lanes are neither read nor faulted on
    KP_AVX512_STEP(a2, _mm512_maskz_loadu_ps(__mmask16((1u << (2 * frames)) - 1), p));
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
