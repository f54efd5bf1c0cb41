// Outlines of the forms of the toolkit's other windows (the popup windows
// derive from TChildVectorForm): enough state for them to be built on.
#pragma once
#include "base/KPMath.h"
#include "controls/base/QuickBackOpacity.h"
#include "controls/forms/CustomWPForm.h"

namespace kp {

class TUnpaintedWPForm : public TCustomWPForm {
 public:
  using TCustomWPForm::TCustomWPForm;
  uint32_t UnpaintedFlags = 1;
};

class TVectorForm : public TUnpaintedWPForm {
 public:
  explicit TVectorForm(TComponent* AOwner) : TUnpaintedWPForm(AOwner) {
    PixelsPerInch = 96;
    Scaled = false;
    Touch.InteractiveGestures = 0;
  }
  float Opacity = 1.0f;
  // Controls on the form see its background at the form's opacity.
  void WndProc(TMessage& M) override {
    if (M.Msg == CM_QUICKBACKOPACITY) {
      M.Result = std::clamp(Round(Opacity * 256), 0, 256) + 1;
      return;
    }
    TUnpaintedWPForm::WndProc(M);
  }

 protected:
  void CreateParams(TCreateParams& Params) override {
    TUnpaintedWPForm::CreateParams(Params);
    Params.RedrawOnResize = true;
    Params.NoClassCursor = true;
  }
};

// A vector form living inside another window, reachable by tab.
class TChildVectorForm : public TVectorForm {
 public:
  explicit TChildVectorForm(TComponent* AOwner) : TVectorForm(AOwner) { TabStop = true; }
};

}  // namespace kp
