// What the toolkit's start-up reads from the system: the user's settings
// (32-bit values under the user's "Software\Corvanti\Shared\General" key),
// the raw pixels per inch of the first monitor, and the screen's logical
// PPI and desktop height. QuickSettings_win.cpp reads the registry and the
// monitor; QuickSettings_native.cpp has no settings and a 96 PPI screen.
// Tests install their own.
#pragma once
#include <cstdint>

namespace kp {

class TQuickSettingsPlatform {
 public:
  virtual ~TQuickSettingsPlatform() = default;
  // The named value, when the key holds a 32-bit value of that name.
  virtual bool ReadSetting(const char16_t* Name, int32_t& Value) = 0;
  // Raw PPI of the first monitor as (X + Y) / 2; 0 when the system cannot say.
  virtual int32_t MonitorRawPPI() = 0;
  virtual int32_t ScreenPPI() = 0;
  virtual int32_t DesktopHeight() = 0;
};

// The platform in use: the system's own unless a test replaced it.
TQuickSettingsPlatform& QuickSettingsPlatform();
// Replaces it (tests); nullptr restores the system's.
void SetQuickSettingsPlatform(TQuickSettingsPlatform* Replacement);
// The system's own implementation.
TQuickSettingsPlatform& SystemQuickSettingsPlatform();

}  // namespace kp
