// The one context menu shared by every knob and the shape selector of all
// editors in the process: reset to the default, the LFO speed as a musical
// period in steps, and below them the host's own entries for the parameter.
#pragma once
#include "controls/menus/QuickPopup.h"
#include "framework/Form.h"

namespace kp {

class TSynthResModule : public TDataModule {
 public:
  explicit TSynthResModule(TComponent* AOwner);
  ~TSynthResModule() override;

  TQuickPopupMenu* WheelMenu = nullptr;
  TQuickMenuItem* ResetMenu = nullptr;
  TQuickMenuItem* N19 = nullptr;
  TQuickMenuItem* TimeSetMenu = nullptr;
  TQuickMenuItem *N128steps1 = nullptr, *N64steps1 = nullptr, *N32steps1 = nullptr, *N16steps1 = nullptr,
                 *N8steps1 = nullptr, *N4steps1 = nullptr, *N2steps1 = nullptr, *N1step1 = nullptr,
                 *N1step2 = nullptr, *N2steps2 = nullptr;

  // The fixed items above the host's entries.
  static constexpr int32_t kFixedItems = 3;

  void SynthResModuleCreate(void* Sender);
  void WheelMenuPopup(void* Sender);
  void ResetMenuClick(void* Sender);
  void N1step1Click(void* Sender);
  void EditEventsMenuClick(void* Sender);
};

// The process's module, made on first use (before the first editor form).
TSynthResModule& SynthResModule();
// Frees it at library unload; a later use makes a new one.
void FreeSynthResModule();

}  // namespace kp
