// The editor stand-in used until the toolkit editor exists: it holds the
// parameter table's controls and a meter graph of the layout's width, shows
// nothing and never has a window.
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
  int32_t MeterWidth() const override { return FMeterWidth; }
  const TDispMetrics& MeterMetrics() const override { return FMetrics; }
  const TDispMetrics& Metrics() const override { return FMetrics; }
  bool MeterLive() const override { return Live; }
  void InvalidateMeter() override { ++Invalidations; }
  void SetSwitches(bool AMute, bool ARamp) override {
    MuteChecked = AMute;
    RampChecked = ARamp;
  }

  // Test and host-tool knobs: a frozen graph, a resized graph, a scaled display.
  bool Live = true;
  int32_t FMeterWidth = kMeterGraphWidth;
  TDispMetrics FMetrics;
  int Invalidations = 0;
  bool MuteChecked = false;
  bool RampChecked = false;

 private:
  std::array<std::unique_ptr<THeadlessControl>, kNumParams> FControls;
};

}  // namespace kp
