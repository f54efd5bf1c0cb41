// A windowed control that paints its own content through its canvas.
#pragma once
#include "framework/WinControl.h"

namespace kp {

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TControlCanvas* Canvas() const { return static_cast<TControlCanvas*>(FCanvas); }
  void PaintWindow(THandle DC) override;
};

}  // namespace kp
