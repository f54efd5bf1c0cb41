// The knob's cursor and keyboard through Win32. The physical conversion
// exists from Windows Vista on; it is looked up, not linked.
#include "base/WinApi.h"
#include "controls/wheels/WheelInputPlatform.h"

namespace kp {

namespace {

using TLogicalToPhysical = BOOL(WINAPI*)(HWND, LPPOINT);

class TWin32InputPlatform : public TWheelInputPlatform {
 public:
  bool GetCursorPos(TPoint& P) override {
    POINT Pt;
    if (!::GetCursorPos(&Pt)) return false;
    P = Point(Pt.x, Pt.y);
    return true;
  }
  bool SetCursorPos(TPoint P) override { return ::SetCursorPos(P.X, P.Y) != 0; }
  // Win32 keeps a display counter rather than a flag, so each hide needs exactly one matching
  // show.
  void ShowCursor(bool Show) override { ::ShowCursor(Show ? TRUE : FALSE); }
  bool LogicalToPhysical(THandle Window, TPoint& P) override {
    // Looked up once, on the first call; a null result is kept too, and every later call then
    // returns false.
    static const TLogicalToPhysical Convert = reinterpret_cast<TLogicalToPhysical>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "LogicalToPhysicalPoint")));
    if (!Convert || !Window) return false;
    HWND Top = ::GetAncestor(AsWin<HWND>(Window), GA_ROOT);
    POINT Pt = {P.X, P.Y};
    if (!Top || !Convert(Top, &Pt)) return false;
    // Written only after the conversion succeeded, so P keeps the logical point on failure.
    P = Point(Pt.x, Pt.y);
    return true;
  }
  bool CursorArea(TPoint P, TRect& R) override {
    POINT Pt = {P.X, P.Y};
    HMONITOR Mon = ::MonitorFromPoint(Pt, MONITOR_DEFAULTTONEAREST);
    MONITORINFO Info = {};
    // GetMonitorInfoW fails unless the size is set beforehand.
    Info.cbSize = sizeof(Info);
    if (!Mon || !::GetMonitorInfoW(Mon, &Info)) return false;
    RECT A = Info.rcMonitor, Clip;
    if (::GetClipCursor(&Clip)) {
      RECT Cut;
      // IntersectRect returns zero when the rectangles don't overlap, and the whole monitor then
      // stands: a monitor spanning 0 to 1920 with a clip from 1920 to 3840 stays 0 to 1920.
      if (::IntersectRect(&Cut, &A, &Clip)) A = Cut;
    }
    R = Rect(A.left, A.top, A.right, A.bottom);
    return true;
  }
  TShiftState ModifierKeys() override {
    TShiftState S = 0;
    // A held key sets the top bit, making the result negative; the low bit is the toggle state, so
    // a test for nonzero would also catch released keys.
    if (::GetKeyState(VK_SHIFT) < 0) S |= ssShift;
    if (::GetKeyState(VK_CONTROL) < 0) S |= ssCtrl;
    if (::GetKeyState(VK_MENU) < 0) S |= ssAlt;
    return S;
  }
  bool RightCtrlDown() override { return ::GetKeyState(VK_RCONTROL) < 0; }
};

}  // namespace

TWheelInputPlatform* SystemWheelInputPlatform() {
  static TWin32InputPlatform P;
  return &P;
}

}  // namespace kp
