// A paint root that fills itself with its colour, as the editor's form does:
// the parent of the panels and sheets under test.
#pragma once
#include "controls/base/QuickControls.h"
#include "controls/base/QuickFlags.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

namespace kp {
namespace test {

class TFormRoot : public TQuickCustomControl {
 public:
  explicit TFormRoot(TComponent* Owner) : TQuickCustomControl(Owner) {
    SetQuickFlags(qcPaintRoot | qcSolid);
    ControlStyle |= csAcceptsControls;
  }
  void Paint() override {
    if (TDIB* D = QuickCanvas()->DIB) D->FillRect(Rect(0, 0, Width(), Height()), ColorToOpaquePixel(Color()));
  }
};

}  // namespace test
}  // namespace kp
