#include "framework/CustomControl.h"

#include "base/ScopeGuard.h"

namespace kp {

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  auto* C = new TControlCanvas;
  C->Control = this;
  FCanvas = C;
}

TCustomControl::~TCustomControl() {
  // The window goes first, so no paint message meets a freed canvas.
  DestroyHandle();
  delete FCanvas;
  FCanvas = nullptr;
}

void TCustomControl::PaintWindow(THandle DC) {
  FCanvas->Handle = DC;
  TScopeGuard Done([this] { FCanvas->Handle = 0; });
  Paint();
}

}  // namespace kp
