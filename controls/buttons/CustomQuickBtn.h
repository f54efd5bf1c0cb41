// The base of the button family: a windowless two-state control with a
// frame in one of the frame styles (or a glyph from a strip), a caption
// drawn with the text renderer, a highlight animation ("FX") on the shared
// animation clock, and an optional popup menu.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "controls/base/QuickControls.h"
#include "controls/buttons/QuickBtnTypes.h"
#include "controls/wheels/QuickSelector.h"
#include "framework/Menus.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/frames/FrameDesc.h"
#include "text/QuickFont.h"

namespace kp {

class TDIB;
class TDIBmp;

// The dialog character a form hands to its controls (WParam the character,
// LParam the key data; bit 30 set for a key repeat). Result 1: handled.
constexpr uint32_t CM_DIALOGCHAR = CM_BASE + 6;

using TBeforePopup = TMethod<void(void* Sender, TPoint& Point)>;
using TOnVectorDigiGetText = TMethod<void(void* Sender, int32_t Value, std::u16string& Text)>;

class TCustomQuickBtn;
// What the menu layer does around a menu opened from a button (Begin true
// before it opens, false after it closed): a look of the button's own
// (tbOwnPopupProp), the list as wide as the content (Flags bit 0).
using TButtonPopupHook = void (*)(TCustomQuickBtn* Button, TPopupMenu* Menu, uint32_t Flags, bool Begin);
void SetButtonPopupHook(TButtonPopupHook Hook);

class TCustomQuickBtn : public TCustomSelector {
  KP_MESSAGES();

 public:
  explicit TCustomQuickBtn(TComponent* AOwner);
  ~TCustomQuickBtn() override;

  // --- The value (0 up, 1 down) -------------------------------------------------
  // Value, Min (0), Max (1), DefaultValue (0), HighVisibility, OnChange,
  // OnRelease and ResetToDefault come from the selector. A value above 0
  // means down; the change is reported through Click (OnClick), which is
  // what a button's user acts on.
  void SetValueEx(int32_t V, bool Notify) override { SetDownNotify(V > 0, Notify); }

  // --- State --------------------------------------------------------------------
  bool Down() const { return FDown; }
  virtual void SetDown(bool Value);
  void SetDownNotify(bool State, bool Notify);
  bool Hovered() const { return FHovered; }
  void SetHovered(bool B);
  uint8_t PressState() const { return FPressState; }
  void Click() override;

  // --- Look ---------------------------------------------------------------------
  TBtnFrameStyle Style() const { return FStyle; }
  void SetStyle(TBtnFrameStyle Value);
  TTextAlign TextAlign() const { return FTextAlign; }
  void SetTextAlign(TTextAlign Value);
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t Value);
  TTransBtnOptions Options() const { return FOptions; }
  void SetOptions(TTransBtnOptions Value);
  bool Has(TTransBtnOption O) const { return (FOptions & TbBit(O)) != 0; }
  TTransBtnOptions2 Options2() const { return FOptions2; }
  void SetOptions2(TTransBtnOptions2 Value) { FOptions2 = Value; }
  bool StayDown() const { return (FOptions2 & Tb2Bit(tbStayDown)) != 0; }
  void SetStayDown(bool V) { FOptions2 = V ? (FOptions2 | Tb2Bit(tbStayDown)) : (FOptions2 & ~Tb2Bit(tbStayDown)); }
  const uint8_t (&Corners() const)[4] { return FCorners; }
  void SetCorner(int Index, TBtnCornerStyle Value);
  void SetAllCorners(TBtnCornerStyle Value);
  TQuickBorderStyleEx BorderStyleEx = BsxBit(bsxDouble);
  uint8_t BorderStyle() const;
  void SetBorderStyle(uint8_t Value);
  TColor ExtraColor = 0;
  const std::u16string& Caption() const { return FCaption; }
  void SetCaption(const std::u16string& Value);
  // The control base's font, which a button always has (made at creation):
  // the parent's while ParentFont is on, its own and scaled with the button
  // otherwise.
  TQuickFont& QuickFont() { return *TCustomSelector::QuickFont(); }
  const TQuickFont& QuickFont() const { return *QuickFontIfMade(); }
  // Set the colour through here: the shade record follows it.
  void SetButtonColor(TColor Value);
  const TShadeRec& Shade() const { return FShade; }
  // Accelerator character (255: none) besides the caption's "&x".
  uint8_t AccelKey = 255;

  // --- Glyph strip --------------------------------------------------------------
  // Takes the strip (frames side by side, CvCount of them).
  void SetGlyph(std::unique_ptr<TDIBmp> Strip);
  TDIBmp* Glyph() const;
  TCustomQuickBtn* SourceButton = nullptr;
  int32_t CvIndex() const { return FCvIndex; }
  void SetCvIndex(int32_t Value);
  int32_t GlyphWidth() const { return FGlyphW; }
  int32_t GlyphHeight() const { return FGlyphH; }
  int32_t DownGlyph = 0, DisabledGlyph = 0, OverGlyph = 0;
  int32_t NumGlyphs() const;
  void UpdateGlyphIndices();
  // The owned strip resampled from its own resolution to the button's PPI
  // (on taking it and on scale changes); a borrowed strip is its owner's.
  void FitGlyphToPPI();
  void ChangeScale(int32_t M, int32_t D) override;
  // Paints the glyph (the LED of a vector check box) into R.
  virtual void DrawGlyph(const TRect& R);

  // --- FX -----------------------------------------------------------------------
  TFXType FXType() const { return FFXType; }
  void SetFXType(TFXType Value);
  TFXWhen FXWhen = FX_OnPress;
  TFXBlink FXBlink = FX_NoBlink;
  uint16_t FXAttack = 85;
  uint16_t FXRelease = 64;
  int32_t FXLevel() const { return FFXLevel; }
  // Puts the level where a caller wants it (FX_OnDemand looks, previews).
  void SetFXLevel(int32_t Level);
  bool FXTarget() const { return FFXTarget; }
  bool FXRunning() const { return FFXRunning; }
  float PressFlash() const { return FPressFlash; }
  void StartFX(bool Target, bool Blink);
  // The flash of a press on a drop-down button: full, then decaying.
  void StartPressFlash();
  // One frame of the animation; false when it is finished.
  bool FXStep();
  // What the frame painters get as Amount.
  float FXAmount() const;

  // --- Popup --------------------------------------------------------------------
  TPopupAlign PopupAlign = Popup_Right;
  TMouseButton PopupButton = mbRight;
  TBeforePopup BeforePopup;
  TOnVectorDigiGetText OnGetText;
  // Opens Menu from the button and returns when it has closed. A failure
  // of the menu is passed on once the button is restored. The button may
  // be freed while the menu is open: then nothing of it is touched again.
  void OpenPopup(TPopupMenu* Menu, TPopupAlign Align, uint32_t Flags);
  bool InPopup() const { return FInPopup; }
  // The context menu is the button's only with Popup_Normal; other
  // alignments open it from the press.
  void DoContextPopup(TPoint MousePos, bool& Handled) override;

  // --- Events and painting ------------------------------------------------------
  TNotifyEvent OnPaint;
  TNotifyEvent OnPaintCaption;
  // When false a press only fires OnMouseDown.
  bool HandlePress = true;
  void Paint() override;
  // Replayed unless a handler or another button takes part in the paint.
  bool PaintIsReplayable() const override {
    return !OnPaint && !OnPaintCaption && !OnGetText && !SourceButton;
  }
  uint32_t PaintLooksDigest() const override;
  // The content rectangle of the last paint (after frame and pressed shift).
  TRect ContentRect() const { return FContent; }
  // Where the glyph goes in the content rectangle C.
  TRect GlyphRect(const TRect& C) const;
  // The text flags of the caption for the current options and alignment.
  virtual uint32_t CaptionFlags() const;
  void PaintCaption(TDIB& D, const TRect& Content, const TRect& Glyph);

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void CMMouseEnter(TMessage& M);
  void CMMouseLeave(TMessage& M);
  void CMEnabledChanged(TMessage& M);
  void CMColorChanged(TMessage& M);
  void CMDialogChar(TMessage& M);
  void CMHitTest(TMessage& M);
  // A change of the font, its own or the parent's taken over.
  void CMFontChanged(TMessage& M);
  bool CanAnimate() const;
  // The popup part of a press: true when the press ends there.
  bool PopupPress(TMouseButton Button);
  // Value follows the down state (0/1) and OnGetText renames the caption;
  // the buttons whose Value is their down state call it from SetDown.
  void ValueFollowsDown();
  void UpdateTransparency();
  // The frame description of the vector styles for rectangle R.
  TFrameDesc FrameFor(const TRect& R) const;
  uint32_t CaptionColor() const;

  std::unique_ptr<TDIBmp> FGlyph;
  std::u16string FCaption;
  TShadeRec FShade;
  TRect FContent;
  int32_t FSpacing = 2;
  int32_t FCvIndex = 0;
  int32_t FGlyphW = 0, FGlyphH = 0;
  int32_t FFXLevel = 0;
  float FPressFlash = 0, FSecondFlash = 0;
  TTransBtnOptions FOptions = TbSet(tbHasDownGlyph, tbAutoSize);
  TTransBtnOptions2 FOptions2 = Tb2Bit(tbStayDown);
  TBtnFrameStyle FStyle = FS_Bitmap;
  TTextAlign FTextAlign = ttaCenter;
  TFXType FFXType = FX_None;
  uint8_t FCorners[4] = {BC_Square, BC_Square, BC_Square, BC_Square};
  uint8_t FPressState = PressIdle;
  bool FDown = false;
  bool FHovered = false;
  bool FFXTarget = false;
  bool FBlinkRequest = false;
  bool FFXRunning = false;
  bool FInPopup = false;
  bool* FAlive = nullptr;  // cleared when the button is freed during a popup
};

}  // namespace kp
