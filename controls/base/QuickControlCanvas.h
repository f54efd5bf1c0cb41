// The canvas every toolkit control owns: the surface being painted (only
// during a paint), the paint list of a windowed control, a mirror of the
// control's option word and the display metrics the control paints at.
#pragma once
#include <cstdint>
#include <memory>

#include "controls/base/QuickDispMetrics.h"
#include "controls/base/QuickPaintList.h"
#include "framework/Control.h"

namespace kp {

class TDIB;

class TQuickControlCanvasEx : public TControlCanvas {
 public:
  TQuickControlCanvasEx();
  // The surface being painted into; null outside a paint.
  TDIB* DIB = nullptr;
  uint32_t QuickFlags = 0;
  TDispMetrics* Metrics;
  // Bit 0 is set while a qcPaintOverChildren control paints its front pass.
  uint8_t FrontPass = 0;

  bool HasPaintList() const { return FPaintList != nullptr; }
  // Created on first request.
  TQuickPaintList& PaintList();
  void FreePaintList() { FPaintList.reset(); }
  // Fills R (the control's coordinates) of the surface with an opaque colour
  // (a TColor, red first); nothing outside a paint.
  void FillRect(const TRect& R, TColor Color);
  // Binds the canvas to a control and copies its option word.
  void Bind(TControl* AControl, uint32_t Flags);

 private:
  std::unique_ptr<TQuickPaintList> FPaintList;
};

// The toolkit canvas of C, or null for a control that has none.
TQuickControlCanvasEx* QuickCanvasOf(const TControl* C);
// C's option word: its own field, or its canvas mirror, or 0.
uint32_t QuickFlagsOf(const TControl* C);
// The metrics C paints at (DefaultMetrics without a toolkit canvas).
TDispMetrics& MetricsOf(const TControl* C);

}  // namespace kp
