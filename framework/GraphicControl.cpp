/*
 * Paints a windowless control by lending its canvas the device context that arrives in the paint
 * message's WParam.
 */
#include "framework/GraphicControl.h"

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
  try {
    Paint();
  } catch (...) {
    // The context is only borrowed, so the canvas must let go of it even when Paint throws.
    FCanvas->Handle = 0;
    throw;
  }
  FCanvas->Handle = 0;
}

}  // namespace kp
