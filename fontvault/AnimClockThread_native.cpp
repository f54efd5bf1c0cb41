// Portable builds: each thread gets a clock on the steady clock; nothing
// drives it unless the owner calls Tick on its core.
#include <chrono>
#include <memory>

#include "fontvault/AnimClockObject.h"
#include "fontvault/AnimClockThreadPlatform.h"

namespace qfv {
namespace sys {

QFV_AnimClock* ThreadAnimClock() {
  thread_local std::unique_ptr<AnimClockObject> clock;
  if (!clock)
    clock = std::make_unique<AnimClockObject>([] {
      return int64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count());
    });
  return clock.get();
}

}  // namespace sys
}  // namespace qfv
