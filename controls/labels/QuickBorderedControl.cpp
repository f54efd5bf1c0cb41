#include "controls/labels/QuickBorderedControl.h"

#include "controls/base/QuickPaintRoot.h"
#include "controls/labels/QuickBorderWidths.h"
#include "controls/labels/QuickBorderedPlatform.h"
#include "controls/labels/QuickColors.h"

namespace kp {

namespace {

// The non-client paint request (the system header's WM_NCPAINT).
constexpr uint32_t kNCPaint = 0x0085;

}  // namespace

KP_BEGIN_MESSAGES(TQuickBorderedControl, TExtraQuickCustomControl)
KP_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KP_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KP_MESSAGE(kNCPaint, WMNCPaint)
KP_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged)
KP_END_MESSAGES(TQuickBorderedControl, TExtraQuickCustomControl)

TQuickBorderedControl::TQuickBorderedControl(TComponent* AOwner) : TExtraQuickCustomControl(AOwner) {
  UpdateShade();
}

int32_t TQuickBorderedControl::FrameWidth() const {
  return IsRootPainted(this) ? 0 : BorderStyleWidth(FBorderStyle);
}

void TQuickBorderedControl::SetQuickFlags(uint32_t Flags) {
  const bool WasRoot = (FQuickFlags & qcPaintRoot) != 0;
  TExtraQuickCustomControl::SetQuickFlags(Flags);
  if (WasRoot != ((Flags & qcPaintRoot) != 0) && HandleAllocated()) sys::BorderFrameChanged(Handle());
}

void TQuickBorderedControl::SetBorderStyle(TQuickBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  if (HandleAllocated()) sys::BorderFrameChanged(Handle());
}

void TQuickBorderedControl::SetBevelDepth(int32_t Value) {
  FBevelDepth = Value;
  UpdateShade();
  Invalidate();
}

void TQuickBorderedControl::UpdateShade() {
  // The shade is a stored result of the back colour and the bevel depth, so code that changes
  // either has to call this again before repainting.
  InitShade(FBorderShade, ParentBackColor(this, ColorToRGB(Color())), float(FBevelDepth));
}

void TQuickBorderedControl::GetInnerRect(TRect& R) { R = GetClientRect(); }

void TQuickBorderedControl::CMParentColorChanged(TMessage& M) {
  TControl::CMParentColorChanged(M);
  UpdateShade();
  Invalidate();
}

void TQuickBorderedControl::WMNCCalcSize(TMessage& M) {
  if (IsRootPainted(this) || !sys::BorderCalcSize(M, BorderStyleWidth(FBorderStyle))) DefaultHandler(M);
}

void TQuickBorderedControl::WMNCHitTest(TMessage& M) {
  if (IsRootPainted(this)) {
    TQuickWinControl::WMNCHitTest(M);
    return;
  }
  // Points on the frame count as client area too, so the frame never acts as a sizing edge.
  M.Result = htClient;
}

void TQuickBorderedControl::WMNCPaint(TMessage& M) {
  if (IsRootPainted(this) || FBorderStyle == bsNone) {
    DefaultHandler(M);
    return;
  }
  sys::BorderPaint(Handle(), M, FBorderStyle, FBorderShade);
  M.Result = 0;
}

}  // namespace kp
