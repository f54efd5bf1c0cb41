// The editor's fixed layout values at 96 PPI: the form's size and colour and
// the places of the areas the form is built from.
#pragma once
#include <cstdint>

#include "framework/GraphicsTypes.h"

namespace kp {

constexpr int32_t kSynthFormWidth = 521;
constexpr int32_t kSynthFormHeight = 209;
constexpr TColor kSynthFormColor = 3880753;    // RGB 49, 55, 59
constexpr TColor kSynthPanelColor = 4209718;   // RGB 54, 60, 64: panels and the graph's sheet
constexpr TColor kMeterLiveColor = 5262914;    // RGB 66, 78, 80
constexpr TColor kMeterFrozenColor = 5196613;  // RGB 69, 75, 79

}  // namespace kp

namespace kp {

// The graph's and the previews' colour before the form sets its own.
constexpr TColor kMeterBoxColor = 3354409;

}  // namespace kp
