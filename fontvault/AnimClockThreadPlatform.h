// The platform seam of the animation clock: which clock a thread gets and
// what drives it. Windows: a timer on a message-only window of that thread
// (AnimClockThread_win.cpp); elsewhere a clock on the steady clock that only
// its owner ticks (AnimClockThread_native.cpp).
#pragma once
#include "fontvault/QuickFontVaultAPI.h"

namespace qfv {
namespace sys {

// The clock of the calling thread, made on first call.
QFV_AnimClock* ThreadAnimClock();

}  // namespace sys
}  // namespace qfv
