/*
 * Runs a form whose sizing border is worked out in code instead of being left to the system. The
 * active border, FNCBorder, is shared state: the client size, hit test, size limits and sizing
 * snap all read it, and it follows the window's show state whenever a position change comes in.
 * The form also owns the canvas on which its toolkit controls are composed, and routes touch and
 * wheel messages before falling back to default handling.
 */
#include "controls/forms/CustomWPForm.h"

#include <algorithm>

#include "base/ScopeGuard.h"
#include "controls/base/MouseWheelRouting.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickTouch.h"
#include "controls/base/QuickTouchPlatform.h"
#include "controls/forms/FormSizingSnap.h"
#include "controls/forms/FormWindowPlatform.h"
#include "framework/Graphics.h"
#include "framework/WindowPlatform.h"

namespace kp {

namespace {
// The system's message while a window is sized by its frame.
constexpr uint32_t WMSizingMsg = 0x0214;
}  // namespace

KP_BEGIN_MESSAGES(TCustomWPForm, TForm)
KP_MESSAGE(WM_PAINT, WMPaint)
KP_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KP_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KP_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KP_MESSAGE(WM_GETMINMAXINFO, WMGetMinMaxInfo)
KP_MESSAGE(WM_WINDOWPOSCHANGING, WMWindowPosChanging)
KP_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
KP_MESSAGE(WM_SETCURSOR, WMSetCursor)
KP_MESSAGE(WMSizingMsg, WMSizing)
KP_MESSAGE(touch::WM_GESTURE_, WMTouchInput)
KP_MESSAGE(touch::WM_GESTURENOTIFY_, WMTouchInput)
KP_MESSAGE(touch::WM_TOUCH_, WMTouchInput)
KP_MESSAGE(touch::WM_TABLET_QUERYSYSTEMGESTURESTATUS_, WMTouchInput)
KP_END_MESSAGES(TCustomWPForm, TForm)

namespace {
constexpr uint32_t swpNoSize = 0x0001, swpNoMove = 0x0002;
// The hit test the system reports for a press outside a modal form.
constexpr uint16_t htErrorCode = 0xFFFE;
}

TCustomWPForm::TCustomWPForm(TComponent* AOwner) : TForm(AOwner), FQuickFlags(qcSolid | qcPaintRoot) {
  // The form composes its toolkit controls: it is their paint root.
  auto* C = new TQuickControlCanvasEx;
  C->Bind(this, FQuickFlags);
  C->PaintList().Valid = false;
  FCanvas = C;
  Touch.InteractiveGestures = igPressAndTap;
  Touch.InteractiveGestureOptions = igoParentPassthrough;
}

void TCustomWPForm::CreateWnd() {
  TForm::CreateWnd();
  SetUpTouchWindow(this);
}

void TCustomWPForm::WMTouchInput(TMessage& M) {
  if (!HandleTouchMessage(this, M)) DefaultHandler(M);
}

// The window goes first, because messages sent while it is being destroyed can still reach this
// form and its canvas.
TCustomWPForm::~TCustomWPForm() {
  DestroyHandle();
  delete FCanvas;
  FCanvas = nullptr;
}

void TCustomWPForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  // The form paints its children itself.
  Params.Style &= ~wsClipChildren;
  Params.NoClassCursor = true;
}

// The canvas is bound to this device context just for the scope of the call, so Paint must run
// inside it.
void TCustomWPForm::PaintWindow(THandle DC) {
  TCanvasHandleScope Bind(*FCanvas, DC);
  Paint();
}

// The rectangle holds two client sizes, not a position: Left and Top are the minimum width and
// height, Right and Bottom the maximum. Equal values on one axis turn off sizing along that axis
// in HitTestAt.
void TCustomWPForm::SetMinMax(const TRect& R) {
  const int32_t Limit = MetricsOf(this).ScaleRound(8192);
  FMinMax = Rect(R.Left, R.Top, std::min(R.Right, Limit), std::min(R.Bottom, Limit));
  CaptionSize = Point(R.Left, R.Top);
}

// Going from 4 to 8 on the left and right gives DL 4 and DW 8: the window moves 4 to the left and
// grows by 8, and the client area stays put. While the border is inactive the new value is just
// stored, for SetBorderActive or ApplyShowState to pick up later.
void TCustomWPForm::SetWindowBorder(const TRect& R) {
  const TRect Old = FNCBorder;
  FWindowBorder = R;
  if (!FBorderActive) return;
  FNCBorder = FMaximized ? MaximizedBorder : R;
  if (!FHandle) return;
  sys::FrameChanged(FHandle);
  // A maximized window gets its bounds from WMWindowPosChanging, so they are not corrected here.
  if (FMaximized) return;
  // The client area stays where it was on the screen.
  const int32_t DL = FNCBorder.Left - Old.Left, DT = FNCBorder.Top - Old.Top;
  const int32_t DW = DL + FNCBorder.Right - Old.Right, DH = DT + FNCBorder.Bottom - Old.Bottom;
  if (DL || DT || DW || DH) SetBounds(FLeft - DL, FTop - DT, FWidth + DW, FHeight + DH);
}

void TCustomWPForm::SetBorderActive(bool Value) {
  if (FBorderActive == Value) return;
  FBorderActive = Value;
  FNCBorder = Value ? (FMaximized ? MaximizedBorder : FWindowBorder) : TRect();
  if (FHandle) sys::FrameChanged(FHandle);
}

// X and Y count from the window's top left corner, border included. The vertical bands are tested
// first, then the sides refine the result into corners. A form aligned in its parent, or one
// without an active border, is all client.
intptr TCustomWPForm::HitTestAt(int32_t X, int32_t Y) const {
  if (!FBorderActive || FAlign != alNone) return htClient;
  const int32_t W = FWidth, H = FHeight;
  const bool SizesV = FMinMax.Top != FMinMax.Bottom;
  const bool SizesH = FMinMax.Left != FMinMax.Right;
  intptr V = htClient;
  if (SizesV) {
    if (Y < FNCBorder.Top)
      V = htTop;
    else if (Y >= H - FNCBorder.Bottom)
      V = htBottom;
  }
  if (!SizesH) return V;
  // A corner reaches 13 pixels along the edge, or a third of the side on a small form: at a width
  // of 30 it is 10, which leaves 10 in the middle for plain vertical sizing.
  const int32_t CX = std::min(W / 3, 13), CY = std::min(H / 3, 13);
  if (V == htClient) {
    if (X < FNCBorder.Left) {
      V = htLeft;
      if (SizesV && Y < CY) V = htTopLeft;
      if (SizesV && Y >= H - CY) V = htBottomLeft;
    } else if (X >= W - FNCBorder.Right) {
      V = htRight;
      if (SizesV && Y < CY) V = htTopRight;
      if (SizesV && Y >= H - CY) V = htBottomRight;
    }
  } else if (V == htTop) {
    if (X < CX) V = htTopLeft;
    if (X >= W - CX) V = htTopRight;
  } else {
    if (X < CX) V = htBottomLeft;
    if (X >= W - CX) V = htBottomRight;
  }
  return V;
}

void TCustomWPForm::WMNCHitTest(TMessage& M) {
  const TRect R = FHandle ? sys::GetScreenRect(FHandle) : BoundsRect();
  M.Result = HitTestAt(PointX(M.LParam) - R.Left, PointY(M.LParam) - R.Top);
}

void TCustomWPForm::WMNCCalcSize(TMessage& M) {
  // The first rectangle is the window's; the client is it less the border.
  auto* R = reinterpret_cast<TRect*>(M.LParam);
  if (!R) return;
  if (FBorderActive) {
    R->Left += FNCBorder.Left;
    R->Top += FNCBorder.Top;
    R->Right -= FNCBorder.Right;
    R->Bottom -= FNCBorder.Bottom;
    // A window smaller than its border gets an empty client area, not one with a negative size.
    if (R->Right < R->Left) R->Right = R->Left;
    if (R->Bottom < R->Top) R->Bottom = R->Top;
  }
  M.Result = 0;
}

void TCustomWPForm::WMGetMinMaxInfo(TMessage& M) {
  auto* I = reinterpret_cast<TMinMaxInfo*>(M.LParam);
  if (!I) return;
  // The limits are kept as client sizes while the system wants window sizes, so the border is
  // added: a minimum of 100 with 4 on each side becomes 108.
  const int32_t BW = FNCBorder.Left + FNCBorder.Right, BH = FNCBorder.Top + FNCBorder.Bottom;
  I->MinTrackSize = Point(BW + CaptionSize.X, BH + CaptionSize.Y);
  I->MaxTrackSize = Point(BW + FMinMax.Right, BH + FMinMax.Bottom);
  M.Result = 0;
}

void TCustomWPForm::AdjustPosition(int32_t& X, int32_t& Y, int32_t W, int32_t H) {
  // Part of the form stays reachable inside its parent's client area.
  TRect Area;
  if (FParent)
    Area = FParent->GetClientRect();
  else if (!FParentWindow)
    Area = Rect(0, 0, 1 << 15, sys::DesktopHeight());
  else
    return;
  // At least 32 pixels of the width stay inside: a 200 wide form in an area from 0 to 1000 may
  // have X from -168 to 968. The inner max keeps the upper bound from falling below the lower one
  // in a tiny area, which std::clamp does not allow.
  X = std::clamp(X, Area.Left + 32 - W, std::max(Area.Left + 32 - W, Area.Right - 32));
  Y = std::clamp(Y, Area.Top - 16, std::max(Area.Top - 16, Area.Bottom - 16));
}

uint8_t TCustomWPForm::ShowState() const { return FHandle ? formwnd::ShowStateOf(FHandle) : formwnd::ssNormalWindow; }

TRect TCustomWPForm::MaximizedArea() const {
  if (FParent) return FParent->GetClientRect();
  if (FParentWindow) return sys::GetClientRect(FParentWindow);
  return formwnd::WorkAreaOf(FHandle);
}

// Compares before it stores and returns whether anything differed, so the caller can tell when the
// frame needs recalculating. A minimized form has an inactive, empty border.
bool TCustomWPForm::ApplyShowState(uint8_t State) {
  const bool Max = State == formwnd::ssMaximizedWindow;
  const bool Active = State != formwnd::ssMinimizedWindow;
  TRect B;
  if (Active) B = Max ? ((Options & wpNoMaximizedBorder) ? TRect() : MaximizedBorder) : FWindowBorder;
  const bool Changed = B != FNCBorder || Max != FMaximized || Active != FBorderActive;
  FMaximized = Max;
  FBorderActive = Active;
  FNCBorder = B;
  return Changed;
}

void TCustomWPForm::WMWindowPosChanging(TMessage& M) {
  auto* P = reinterpret_cast<TWindowPos*>(M.LParam);
  if (!P) return;
  // What the system is told to keep is kept for the calculation.
  int32_t X = (P->Flags & swpNoMove) ? FLeft : P->X;
  int32_t Y = (P->Flags & swpNoMove) ? FTop : P->Y;
  int32_t W = (P->Flags & swpNoSize) ? FWidth : P->CX;
  int32_t H = (P->Flags & swpNoSize) ? FHeight : P->CY;
  const uint8_t State = ShowState();
  if (State == formwnd::ssMaximizedWindow) {
    // A maximized form fills its area exactly.
    const TRect A = MaximizedArea();
    X = A.Left;
    Y = A.Top;
    W = A.Width();
    H = A.Height();
    // With these flags left on, the system would ignore the position and size just filled in.
    P->Flags &= ~(swpNoMove | swpNoSize);
    P->CX = W;
    P->CY = H;
  } else if (State == formwnd::ssNormalWindow) {
    AdjustPosition(X, Y, W, H);
  }
  if (!(P->Flags & swpNoMove)) {
    P->X = X;
    P->Y = Y;
  }
  // A change of border state redraws the frame once (the frame change
  // comes back through here, and then nothing changes).
  if (ApplyShowState(State) && FHandle && !FInPosChange) {
    // FrameChanged sends this same message again before it returns; the flag keeps that nested
    // call from starting another frame change.
    FInPosChange = true;
    sys::FrameChanged(FHandle);
    FInPosChange = false;
  }
  DefaultHandler(M);
}

void TCustomWPForm::WMSetCursor(TMessage& M) {
  // A press outside a modal form comes here as an error hit test: the
  // arrow, not whatever cursor the control under it would ask for.
  if (FHandle && static_cast<THandle>(M.WParam) == FHandle && (M.LParam & 0xFFFF) == htErrorCode &&
      ActiveModalForm()) {
    sys::SetCursor(crArrow);
    M.Result = 1;
    return;
  }
  TForm::WMSetCursor(M);
}

// Adjusts the proposed window rectangle in place while the user drags an edge; WParam tells which
// edge. The border is passed along with the client minimum, since the rectangle is the window's. A
// result of 1 reports the message as handled.
void TCustomWPForm::WMSizing(TMessage& M) {
  auto* R = reinterpret_cast<TRect*>(M.LParam);
  if (!R) return;
  TSizingSnapRules K;
  K.Step = SizingSnap;
  K.Base = CaptionSize;
  K.Border = FNCBorder;
  K.WorkArea = FParent ? FParent->GetClientRect() : formwnd::WorkAreaOf(FHandle);
  K.SnapDistance = SnapDistance;
  K.SnapH = (Options & wpSnapHResize) != 0;
  K.SnapV = (Options & wpSnapVResize) != 0;
  *R = SnapSizingRect(*R, static_cast<int32_t>(M.WParam), K);
  M.Result = 1;
}

void TCustomWPForm::WMMouseWheel(TMessage& M) {
  if (M.Result) return;
  // The delta is the signed high word, so 0xFF88 must be read as -120 and not as 65416.
  const int32_t Delta = static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
  const TShiftState Shift = MouseShiftState(M.WParam & 0xFFFF);
  const TPoint Pos = Point(PointX(M.LParam), PointY(M.LParam));
  if (!sys::GetCapture() || (Options & wpWheelOnCapture)) {
    if (RouteMouseWheel(Shift, Delta, Pos)) {
      M.Result = 1;
      return;
    }
  } else {
    // While a window holds the mouse capture the wheel is swallowed, unless wpWheelOnCapture is
    // set.
    M.Result = 1;
    return;
  }
  TForm::WMMouseWheel(M);
}

// The paint list stays locked while the controls move and is marked stale once after unlocking.
// The guard does both even if the alignment throws.
void TCustomWPForm::AlignControls(TControl* AControl, TRect& Rect) {
  LockPaintList(this);
  TScopeGuard Unlock([this] {
    UnlockPaintList(this);
    MarkPaintListStale(this);
  });
  TForm::AlignControls(AControl, Rect);
}

// Scales the form, then its own limits and border, by M / D; from 96 to 144 a border of 4 becomes
// 6. D must not be zero. The products are taken in 64 bits so that large values do not overflow.
void TCustomWPForm::ChangeScale(int32_t M, int32_t D) {
  const int32_t L = FLeft, T = FTop;
  auto S = [&](int32_t V) { return static_cast<int32_t>(static_cast<int64_t>(V) * M / D); };
  DisableAlign();
  {
    TScopeGuard Realign([this] { EnableAlign(); });
    TForm::ChangeScale(M, D);
  }
  // Puts the form back at its old position with the new size, once alignment is enabled again. It
  // has to come before SetWindowBorder, whose own move, made to keep the client area in place,
  // would otherwise be undone.
  SetBounds(L, T, FWidth, FHeight);
  FMinMax = Rect(S(FMinMax.Left), S(FMinMax.Top), S(FMinMax.Right), S(FMinMax.Bottom));
  CaptionSize = Point(S(CaptionSize.X), S(CaptionSize.Y));
  SnapDistance = S(SnapDistance);
  SetWindowBorder(Rect(S(FWindowBorder.Left), S(FWindowBorder.Top), S(FWindowBorder.Right), S(FWindowBorder.Bottom)));
}

}  // namespace kp
