/*
 * Gives a windowed control its canvas and sends its painting two ways: WM_PAINT goes to
 * PaintControlTree, while PaintWindow binds the canvas to a given DC around Paint. The option word
 * is held in FQuickFlags and mirrored in the canvas, so changes go through SetQuickFlags. The
 * see-through setters build a new word from the current one and then invalidate.
 */
#include "controls/base/QuickControls.h"
#include "controls/base/QuickFade.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/Graphics.h"

namespace kp {

KP_BEGIN_MESSAGES(TQuickCustomControl, TQuickWinControl)
KP_MESSAGE(WM_PAINT, WMPaint)
KP_END_MESSAGES(TQuickCustomControl, TQuickWinControl)

TQuickCustomControl::TQuickCustomControl(TComponent* AOwner) : TQuickWinControl(AOwner) {
  auto* C = new TQuickControlCanvasEx;
  C->Bind(this, FQuickFlags);
  FCanvas = C;
}

TQuickCustomControl::~TQuickCustomControl() {
  // The animation clock holds plain pointers to its controls, so a callback left running would
  // step a destroyed object.
  AnimStopAll(this);
  // The window goes first, so no paint meets a freed canvas.
  DestroyHandle();
  delete FCanvas;
  FCanvas = nullptr;
}

void TQuickCustomControl::SetQuickFlags(uint32_t Flags) {
  QuickCanvas()->QuickFlags = Flags;
  // A root keeps a paint list from the start; it is built at its first use.
  if (Flags & qcPaintRoot) QuickCanvas()->PaintList().Valid = false;
  TQuickWinControl::SetQuickFlags(Flags);
}

void TQuickCustomControl::PaintWindow(THandle DC) {
  if (FQuickFlags & qcNoSelfPaint) return;
  TCanvasHandleScope Bind(*FCanvas, DC);
  Paint();
}

bool TQuickCustomControl::FadeStep(float FramePeriodMs) { return FadeStepOf(this, FadeLevel, FramePeriodMs); }

void TQuickCustomControl::StartFade(bool Faded) { StartFadeOf(this, Faded); }

void TQuickCustomControl::WMPaint(TMessage& M) { PaintControlTree(this, M); }

void TExtraQuickCustomControl::SetTransparentSolid(bool Solid) {
  // From 0x0200 (qcSolid), passing false gives 0x0208 and then 0x0008; passing true stays at
  // 0x0208.
  uint32_t F = FQuickFlags | qcTransparent;
  F = Solid ? (F | qcSolid) : (F & ~qcSolid);
  SetQuickFlags(F);
  Invalidate();
}

void TExtraQuickCustomControl::SetTransparent(bool Value) {
  SetQuickFlags(Value ? (FQuickFlags | qcTransparent) : (FQuickFlags & ~qcTransparent));
  Invalidate();
}

}  // namespace kp
