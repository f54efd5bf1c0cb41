#include "framework/Control.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Menus.h"
#include "framework/SysColorPlatform.h"
#include "framework/WinControl.h"
#include "framework/ZOrder_p.h"

namespace kp {

// Notifications such as CM_VISIBLECHANGED, CM_COLORCHANGED and WM_WINDOWPOSCHANGED have no entry
// here, so for a class that uses just this table they end in DefaultHandler. A derived class
// reacts to them through the table its MessageTable returns.
const TMessageTable* TControl::ClassMessages() {
  static const TMessageEntry ControlEntries[] = {
      {WM_LBUTTONDOWN, &MessageThunk<TControl, &TControl::WMLButtonDown>},
      {WM_LBUTTONUP, &MessageThunk<TControl, &TControl::WMLButtonUp>},
      {WM_LBUTTONDBLCLK, &MessageThunk<TControl, &TControl::WMLButtonDblClk>},
      {WM_RBUTTONDOWN, &MessageThunk<TControl, &TControl::WMRButtonDown>},
      {WM_RBUTTONUP, &MessageThunk<TControl, &TControl::WMRButtonUp>},
      {WM_MBUTTONDOWN, &MessageThunk<TControl, &TControl::WMMButtonDown>},
      {WM_MBUTTONUP, &MessageThunk<TControl, &TControl::WMMButtonUp>},
      {WM_XBUTTONDOWN, &MessageThunk<TControl, &TControl::WMXButtonDown>},
      {WM_XBUTTONUP, &MessageThunk<TControl, &TControl::WMXButtonUp>},
      {WM_MOUSEMOVE, &MessageThunk<TControl, &TControl::WMMouseMove>},
      {WM_MOUSEWHEEL, &MessageThunk<TControl, &TControl::WMMouseWheel>},
      {WM_CONTEXTMENU, &MessageThunk<TControl, &TControl::WMContextMenu>},
      {CM_HITTEST, &MessageThunk<TControl, &TControl::CMHitTest>},
      {CM_MOUSEENTER, &MessageThunk<TControl, &TControl::CMMouseEnter>},
      {CM_MOUSELEAVE, &MessageThunk<TControl, &TControl::CMMouseLeave>},
      {CM_PARENTCOLORCHANGED, &MessageThunk<TControl, &TControl::CMParentColorChanged>},
      {CM_PARENTFONTCHANGED, &MessageThunk<TControl, &TControl::CMParentFontChanged>},
  };
  static const TMessageTable Table{nullptr, ControlEntries, sizeof(ControlEntries) / sizeof(ControlEntries[0])};
  return &Table;
}

TColor ColorToRGB(TColor Color) {
  const uint32_t C = static_cast<uint32_t>(Color);
  if ((C & 0xFF000000u) == 0xFF000000u) return TColor(sys::SysColor(int32_t(C & 0xFF)) & 0xFFFFFFu);
  if (Color == clNone || Color == clDefault) return 0;
  return TColor(C & 0xFFFFFFu);
}

// WParam bits and ss bits are numbered differently, so they are mapped one by one: 0x0009 (left
// button and Ctrl) becomes ssLeft | ssCtrl, 0x0C. ssAlt and ssDouble are not set here; MouseButton
// adds ssDouble itself.
TShiftState MouseShiftState(uintptr WParam) {
  TShiftState S = 0;
  if (WParam & 0x0001) S |= ssLeft;
  if (WParam & 0x0002) S |= ssRight;
  if (WParam & 0x0004) S |= ssShift;
  if (WParam & 0x0008) S |= ssCtrl;
  if (WParam & 0x0010) S |= ssMiddle;
  return S;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // Comes first so that csDestroying is set while the parent lets go of the control;
  // InvalidateControl then does nothing for it.
  Destroying();
  ForgetControl(this);
  if (FParent) FParent->RemoveControl(this);
}

// Runs the handler synchronously, so its effects are complete and Result is filled in when the
// call returns.
intptr TControl::Perform(uint32_t Msg, uintptr WParam, intptr LParam) {
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  WndProc(M);
  return M.Result;
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

void TControl::Dispatch(TMessage& Message) {
  if (const TMessageEntry* E = MessageTable()->Find(Message.Msg))
    E->Handler(this, Message);
  else
    DefaultHandler(Message);
}

// FParent is not written here; the change of parent is left to RemoveControl and InsertControl.
// The old parent must let go before the new one takes the control.
void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  if (AParent == this) return;
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  // Invalidates the old area while the fields still describe it; the second call below covers the
  // new one. With only one of them, a moved control would leave its old image behind or not appear
  // in its new place.
  InvalidateControl(FVisible, false);
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  UpdateBoundsRect(BoundsRect());
  InvalidateControl(FVisible, false);
  // When the parent's own alignment made this call, AlignControl only sets csAlignmentNeeded and
  // returns, so the two do not recurse.
  RequestAlign();
  if (!(ComponentState & csLoading)) Resize();
}

void TControl::UpdateBoundsRect(const TRect& R) {
  FLeft = R.Left;
  FTop = R.Top;
  FWidth = R.Width();
  FHeight = R.Height();
  // Distances stay fixed while the parent aligns. Say a control at left 10, width 90, in a client
  // width of 200 keeps 100 on the right with both side anchors. If the parent shrinks to 50, the
  // width is clamped to 0; measuring again would store 40 and lose the 100 needed when the parent
  // grows back.
  if (FParent && !FParent->FInAlign) UpdateAnchorRules();
  Perform(WM_WINDOWPOSCHANGED, 0, 0);
}

TPoint TControl::ClientOrigin() const {
  if (!FParent) return Point(FLeft, FTop);
  TPoint P = FParent->ClientOrigin();
  return Point(P.X + FLeft, P.Y + FTop);
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint O = ClientOrigin();
  return Point(P.X + O.X, P.Y + O.Y);
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint O = ClientOrigin();
  return Point(P.X - O.X, P.Y - O.Y);
}

// Adds up offsets until it meets Ancestor. If Ancestor is not in the parent chain, the walk ends
// at the topmost control with that control's own position included.
TPoint TControl::ClientToParent(TPoint P, const TWinControl* Ancestor) const {
  const TControl* C = this;
  if (!Ancestor) Ancestor = FParent;
  while (C && C != Ancestor) {
    P.X += C->FLeft;
    P.Y += C->FTop;
    C = C->FParent;
  }
  return P;
}

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  // The edges an alignment holds become the anchors.
  switch (Value) {
    case alTop: FAnchors = akLeft | akTop | akRight; break;
    case alBottom: FAnchors = akLeft | akRight | akBottom; break;
    case alLeft: FAnchors = akLeft | akTop | akBottom; break;
    case alRight: FAnchors = akRight | akTop | akBottom; break;
    case alClient: FAnchors = akLeft | akTop | akRight | akBottom; break;
    // alNone and alCustom keep the current anchors, so a control going from alTop back to alNone
    // still holds left, top and right.
    default: break;
  }
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (FAnchors == Value) return;
  FAnchors = Value;
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  if (!FParent) {
    // -1 means unknown; AlignControls uses only distances of 0 or more.
    FAnchorRight = FAnchorBottom = -1;
    return;
  }
  TRect C = FParent->GetClientRect();
  FAnchorRight = C.Right - (FLeft + FWidth);
  FAnchorBottom = C.Bottom - (FTop + FHeight);
}

void TControl::SetMargins(const TMargins& Value) {
  if (FMargins == Value) return;
  FMargins = Value;
  if (FAlignWithMargins) RequestAlign();
}

void TControl::SetAlignWithMargins(bool Value) {
  if (FAlignWithMargins == Value) return;
  FAlignWithMargins = Value;
  RequestAlign();
}

void TControl::RequestAlign() {
  // Passing this control lets the parent's DoAlign list it first, which is how it wins a tie in
  // position.
  if (FParent) FParent->AlignControl(this);
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  VisibleChanging();
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
  // Passes true instead of FVisible, because a control that has just been hidden would otherwise
  // be skipped and its image would remain.
  InvalidateControl(true, !Value && (ControlStyle & csOpaque));
  // DoAlign leaves out invisible controls, so the aligned siblings must be placed again to close
  // or open the gap.
  RequestAlign();
}

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
  Invalidate();
}

bool TControl::IsShowing() const { return FVisible && FParent && FParent->IsShowing(); }

void TControl::SetZOrder(bool TopMost) {
  if (!FParent) return;
  if (!MoveInZOrder(FParent->FControls, static_cast<TControl*>(this), TopMost)) return;
  InvalidateControl(FVisible, true);
  FParent->Realign();
}

void TControl::SetColor(TColor Value) {
  // Setting the same colour still goes on while the parent's colour is followed, since the call
  // must also end the following.
  if (FColor == Value && !FParentColor) return;
  FColor = Value;
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
  Invalidate();
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  // Switching on fetches the parent's colour at once; switching off keeps the colour last taken.
  if (Value && FParent) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::CMParentColorChanged(TMessage& M) {
  if (FParentColor && FParent) {
    // Written directly, because SetColor would clear FParentColor and end the following.
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED, 0, 0);
    Invalidate();
  }
}

void TControl::SetFont(const TFont& Value) {
  if (FFont == Value && !FParentFont) return;
  FFont = Value;
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (Value && FParent) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::CMParentFontChanged(TMessage& M) {
  if (FParentFont && FParent) {
    // Written directly for the same reason as the colour: SetFont would clear FParentFont.
    FFont = FParent->Font();
    Perform(CM_FONTCHANGED, 0, 0);
  }
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  // The old menu's notification is dropped before the pointer changes and the new menu's is
  // requested after, so Notification can clear FPopupMenu when the current menu is destroyed.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::GetRect_Opacity(TRect& R) const {
  // A PaintAlpha of 255 already lets something show through, so the opaque part is then empty, not
  // merely smaller.
  if ((ControlStyle & csOpaque) && PaintAlpha >= 256)
    R = Rect(0, 0, FWidth, FHeight);
  else
    R = TRect();
}

TRegion TControl::GetRgn_BaseClip() const {
  TRect R;
  // Virtual, so a class that paints shadows outside its bounds widens the clip by overriding
  // GetRect_Outside alone.
  GetRect_Outside(R);
  return TRegion(R);
}

void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if (!IsVisible || !FParent || !FParent->HandleAllocated()) return;
  if (ComponentState & csDestroying) return;
  FParent->InvalidateArea(BoundsRect(), !IsOpaque);
}

void TControl::Invalidate() { InvalidateControl(FVisible, (ControlStyle & csOpaque) != 0); }

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::ScaleBy(int32_t M, int32_t D) {
  if (M == D || D == 0) return;
  ChangeScale(M, D);
}

void TControl::ChangeScale(int32_t M, int32_t D) {
  auto S = [&](int32_t V) { return static_cast<int32_t>(static_cast<int64_t>(V) * M / D); };
  TMargins Mg = FMargins;
  FMargins = TMargins{S(Mg.Left), S(Mg.Top), S(Mg.Right), S(Mg.Bottom)};
  // Right and bottom edges scale, so the size is their difference.
  int32_t L = S(FLeft), T = S(FTop);
  int32_t W = S(FLeft + FWidth) - L, H = S(FTop + FHeight) - T;
  if (!FParentFont) FFont.Size = std::abs(S(FFont.Size));
  // The distances to the parent's right and bottom edges are the unscaled
  // layout's, scaled as edges are (so a realignment keeps the scaled
  // bounds). The move measures them anew against a parent that is not
  // scaled yet (children scale before their parent), which gives wrong or
  // negative ones, and a negative one would drop the anchor.
  const int32_t Right = FAnchorRight, Bottom = FAnchorBottom;
  const int32_t OldRight = FLeft + FWidth, OldBottom = FTop + FHeight;
  SetBounds(L, T, W, H);
  if (FParent) {
    FAnchorRight = Right >= 0 ? S(OldRight + Right) - S(OldRight) : -1;
    FAnchorBottom = Bottom >= 0 ? S(OldBottom + Bottom) - S(OldBottom) : -1;
  }
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  OnContextPopup(this, MousePos, Handled);
  if (Handled || !FPopupMenu) return;
  // MousePos is in own coordinates, and (-1, -1) stands for a request without a mouse position,
  // such as one from the keyboard; the menu then opens at the control's top left corner.
  TPoint P = (MousePos.X == -1 && MousePos.Y == -1) ? ClientToScreen(Point(0, 0)) : ClientToScreen(MousePos);
  FPopupMenu->PopupComponent = this;
  FPopupMenu->Popup(P.X, P.Y);
  Handled = true;
}

bool TControl::DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) {
  bool Handled = false;
  OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
  return Handled;
}

// A left press arms csClicked and may take the capture; the release disarms both and raises Click
// if it falls inside the control. A double press arms it again, so a full double click gives
// Click, DblClick, Click. csNoStdEvents silences MouseDown and MouseUp but not Click or DblClick.
void TControl::MouseButton(TMessage& M, TMouseButton Button, bool Down, bool Double) {
  int32_t X = PointX(M.LParam), Y = PointY(M.LParam);
  TShiftState Shift = MouseShiftState(M.WParam);
  if (Double) Shift |= ssDouble;
  if (Down) {
    if (Button == mbLeft) {
      if (ControlStyle & csCaptureMouse) SetCaptureControl(this);
      if (ControlStyle & csClickEvents) ControlState |= csClicked;
      ControlState |= csLButtonDown;
      if (Double && (ControlStyle & csDoubleClicks)) DblClick();
    }
    if (!(ControlStyle & csNoStdEvents)) MouseDown(Button, Shift, X, Y);
    return;
  }
  // Read before the flags are cleared below, and kept for the test after MouseUp.
  bool WasClicked = Button == mbLeft && (ControlState & csClicked);
  if (Button == mbLeft) {
    ControlState &= ~(csClicked | csLButtonDown);
    if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  }
  if (!(ControlStyle & csNoStdEvents)) MouseUp(Button, Shift, X, Y);
  // Capture can deliver a release from outside the bounds, which must not count as a click: with
  // width 75, X = 74 clicks and X = 75 does not.
  if (WasClicked && X >= 0 && Y >= 0 && X < FWidth && Y < FHeight) Click();
}

void TControl::WMLButtonDown(TMessage& M) { MouseButton(M, mbLeft, true, false); }
void TControl::WMLButtonDblClk(TMessage& M) { MouseButton(M, mbLeft, true, true); }
void TControl::WMLButtonUp(TMessage& M) { MouseButton(M, mbLeft, false, false); }
void TControl::WMRButtonDown(TMessage& M) { MouseButton(M, mbRight, true, false); }
void TControl::WMMButtonDown(TMessage& M) { MouseButton(M, mbMiddle, true, false); }
void TControl::WMMButtonUp(TMessage& M) { MouseButton(M, mbMiddle, false, false); }
// The high word of the first parameter says which of the two extra buttons.
void TControl::WMXButtonDown(TMessage& M) {
  MouseButton(M, ((M.WParam >> 16) & 0xFFFF) == 2 ? mbX2 : mbX1, true, false);
  M.Result = 1;  // handled, so the system sends no application command
}
void TControl::WMXButtonUp(TMessage& M) {
  MouseButton(M, ((M.WParam >> 16) & 0xFFFF) == 2 ? mbX2 : mbX1, false, false);
  M.Result = 1;
}

void TControl::WMRButtonUp(TMessage& M) {
  MouseButton(M, mbRight, false, false);
  // A windowless control asks for its context menu itself; a window gets
  // the request from the system's default handling.
  if (!dynamic_cast<TWinControl*>(this)) {
    TPoint P = ClientToScreen(Point(PointX(M.LParam), PointY(M.LParam)));
    // WM_CONTEXTMENU carries screen coordinates, and WMContextMenu converts them back to the
    // control's own.
    Perform(WM_CONTEXTMENU, 0, PackPoint(P.X, P.Y));
  }
}

void TControl::WMMouseMove(TMessage& M) {
  if (!(ControlStyle & csNoStdEvents)) MouseMove(MouseShiftState(M.WParam), PointX(M.LParam), PointY(M.LParam));
}

void TControl::WMMouseWheel(TMessage& M) {
  // The high word is signed: 0xFF88 is -120, a turn towards the user. Without the 16-bit cast it
  // would read as 65416.
  int32_t Delta = static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
  if (DoMouseWheel(MouseShiftState(M.WParam & 0xFFFF), Delta, Point(PointX(M.LParam), PointY(M.LParam))))
    M.Result = 1;
  else
    DefaultHandler(M);  // a window's default passes the turn to its parent window
}

void TControl::WMContextMenu(TMessage& M) {
  if (M.Result) return;
  TPoint P = Point(PointX(M.LParam), PointY(M.LParam));
  // (-1, -1) must pass unconverted, or DoContextPopup would not recognise it as a request without
  // a position.
  TPoint Local = (P.X == -1 && P.Y == -1) ? P : ScreenToClient(P);
  bool Handled = false;
  DoContextPopup(Local, Handled);
  M.Result = Handled ? 1 : 0;
}

}  // namespace kp
