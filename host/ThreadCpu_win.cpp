/*
 * Sums the calling thread's kernel and user time in seconds, giving 0 on failure.
 */
#include "host/ThreadCpuPlatform.h"

#include "base/WinApi.h"

namespace kp {
namespace sys {

double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  // Widening precedes the shift because a 32-bit value cannot be shifted by 32.
  auto ticks = [](const FILETIME& F) {
    return (static_cast<unsigned long long>(F.dwHighDateTime) << 32) | F.dwLowDateTime;
  };
  return double(ticks(kernel) + ticks(user)) * 1e-7;  // 100 ns units
}

}  // namespace sys
}  // namespace kp
