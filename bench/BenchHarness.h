// Ratio benchmarks: each case times our code against a reference doing the
// same job in the same run, so machine noise cancels out of the ratio.
//
// Both sides are warmed first (caches, branch predictors, the pages of their
// buffers), then timed in many short rounds that alternate between them, so
// a slow spell of a shared machine hits both alike; the rounds of all the
// cases of a run are interleaved, so each case's rounds span the whole run.
// Each side's figure is its fastest rounds (the least disturbed; the fastest
// 2 % are left out as possible clock glitches), and the ratio is the ratio
// of those two figures. The median over rounds of each round's own ratio is
// given beside it. The smallest per-round ratio would be no figure at all:
// it picks the rounds where the reference happened to be disturbed and ours
// not, and moved by a third between runs where the ratio of the fastest
// rounds moved by a few per cent.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kpbench {

struct Case {
  std::string Name;
  std::function<void()> Ours;       // one repetition of our code
  std::function<void()> Reference;  // one repetition of the reference
  double Goal = 0;                  // ours/reference must stay at or below; 0: no goal
  std::string GoalText;             // e.g. "<= 1.5", for the printed table
  // Optional: N repetitions in one call, so that no call through
  // std::function is timed with each repetition (what short kernels need).
  // When set they are used instead of Ours and Reference.
  std::function<void(long)> OursLoop = nullptr, ReferenceLoop = nullptr;
};

// A case whose two sides are plain callables, repeated in a loop of their
// own: the per-repetition cost is the callable's alone.
template <class FOurs, class FRef>
Case LoopCase(std::string Name, FOurs Ours, FRef Reference, double Goal) {
  Case c;
  c.Name = std::move(Name);
  c.Ours = Ours;
  c.Reference = Reference;
  c.Goal = Goal;
  c.OursLoop = [Ours](long n) mutable {
    for (long i = 0; i < n; ++i) Ours();
  };
  c.ReferenceLoop = [Reference](long n) mutable {
    for (long i = 0; i < n; ++i) Reference();
  };
  return c;
}

struct Result {
  std::string Name;
  double OursNs = 0, ReferenceNs = 0, Ratio = 0;  // fastest rounds, and their ratio
  double OursMedianNs = 0, ReferenceMedianNs = 0;
  double MedianRatio = 0;  // median over rounds of the ratio within each round
  double Goal = 0;
  std::string GoalText;
  int Rounds = 0;
  bool Met = true;
};

// Times one callable: the best (lowest) per-call time in nanoseconds over
// several batches of about BatchMs each.
double TimePerCall(const std::function<void()>& fn, double batchMs = 15, int rounds = 7);

// Runs every case, prints a table to stdout and appends to
// <outDir>/<area>.tsv one row per case, tab-separated, lines ending in LF:
//   name, ours ns, reference ns, ratio, goal,
//   ours median ns, reference median ns, median ratio, met (1 or 0)
// where ns and ratio are from the fastest rounds, goal is a number (0 for a
// row without a goal, which is always met) and name starts with "native/" or
// "win32/". The output folder comes from KP_BENCH_OUT (default out/bench).
// KP_BENCH_ONLY=<text> runs only the cases whose name contains that text.
std::vector<Result> RunCases(const std::string& area, const std::vector<Case>& cases);

// The row as written to the .tsv file, without its line end.
std::string FormatRow(const Result& r);

// A source and a destination of Floats each, laid out alike in every run:
// the source on a page boundary, the destination half a page past the page
// boundary after it, so that a copy between them never has a load and a
// store at the same place within a page. Where the heap put two plain
// vectors, the C library's copy (the yardstick of several cases) ran fast
// in one run and a third slower in the next.
class TBufferPair {
 public:
  explicit TBufferPair(size_t Floats);
  float* Src = nullptr;
  float* Dst = nullptr;

 private:
  std::vector<float> FStore;
};

// Keeps the optimiser from discarding a computed value.
template <class T> inline void DoNotOptimize(T const& value) {
#if defined(__GNUC__)
  asm volatile("" : : "r,m"(value) : "memory");
#else
  (void)value;
#endif
}
inline void ClobberMemory() {
#if defined(__GNUC__)
  asm volatile("" : : : "memory");
#endif
}

}  // namespace kpbench
