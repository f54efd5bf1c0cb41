// The editor form as the engine sees it through its seam: the parameter
// values, the size range, the meter graph's width, scale, live state and
// repaint, and the switches; and as the plugin frame sees it: parenting
// into the host's window, its colour and its framework form.
#pragma once
#include <array>
#include <memory>

#include "engine/SynthEditorSeam.h"
#include "editor/SynthForm.h"
#include "editor/SynthParamControl.h"

namespace kp {

class TSynthFormSeam : public TSynthEditorSeam {
 public:
  TSynthFormSeam();
  ~TSynthFormSeam() override;

  void SetPlug(TStdKestroPlug* P) override;
  THandle SetEditorParent(THandle Parent) override;
  uint32_t Color() const override;
  const TComponent* FormComponent() const override { return FForm.get(); }
  TParamControl* ParamControl(int Index) override;
  TEditorSizeRange SizeRange() const override;
  int32_t MeterWidth() const override;
  float MeterInvScale() const override;
  bool MeterLive() const override { return FForm->MeterLive; }
  void InvalidateMeter() override;
  void SetSwitches(bool Mute, bool Ramp) override;

  TSynthEditorForm* Form() const { return FForm.get(); }

 private:
  std::unique_ptr<TSynthEditorForm> FForm;
  // The engine's view of each parameter control.
  std::array<std::unique_ptr<TSynthParamControl>, kNumParams> FControls;
};

// The maker the DLL's entry installs for the engine.
std::unique_ptr<TSynthEditorSeam> MakeSynthFormSeam();

}  // namespace kp
