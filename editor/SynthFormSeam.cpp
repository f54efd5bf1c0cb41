#include "editor/SynthFormSeam.h"

#include "controls/base/QuickControlCanvas.h"
#include "engine/TestPlug.h"

namespace kp {

TSynthFormSeam::TSynthFormSeam() : FForm(CreateSynthEditorForm()) {
  for (int i = 0; i < kNumParams; ++i)
    if (TControl* C = FForm->ParamControls[static_cast<size_t>(i)]) FControls[i] = std::make_unique<TSynthParamControl>(C);
}

TSynthFormSeam::~TSynthFormSeam() = default;

void TSynthFormSeam::SetPlug(TStdKestroPlug* P) {
  TSynthEditorSeam::SetPlug(P);
  FForm->SetPlug(static_cast<TTestPlug*>(P));
}

THandle TSynthFormSeam::SetEditorParent(THandle Parent) {
  kp::SetEditorParent(FForm.get(), Parent);
  return FForm->Handle();
}

uint32_t TSynthFormSeam::Color() const { return FForm->Color(); }

TParamControl* TSynthFormSeam::ParamControl(int Index) {
  return Index >= 0 && Index < kNumParams ? FControls[Index].get() : nullptr;
}

TEditorSizeRange TSynthFormSeam::SizeRange() const {
  const TDispMetrics& M = MetricsOf(FForm.get());
  return {M.ScaleRound(kEditorMinWidth), M.ScaleRound(kEditorMinHeight), M.ScaleRound(kEditorMaxWidth),
          M.ScaleRound(kEditorMaxHeight)};
}

int32_t TSynthFormSeam::MeterWidth() const { return FForm->MeterVisual->Width(); }

float TSynthFormSeam::MeterInvScale() const { return MetricsOf(FForm->MeterVisual).InvScale; }

// Painted now, from the clock's step, straight to the window: a repaint
// request left for the message loop costs a round of the queue, its hooks
// and a paint session per frame.
void TSynthFormSeam::InvalidateMeter() { FForm->PaintMeterNow(); }

void TSynthFormSeam::SetSwitches(bool Mute, bool Ramp) {
  FForm->MuteBtn->SetChecked(Mute);
  FForm->RampBtn->SetChecked(Ramp);
}

std::unique_ptr<TSynthEditorSeam> MakeSynthFormSeam() { return std::make_unique<TSynthFormSeam>(); }

}  // namespace kp
