// Windows without a window system: each window is a record of its owner,
// parent, bounds, visibility and pending update region, and messages are
// delivered by calling the owner directly. Painting has no device context.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "framework/WinControl.h"
#include "framework/WindowPlatform.h"

namespace kp {
namespace sys {

namespace {

// Records name each other by handle, not by pointer, so each step between windows is a lookup that
// can fail. Bounds counts from the parent's client origin, Update from the window's own. There is
// no frame: the client area is as large as Bounds.
struct TWindow {
  TWinControl* Owner = nullptr;
  THandle Parent = 0;
  TRect Bounds;
  bool Visible = false;
  TRegion Update;
  std::vector<THandle> Children;  // bottom first
};

// Handles count up and are not reused, so a stale one finds nothing instead of another window. The
// map keeps its records in place, so creating or erasing other windows leaves a TWindow pointer
// valid.
struct TState {
  std::map<THandle, TWindow> Windows;
  THandle Next = 0x1000;
  THandle Capture = 0;
  THandle Focus = 0;
  TCursor Cursor = crDefault;
  TPoint CursorPos;
};

TState& State() {
  static TState S;
  return S;
}

// The pointer lasts until that window is destroyed. A delivered message can do that, so look the
// window up again after Deliver.
TWindow* Find(THandle W) {
  auto It = State().Windows.find(W);
  return It == State().Windows.end() ? nullptr : &It->second;
}

void Unlink(THandle W, THandle Parent) {
  if (TWindow* P = Find(Parent)) {
    auto& C = P->Children;
    C.erase(std::remove(C.begin(), C.end(), W), C.end());
  }
}

// The end of Children is the top of the z-order, so a newly linked window lies above its siblings.
// A parent without a record, 0 included, is skipped.
void Link(THandle W, THandle Parent) {
  if (TWindow* P = Find(Parent)) P->Children.push_back(W);
}

// Runs the owner's handler before returning, so callers must expect it to change or destroy
// windows. Rec is not touched after the call for that reason.
intptr Deliver(THandle W, uint32_t Msg, uintptr WParam, intptr LParam) {
  TWindow* Rec = Find(W);
  if (!Rec || !Rec->Owner) return 0;
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  Rec->Owner->MainWndProc(M);
  return M.Result;
}

// Rgn is in W's client coordinates and is cut to its client area before it goes down. For a child
// at (10, 20), the area (0, 0, 30, 30) becomes (-10, -20, 20, 10), which the child's own call cuts
// to (0, 0, 20, 10). Hidden children are skipped with all they contain.
void InvalidateTree(THandle W, const TRegion& Rgn, bool Children) {
  TWindow* Rec = Find(W);
  if (!Rec) return;
  TRegion R = Rgn;
  R.Intersect(Rect(0, 0, Rec->Bounds.Width(), Rec->Bounds.Height()));
  Rec->Update.Union(R);
  if (!Children) return;
  std::vector<THandle> Kids = Rec->Children;
  for (THandle C : Kids) {
    TWindow* K = Find(C);
    if (!K || !K->Visible) continue;
    TRegion Part = R;
    Part.Offset(-K->Bounds.Left, -K->Bounds.Top);
    InvalidateTree(C, Part, true);
  }
}

}  // namespace

void CreateWindowFor(TWinControl* Owner, const TCreateParams& Params, THandle& Handle) {
  TState& S = State();
  THandle W = S.Next++;
  TWindow Rec;
  Rec.Owner = Owner;
  Rec.Parent = Params.WndParent;
  Rec.Bounds = Bounds(Params.X, Params.Y, Params.Width, Params.Height);
  S.Windows[W] = Rec;
  Link(W, Params.WndParent);
  Handle = W;
  Deliver(W, WM_CREATE, 0, 0);
  // Shown only after WM_CREATE has been handled; if the handler destroyed the window, Show finds
  // no record and does nothing.
  if (Params.Style & wsVisible) Show(W, true);
}

void DestroyWindow(THandle Window) {
  TWindow* Rec = Find(Window);
  if (!Rec) return;
  // A copy, because each child's destruction removes it from Rec->Children, which would upset a
  // loop over the list itself.
  std::vector<THandle> Kids = Rec->Children;
  for (THandle C : Kids) DestroyWindow(C);
  // The record still exists here, so the handler can query its window. The children are gone by
  // then.
  Deliver(Window, WM_DESTROY, 0, 0);
  TState& S = State();
  if (S.Capture == Window) S.Capture = 0;
  if (S.Focus == Window) S.Focus = 0;
  // Looked up again because the handler may have destroyed the window or given it another parent.
  if ((Rec = Find(Window))) Unlink(Window, Rec->Parent);
  S.Windows.erase(Window);
}

TWinControl* FindOwner(THandle Window) {
  TWindow* Rec = Find(Window);
  return Rec ? Rec->Owner : nullptr;
}

void SetBounds(THandle Window, const TRect& R, uint32_t Flags) {
  TWindow* Rec = Find(Window);
  if (!Rec) return;
  TRect Old = Rec->Bounds;
  TRect New = Old;
  if (!(Flags & spNoMove)) New = Bounds(R.Left, R.Top, New.Width(), New.Height());
  if (!(Flags & spNoSize)) New = Bounds(New.Left, New.Top, R.Width(), R.Height());
  if (New == Old) return;
  Rec->Bounds = New;
  if (Rec->Visible && !(Flags & spNoRedraw)) {
    // What the window uncovers in its parent, and the whole window when its
    // bits are not copied.
    if (TWindow* P = Find(Rec->Parent)) {
      // In the parent's coordinates: a 100 by 50 window moved from (0, 0) to (30, 0) uncovers (0,
      // 0, 30, 50).
      TRegion Uncovered(Old);
      Uncovered.Subtract(New);
      P->Update.Union(Uncovered);
    }
    // A pure move keeps the window's pixels, so nothing in it needs painting unless the caller
    // refuses the copy.
    if ((Flags & spNoCopyBits) || New.Width() != Old.Width() || New.Height() != Old.Height())
      InvalidateTree(Window, TRegion(Rect(0, 0, New.Width(), New.Height())), true);
  }
  Deliver(Window, WM_SIZE, 0, PackPoint(New.Width(), New.Height()));
}

TRect GetBounds(THandle Window) {
  TWindow* Rec = Find(Window);
  return Rec ? Rec->Bounds : TRect();
}

TRect GetScreenRect(THandle Window) {
  TWindow* Rec = Find(Window);
  if (!Rec) return TRect();
  TPoint P = ClientToScreen(Window, Point(0, 0));
  return Bounds(P.X, P.Y, Rec->Bounds.Width(), Rec->Bounds.Height());
}

void FrameChanged(THandle Window) {}

TRect GetClientRect(THandle Window) {
  TWindow* Rec = Find(Window);
  return Rec ? Rect(0, 0, Rec->Bounds.Width(), Rec->Bounds.Height()) : TRect();
}

// After takes precedence over TopMost. Window is taken out before After is searched, so the
// position found is right for the shortened list: with A, B, C, placing A after B gives B, A, C.
// An After that is no sibling puts Window on top. Windows without a parent record keep their
// place.
void SetZOrder(THandle Window, bool TopMost, THandle After) {
  TWindow* Rec = Find(Window);
  if (!Rec) return;
  TWindow* P = Find(Rec->Parent);
  if (!P) return;
  auto& C = P->Children;
  C.erase(std::remove(C.begin(), C.end(), Window), C.end());
  if (After) {
    auto It = std::find(C.begin(), C.end(), After);
    C.insert(It == C.end() ? C.end() : It + 1, Window);
  } else if (TopMost) {
    C.push_back(Window);
  } else {
    C.insert(C.begin(), Window);
  }
}

void Show(THandle Window, bool Visible) {
  TWindow* Rec = Find(Window);
  if (!Rec || Rec->Visible == Visible) return;
  Rec->Visible = Visible;
  if (Visible)
    InvalidateTree(Window, TRegion(Rect(0, 0, Rec->Bounds.Width(), Rec->Bounds.Height())), true);
  else if (TWindow* P = Find(Rec->Parent))
    P->Update.Union(Rec->Bounds);
}

void SetClipChildren(THandle Window, bool Clip) {}

// True only when the chain of visible windows ends at one without a parent; a parent handle that
// has no record gives false.
bool IsVisible(THandle Window) {
  for (TWindow* Rec = Find(Window); Rec; Rec = Find(Rec->Parent)) {
    if (!Rec->Visible) return false;
    if (!Rec->Parent) return true;
  }
  return false;
}

// Bounds keeps its numbers, which from now on count from the new parent's origin.
void SetParent(THandle Window, THandle NewParent) {
  TWindow* Rec = Find(Window);
  if (!Rec || Rec->Parent == NewParent) return;
  Unlink(Window, Rec->Parent);
  Rec->Parent = NewParent;
  Link(Window, NewParent);
}

THandle GetParent(THandle Window) {
  TWindow* Rec = Find(Window);
  return Rec ? Rec->Parent : 0;
}

// Adds up the origins along the parent chain: (0, 0) in a child at (5, 5) of a top-level window at
// (100, 200) gives (105, 205).
TPoint ClientToScreen(THandle Window, TPoint P) {
  for (TWindow* Rec = Find(Window); Rec; Rec = Find(Rec->Parent)) {
    P.X += Rec->Bounds.Left;
    P.Y += Rec->Bounds.Top;
  }
  return P;
}

void InvalidateRect(THandle Window, const TRect* R, bool Children) {
  TWindow* Rec = Find(Window);
  if (!Rec) return;
  InvalidateTree(Window, TRegion(R ? *R : Rect(0, 0, Rec->Bounds.Width(), Rec->Bounds.Height())), Children);
}

void InvalidateRegion(THandle Window, const TRegion& Rgn, bool Children) {
  InvalidateTree(Window, Rgn, Children);
}

void ValidateRect(THandle Window, const TRect* R) {
  TWindow* Rec = Find(Window);
  if (!Rec) return;
  if (R)
    Rec->Update.Subtract(*R);
  else
    Rec->Update.Clear();
}

void ScrollRect(THandle Window, const TRect& R, int32_t DX, int32_t DY) {
  TWindow* Rec = Find(Window);
  if (!Rec) return;
  // What is pending inside R moves with the pixels, as the system does.
  TRegion Pending = Rec->Update;
  Pending.Intersect(R);
  // Pending areas are cut out before the moved ones are added, or the old place would stay invalid
  // too. With R (0, 0, 100, 100) and DY -10, pending (0, 20, 100, 30) becomes (0, 10, 100, 20),
  // and (0, 90, 100, 100) is uncovered.
  Rec->Update.Subtract(R);
  Pending.Offset(DX, DY);
  Pending.Intersect(R);
  Rec->Update.Union(Pending);
  TRegion Uncovered(R);
  Uncovered.Subtract(OffsetRect(R, DX, DY));
  Rec->Update.Union(Uncovered);
}

TRegion GetUpdateRegion(THandle Window) {
  TWindow* Rec = Find(Window);
  return Rec ? Rec->Update : TRegion();
}

void UpdateWindow(THandle Window) {
  TWindow* Rec = Find(Window);
  if (!Rec || Rec->Update.IsEmpty() || !IsVisible(Window)) return;
  Deliver(Window, WM_PAINT, 0, 0);
  // A window that does not paint is validated, as the system's default does.
  if ((Rec = Find(Window))) Rec->Update.Clear();
}

THandle BeginPaint(THandle Window, TRect& Area) {
  TWindow* Rec = Find(Window);
  Area = Rec ? Rec->Update.BoundingBox() : TRect();
  if (Rec) Rec->Update.Clear();
  return 0;
}

THandle BeginPaint(THandle Window, TRect& Area, TRegion& Update) {
  // Read first, since the other overload clears the pending region.
  Update = GetUpdateRegion(Window);
  return BeginPaint(Window, Area);
}

void EndPaint(THandle Window) {}

// Success with DC 0 is normal here; false means that the window does not exist.
bool KeptWindowDC(THandle Window, THandle& DC) {
  DC = 0;
  return Find(Window) != nullptr;
}
void ReleaseKeptDC(THandle Window) {}

TRect GetClipBox(THandle DC) { return TRect(); }
bool GetClipRegion(THandle DC, TRegion& Rgn) { return false; }
void SetClipRegion(THandle DC, const TRegion* Rgn) {}
void IntersectClip(THandle DC, const TRegion& Rgn) {}
void SelectClipRect(THandle DC, const TRect& R) {}
THandle CopyClip(THandle DC) { return 0; }
void SelectClip(THandle DC, THandle Clip) {}
void DeleteClip(THandle Clip) {}
TPoint GetWindowOrigin(THandle DC) { return TPoint(); }
void SetWindowOrigin(THandle DC, TPoint P) {}

intptr Send(THandle Window, uint32_t Msg, uintptr WParam, intptr LParam) {
  return Deliver(Window, Msg, WParam, LParam);
}

// There is no queue: the handler has run by the time Post returns, and its result is dropped.
void Post(THandle Window, uint32_t Msg, uintptr WParam, intptr LParam) {
  Deliver(Window, Msg, WParam, LParam);
}

intptr DefaultWindowProc(THandle Window, TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST) return htClient;
  return 0;
}

void SetCapture(THandle Window) {
  TState& S = State();
  if (S.Capture == Window) return;
  THandle Old = S.Capture;
  // Changed before the message goes out, so a handler that asks GetCapture sees the new holder,
  // and one that releases a capture already at 0 ends at the test above.
  S.Capture = Window;
  if (Old) Deliver(Old, WM_CAPTURECHANGED, 0, static_cast<intptr>(Window));
}

void ReleaseCapture() { SetCapture(0); }
THandle GetCapture() { return State().Capture; }

void SetFocus(THandle Window) {
  TState& S = State();
  if (S.Focus == Window) return;
  THandle Old = S.Focus;
  // Set before either message, so both handlers see the new focus. Each message carries the other
  // window in WParam.
  S.Focus = Window;
  if (Old) Deliver(Old, WM_KILLFOCUS, Window, 0);
  if (Window) Deliver(Window, WM_SETFOCUS, Old, 0);
}

THandle GetFocus() { return State().Focus; }
void TrackMouseLeave(THandle Window) {}
void SetCursor(TCursor Cursor) { State().Cursor = Cursor; }
TCursor CurrentCursor() { return State().Cursor; }
void SetCursorPos(TPoint P) {
  State().CursorPos = P;
  NoteMouseInput();  // a real system would hand the window under it a mouse message
}
TPoint CursorPos() { return State().CursorPos; }

THandle WindowFromPoint(TPoint P) {
  // The topmost visible window under P, searching from the top-level ones.
  THandle Found = 0;
  // Walks in handle order without stopping at a hit, so of overlapping top-level windows the one
  // created last wins.
  for (auto& [W, Rec] : State().Windows) {
    if (Rec.Parent || !Rec.Visible) continue;
    THandle Cur = W;
    TPoint Q = Point(P.X - Rec.Bounds.Left, P.Y - Rec.Bounds.Top);
    if (Q.X < 0 || Q.Y < 0 || Q.X >= Rec.Bounds.Width() || Q.Y >= Rec.Bounds.Height()) continue;
    bool Deeper = true;
    while (Deeper) {
      Deeper = false;
      TWindow* C = Find(Cur);
      // From the top down, so the first child hit hides those below it. Right and bottom edges lie
      // outside. For P (120, 230), a window at (100, 200) gives Q (20, 30), and its child at (10,
      // 10) gives KQ (10, 20).
      for (auto It = C->Children.rbegin(); It != C->Children.rend(); ++It) {
        TWindow* K = Find(*It);
        if (!K->Visible) continue;
        TPoint KQ = Point(Q.X - K->Bounds.Left, Q.Y - K->Bounds.Top);
        if (KQ.X >= 0 && KQ.Y >= 0 && KQ.X < K->Bounds.Width() && KQ.Y < K->Bounds.Height()) {
          Cur = *It;
          Q = KQ;
          Deeper = true;
          break;
        }
      }
    }
    Found = Cur;
  }
  return Found;
}

// Fixed screen facts, so scaling computed from them does not depend on the machine.
int32_t ScreenPixelsPerInch() { return 96; }
int32_t DesktopHeight() { return 1080; }

}  // namespace sys
}  // namespace kp
