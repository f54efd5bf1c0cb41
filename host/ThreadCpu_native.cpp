/*
 * Reads the calling thread's CPU clock as seconds, giving 0 when that fails.
 */
#include "host/ThreadCpuPlatform.h"

#include <ctime>

namespace kp {
namespace sys {

double ThreadCpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace sys
}  // namespace kp
