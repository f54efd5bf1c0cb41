// Stereo block peak, SSE2 kernel and the start-up choice of kernel.
//
// Lanes hold left, right, left, right (every load starts on a frame), the
// absolute value clears the sign bit, and each maximum is taken as
// maxps(sample, accumulator): maxps returns its second operand when either
// is NaN, so a NaN sample keeps the accumulator, exactly as the plain loop's
// (a < b ? b : a) does. The accumulators start at 0 and never hold a NaN, so
// the order in which they are folded cannot change the bits.
//
// maxps has a latency of several cycles; four independent accumulators keep
// the loads, not that latency, the limit. Each is updated twice per pass,
// alternating between two registers, so the two-operand SSE form needs no
// register copy per vector, and at most six of the eight vector registers of
// 32-bit code are live.
#include <emmintrin.h>

#include <cstdint>

#include "dsp/IppPrims.h"
#include "dsp/SoundProcs.h"
#include "dsp/StereoPeakKernels.h"

namespace kp {

namespace {

inline __m128 LoadFrame(const float* p) {  // lanes: L, R, 0, 0
  return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}

template <bool Aligned>
inline __m128 Load4(const float* p) {
  return Aligned ? _mm_load_ps(p) : _mm_loadu_ps(p);
}

// One pass of 16 frames (128 bytes): each accumulator takes one vector into
// a partner register (t = max(|x|, a)), then the next vector back into its
// own (a = max(|y|, t)), so the two-operand form needs no copy. Written out
// because the compiler, left to itself, hoists all eight loads and spills an
// accumulator; here the four accumulators, the mask and two partners are all
// that is live: seven of the eight registers of 32-bit code. The core's
// register renaming lets the accumulators' chains overlap all the same.
// (AT&T order: "maxps %a, %t" is t = max(t, a), which gives a when either
// is NaN.)
#define KP_SSE2_ACC(LOAD, a, t, off1, off2)                                                         \
  LOAD " " off1 "(%[p]), %[" t "]\n\tandps %[m], %[" t "]\n\tmaxps %[" a "], %[" t "]\n\t" LOAD " " off2 \
       "(%[p]), %[" a "]\n\tandps %[m], %[" a "]\n\tmaxps %[" t "], %[" a "]\n\t"
#define KP_SSE2_PASS(LOAD)                                                                               \
  asm(KP_SSE2_ACC(LOAD, "a0", "t0", "0", "64") KP_SSE2_ACC(LOAD, "a1", "t1", "16", "80")                    \
          KP_SSE2_ACC(LOAD, "a2", "t0", "32", "96") KP_SSE2_ACC(LOAD, "a3", "t1", "48", "112")              \
      : [a0] "+x"(a0), [a1] "+x"(a1), [a2] "+x"(a2), [a3] "+x"(a3), [t0] "=&x"(t0), [t1] "=&x"(t1)        \
      : [p] "r"(p), [m] "x"(mask), "m"(*reinterpret_cast<const Block128*>(p)))
// Two passes in one (32 frames, 256 bytes): the loop's own count and step
// come once per 16 vectors instead of once per 8.
#define KP_SSE2_PASS2(LOAD)                                                                                   \
  asm(KP_SSE2_ACC(LOAD, "a0", "t0", "0", "64") KP_SSE2_ACC(LOAD, "a1", "t1", "16", "80")                        \
          KP_SSE2_ACC(LOAD, "a2", "t0", "32", "96") KP_SSE2_ACC(LOAD, "a3", "t1", "48", "112")                  \
              KP_SSE2_ACC(LOAD, "a0", "t0", "128", "192") KP_SSE2_ACC(LOAD, "a1", "t1", "144", "208")           \
                  KP_SSE2_ACC(LOAD, "a2", "t0", "160", "224") KP_SSE2_ACC(LOAD, "a3", "t1", "176", "240")       \
      : [a0] "+x"(a0), [a1] "+x"(a1), [a2] "+x"(a2), [a3] "+x"(a3), [t0] "=&x"(t0), [t1] "=&x"(t1)            \
      : [p] "r"(p), [m] "x"(mask), "m"(*reinterpret_cast<const Block256*>(p)))

struct Block128 {
  float F[32];
};
struct Block256 {
  float F[64];
};

// Two passes (32 frames) per turn of the loop, then at most one pass and one
// 8-frame step.
template <bool Aligned>
inline void Passes(const float*& p, int& frames, __m128& a0, __m128& a1, __m128& a2, __m128& a3, __m128 mask) {
  __m128 t0, t1;
  for (; frames >= 32; frames -= 32, p += 64) {
    if (Aligned)
      KP_SSE2_PASS2("movaps");
    else
      KP_SSE2_PASS2("movups");
  }
  if (frames >= 16) {
    if (Aligned)
      KP_SSE2_PASS("movaps");
    else
      KP_SSE2_PASS("movups");
    frames -= 16;
    p += 32;
  }
  if (frames >= 8) {
    a0 = _mm_max_ps(_mm_and_ps(Load4<Aligned>(p), mask), a0);
    a1 = _mm_max_ps(_mm_and_ps(Load4<Aligned>(p + 4), mask), a1);
    a2 = _mm_max_ps(_mm_and_ps(Load4<Aligned>(p + 8), mask), a2);
    a3 = _mm_max_ps(_mm_and_ps(Load4<Aligned>(p + 12), mask), a3);
    frames -= 8;
    p += 16;
  }
}

#undef KP_SSE2_PASS
#undef KP_SSE2_PASS2

}  // namespace

void StereoPeakSse2(const float* Samples, int Frames, float& PeakLeft, float& PeakRight) {
  const __m128 mask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
  const float* p = Samples;
  int frames = Frames > 0 ? Frames : 0;
  const uintptr_t address = reinterpret_cast<uintptr_t>(p);
  if ((address & 7) == 0) {
    if ((address & 15) && frames > 0) {  // one frame alone brings the rest to a 16-byte boundary
      a0 = _mm_max_ps(_mm_and_ps(LoadFrame(p), mask), a0);
      p += 2;
      --frames;
    }
    Passes<true>(p, frames, a0, a1, a2, a3, mask);
  } else {
    Passes<false>(p, frames, a0, a1, a2, a3, mask);
  }
  for (; frames >= 2; frames -= 2, p += 4) a1 = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(p), mask), a1);
  if (frames > 0) a2 = _mm_max_ps(_mm_and_ps(LoadFrame(p), mask), a2);
  __m128 m = _mm_max_ps(_mm_max_ps(a0, a1), _mm_max_ps(a2, a3));
  m = _mm_max_ps(m, _mm_movehl_ps(m, m));  // lanes 0, 1: left, right
  PeakLeft = _mm_cvtss_f32(m);
  PeakRight = _mm_cvtss_f32(_mm_shuffle_ps(m, m, 1));
}

namespace {

const TStereoPeakKernel kKernels[] = {
    {"sse2", slSse2, StereoPeakSse2, nullptr},
    {"avx2", slAvx2, StereoPeakAvx2, StereoPeakCopyAvx2},
    {"avx512", slAvx512, StereoPeakAvx512, nullptr},
};
constexpr int kKernelCount = int(sizeof kKernels / sizeof kKernels[0]);

const TStereoPeakKernel* Widest() {
  const TSimdLevel level = HostSimdLevel();
  const TStereoPeakKernel* best = &kKernels[0];
  for (const TStereoPeakKernel& k : kKernels)
    if (k.Level <= level && k.Level >= best->Level) best = &k;
  return best;
}

// Constant-initialised to the floor, so a call made before the library's
// start-up code has run is still safe; replaced once while the library
// loads, before any other thread can see it.
const TStereoPeakKernel* gChosen = &kKernels[0];
TStereoPeakFn gRun = StereoPeakSse2;  // gChosen->Run, one load away for the audio path
TStereoPeakCopyFn gRunCopy = nullptr;  // gChosen->RunCopy
struct TChooseAtLoad {
  TChooseAtLoad() {
    gChosen = Widest();
    gRun = gChosen->Run;
    gRunCopy = gChosen->RunCopy;
  }
} gChooseAtLoad;

}  // namespace

const TStereoPeakKernel* StereoPeakKernels(int& Count) {
  Count = kKernelCount;
  return kKernels;
}

const TStereoPeakKernel& ChosenStereoPeakKernel() { return *gChosen; }

void GetStereoPeak(const float* Samples, int Frames, float& PeakLeft, float& PeakRight) {
  if (Frames <= 0 || !Samples) {
    PeakLeft = 0;
    PeakRight = 0;
    return;
  }
  gRun(Samples, Frames, PeakLeft, PeakRight);
}

void GetStereoPeakAndCopy(const float* Samples, float* Dest, int Frames, float& PeakLeft, float& PeakRight) {
  if (Frames <= 0 || !Samples || !Dest) {
    PeakLeft = 0;
    PeakRight = 0;
    return;
  }
  const uintptr_t s = reinterpret_cast<uintptr_t>(Samples), d = reinterpret_cast<uintptr_t>(Dest);
  const uintptr_t bytes = uintptr_t(Frames) * 8;
  if (gRunCopy && (d + bytes <= s || s + bytes <= d)) {
    gRunCopy(Samples, Dest, Frames, PeakLeft, PeakRight);
    return;
  }
  gRun(Samples, Frames, PeakLeft, PeakRight);
  ippsCopy_64s(reinterpret_cast<const Ipp64s*>(Samples), reinterpret_cast<Ipp64s*>(Dest), Frames);
}

}  // namespace kp
