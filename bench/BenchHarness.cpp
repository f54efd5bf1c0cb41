#include "BenchHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "BenchPlatform.h"

namespace kpbench {

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void MakeDirs(const std::string& path) {
  std::string cur;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (!cur.empty()) MakeDir(cur);
    }
    if (i < path.size()) cur += path[i];
  }
}

using Batch = std::function<void(long)>;

Batch AsBatch(const std::function<void(long)>& loop, const std::function<void()>& one) {
  if (loop) return loop;
  return [one](long n) {
    for (long i = 0; i < n; ++i) one();
  };
}

double TimeBatch(const Batch& b, long n) {
  auto t0 = Clock::now();
  b(n);
  return Seconds(Clock::now() - t0);
}

// Repetitions for one batch of about Seconds.
long Calibrate(const Batch& b, double seconds) {
  long n = 1;
  for (;;) {
    double s = TimeBatch(b, n);
    if (s >= seconds || n > (1L << 28)) return n;
    n = s <= 1e-7 ? n * 16 : std::max(n + 1, static_cast<long>(n * seconds / s * 1.1));
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Rounds of about this long per side keep each round short against the
// scheduler's time slices (a preempted round is simply not the fastest).
constexpr double kRoundSeconds = 0.0003;
constexpr int kMinRounds = 15;
constexpr int kMaxRounds = 301;
constexpr double kCaseSeconds = 0.6;  // more rounds while within this
constexpr double kWarmSeconds = 0.01;

Result Measure(const Case& c) {
  const Batch ours = AsBatch(c.OursLoop, c.Ours), ref = AsBatch(c.ReferenceLoop, c.Reference);
  // Warm both sides: buffers paged in and cached, code and predictors hot.
  for (auto t0 = Clock::now(); Seconds(Clock::now() - t0) < kWarmSeconds;) {
    ours(1);
    ref(1);
  }
  const long nOurs = Calibrate(ours, kRoundSeconds), nRef = Calibrate(ref, kRoundSeconds);
  std::vector<double> o, r, ratios;
  const auto start = Clock::now();
  for (int round = 0; round < kMaxRounds; ++round) {
    if (round >= kMinRounds && Seconds(Clock::now() - start) > kCaseSeconds) break;
    double a, b;
    if (round & 1) {  // alternate which side goes first
      b = TimeBatch(ref, nRef) / nRef;
      a = TimeBatch(ours, nOurs) / nOurs;
    } else {
      a = TimeBatch(ours, nOurs) / nOurs;
      b = TimeBatch(ref, nRef) / nRef;
    }
    o.push_back(a * 1e9);
    r.push_back(b * 1e9);
    ratios.push_back(b > 0 ? a / b : 0);
  }
  Result res;
  res.Name = std::string(TreeName()) + "/" + c.Name;
  res.OursNs = *std::min_element(o.begin(), o.end());
  res.ReferenceNs = *std::min_element(r.begin(), r.end());
  res.Ratio = res.ReferenceNs > 0 ? res.OursNs / res.ReferenceNs : 0;
  res.OursMedianNs = Median(o);
  res.ReferenceMedianNs = Median(r);
  res.MedianRatio = Median(ratios);
  res.Goal = c.Goal;
  res.GoalText = c.GoalText;
  if (res.GoalText.empty()) {
    char g[32];
    std::snprintf(g, sizeof g, "<= %g", c.Goal);
    res.GoalText = c.Goal > 0 ? g : "none";
  }
  res.Rounds = int(o.size());
  res.Met = c.Goal <= 0 || res.Ratio <= c.Goal;
  return res;
}

}  // namespace

double TimePerCall(const std::function<void()>& fn, double batchMs, int rounds) {
  const Batch b = AsBatch(nullptr, fn);
  b(1);
  const long n = Calibrate(b, batchMs / 1000);
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) best = std::min(best, TimeBatch(b, n) / n);
  return best * 1e9;
}

std::string FormatRow(const Result& r) {
  char b[256];
  std::snprintf(b, sizeof b, "\t%.2f\t%.2f\t%.4f\t%g\t%.2f\t%.2f\t%.4f\t%d", r.OursNs, r.ReferenceNs, r.Ratio, r.Goal,
                r.OursMedianNs, r.ReferenceMedianNs, r.MedianRatio, r.Met ? 1 : 0);
  return r.Name + b;
}

std::vector<Result> RunCases(const std::string& area, const std::vector<Case>& cases) {
  std::vector<Result> results;
  std::printf("%-52s %11s %11s %7s %7s  %s\n", "case (fastest round; median ratio)", "ours ns", "ref ns", "ratio",
              "median", "goal");
  for (const Case& c : cases) {
    Result r = Measure(c);
    std::printf("%-52s %11.1f %11.1f %7.3f %7.3f  %s%s\n", r.Name.c_str(), r.OursNs, r.ReferenceNs, r.Ratio,
                r.MedianRatio, r.GoalText.c_str(), r.Met ? "" : "  (missed)");
    std::fflush(stdout);
    results.push_back(r);
  }
  const char* env = std::getenv("KP_BENCH_OUT");
  std::string dir = env && *env ? env : "out/bench";
  MakeDirs(dir);
  std::string path = dir + "/" + area + ".tsv";
  // Binary: the same LF line ends whichever system writes the file.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  for (const Result& r : results) out << FormatRow(r) << '\n';
  std::printf("wrote %s\n", path.c_str());
  return results;
}

}  // namespace kpbench
