// The toolkit's user settings, read once at its first use.
#pragma once
#include <cstdint>

namespace kp {

struct TToolkitSettings {
  // PPI overrides for ConfigureMetrics; below 96 means: derive it.
  int32_t MainPPI = 0;
  int32_t PopupsPPI = 0;
  int32_t ToolbarsPPI = 0;
  int32_t RoundedPPI = 0;
  int32_t TruePPI = 0;
  // Bit 0: line widths follow the full scale.
  uint32_t PPIFlags = 1;
  int32_t CursorsPPI = 0;
  int32_t SmoothingFactor = 128;
  int32_t FancyAnimations = 2;
  int32_t MenuTransparency = 1;
  // 0: whatever the system reports.
  int32_t InputDeviceType = 0;
  // "High Visibility": non-zero asks for the high-visibility looks.
  int32_t HighVisibility = 0;
};

// Reads them now through the settings platform, defaults for what is absent.
TToolkitSettings ReadToolkitSettings();
// The process's copy, read on first call.
TToolkitSettings& ToolkitSettings();

// The user's high-visibility setting, as read with the others: buttons keep
// their highlight up by their HighVisibility mode, and menus give items
// their captions as hints.
inline bool HighVisibilityOn() { return ToolkitSettings().HighVisibility != 0; }

}  // namespace kp
