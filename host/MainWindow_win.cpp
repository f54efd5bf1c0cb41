/*
 * Makes one window with the default window procedure and empties the calling thread's message
 * queue without waiting. Windows queues messages for the thread that created the window, so both
 * functions belong on the same thread.
 */
#include "host/MainWindow.h"

#include <stdexcept>
#include <string>

#include "base/WinApi.h"

namespace kp {

THandle CreateHiddenMainWindow() {
  static HWND window = nullptr;
  if (window) return reinterpret_cast<THandle>(window);
  HINSTANCE inst = GetModuleHandleW(nullptr);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = inst;
  wc.lpszClassName = L"KphostMainWindow";
  RegisterClassW(&wc);
  // Without WS_VISIBLE the window stays hidden. A failure leaves the static null, so the next call
  // tries again.
  window = CreateWindowExW(0, wc.lpszClassName, L"kphost", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           640, 480, nullptr, nullptr, inst, nullptr);
  if (!window)
    throw std::runtime_error("--window: cannot create a window (error " + std::to_string(GetLastError()) +
                             "; is there a display?)");
  return reinterpret_cast<THandle>(window);
}

void PumpWindowMessages() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

}  // namespace kp
