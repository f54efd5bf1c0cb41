/*
 * Turns system timer callbacks into messages that run OnTimer on the UI thread. A tick routine on
 * the timer thread posts to the timer window, and DeliverTimerTick then checks that the timer is
 * alive, runs its handler and clears Posted. For coalescing and video timers, Posted marks a tick
 * in flight and PendingCount counts those swallowed meanwhile. Stopping deletes the system timer
 * first, then purges what it had queued.
 */
#include "controls/base/QuickTimers.h"

#include <algorithm>
#include <unordered_set>

#include "controls/base/QuickTimersPlatform.h"

namespace kp {

const char16_t* const TimerWindowClassName = u"TTimerWindow";

namespace {

TQuickTimersPlatform* gReplacement = nullptr;

// Timers alive on the UI thread. A tick already taken from the queue when its
// timer was freed (by its own handler, say) is dropped instead of touching it.
std::unordered_set<const TQuickBaseTimer*>& LiveTimers() {
  // The set has no lock: timers must be made, destroyed and delivered to on one thread. The tick
  // routines on the timer thread do not consult it.
  static std::unordered_set<const TQuickBaseTimer*> Live;
  return Live;
}

// Steps 1-2 of the coalescing tick for one timer.
void CoalesceOne(TQuickBaseTimer* T, uintptr_t Window) {
  // Three ticks arriving during a slow handler raise PendingCount to 3, and the next tick posted
  // carries that 3 as its Missed.
  if (T->Posted.load() != 0) {
    T->PendingCount.fetch_add(1);
    return;
  }
  const int32_t N = T->PendingCount.exchange(0);
  // Set before posting: set afterwards, it could overwrite the 0 from a quick delivery and block
  // later ticks.
  T->Posted.store(1);
  QuickTimersPlatform().PostTick(Window, T, N);
}

}  // namespace

TQuickTimersPlatform& QuickTimersPlatform() { return gReplacement ? *gReplacement : SystemQuickTimersPlatform(); }
void SetQuickTimersPlatform(TQuickTimersPlatform* Replacement) { gReplacement = Replacement; }

// --- TQuickBaseTimer / TQuickCustomTimer -------------------------------------

TQuickBaseTimer::TQuickBaseTimer(void* AOwner) : Owner(AOwner) { LiveTimers().insert(this); }

TQuickBaseTimer::~TQuickBaseTimer() { LiveTimers().erase(this); }

TQuickCustomTimer::TQuickCustomTimer(void* AOwner) : TQuickBaseTimer(AOwner) {}

TQuickCustomTimer::~TQuickCustomTimer() {
  // The timer must stop while Lock and Followers still exist, because a callback may be using
  // them.
  Stop();
  SetResolution(-1);
}

bool TQuickCustomTimer::Start() {
  // Reports success without a timer, so Enabled can still read true at design time.
  if (Designing) return true;
  Stop();
  TQuickTimersPlatform& P = QuickTimersPlatform();
  TimerWindow = P.EnsureTimerWindow();
  PendingCount.store(0);
  if (!TimerWindow) return false;
  TQuickTimersPlatform::TCallbackKind Kind =
      NoOverflow ? TQuickTimersPlatform::ckCoalescing : TQuickTimersPlatform::ckPlain;
  const int64_t Frequency = P.CounterFrequency();
  // Without a counter or a positive frame period, a video timer falls back to the kind chosen
  // above.
  if (Mode == QT_Video && Frequency != 0 && P.DetectFramePeriod() > 0) {
    PeriodTicks = Frequency * static_cast<int64_t>(Interval) / 1000;
    Kind = TQuickTimersPlatform::ckVideo;
  }
  // A period below 1 ms would make a one-shot or (negative) a 49-day timer.
  const uint32_t Period = static_cast<uint32_t>(std::max<int32_t>(Interval, 1));
  Handle = P.CreateTimer(this, Period, Period, Kind);
  return Handle != nullptr;
}

void TQuickCustomTimer::Stop() {
  if (Handle) {
    TQuickTimersPlatform& P = QuickTimersPlatform();
    // Deletion waits for running callbacks, so it must precede the purge, or a late callback could
    // queue another tick.
    P.DeleteTimer(Handle);
    Handle = nullptr;
    if (TimerWindow) {
      bool Quit = false;
      int32_t ExitCode = 0;
      // Taking removes other timers' ticks too, so those are posted again in order with their
      // counts, and a quit request follows them.
      const std::vector<TQueuedTick> Kept =
          FilterPurgedTicks(P.TakeTicks(TimerWindow), this, Quit, ExitCode);
      for (const TQueuedTick& K : Kept)
        P.PostTick(TimerWindow, reinterpret_cast<TQuickBaseTimer*>(K.WParam),
                    static_cast<int32_t>(K.LParam));
      if (Quit) P.PostQuit(ExitCode);
    }
  }
  Posted.store(0);
  PendingCount.store(0);
}

void TQuickCustomTimer::SetEnabled(bool Value) {
  if (Value == Enabled) return;
  if (Value) {
    Posted.store(0);
    // A failed start leaves Enabled false.
    Enabled = Start();
  } else {
    Stop();
    Enabled = false;
  }
}

void TQuickCustomTimer::SetInterval(int32_t V) {
  if (V == Interval) return;
  Stop();
  Interval = V;
  if (Enabled) Enabled = Start();
}

void TQuickCustomTimer::SetResolution(int32_t V) {
  if (V == Resolution) return;
  Resolution = V;
  TQuickTimersPlatform& P = QuickTimersPlatform();
  if (ActivePeriod >= 0) P.EndPeriod(ActivePeriod);
  ActivePeriod = V;
  if (V >= 0) {
    int32_t Min = 0, Max = 0;
    // ActivePeriod keeps the clamped value because EndPeriod must match BeginPeriod: with a range
    // of 1 to 16, V = 0 begins and later ends 1.
    if (P.GetDevCaps(Min, Max)) ActivePeriod = std::min(std::max(V, Min), Max);
    P.BeginPeriod(ActivePeriod);
  }
}

// --- Ticks ----------------------------------------------------------------

void PlainTimerTick(TQuickCustomTimer* T) { QuickTimersPlatform().PostTick(T->TimerWindow, T, 0); }

void CoalescingTimerTick(TQuickCustomTimer* T) {
  const uintptr_t Window = T->TimerWindow;
  CoalesceOne(T, Window);
  std::lock_guard<std::mutex> G(T->Lock);
  // Followers tick with this timer and through its window, but each has its own Posted and
  // PendingCount.
  for (size_t i = T->Followers.size(); i-- > 0;) CoalesceOne(T->Followers[i], Window);
}

int32_t VideoDueTime(int32_t Interval, int64_t PeriodTicks, int64_t Frequency, bool TimingOk,
                     int64_t Now, int64_t VBlank, int64_t RefreshPeriod) {
  int64_t Due = Interval;
  if (TimingOk && RefreshPeriod != 0 && Frequency != 0) {
    // Adding half a refresh rounds to the nearest blank. With 1000 ticks a second, a refresh of
    // 20, a 50 ms interval and a blank 5 ticks ago, N = 65 / 20 = 3, Ticks = 55 and Due = 57,
    // under the cap of 75.
    const int64_t N = (RefreshPeriod / 2 + PeriodTicks + Now - VBlank) / RefreshPeriod;
    const int64_t Ticks = VBlank - Now + N * RefreshPeriod;
    const int64_t Ms = Ticks * 1000 / Frequency;
    Due = std::max<int64_t>(Ms + 2, 1);
    Due = std::min<int64_t>(Due, static_cast<int64_t>(Interval) * 3 / 2);
  }
  // Needed after the cap too, as an Interval of 0 would make that cap 0.
  return static_cast<int32_t>(std::max<int64_t>(Due, 1));
}

void VideoTimerTick(TQuickCustomTimer* T) {
  CoalescingTimerTick(T);
  TQuickTimersPlatform& P = QuickTimersPlatform();
  int64_t Now = 0, VBlank = 0, Refresh = 0;
  const bool Ok = P.CompositionTiming(Now, VBlank, Refresh);
  const int32_t Due =
      VideoDueTime(T->Interval, T->PeriodTicks, P.CounterFrequency(), Ok, Now, VBlank, Refresh);
  // Each callback aims the timer anew, so the spacing follows the display instead of drifting from
  // it.
  if (T->Handle) P.ChangeTimer(T->Handle, Due, Due);
}

void DeliverTimerTick(uintptr_t WParam, intptr_t LParam) {
  TQuickBaseTimer* T = reinterpret_cast<TQuickBaseTimer*>(WParam);
  if (!LiveTimers().count(T)) return;
  T->Missed = static_cast<int32_t>(LParam);
  if (T->OnTimer) {
    // Called through a copy, since the handler may reassign OnTimer or free the timer holding it.
    const TNotifyEvent Handler = T->OnTimer;
    Handler(T);
    if (!LiveTimers().count(T)) return;  // the handler freed its timer
  }
  // Cleared only after the handler returns, so coalesced ticks that fall due while it runs are
  // counted rather than queued.
  T->Posted.store(0);
  T->Missed = 0;
}

std::vector<TQueuedTick> FilterPurgedTicks(const std::vector<TQueuedTick>& Taken,
                                           const TQuickBaseTimer* Timer, bool& Quit,
                                           int32_t& ExitCode) {
  std::vector<TQueuedTick> Kept;
  Quit = false;
  ExitCode = 0;
  for (const TQueuedTick& M : Taken) {
    if (M.Quit) {
      Quit = true;
      // If several quit requests were taken, the last exit code wins.
      ExitCode = static_cast<int32_t>(M.WParam);
    } else if (M.WParam != reinterpret_cast<uintptr_t>(Timer)) {
      Kept.push_back(M);
    }
  }
  return Kept;
}

}  // namespace kp
