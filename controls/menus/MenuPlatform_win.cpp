// The menu's modal loop over the thread's message queue, desktop
// composition through dwmapi, and the monitor's work area.
#include "controls/menus/MenuPlatform.h"

#include "base/WinApi.h"
#include "controls/menus/QuickPopup.h"
#include "framework/Application.h"
#include "framework/WindowPlatform.h"

namespace kp {
namespace menuplatform {

namespace {

bool IsPress(UINT M) {
  return M == WM_LBUTTONDOWN || M == WM_RBUTTONDOWN || M == WM_MBUTTONDOWN || M == WM_NCLBUTTONDOWN ||
         M == WM_NCRBUTTONDOWN || M == WM_NCMBUTTONDOWN;
}

}  // namespace

void RunModalLoop(TQuickPopupMenu& Menu) {
  MSG Msg;
  while (Menu.IsOpen()) {
    if (!PeekMessageW(&Msg, nullptr, 0, 0, PM_NOREMOVE)) {
      Application().DoIdle();
      if (!Menu.IsOpen()) break;
      WaitMessage();
      continue;
    }
    if (!GetMessageW(&Msg, nullptr, 0, 0)) {
      Menu.CloseAll();
      PostQuitMessage(static_cast<int>(Msg.wParam));
      break;
    }
    const UINT M = Msg.message;
    // The system (or anyone) cancelling modes closes the menu.
    if (M == WM_CANCELMODE && !Msg.hwnd) {
      Menu.CloseAll();
      continue;
    }
    if (M == WM_KEYDOWN || M == WM_SYSKEYDOWN) {
      Menu.MenuKeyDown(static_cast<uint16_t>(Msg.wParam));
      continue;
    }
    if (M == WM_KEYUP || M == WM_SYSKEYUP || M == WM_CHAR || M == WM_SYSCHAR) {
      if (M == WM_SYSKEYUP && Msg.wParam == VK_MENU) Menu.CloseAll();
      continue;
    }
    if (M == WM_MOUSEWHEEL && !Menu.OwnsWindow(AsHandle(Msg.hwnd))) {
      // The wheel goes to the focused window, never to a menu window (they
      // are not activated): it is the menu's while the menu is open.
      const TPoint At = Point(static_cast<int16_t>(Msg.lParam & 0xFFFF), static_cast<int16_t>((Msg.lParam >> 16) & 0xFFFF));
      TQuickPopupMenuWindow* W = Menu.WindowAt(At);
      if (!W) W = Menu.TopWindow();
      if (W) W->Perform(WM_MOUSEWHEEL, Msg.wParam, Msg.lParam);
      continue;
    }
    if (IsPress(M) && !Menu.OwnsWindow(AsHandle(Msg.hwnd))) {
      // Closes the menu; the press then goes on to where it landed, unless
      // the menu eats clicks.
      const bool Eat = (Menu.Options & poEatClicks) != 0;
      Menu.PressOutside();
      if (Eat) continue;
    }
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
}

int32_t CompositionState() {
  static HMODULE Dwm = LoadLibraryW(L"dwmapi.dll");
  if (!Dwm) return -1;
  using TIsEnabled = HRESULT(WINAPI*)(BOOL*);
  auto F = reinterpret_cast<TIsEnabled>(reinterpret_cast<void*>(GetProcAddress(Dwm, "DwmIsCompositionEnabled")));
  if (!F) return -1;
  BOOL On = FALSE;
  if (FAILED(F(&On))) return 0;
  return On ? 1 : 0;
}

TRect WorkArea(TPoint P) {
  POINT Q = {P.X, P.Y};
  MONITORINFO Info = {};
  Info.cbSize = sizeof(Info);
  HMONITOR Mon = MonitorFromPoint(Q, MONITOR_DEFAULTTONEAREST);
  if (!Mon || !GetMonitorInfoW(Mon, &Info)) return Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return Rect(Info.rcWork.left, Info.rcWork.top, Info.rcWork.right, Info.rcWork.bottom);
}

uint32_t MenuWindowExStyle() { return WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE; }

}  // namespace menuplatform
}  // namespace kp
