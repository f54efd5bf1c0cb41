/*
 * Connects controls to their toolkit canvas and supplies fallbacks where there is none.
 * QuickCanvasOf makes the checked cast that the flag and metrics lookups build on.
 */
#include "controls/base/QuickControlCanvas.h"

#include "controls/base/QuickControls.h"
#include "controls/base/QuickMetrics.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

// Points at the shared default record rather than a copy, so a change to that record shows in this
// canvas too.
TQuickControlCanvasEx::TQuickControlCanvasEx() : Metrics(&DefaultMetrics()) {}

TQuickPaintList& TQuickControlCanvasEx::PaintList() {
  if (!FPaintList) FPaintList = std::make_unique<TQuickPaintList>();
  return *FPaintList;
}

void TQuickControlCanvasEx::FillRect(const TRect& R, TColor Color) {
  if (DIB) DIB->FillRect(R, ColorToOpaquePixel(static_cast<uint32_t>(ColorToRGB(Color))), 256);
}

void TQuickControlCanvasEx::Bind(TControl* AControl, uint32_t Flags) {
  Control = AControl;
  QuickFlags = Flags;
}

TQuickControlCanvasEx* QuickCanvasOf(const TControl* C) {
  return C ? dynamic_cast<TQuickControlCanvasEx*>(C->FCanvas) : nullptr;
}

uint32_t QuickFlagsOf(const TControl* C) {
  // The canvas mirror is kept equal to the word by every SetQuickFlags.
  if (TQuickControlCanvasEx* Cv = QuickCanvasOf(C)) return Cv->QuickFlags;
  // Reached by a windowed control without a toolkit canvas, whose own field is then the source.
  if (auto* W = dynamic_cast<const TQuickWinControl*>(C)) return W->QuickFlags();
  return 0;
}

TDispMetrics& MetricsOf(const TControl* C) {
  TQuickControlCanvasEx* Cv = QuickCanvasOf(C);
  return Cv ? *Cv->Metrics : DefaultMetrics();
}

}  // namespace kp
