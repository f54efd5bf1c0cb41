// What the timers need of the system: timer-queue timers, the timer window
// and its message queue, timer resolution, counters and display timing, and
// the stored user setting. The Windows implementation is in QuickTimers_win.cpp;
// natively (QuickTimers_native.cpp) there are no system timers and no
// settings. Tests install a timer platform of their own.
#pragma once
#include <cstdint>
#include <vector>

#include "controls/base/QuickTimers.h"

namespace kp {

class TQuickTimersPlatform {
 public:
  enum TCallbackKind { ckPlain, ckCoalescing, ckVideo };

  virtual ~TQuickTimersPlatform() = default;
  // The process's timer window, made on first need; 0 when it cannot be made.
  virtual uintptr_t EnsureTimerWindow() = 0;
  virtual void DestroyTimerWindow() = 0;
  // A timer-queue timer that calls the tick routine of Kind for T on the
  // system's timer thread; nullptr on failure.
  virtual void* CreateTimer(TQuickCustomTimer* T, uint32_t Due, uint32_t Period,
                            TCallbackKind Kind) = 0;
  // Deletes the timer, waiting for running callbacks.
  virtual void DeleteTimer(void* Handle) = 0;
  virtual void ChangeTimer(void* Handle, uint32_t Due, uint32_t Period) = 0;
  virtual void PostTick(uintptr_t Window, TQuickBaseTimer* T, int32_t Missed) = 0;
  // Takes every tick message for Window (and a quit request met on the way)
  // from the calling thread's queue, in order.
  virtual std::vector<TQueuedTick> TakeTicks(uintptr_t Window) = 0;
  virtual void PostQuit(int32_t ExitCode) = 0;
  // Multimedia timer resolution range; false when it cannot be had.
  virtual bool GetDevCaps(int32_t& Min, int32_t& Max) = 0;
  virtual void BeginPeriod(int32_t Period) = 0;
  virtual void EndPeriod(int32_t Period) = 0;
  // Performance-counter frequency, read once (0 when there is none).
  virtual int64_t CounterFrequency() = 0;
  // Composition timing now: the counter, the last vertical blank and the
  // refresh period in counter ticks; false when unavailable.
  virtual bool CompositionTiming(int64_t& Now, int64_t& VBlank, int64_t& RefreshPeriod) = 0;
  virtual int32_t DetectFramePeriod() = 0;
};

// The platform in use: the system's own unless a test replaced it.
TQuickTimersPlatform& QuickTimersPlatform();
// Replaces it (tests); nullptr restores the system's.
void SetQuickTimersPlatform(TQuickTimersPlatform* Replacement);
// The system's own implementation.
TQuickTimersPlatform& SystemQuickTimersPlatform();

// The "Smoothing factor" user setting as stored; false when there is none.
bool ReadSmoothingFactorSetting(int32_t& Value);

}  // namespace kp
