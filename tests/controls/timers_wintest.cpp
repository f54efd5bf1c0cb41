// The timers on the real system under the real message queue: ticks reach
// OnTimer through the timer window, Stop purges its own queued ticks only and
// keeps a quit request, coalescing holds one message. Counts and order only;
// waiting loops are bounded but never measured.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "controls/base/QuickTimers.h"
#include "base/WinApi.h"
#include "tests/common/WinInput_win.h"
// After <windows.h>.
#include <mmsystem.h>

using namespace kp;
using namespace kp::test;

namespace {

struct TickLog {
  std::vector<std::pair<void*, int32_t>> Calls;
  int StopAfter = 0;
  void OnTimer(void* Sender) {
    Calls.push_back({Sender, static_cast<TQuickBaseTimer*>(Sender)->Missed});
    if (StopAfter && static_cast<int>(Calls.size()) >= StopAfter)
      CancelSharedTimerFor(this);
  }
};

// Whether Wnd is among the message-only windows of the timer class (other
// processes on the same desktop may have theirs).
bool IsMessageOnlyTimerWindow(HWND Wnd) {
  for (HWND W = FindWindowExW(HWND_MESSAGE, nullptr, L"TTimerWindow", nullptr); W;
       W = FindWindowExW(HWND_MESSAGE, W, L"TTimerWindow", nullptr))
    if (W == Wnd) return true;
  return false;
}


// Dispatches what is queued now; true when a quit request was met.
bool Drain(int* ExitCode = nullptr) {
  MSG M;
  while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
    if (M.message == WM_QUIT) {
      if (ExitCode) *ExitCode = static_cast<int>(M.wParam);
      return true;
    }
    DispatchMessageW(&M);
  }
  return false;
}

TEST(WinTimers, TicksReachOnTimerUntilStopped) {
  TickLog Log;
  TQuickTimer T;
  T.OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  T.SetInterval(5);
  T.SetEnabled(true);
  ASSERT_TRUE(T.Enabled);
  EXPECT_TRUE(IsMessageOnlyTimerWindow(reinterpret_cast<HWND>(T.TimerWindow)));
  PumpUntil([&] { return Log.Calls.size() >= 3; });
  ASSERT_GE(Log.Calls.size(), 3u);
  for (const auto& C : Log.Calls) {
    EXPECT_EQ(C.first, &T);
    EXPECT_EQ(C.second, 0);
  }
  EXPECT_EQ(T.Missed, 0);
  T.SetEnabled(false);
  const size_t Seen = Log.Calls.size();
  Drain();
  Sleep(30);  // a stopped timer has no callback left to post anything
  Drain();
  EXPECT_EQ(Log.Calls.size(), Seen);
}

TEST(WinTimers, StopPurgesItsTicksKeepsOthersInOrderAndTheQuitRequest) {
  TickLog Log;
  TQuickTimer A, B, C;
  for (TQuickTimer* T : {&A, &B, &C}) {
    T->OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
    T->SetInterval(1000000);  // never ticks by itself: the ticks below are ours
    T->SetEnabled(true);
    ASSERT_TRUE(T->Enabled);
  }
  Drain();
  const HWND W = reinterpret_cast<HWND>(A.TimerWindow);
  PostMessageW(W, WM_QUICKTIMER, reinterpret_cast<WPARAM>(&A), 0);
  PostMessageW(W, WM_QUICKTIMER, reinterpret_cast<WPARAM>(&B), 1);
  PostMessageW(W, WM_QUICKTIMER, reinterpret_cast<WPARAM>(&A), 2);
  PostMessageW(W, WM_QUICKTIMER, reinterpret_cast<WPARAM>(&C), 3);
  PostMessageW(W, WM_QUICKTIMER, reinterpret_cast<WPARAM>(&B), 4);
  PostQuitMessage(9);
  A.SetEnabled(false);
  int Code = -1;
  EXPECT_TRUE(Drain(&Code));
  EXPECT_EQ(Code, 9);
  ASSERT_EQ(Log.Calls.size(), 3u);
  EXPECT_EQ(Log.Calls[0], std::make_pair(static_cast<void*>(&B), 1));
  EXPECT_EQ(Log.Calls[1], std::make_pair(static_cast<void*>(&C), 3));
  EXPECT_EQ(Log.Calls[2], std::make_pair(static_cast<void*>(&B), 4));
}

TEST(WinTimers, CoalescingHoldsOneMessage) {
  TickLog Log;
  TQuickTimer T;
  T.NoOverflow = true;
  T.OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  T.SetInterval(1000000);
  T.SetEnabled(true);
  ASSERT_TRUE(T.Enabled);
  // Ticks from another thread, as the system's timer thread sends them.
  std::thread([&] {
    for (int i = 0; i < 4; ++i) CoalescingTimerTick(&T);
  }).join();
  Drain();
  ASSERT_EQ(Log.Calls.size(), 1u);
  EXPECT_EQ(Log.Calls[0].second, 0);
  EXPECT_EQ(T.PendingCount, 3);
  std::thread([&] { CoalescingTimerTick(&T); }).join();
  Drain();
  ASSERT_EQ(Log.Calls.size(), 2u);
  EXPECT_EQ(Log.Calls[1].second, 3);
  EXPECT_EQ(T.Missed, 0);
}

TEST(WinTimers, ResolutionIsClampedToTheSystemRange) {
  TIMECAPS Caps;
  ASSERT_EQ(timeGetDevCaps(&Caps, sizeof(Caps)), static_cast<MMRESULT>(MMSYSERR_NOERROR));
  TQuickTimer T;
  T.SetResolution(0);
  EXPECT_EQ(T.ActivePeriod, static_cast<int32_t>(Caps.wPeriodMin));
  T.SetResolution(0x7FFFFFFF);
  EXPECT_EQ(T.ActivePeriod, static_cast<int32_t>(Caps.wPeriodMax));
  T.SetResolution(-1);
  EXPECT_EQ(T.ActivePeriod, -1);
}

TEST(WinTimers, VideoModeTicksWithOrWithoutComposition) {
  const int32_t P = DetectFramePeriod();
  EXPECT_NE(P, 0);
  EXPECT_LE(std::abs(P), 20);
  TickLog Log;
  TQuickTimer T;
  T.Mode = QT_Video;
  T.NoOverflow = true;
  T.OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  T.SetInterval(8);
  T.SetEnabled(true);
  ASSERT_TRUE(T.Enabled);
  EXPECT_EQ(T.PeriodTicks != 0, P > 0);
  PumpUntil([&] { return Log.Calls.size() >= 3; });
  EXPECT_GE(Log.Calls.size(), 3u);
}

TEST(WinTimers, SharedTimerRepeatsUntilCancelled) {
  TickLog Log;
  Log.StopAfter = 2;
  ScheduleSharedTimer(5, MakeNotify<&TickLog::OnTimer>(&Log));
  ASSERT_NE(SharedTimer(), nullptr);
  EXPECT_TRUE(SharedTimer()->Enabled);
  PumpUntil([&] { return !SharedTimer()->Enabled; });
  EXPECT_EQ(Log.Calls.size(), 2u);
  EXPECT_EQ(Log.Calls[0].first, SharedTimer());
  Drain();
  EXPECT_EQ(Log.Calls.size(), 2u);
}

TEST(WinTimers, UnitEndDestroysTheWindowAndItsClass) {
  TQuickTimer T;
  T.SetEnabled(true);
  T.SetEnabled(false);
  const HWND Old = reinterpret_cast<HWND>(T.TimerWindow);
  ASSERT_TRUE(IsWindow(Old));
  FreeQuickTimers();
  WNDCLASSW C;
  EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"TTimerWindow", &C));
  EXPECT_FALSE(IsWindow(Old));
  EXPECT_EQ(SharedTimer(), nullptr);
  // A later start makes them again.
  TickLog Log;
  T.OnTimer = MakeNotify<&TickLog::OnTimer>(&Log);
  T.SetInterval(5);
  T.SetEnabled(true);
  PumpUntil([&] { return !Log.Calls.empty(); });
  EXPECT_FALSE(Log.Calls.empty());
}

}  // namespace
