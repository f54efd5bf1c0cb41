/*
 * Connects the editor's controls to the plugin instance. When the form is created, the knobs and
 * the shape selector are collected by their Tag, which is the parameter index; later a changed
 * control passes its value on under that same Tag. FPlug stays null until SetPlug, so the handlers
 * that reach the plugin test it first. Pressing a knob narrows the graph to one trace until
 * release, and clicking the graph toggles MeterLive.
 */
#include "editor/SynthForm.h"

#include <cmath>
#include <iterator>

#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "editor/SynthRes.h"
#include "engine/TestPlug.h"
#include "plugin/KP_PlugParams.h"

namespace kp {

const uint32_t ShapeGlyphs[kNumShapes] = {0xF063, 0xF064, 0xF065, 0xF410, 0xF0C2};

namespace {

int32_t ValueOf(const TControl* C) {
  if (auto* S = dynamic_cast<const TCustomSelector*>(C)) return S->Value();
  if (auto* Q = dynamic_cast<const TQuickCombo*>(C)) return Q->Value();
  return 0;
}

}  // namespace

int32_t TSynthEditorForm::ParamValue(int Index) const {
  return Index >= 0 && Index < kNumParams && ParamControls[Index] ? ValueOf(ParamControls[Index]) : 0;
}

void TSynthEditorForm::FormCreate(void*) {
  // Only direct children of the two panels are looked at. The class test matters as much as the
  // Tag: labels carry Tag 0 and each preview repeats its knob's Tag, so without it they would
  // replace the knobs in ParamControls.
  for (TWinControl* P : {static_cast<TWinControl*>(PeakPanel), static_cast<TWinControl*>(LFOPanel)})
    for (int32_t i = 0; i < P->ControlCount(); ++i) {
      TControl* C = P->Controls(i);
      const bool Selector = dynamic_cast<TCustomSelector*>(C) || dynamic_cast<TQuickCombo*>(C);
      if (Selector && C->Tag >= 0 && C->Tag < kNumParams) ParamControls[static_cast<size_t>(C->Tag)] = C;
    }
  MeterLive = true;
  UpdateMeterColors();
  // The layout is at 96 PPI; the toolkit rescales the whole tree to the
  // editor display metrics, the captions' and switches' own fonts with it.
  ScaleToMetrics(this, MainMetrics());
}

void TSynthEditorForm::CutoffWheelChange(void* Sender) {
  auto* C = static_cast<TControl*>(Sender);
  const int32_t Index = static_cast<int32_t>(C->Tag);
  const int32_t V = ValueOf(C);
  if (!FPlug) return;
  // The host first (automation, linked controls), then the plugin, which
  // stores the value and shows its text as a hint.
  FPlug->HostParamChanged(Index, V);
  FPlug->ProcessParam(Index, V, ppStore | ppShowHint);
}

void TSynthEditorForm::PeakBaseLvlWheelMouseDown(void* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  SoloTrace = static_cast<TControl*>(Sender)->Tag < piLFOBase ? 1 : 2;
  MeterVisual->Invalidate();
}

void TSynthEditorForm::PeakLogWheelMouseUp(void*, TMouseButton, TShiftState, int32_t, int32_t) {
  SoloTrace = 0;
  MeterVisual->Invalidate();
}

void TSynthEditorForm::MuteBtnClick(void*) {
  if (FPlug) FPlug->Mute = MuteBtn->Checked();
}

void TSynthEditorForm::RampBtnClick(void*) {
  if (FPlug) FPlug->Ramp = RampBtn->Checked();
}

void TSynthEditorForm::LFOShapeSelectGetText(void*, int32_t ThisValue, std::u16string& ThisText) {
  // A value outside the table leaves ThisText as the caller passed it.
  if (ThisValue >= 0 && ThisValue < kNumShapes) ThisText = std::u16string(1, static_cast<char16_t>(ShapeGlyphs[ThisValue]));
}

void TSynthEditorForm::LFOShapeSelectOpenWindow(void*, TQuickPopupMenuWindow* Window) {
  TMenuItem* Parent = Window ? Window->ParentItem() : nullptr;
  if (!Parent) return;
  for (int32_t i = 0; i < Parent->Count() && i < kNumShapes; ++i) {
    TMenuItem* It = Parent->Items(i);
    // The glyph goes into the high 16 bits and the low 16 keep the item's own image index: glyph
    // 0xF063 with index 5 gives 0xF0630005. Opening the menu again yields the same number, since
    // the old high half is masked off.
    It->ImageIndex = static_cast<int32_t>((ShapeGlyphs[i] << 16) | (static_cast<uint32_t>(It->ImageIndex) & 0xFFFF));
  }
}

void TSynthEditorForm::MeterVisualResize(void*) {
  // During construction and alignment no instance is there yet.
  if (FPlug) FPlug->ResizeHistory();
}

void TSynthEditorForm::MeterVisualMouseDown(void*, TMouseButton, TShiftState, int32_t, int32_t) {
  MeterLive = !MeterLive;
  UpdateMeterColors();
}

// Rounds to whole thousandths first, then splits: 12.0467 becomes 12047, so "12" and the digits 0,
// 4, 7 give "12.047". NaN and infinities read as "0.000".
std::u16string FormatReadout(float Value) {
  // Integer arithmetic: the text never depends on the user's locale.
  double v = static_cast<double>(Value);
  if (!std::isfinite(v)) v = 0;
  const bool Neg = v < 0;
  const long long m = std::llround(std::fabs(v) * 1000.0);
  const std::string Digits = std::to_string(m / 1000);
  const long long f = m % 1000;
  // The sign depends on the rounded value, so -0.0004 shows as "0.000" without a minus.
  std::u16string s = Neg && m != 0 ? u"-" : u"";
  for (char c : Digits) s += static_cast<char16_t>(c);
  s += u'.';
  s += static_cast<char16_t>(u'0' + f / 100);
  s += static_cast<char16_t>(u'0' + f / 10 % 10);
  s += static_cast<char16_t>(u'0' + f % 10);
  return s;
}

TSynthEditorForm* CreateSynthEditorForm() {
  SynthResModule();
  return CreateForm<TSynthEditorForm>(nullptr);
}

}  // namespace kp
