// Stereo peak blocks that touch a page nothing may read: the kernels' tail
// and head loads (masked or not) must stay inside the block, or the test
// process faults. Shared by the native test (mmap, mprotect) and the Windows
// one (VirtualAlloc, VirtualProtect); each gives three pages, the first and
// the last of them made inaccessible.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "RandomData.h"
#include "dsp/CpuFeatures.h"
#include "dsp/SoundProcs.h"
#include "dsp/StereoPeakKernels.h"

namespace kp {
namespace test {

// Three pages: [no access][readable and writable][no access].
struct GuardedPages {
  char* Base = nullptr;  // the first of the three pages
  size_t Page = 0;
  char* Open() const { return Base + Page; }  // the accessible page
  char* GuardAfter() const { return Base + 2 * Page; }
};

// Provided by the platform's test file.
GuardedPages MapGuardedPages();
void UnmapGuardedPages(const GuardedPages& g);

inline uint32_t GuardBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

inline void GuardScalarPeak(const float* s, int frames, float& l, float& r) {
  l = r = 0;
  for (int i = 0; i < frames; ++i) {
    l = std::max(l, std::fabs(s[2 * i]));
    r = std::max(r, std::fabs(s[2 * i + 1]));
  }
}

// Where a block sits against the guard pages.
struct GuardPlacement {
  const char* Name;
  bool AtEnd;      // true: the block ends at (or Gap bytes before) the last guard
  int GapBytes;    // bytes between the block and the guard (0 or 4)
};

inline void RunGuardedPeakCases() {
  const GuardedPages g = MapGuardedPages();
  ASSERT_NE(g.Base, nullptr);
  ASSERT_GE(g.Page, size_t(4096));

  int count = 0;
  const kp::TStereoPeakKernel* all = kp::StereoPeakKernels(count);
  std::vector<kp::TStereoPeakKernel> kernels;
  for (int i = 0; i < count; ++i)
    if (all[i].Level <= kp::HostSimdLevel()) kernels.push_back(all[i]);
  ASSERT_FALSE(kernels.empty());

  // Every length up to 70 frames (every tail of every kernel, the small-block
  // path), and the long blocks just past the point where the wide kernels
  // first step to a vector boundary, at each of their head lengths.
  std::vector<int> lengths;
  for (int f = 0; f <= 70; ++f) lengths.push_back(f);
  for (int f = 250; f <= 266; ++f) lengths.push_back(f);
  // A block that ends at the guard starts 8-byte aligned (the lengths above
  // give it every start within a cache line); frames that start 4 bytes off
  // end 4 bytes short of it at best. A block that starts at the first guard's
  // end is on a page boundary, or 4 bytes past it.
  const GuardPlacement placements[] = {
      {"ends at the guard", true, 0},
      {"ends 4 bytes before the guard", true, 4},
      {"starts at the guard", false, 0},
      {"starts 4 bytes after the guard", false, 4},
  };
  // Sprinkled among the random values; none above the last frame's.
  const float awkward[] = {std::numeric_limits<float>::quiet_NaN(), -0.0f, -FLT_MIN,
                           -std::numeric_limits<float>::quiet_NaN(), 1e-40f, -1.0f};
  long checked = 0, copied = 0;
  uint32_t seed = 7;
  for (const GuardPlacement& pl : placements)
    for (int frames : lengths) {
      const size_t bytes = size_t(frames) * 8;
      ASSERT_LE(bytes + size_t(pl.GapBytes), g.Page);
      float* s = reinterpret_cast<float*>(pl.AtEnd ? g.GuardAfter() - pl.GapBytes - bytes : g.Open() + pl.GapBytes);
      // Loud values in the rest of the open page: never to be counted.
      for (char* c = g.Open(); c + 4 <= g.GuardAfter(); c += 4) {
        const float loud = 4096.0f;
        std::memcpy(c, &loud, 4);
      }
      std::vector<float> v = RandomFloats(size_t(2 * frames), 1.0f);
      for (int i = 0; i < 2 * frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        s[i] = (seed >> 28) == 0 ? awkward[(seed >> 8) % 6] : v[size_t(i)];
      }
      // The last frame is the loudest, so a tail that is skipped shows too.
      if (frames > 0) {
        s[2 * frames - 2] = -2.0f;
        s[2 * frames - 1] = 3.0f;
      }
      float wl, wr;
      GuardScalarPeak(s, frames, wl, wr);
      for (const kp::TStereoPeakKernel& k : kernels) {
        float l = -1, r = -1;
        k.Run(s, frames, l, r);
        ASSERT_EQ(GuardBits(l), GuardBits(wl)) << k.Name << ", " << pl.Name << ", " << frames << " frames";
        ASSERT_EQ(GuardBits(r), GuardBits(wr)) << k.Name << ", " << pl.Name << ", " << frames << " frames";
        ++checked;
        if (!k.RunCopy) continue;
        // Copying: reading the guarded block into a plain one, then writing
        // a plain copy back into the guarded place; a store past either end
        // faults like a load.
        std::vector<float> plain(size_t(2 * frames) + 1, 0.0f), from(s, s + 2 * frames);
        from.push_back(0.0f);  // never empty: its data is never a null pointer
        float cl = -1, cr = -1;
        k.RunCopy(s, plain.data(), frames, cl, cr);
        ASSERT_EQ(GuardBits(cl), GuardBits(wl)) << k.Name << " copying, " << pl.Name << ", " << frames << " frames";
        ASSERT_EQ(GuardBits(cr), GuardBits(wr)) << k.Name << " copying, " << pl.Name << ", " << frames << " frames";
        ASSERT_EQ(std::memcmp(plain.data(), from.data(), size_t(frames) * 8), 0) << k.Name << ", " << frames;
        for (int i = 0; i < 2 * frames; ++i) s[i] = 0.0f;
        k.RunCopy(from.data(), s, frames, cl, cr);
        ASSERT_EQ(std::memcmp(s, from.data(), size_t(frames) * 8), 0) << k.Name << ", " << frames;
        ++copied;
      }
      float l = -1, r = -1;
      kp::GetStereoPeak(s, frames, l, r);
      ASSERT_EQ(GuardBits(l), GuardBits(wl)) << "chosen kernel, " << pl.Name << ", " << frames << " frames";
      ASSERT_EQ(GuardBits(r), GuardBits(wr)) << "chosen kernel, " << pl.Name << ", " << frames << " frames";
      if (frames > 0) {
        ASSERT_EQ(wl, 2.0f);  // the data is what the case meant it to be
        ASSERT_EQ(wr, 3.0f);
      }
    }
  EXPECT_EQ(checked, long(4 * lengths.size() * kernels.size()));
  std::printf("note: %ld guarded blocks, %zu kernels, %ld copied both ways\n", checked, kernels.size(), copied);
  UnmapGuardedPages(g);
}

}  // namespace test
}  // namespace kp
