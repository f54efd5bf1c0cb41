// The meter graph's area on the editor: its background and grid, and the
// plugin's recorded history as one span per column for each of the four
// series, newest at the right edge. The full graph (grid at sub-pixel
// places, anti-aliased traces, beat bands, readout) takes its place with
// the editor's controls.
#pragma once
#include <cstdint>

#include "controls/base/QuickControls.h"

namespace kp {

class TTestPlug;

class TSynthMeterArea : public TQuickGraphicControl {
 public:
  explicit TSynthMeterArea(TComponent* AOwner) : TQuickGraphicControl(AOwner) {}
  // The instance whose history is drawn (not owned); nothing is drawn
  // before it is set.
  TTestPlug* Plug = nullptr;
  void Paint() override;
  void Resize() override;
};

// A plain filled area standing in for a panel of knobs or the graph's sheet.
class TSynthPanelArea : public TQuickGraphicControl {
 public:
  explicit TSynthPanelArea(TComponent* AOwner) : TQuickGraphicControl(AOwner) {}
  void Paint() override;
};

}  // namespace kp
