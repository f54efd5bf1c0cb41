// What menus need of the system: showing a popup menu tree at a screen
// point, and the window that receives the chosen command. Menus_win.cpp
// builds a system menu and lets the system post WM_COMMAND to the popup
// list window; natively (Menus_native.cpp) nothing is shown and the last
// request is kept, so the data flow can be tested.
#pragma once
#include "framework/Menus.h"

namespace kp {
namespace sys {

// The window the chosen command is posted to; made on first use.
THandle CreatePopupListWindow();
// Destroys the window and unregisters its class.
void DestroyPopupListWindow(THandle Window);
// Posts the chosen command to Window (natively: dispatched at once).
void PostMenuCommand(THandle Window, uint32_t Command);
// Posts a call of the popup list (PopupList().RunCall(Id)) to Window
// (natively: run at once).
void PostPopupListCall(THandle Window, uint32_t Id);
// Shows Root's visible items at (X, Y); the choice arrives later as a
// command message to Window.
void TrackPopupMenuTree(TMenuItem* Root, int32_t X, int32_t Y, THandle Window);
// Natively: the menu last shown (null when none). On Windows: null.
TMenuItem* LastShownMenuTree();

}  // namespace sys
}  // namespace kp
