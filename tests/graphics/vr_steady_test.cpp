// Drawing the same kind of scene again allocates nothing: every work buffer
// of the renderer is kept and reused.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "graphics/vector/VectorRenderer.h"

// Counting replaces the global allocation functions, which the address
// sanitizer must own: under it the test is skipped.
#if defined(__SANITIZE_ADDRESS__)
#define KP_COUNT_ALLOCATIONS 0
#else
#define KP_COUNT_ALLOCATIONS 1
#endif

namespace {
// Atomic because any thread may allocate. Its constant initialization also makes it ready for
// allocations made by static constructors that run before main.
std::atomic<long> gAllocations{0};
}

#if KP_COUNT_ALLOCATIONS
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 11
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// The default array form calls this one, so new[] is counted too. A request for 0 bytes becomes 1,
// because malloc(0) may return null while operator new must not.
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory now comes from malloc, so both the plain and the sized delete must hand it to free; the
// compiler may call either.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

constexpr double kPi = 3.14159265358979323846;

void Scene(kp::IVectorRenderer* r, double phase) {
  r->ResetPath();
  r->SetFillColor(0xC08040FF);
  r->AddEllipse(40 + phase, 30, 20, 20, 1);
  r->AddEllipse(40 + phase, 30, 12, 12, 0);
  r->DrawPath(0);
  r->ResetPath();
  r->SetLinearGradient(0, 10, 0, 50, 1);
  r->SetCircularGradient(30, 20, 30, 0);
  r->MoveTo(5, 5);
  r->QuadTo(60, 0 + phase, 75, 40);
  r->CubicTo(50, 70, 20, -10, 5, 55);
  r->ArcTo(10, 10, 0, false, true, 5, 5);
  r->ClosePolygon();
  r->SetLineWidth(3);
  // The callers' phases 0.25, 1.25 and 2.25 select joins 0, 1 and 2.
  r->SetLineJoin(static_cast<int>(phase) % 3);
  r->DrawPath(5);
  // The path is kept between DrawPath calls, so the same outline is stroked again with other
  // extents until ResetPath.
  r->SetStrokeExtent(1.5, 2.2);
  r->DrawPath(1);
  r->SetStrokeExtent(1, -1);
  r->DrawPath(1);
  r->SetRadialGradient(40, 30, 25, 0, 1.5, 1);
  r->ResetPath();
  for (int i = 0; i < 8; ++i) {
    // Eight lines through (40, 30), 22.5 degrees apart; i = 4 runs from (40, 5) to (40, 55). They
    // all cross at one point.
    double a = i * kPi / 8;
    r->MoveTo(40 - 35 * std::cos(a), 30 - 25 * std::sin(a));
    r->LineTo(40 + 35 * std::cos(a), 30 + 25 * std::sin(a));
  }
  r->SetLineWidth(1.5);
  r->DrawPath(1);
  r->DrawPath(0);
  (void)r->HitTest(40, 30, 0);
}

TEST(VectorRendererSteadyState, RedrawingAllocatesNothing) {
  if (!KP_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under the address sanitizer";
  std::vector<uint32_t> px(80 * 60, 0);
  kp::IVectorRenderer* r = AggCreateInstance();
  r->Attach(px.data(), 80, 60, 80 * 4);
  int16_t* t0 = r->GradientTable(0);
  int16_t* t1 = r->GradientTable(1);
  for (int i = 0; i < 1024; ++i) t0[i] = t1[i] = static_cast<int16_t>((i * 37) % 32000);
  // Runs each of the three phases twice, so the buffers reach the largest size any later scene
  // needs before counting starts.
  for (int i = 0; i < 6; ++i) Scene(r, (i % 3) + 0.25);  // warm up the work buffers
  long before = gAllocations.load();
  for (int i = 0; i < 20; ++i) Scene(r, (i % 3) + 0.25);
  // Read before any assertion, so that allocations made by the test framework are not counted.
  long during = gAllocations.load() - before;
  r->Release();
  EXPECT_EQ(during, 0);
  long painted = 0;
  for (uint32_t p : px) painted += p != 0;
  // Guards against a hollow pass: a renderer that drew nothing would allocate nothing either. The
  // surface has 4800 pixels.
  EXPECT_GT(painted, 1000);
}

}  // namespace
