// A menu window: its place on screen, its rows, the mouse over it and its
// animations on the shared clock.
#include <algorithm>
#include <cmath>

#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickSettings.h"
#include "controls/base/QuickTimers.h"
#include "controls/base/QuickTouchPlatform.h"
#include "controls/menus/QuickMenuFade.h"
#include "controls/menus/QuickMenuNav.h"
#include "controls/menus/QuickPopup.h"
#include "controls/menus/QuickPopupPlatform.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {
// The system's request to end every mode (menus, drags, capture).
constexpr uint32_t kCancelMode = 0x001F;
}  // namespace

// One handler serves several messages: the button handlers read M.Msg to tell which button it was.
// The raw touch messages all go to WMTouchInput, while pans arrive as CM_GESTURE or CM_QUICKTOUCH.
KP_BEGIN_MESSAGES(TQuickPopupMenuWindow, TQuickCustomControl)
KP_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KP_MESSAGE(WM_LBUTTONDOWN, WMButtonDown)
KP_MESSAGE(WM_RBUTTONDOWN, WMButtonDown)
KP_MESSAGE(WM_MBUTTONDOWN, WMButtonDown)
KP_MESSAGE(WM_LBUTTONUP, WMButtonUp)
KP_MESSAGE(WM_RBUTTONUP, WMButtonUp)
KP_MESSAGE(WM_LBUTTONDBLCLK, WMDoubleClick)
KP_MESSAGE(WM_RBUTTONDBLCLK, WMDoubleClick)
KP_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
KP_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
KP_MESSAGE(kCancelMode, WMCancelMode)
KP_MESSAGE(WM_SETCURSOR, WMSetCursor)
KP_MESSAGE(WM_PAINT, WMPaint)
KP_MESSAGE(touch::WM_GESTURE_, WMTouchInput)
KP_MESSAGE(touch::WM_GESTURENOTIFY_, WMTouchInput)
KP_MESSAGE(touch::WM_TOUCH_, WMTouchInput)
KP_MESSAGE(CM_GESTURE, CMGesture)
KP_MESSAGE(CM_QUICKTOUCH, CMQuickTouch)
KP_END_MESSAGES(TQuickPopupMenuWindow, TQuickCustomControl)

namespace {

void QFV_CALL AnimCallback(void* Object);

}  // namespace

TAnimCallback TQuickPopupMenuWindow::AnimCallbackFor() { return &AnimCallback; }

namespace {

// One tick of the shared clock. At least one frame is stepped even when none is counted as due.
// Once AnimateStep reports nothing left to move, the window is unregistered before the possible
// delete, and W must not be touched after that.
void QFV_CALL AnimCallback(void* Object) {
  auto* W = static_cast<TQuickPopupMenuWindow*>(Object);
  if (W->AnimateStep(std::max(1, AnimFramesDue()))) return;
  W->StopAnimation();
  // A faded chosen row is done with its window.
  if (W->Fading()) delete W;
}

}  // namespace

TQuickPopupMenuWindow::TQuickPopupMenuWindow(TQuickPopupMenu* Menu, TMenuItem* Parent, int32_t Level)
    : TQuickCustomControl(nullptr), FMenu(Menu), FParentItem(Parent), FLevel(Level) {
  SetQuickFlags(qcPaintRoot | qcSolid | qcNoFlicker);
  FVisible = false;
  AssignMetrics(this, PopupMetrics());
  // Each factor is the share of a distance that is left after one frame, so N frames multiply by
  // its Nth power. A longer time gives a slower approach.
  FDecay750 = AnimDecay(750);
  FDecay300 = AnimDecay(300);
  Touch.InteractiveGestures = igPan;
  Touch.InteractiveGestureOptions = igoPanSingleFingerHorizontal;
  FDecay200 = AnimDecay(200);
  // Asked once and kept: CreateParams takes the window style from this copy, so a later change of
  // desktop composition does not alter what this window believes it is.
  FLayered = sys::PerPixelAlphaWindows();
}

// The clock holds a bare pointer to this window, so it has to be unregistered before the memory
// goes; a fading window is also taken out of the fade bookkeeping.
TQuickPopupMenuWindow::~TQuickPopupMenuWindow() {
  StopAnimation();
  if (FFading) ForgetFadingMenuWindow(this);
}

void TQuickPopupMenuWindow::CreateParams(TCreateParams& Params) {
  TQuickCustomControl::CreateParams(Params);
  Params.Style = wsPopup | wsClipChildren;
  Params.ExStyle |= sys::MenuWindowExStyle(FLayered);
  Params.WndParent = 0;
}

// FLeft and FTop must be set beforehand, since they pick the monitor whose work area limits the
// layout. With poSingleColumn the height limit is made practically endless, so height gives no
// reason to break into columns. The window then takes the size the layout came to.
void TQuickPopupMenuWindow::Arrange(int32_t MinWidth) {
  TMenuLayoutOptions O;
  O.HideGutter = (FMenu->Options & poHideGutter) != 0;
  O.HideSubArrows = (FMenu->Options & poHideSubArrows) != 0;
  O.IsSubmenu = FLevel > 0;
  const TRect Work = sys::MonitorWorkAreaAt(Point(FLeft, FTop));
  O.WorkHeight = (FMenu->Options & poSingleColumn) ? 0x3FFFFFFF : Work.Height();
  O.WorkWidth = Work.Width();
  O.MinWidth = MinWidth;
  FLook.MaxGlyphWidth = 0;
  FLayout = TMenuLayout();
  FLayout = LayoutMenu(FParentItem, FLook, O);
  SetBounds(FLeft, FTop, FLayout.Width, FLayout.Height);
}

// Layout rectangles are in content coordinates; this gives client ones. With ScrollX 120, a row at
// Left 300 is shown at 180. An index out of range, such as -1 for no row, gives an empty
// rectangle.
TRect TQuickPopupMenuWindow::RowRect(int32_t Row) const {
  if (Row < 0 || Row >= static_cast<int32_t>(FLayout.Rows.size())) return TRect();
  return OffsetRect(FLayout.Rows[size_t(Row)].Rect, -ScrollX, 0);
}

void TQuickPopupMenuWindow::Animate(int32_t Row) {
  if (Row < 0 || ToolkitSettings().FancyAnimations <= 1) return;
  // A row is listed once, or AnimateStep would move it twice in a tick.
  if (std::find(FAnimated.begin(), FAnimated.end(), Row) == FAnimated.end()) FAnimated.push_back(Row);
  StartAnimation();
}

// Both the row left and the row entered are animated, as one slides back while the other slides
// out. FLayout.Hot changes first because AnimateStep picks the direction from it. Negative means
// no row.
void TQuickPopupMenuWindow::SetHot(int32_t Row) {
  if (Row == FLayout.Hot) return;
  const int32_t Old = FLayout.Hot;
  FLayout.Hot = Row;
  for (int32_t R : {Old, Row}) {
    if (R < 0) continue;
    Animate(R);
    const TRect Rc = RowRect(R);
    InvalidateArea(Rc, false);
  }
}

void TQuickPopupMenuWindow::SetScrollX(int32_t Value) {
  // Content 900 wide in a window of 600 scrolls from 0 to 300. The inner max keeps the upper bound
  // from going below 0 when everything fits, which std::clamp does not allow.
  Value = std::clamp(Value, 0, std::max(0, FLayout.ContentWidth - FWidth));
  if (Value == ScrollX) return;
  ScrollX = Value;
  Invalidate();
}

void TQuickPopupMenuWindow::ScrollIntoView(int32_t Row) {
  if (!FLayout.ScrollBarShown || Row < 0) return;
  // Taken from the layout, not RowRect, because SetScrollX wants content coordinates. In a window
  // 600 wide with Border 2, a row ending at 750 scrolls to 152 and so ends at 598.
  const TRect R = FLayout.Rows[size_t(Row)].Rect;
  if (R.Left - ScrollX < 0)
    SetScrollX(R.Left - FLook.Border);
  else if (R.Right - ScrollX > FWidth)
    SetScrollX(R.Right - FWidth + FLook.Border);
}

void TQuickPopupMenuWindow::StartAnimation() {
  if (FAnimRegistered) return;
  FAnimRegistered = AnimStart(false, &AnimCallback, this);
}

void TQuickPopupMenuWindow::StopAnimation() {
  if (!FAnimRegistered) return;
  AnimStop(&AnimCallback, this);
  FAnimRegistered = false;
}

// Returns true while anything still moves; false makes AnimCallback unregister the window. A
// fading window runs its fade alone.
bool TQuickPopupMenuWindow::AnimateStep(int32_t N) {
  if (FFading) return ChosenFadeStep(N);
  bool More = false;
  if (Reveal > 0) {
    Reveal *= std::pow(FDecay200, static_cast<float>(N));
    // Multiplying only creeps towards 0, so a tiny rest is cut off to let the animation end.
    if (Reveal < 1.0f / 65536) Reveal = 0;
    Invalidate();
    More = More || Reveal > 0;
  }
  const float Target = 1.75f * MetricsOf(this).Scale;
  for (size_t k = 0; k < FAnimated.size();) {
    const int32_t R = FAnimated[k];
    TMenuItemLayout& Row = FLayout.Rows[size_t(R)];
    Row.Kick *= std::pow(FDecay750, static_cast<float>(N));
    if (Row.Kick < 1.0f / 1024) Row.Kick = 0;
    const bool IsHot = R == FLayout.Hot && Row.Selectable;
    if (IsHot) {
      // With Target 1.75 and a factor of 0.9, Slide goes 0, 0.175, 0.3325 and so on, then snaps to
      // Target.
      Row.Slide = Target - (Target - Row.Slide) * FDecay750;
      if (std::fabs(Target - Row.Slide) < 1.0f / 1024) Row.Slide = Target;
    } else {
      Row.Slide *= FDecay300;
      if (Row.Slide < 1.0f / 1024) Row.Slide = 0;
    }
    InvalidateArea(RowRect(R), false);
    // The exact comparisons work because the steps above snap to their end values. After an erase
    // the next row moves into place k, so k stays.
    if (Row.Kick == 0 && (IsHot ? Row.Slide == Target : Row.Slide == 0))
      FAnimated.erase(FAnimated.begin() + static_cast<std::ptrdiff_t>(k));
    else
      ++k;
  }
  More = More || !FAnimated.empty();
  // ApproachOpacity has to run even when More is already true, so it is not put behind an "or"
  // that would skip it.
  if (FMenu->TranslucencyLevel > 1 && ApproachOpacity(N)) More = true;
  return More;
}

bool TQuickPopupMenuWindow::ApproachOpacity(int32_t N) {
  // Set at once elsewhere: the approach starts from what is shown.
  if (std::lround(FOpacityF) != Opacity) FOpacityF = static_cast<float>(Opacity);
  if (Opacity == TargetOpacity && FOpacityF == static_cast<float>(TargetOpacity)) return false;
  // The distance left shrinks by the decay factor once per frame due (99 %
  // of it goes in 400 ms rising, 1800 ms falling); kept in fractions, so
  // that rounding never holds it short of the target.
  const float D = AnimDecay(TargetOpacity > FOpacityF ? 400 : 1800);
  // Signed: negative while the opacity falls. From 100 to 200 with D 0.9 and two frames due, 81 is
  // left and the opacity becomes 119.
  const float Left = (static_cast<float>(TargetOpacity) - FOpacityF) * std::pow(D, static_cast<float>(std::max(1, N)));
  FOpacityF = std::fabs(Left) < 0.5f ? static_cast<float>(TargetOpacity) : static_cast<float>(TargetOpacity) - Left;
  const int32_t Next = static_cast<int32_t>(std::lround(FOpacityF));
  if (Next != Opacity) {
    Opacity = Next;
    Invalidate();
  }
  // Still true when the rounded value did not change this time, so the clock keeps running until
  // the fraction arrives.
  return FOpacityF != static_cast<float>(TargetOpacity);
}

int32_t TQuickPopupMenuWindow::StepSelectableRow(int32_t From, int32_t Dir) const {
  return StepSelectable(FLayout, From, Dir, false);
}

// Worked out anew from the current ScrollX at each call, in client coordinates, so a result kept
// across SetScrollX is out of date.
TMenuScrollBar TQuickPopupMenuWindow::ScrollBar() const {
  const int32_t B = FLook.Border;
  const TRect Bar = Rect(B, FHeight - FLayout.ScrollBarHeight, FWidth - B, FHeight - B);
  return MenuScrollBar(Bar, FLayout.ScrollArrowWidth, FLayout.ContentWidth, FWidth, ScrollX);
}

void TQuickPopupMenuWindow::EndScrollPress() {
  if (FScrollPress == mspNone) return;
  // Cleared before the capture is given up, so that WMCaptureChanged finds no drag left to end.
  FScrollPress = mspNone;
  Invalidate();
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
}

void TQuickPopupMenuWindow::WMMouseMove(TMessage& M) {
  if (FFading) return;
  const TPoint P = Point(PointX(M.LParam), PointY(M.LParam));
  if (FScrollPress == mspHandle) {
    // FGrabX is where inside the handle it was gripped. Gripped 5 pixels in, with the mouse at
    // 205, the handle's left edge goes to 200.
    SetScrollX(ScrollBar().OffsetForHandleAt(P.X - FGrabX));
    return;
  }
  // A held arrow or track keeps the rows as they are.
  if (FScrollPress != mspNone) return;
  FMenu->MouseOver(this, P);
}

// Returns true when the bar took the press. Gripping the handle only notes the grip, and moves do
// the scrolling; any other part scrolls one step at once.
bool TQuickPopupMenuWindow::PressScrollBar(TPoint P) {
  if (!FLayout.ScrollBarShown) return false;
  const TMenuScrollBar S = ScrollBar();
  const TMenuScrollPart Part = S.PartAt(P);
  if (Part == mspNone) return false;
  FScrollPress = Part;
  if (Part == mspHandle)
    FGrabX = P.X - S.Handle.Left;
  else
    SetScrollX(ScrollX + MenuScrollStep(Part));
  Invalidate();
  // The drag goes on outside the window.
  SetCaptureControl(this);
  return true;
}

void TQuickPopupMenuWindow::WMButtonDown(TMessage& M) {
  if (FFading) return;
  const TPoint P = Point(PointX(M.LParam), PointY(M.LParam));
  // Buttons are passed as 1 left, 2 right, 3 middle. The menu hears of the press even when it
  // lands on the scroll bar.
  FMenu->MousePress(this, P, M.Msg == WM_LBUTTONDOWN ? 1 : M.Msg == WM_RBUTTONDOWN ? 2 : 3);
  if (M.Msg == WM_LBUTTONDOWN) PressScrollBar(P);
}

void TQuickPopupMenuWindow::WMButtonUp(TMessage& M) {
  if (FFading) return;
  if (FScrollPress != mspNone) {
    // The press that began on the bar ends there: it chooses nothing.
    if (M.Msg == WM_LBUTTONUP) EndScrollPress();
    return;
  }
  FMenu->MouseRelease(this, Point(PointX(M.LParam), PointY(M.LParam)), M.Msg == WM_RBUTTONUP);
}

void TQuickPopupMenuWindow::WMDoubleClick(TMessage& M) {
  if (FFading) return;
  const TPoint P = Point(PointX(M.LParam), PointY(M.LParam));
  // The second press of a double click on the bar is a press like the first.
  if (M.Msg == WM_LBUTTONDBLCLK && PressScrollBar(P)) return;
  // Windows sends the double click in place of the second button-down, so the press has to be
  // reported from here.
  FMenu->MousePress(this, P, M.Msg == WM_LBUTTONDBLCLK ? 1 : 2);
  // A double click on an item with children chooses its default child.
  FMenu->MouseRelease(this, P, M.Msg == WM_RBUTTONDBLCLK, true);
}

void TQuickPopupMenuWindow::WMCancelMode(TMessage& M) {
  EndScrollPress();
  if (FMenu) FMenu->CloseAll();
  M.Result = 0;
}

void TQuickPopupMenuWindow::WMSetCursor(TMessage& M) {
  // The arrow over every menu, whatever the control below had.
  sys::SetCursor(crArrow);
  // A nonzero result tells the system that the cursor is set and stops further handling.
  M.Result = 1;
}

void TQuickPopupMenuWindow::WMCaptureChanged(TMessage& M) {
  // Someone else took the mouse: the drag is over.
  if (FScrollPress != mspNone && GetCaptureControl() != this) {
    FScrollPress = mspNone;
    Invalidate();
  }
  TQuickWinControl::WMCaptureChanged(M);
}

void TQuickPopupMenuWindow::WMMouseWheel(TMessage& M) {
  if (FFading || !(FMenu->Options & poScrollOnMouseWheel)) return;
  // The high word is signed: 0xFF88 is -120, one notch towards the user. Without the cast it would
  // read as 65416.
  const int32_t Delta = static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
  const int32_t Notches = Delta / 120;
  if (Notches == 0) return;
  if (FLayout.ScrollBarShown) {
    SetScrollX(ScrollX - Notches * MenuScrollLine);
  } else {
    int32_t Row = FLayout.Hot;
    // Walks on a local index and sets the hot row once at the end, so rows passed over are not
    // animated. A wheel turned away from the user goes up.
    for (int32_t i = 0; i < std::abs(Notches); ++i) Row = StepSelectableRow(Row, Notches > 0 ? -1 : 1);
    SetHot(Row);
  }
  M.Result = 1;
}

}  // namespace kp
