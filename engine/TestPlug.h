// The peak controller: ten parameters, their derived values, the host's
// requests and naming queries, the saved state, the tick that produces the
// three controllers, the audio path and the meter history.
#pragma once
#include <cstdint>
#include <memory>

#include "base/KPMath.h"
#include "engine/ParamTable.h"
#include "engine/SharedValue.h"
#include "engine/SynthEditorSeam.h"
#include "engine/THMinMax.h"
#include "plugin/KP_PlugClass.h"

namespace kp {

// Section scales: 0.4 and 0.2 of the controller range.
constexpr float kSectionScale[2] = {26214.4f, 13107.2f};
constexpr int32_t kRampStep = 8192;
constexpr int32_t kControllerMax = 65536;

class TTestPlug : public TStdKestroPlug {
 public:
  TTestPlug(int32_t Tag, TKestroPlugHost* AHost);
  ~TTestPlug();

  static const TStdPlugOps& TestOps();

  // Host operations.
  intptr HandleRequest(int32_t ID, intptr Index, intptr Value);
  void ExchangeState(KPStream* Stream, bool Save);
  void QueryName(int32_t Section, int32_t Index, int32_t Value, char* Name);
  int32_t ProcessParam(int32_t Index, int32_t Value, int32_t Flags);
  void RenderEffect(const float* Source, float* Dest, int32_t Length);
  void Tick();

  // Internal operations.
  void UpdateSection(int ParamIndex, int Section);
  void UpdateDecay();
  void UpdateLFOSpeed();
  void UpdatePhaseFromPosition();
  void SendController(int Index, int32_t Value);
  static float ApplyTension(float q, int32_t Sign, float Coef);
  // The same curve with ln(Coef + 1) already taken (the tick's form).
  static float ApplyTensionLn(float q, int32_t Sign, float Coef, Extended LnCoef1);
  void RecordTick(float Peak);
  void ResizeHistory();
  void DoEditorIdle();

  TSynthEditorSeam* Editor() const { return static_cast<TSynthEditorSeam*>(EditorForm()); }

  // Parameters and derived values. The single 32-bit values read by the tick
  // are shared without a lock; a section's four values change only under the
  // host's Lock.
  TShared<int32_t> Params[kNumParams];
  TShared<float> PeakLevel = 0.0f;
  TShared<float> DecayPerTick = 0.0f;
  TShared<uint32_t> LFOPhase = 0u;
  TShared<uint32_t> LFOIncrement = 1000u;
  TShared<const float*> LFOTable = nullptr;
  float Amount[2] = {0, 0};
  float TensionCoef[2] = {0, 0};
  int32_t TensionSign[2] = {0, 0};
  // ln(TensionCoef + 1) in extended precision, kept with the section so the
  // tick takes no logarithm.
  Extended LnTension[2] = {0, 0};
  int32_t AmountInt[2] = {0, 0};
  int32_t PPQ = 96;
  int32_t LastOut[kNumControllers] = {0, 0, 0};
  // The two switches hold their saved byte: 0 is off, anything else on.
  TShared<uint8_t> Mute = uint8_t(1);
  TShared<uint8_t> Ramp = uint8_t(0);
  TShared<bool> EditorHidden = true;
  bool FollowPosition = false;
  TShared<bool> MeterSuspended = false;
  TShared<bool> MeterDirty = false;

  // Meter history: a ring of HistoryLength records.
  std::unique_ptr<THMinMax[]> History;
  int32_t HistoryPos = 0;
  int32_t TickCountdown = 1;
  int32_t TicksPerEntry = 1;
  int32_t HistoryLength = 0;
  // Counts the ring's advances, so that a view scrolling with the ring can
  // tell how far it moved since it last looked.
  TShared<uint32_t> HistoryAdvances = 0u;
  float SumLevel = 0;

 private:
  // The ring replaced by the latest re-layout, kept one generation so a paint
  // still reading it on another thread never touches freed memory.
  std::unique_ptr<THMinMax[]> FRetiredHistory;
};

}  // namespace kp
