// Real input and message pumping for the Windows tests (only they include
// it): the system's own mouse and keyboard events (SendInput) and the
// loops that dispatch what they cause. Every wait is bounded.
#pragma once
#include <gtest/gtest.h>

#include "base/WinApi.h"
#include "framework/GraphicsTypes.h"

namespace kp {
namespace test {

// Dispatches every message waiting in the calling thread's queue.
inline void DrainMessages() {
  MSG Msg;
  while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
}

// Rounds times: drain the queue, then sleep RoundMs.
inline void PumpRounds(int Rounds = 10, int RoundMs = 5) {
  for (int i = 0; i < Rounds; ++i) {
    DrainMessages();
    Sleep(RoundMs);
  }
}

// Drains the queue for at least Ms milliseconds.
inline void PumpFor(int Ms) {
  const DWORD End = GetTickCount() + Ms;
  do {
    DrainMessages();
    Sleep(5);
  } while (GetTickCount() < End);
}

// Dispatches messages until Done() or TimeoutMs; what Done() says at the end.
template <class F>
bool PumpUntil(F Done, DWORD TimeoutMs = 20000) {
  const DWORD Start = GetTickCount();
  while (!Done() && GetTickCount() - Start < TimeoutMs) {
    DrainMessages();
    if (!Done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return Done();
}

// The absolute input coordinate (0..65535 across the screen) that lands on
// pixel P of a screen Size pixels long. The system maps it back rounding
// down (P = A * Size / 65536), so A is rounded up; rounding to nearest lands
// one pixel short wherever the fraction is below one half, which depends on
// the screen's size.
inline LONG AbsoluteCoord(int32_t P, LONG Size) { return LONG((int64_t(P) * 65536 + Size - 1) / Size); }
inline LONG AbsoluteX(int32_t X) { return AbsoluteCoord(X, GetSystemMetrics(SM_CXSCREEN)); }
inline LONG AbsoluteY(int32_t Y) { return AbsoluteCoord(Y, GetSystemMetrics(SM_CYSCREEN)); }

// One mouse event into the input stream; fails the test when it is refused.
inline void SendMouse(DWORD Flags, LONG X = 0, LONG Y = 0, DWORD Data = 0) {
  INPUT In = {};
  In.type = INPUT_MOUSE;
  In.mi.dx = X;
  In.mi.dy = Y;
  In.mi.mouseData = Data;
  In.mi.dwFlags = Flags;
  ASSERT_EQ(SendInput(1, &In, sizeof(In)), 1u);
}

// The cursor to a screen pixel through the input stream, with Flags (button
// events) in the same event.
inline void SendMouseAt(TPoint Screen, DWORD Flags = 0) {
  SendMouse(Flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, AbsoluteX(Screen.X), AbsoluteY(Screen.Y));
}

// A key pressed or released on its own (a key held over other input).
inline void SendKeyEvent(WORD Vk, bool Up) {
  INPUT In = {};
  In.type = INPUT_KEYBOARD;
  In.ki.wVk = Vk;
  In.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  ASSERT_EQ(SendInput(1, &In, sizeof(In)), 1u);
}

// A key pressed and released.
inline void SendKey(WORD Vk) {
  INPUT In[2] = {};
  In[0].type = In[1].type = INPUT_KEYBOARD;
  In[0].ki.wVk = In[1].ki.wVk = Vk;
  In[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, In, sizeof In[0]), 2u);
}

inline TPoint CursorPos() {
  POINT P;
  GetCursorPos(&P);
  return Point(P.x, P.y);
}

}  // namespace test
}  // namespace kp
