/*
 * Holds the derived display metrics in one static set, filled on first use. The accessors go
 * through Started, which runs RestartMetrics once; that reads the monitor and the settings and
 * hands them to ConfigureMetrics. Both of these write through Raw, so a ConfigureMetrics call made
 * before the first accessor is overwritten when start-up runs. The set is updated in place, so
 * references already handed out see new values.
 */
#include "controls/base/QuickMetrics.h"

#include <algorithm>

#include "controls/base/QuickSettings.h"
#include "controls/base/QuickSettingsPlatform.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {

struct TMetricsSet {
  TDispMetrics Main, Popup, Toolbar, Rounded;
  int32_t MonitorPPI = 0;
};

TMetricsSet& Raw() {
  static TMetricsSet S;
  return S;
}

TMetricsSet& Started() {
  static bool Once = false;
  if (!Once) {
    // Set before the call, so an accessor used during start-up gets the raw set instead of
    // starting again.
    Once = true;
    RestartMetrics();
  }
  return Raw();
}

}  // namespace

TDispMetrics& DefaultMetrics() {
  static TDispMetrics M;
  return M;
}

TDispMetrics& MainMetrics() { return Started().Main; }
TDispMetrics& PopupMetrics() { return Started().Popup; }
TDispMetrics& ToolbarMetrics() { return Started().Toolbar; }
TDispMetrics& RoundedMetrics() { return Started().Rounded; }
int32_t MonitorPPI() { return Started().MonitorPPI; }

void ConfigureMetrics(int32_t Main, int32_t Popups, int32_t Toolbars, int32_t Rounded, int32_t True) {
  TMetricsSet& S = Raw();
  TQuickSettingsPlatform& P = QuickSettingsPlatform();
  int32_t main = Main >= 96 ? Main : std::max(96, P.ScreenPPI());
  int32_t popups = Popups >= 96 ? Popups : main;
  int32_t toolbars = Toolbars >= 96 ? Toolbars : main;
  // A scaled desktop keeps at least 512 logical pixels of height.
  int32_t Limit = P.DesktopHeight() * 96 / 512;
  // A desktop 1080 pixels high gives a limit of 202, so a main PPI of 288 drops to 202.
  if (Limit < main || Limit < popups || Limit < toolbars) {
    main = std::min(main, Limit);
    popups = std::min(popups, Limit);
    toolbars = std::min(toolbars, Limit);
  }
  int32_t rounded = Rounded >= 96 ? Rounded : main;
  // Rounds to the nearest multiple, halves upward: 143 gives 96, 144 gives 192.
  rounded = (rounded + 48) / 96 * 96;
  int32_t truePPI = True >= 96 ? True : (S.MonitorPPI != 0 ? S.MonitorPPI : main);
  S.Main.SetPPI(main, truePPI);
  S.Popup.SetPPI(popups, truePPI);
  S.Toolbar.SetPPI(toolbars, truePPI);
  S.Rounded.SetPPI(rounded, truePPI);
  FreeScratchDIBs();
}

void RestartMetrics() {
  TMetricsSet& S = Raw();
  S.MonitorPPI = QuickSettingsPlatform().MonitorRawPPI();
  TToolkitSettings Settings = ReadToolkitSettings();
  ToolkitSettings() = Settings;
  // Must precede ConfigureMetrics, whose SetPPI calls derive the line widths.
  TDispMetrics::PPIFlags = Settings.PPIFlags;
  ConfigureMetrics(Settings.MainPPI, Settings.PopupsPPI, Settings.ToolbarsPPI, Settings.RoundedPPI,
                   Settings.TruePPI);
}

}  // namespace kp
