// Ratio benchmarks: each case times our code against a reference doing the
// same job in the same run, so machine noise cancels out of the ratio.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kpbench {

struct Case {
  std::string Name;
  std::function<void()> Ours;       // one repetition of our code
  std::function<void()> Reference;  // one repetition of the reference
  double Goal = 0;                  // ratio goal: ours/reference must stay at or below
  std::string GoalText;             // e.g. "<= 1.5"
};

struct Result {
  std::string Name;
  double OursNs = 0, ReferenceNs = 0, Ratio = 0;
  std::string GoalText;
  bool Met = true;
};

// Times one callable: the best (lowest) per-call time in nanoseconds over
// several batches of about BatchMs each.
double TimePerCall(const std::function<void()>& fn, double batchMs = 15, int rounds = 7);

// Runs every case, prints a table to stdout and writes
// <outDir>/<area>.tsv with rows "name ours reference ratio goal".
// The output folder comes from KP_BENCH_OUT (default out/bench).
std::vector<Result> RunCases(const std::string& area, const std::vector<Case>& cases);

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
