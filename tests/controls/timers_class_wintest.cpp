// A "TTimerWindow" class registered earlier with another window procedure is
// replaced by the timers' own, so that ticks still reach OnTimer.
#include <gtest/gtest.h>

#include "controls/base/QuickTimers.h"
#include "base/WinApi.h"
#include "tests/common/WinInput_win.h"

using namespace kp;
using namespace kp::test;

namespace {

int gTicks = 0;
void CountTick(void*, void*) { ++gTicks; }

TEST(TimerWindowClass, ForeignClassIsReplaced) {
  WNDCLASSW C = {};
  C.lpfnWndProc = &DefWindowProcW;
  C.hInstance = GetModuleHandleW(nullptr);
  C.lpszClassName = L"TTimerWindow";
  ASSERT_NE(RegisterClassW(&C), 0);
  TQuickTimer T;
  T.OnTimer = TNotifyEvent(&CountTick, nullptr);
  T.SetInterval(1000000);
  T.SetEnabled(true);
  ASSERT_TRUE(T.Enabled);
  PostMessageW(reinterpret_cast<HWND>(T.TimerWindow), WM_QUICKTIMER, reinterpret_cast<WPARAM>(&T), 0);
  DrainMessages();
  EXPECT_EQ(gTicks, 1);
  EXPECT_EQ(T.Posted, 0);
}

}  // namespace
