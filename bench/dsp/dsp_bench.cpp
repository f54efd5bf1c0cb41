// The stereo peak against a plain copy of the same bytes (the engine's audio
// path runs both on every block), and the hot primitives against memcpy,
// memset or their scalar loops.
#include <cstring>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "dsp/IppBuiltins.h"
#include "dsp/SoundProcs.h"

namespace {

struct alignas(16) Buffers {
  std::vector<float> Src, Dst;
  explicit Buffers(int floats) : Src(floats + 8), Dst(floats + 8) {
    for (int i = 0; i < floats; ++i) Src[i] = static_cast<float>((i * 7919) % 2001 - 1000) / 1000.0f;
  }
};

}  // namespace

int main() {
  using kpbench::Case;
  std::vector<Case> engine;
  static std::vector<Buffers*> keep;
  for (int frames : {64, 512, 4096, 65536}) {
    Buffers* b = new Buffers(2 * frames);
    keep.push_back(b);
    engine.push_back({"GetStereoPeak/" + std::to_string(frames) + " vs memcpy",
                      [b, frames] {
                        float l, r;
                        kp::GetStereoPeak(b->Src.data(), frames, l, r);
                        kpbench::DoNotOptimize(l);
                        kpbench::DoNotOptimize(r);
                      },
                      [b, frames] {
                        std::memcpy(b->Dst.data(), b->Src.data(), frames * 8);
                        kpbench::ClobberMemory();
                      },
                      1.5, "<= 1.5"});
  }
  kpbench::RunCases("engine", engine);

  std::vector<Case> prims;
  for (int frames : {512, 65536}) {
    Buffers* b = new Buffers(2 * frames);
    keep.push_back(b);
    const std::string n = std::to_string(frames);
    auto* s64 = reinterpret_cast<const Ipp64s*>(b->Src.data());
    auto* d64 = reinterpret_cast<Ipp64s*>(b->Dst.data());
    prims.push_back({"ippsCopy_64s/" + n + " vs memcpy",
                     [=] { kp::builtin::ippsCopy_64s(s64, d64, frames); kpbench::ClobberMemory(); },
                     [=] { std::memcpy(d64, s64, frames * 8); kpbench::ClobberMemory(); }, 1.2, "<= 1.2"});
    prims.push_back({"ippsZero_64s/" + n + " vs memset",
                     [=] { kp::builtin::ippsZero_64s(d64, frames); kpbench::ClobberMemory(); },
                     [=] { std::memset(d64, 0, frames * 8); kpbench::ClobberMemory(); }, 1.2, "<= 1.2"});
    const int len = 2 * frames;
    prims.push_back({"ippsMulC_32f/" + n + " vs scalar loop",
                     [=] { kp::builtin::ippsMulC_32f(b->Src.data(), 0.7f, b->Dst.data(), len); kpbench::ClobberMemory(); },
                     [=] {
                       const float* s = b->Src.data();
                       float* d = b->Dst.data();
                       for (int i = 0; i < len; ++i) {
                         d[i] = s[i] * 0.7f;
                         kpbench::ClobberMemory();  // keeps the reference scalar
                       }
                     },
                     1.0, "<= 1.0"});
    prims.push_back({"ippsConvert_32f32s_Sfs/" + n + " vs scalar loop",
                     [=] {
                       kp::builtin::ippsConvert_32f32s_Sfs(b->Src.data(), reinterpret_cast<Ipp32s*>(b->Dst.data()), len,
                                                           ippRndNear, -8);
                       kpbench::ClobberMemory();
                     },
                     [=] {
                       const float* s = b->Src.data();
                       Ipp32s* d = reinterpret_cast<Ipp32s*>(b->Dst.data());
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
