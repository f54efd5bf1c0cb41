// Stereo peak kernels against blocks bordered by inaccessible pages
// (VirtualAlloc, VirtualProtect), in the 32-bit tree: a load past either end
// of a block faults the test.
#include "StereoPeakGuarded.h"
#include "base/WinApi.h"

namespace kp {
namespace test {

GuardedPages MapGuardedPages() {
  GuardedPages g;
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  g.Page = si.dwPageSize;
  void* p = VirtualAlloc(nullptr, 3 * g.Page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!p) return GuardedPages{};
  g.Base = static_cast<char*>(p);
  DWORD old = 0;
  if (!VirtualProtect(g.Base, g.Page, PAGE_NOACCESS, &old) ||
      !VirtualProtect(g.GuardAfter(), g.Page, PAGE_NOACCESS, &old)) {
    VirtualFree(p, 0, MEM_RELEASE);
    return GuardedPages{};
  }
  return g;
}

void UnmapGuardedPages(const GuardedPages& g) { VirtualFree(g.Base, 0, MEM_RELEASE); }

}  // namespace test
}  // namespace kp

// The guards really are there, and the page between them is open.
TEST(StereoPeakGuard, ThePagesAreProtectedAsAsked) {
  const kp::test::GuardedPages g = kp::test::MapGuardedPages();
  ASSERT_NE(g.Base, nullptr);
  struct {
    const char* Name;
    const char* At;
    DWORD Protect;
  } pages[] = {{"before", g.Base, PAGE_NOACCESS}, {"open", g.Open(), PAGE_READWRITE}, {"after", g.GuardAfter(), PAGE_NOACCESS}};
  for (const auto& p : pages) {
    MEMORY_BASIC_INFORMATION mbi{};
    ASSERT_NE(VirtualQuery(p.At, &mbi, sizeof mbi), 0u) << p.Name;
    EXPECT_EQ(mbi.Protect, p.Protect) << p.Name;
    EXPECT_GE(mbi.RegionSize, g.Page) << p.Name;
  }
  kp::test::UnmapGuardedPages(g);
}

TEST(StereoPeakGuard, NoKernelReadsPastEitherEndOfTheBlock) { kp::test::RunGuardedPeakCases(); }
