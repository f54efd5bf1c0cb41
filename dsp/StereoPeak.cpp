// Stereo block peak: four SSE lanes hold left, right, left, right; two
// running maxima over 8 frames (64 bytes) per step; absolute values by
// clearing the sign bit.
#include <emmintrin.h>

#include <cstdint>

#include "dsp/SoundProcs.h"

namespace kp {

namespace {

inline __m128 LoadFrame(const float* p) {  // lanes: L, R, 0, 0
  return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

template <bool Aligned>
inline __m128 Load4(const float* p) {
  return Aligned ? _mm_load_ps(p) : _mm_loadu_ps(p);
}

template <bool Aligned>
inline void Steps(const float*& p, int& frames, __m128& m0, __m128& m1, __m128 absMask) {
  for (; frames >= 8; frames -= 8, p += 16) {
    m0 = _mm_max_ps(m0, _mm_and_ps(Load4<Aligned>(p), absMask));
    m1 = _mm_max_ps(m1, _mm_and_ps(Load4<Aligned>(p + 4), absMask));
    m0 = _mm_max_ps(m0, _mm_and_ps(Load4<Aligned>(p + 8), absMask));
    m1 = _mm_max_ps(m1, _mm_and_ps(Load4<Aligned>(p + 12), absMask));
  }
}

}  // namespace

void GetStereoPeak(const float* Samples, int Frames, float& PeakLeft, float& PeakRight) {
  PeakLeft = 0;
  PeakRight = 0;
  if (Frames <= 0 || !Samples) return;
  const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  __m128 m0 = _mm_setzero_ps(), m1 = _mm_setzero_ps();
  const float* p = Samples;
  int frames = Frames;
  const uintptr_t address = reinterpret_cast<uintptr_t>(p);
  if ((address & 7) == 0) {
    if (address & 15) {  // one frame alone brings the rest to a 16-byte boundary
      m0 = _mm_and_ps(LoadFrame(p), absMask);
      p += 2;
      --frames;
    }
    Steps<true>(p, frames, m0, m1, absMask);
  } else {
    Steps<false>(p, frames, m0, m1, absMask);
  }
  for (; frames > 0; --frames, p += 2) m1 = _mm_max_ps(m1, _mm_and_ps(LoadFrame(p), absMask));
  __m128 m = _mm_max_ps(m0, m1);
  m = _mm_max_ps(m, _mm_movehl_ps(m, m));  // lanes 0, 1: left, right
  PeakLeft = _mm_cvtss_f32(m);
  PeakRight = _mm_cvtss_f32(_mm_shuffle_ps(m, m, 1));
}

}  // namespace kp
