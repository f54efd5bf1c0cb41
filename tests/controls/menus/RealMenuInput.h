// Real input for the menu tests under Wine: keys and the mouse through
// SendInput from a second thread while a menu's modal loop runs on the
// test's thread, a script runner that cancels a menu still open at its end
// (so that a fault fails the test instead of hanging it), and a pump for
// what the menu posts to run after it has closed. For Win32 test files
// only: they include base/WinApi.h before it.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "controls/menus/QuickPopup.h"

namespace kp {
namespace test {

inline void Pause(int Ms = 60) { std::this_thread::sleep_for(std::chrono::milliseconds(Ms)); }

inline void KeyEvent(WORD Vk, bool Up) {
  INPUT In = {};
  In.type = INPUT_KEYBOARD;
  In.ki.wVk = Vk;
  In.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &In, sizeof(INPUT));
}

inline void Key(WORD Vk) {
  KeyEvent(Vk, false);
  KeyEvent(Vk, true);
  Pause();
}

inline void MoveTo(int X, int Y) {
  SetCursorPos(X, Y);
  INPUT In = {};
  In.type = INPUT_MOUSE;
  In.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInput(1, &In, sizeof(INPUT));
  Pause();
}

inline void Button(bool Down, bool Right = false) {
  INPUT In = {};
  In.type = INPUT_MOUSE;
  In.mi.dwFlags = Right ? (Down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                        : (Down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
  SendInput(1, &In, sizeof(INPUT));
  Pause();
}

inline void Click(int X, int Y) {
  MoveTo(X, Y);
  Button(true);
  Button(false);
}

// Dispatches what is queued for this thread for a while (posted clicks).
inline void Pump(int Ms = 120) {
  const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
  MSG Msg;
  while (std::chrono::steady_clock::now() < End) {
    while (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
    }
    Pause(10);
  }
}

inline bool WaitFor(const std::function<bool()>& Done, int Ms = 2000) {
  for (int i = 0; i < Ms / 20; ++i) {
    if (Done()) return true;
    Pause(20);
  }
  return Done();
}

// Runs Script on a second thread once Menu is open, while Open (which opens
// the menu and returns when it has closed) runs here. A menu still open
// 2 s after the script is cancelled, and reported through Stuck.
struct TScriptRun {
  bool Stuck = false;
  bool Opened = false;
  template <class FOpen, class FScript>
  void Run(TQuickPopupMenu& M, FOpen Open, FScript Script) {
    const DWORD UiThread = GetCurrentThreadId();
    std::thread T([&] {
      Opened = WaitFor([&] { return M.IsOpen(); });
      Pause(150);
      if (Opened) Script();
      if (!WaitFor([&] { return !M.IsOpen(); })) {
        Stuck = true;
        PostThreadMessageW(UiThread, WM_CANCELMODE, 0, 0);
      }
    });
    Open();
    T.join();
  }
};

struct TWindowCount {
  DWORD Pid;
  int N;
};
inline BOOL CALLBACK CountVisibleWindow(HWND H, LPARAM L) {
  auto* C = reinterpret_cast<TWindowCount*>(L);
  DWORD Pid = 0;
  GetWindowThreadProcessId(H, &Pid);
  if (Pid == C->Pid && IsWindowVisible(H)) ++C->N;
  return TRUE;
}
// The visible top-level windows of this process.
inline int VisibleWindowsOfProcess() {
  TWindowCount C = {GetCurrentProcessId(), 0};
  EnumWindows(&CountVisibleWindow, reinterpret_cast<LPARAM>(&C));
  return C.N;
}

}  // namespace test
}  // namespace kp
