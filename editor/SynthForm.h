// The plugin's editor window: the Peak and LFO panels of knobs, the shape
// selector, the meter graph on its sheet and the Ramp and Mute switches.
// The form holds almost no logic: its handlers pass values to the host and
// the plugin, copy the switches into the plugin and paint the graph and the
// two tension previews from the plugin's state.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "controls/buttons/MyTransBtn.h"
#include "controls/forms/PluginSupportForm.h"
#include "controls/labels/QuickLabelControls.h"
#include "controls/menus/QuickPopup.h"
#include "controls/menus/QuickCombo.h"
#include "controls/panels/CommonQuickControls2.h"
#include "controls/panels/QuickTabSelector.h"
#include "controls/wheels/QuickValueControls.h"
#include "editor/SynthMeterStrip.h"
#include "engine/ParamTable.h"

namespace kp {

class TTestPlug;

// The glyph of each LFO shape in the glyph font, by shape value.
extern const uint32_t ShapeGlyphs[kNumShapes];

class TSynthEditorForm : public TPluginSupportForm {
 public:
  explicit TSynthEditorForm(TComponent* AOwner);

  // Components, in creation order of the layout.
  TVectorSheet* CommentsSheet = nullptr;
  TQuickPaintBox* MeterVisual = nullptr;
  TVectorPanel* LFOPanel = nullptr;
  TVectorPanel* PeakPanel = nullptr;
  TQuickLabel *QuickLabel39 = nullptr, *QuickLabel38 = nullptr, *QuickLabel40 = nullptr, *QuickLabel41 = nullptr;
  TVectorWheel *PeakBaseLvlWheel = nullptr, *PeakLvlWheel = nullptr, *PeakLogWheel = nullptr,
               *FResOfsWheel = nullptr;
  TQuickPaintBox* PeakLogVis = nullptr;
  TQuickLabel *QuickLabel1 = nullptr, *QuickLabel2 = nullptr, *QuickLabel3 = nullptr, *QuickLabel4 = nullptr;
  TVectorWheel *LFOBaseLvlWheel = nullptr, *LFOLvlWheel = nullptr, *LFOLogWheel = nullptr,
               *LFOSpeedWheel = nullptr;
  TQuickPaintBox* LFOLogVis = nullptr;
  TQuickLabel* QuickLabel5 = nullptr;
  TVectorWheel* LFOPhaseWheel = nullptr;
  TQuickCombo* LFOShapeSelect = nullptr;
  TQuickLabel* QuickLabel6 = nullptr;
  TVectorCheckBox* RampBtn = nullptr;
  TVectorCheckBox* MuteBtn = nullptr;

  // The owning instance (not owned); null until the plugin sets it.
  TTestPlug* Plug() const { return FPlug; }
  void SetPlug(TTestPlug* P) { FPlug = P; }

  // The control of each parameter index (a knob or the shape selector).
  std::array<TControl*, kNumParams> ParamControls{};
  // The value of parameter Index as its control holds it.
  int32_t ParamValue(int Index) const;

  // Whether the plugin records the meter history; read by the tick.
  std::atomic<bool> MeterLive{true};
  // 0: all four traces; 1: the Peak trace only; 2: the LFO trace only.
  int32_t SoloTrace = 0;
  uint32_t TraceColors[4] = {};
  uint32_t GridColor = 0;

  // Handlers.
  void FormCreate(void* Sender);
  void CutoffWheelChange(void* Sender);
  void PeakBaseLvlWheelMouseDown(void* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void PeakLogWheelMouseUp(void* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void MuteBtnClick(void* Sender);
  void RampBtnClick(void* Sender);
  void LFOShapeSelectGetText(void* Sender, int32_t ThisValue, std::u16string& ThisText);
  void LFOShapeSelectOpenWindow(void* Sender, TQuickPopupMenuWindow* Window);
  void MeterVisualPaint(void* Sender);
  void MeterVisualResize(void* Sender);
  void MeterVisualMouseDown(void* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void PeakLogVisPaint(void* Sender);
  // The graph's repaint of every frame: only the readout's corner goes
  // through the paint of the whole tree; the rest is copied from the
  // graph's strip straight to the window where the graph shows whole.
  void PaintMeterNow();

 private:
  TRect MeterReadoutBox();
  void UpdateMeterColors();
  TTestPlug* FPlug = nullptr;
  TMeterStrip FMeterStrip;
};

// Creates the form (hidden, no owner) and runs its creation step. The knob
// menu module is made first so the knobs can name its menu.
TSynthEditorForm* CreateSynthEditorForm();

// The readout's text: three decimals, always with "." ("1.000").
std::u16string FormatReadout(float Value);

}  // namespace kp
