// The base of every toolkit form: a framework form that is the paint root of
// its toolkit controls, draws its own non-client border of configurable
// width, can be sized by that border within minimum and maximum sizes, and
// keeps the mouse wheel inside.
#pragma once
#include <cstdint>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/Form.h"

namespace kp {

using TWPControlOptions = uint16_t;
constexpr TWPControlOptions wpPlainBackground = 1 << 0;
constexpr TWPControlOptions wpNoFlickerSizing = 1 << 1;
constexpr TWPControlOptions wpWheelOnCapture = 1 << 2;
constexpr TWPControlOptions wpSnapChildren = 1 << 3;
constexpr TWPControlOptions wpNoBorderAnimOnShow = 1 << 4;
constexpr TWPControlOptions wpNoFocusAnim = 1 << 5;
constexpr TWPControlOptions wpNoGlass = 1 << 6;
constexpr TWPControlOptions wpNoBlur = 1 << 7;
constexpr TWPControlOptions wpNoMaximizedBorder = 1 << 8;
constexpr TWPControlOptions wpSnapHResize = 1 << 9;
constexpr TWPControlOptions wpSnapVResize = 1 << 10;
constexpr TWPControlOptions wpMovable = 1 << 11;
constexpr TWPControlOptions wpNoMoveFromClient = 1 << 12;

// The system's records of the size-limit and position-change messages.
struct TMinMaxInfo {
  TPoint Reserved, MaxSize, MaxPosition, MinTrackSize, MaxTrackSize;
};
struct TWindowPos {
  THandle Window, InsertAfter;
  int32_t X, Y, CX, CY;
  uint32_t Flags;
};

class TCustomWPForm : public TForm {
  KP_MESSAGES();

 public:
  explicit TCustomWPForm(TComponent* AOwner);
  ~TCustomWPForm() override;

  TQuickControlCanvasEx* QuickCanvas() const { return static_cast<TQuickControlCanvasEx*>(FCanvas); }
  uint32_t QuickFlags() const { return FQuickFlags; }
  TWPControlOptions Options = wpPlainBackground | wpMovable;

  // Widths of the drawn border on each side; the second is used while maximized.
  const TRect& WindowBorder() const { return FWindowBorder; }
  void SetWindowBorder(const TRect& R);
  TRect MaximizedBorder;
  // The border in effect.
  const TRect& NCBorder() const { return FNCBorder; }
  bool BorderActive() const { return FBorderActive; }
  void SetBorderActive(bool Value);
  // Left: minimum width, Top: minimum height, Right: maximum width, Bottom:
  // maximum height. The setter holds the maximum at ScaleRound(8192).
  const TRect& MinMax() const { return FMinMax; }
  void SetMinMax(const TRect& R);
  // The same without the setter's holding back.
  void SetDirectMinMax(const TRect& R) { FMinMax = R; }
  TPoint SizingSnap = Point(1, 1);
  TPoint CaptionSize;
  int32_t SnapDistance = 8;
  bool Maximized() const { return FMaximized; }

  // The window's state as the system shows it (virtual for tests).
  virtual uint8_t ShowState() const;
  // The area a maximized form fills: its parent's client area (a child
  // form) or its monitor's work area, in the coordinates of its position.
  virtual TRect MaximizedArea() const;

  // The answer of the non-client hit test for a point in window coordinates.
  intptr HitTestAt(int32_t X, int32_t Y) const;
  void ChangeScale(int32_t M, int32_t D) override;
  // The layout runs with the paint list locked and leaves it stale: the
  // form's own item covers its size, which may just have changed.
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Paint() override {}
  void PaintWindow(THandle DC) override;

 protected:
  // Adjusts a new position before it takes effect (keeps part of the form
  // reachable); X and Y may be changed.
  virtual void AdjustPosition(int32_t& X, int32_t& Y, int32_t W, int32_t H);
  void CreateParams(TCreateParams& Params) override;

  void WMPaint(TMessage& M) { PaintControlTree(this, M); }
  void WMEraseBkgnd(TMessage& M) { M.Result = 1; }
  void WMNCHitTest(TMessage& M);
  void WMNCCalcSize(TMessage& M);
  void WMGetMinMaxInfo(TMessage& M);
  void WMWindowPosChanging(TMessage& M);
  void WMMouseWheel(TMessage& M);
  void WMSetCursor(TMessage& M);
  void WMSizing(TMessage& M);
  // Touch and gesture messages go to the toolkit's touch engine.
  void WMTouchInput(TMessage& M);
  void CreateWnd() override;
  // Takes the border for the show state: none minimized, the maximized
  // border (none with wpNoMaximizedBorder) maximized, else WindowBorder.
  // True when the border in effect changed.
  bool ApplyShowState(uint8_t State);
  bool FInPosChange = false;

  uint32_t FQuickFlags;
  TRect FWindowBorder;
  TRect FNCBorder;
  bool FBorderActive = true;
  bool FMaximized = false;
  TRect FMinMax = Rect(0, 0, 8192, 8192);
};

}  // namespace kp
