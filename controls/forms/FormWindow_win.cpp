#include "base/WinApi.h"
#include "controls/forms/FormWindowPlatform.h"

namespace kp {
namespace formwnd {

TShowState ShowStateOf(THandle Window) {
  HWND W = AsWin<HWND>(Window);
  if (!W) return ssNormalWindow;
  if (IsIconic(W)) return ssMinimizedWindow;
  if (IsZoomed(W)) return ssMaximizedWindow;
  return ssNormalWindow;
}

TRect WorkAreaOf(THandle Window) {
  MONITORINFO I = {};
  I.cbSize = sizeof I;
  HMONITOR M = MonitorFromWindow(AsWin<HWND>(Window), MONITOR_DEFAULTTONEAREST);
  if (M && GetMonitorInfoW(M, &I)) return Rect(I.rcWork.left, I.rcWork.top, I.rcWork.right, I.rcWork.bottom);
  RECT R = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &R, 0);
  return Rect(R.left, R.top, R.right, R.bottom);
}

int32_t SystemFrameWidth() { return GetSystemMetrics(SM_CXSIZEFRAME); }

}  // namespace formwnd
}  // namespace kp
