// The one process-wide timer that serves delayed and repeating control calls.
#include <memory>

#include "controls/base/QuickTimers.h"
#include "controls/base/QuickTimers_p.h"

namespace kp {

namespace {
// Holds a single pending handler: a new schedule replaces the interval and handler of the one
// before.
std::unique_ptr<TQuickTimer> gSharedTimer;
}

TQuickTimer* SharedTimer() { return gSharedTimer.get(); }

void ScheduleSharedTimer(int32_t Interval, TNotifyEvent Handler) {
  if (!gSharedTimer) {
    gSharedTimer = std::make_unique<TQuickTimer>(nullptr);
    gSharedTimer->NoOverflow = true;
  }
  // An existing timer is reused, with interval and handler both in place before it is enabled.
  gSharedTimer->SetInterval(Interval);
  gSharedTimer->OnTimer = Handler;
  gSharedTimer->SetEnabled(true);
}

bool CancelSharedTimer(TNotifyEvent Handler) {
  // Fails when another handler has since taken the timer over, so a late cancel cannot stop
  // someone else's call.
  if (!gSharedTimer || gSharedTimer->OnTimer != Handler) return false;
  gSharedTimer->SetEnabled(false);
  return true;
}

bool CancelSharedTimerFor(void* Target) {
  if (!gSharedTimer || !gSharedTimer->OnTimer || gSharedTimer->OnTimer.Data != Target) return false;
  gSharedTimer->SetEnabled(false);
  return true;
}

// A later ScheduleSharedTimer would build a new timer.
void FreeSharedTimer() { gSharedTimer.reset(); }

}  // namespace kp
