// A control with a window of its own: it holds child controls (windowless
// ones in one list, windowed ones in another, each in z-order, bottom
// first), lays them out by their Align and Anchors, owns the window through
// the window seam (WindowPlatform.h), and is the place where a window
// message enters the framework: MainWndProc catches everything, WndProc
// routes mouse messages to windowless children and key messages to the
// focused control, Dispatch finds the handler in the class's table.
#pragma once
#include <vector>

#include "framework/Control.h"

namespace kp {

// Window style bits of the creation parameters (the system's values).
constexpr uint32_t wsChild = 0x40000000;
constexpr uint32_t wsPopup = 0x80000000;
constexpr uint32_t wsVisible = 0x10000000;
constexpr uint32_t wsClipChildren = 0x02000000;
constexpr uint32_t wsClipSiblings = 0x04000000;
constexpr uint32_t wsCaption = 0x00C00000;
constexpr uint32_t wsThickFrame = 0x00040000;
constexpr uint32_t wsSysMenu = 0x00080000;
constexpr uint32_t wsTabStop = 0x00010000;

struct TCreateParams {
  std::u16string Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  THandle WndParent = 0;
  // Window class: the arrow cursor unless NoClassCursor; redraw on resize.
  bool NoClassCursor = false;
  bool RedrawOnResize = false;
};

class TWinControl : public TControl {
  KP_MESSAGES();

 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // --- Children -------------------------------------------------------------
  int32_t ControlCount() const { return static_cast<int32_t>(FControls.size() + FWinControls.size()); }
  // Windowless children first, then windowed ones, each bottom to top.
  TControl* Controls(int32_t Index) const;
  const std::vector<TControl*>& GraphicChildren() const { return FControls; }
  const std::vector<TWinControl*>& WinChildren() const { return FWinControls; }
  void InsertControl(TControl* C);
  void RemoveControl(TControl* C);
  bool ContainsControl(const TControl* C) const;
  // The topmost visible child containing Pos (client coordinates), enabled
  // unless AllowDisabled, windowed ones only with AllowWinControls.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  // Sends the message to every child until one sets a non-zero result.
  void Broadcast(TMessage& Message);
  // Bounding box of the visible children (children's extents).
  virtual TRect GetChildrenExtents() const;

  // --- Layout -------------------------------------------------------------------
  const TPadding& Padding() const { return FPadding; }
  void SetPadding(const TPadding& Value);
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  bool AlignDisabled() const { return FAlignLevel > 0; }
  void Realign() { AlignControl(nullptr); }
  // Lays out the children inside Rect (the client area less the padding).
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  void AlignControl(TControl* AControl);
  virtual TRect GetAdjustedClientRect() const;
  // Shrinks or grows the size to what the constraints allow (none here).
  virtual void ConstrainedResize(int32_t& MinWidth, int32_t& MinHeight, int32_t& MaxWidth,
                                 int32_t& MaxHeight) {}

  // --- Window -----------------------------------------------------------------------
  THandle Handle();  // creates the window when needed
  bool HandleAllocated() const { return FHandle != 0; }
  void HandleNeeded() { Handle(); }
  THandle ParentWindow() const { return FParentWindow; }
  virtual void SetParentWindow(THandle Value);
  // The system delivers a message to our window (the window seam calls this).
  // Nothing escapes: an exception is passed to the framework's handler.
  void MainWndProc(TMessage& Message);
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void DestroyHandle();
  bool IsShowing() const override;
  bool Showing() const { return FShowing; }
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void SetZOrder(bool TopMost) override;
  void Invalidate() override;
  void Update() override;
  TPoint ClientOrigin() const override;
  // Scales the children and the padding, then the control itself.
  void ChangeScale(int32_t M, int32_t D) override;
  // The colour children treat as their background.
  virtual TColor GetBackColor() const { return FColor; }
  // Paints the control's own content (not its children) into DC.
  virtual void PaintWindow(THandle DC) {}
  // Invalidates R (client coordinates) of the window; Children: child
  // windows under it too.
  void InvalidateArea(const TRect& R, bool Children);
  // Paints windowless children into DC on the classic path.
  void PaintControls(THandle DC, TControl* First);

  // --- Focus and keys -----------------------------------------------------------------
  bool TabStop = false;
  bool Focused() const;
  virtual bool CanFocus() const;
  virtual void SetFocus();
  // The key messages a focused control gets before its window handles them
  // (CN_KEYDOWN family); true when handled.
  virtual bool DoKeyDown(uint16_t& Key, TShiftState Shift) { return false; }
  virtual bool DialogKey(uint16_t Key, TShiftState Shift);

 protected:
  friend class TControl;
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  virtual void CreateHandle();
  virtual void DestroyWnd();
  void UpdateShowing();
  void RecreateWnd();
  void DoAlign(TAlign AAlign, TRect& Rect, TControl* AControl);
  // Moves a child's recorded position only (its window, if any, is the
  // caller's business): what scrolling does.
  void OffsetChild(TControl* C, int32_t DX, int32_t DY) {
    C->FLeft += DX;
    C->FTop += DY;
  }
  // The control that should get a mouse message for this window, or null.
  TControl* MouseTarget(TMessage& Message);
  // Forwards a mouse message to a windowless child; true when it took it.
  bool IsControlMouseMsg(TMessage& Message);
  void TrackMouseOver(TControl* Target);
  void Notification(TComponent* AComponent, TOperation Operation) override;

  void WMPaint(TMessage& M);
  void WMEraseBkgnd(TMessage& M);
  void WMSize(TMessage& M);
  void WMSetFocus(TMessage& M);
  void WMKillFocus(TMessage& M);
  void WMKeyDown(TMessage& M);
  void WMNCHitTest(TMessage& M);
  void WMMouseLeave(TMessage& M);
  void WMSetCursor(TMessage& M);
  void WMDestroy(TMessage& M);
  void CMDialogKey(TMessage& M);
  void CNKeyDown(TMessage& M);
  void CMVisibleChanged(TMessage& M) { UpdateShowing(); }
  void CMColorChanged(TMessage& M);
  void CMFontChanged(TMessage& M);

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FWinControls;
  TPadding FPadding;
  int32_t FAlignLevel = 0;
  THandle FHandle = 0;
  THandle FParentWindow = 0;
  bool FShowing = false;
  bool FInAlign = false;
};

// The framework's handler of an exception caught in a window procedure;
// the default swallows it (the host must never see one).
using TExceptionHandler = void (*)(void* Sender);
void SetExceptionHandler(TExceptionHandler Handler);
// Hands the exception being handled (call it from a catch block) to that
// handler, for code that runs outside every control's window procedure.
void ReportWindowException(void* Sender = nullptr);

// The control that owns the window, or null.
TWinControl* FindControl(THandle Window);

// Mouse capture: the control that gets every mouse message. A windowless
// control is captured through its parent's window.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// The control under the screen point (windowless children included, and
// disabled ones when AllowDisabled), or null.
TControl* FindDragTarget(TPoint Pos, bool AllowDisabled);
// The control the mouse is over, as the framework last saw it.
TControl* MouseControl();
// Changes with every mouse message a window of ours is handed (moves,
// buttons, the cursor's shape asked for, the mouse leaving). While it stays
// the same, the cursor has not entered, crossed or left a window of ours:
// the system tells a window of each of these. The in-memory window system
// of the native build changes it with every move of its cursor.
uint32_t MouseInputSerial();
void NoteMouseInput();
// Drops every reference the capture and mouse tracking hold to Control.
void ForgetControl(TControl* Control);

}  // namespace kp
