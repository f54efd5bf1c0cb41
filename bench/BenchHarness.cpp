#include "BenchHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#endif

namespace kpbench {

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void MakeDirs(const std::string& path) {
  std::string cur;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (!cur.empty()) {
#ifdef _WIN32
        _mkdir(cur.c_str());
#else
        mkdir(cur.c_str(), 0777);
#endif
      }
    }
    if (i < path.size()) cur += path[i];
  }
}
}  // namespace

double TimePerCall(const std::function<void()>& fn, double batchMs, int rounds) {
  // Calibrate the batch size so one batch lasts about batchMs.
  long n = 1;
  for (;;) {
    auto t0 = Clock::now();
    for (long i = 0; i < n; ++i) fn();
    double s = Seconds(Clock::now() - t0);
    if (s * 1000 >= batchMs || n > (1L << 30)) break;
    n = s <= 0 ? n * 16 : std::max(n * 2, static_cast<long>(n * (batchMs / 1000) / s * 1.2));
  }
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    for (long i = 0; i < n; ++i) fn();
    best = std::min(best, Seconds(Clock::now() - t0) / n);
  }
  return best * 1e9;
}

std::vector<Result> RunCases(const std::string& area, const std::vector<Case>& cases) {
  std::vector<Result> results;
  std::printf("%-40s %12s %12s %8s  %s\n", "case", "ours ns", "ref ns", "ratio", "goal");
  for (const Case& c : cases) {
    // Interleave the two sides so a slow spell of the machine hits both.
    double ours = 1e300, ref = 1e300;
    for (int k = 0; k < 3; ++k) {
      ours = std::min(ours, TimePerCall(c.Ours, 10, 3));
      ref = std::min(ref, TimePerCall(c.Reference, 10, 3));
    }
    Result r;
#ifdef _WIN32
    r.Name = "win32/" + c.Name;
#else
    r.Name = "native/" + c.Name;
#endif
    r.OursNs = ours;
    r.ReferenceNs = ref;
    r.Ratio = ref > 0 ? ours / ref : 0;
    r.GoalText = c.GoalText;
    r.Met = c.Goal <= 0 || r.Ratio <= c.Goal;
    std::printf("%-40s %12.1f %12.1f %8.3f  %s%s\n", r.Name.c_str(), r.OursNs, r.ReferenceNs,
                r.Ratio, r.GoalText.c_str(), r.Met ? "" : "  (missed)");
    results.push_back(r);
  }
  const char* env = std::getenv("KP_BENCH_OUT");
  std::string dir = env && *env ? env : "out/bench";
  MakeDirs(dir);
  std::string path = dir + "/" + area + ".tsv";
  std::ofstream out(path, std::ios::app);
  for (const Result& r : results)
    out << r.Name << '\t' << r.OursNs << '\t' << r.ReferenceNs << '\t' << r.Ratio << '\t'
        << r.GoalText << '\n';
  std::printf("wrote %s\n", path.c_str());
  return results;
}

}  // namespace kpbench
