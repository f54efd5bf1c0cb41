// The process's display metrics: DefaultMetrics (always 96 PPI; every new
// toolkit canvas starts with it), MainMetrics (editors and main windows),
// PopupMetrics (popups), ToolbarMetrics and RoundedMetrics (a whole multiple
// of 96). The first call of any of them but DefaultMetrics runs the
// toolkit's start-up: the monitor's PPI, the user's settings, then
// ConfigureMetrics with the PPI settings as read.
#pragma once
#include <cstdint>

#include "controls/base/QuickDispMetrics.h"

namespace kp {

TDispMetrics& DefaultMetrics();
TDispMetrics& MainMetrics();
TDispMetrics& PopupMetrics();
TDispMetrics& ToolbarMetrics();
TDispMetrics& RoundedMetrics();
// Raw PPI of the first monitor (0 when unknown), set at start-up.
int32_t MonitorPPI();

// Configures the four derived metrics; an argument below 96 is derived: main
// from the screen, popups and toolbars from main, rounded from main rounded
// to a multiple of 96, true from the monitor or main. The desktop height
// limits main, popups and toolbars so that 512 logical pixels fit. Frees the
// pooled scratch surfaces, whose sizes no longer fit.
void ConfigureMetrics(int32_t Main, int32_t Popups, int32_t Toolbars, int32_t Rounded, int32_t True);

// Runs the start-up again (tests that change the settings platform).
void RestartMetrics();

}  // namespace kp
