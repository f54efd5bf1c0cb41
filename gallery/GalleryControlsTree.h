// The control tree of the paint root's gallery sheets: overlapping
// windowless and windowed controls at paint alpha 0, 128, 255 and 256, a
// windowed panel at 160 with a child, a control with a shadow outside its
// bounds and a transparent panel. Both the native sheet and the one painted
// in a real window build it here.
#pragma once
#include <cstdint>

#include "controls/base/QuickControls.h"

namespace gallery {

constexpr int32_t kTreeW = 300, kTreeH = 150;  // at 96 PPI

// Builds the tree at 96 PPI under Host (owned by Owner) and scales it to
// Metrics; returns the paint root.
kp::TQuickCustomControl* BuildControlsTree(kp::TComponent* Owner, kp::TWinControl* Host,
                                           kp::TDispMetrics& Metrics);

}  // namespace gallery
