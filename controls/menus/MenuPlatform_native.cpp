// In memory there is no message loop: a menu stays open after Popup returns
// and tests drive it by direct calls. Composition counts as off and the
// work area is a 1280 x 1024 screen.
#include "controls/menus/MenuPlatform.h"

namespace kp {
namespace menuplatform {

void RunModalLoop(TQuickPopupMenu&) {}
int32_t CompositionState() { return 0; }
TRect WorkArea(TPoint) { return Rect(0, 0, 1280, 1024); }
uint32_t MenuWindowExStyle() { return 0; }

}  // namespace menuplatform
}  // namespace kp
