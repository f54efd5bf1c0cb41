// The base of everything on screen: a rectangle in its parent with its
// alignment rules, visibility, enabled state, colours, cursor, hint, popup
// menu, mouse events and scaling, and the additions the control toolkit's
// composited painting relies on: a canvas on every control, a paint alpha,
// the opacity, outside-area and base-clip queries and the transparent style.
//
// Messages reach a control through Perform/WndProc and its class's message
// table (MessageMap.h). A control without a window gets its mouse messages
// from its windowed parent, in its own coordinates.
#pragma once
#include <cstdint>
#include <string>

#include "base/Event.h"
#include "framework/Touch.h"
#include "framework/Component.h"
#include "framework/Graphics.h"
#include "framework/GraphicsTypes.h"
#include "framework/MessageMap.h"
#include "framework/Region.h"

namespace kp {

class TWinControl;
class TPopupMenu;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

using TAnchors = uint8_t;
constexpr TAnchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle, mbX1, mbX2 };

using TShiftState = uint16_t;
constexpr TShiftState ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04, ssLeft = 0x08, ssRight = 0x10,
                      ssMiddle = 0x20, ssDouble = 0x40, ssTouch = 0x80, ssPen = 0x100,
                      ssCommand = 0x200;  // mouse input the toolkit made from touch itself

using TColor = int32_t;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);  // system colour 15
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
// A system colour (top byte 0xFF) as the plain colour it stands for: the
// window system's on Windows, the classic scheme elsewhere. clNone and
// clDefault come back as black; the top byte of plain colours is dropped.
TColor ColorToRGB(TColor Color);

using TCursor = int16_t;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crHandPoint = -21;

// ControlStyle bits.
using TControlStyle = uint32_t;
constexpr TControlStyle csAcceptsControls = 0x0001;
constexpr TControlStyle csCaptureMouse = 0x0002;
constexpr TControlStyle csClickEvents = 0x0008;
constexpr TControlStyle csFramed = 0x0010;
constexpr TControlStyle csSetCaption = 0x0020;
constexpr TControlStyle csOpaque = 0x0040;
constexpr TControlStyle csDoubleClicks = 0x0080;
constexpr TControlStyle csFixedWidth = 0x0100;
constexpr TControlStyle csFixedHeight = 0x0200;
constexpr TControlStyle csNoStdEvents = 0x1000;
constexpr TControlStyle csParentBackground = 0x2000;
constexpr TControlStyle csTouch = 0x4000;
// Painted by the toolkit's composition with see-through parts: never
// treated as hiding what lies below.
constexpr TControlStyle csQuickTransparent = 0x8000;

// ControlState bits.
using TControlState = uint32_t;
constexpr TControlState csLButtonDown = 0x0001;
constexpr TControlState csClicked = 0x0002;
constexpr TControlState csAlignmentNeeded = 0x0010;
constexpr TControlState csFocusing = 0x0020;
constexpr TControlState csCreating = 0x0040;
// Painting into a bitmap for someone else (PaintTo, previews): no window
// state may be consulted or changed.
constexpr TControlState csPaintCopy = 0x0080;
constexpr TControlState csCustomPaint = 0x0100;
constexpr TControlState csDestroyingHandle = 0x0200;

struct TMargins {
  int32_t Left = 3, Top = 3, Right = 3, Bottom = 3;
  bool operator==(const TMargins& O) const {
    return Left == O.Left && Top == O.Top && Right == O.Right && Bottom == O.Bottom;
  }
};
struct TPadding {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// TFont::Style bits.
constexpr uint8_t fsBold = 0x01, fsItalic = 0x02, fsUnderline = 0x04, fsStrikeOut = 0x08;

// The framework font: what windowed system parts use and what the toolkit
// completes its own fonts from.
struct TFont {
  std::u16string Name = u"Tahoma";
  int32_t Size = 8;  // points
  TColor Color = clBlack;
  uint8_t Style = 0;
  bool operator==(const TFont& O) const {
    return Name == O.Name && Size == O.Size && Color == O.Color && Style == O.Style;
  }
};

using TMouseEvent = TMethod<void(void* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = TMethod<void(void* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TContextPopupEvent = TMethod<void(void* Sender, TPoint MousePos, bool& Handled)>;
using TMouseWheelEvent =
    TMethod<void(void* Sender, TShiftState Shift, int32_t WheelDelta, TPoint MousePos, bool& Handled)>;

// A canvas that belongs to a control; the toolkit installs its own kind.
class TControlCanvas : public TCanvas {
 public:
  TControl* Control = nullptr;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  static const TMessageTable* ClassMessages();
  virtual const TMessageTable* MessageTable() const { return ClassMessages(); }

  // --- Messages ---------------------------------------------------------
  intptr Perform(uint32_t Msg, uintptr WParam = 0, intptr LParam = 0);
  virtual void WndProc(TMessage& Message);
  // Looks the message up in the class's table; DefaultHandler when absent.
  void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message) {}

  // --- Parent and bounds --------------------------------------------------
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetLeft(int32_t V) { SetBounds(V, FTop, FWidth, FHeight); }
  void SetTop(int32_t V) { SetBounds(FLeft, V, FWidth, FHeight); }
  void SetWidth(int32_t V) { SetBounds(FLeft, FTop, V, FHeight); }
  void SetHeight(int32_t V) { SetBounds(FLeft, FTop, FWidth, V); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  virtual TRect GetClientRect() const { return Rect(0, 0, FWidth, FHeight); }
  int32_t ClientWidth() const { return GetClientRect().Width(); }
  int32_t ClientHeight() const { return GetClientRect().Height(); }
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  // P in this control's coordinates to Ancestor's (the parent when null).
  TPoint ClientToParent(TPoint P, const TWinControl* Ancestor = nullptr) const;

  // --- Alignment ----------------------------------------------------------
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  const TMargins& Margins() const { return FMargins; }
  void SetMargins(const TMargins& Value);
  bool AlignWithMargins() const { return FAlignWithMargins; }
  void SetAlignWithMargins(bool Value);
  // Asks the parent to realign its children.
  virtual void RequestAlign();
  // The distances an anchored control keeps to its parent's client edges,
  // taken when the anchors or the bounds are set by the program.
  void UpdateAnchorRules();

  // --- Visibility, z-order, state -----------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Visible, and every parent up to a window that is shown.
  virtual bool IsShowing() const;
  virtual void SetZOrder(bool TopMost);
  void BringToFront() { SetZOrder(true); }
  void SendToBack() { SetZOrder(false); }
  TControlStyle ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
  TControlState ControlState = 0;

  // --- Appearance ----------------------------------------------------------
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  std::u16string Hint;
  bool ShowHint = false;
  bool ParentShowHint = true;
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);

  // --- Painting --------------------------------------------------------------
  // The control's canvas; the toolkit puts its own canvas object here.
  TCanvas* FCanvas = nullptr;
  // 0..256; 256 is opaque, 0 is not painted.
  int32_t PaintAlpha = 256;
  virtual void Paint() {}
  // The part, in own coordinates, that is fully opaque.
  virtual void GetRect_Opacity(TRect& R) const;
  // The area the control paints, in own coordinates; may reach outside the
  // bounds (shadows, glows).
  virtual void GetRect_Outside(TRect& R) const { R = Rect(0, 0, FWidth, FHeight); }
  // The area the control may paint (a new region, the caller's).
  virtual TRegion GetRgn_BaseClip() const;
  virtual void Invalidate();
  virtual void Update();
  void Repaint() {
    Invalidate();
    Update();
  }

  // --- Scaling -----------------------------------------------------------------
  void ScaleBy(int32_t M, int32_t D);
  virtual void ChangeScale(int32_t M, int32_t D);

  // --- Events --------------------------------------------------------------------
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  TContextPopupEvent OnContextPopup;
  // The gestures and tablet options the control takes part in.
  TTouchManager Touch;

  // The hit test the parent's mouse routing asks: true when (X, Y), in own
  // coordinates, belongs to the control.
  bool HitTest(int32_t X, int32_t Y) { return Perform(CM_HITTEST, 0, PackPoint(X, Y)) != 0; }
  virtual void Click() { OnClick(this); }
  virtual void DblClick() { OnDblClick(this); }
  // Raises OnContextPopup, then shows PopupMenu when nobody handled it.
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  // Mouse wheel with the position in screen coordinates; true when handled.
  virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos);

 protected:
  friend class TWinControl;
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    OnMouseDown(this, Button, Shift, X, Y);
  }
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
    OnMouseUp(this, Button, Shift, X, Y);
  }
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y) { OnMouseMove(this, Shift, X, Y); }
  virtual void Resize() { OnResize(this); }
  // Invalidates the control's area in its parent (IsOpaque: what lies below
  // needs no repaint). The toolkit routes this through its paint root.
  virtual void InvalidateControl(bool IsVisible, bool IsOpaque);
  virtual void VisibleChanging() {}
  // Notifies the change of the bounds (WM_WINDOWPOSCHANGED to the control).
  void UpdateBoundsRect(const TRect& R);
  void Notification(TComponent* AComponent, TOperation Operation) override;

  void WMLButtonDown(TMessage& M);
  void WMLButtonUp(TMessage& M);
  void WMRButtonDown(TMessage& M);
  void WMRButtonUp(TMessage& M);
  void WMMButtonDown(TMessage& M);
  void WMMButtonUp(TMessage& M);
  void WMXButtonDown(TMessage& M);
  void WMXButtonUp(TMessage& M);
  void WMLButtonDblClk(TMessage& M);
  void WMMouseMove(TMessage& M);
  void WMMouseWheel(TMessage& M);
  void WMContextMenu(TMessage& M);
  void CMHitTest(TMessage& M) { M.Result = 1; }
  void CMMouseEnter(TMessage& M) { OnMouseEnter(this); }
  void CMMouseLeave(TMessage& M) { OnMouseLeave(this); }
  void CMParentColorChanged(TMessage& M);
  void CMParentFontChanged(TMessage& M);

  TWinControl* FParent = nullptr;
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors = akLeft | akTop;
  // Right and bottom distances kept by anchors; -1 before they are known.
  int32_t FAnchorRight = -1, FAnchorBottom = -1;
  TMargins FMargins;
  bool FAlignWithMargins = false;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWhite;
  bool FParentColor = false;
  TFont FFont;
  bool FParentFont = true;
  TCursor FCursor = crDefault;
  TPopupMenu* FPopupMenu = nullptr;

 private:
  void MouseButton(TMessage& M, TMouseButton Button, bool Down, bool Double);
};

// Shift state from the key and button bits of a mouse message's WParam.
TShiftState MouseShiftState(uintptr WParam);

}  // namespace kp
