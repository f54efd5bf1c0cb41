// A control without a window that paints itself through its own canvas
// when its parent paints.
#pragma once
#include <memory>

#include "framework/Control.h"

namespace kp {

class TGraphicControl : public TControl {
  KP_MESSAGES();

 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  TControlCanvas* Canvas() const { return static_cast<TControlCanvas*>(FCanvas); }

 protected:
  void WMPaint(TMessage& M);
};

}  // namespace kp
