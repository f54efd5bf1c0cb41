/*
 * Gives a control a system window and makes it the host of child controls, both windowed ones and
 * windowless ones that it paints and feeds with mouse input itself. System messages enter through
 * MainWndProc, which contains exceptions; WndProc then hands mouse messages to a windowless child
 * or looks up the handler in the message table. Windows are made lazily, parent before child, and
 * FHandle is zero while there is none, so window operations test it first. Child lists run from
 * bottom to top in z-order, and changes to them or to the size end in Realign.
 */
#include "framework/WinControl.h"

#include <algorithm>
#include <climits>

#include "base/ScopeGuard.h"
#include "framework/WindowPlatform.h"
#include "framework/ZOrder_p.h"

namespace kp {

// Plain and system key-downs share their handlers; WMKeyDown still reflects each under its own CN_
// number because it adds M.Msg to CN_BASE.
KP_BEGIN_MESSAGES(TWinControl, TControl)
KP_MESSAGE(WM_PAINT, WMPaint)
KP_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KP_MESSAGE(WM_SIZE, WMSize)
KP_MESSAGE(WM_SETFOCUS, WMSetFocus)
KP_MESSAGE(WM_KILLFOCUS, WMKillFocus)
KP_MESSAGE(WM_KEYDOWN, WMKeyDown)
KP_MESSAGE(WM_SYSKEYDOWN, WMKeyDown)
KP_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KP_MESSAGE(WM_MOUSELEAVE, WMMouseLeave)
KP_MESSAGE(WM_SETCURSOR, WMSetCursor)
KP_MESSAGE(WM_DESTROY, WMDestroy)
KP_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KP_MESSAGE(CN_KEYDOWN, CNKeyDown)
KP_MESSAGE(CN_SYSKEYDOWN, CNKeyDown)
KP_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KP_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KP_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KP_END_MESSAGES(TWinControl, TControl)

namespace {
// While this is null, exceptions caught at the window boundary are dropped without a report.
TExceptionHandler g_exceptionHandler = nullptr;

// The wheel message 0x020A lies between the two ranges and is left out on purpose of the range
// test: its LParam holds screen coordinates, while the messages accepted here carry client
// coordinates that can be hit-tested directly.
bool IsMouseMessage(uint32_t Msg) {
  return (Msg >= WM_MOUSEMOVE && Msg <= WM_MBUTTONDBLCLK) || (Msg >= WM_XBUTTONDOWN && Msg <= WM_XBUTTONDBLCLK);
}
}  // namespace

void SetExceptionHandler(TExceptionHandler Handler) { g_exceptionHandler = Handler; }

// An exception thrown by the handler itself is swallowed, so callers inside a window procedure can
// rely on nothing leaving this function.
void ReportWindowException(void* Sender) {
  if (!g_exceptionHandler) return;
  try {
    g_exceptionHandler(Sender);
  } catch (...) {
  }
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  Destroying();
  if (FParent) FParent->RemoveControl(this);
  DestroyHandle();
  // Children go with their parent, as their windows would.
  while (!FWinControls.empty() || !FControls.empty()) {
    TControl* C = !FWinControls.empty() ? static_cast<TControl*>(FWinControls.back()) : FControls.back();
    // Unlinking before the delete leaves the child with a null FParent, so a windowed child's
    // destructor does not call back into this parent while it is being torn down.
    RemoveControl(C);
    delete C;
  }
}

// Windowless controls are numbered first, then windowed ones. With three windowless and two
// windowed children, index 3 is FWinControls[0] and index 5 throws std::out_of_range.
TControl* TWinControl::Controls(int32_t Index) const {
  size_t I = static_cast<size_t>(Index);
  if (I < FControls.size()) return FControls[I];
  return FWinControls.at(I - FControls.size());
}

void TWinControl::InsertControl(TControl* C) {
  if (!C || C->FParent == this || C == this) return;
  // A control has one parent at a time, so it leaves the old one first; for a windowed control
  // that also destroys its window, which is made anew under this parent.
  if (C->FParent) C->FParent->RemoveControl(C);
  if (auto* W = dynamic_cast<TWinControl*>(C))
    FWinControls.push_back(W);
  else
    FControls.push_back(C);
  C->FParent = this;
  if (C->FParentColor) C->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  if (C->FParentFont) C->Perform(CM_PARENTFONTCHANGED, 0, 0);
  C->UpdateAnchorRules();
  // If this window does not exist yet, the child's is left for CreateHandle, which runs
  // UpdateShowing on the windowed children.
  if (auto* W = dynamic_cast<TWinControl*>(C))
    if (HandleAllocated()) W->UpdateShowing();
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<uintptr>(C), 1);
  C->InvalidateControl(C->FVisible, false);
  Realign();
}

void TWinControl::RemoveControl(TControl* C) {
  if (!C || C->FParent != this) return;
  C->InvalidateControl(C->FVisible, false);
  // Capture overrides hit-testing in MouseTarget and IsControlMouseMsg, so a control that leaves
  // must not keep it.
  if (GetCaptureControl() == C) SetCaptureControl(nullptr);
  // By list membership, not by type: a control leaving in its destructor
  // is no longer of its own class.
  auto W = std::find(FWinControls.begin(), FWinControls.end(), C);
  if (W != FWinControls.end()) {
    TWinControl* Win = *W;
    FWinControls.erase(W);
    Win->DestroyHandle();
  } else {
    FControls.erase(std::remove(FControls.begin(), FControls.end(), C), FControls.end());
  }
  C->FParent = nullptr;
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<uintptr>(C), 0);
  if (!IsDestroying()) Realign();
}

// A control contains itself, and a null C gives false.
bool TWinControl::ContainsControl(const TControl* C) const {
  for (; C; C = C->FParent)
    if (C == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  auto Hits = [&](TControl* C) {
    if (!C->FVisible || (!C->FEnabled && !AllowDisabled)) return false;
    TPoint P = Point(Pos.X - C->FLeft, Pos.Y - C->FTop);
    // Right and bottom edges are exclusive: a control 10 wide is hit at X 0 to 9. HitTest can
    // still refuse a point inside the rectangle.
    if (P.X < 0 || P.Y < 0 || P.X >= C->FWidth || P.Y >= C->FHeight) return false;
    return C->HitTest(P.X, P.Y);
  };
  // Windows lie above windowless controls.
  if (AllowWinControls)
    for (auto It = FWinControls.rbegin(); It != FWinControls.rend(); ++It)
      if (Hits(*It)) return *It;
  // Searched from the back because later entries are painted over earlier ones.
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It)
    if (Hits(*It)) return *It;
  return nullptr;
}

// Stops at the first child that sets a non-zero Result, so the message must come in with Result 0
// to reach more than one child.
void TWinControl::Broadcast(TMessage& Message) {
  for (int32_t i = 0; i < ControlCount(); ++i) {
    Controls(i)->WndProc(Message);
    if (Message.Result) return;
  }
}

TRect TWinControl::GetChildrenExtents() const {
  // Starts inside out so that the first visible child sets all four edges. With no visible child
  // this inverted rectangle is returned as it is, and callers have to expect Left greater than
  // Right.
  TRect R = Rect(INT_MAX, INT_MAX, INT_MIN + 1, INT_MIN + 1);
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* C = Controls(i);
    if (!C->FVisible) continue;
    R.Left = std::min(R.Left, C->FLeft);
    R.Top = std::min(R.Top, C->FTop);
    R.Right = std::max(R.Right, C->FLeft + C->FWidth);
    R.Bottom = std::max(R.Bottom, C->FTop + C->FHeight);
  }
  return R;
}

void TWinControl::SetPadding(const TPadding& Value) {
  FPadding = Value;
  Realign();
}

// --- Window -----------------------------------------------------------------

THandle TWinControl::Handle() {
  if (!FHandle) CreateHandle();
  return FHandle;
}

// A control with neither a parent nor a foreign parent window becomes a popup. Asking for
// FParent->Handle() creates the parent's window if it is still missing.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Style = (FParent || FParentWindow) ? (wsChild | wsClipSiblings) : wsPopup;
  Params.Style |= wsClipChildren;
  if (FVisible) Params.Style |= wsVisible;
  if (TabStop) Params.Style |= wsTabStop;
  Params.X = FLeft;
  Params.Y = FTop;
  Params.Width = FWidth;
  Params.Height = FHeight;
  Params.WndParent = FParent ? FParent->Handle() : FParentWindow;
}

void TWinControl::CreateWnd() {
  TCreateParams P;
  CreateParams(P);
  sys::CreateWindowFor(this, P, FHandle);
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  if (FParent) FParent->HandleNeeded();
  if (FHandle) return;  // the parent made ours while making its own
  ControlState |= csCreating;
  {
    // The guard clears csCreating even when CreateWnd throws; otherwise the control would stay
    // marked as being created.
    TScopeGuard Created([this] { ControlState &= ~csCreating; });
    CreateWnd();
  }
  // Our windowed children get their windows now, in z-order.
  std::vector<TWinControl*> Kids = FWinControls;
  // Walking a copy keeps the loop valid if making one child's window changes FWinControls. Hidden
  // children get no window here.
  for (TWinControl* W : Kids) W->UpdateShowing();
  FShowing = FVisible;
  Realign();
}

void TWinControl::DestroyWnd() {
  if (FHandle) sys::DestroyWindow(FHandle);
  FHandle = 0;
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  ControlState |= csDestroyingHandle;
  // Children go first, so each one's DestroyWnd runs while its window still exists, before the
  // system would take it down along with ours.
  for (TWinControl* W : FWinControls) W->DestroyHandle();
  DestroyWnd();
  ControlState &= ~csDestroyingHandle;
  FShowing = false;
}

// Does nothing without a window. A hidden control loses its window here and gets a new one only
// when it is shown or its Handle is asked for.
void TWinControl::RecreateWnd() {
  if (!FHandle) return;
  DestroyHandle();
  UpdateShowing();
}

// A missing window is made only for a visible control whose parent, if any, already has one; an
// existing window is just shown or hidden.
void TWinControl::UpdateShowing() {
  bool Want = FVisible && (FParent ? FParent->HandleAllocated() : true);
  if (Want && !FHandle) CreateHandle();
  if (FHandle) {
    sys::Show(FHandle, FVisible);
    FShowing = FVisible;
  }
}

bool TWinControl::IsShowing() const { return FHandle && sys::IsVisible(FHandle); }

// Ignored for a control with an FParent. Moving between two foreign windows keeps the live window;
// going to or from none destroys it, because CreateParams picks child or popup style from
// FParentWindow. The next demand for the handle makes the new one.
void TWinControl::SetParentWindow(THandle Value) {
  if (FParent || FParentWindow == Value) return;
  if (FParentWindow && Value && FHandle) {
    FParentWindow = Value;
    sys::SetParent(FHandle, Value);
    return;
  }
  DestroyHandle();
  FParentWindow = Value;
}

namespace {
// Counts mouse-related messages entering MainWndProc, and other callers of NoteMouseInput. It is
// unsigned and wraps, so compare values for inequality, not order.
uint32_t g_mouseSerial = 0;
}  // namespace

uint32_t MouseInputSerial() { return g_mouseSerial; }
void NoteMouseInput() { ++g_mouseSerial; }

void TWinControl::MainWndProc(TMessage& Message) {
  if (IsMouseMessage(Message.Msg) || Message.Msg == WM_SETCURSOR || Message.Msg == WM_MOUSELEAVE) NoteMouseInput();
  try {
    WndProc(Message);
  } catch (...) {
    // A failed message answers 0, whatever the handler had stored before it threw.
    Message.Result = 0;
    if (g_exceptionHandler) {
      try {
        g_exceptionHandler(this);
      } catch (...) {
      }
    }
  }
}

void TWinControl::WndProc(TMessage& Message) {
  if (IsMouseMessage(Message.Msg)) {
    // Hover tracking runs before delivery, since a move passed on to a child returns on the next
    // line.
    if (Message.Msg == WM_MOUSEMOVE) TrackMouseOver(MouseTarget(Message));
    if (IsControlMouseMsg(Message)) return;
  }
  TControl::WndProc(Message);
}

TControl* TWinControl::MouseTarget(TMessage& Message) {
  TControl* Cap = GetCaptureControl();
  if (Cap) return Cap;
  // Disabled children count for hovering, whereas IsControlMouseMsg skips them, so a click on one
  // goes to whatever enabled control lies beneath or to this window.
  TControl* C = ControlAtPos(Point(PointX(Message.LParam), PointY(Message.LParam)), true);
  return C ? C : this;
}

bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  TControl* Target = nullptr;
  TControl* Cap = GetCaptureControl();
  if (Cap) {
    // Only a captured windowless child of this very window is served here. With any other capture
    // holder the result is false and this window handles the message itself.
    if (Cap->FParent == this && !dynamic_cast<TWinControl*>(Cap)) Target = Cap;
  } else {
    Target = ControlAtPos(Point(PointX(Message.LParam), PointY(Message.LParam)), false);
  }
  if (!Target) return false;
  // Translates to the child's coordinates: a mouse at (50, 30) over a child at (40, 10) becomes
  // (10, 20). A captured child can get negative values, which PackPoint keeps as signed 16-bit
  // numbers.
  intptr L = PackPoint(PointX(Message.LParam) - Target->FLeft, PointY(Message.LParam) - Target->FTop);
  Message.Result = Target->Perform(Message.Msg, Message.WParam, L);
  return true;
}

void TWinControl::DefaultHandler(TMessage& Message) {
  if (FHandle) Message.Result = sys::DefaultWindowProc(FHandle, Message);
}

void TWinControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool Sized = AWidth != FWidth || AHeight != FHeight;
  TRect R = Bounds(ALeft, ATop, AWidth, AHeight);
  // The new bounds are recorded before the window is resized, so that the resulting WM_SIZE finds
  // equal sizes in WMSize and does not realign a second time.
  UpdateBoundsRect(R);
  if (FHandle) sys::SetBounds(FHandle, R, sys::spNoZOrder | sys::spNoActivate | (Sized ? 0 : sys::spNoSize));
  RequestAlign();
  if (Sized) Realign();
  if (!(ComponentState & csLoading)) Resize();
}

void TWinControl::SetZOrder(bool TopMost) {
  if (!FParent) return;
  if (!MoveInZOrder(FParent->FWinControls, this, TopMost)) return;
  if (FHandle) sys::SetZOrder(FHandle, TopMost);
  FParent->Realign();
}

void TWinControl::Invalidate() {
  if (FHandle) sys::InvalidateRect(FHandle, nullptr, false);
}

void TWinControl::InvalidateArea(const TRect& R, bool Children) {
  if (FHandle) sys::InvalidateRect(FHandle, &R, Children);
}

void TWinControl::Update() {
  if (FHandle) sys::UpdateWindow(FHandle);
}

void TWinControl::ChangeScale(int32_t M, int32_t D) {
  DisableAlign();
  // Alignment stays off until everything is scaled, and the guard turns it on again even if a
  // child throws.
  TScopeGuard Enable([this] { EnableAlign(); });
  for (int32_t i = 0; i < ControlCount(); ++i) Controls(i)->ChangeScale(M, D);
  // The 64-bit product avoids overflow before the division, which truncates: 25 scaled by 144/96
  // gives 37. D must not be zero.
  auto S = [&](int32_t V) { return static_cast<int32_t>(static_cast<int64_t>(V) * M / D); };
  FPadding = TPadding{S(FPadding.Left), S(FPadding.Top), S(FPadding.Right), S(FPadding.Bottom)};
  TControl::ChangeScale(M, D);
}

TPoint TWinControl::ClientOrigin() const {
  if (FHandle) return sys::ClientToScreen(FHandle, Point(0, 0));
  return TControl::ClientOrigin();
}

// Paints the visible windowless children from First upwards in z-order, or all of them when First
// is null. Each is painted with the origin at its own corner and the clip cut to its bounds.
void TWinControl::PaintControls(THandle DC, TControl* First) {
  TPoint O = sys::GetWindowOrigin(DC);
  TRegion SavedClip;
  bool HadClip = sys::GetClipRegion(DC, SavedClip);
  TRect Box = sys::GetClipBox(DC);
  bool Started = First == nullptr;
  for (TControl* C : FControls) {
    if (!Started) {
      if (C != First) continue;
      Started = true;
    }
    if (!C->FVisible) continue;
    TRect R = C->BoundsRect();
    TRect I;
    if (DC && !IntersectRect(I, R, Box)) continue;
    // With O at (0, 0), a child at (40, 10) gets the origin (-40, -10), so its own (0, 0) lands on
    // (40, 10) of this window.
    sys::SetWindowOrigin(DC, Point(O.X - C->FLeft, O.Y - C->FTop));
    TRegion Clip = HadClip ? SavedClip : TRegion(Box);
    // The clip is held in device coordinates, so the bounds are shifted by the origin: logical 40
    // under an origin of -5 is device 45.
    Clip.Intersect(OffsetRect(R, -O.X, -O.Y));
    sys::SetClipRegion(DC, &Clip);
    C->Perform(WM_PAINT, DC, 0);
    // Origin and clip are put back after each child, since the next one is computed from the saved
    // values.
    sys::SetWindowOrigin(DC, O);
    sys::SetClipRegion(DC, HadClip ? &SavedClip : nullptr);
  }
}

// --- Focus and keys -------------------------------------------------------

bool TWinControl::Focused() const { return FHandle && sys::GetFocus() == FHandle; }

// One hidden or disabled ancestor is enough to refuse the focus.
bool TWinControl::CanFocus() const {
  for (const TControl* C = this; C; C = C->FParent)
    if (!C->FVisible || !C->FEnabled) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (CanFocus()) sys::SetFocus(Handle());
}

bool TWinControl::DialogKey(uint16_t Key, TShiftState Shift) {
  TMessage M;
  M.Msg = CM_DIALOGKEY;
  M.WParam = Key;
  Broadcast(M);
  return M.Result != 0;
}

// --- Handlers -----------------------------------------------------------------

void TWinControl::WMPaint(TMessage& M) {
  THandle DC = static_cast<THandle>(M.WParam);
  bool Began = false;
  // A non-zero WParam is a DC supplied by the sender, who also owns it; BeginPaint and EndPaint
  // are used only when there is none.
  if (!DC) {
    TRect Area;
    DC = sys::BeginPaint(FHandle, Area);
    Began = true;
  }
  PaintWindow(DC);
  PaintControls(DC, nullptr);
  if (Began) sys::EndPaint(FHandle);
}

void TWinControl::WMEraseBkgnd(TMessage& M) { DefaultHandler(M); }

void TWinControl::WMSize(TMessage& M) {
  if (FHandle) {
    TRect R = sys::GetBounds(FHandle);
    if (R.Width() != FWidth || R.Height() != FHeight) {
      // Sized by the system (a host resizing our window): take its size.
      FWidth = R.Width();
      FHeight = R.Height();
      Realign();
      Resize();
    }
  }
}

void TWinControl::WMSetFocus(TMessage& M) { DefaultHandler(M); }
void TWinControl::WMKillFocus(TMessage& M) { DefaultHandler(M); }

void TWinControl::WMKeyDown(TMessage& M) {
  // The control's own key handling first (the reflected notification), then
  // the dialog keys of the window chain.
  uint32_t Reflected = CN_BASE + M.Msg;
  // WM_KEYDOWN 0x0100 becomes CN_KEYDOWN 0xBD00. A non-zero answer means the key is used up, so
  // neither dialog handling nor the system sees it.
  if (Perform(Reflected, M.WParam, M.LParam) != 0) {
    M.Result = 0;
    return;
  }
  uint16_t Key = static_cast<uint16_t>(M.WParam);
  // Tab, Enter, Escape and the four arrow keys. They are offered from the topmost parent
  // downwards, so a control elsewhere in the tree can claim them.
  bool IsDialogKey = Key == 9 || Key == 13 || Key == 27 || (Key >= 37 && Key <= 40);
  if (IsDialogKey) {
    TWinControl* Top = this;
    while (Top->FParent) Top = Top->FParent;
    if (Top->Perform(CM_DIALOGKEY, Key, M.LParam) != 0) return;
  }
  DefaultHandler(M);
}

void TWinControl::CNKeyDown(TMessage& M) {
  uint16_t Key = static_cast<uint16_t>(M.WParam);
  if (DoKeyDown(Key, 0)) M.Result = 1;
}

// A windowed child without its own handling broadcasts again to its children, which carries the
// key down the tree until some control sets Result.
void TWinControl::CMDialogKey(TMessage& M) { Broadcast(M); }

void TWinControl::WMNCHitTest(TMessage& M) { DefaultHandler(M); }

void TWinControl::WMMouseLeave(TMessage& M) {
  TControl* C = MouseControl();
  // Hover is cleared only if it belongs to this window or its direct children; otherwise another
  // control already has the mouse.
  if (C && (C == this || C->FParent == this)) TrackMouseOver(nullptr);
}

void TWinControl::WMSetCursor(TMessage& M) {
  // Over our client area: the cursor of the control that has the mouse
  // (the captured one, or the one under it), else our own, else the arrow.
  if (FHandle && static_cast<THandle>(M.WParam) == FHandle && (M.LParam & 0xFFFF) == htClient) {
    TControl* C = GetCaptureControl();
    if (!C) C = ControlAtPos(ScreenToClient(sys::CursorPos()), false);
    TCursor Cur = C ? C->Cursor() : crDefault;
    if (Cur == crDefault) Cur = FCursor;
    // Nobody asks for one: the arrow, also for windows whose class has no
    // cursor (the toolkit's), where the system would leave the last one.
    sys::SetCursor(Cur == crDefault ? crArrow : Cur);
    M.Result = 1;
    return;
  }
  DefaultHandler(M);
}

// Also covers windows the system destroys without DestroyHandle. FHandle is cleared last because
// releasing the DC and DefaultHandler both need it.
void TWinControl::WMDestroy(TMessage& M) {
  sys::ReleaseKeptDC(FHandle);
  DefaultHandler(M);
  FHandle = 0;
  FShowing = false;
}

void TWinControl::CMColorChanged(TMessage& M) {
  TMessage N;
  N.Msg = CM_PARENTCOLORCHANGED;
  // Sent child by child rather than through Broadcast, which would stop at the first non-zero
  // Result and leave later children uninformed.
  for (int32_t i = 0; i < ControlCount(); ++i) Controls(i)->WndProc(N);
}

void TWinControl::CMFontChanged(TMessage& M) {
  TMessage N;
  N.Msg = CM_PARENTFONTCHANGED;
  for (int32_t i = 0; i < ControlCount(); ++i) Controls(i)->WndProc(N);
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
  TControl::Notification(AComponent, Operation);
}

}  // namespace kp
