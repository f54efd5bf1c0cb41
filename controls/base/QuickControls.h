// The bases of every toolkit control: TQuickGraphicControl without a window,
// and TQuickWinControl -> TQuickCustomControl -> TExtraQuickCustomControl
// with one. Each carries the option word QuickFlags and paints through a
// TQuickControlCanvasEx; a control with qcPaintRoot composes every toolkit
// control below it into one surface per paint (QuickPaintRoot.h).
//
// Both bases also carry the control's toolkit font (QuickFont), made on
// first use. A change of it clears ParentFont and sends CM_FONTCHANGED; a
// control with ParentFont takes its toolkit parent's font (description and
// colour) whenever the parent's font changes, and keeps ParentFont.
#pragma once
#include <cstdint>
#include <memory>

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickFlags.h"
#include "controls/base/QuickFontOwner.h"
#include "controls/base/QuickPaintMemo.h"
#include "framework/Strings.h"
#include "framework/WinControl.h"
#include "text/QuickFont.h"

namespace kp {

class TQuickGraphicControl : public TQuickFontOwner<TControl> {
  KP_MESSAGES();

 public:
  explicit TQuickGraphicControl(TComponent* AOwner);
  ~TQuickGraphicControl() override;

  uint32_t QuickFlags() const { return FQuickFlags; }
  // Stores the word, derives csOpaque/csQuickTransparent, refreshes the
  // canvas mirror and repaints.
  void SetQuickFlags(uint32_t Flags);
  bool NoScroll() const { return (FQuickFlags & qcNoScroll) != 0; }
  void SetNoScroll(bool Value);
  bool Solid() const { return (FQuickFlags & qcSolid) != 0; }
  void SetSolid(bool Value);
  TQuickControlCanvasEx* QuickCanvas() const { return static_cast<TQuickControlCanvasEx*>(FCanvas); }

  // 0 is the normal look, 1 the fully faded one; the sign is the direction.
  float FadeLevel = 0;
  TRect ClientBounds;
  TRect GetClientRect() const override { return ClientBounds; }
  virtual void UpdateClientBounds();
  // One frame of the fade animation; true while it is still running.
  virtual bool FadeStep(float FramePeriodMs);
  // Fades the control towards its faded look (drawn at 100/256) or back,
  // on the animation clock (QuickFade.h); it leaves the clock at the end
  // and when it goes.
  void StartFade(bool Faded);

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetZOrder(bool TopMost) override;
  void Invalidate() override;
  void RequestAlign() override;
  void ChangeScale(int32_t M, int32_t D) override;
  void Paint() override {}

  // Whether the pixels of the last paint may be replayed (QuickPaintMemo.h)
  // while the paint stamp and what lies below are unchanged: true for a
  // class whose looks follow from its own state alone and that invalidates
  // itself on every change of it. Off unless a class says so.
  virtual bool PaintIsReplayable() const { return false; }
  // Moves on every Invalidate, shown or not.
  uint32_t PaintStamp() const { return FPaintStamp; }
  // For a control that changes every frame: paints its visible part now,
  // straight to its root's window, where the root allows it
  // (PaintControlNow); elsewhere the usual Repaint. With Part (the
  // control's coordinates) only that part is painted now; true when it
  // was, false when the control was repainted the usual way, whole.
  bool RepaintNow(const TRect* Part = nullptr);
  // A digest of looks a class keeps in plain fields that may be written
  // without an Invalidate; part of what a replay must match.
  virtual uint32_t PaintLooksDigest() const { return 0; }
  TPaintMemo& PaintMemo();

  // The toolkit font (QuickFont, SetQuickFont, QuickFontStored, Loaded)
  // comes from TQuickFontOwner.

 protected:
  void InvalidateControl(bool IsVisible, bool IsOpaque) override;
  void VisibleChanging() override;
  void CMParentFontChanged(TMessage& M) { QuickParentFontChanged(M); }
  void WMPaint(TMessage& M);
  void WMWindowPosChanged(TMessage& M) { UpdateClientBounds(); }
  void WMRButtonDown(TMessage& M);
  void WMContextMenu(TMessage& M);
  void CMHitTest(TMessage& M) { M.Result = (FQuickFlags & qcSolid) ? 1 : 0; }
  void CMVisibleChanged(TMessage& M);
  void CMCursorChanged(TMessage& M);

  uint32_t FQuickFlags = qcGraphicDefault;

 private:
  uint32_t FPaintStamp = 0;
  std::unique_ptr<TPaintMemo> FPaintMemo;
};

class TQuickWinControl : public TQuickFontOwner<TWinControl> {
  KP_MESSAGES();

 public:
  explicit TQuickWinControl(TComponent* AOwner);
  ~TQuickWinControl() override;

  uint32_t QuickFlags() const { return FQuickFlags; }
  virtual void SetQuickFlags(uint32_t Flags);
  // Matches the window's style to the flags (no clip-children for a root).
  virtual void UpdateWindowStyle();
  bool NoScroll() const { return (FQuickFlags & qcNoScroll) != 0; }
  void SetNoScroll(bool Value);
  float FadeLevel = 0;

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetZOrder(bool TopMost) override;
  void Invalidate() override;
  void Update() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  TRect GetChildrenExtents() const override;
  void ChangeScale(int32_t M, int32_t D) override;
  // Moves every child that is neither aligned nor qcNoScroll by (DX, DY),
  // then realigns and marks the paint list stale when anything moved.
  void ScrollChildren(int32_t DX, int32_t DY);
  // Size constraints are ignored.
  void ConstrainedResize(int32_t&, int32_t&, int32_t&, int32_t&) override {}

  // The toolkit font (QuickFont, SetQuickFont, QuickFontStored, Loaded)
  // comes from TQuickFontOwner.

 protected:
  void CMParentFontChanged(TMessage& M) { QuickParentFontChanged(M); }

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void InvalidateControl(bool IsVisible, bool IsOpaque) override;
  void VisibleChanging() override;
  void WMNCHitTest(TMessage& M) { M.Result = (FQuickFlags & qcSolid) ? htClient : htTransparent; }
  void WMEraseBkgnd(TMessage& M);
  void WMCaptureChanged(TMessage& M);
  void CMControlListChange(TMessage& M);
  void CMVisibleChanged(TMessage& M);
  void CMCursorChanged(TMessage& M);

  uint32_t FQuickFlags = qcWindowedDefault;
};

class TQuickCustomControl : public TQuickWinControl {
  KP_MESSAGES();

 public:
  explicit TQuickCustomControl(TComponent* AOwner);
  ~TQuickCustomControl() override;
  void SetQuickFlags(uint32_t Flags) override;
  TQuickControlCanvasEx* QuickCanvas() const { return static_cast<TQuickControlCanvasEx*>(FCanvas); }
  void Paint() override {}
  // Paints the control's own content into DC (nothing with qcNoSelfPaint).
  void PaintWindow(THandle DC) override;
  virtual bool FadeStep(float FramePeriodMs);
  // As TQuickGraphicControl::StartFade.
  void StartFade(bool Faded);

 protected:
  void WMPaint(TMessage& M);
};

using TDropFilesEvent = TMethod<void(void* Sender, TStrings& FileNames, TPoint Point)>;

class TExtraQuickCustomControl : public TQuickCustomControl {
  KP_MESSAGES();

 public:
  using TQuickCustomControl::TQuickCustomControl;
  // See-through and solid (true), or see-through and not solid (false).
  void SetTransparentSolid(bool Solid);
  void SetTransparent(bool Value);
  bool Transparent() const { return (FQuickFlags & qcTransparent) != 0; }
  // Files dropped from the shell: every name in a new list and the drop
  // point in client coordinates. While it is assigned, the window accepts
  // drops; assigning the field directly takes effect when the window is
  // made, SetOnDropFiles at once (QuickDropFiles.cpp).
  TDropFilesEvent OnDropFiles;
  void SetOnDropFiles(TDropFilesEvent Value);

 protected:
  void CreateWnd() override;
  void WMDropFiles(TMessage& M);
};

// Whether C goes away with something else: it, an owner or a parent up its
// chains is being destroyed, or it has already been taken off its parent.
// Handlers of a form must not run then: the form is partly gone.
bool ControlIsGoing(const TControl* C);

// A toolkit font scaled as its control is: the size becomes |M*Size/D|,
// held in 1..1000. For controls that keep a font of their own besides the
// control base's.
void ScaleFontSize(TQuickFont& F, int32_t M, int32_t D);

}  // namespace kp
