// One painter per check style, chosen through a table.
#pragma once
#include "controls/buttons/VectorCheckBox.h"
#include "controls/base/QuickDispMetrics.h"

namespace kp {

class TDIB;

struct TLedPaint {
  TDIB& D;
  TRect R;            // the lamp's square
  TLedColors C;
  uint32_t Ring;      // the ring colour (ExtraColor), or clNone
  const TDispMetrics& M;
};

using TLedPainter = void (*)(TLedPaint& P);
// The painter of Style; null beyond the last style.
TLedPainter LedPainter(uint8_t Style);

}  // namespace kp
