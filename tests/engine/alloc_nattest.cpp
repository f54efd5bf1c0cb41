// The real-time paths must not touch the memory manager: count every
// allocation while audio blocks and ticks run.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "FakeHost.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// The replaced operators pair malloc with free on purpose; gcc cannot see
// that through the replacement and warns where the library deletes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace kp::test;

// A fresh instance on a fake host for every test.
class RealTime : public ::testing::Test, public PlugFixture {};

TEST_F(RealTime, RenderAndTickAllocateNothing) {
  TTestPlug* p = Plug;
  p->Mute = false;
  p->Ramp = true;
  p->ProcessParam(piLFOAmount, 200, ppStore);
  p->ProcessParam(piLFOTension, 64, ppStore);
  p->HandleRequest(prEditorParent, 0, 0x99);  // editor shown: history recorded every tick
  std::vector<float> in(2 * 512), out(2 * 512);
  for (size_t i = 0; i < in.size(); ++i) in[i] = float((i * 7919) % 200) / 100 - 1;
  H.Controllers.reserve(100000);

  g_allocations = 0;
  g_counting = true;
  for (int block = 0; block < 200; ++block) {
    p->RenderEffect(in.data(), out.data(), 512);
    p->RenderEffect(in.data(), in.data(), 512);
    p->Tick();
    p->Tick();
  }
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(H.Controllers.size(), 100u) << "the run really produced output";
}
