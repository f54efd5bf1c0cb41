// No menus are shown without a window system; the last request is kept.
#include "framework/MenuPlatform.h"

namespace kp {
namespace menus {

namespace {
TMenuItem* g_last = nullptr;
}

THandle CreatePopupListWindow() { return 1; }
void DestroyPopupListWindow(THandle Window) {}
void PostCommand(THandle, uint32_t Command) { PopupList().DispatchCommand(Command); }
void PostCall(THandle, uint32_t Id) { PopupList().RunCall(Id); }
void TrackPopup(TMenuItem* Root, int32_t X, int32_t Y, THandle Window) { g_last = Root; }
TMenuItem* LastShown() { return g_last; }

}  // namespace menus
}  // namespace kp
