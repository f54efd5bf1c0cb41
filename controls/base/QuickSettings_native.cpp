// Natively there is no registry and no monitor: no settings, a 96 PPI
// screen as the framework's window seam reports it.
#include "controls/base/QuickSettingsPlatform.h"
#include "framework/WindowPlatform.h"

namespace kp {

namespace {
class TNativeSettings : public TQuickSettingsPlatform {
 public:
  bool ReadSetting(const char16_t* Name, int32_t& Value) override { return false; }
  int32_t MonitorRawPPI() override { return 0; }
  int32_t ScreenPPI() override { return sys::ScreenPixelsPerInch(); }
  int32_t DesktopHeight() override { return sys::DesktopHeight(); }
};
}  // namespace

TQuickSettingsPlatform& SystemQuickSettingsPlatform() {
  static TNativeSettings P;
  return P;
}

}  // namespace kp
