// The window system's part of the bordered control's frame: asking for the
// frame to be measured again, shrinking the client area in the size
// message, and painting the frame into the window's own device context.
#pragma once
#include <cstdint>

#include "base/KP_Types.h"
#include "framework/Messages.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {
namespace sys {

void BorderFrameChanged(THandle Window);
// Insets the proposed client rectangle of a WM_NCCALCSIZE by Inset pixels
// on every side; true when the message was handled.
bool BorderCalcSize(TMessage& M, int32_t Inset);
// Draws the frame of Style in the window rectangle, the client area left
// out (and, with an update region in M, only what of it lies outside the
// client area).
void BorderPaint(THandle Window, TMessage& M, uint8_t Style, const TShadeRec& Shade);

}  // namespace sys
}  // namespace kp
