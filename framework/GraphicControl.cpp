#include "framework/GraphicControl.h"

#include "base/ScopeGuard.h"

namespace kp {

KP_BEGIN_MESSAGES(TGraphicControl, TControl)
KP_MESSAGE(WM_PAINT, WMPaint)
KP_END_MESSAGES(TGraphicControl, TControl)

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  auto* C = new TControlCanvas;
  C->Control = this;
  FCanvas = C;
}

TGraphicControl::~TGraphicControl() {
  delete FCanvas;
  FCanvas = nullptr;
}

void TGraphicControl::WMPaint(TMessage& M) {
  if (!M.WParam || IsDestroying()) return;
  FCanvas->Handle = static_cast<THandle>(M.WParam);
  TScopeGuard Done([this] { FCanvas->Handle = 0; });
  Paint();
}

}  // namespace kp
