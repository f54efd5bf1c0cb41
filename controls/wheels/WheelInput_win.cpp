// The knob's cursor and keyboard through Win32. The physical conversion
// exists from Windows Vista on; it is looked up, not linked.
#include "base/WinApi.h"
#include "controls/wheels/WheelInputPlatform.h"

namespace kp {

namespace {

using TLogicalToPhysical = BOOL(WINAPI*)(HWND, LPPOINT);
using TGetPhysicalCursorPos = BOOL(WINAPI*)(LPPOINT);
using TSetPhysicalCursorPos = BOOL(WINAPI*)(int, int);

template <class F>
F User32(const char* Name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), Name)));
}

// The cursor in physical pixels where the system has them. A process that
// is not DPI-aware on a scaled display otherwise reads and sets scaled
// (logical) positions, and the drag's start, tracking and restore would not
// be in the same pixels. Without them everything stays logical: the
// conversion of the start point then answers false as well.
struct TPhysicalCursor {
  TLogicalToPhysical Convert = User32<TLogicalToPhysical>("LogicalToPhysicalPoint");
  TGetPhysicalCursorPos Get = User32<TGetPhysicalCursorPos>("GetPhysicalCursorPos");
  TSetPhysicalCursorPos Set = User32<TSetPhysicalCursorPos>("SetPhysicalCursorPos");
  bool Present() const { return Convert && Get && Set; }
};

const TPhysicalCursor& Physical() {
  static const TPhysicalCursor P;
  return P;
}

class TWin32InputPlatform : public TWheelInputPlatform {
 public:
  bool GetCursorPos(TPoint& P) override {
    POINT Pt;
    const bool Ok = Physical().Present() ? Physical().Get(&Pt) != 0 : ::GetCursorPos(&Pt) != 0;
    if (!Ok) return false;
    P = Point(Pt.x, Pt.y);
    return true;
  }
  bool SetCursorPos(TPoint P) override {
    return (Physical().Present() ? Physical().Set(P.X, P.Y) : ::SetCursorPos(P.X, P.Y)) != 0;
  }
  void ShowCursor(bool Show) override { ::ShowCursor(Show ? TRUE : FALSE); }
  bool LogicalToPhysical(THandle Window, TPoint& P) override {
    if (!Physical().Present() || !Window) return false;
    HWND Top = ::GetAncestor(AsWin<HWND>(Window), GA_ROOT);
    POINT Pt = {P.X, P.Y};
    if (!Top || !Physical().Convert(Top, &Pt)) return false;
    P = Point(Pt.x, Pt.y);
    return true;
  }
  // The monitor's bounds in the cursor's pixels: the display mode holds its
  // physical place and size whatever the process's DPI awareness, the
  // monitor rectangle (and the clip rectangle) may be scaled; the clip is
  // carried over by the ratio of the two.
  bool CursorArea(TPoint P, TRect& R) override {
    POINT Pt = {P.X, P.Y};
    HMONITOR Mon = ::MonitorFromPoint(Pt, MONITOR_DEFAULTTONEAREST);
    MONITORINFOEXW Info = {};
    Info.cbSize = sizeof(Info);
    if (!Mon || !::GetMonitorInfoW(Mon, &Info)) return false;
    const RECT M = Info.rcMonitor;
    RECT A = M;
    double SX = 1, SY = 1;
    DEVMODEW Mode = {};
    Mode.dmSize = sizeof(Mode);
    if (Physical().Present() && ::EnumDisplaySettingsW(Info.szDevice, ENUM_CURRENT_SETTINGS, &Mode) &&
        Mode.dmPelsWidth > 0 && Mode.dmPelsHeight > 0 && M.right > M.left && M.bottom > M.top) {
      A = RECT{Mode.dmPosition.x, Mode.dmPosition.y, LONG(Mode.dmPosition.x + Mode.dmPelsWidth),
               LONG(Mode.dmPosition.y + Mode.dmPelsHeight)};
      SX = double(A.right - A.left) / (M.right - M.left);
      SY = double(A.bottom - A.top) / (M.bottom - M.top);
    }
    RECT Clip;
    if (::GetClipCursor(&Clip)) {
      const RECT C = {LONG(A.left + (Clip.left - M.left) * SX), LONG(A.top + (Clip.top - M.top) * SY),
                      LONG(A.left + (Clip.right - M.left) * SX), LONG(A.top + (Clip.bottom - M.top) * SY)};
      RECT Cut;
      if (::IntersectRect(&Cut, &A, &C)) A = Cut;
    }
    R = Rect(A.left, A.top, A.right, A.bottom);
    return true;
  }
  TShiftState ModifierKeys() override {
    TShiftState S = 0;
    if (::GetKeyState(VK_SHIFT) < 0) S |= ssShift;
    if (::GetKeyState(VK_CONTROL) < 0) S |= ssCtrl;
    if (::GetKeyState(VK_MENU) < 0) S |= ssAlt;
    return S;
  }
  bool RightCtrlDown() override { return ::GetKeyState(VK_RCONTROL) < 0; }
};

}  // namespace

TWheelInputPlatform& SystemWheelInputPlatform() {
  static TWin32InputPlatform P;
  return P;
}

}  // namespace kp
