// The stereo peak against a plain copy of the same bytes (the engine's audio
// path runs both on every block), and the hot primitives against memcpy,
// memset or their scalar loops.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "BenchPlatform.h"
#include "dsp/IppBuiltins.h"
#include "dsp/IppPrims.h"
#include "dsp/SoundProcs.h"
#include "dsp/StereoPeakKernels.h"

namespace {

// Source and destination on aligned boundaries, as a host's audio buffers
// usually are, at the same distance in every run; both sides of a case use
// the same ones.
struct Buffers : kpbench::TBufferPair {
  explicit Buffers(int floats) : TBufferPair(static_cast<size_t>(floats)) {
    for (int i = 0; i < floats; ++i) Src[i] = static_cast<float>((i * 7919) % 2001 - 1000) / 1000.0f;
  }
};

Buffers* Keep(int floats) {
  static std::vector<std::unique_ptr<Buffers>> keep;
  keep.push_back(std::make_unique<Buffers>(floats));
  return keep.back().get();
}

// The C library's own copy and fill, called as a library function: a call
// the compiler sees with a constant size would otherwise be expanded inline.
void* (*volatile gMemcpy)(void*, const void*, size_t) = std::memcpy;
void* (*volatile gMemset)(void*, int, size_t) = std::memset;

// Goals of each kernel against a copy of the same bytes, 512 frames and up.
double KernelGoal(kp::TSimdLevel level) {
  switch (level) {
    case kp::slAvx512: return 0.4;
    case kp::slAvx2: return 0.6;
    default: return 1.0;
  }
}

}  // namespace

int main() {
  using kpbench::Case;
  using kpbench::LoopCase;
  const kp::TStereoPeakKernel& chosen = kp::ChosenStereoPeakKernel();
  std::printf("stereo peak kernel chosen at start-up: %s\n", chosen.Name);
  std::vector<Case> engine;
  {
    // The kernel chosen at start-up, called as the audio path calls it, on a
    // small block where call and fold costs weigh most.
    const int frames = 64;
    Buffers* b = Keep(2 * frames);
    // The C library's copy under Wine is its own, slower one.
    const double goal = kpbench::IsWindowsTree() ? 0.5 : 1.1;
    engine.push_back(LoopCase(
        std::string("GetStereoPeak/64 (chosen: ") + chosen.Name + ") vs memcpy",
        [b] {
          float l, r;
          kp::GetStereoPeak(b->Src, frames, l, r);
          kpbench::DoNotOptimize(l);
          kpbench::DoNotOptimize(r);
        },
        [b] {
          gMemcpy(b->Dst, b->Src, frames * 8);
          kpbench::ClobberMemory();
        },
        goal));
  }
  int kernelCount = 0;
  const kp::TStereoPeakKernel* kernels = kp::StereoPeakKernels(kernelCount);
  for (int k = 0; k < kernelCount; ++k) {
    if (kernels[k].Level > kp::HostSimdLevel()) {
      std::printf("kernel %s: not run, this machine lacks it\n", kernels[k].Name);
      continue;
    }
    const kp::TStereoPeakFn run = kernels[k].Run;
    for (int frames : {512, 4096, 65536}) {
      Buffers* b = Keep(2 * frames);
      engine.push_back(LoopCase(
          std::string("StereoPeak ") + kernels[k].Name + "/" + std::to_string(frames) + " vs memcpy",
          [b, frames, run] {
            float l, r;
            run(b->Src, frames, l, r);
            kpbench::DoNotOptimize(l);
            kpbench::DoNotOptimize(r);
          },
          [b, frames] {
            gMemcpy(b->Dst, b->Src, size_t(frames) * 8);
            kpbench::ClobberMemory();
          },
          KernelGoal(kernels[k].Level)));
    }
  }
  kpbench::RunCases("engine", engine);

  std::vector<Case> prims;
  for (int frames : {512, 65536}) {
    Buffers* b = Keep(2 * frames);
    const std::string n = std::to_string(frames);
    auto* s64 = reinterpret_cast<const Ipp64s*>(b->Src);
    auto* d64 = reinterpret_cast<Ipp64s*>(b->Dst);
    // Through the procedure variables, as the audio path calls them.
    prims.push_back(LoopCase(
        "ippsCopy_64s/" + n + " vs memcpy",
        [=] {
          kp::ippsCopy_64s(s64, d64, frames);
          kpbench::ClobberMemory();
        },
        [=] {
          gMemcpy(d64, s64, size_t(frames) * 8);
          kpbench::ClobberMemory();
        },
        1.1));
    prims.push_back(LoopCase(
        "ippsZero_64s/" + n + " vs memset",
        [=] {
          kp::ippsZero_64s(d64, frames);
          kpbench::ClobberMemory();
        },
        [=] {
          gMemset(d64, 0, size_t(frames) * 8);
          kpbench::ClobberMemory();
        },
        1.1));
    const int len = 2 * frames;
    prims.push_back({"ippsMulC_32f/" + n + " vs scalar loop",
                     [=] { kp::builtin::ippsMulC_32f(b->Src, 0.7f, b->Dst, len); kpbench::ClobberMemory(); },
                     [=] {
                       const float* s = b->Src;
                       float* d = b->Dst;
                       for (int i = 0; i < len; ++i) {
                         d[i] = s[i] * 0.7f;
                         kpbench::ClobberMemory();  // keeps the reference scalar
                       }
                     },
                     1.0, "<= 1.0"});
    prims.push_back({"ippsConvert_32f32s_Sfs/" + n + " vs scalar loop",
                     [=] {
                       kp::builtin::ippsConvert_32f32s_Sfs(b->Src, reinterpret_cast<Ipp32s*>(b->Dst), len,
                                                           ippRndNear, -8);
                       kpbench::ClobberMemory();
                     },
                     [=] {
                       const float* s = b->Src;
                       Ipp32s* d = reinterpret_cast<Ipp32s*>(b->Dst);
                       for (int i = 0; i < len; ++i) {
                         d[i] = static_cast<Ipp32s>(s[i] * 256.0f);
                         kpbench::ClobberMemory();
                       }
                     },
                     1.0, "<= 1.0"});
  }
  // A fade of a 320 x 240 32-bit surface, as the surface's FadeTo asks it.
  {
    static std::vector<Ipp8u> a(320 * 240 * 4), b(a.size()), d(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
      a[i] = static_cast<Ipp8u>(i * 31);
      b[i] = static_cast<Ipp8u>(i * 17 + 5);
    }
    prims.push_back({"ippiAlphaCompC_8u_C4R/320x240 vs scalar formula",
                     [] {
                       kp::builtin::ippiAlphaCompC_8u_C4R(a.data(), 1280, 100, b.data(), 1280, 255, d.data(), 1280,
                                                          {320, 240}, ippAlphaOver);
                       kpbench::ClobberMemory();
                     },
                     [] {
                       for (size_t i = 0; i < a.size(); ++i) {
                         d[i] = static_cast<Ipp8u>((a[i] * 100 + b[i] * 155 + 127) / 255);
                         kpbench::ClobberMemory();
                       }
                     },
                     1.0, "<= 1.0"});
  }
  kpbench::RunCases("dsp", prims);
  return 0;
}
