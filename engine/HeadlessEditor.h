// The editor an instance gets when no toolkit editor is installed (the
// engine's own tests, tools that run headless; see EditorFactory.h): it
// holds the parameter table's controls and a meter graph of the layout's
// width, shows nothing and never has a window.
#pragma once
#include <array>
#include <memory>

#include "engine/ParamTable.h"
#include "engine/SynthEditorSeam.h"

namespace kp {

class THeadlessControl : public TParamControl {
 public:
  explicit THeadlessControl(const TParamDef& ADef) : Def(ADef), FValue(ADef.Initial) {}
  int32_t Min() const override { return Def.Min; }
  int32_t Max() const override { return Def.Max; }
  int32_t Value() const override { return FValue; }
  void SetValueEx(int32_t V, bool Notify) override;
  std::u16string Hint() const override;
  const TParamDef& Def;

 private:
  int32_t FValue;
};

class THeadlessEditor : public TSynthEditorSeam {
 public:
  THeadlessEditor();
  THandle SetEditorParent(THandle Parent) override { return 0; }
  uint32_t Color() const override { return kEditorFormColor; }
  TParamControl* ParamControl(int Index) override;
  TEditorSizeRange SizeRange() const override;
  int32_t MeterWidth() const override { return FMeterWidth; }
  float MeterInvScale() const override { return FInvScale; }
  bool MeterLive() const override { return Live; }
  void InvalidateMeter() override { ++Invalidations; }
  void SetSwitches(bool AMute, bool ARamp) override {
    MuteChecked = AMute;
    RampChecked = ARamp;
  }

  // A display scale as the toolkit snaps it (1, 1.25, ... 2, 2.5, ...); the
  // sizes and the meter's inverse scale follow it as the real editor's do.
  void SetScale(float AScale);
  float Scale() const { return FScale; }

  // Test and host-tool knobs: a frozen graph, a resized graph.
  bool Live = true;
  int32_t FMeterWidth = kMeterGraphWidth;
  int Invalidations = 0;
  bool MuteChecked = false;
  bool RampChecked = false;

 private:
  float FScale = 1;
  float FInvScale = 1;
  std::array<std::unique_ptr<THeadlessControl>, kNumParams> FControls;
};

}  // namespace kp
