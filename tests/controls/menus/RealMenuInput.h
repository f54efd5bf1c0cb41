// Real input for the menu tests under Wine: keys and the mouse through
// SendInput from a second thread while a menu's modal loop runs on the
// test's thread, a script runner that cancels a menu still open at its end
// (so that a fault fails the test instead of hanging it), and a pump for
// what the menu posts to run after it has closed. The input events and the
// pump are the shared ones of tests/common/WinInput_win.h. For Win32 test
// files only.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "controls/menus/QuickPopup.h"
#include "tests/common/WinInput_win.h"

namespace kp {
namespace test {

inline void Pause(int Ms = 60) { std::this_thread::sleep_for(std::chrono::milliseconds(Ms)); }

inline void Key(WORD Vk) {
  SendKey(Vk);
  Pause();
}

// The cursor placed at (X, Y), then a move event of no distance so that
// the windows under it hear of it.
inline void MoveTo(int X, int Y) {
  SetCursorPos(X, Y);
  SendMouse(MOUSEEVENTF_MOVE);
  Pause();
}

inline void Button(bool Down, bool Right = false) {
  SendMouse(Right ? (Down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP)
                  : (Down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
  Pause();
}

inline void Click(int X, int Y) {
  MoveTo(X, Y);
  Button(true);
  Button(false);
}

// Dispatches what is queued for this thread for a while (posted clicks).
inline void Pump(int Ms = 120) { PumpFor(Ms); }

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
