// Paint entry points shared by the control classes and the paint tree.
#pragma once
#include "framework/Messages.h"

namespace kp {

class TQuickGraphicControl;

// WM_PAINT of a windowless toolkit control painted on its own (the classic
// path of its parent): a DC in WParam and maybe a DIB in LParam.
void PaintGraphicControl(TQuickGraphicControl* C, TMessage& Message);

}  // namespace kp
