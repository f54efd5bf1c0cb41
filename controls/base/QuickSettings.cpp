/*
 * Fills a settings record by asking the active platform for each named value, and keeps one such
 * record for the whole process. Replacing the platform affects later reads, but not a process copy
 * that has already been filled.
 */
#include "controls/base/QuickSettings.h"

#include <algorithm>

#include "controls/base/QuickSettingsPlatform.h"

namespace kp {

namespace {
TQuickSettingsPlatform* gReplacement = nullptr;
}

TQuickSettingsPlatform& QuickSettingsPlatform() { return gReplacement ? *gReplacement : SystemQuickSettingsPlatform(); }
void SetQuickSettingsPlatform(TQuickSettingsPlatform* Replacement) { gReplacement = Replacement; }

TToolkitSettings ReadToolkitSettings() {
  TToolkitSettings S;
  TQuickSettingsPlatform& P = QuickSettingsPlatform();
  auto Read = [&P](const char16_t* Name, int32_t& Field) {
    int32_t V;
    // V holds nothing until ReadSetting succeeds, so a failed read must leave Field at its
    // default.
    if (P.ReadSetting(Name, V)) Field = V;
  };
  Read(u"Main PPI", S.MainPPI);
  Read(u"Popups PPI", S.PopupsPPI);
  Read(u"Toolbars PPI", S.ToolbarsPPI);
  Read(u"Rounded PPI", S.RoundedPPI);
  Read(u"True PPI", S.TruePPI);
  // Read binds to an int32_t, so the unsigned flags travel through a signed copy and come back bit
  // for bit.
  int32_t Flags = static_cast<int32_t>(S.PPIFlags);
  Read(u"PPI flags", Flags);
  S.PPIFlags = static_cast<uint32_t>(Flags);
  Read(u"Cursors PPI", S.CursorsPPI);
  Read(u"Smoothing factor", S.SmoothingFactor);
  Read(u"Fancy animations", S.FancyAnimations);
  Read(u"Menu transparency", S.MenuTransparency);
  Read(u"Input device type", S.InputDeviceType);
  Read(u"High Visibility", S.HighVisibility);
  return S;
}

TToolkitSettings& ToolkitSettings() {
  static TToolkitSettings S = ReadToolkitSettings();
  return S;
}

}  // namespace kp
