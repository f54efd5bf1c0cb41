// main of bench_graphics: gathers the cases of every file of the benchmark
// and runs them in one table (out/bench/graphics.tsv).
#include <vector>

#include "vr_bench_cases.h"

namespace kpbench {

std::vector<GraphicsCaseSource>& GraphicsCaseSources() {
  static std::vector<GraphicsCaseSource> sources;
  return sources;
}

int RegisterGraphicsCases(GraphicsCaseSource Source) {
  GraphicsCaseSources().push_back(Source);
  return static_cast<int>(GraphicsCaseSources().size());
}

}  // namespace kpbench

#if !defined(_WIN32)
// The drawing primitives' disc cases (a native-only file) come in through
// this entry when that file is part of the build.
std::vector<kpbench::Case> PrimsDiscCases() __attribute__((weak));
#endif

int main() {
  std::vector<kpbench::Case> cases;
#if !defined(_WIN32)
  if (PrimsDiscCases) {
    std::vector<kpbench::Case> more = PrimsDiscCases();
    cases.insert(cases.end(), more.begin(), more.end());
  }
#endif
  for (kpbench::GraphicsCaseSource source : kpbench::GraphicsCaseSources()) {
    std::vector<kpbench::Case> more = source();
    cases.insert(cases.end(), more.begin(), more.end());
  }
  kpbench::RunCases("graphics", cases);
  return 0;
}
