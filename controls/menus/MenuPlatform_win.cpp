// The menu's modal loop over the thread's message queue, desktop
// composition through dwmapi (loaded when first asked: a system without it
// has no composition), the monitor's work area, and layered windows shown
// with UpdateLayeredWindow.
#include "controls/menus/MenuPlatform.h"

#include "base/WinApi.h"
#include "controls/menus/QuickPopup.h"
#include "framework/Application.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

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
  static const HMODULE Dwm = LoadLibraryW(L"dwmapi.dll");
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

uint32_t MenuWindowExStyle(bool Layered) {
  return WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | (Layered ? WS_EX_LAYERED : 0);
}

namespace {

using TUpdateLayered = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

TUpdateLayered UpdateLayeredProc() {
  static const TUpdateLayered F = reinterpret_cast<TUpdateLayered>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "UpdateLayeredWindow")));
  return F;
}

}  // namespace

bool PerPixelAlphaWindows() { return UpdateLayeredProc() && CompositionState() == 1; }

void PushLayeredWindow(THandle Window, const TRect& ScreenRect, TDIB& Pixels) {
  const TUpdateLayered Update = UpdateLayeredProc();
  if (!Update) return;
  HDC Source = AsWin<HDC>(Pixels.DC());
  if (!Source) return;
  GdiFlush();
  POINT To = {ScreenRect.Left, ScreenRect.Top};
  SIZE Size = {ScreenRect.Width(), ScreenRect.Height()};
  POINT From = {0, 0};
  // The pixels carry the window's opacity themselves.
  BLENDFUNCTION Blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  HDC Screen = GetDC(nullptr);
  Update(AsWin<HWND>(Window), Screen, &To, &Size, Source, &From, 0, &Blend, ULW_ALPHA);
  ReleaseDC(nullptr, Screen);
}

void SetWindowVisibleRect(THandle Window, const TRect& R) {
  // The system owns the region once it is set.
  HRGN Rgn = CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
  if (Rgn && !SetWindowRgn(AsWin<HWND>(Window), Rgn, TRUE)) DeleteObject(Rgn);
}

void SetClickThrough(THandle Window) {
  HWND H = AsWin<HWND>(Window);
  SetWindowLongW(H, GWL_EXSTYLE, GetWindowLongW(H, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}

}  // namespace menuplatform
}  // namespace kp
