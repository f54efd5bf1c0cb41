// The ten parameters: the ranges, initial values, reset values and hints of
// the editor's controls, kept here so the engine works without an editor.
#pragma once
#include <cstdint>

namespace kp {

constexpr int kNumParams = 10;
constexpr int kNumControllers = 3;
constexpr int kNumShapes = 5;

enum TParamIndex : int {
  piPeakBase = 0,
  piPeakAmount = 1,
  piPeakTension = 2,
  piPeakDecay = 3,
  piLFOBase = 4,
  piLFOAmount = 5,
  piLFOTension = 6,
  piLFOSpeed = 7,
  piLFOShape = 8,
  piLFOPhase = 9,
};

struct TParamDef {
  const char* ControlName;
  const char* Hint;  // short part "|" long part
  int32_t Min, Max, Initial, Reset;
};

extern const TParamDef ParamDefs[kNumParams];
extern const char* const ShapeNames[kNumShapes];
extern const char* const ControllerNames[kNumControllers];

// The editor form's colour (red 49, green 55, blue 59).
constexpr uint32_t kEditorFormColor = 3880753;
// The meter graph's width in pixels at scale 1.
constexpr int32_t kMeterGraphWidth = 493;
// The editor's smallest and largest size in pixels at scale 1.
constexpr int32_t kEditorMinWidth = 521;
constexpr int32_t kEditorMinHeight = 186;
constexpr int32_t kEditorMaxWidth = 521;
constexpr int32_t kEditorMaxHeight = 582;

}  // namespace kp
