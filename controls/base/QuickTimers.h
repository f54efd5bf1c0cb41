// The toolkit's two time sources, both delivering on the UI thread:
// - TQuickTimer: ticks of a system timer-queue timer, posted as messages to
//   one hidden window (plain, coalescing, or aimed at the vertical blank), and
//   the process-wide SharedTimer that serves delayed and repeating calls;
// - the shared animation clock of the font cache library, with the thin
//   layer the controls call (AnimStart, AnimStop, AnimFramesDue, ...).
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "fontvault/QuickFontVaultAPI.h"
#include "base/Event.h"

namespace kp {

// The tick message: wParam = the timer, lParam = ticks swallowed before it.
constexpr uint32_t WM_QUICKTIMER = 0x8FFC;
extern const char16_t* const TimerWindowClassName;  // "TTimerWindow"

enum TQuickTimerMode : uint8_t { QT_Normal = 0, QT_Video = 1 };

class TQuickBaseTimer {
 public:
  explicit TQuickBaseTimer(void* AOwner = nullptr);
  virtual ~TQuickBaseTimer();
  TQuickBaseTimer(const TQuickBaseTimer&) = delete;
  TQuickBaseTimer& operator=(const TQuickBaseTimer&) = delete;

  void* Owner = nullptr;
  // The component is being designed: starting it runs nothing.
  bool Designing = false;

  TNotifyEvent OnTimer;
  int32_t Interval = 100;
  std::atomic<int32_t> PendingCount{0};
  std::atomic<int32_t> Posted{0};
  uintptr_t TimerWindow = 0;
  int32_t Missed = 0;
  void* Handle = nullptr;
};

class TQuickCustomTimer : public TQuickBaseTimer {
 public:
  explicit TQuickCustomTimer(void* AOwner = nullptr);
  ~TQuickCustomTimer() override;

  virtual bool Start();
  virtual void Stop();

  void SetInterval(int32_t V);
  void SetResolution(int32_t V);
  void SetEnabled(bool Value);

  TQuickTimerMode Mode = QT_Normal;
  int32_t Resolution = -1;
  int32_t ActivePeriod = -1;
  int64_t PeriodTicks = 0;
  bool Enabled = false;
  bool NoOverflow = false;
  std::mutex Lock;  // guards Followers against the timer thread's walk
  std::vector<TQuickBaseTimer*> Followers;
};

class TQuickTimer : public TQuickCustomTimer {
 public:
  using TQuickCustomTimer::TQuickCustomTimer;
};

// The system-thread side of a tick. The platform's timer callbacks call these.
void PlainTimerTick(TQuickCustomTimer* T);
void CoalescingTimerTick(TQuickCustomTimer* T);
void VideoTimerTick(TQuickCustomTimer* T);
// The UI-thread side: what the timer window does with a tick message. Ticks
// for a timer that no longer exists are dropped.
void DeliverTimerTick(uintptr_t WParam, intptr_t LParam);

// One message taken from the queue while a stopped timer's ticks are purged.
struct TQueuedTick {
  bool Quit = false;      // a quit request (ExitCode in WParam)
  uintptr_t WParam = 0;   // the timer
  intptr_t LParam = 0;
};
// Keeps, in order, the ticks that are not for Timer; reports a quit request.
std::vector<TQueuedTick> FilterPurgedTicks(const std::vector<TQueuedTick>& Taken,
                                           const TQuickBaseTimer* Timer, bool& Quit,
                                           int32_t& ExitCode);

// Due time of a video tick: the vertical blank nearest to one Interval from
// now, plus 2 ms, held in 1 .. Interval * 3 div 2. Interval when there is no
// composition timing (TimingOk false or RefreshPeriod 0).
int32_t VideoDueTime(int32_t Interval, int64_t PeriodTicks, int64_t Frequency, bool TimingOk,
                     int64_t Now, int64_t VBlank, int64_t RefreshPeriod);

// The period of one display frame in ms: positive from desktop composition
// timing, negative from the display settings (or -16 without either).
int32_t DetectFramePeriod();
// The rule behind it, over the values the system gave.
int32_t FramePeriodFrom(bool CompositionOk, uint32_t RateNumerator, uint32_t RateDenominator,
                        bool DisplayOk, int32_t DisplayFrequency);

// --- Shared timer ---------------------------------------------------------
TQuickTimer* SharedTimer();  // nullptr until the first schedule
// One call at a time: a new schedule replaces the pending one. Cancelling
// takes the same handler (function and object) and is refused for any other.
void ScheduleSharedTimer(int32_t Interval, TNotifyEvent Handler);
bool CancelSharedTimer(TNotifyEvent Handler);
bool CancelSharedTimerFor(void* Target);

// --- Animation clock layer --------------------------------------------------
using TAnimCallback = QFV_AnimCallback;

extern QFV_AnimClock* AnimClock;
extern int32_t AnimFramePeriod;
extern float SmoothingCoef;

bool AnimStart(bool RunNow, TAnimCallback Callback, void* Object);
// Whether there is a clock to run animations on (acquired here on first
// need). Controls that prepare costly state for an animation ask first.
bool AnimAvailable();
bool AnimStop(TAnimCallback Callback, void* Object);
bool AnimStopAll(void* Object);
int32_t AnimFramesDue();
int32_t AnimFrameTime();
float AnimDecay(double T);
void SetAnimFramePeriod(int32_t Ms);
// The "Smoothing factor" user setting (default 128).
int32_t SmoothingFactor();
void SetSmoothingFactor(int32_t F);
// 1 - 0.01^(Period / (1.07421875 * F)); 1 when F <= 0.
float SmoothingCoefFor(int32_t Period, int32_t F);

// Unit start (settings, frame period) and end (shared timer, timer window).
void InitQuickTimers();
void FreeQuickTimers();

}  // namespace kp
