// No menus are shown without a window system; the last request is kept.
#include "framework/MenusPlatform.h"

namespace kp {
namespace sys {

namespace {
TMenuItem* g_last = nullptr;
}

THandle CreatePopupListWindow() { return 1; }
void DestroyPopupListWindow(THandle Window) {}
void PostMenuCommand(THandle, uint32_t Command) { PopupList().DispatchCommand(Command); }
void PostPopupListCall(THandle, uint32_t Id) { PopupList().RunCall(Id); }
void TrackPopupMenuTree(TMenuItem* Root, int32_t X, int32_t Y, THandle Window) { g_last = Root; }
TMenuItem* LastShownMenuTree() { return g_last; }

}  // namespace sys
}  // namespace kp
