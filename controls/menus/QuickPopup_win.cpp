// The menu's modal loop over the thread's message queue, desktop
// composition through dwmapi (loaded when first asked: a system without it
// has no composition), the monitor's work area, and layered windows shown
// with UpdateLayeredWindow.
#include "controls/menus/QuickPopupPlatform.h"

#include <algorithm>
#include <vector>

#include "base/WinApi.h"
#include "controls/menus/QuickPopup.h"
#include "framework/Application.h"
#include "framework/WinControl.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

namespace kp {
namespace sys {

namespace {

bool IsPress(UINT M) {
  return M == WM_LBUTTONDOWN || M == WM_RBUTTONDOWN || M == WM_MBUTTONDOWN || M == WM_XBUTTONDOWN ||
         M == WM_LBUTTONDBLCLK || M == WM_RBUTTONDBLCLK || M == WM_MBUTTONDBLCLK;
}
bool IsNonClientPress(UINT M) {
  return M == WM_NCLBUTTONDOWN || M == WM_NCRBUTTONDOWN || M == WM_NCMBUTTONDOWN || M == WM_NCXBUTTONDOWN;
}
bool IsRelease(UINT M) { return M == WM_LBUTTONUP || M == WM_RBUTTONUP || M == WM_MBUTTONUP || M == WM_XBUTTONUP; }
bool IsClientMouse(UINT M) { return M >= WM_MOUSEFIRST && M <= WM_MOUSELAST && M != WM_MOUSEWHEEL && M != WM_MOUSEHWHEEL; }

TPoint LParamPoint(LPARAM L) { return Point(static_cast<int16_t>(L & 0xFFFF), static_cast<int16_t>((L >> 16) & 0xFFFF)); }
LPARAM PointLParam(TPoint P) {
  return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(P.Y)) << 16) | static_cast<uint16_t>(P.X));
}

// What the loop's hooks saw: the application lost the activation, or a
// press landed in some window's frame. The hooks only note it; the loop
// closes the menu outside of any message being sent.
struct THookState {
  HHOOK WndHook = nullptr;
  HHOOK MouseHook = nullptr;
  bool CloseRequested = false;
};
THookState* gHooks = nullptr;

LRESULT CALLBACK WndProcHook(int Code, WPARAM W, LPARAM L) {
  if (Code == HC_ACTION && gHooks) {
    const auto* S = reinterpret_cast<const CWPSTRUCT*>(L);
    if ((S->message == WM_ACTIVATEAPP && !S->wParam) || S->message == WM_CANCELMODE) gHooks->CloseRequested = true;
  }
  return CallNextHookEx(nullptr, Code, W, L);
}

LRESULT CALLBACK MouseHook(int Code, WPARAM W, LPARAM L) {
  if (Code >= 0 && gHooks && IsNonClientPress(static_cast<UINT>(W))) gHooks->CloseRequested = true;
  return CallNextHookEx(nullptr, Code, W, L);
}

HWND WindowOfControl(TControl* C) {
  for (; C; C = C->Parent()) {
    auto* W = dynamic_cast<TWinControl*>(C);
    if (W && W->HandleAllocated()) return AsWin<HWND>(W->Handle());
  }
  return nullptr;
}

// The windows the menu lives by: the window of the control it was opened
// for (else the active one) and its top-level window. When one of them is
// hidden or destroyed, the menu has nothing left to stand for.
struct TAnchors {
  HWND Near = nullptr, Root = nullptr;
  HWND Foreground = nullptr;
  bool Gone() const {
    for (HWND H : {Near, Root})
      if (H && (!IsWindow(H) || !IsWindowVisible(H))) return true;
    return false;
  }
  // Another thread's (another process's) window took the foreground.
  bool LostForeground() const {
    HWND F = GetForegroundWindow();
    if (!F || F == Foreground) return false;
    return GetWindowThreadProcessId(F, nullptr) != GetCurrentThreadId();
  }
};

TAnchors AnchorsOf(TQuickPopupMenu& Menu) {
  TAnchors A;
  HWND Near = WindowOfControl(dynamic_cast<TControl*>(Menu.PopupComponent));
  if (!Near) Near = GetActiveWindow();
  if (Near && IsWindowVisible(Near)) {
    A.Near = Near;
    A.Root = GetAncestor(Near, GA_ROOT);
  }
  A.Foreground = GetForegroundWindow();
  return A;
}

bool OwnWindow(HWND H) { return H && GetWindowThreadProcessId(H, nullptr) == GetCurrentThreadId(); }

// Keys the menu has no use for go on: to the menus' keyboard target when
// one is registered, else where they were going.
void PassKeyOn(MSG& Msg) {
  if (TWinControl* T = MenuKeyboardTarget()) {
    T->Perform(Msg.message, Msg.wParam, Msg.lParam);
    if (Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN) TranslateMessage(&Msg);
    return;
  }
  TranslateMessage(&Msg);
  DispatchMessageW(&Msg);
}

// A press outside every window of the menu, seen by the loop: the whole
// menu closes, and the press goes on to the window under the cursor (a
// move first, so that the control there knows the mouse is over it).
// True when the message is done with.
bool PressOutside(TQuickPopupMenu& Menu, MSG& Msg, TPoint Screen, bool AddressedToMenu) {
  const bool OnComponent = !(Menu.Options & poClickAnyOutside) && Menu.PointOnPopupComponent(Screen);
  const bool Eat = (Menu.Options & poEatClicks) != 0 || OnComponent;
  Menu.PressOutside();
  if (Eat) return true;
  if (!AddressedToMenu) return false;
  // The captured menu window got it: it belongs to what lies below.
  ::ReleaseCapture();
  POINT Q = {Screen.X, Screen.Y};
  HWND Under = ::WindowFromPoint(Q);
  if (!OwnWindow(Under)) return true;
  ScreenToClient(Under, &Q);
  const LPARAM L = PointLParam(Point(Q.x, Q.y));
  PostMessageW(Under, WM_MOUSEMOVE, Msg.wParam, L);
  PostMessageW(Under, Msg.message, Msg.wParam, L);
  return true;
}

void HandleHelp(TQuickPopupMenu& Menu) {
  const int32_t Context = Menu.HelpContextNow();
  if (TMenuHelpHandler H = MenuHelpHandler()) H(Context);
}

}  // namespace

TPoint MenuCursorPos() {
  POINT P = {};
  GetCursorPos(&P);
  return Point(P.x, P.y);
}

bool MouseButtonHeld() {
  for (int Vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2})
    if (GetKeyState(Vk) & 0x8000) return true;
  return false;
}

bool LeftButtonHeld() {
  // The primary button, whichever physical one it is.
  return (GetKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
}

void ReleaseMenuCapture(TQuickPopupMenu& Menu) {
  HWND C = ::GetCapture();
  if (C && Menu.OwnsWindow(AsHandle(C))) ::ReleaseCapture();
}

void RunMenuModalLoop(TQuickPopupMenu& Menu) {
  if (!Menu.IsOpen()) return;
  const TAnchors Anchors = AnchorsOf(Menu);
  THookState Hooks;
  THookState* const Outer = gHooks;
  gHooks = &Hooks;
  Hooks.WndHook = SetWindowsHookExW(WH_CALLWNDPROC, WndProcHook, nullptr, GetCurrentThreadId());
  Hooks.MouseHook = SetWindowsHookExW(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId());
  struct TUnhook {
    THookState& H;
    THookState* Outer;
    ~TUnhook() {
      if (H.WndHook) UnhookWindowsHookEx(H.WndHook);
      if (H.MouseHook) UnhookWindowsHookEx(H.MouseHook);
      gHooks = Outer;
    }
  } Unhook{Hooks, Outer};
  // A press that opened the menu keeps its drag: the mouse goes to the
  // menu, wherever it moves, until it is released.
  if (HWND C = ::GetCapture(); C && !Menu.OwnsWindow(AsHandle(C)) && Menu.TopWindow())
    ::SetCapture(AsWin<HWND>(Menu.Window(0)->Handle()));
  bool AltPending = false;
  std::vector<WPARAM> UsedKeys;  // keys the menu acted on, until released
  auto Ended = [&] {
    if (!Menu.IsOpen()) return true;
    if (Hooks.CloseRequested || Anchors.Gone() || Anchors.LostForeground()) {
      Menu.CloseAll();
      return true;
    }
    return false;
  };
  MSG Msg;
  while (!Ended()) {
    if (!PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      Application().DoIdle();
      if (Ended()) break;
      // Woken by any message, and now and then to see whether the windows
      // the menu lives by are still there (no message says so).
      MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      continue;
    }
    const UINT M = Msg.message;
    if (M == WM_QUIT) {
      Menu.CloseAll();
      // The application's own loop is to see it.
      PostQuitMessage(static_cast<int>(Msg.wParam));
      break;
    }
    // The system (or anyone) cancelling modes, or a window closing,
    // closes the menu before that message is dispatched.
    if (M == WM_CANCELMODE && !Msg.hwnd) {
      Menu.CloseAll();
      continue;
    }
    if (M == WM_CLOSE) {
      Menu.CloseAll();
      TranslateMessage(&Msg);
      DispatchMessageW(&Msg);
      break;
    }
    if (IsNonClientPress(M)) {
      Menu.CloseAll();
      DispatchMessageW(&Msg);
      break;
    }
    if (M == WM_KEYDOWN || M == WM_SYSKEYDOWN) {
      const WPARAM K = Msg.wParam;
      if (K == VK_MENU) {
        // Alt alone closes the menu when it is released.
        AltPending = true;
        continue;
      }
      AltPending = false;
      if (K == VK_F1) {
        HandleHelp(Menu);
        UsedKeys.push_back(K);
        continue;
      }
      if (K == VK_SHIFT || K == VK_CONTROL) {
        PassKeyOn(Msg);
        continue;
      }
      if (Menu.MenuKeyDown(static_cast<uint16_t>(K))) {
        if (std::find(UsedKeys.begin(), UsedKeys.end(), K) == UsedKeys.end()) UsedKeys.push_back(K);
        continue;
      }
      PassKeyOn(Msg);
      continue;
    }
    if (M == WM_KEYUP || M == WM_SYSKEYUP) {
      const WPARAM K = Msg.wParam;
      if (K == VK_MENU) {
        if (AltPending) Menu.CloseAll();
        AltPending = false;
        continue;
      }
      auto Used = std::find(UsedKeys.begin(), UsedKeys.end(), K);
      if (Used != UsedKeys.end()) {
        UsedKeys.erase(Used);
        continue;
      }
      PassKeyOn(Msg);
      continue;
    }
    if (M == WM_CHAR || M == WM_SYSCHAR || M == WM_DEADCHAR || M == WM_SYSDEADCHAR) {
      // Only keys passed on were translated: their characters follow them.
      PassKeyOn(Msg);
      continue;
    }
    if (M == WM_MOUSEWHEEL && !Menu.OwnsWindow(AsHandle(Msg.hwnd))) {
      // The wheel goes to the focused window, never to a menu window (they
      // are not activated): it is the menu's while the menu is open.
      TQuickPopupMenuWindow* W = Menu.WindowAt(LParamPoint(Msg.lParam));
      if (!W) W = Menu.TopWindow();
      if (W) W->Perform(WM_MOUSEWHEEL, Msg.wParam, Msg.lParam);
      continue;
    }
    if (IsClientMouse(M)) {
      const bool ToMenu = Menu.OwnsWindow(AsHandle(Msg.hwnd));
      auto* Addressed = ToMenu ? dynamic_cast<TQuickPopupMenuWindow*>(FindControl(AsHandle(Msg.hwnd))) : nullptr;
      // A drag on a window's scroll bar keeps the mouse wherever it goes.
      const bool Dragging = Addressed && Addressed->ScrollPress() != mspNone;
      POINT Q = {LParamPoint(Msg.lParam).X, LParamPoint(Msg.lParam).Y};
      if (Msg.hwnd) ::ClientToScreen(Msg.hwnd, &Q);
      const TPoint Screen = Point(Q.x, Q.y);
      TQuickPopupMenuWindow* W = Dragging ? Addressed : Menu.WindowAt(Screen);
      if (W && ToMenu && W != Addressed) {
        // Captured by the root: the window under the mouse gets it, in its
        // own coordinates.
        W->Perform(M, Msg.wParam, PointLParam(W->ScreenToClient(Screen)));
        continue;
      }
      if (!W) {
        if (IsPress(M)) {
          if (PressOutside(Menu, Msg, Screen, ToMenu)) continue;
        } else if (IsRelease(M)) {
          // The release of the press that opened the menu ends that state;
          // one after a press inside the menu closes it.
          const bool AfterPress = Menu.PressedButton != 0 && !Menu.HeldOpen;
          Menu.HeldOpen = false;
          if (AfterPress) Menu.CloseAll();
          if (ToMenu) continue;
        } else if (M == WM_MOUSEMOVE) {
          Menu.NoteMouseAt(Screen);
          if (ToMenu) continue;
        }
      }
    }
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  ReleaseMenuCapture(Menu);
}

int32_t DesktopCompositionState() {
  static const HMODULE Dwm = LoadLibraryW(L"dwmapi.dll");
  if (!Dwm) return -1;
  using TIsEnabled = HRESULT(WINAPI*)(BOOL*);
  auto F = reinterpret_cast<TIsEnabled>(reinterpret_cast<void*>(GetProcAddress(Dwm, "DwmIsCompositionEnabled")));
  if (!F) return -1;
  BOOL On = FALSE;
  if (FAILED(F(&On))) return 0;
  return On ? 1 : 0;
}

TRect MonitorWorkAreaAt(TPoint P) {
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

// Under Wine, a see-through window reaches an X display intact only
// through a compositing manager, which the program cannot ask for; Wine's
// answer to the composition query says nothing about the X server. The
// plain path shows the menu on every display.
bool RunsOnWine() {
  static const bool Wine = [] {
    HMODULE Nt = GetModuleHandleW(L"ntdll.dll");
    return Nt && GetProcAddress(Nt, "wine_get_version") != nullptr;
  }();
  return Wine;
}

}  // namespace

bool PerPixelAlphaWindows() { return !RunsOnWine() && UpdateLayeredProc() && DesktopCompositionState() == 1; }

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

void SetWindowClickThrough(THandle Window) {
  HWND H = AsWin<HWND>(Window);
  SetWindowLongW(H, GWL_EXSTYLE, GetWindowLongW(H, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
}

}  // namespace sys
}  // namespace kp
