// Stereo peak kernels against blocks bordered by inaccessible pages (mmap
// and mprotect): a load past either end of a block faults the test.
#include <sys/mman.h>
#include <unistd.h>

#include "StereoPeakGuarded.h"

namespace kp {
namespace test {

GuardedPages MapGuardedPages() {
  GuardedPages g;
  g.Page = size_t(sysconf(_SC_PAGESIZE));
  void* p = mmap(nullptr, 3 * g.Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return GuardedPages{};
  g.Base = static_cast<char*>(p);
  if (mprotect(g.Base, g.Page, PROT_NONE) != 0 || mprotect(g.GuardAfter(), g.Page, PROT_NONE) != 0) {
    munmap(p, 3 * g.Page);
    return GuardedPages{};
  }
  return g;
}

void UnmapGuardedPages(const GuardedPages& g) { munmap(g.Base, 3 * g.Page); }

}  // namespace test
}  // namespace kp

// The guard really is there: reading it kills a child process with SIGSEGV.
TEST(StereoPeakGuard, TheGuardPageFaults) {
  const kp::test::GuardedPages g = kp::test::MapGuardedPages();
  ASSERT_NE(g.Base, nullptr);
  EXPECT_DEATH(
      {
        volatile const float* f = reinterpret_cast<const float*>(g.GuardAfter());
        (void)f[0];
      },
      "");
  kp::test::UnmapGuardedPages(g);
}

TEST(StereoPeakGuard, NoKernelReadsPastEitherEndOfTheBlock) { kp::test::RunGuardedPeakCases(); }
