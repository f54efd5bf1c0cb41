// What the popup menus ask of the system: the modal loop that runs while a
// menu is open, desktop composition, the work area around a point and the
// window styles of a menu window. MenuPlatform_win.cpp runs a real message
// loop; MenuPlatform_native.cpp returns at once, so that in memory a menu
// stays open and is driven by direct calls.
#pragma once
#include <cstdint>

#include "framework/GraphicsTypes.h"

namespace kp {

class TQuickPopupMenu;

namespace menuplatform {

// Runs until Menu has no open window: keys go to Menu.MenuKeyDown, presses
// outside the menu's windows to Menu.PressOutside, the rest is dispatched.
void RunModalLoop(TQuickPopupMenu& Menu);
// -1: no query offered, 0 composition off, 1 on.
int32_t CompositionState();
// The work area of the monitor nearest to P, screen coordinates.
TRect WorkArea(TPoint P);
// Extended styles of a menu window: top-most, no taskbar entry, never
// activated.
uint32_t MenuWindowExStyle();

}  // namespace menuplatform
}  // namespace kp
