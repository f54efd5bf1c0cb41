/*
 * Holds the look and state of a two-state button and turns changes into a repaint or a highlight
 * animation. Mouse and enable messages feed SetHovered() and SetDown(), which call StartFX() when
 * FXWhen asks for it. Glyph indices, transparency flags and the shade record are derived from the
 * properties, and the setters recompute them after storing the new value, so code that writes
 * those fields directly must do the same.
 */
#include "controls/buttons/CustomQuickBtn.h"

#include "controls/base/QuickSettings.h"
#include "controls/base/QuickTimers.h"
#include "controls/labels/QuickColors.h"
#include "framework/WindowPlatform.h"
#include "graphics/frames/FrameBorderStyles.h"
#include "graphics/frames/FramePaint.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

KP_BEGIN_MESSAGES(TCustomQuickBtn, TCustomSelector)
KP_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
KP_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
KP_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged)
KP_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KP_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KP_MESSAGE(CM_HITTEST, CMHitTest)
KP_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KP_END_MESSAGES(TCustomQuickBtn, TCustomSelector)

TCustomQuickBtn::TCustomQuickBtn(TComponent* AOwner) : TCustomSelector(AOwner) {
  // Makes the font now, because the const QuickFont() dereferences QuickFontIfMade() without a
  // null test.
  TCustomSelector::QuickFont();
  // Up or down: 0 or 1, and a reset brings the button up.
  FMax = 1;
  FDefaultValue = 0;
  UpdateReciprocals();
  SetQuickFlags(FQuickFlags | qcNoFlicker);
  // Clicks come from the press logic, not from the framework.
  ControlStyle &= ~(csClickEvents | csDoubleClicks);
  SetBounds(0, 0, 32, 32);
  InitShade(FShade, ColorToRGB(Color()), 86);
}

TCustomQuickBtn::~TCustomQuickBtn() {
  if (FAlive) *FAlive = false;
  // A button destroyed while held ends its press without a click: no
  // release came inside it, and the form that handles its events may be
  // partly gone already.
  FPressState = PressIdle;
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  // The animation clock holds this object as a bare pointer, and a later callback would run
  // FXStep() on freed memory.
  AnimStopAll(this);
}

void TCustomQuickBtn::SetDown(bool Value) {
  if (Value == FDown) return;
  FDown = Value;
  if (Value && Has(tbDownArrow)) StartPressFlash();
  if (FFXType != FX_None && (FXWhen == FX_OnPress || (HighVisibilityOn() && FHighVisibility != HV_Off))) {
    // A quick release can come before the rise is complete, so the level is set to full first and
    // the fade always starts from the top.
    if (!Value) FFXLevel = FXFull;
    StartFX(FDown, false);
  } else {
    Invalidate();
  }
}

// The state changes before Click() runs, so a click handler already reads the new Down(). Setting
// the state it already has fires no click.
void TCustomQuickBtn::SetDownNotify(bool State, bool Notify) {
  if (State == FDown) return;
  SetDown(State);
  if (Notify) Click();
}

void TCustomQuickBtn::Click() { TCustomSelector::Click(); }

void TCustomQuickBtn::SetHovered(bool B) {
  bool V = B && Enabled();
  if (V) {
    // Another window holding the mouse (a drag elsewhere) keeps it off.
    const THandle Cap = sys::GetCapture();
    // The button has no window of its own, so capture held by the parent's window still counts as
    // its own mouse.
    if (Cap && !(Parent() && Parent()->HandleAllocated() && Cap == Parent()->Handle())) V = false;
  }
  if (V == FHovered) return;
  FHovered = V;
  if (FXWhen == FX_OnOver) StartFX(V, false);
  if (Has(tbOnOver) || OverGlyph) Invalidate();
}

void TCustomQuickBtn::CMMouseEnter(TMessage& M) {
  TControl::CMMouseEnter(M);
  SetHovered(true);
}

void TCustomQuickBtn::CMMouseLeave(TMessage& M) {
  TControl::CMMouseLeave(M);
  SetHovered(false);
}

void TCustomQuickBtn::CMEnabledChanged(TMessage& M) {
  if (!Enabled()) {
    // The down state drops at once, without animation.
    const TFXType Saved = FFXType;
    // With FX_None in place SetDown() takes its plain repaint branch. The real type returns only
    // after level and target are cleared.
    FFXType = FX_None;
    FPressState = PressIdle;
    SetDown(false);
    FFXLevel = 0;
    FFXTarget = false;
    FFXType = Saved;
    SetHovered(false);
  }
  Invalidate();
}

void TCustomQuickBtn::CMColorChanged(TMessage& M) {
  InitShade(FShade, ColorToRGB(Color()), 86);
  Invalidate();
}

void TCustomQuickBtn::SetButtonColor(TColor Value) {
  SetColor(Value);
  InitShade(FShade, ColorToRGB(Color()), 86);
  Invalidate();
}

void TCustomQuickBtn::CMFontChanged(TMessage&) { Invalidate(); }

// Depends on both FOptions and FStyle, so it must run after either changes. Each flag is cleared
// as well as set, or a switch back to an opaque style would leave it behind.
void TCustomQuickBtn::UpdateTransparency() {
  const bool T = Has(tbTransparent) || FStyle == FS_Transparent || FStyle == FS_VectorTransparent;
  uint32_t F = T ? (FQuickFlags | qcTransparent) : (FQuickFlags & ~qcTransparent);
  // Compares by enum order: FS_VectorTransparent and the styles after it keep the canvas handle.
  F = FStyle >= FS_VectorTransparent ? (F | qcKeepCanvasHandle) : (F & ~qcKeepCanvasHandle);
  SetQuickFlags(F);
}

void TCustomQuickBtn::SetStyle(TBtnFrameStyle Value) {
  FStyle = Value;
  UpdateTransparency();
  Invalidate();
}

void TCustomQuickBtn::SetTextAlign(TTextAlign Value) {
  FTextAlign = Value;
  Invalidate();
}

void TCustomQuickBtn::SetSpacing(int32_t Value) {
  FSpacing = Value;
  Invalidate();
}

void TCustomQuickBtn::SetOptions(TTransBtnOptions Value) {
  FOptions = Value;
  UpdateGlyphIndices();
  UpdateTransparency();
  Invalidate();
}

void TCustomQuickBtn::SetCorner(int Index, TBtnCornerStyle Value) {
  if (Index < 0 || Index > 3) return;
  FCorners[Index] = Value;
  Invalidate();
}

void TCustomQuickBtn::SetAllCorners(TBtnCornerStyle Value) {
  for (uint8_t& C : FCorners) C = Value;
  Invalidate();
}

uint8_t TCustomQuickBtn::BorderStyle() const { return BorderStyleFromEx(BorderStyleEx); }

void TCustomQuickBtn::SetBorderStyle(uint8_t Value) {
  if (Value == bsUnknown) return;
  BorderStyleEx = BorderStyleToEx(Value);
  Invalidate();
}

void TCustomQuickBtn::SetCaption(const std::u16string& Value) {
  // ValueFollowsDown() sets the caption after OnGetText, and an unchanged text costs no repaint
  // here.
  if (Value == FCaption) return;
  FCaption = Value;
  Invalidate();
}

// Stored without a range check; DrawGlyph() clamps the frame when it paints.
void TCustomQuickBtn::SetCvIndex(int32_t Value) {
  FCvIndex = Value;
  Invalidate();
}

void TCustomQuickBtn::SetFXType(TFXType Value) {
  FFXType = Value;
  UpdateGlyphIndices();
  // A button that is already down takes the new effect at full level instead of climbing to it.
  if (FDown) FFXLevel = FXFull;
  Invalidate();
  if (HighVisibilityOn() && FHighVisibility == HV_Always) StartFX(true, false);
}

void TCustomQuickBtn::CMHitTest(TMessage& M) {
  if (FStyle > FS_VectorTransparent && (FQuickFlags & qcPreciseHitTest) && Width() > 0 && Height() > 0) {
    // The point against the drawn outline, measured on a scratch surface.
    TDIB Scratch(Width(), Height(), 32, true);
    TFrameDesc F = FrameFor(Rect(0, 0, Width(), Height()));
    // Adding 0.5 tests the centre of the pixel: the point (10, 4) is measured at (10.5, 4.5).
    M.Result = FrameHitTest(F, Scratch, PointX(M.LParam) + 0.5, PointY(M.LParam) + 0.5) ? 1 : 0;
    return;
  }
  TCustomSelector::CMHitTest(M);
}

}  // namespace kp
