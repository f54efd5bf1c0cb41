/*
 * Runs a job once per index from 0 up to count, on the calling thread and up to seven helpers that
 * draw indices from a shared counter.
 */
#include "fontvault/ThreadBank.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace qfv {
namespace {

int32_t Threads() {
  unsigned n = std::thread::hardware_concurrency();
  // hardware_concurrency may return 0 when the number is unknown.
  return int32_t(std::min(8u, std::max(1u, n)));
}

int32_t QFV_CALL OpThreadCount(QFV_ThreadBank*) { return Threads(); }

int32_t QFV_CALL OpRun(QFV_ThreadBank*, QFV_BankJob job, void* ctx, int32_t count) {
  if (!job || count < 1) return 0;
  std::atomic<int32_t> next{0};
  auto work = [&] {
    for (int32_t i; (i = next.fetch_add(1)) < count;) job(ctx, i);
  };
  std::vector<std::thread> helpers;
  int32_t extra = std::min(Threads(), count) - 1;
  try {
    for (int32_t i = 0; i < extra; ++i) helpers.emplace_back(work);
  } catch (...) {
    // No more threads: the caller does the rest.
  }
  work();
  // The helpers use next and the other locals by reference, so they must end before this returns.
  for (std::thread& t : helpers) t.join();
  return count;
}

const QFV_ThreadBankOps kBankOps = {OpThreadCount, OpRun};
QFV_ThreadBank gBank = {&kBankOps};

}  // namespace

QFV_ThreadBank* SharedThreadBank() { return &gBank; }

}  // namespace qfv
