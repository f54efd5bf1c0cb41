// The plugin's editor window: a borderless form the host embeds, at its
// layout size and colour, scaled to the editor display metrics when it is
// created. For now it shows the panels as plain areas and the meter graph
// area with the recorded history; the knobs, labels, switches and the full
// graph take their places in the same form, so the hosting around it (the
// seam, the plugin frame, the host) stays as it is.
#pragma once
#include <atomic>

#include "controls/forms/PluginSupportForm.h"
#include "editor/SynthMeterArea.h"

namespace kp {

class TTestPlug;

class TSynthEditorForm : public TPluginSupportForm {
 public:
  explicit TSynthEditorForm(TComponent* AOwner);

  // The owning instance (not owned); null until the plugin sets it.
  TTestPlug* Plug() const { return FPlug; }
  void SetPlug(TTestPlug* P);

  TSynthPanelArea* PeakPanel = nullptr;
  TSynthPanelArea* LFOPanel = nullptr;
  TSynthPanelArea* CommentsSheet = nullptr;
  TSynthMeterArea* MeterVisual = nullptr;

  // Whether the plugin records the meter history; read by the tick.
  std::atomic<bool> MeterLive{true};
  // The switches' states as the plugin last set them.
  bool MuteChecked = false;
  bool RampChecked = false;

  void FormCreate(void* Sender);

 private:
  TTestPlug* FPlug = nullptr;
};

// Creates the form (hidden, no owner) and runs its creation step.
TSynthEditorForm* CreateSynthEditorForm();

}  // namespace kp
