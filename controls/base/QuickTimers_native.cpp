// Natively there are no system timers (timers do not start) and no stored
// user settings.
#include <vector>

#include "controls/base/QuickTimers.h"
#include "controls/base/QuickTimersPlatform.h"

namespace kp {

namespace {

// With no timer window, Start gives up before creating a timer and SetEnabled(true) leaves Enabled
// false. A timer marked Designing is the exception, as Start returns true earlier.
class TNoTimerPlatform : public TQuickTimersPlatform {
 public:
  uintptr_t EnsureTimerWindow() override { return 0; }
  void DestroyTimerWindow() override {}
  void* CreateTimer(TQuickCustomTimer*, uint32_t, uint32_t, TCallbackKind) override { return nullptr; }
  void DeleteTimer(void*) override {}
  void ChangeTimer(void*, uint32_t, uint32_t) override {}
  void PostTick(uintptr_t, TQuickBaseTimer*, int32_t) override {}
  std::vector<TQueuedTick> TakeTicks(uintptr_t) override { return {}; }
  void PostQuit(int32_t) override {}
  bool GetDevCaps(int32_t&, int32_t&) override { return false; }
  void BeginPeriod(int32_t) override {}
  void EndPeriod(int32_t) override {}
  int64_t CounterFrequency() override { return 0; }
  bool CompositionTiming(int64_t&, int64_t&, int64_t&) override { return false; }
  // With neither source available, the rule takes its last branch: 16.67 less about a half rounds
  // to 16, returned as -16. Being negative, it also rules out video mode.
  int32_t DetectFramePeriod() override { return FramePeriodFrom(false, 0, 0, false, 0); }
};

}  // namespace

TQuickTimersPlatform& SystemQuickTimersPlatform() {
  static TNoTimerPlatform P;
  return P;
}

// InitQuickTimers then keeps the initial factor of 128.
bool ReadSmoothingFactorSetting(int32_t&) { return false; }

}  // namespace kp
