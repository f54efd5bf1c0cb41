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
// scheduler's time slices (a preempted round is simply not among the fastest).
constexpr double kRoundSeconds = 0.0003;
constexpr int kMinRounds = 41;
constexpr int kMaxRounds = 601;
constexpr double kSecondsPerCase = 0.6;  // more passes while within cases x this
constexpr double kWarmSeconds = 0.01;

// The figure of one side: its fastest rounds, skipping the fastest 2 %. On
// a shared machine the fastest round is the least disturbed one, but a
// virtual machine's clock now and then makes one round look impossibly fast;
// one such round must not become the figure.
double Fast(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 50];
}

struct Timed {
  const Case* C;
  Batch Ours, Ref;
  long NOurs = 1, NRef = 1;
  std::vector<double> O, R, Ratios;
};

// One round of one case: a short untimed run of both sides first (the
// previous case has had the caches and predictors), then each side timed
// once, the side that goes first alternating from round to round.
void Round(Timed& t, int round) {
  t.Ours(std::max(1L, t.NOurs / 16));
  t.Ref(std::max(1L, t.NRef / 16));
  double a, b;
  if (round & 1) {
    b = TimeBatch(t.Ref, t.NRef) / t.NRef;
    a = TimeBatch(t.Ours, t.NOurs) / t.NOurs;
  } else {
    a = TimeBatch(t.Ours, t.NOurs) / t.NOurs;
    b = TimeBatch(t.Ref, t.NRef) / t.NRef;
  }
  t.O.push_back(a * 1e9);
  t.R.push_back(b * 1e9);
  t.Ratios.push_back(b > 0 ? a / b : 0);
}

Result Summarise(const Timed& t) {
  const Case& c = *t.C;
  Result res;
  res.Name = std::string(TreeName()) + "/" + c.Name;
  res.OursNs = Fast(t.O);
  res.ReferenceNs = Fast(t.R);
  res.Ratio = res.ReferenceNs > 0 ? res.OursNs / res.ReferenceNs : 0;
  res.OursMedianNs = Median(t.O);
  res.ReferenceMedianNs = Median(t.R);
  res.MedianRatio = Median(t.Ratios);
  res.Goal = c.Goal;
  res.GoalText = c.GoalText;
  if (res.GoalText.empty()) {
    char g[32];
    std::snprintf(g, sizeof g, "<= %g", c.Goal);
    res.GoalText = c.Goal > 0 ? g : "none";
  }
  res.Rounds = int(t.O.size());
  res.Met = c.Goal <= 0 || res.Ratio <= c.Goal;
  return res;
}

// Every case is warmed and calibrated, then the rounds go round-robin over
// all the cases until the time is used up: each case's rounds are spread
// over the whole run, so a slow spell of the machine (another build taking
// the core's sibling for a second or two) costs every case a few rounds
// instead of costing one case all of them.
std::vector<Result> MeasureAll(const std::vector<const Case*>& cases) {
  std::vector<Timed> timed;
  for (const Case* c : cases) {
    Timed t;
    t.C = c;
    t.Ours = AsBatch(c->OursLoop, c->Ours);
    t.Ref = AsBatch(c->ReferenceLoop, c->Reference);
    for (auto t0 = Clock::now(); Seconds(Clock::now() - t0) < kWarmSeconds;) {
      t.Ours(1);
      t.Ref(1);
    }
    t.NOurs = Calibrate(t.Ours, kRoundSeconds);
    t.NRef = Calibrate(t.Ref, kRoundSeconds);
    timed.push_back(std::move(t));
  }
  const double budget = kSecondsPerCase * double(cases.size());
  const auto start = Clock::now();
  for (int round = 0; round < kMaxRounds; ++round) {
    if (round >= kMinRounds && Seconds(Clock::now() - start) > budget) break;
    for (Timed& t : timed) Round(t, round);
  }
  std::vector<Result> results;
  for (const Timed& t : timed) results.push_back(Summarise(t));
  return results;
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
  const char* only = std::getenv("KP_BENCH_ONLY");
  std::vector<const Case*> chosen;
  for (const Case& c : cases)
    if (!only || !*only || c.Name.find(only) != std::string::npos) chosen.push_back(&c);
  const std::vector<Result> results = MeasureAll(chosen);
  std::printf("%-52s %11s %11s %7s %7s  %s\n", "case (fastest rounds; median ratio)", "ours ns", "ref ns", "ratio",
              "median", "goal");
  for (const Result& r : results)
    std::printf("%-52s %11.1f %11.1f %7.3f %7.3f  %s%s\n", r.Name.c_str(), r.OursNs, r.ReferenceNs, r.Ratio,
                r.MedianRatio, r.GoalText.c_str(), r.Met ? "" : "  (missed)");
  std::fflush(stdout);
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

TBufferPair::TBufferPair(size_t Floats) {
  constexpr size_t kPage = 4096 / sizeof(float);
  const size_t Span = (Floats + kPage - 1) / kPage * kPage;
  FStore.assign(kPage + Span + kPage / 2 + Floats, 0.0f);
  const uintptr_t At = reinterpret_cast<uintptr_t>(FStore.data());
  Src = reinterpret_cast<float*>((At + 4095) & ~uintptr_t(4095));
  Dst = Src + Span + kPage / 2;
}

}  // namespace kpbench
