// What the popup menus ask of the system: the modal loop that runs while a
// menu is open, desktop composition, the work area around a point, the
// window styles of a menu window, and see-through windows that show their
// own premultiplied pixels. QuickPopup_win.cpp runs a real message loop;
// QuickPopup_native.cpp returns at once, so that in memory a menu stays
// open and is driven by direct calls, and it records what would reach the
// screen (QuickPopupPlatformNative.h).
#pragma once
#include <cstdint>

#include "base/KP_Types.h"
#include "framework/GraphicsTypes.h"

namespace kp {

class TQuickPopupMenu;
class TDIB;

namespace sys {

// Runs until Menu has no open window: keys go to Menu.MenuKeyDown, presses
// outside the menu's windows to Menu.PressOutside, the rest is dispatched.
void RunMenuModalLoop(TQuickPopupMenu& Menu);
// The cursor's screen position; whether a mouse button (any, or the left
// one) is held down as far as the message being handled knows.
TPoint MenuCursorPos();
bool MouseButtonHeld();
bool LeftButtonHeld();
// Gives up the mouse capture when a window of Menu holds it.
void ReleaseMenuCapture(TQuickPopupMenu& Menu);
// -1: no query offered, 0 composition off, 1 on.
int32_t DesktopCompositionState();
// The work area of the monitor nearest to P, screen coordinates.
TRect MonitorWorkAreaAt(TPoint P);
// Extended styles of a menu window: top-most, no taskbar entry, never
// activated; Layered adds the style of a window that shows pixels pushed
// with PushLayeredWindow.
uint32_t MenuWindowExStyle(bool Layered);

// Whether a window can show its pixels with their own alpha over what lies
// below: the system offers per-pixel-alpha windows and desktop composition
// is on. Asked once per menu window.
bool PerPixelAlphaWindows();
// Shows Pixels (32-bit premultiplied, ScreenRect's size) as the content of
// a layered window placed at ScreenRect.
void PushLayeredWindow(THandle Window, const TRect& ScreenRect, TDIB& Pixels);
// Cuts what the window shows down to R (client coordinates).
void SetWindowVisibleRect(THandle Window, const TRect& R);
// Mouse input passes through the window to what lies below it.
void SetWindowClickThrough(THandle Window);

}  // namespace sys
}  // namespace kp
