// Windows of the framework over Win32: one window class for every control
// window, whose procedure hands each message to the owning control's
// MainWndProc; the owner is found in the window's user data, stored when
// the window is created.
#include <stdexcept>
#include <vector>

#include "framework/WindowPlatform.h"
#include "base/WinApi.h"

namespace kp {
namespace sys {

namespace {

// Everything outside sees only THandle values; W and D turn them back into HWND and HDC at each
// call. Two lists carry state from one call to another: paint sessions, opened by BeginPaint and
// closed by EndPaint, and window DCs that KeptWindowDC holds until ReleaseKeptDC. Regions cross
// over through ToHRGN and FromHRGN, and the code that obtains an HRGN has to delete it, since GDI
// keeps its own copy when one is selected as a clip.
const wchar_t* kClassName = L"KpControlWindow";
const wchar_t* kClassNameNoCursor = L"KpControlWindowNC";
const wchar_t* kClassNameRedraw = L"KpControlWindowRD";

// WM_NCCREATE comes while CreateWindowExW is still running, so the owner and its handle are both
// in place for the messages that follow, WM_CREATE among them. Messages sent before it find no
// owner and get the default handling.
LRESULT CALLBACK ControlWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_NCCREATE) {
    auto* CS = reinterpret_cast<CREATESTRUCTW*>(LParam);
    auto* Pending = static_cast<std::pair<TWinControl*, THandle*>*>(CS->lpCreateParams);
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Pending->first));
    *Pending->second = AsHandle(Wnd);
  }
  auto* Owner = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
  // Owner was read just above, so clearing the slot affects only later lookups: from here on
  // FindOwner gives null for this window.
  if (Msg == WM_NCDESTROY) SetWindowLongPtrW(Wnd, GWLP_USERDATA, 0);
  if (!Owner || Msg == WM_NCCREATE || Msg == WM_NCDESTROY) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage M;
  M.Msg = Msg;
  M.WParam = WParam;
  M.LParam = LParam;
  Owner->MainWndProc(M);  // catches everything
  return M.Result;
}

// Looks the module up by the address of a function inside it, which gives the DLL's own handle
// when this code is linked into a DLL. The reference count is left unchanged, so no FreeLibrary is
// owed.
HINSTANCE OwnModule() {
  HMODULE M = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ControlWindowProc), &M);
  return M;
}

// The first call registers all three classes from one reused structure, so the order matters: the
// redraw class comes last and inherits the null cursor set for the class before it.
const wchar_t* ClassFor(const TCreateParams& P) {
  static bool Registered = false;
  if (!Registered) {
    WNDCLASSW C = {};
    C.lpfnWndProc = ControlWindowProc;
    C.hInstance = OwnModule();
    C.style = CS_DBLCLKS;
    C.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    C.lpszClassName = kClassName;
    RegisterClassW(&C);
    C.hCursor = nullptr;
    C.lpszClassName = kClassNameNoCursor;
    RegisterClassW(&C);
    C.style |= CS_HREDRAW | CS_VREDRAW;
    C.lpszClassName = kClassNameRedraw;
    RegisterClassW(&C);
    Registered = true;
  }
  // RedrawOnResize is tested first, so a window asking for it has no class cursor whatever
  // NoClassCursor says.
  if (P.RedrawOnResize) return kClassNameRedraw;
  return P.NoClassCursor ? kClassNameNoCursor : kClassName;
}

// CombineRgn needs an existing destination, hence the empty region to start from. A TRegion
// without rectangles gives an empty HRGN, which as a clip hides everything, while a null handle
// lifts the clip. The caller deletes the result.
HRGN ToHRGN(const TRegion& Rgn) {
  HRGN R = CreateRectRgn(0, 0, 0, 0);
  for (const TRect& P : Rgn.Rects()) {
    HRGN Piece = CreateRectRgn(P.Left, P.Top, P.Right, P.Bottom);
    CombineRgn(R, R, Piece, RGN_OR);
    DeleteObject(Piece);
  }
  return R;
}

TRegion FromHRGN(HRGN R) {
  TRegion Out;
  // The first call only asks for the size in bytes, the second fills the buffer. If either fails
  // the result is an empty region; R stays the caller's.
  DWORD Size = GetRegionData(R, 0, nullptr);
  if (!Size) return Out;
  std::vector<char> Buf(Size);
  auto* Data = reinterpret_cast<RGNDATA*>(Buf.data());
  if (!GetRegionData(R, Size, Data)) return Out;
  auto* Rects = reinterpret_cast<RECT*>(Data->Buffer);
  for (DWORD i = 0; i < Data->rdh.nCount; ++i)
    Out.Union(Rect(Rects[i].left, Rects[i].top, Rects[i].right, Rects[i].bottom));
  return Out;
}

HWND W(THandle H) { return AsWin<HWND>(H); }
HDC D(THandle H) { return AsWin<HDC>(H); }

// EndPaint must be given the same PAINTSTRUCT that BeginPaint filled, yet callers hold only the
// window handle, so it is kept here in between.
struct TPaintSession {
  HWND Window;
  PAINTSTRUCT PS;
};
std::vector<TPaintSession>& Sessions() {
  static std::vector<TPaintSession> S;
  return S;
}

}  // namespace

void CreateWindowFor(TWinControl* Owner, const TCreateParams& P, THandle& Handle) {
  // Pending may live on the stack because WM_NCCREATE reads it before CreateWindowExW returns.
  std::pair<TWinControl*, THandle*> Pending(Owner, &Handle);
  HWND Wnd = CreateWindowExW(P.ExStyle, ClassFor(P), WStr(P.Caption), P.Style, P.X, P.Y, P.Width, P.Height,
                             W(P.WndParent), nullptr, OwnModule(), &Pending);
  if (!Wnd) {
    // Creation can still fail after WM_NCCREATE has stored a handle, so it is reset before the
    // throw.
    Handle = 0;
    throw std::runtime_error("window cannot be made");
  }
  Handle = AsHandle(Wnd);
}

void DestroyWindow(THandle Window) {
  if (Window && IsWindow(W(Window))) ::DestroyWindow(W(Window));
}

TWinControl* FindOwner(THandle Window) {
  if (!Window || !IsWindow(W(Window))) return nullptr;
  // A foreign window may keep anything in its user data, so the slot is read as a control only
  // when the window's class uses our procedure.
  if (GetClassLongPtrW(W(Window), GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&ControlWindowProc)) return nullptr;
  return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(W(Window), GWLP_USERDATA));
}

// Flags go through unchanged. Without SWP_NOZORDER the null second argument means HWND_TOP and
// would also raise the window.
void SetBounds(THandle Window, const TRect& R, uint32_t Flags) {
  SetWindowPos(W(Window), nullptr, R.Left, R.Top, R.Width(), R.Height(), Flags);
}

TRect GetBounds(THandle Window) {
  RECT R;
  if (!GetWindowRect(W(Window), &R)) return TRect();
  HWND P = ::GetParent(W(Window));
  // For a popup GetParent returns its owner, so WS_CHILD is checked too; otherwise a popup would
  // be reported relative to the owner. A child at screen (110, 220) whose parent's client area
  // starts at (100, 200) gives Left 10, Top 20.
  if (P && (GetWindowLongW(W(Window), GWL_STYLE) & WS_CHILD)) MapWindowPoints(nullptr, P, reinterpret_cast<POINT*>(&R), 2);
  return Rect(R.left, R.top, R.right, R.bottom);
}

TRect GetScreenRect(THandle Window) {
  RECT R;
  if (!GetWindowRect(W(Window), &R)) return TRect();
  return Rect(R.left, R.top, R.right, R.bottom);
}

// Moves and sizes nothing; it makes the system work out the non-client area again, which a changed
// style needs before it shows.
void FrameChanged(THandle Window) {
  SetWindowPos(W(Window), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect GetClientRect(THandle Window) {
  RECT R = {0, 0, 0, 0};
  ::GetClientRect(W(Window), &R);
  return Rect(0, 0, R.right, R.bottom);
}

void SetZOrder(THandle Window, bool TopMost, THandle After) {
  // After takes precedence over TopMost and puts the window directly behind it. HWND_TOP raises it
  // among its peers without making it a topmost window.
  HWND Pos = After ? W(After) : (TopMost ? HWND_TOP : HWND_BOTTOM);
  SetWindowPos(W(Window), Pos, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Show(THandle Window, bool Visible) { ShowWindow(W(Window), Visible ? SW_SHOWNOACTIVATE : SW_HIDE); }
void SetClipChildren(THandle Window, bool Clip) {
  LONG Style = GetWindowLongW(W(Window), GWL_STYLE);
  LONG New = Clip ? (Style | WS_CLIPCHILDREN) : (Style & ~WS_CLIPCHILDREN);
  if (New != Style) SetWindowLongW(W(Window), GWL_STYLE, New);
}

bool IsVisible(THandle Window) { return IsWindowVisible(W(Window)) != 0; }
void SetParent(THandle Window, THandle NewParent) { ::SetParent(W(Window), W(NewParent)); }
THandle GetParent(THandle Window) { return AsHandle(::GetParent(W(Window))); }

TPoint ClientToScreen(THandle Window, TPoint P) {
  POINT Q = {P.X, P.Y};
  ::ClientToScreen(W(Window), &Q);
  return Point(Q.x, Q.y);
}

// A null R means the whole client area. Nothing is painted here; the area waits for the next
// WM_PAINT or UpdateWindow.
void InvalidateRect(THandle Window, const TRect* R, bool Children) {
  RECT Q;
  if (R) Q = RECT{R->Left, R->Top, R->Right, R->Bottom};
  RedrawWindow(W(Window), R ? &Q : nullptr, nullptr, RDW_INVALIDATE | (Children ? RDW_ALLCHILDREN : RDW_NOCHILDREN));
}

void InvalidateRegion(THandle Window, const TRegion& Rgn, bool Children) {
  HRGN R = ToHRGN(Rgn);
  RedrawWindow(W(Window), nullptr, R, RDW_INVALIDATE | (Children ? RDW_ALLCHILDREN : RDW_NOCHILDREN));
  DeleteObject(R);
}

void ValidateRect(THandle Window, const TRect* R) {
  RECT Q;
  if (R) Q = RECT{R->Left, R->Top, R->Right, R->Bottom};
  ::ValidateRect(W(Window), R ? &Q : nullptr);
}

void ScrollRect(THandle Window, const TRect& R, int32_t DX, int32_t DY) {
  RECT Q = {R.Left, R.Top, R.Right, R.Bottom};
  // R is both the scrolled and the clipping rectangle, so pixels pushed past its edge are dropped.
  // With R 100 wide and DX 10, columns 0 to 90 move to 10 to 100, and 0 to 10 is invalidated.
  // Child windows stay where they are.
  ScrollWindowEx(W(Window), DX, DY, &Q, &Q, nullptr, nullptr, SW_INVALIDATE);
}

TRegion GetUpdateRegion(THandle Window) {
  HRGN R = CreateRectRgn(0, 0, 0, 0);
  TRegion Out;
  // Both a failure (0) and NULLREGION (1) leave Out empty. Ask before BeginPaint, which validates
  // the area.
  if (GetUpdateRgn(W(Window), R, FALSE) > NULLREGION) Out = FromHRGN(R);
  DeleteObject(R);
  return Out;
}

void UpdateWindow(THandle Window) { ::UpdateWindow(W(Window)); }

THandle BeginPaint(THandle Window, TRect& Area) {
  TPaintSession S;
  S.Window = W(Window);
  HDC DC = ::BeginPaint(S.Window, &S.PS);
  Area = Rect(S.PS.rcPaint.left, S.PS.rcPaint.top, S.PS.rcPaint.right, S.PS.rcPaint.bottom);
  // The session is stored even when no DC came back, so each BeginPaint needs its EndPaint.
  Sessions().push_back(S);
  return AsHandle(DC);
}

THandle BeginPaint(THandle Window, TRect& Area, TRegion& Update) {
  const THandle DC = BeginPaint(Window, Area);
  Update.Clear();
  if (!DC) return DC;
  // The session DC's system region is the pending area, in screen
  // coordinates; the DC's origin brings it back to the client.
  HRGN R = CreateRectRgn(0, 0, 0, 0);
  if (GetRandomRgn(D(DC), R, SYSRGN) == 1) {
    POINT O = {0, 0};
    GetDCOrgEx(D(DC), &O);
    Update = FromHRGN(R);
    // With the client area at screen (100, 200), a pending piece starting at (110, 220) becomes
    // (10, 20).
    Update.Offset(-O.x, -O.y);
    Update.Intersect(Area);
  } else {
    Update = TRegion(Area);
  }
  DeleteObject(R);
  return DC;
}

void EndPaint(THandle Window) {
  auto& L = Sessions();
  // Searched from the newest, so nested paints of one window close the inner session first. A
  // window without a session is ignored.
  for (size_t i = L.size(); i-- > 0;)
    if (L[i].Window == W(Window)) {
      ::EndPaint(L[i].Window, &L[i].PS);
      L.erase(L.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

namespace {
struct TKeptDC {
  HWND Window;
  HDC DC;
};
std::vector<TKeptDC>& KeptDCs() {
  static std::vector<TKeptDC> L;
  return L;
}
}  // namespace

// Holds at most one DC per window and hands the same one out until ReleaseKeptDC. When GetDC
// fails, DC is set to null and nothing is kept.
bool KeptWindowDC(THandle Window, THandle& DC) {
  auto& L = KeptDCs();
  for (size_t i = 0; i < L.size(); ++i) {
    if (L[i].Window != W(Window)) continue;
    // Window handles are reused, so an equal handle alone does not show that the DC still belongs
    // to this window.
    if (WindowFromDC(L[i].DC) == L[i].Window) {
      DC = AsHandle(L[i].DC);
      return true;
    }
    // The system took it back with a window of this handle that is gone.
    L.erase(L.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  HDC New = ::GetDC(W(Window));
  DC = AsHandle(New);
  if (!New) return false;
  L.push_back(TKeptDC{W(Window), New});
  return true;
}

void ReleaseKeptDC(THandle Window) {
  auto& L = KeptDCs();
  for (size_t i = 0; i < L.size(); ++i)
    if (L[i].Window == W(Window)) {
      ::ReleaseDC(L[i].Window, L[i].DC);
      L.erase(L.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

TRect GetClipBox(THandle DC) {
  if (!DC) return TRect();
  RECT R;
  if (::GetClipBox(D(DC), &R) == NULLREGION) return TRect();
  return Rect(R.left, R.top, R.right, R.bottom);
}

bool GetClipRegion(THandle DC, TRegion& Rgn) {
  if (!DC) return false;
  HRGN R = CreateRectRgn(0, 0, 0, 0);
  bool Has = GetClipRgn(D(DC), R) == 1;
  // Rgn is written only when the DC has a clip; on false it keeps what the caller had in it.
  if (Has) Rgn = FromHRGN(R);
  DeleteObject(R);
  return Has;
}

void SetClipRegion(THandle DC, const TRegion* Rgn) {
  if (!DC) return;
  if (!Rgn) {
    SelectClipRgn(D(DC), nullptr);
    return;
  }
  HRGN R = ToHRGN(*Rgn);
  SelectClipRgn(D(DC), R);
  DeleteObject(R);
}

// Returns 0 when the DC has no clip, and SelectClip with 0 lifts the clip, so saving and restoring
// needs no special case. The copy is the caller's, to be freed with DeleteClip.
THandle CopyClip(THandle DC) {
  if (!DC) return 0;
  HRGN R = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(D(DC), R) == 1) return AsHandle(R);
  DeleteObject(R);
  return 0;
}

void SelectClip(THandle DC, THandle Clip) {
  if (DC) SelectClipRgn(D(DC), AsWin<HRGN>(Clip));
}

void DeleteClip(THandle Clip) {
  if (Clip) DeleteObject(AsWin<HRGN>(Clip));
}

void IntersectClip(THandle DC, const TRegion& Rgn) {
  if (!DC) return;
  if (Rgn.Rects().size() == 1) {
    // Logical coordinates for IntersectClipRect: undo the window origin.
    const TRect& R = Rgn.Rects()[0];
    POINT O = {0, 0};
    GetWindowOrgEx(D(DC), &O);
    // With a window origin of 5, a device edge at 20 is passed as 25 and mapped back to 20. The
    // path below needs no such shift, since regions are taken in device coordinates.
    IntersectClipRect(D(DC), R.Left + O.x, R.Top + O.y, R.Right + O.x, R.Bottom + O.y);
    return;
  }
  HRGN R = ToHRGN(Rgn);
  ExtSelectClipRgn(D(DC), R, RGN_AND);
  DeleteObject(R);
}

TPoint GetWindowOrigin(THandle DC) {
  POINT P = {0, 0};
  if (DC) GetWindowOrgEx(D(DC), &P);
  return Point(P.x, P.y);
}

void SelectClipRect(THandle DC, const TRect& R) {
  if (!DC) return;
  // One region per thread, reshaped for each call; the DC keeps a copy.
  static thread_local HRGN Kept = CreateRectRgn(0, 0, 0, 0);
  // An empty rectangle must clip everything away, so it becomes an empty region and not a null
  // one, which would lift the clip.
  if (R.IsEmpty())
    SetRectRgn(Kept, 0, 0, 0, 0);
  else
    SetRectRgn(Kept, R.Left, R.Top, R.Right, R.Bottom);
  SelectClipRgn(D(DC), Kept);
}

void SetWindowOrigin(THandle DC, TPoint P) {
  if (DC) SetWindowOrgEx(D(DC), P.X, P.Y, nullptr);
}

intptr Send(THandle Window, uint32_t Msg, uintptr WParam, intptr LParam) {
  return SendMessageW(W(Window), Msg, WParam, LParam);
}

// Returns without waiting for the message to be handled, so whatever the parameters point to must
// outlive this call; Send waits for the answer.
void Post(THandle Window, uint32_t Msg, uintptr WParam, intptr LParam) {
  PostMessageW(W(Window), Msg, WParam, LParam);
}

intptr DefaultWindowProc(THandle Window, TMessage& M) { return DefWindowProcW(W(Window), M.Msg, M.WParam, M.LParam); }

void SetCapture(THandle Window) { ::SetCapture(W(Window)); }
void ReleaseCapture() { ::ReleaseCapture(); }
THandle GetCapture() { return AsHandle(::GetCapture()); }
void SetFocus(THandle Window) { ::SetFocus(W(Window)); }
THandle GetFocus() { return AsHandle(::GetFocus()); }

// The request is used up once WM_MOUSELEAVE has come, so it has to be made again when the mouse
// returns.
void TrackMouseLeave(THandle Window) {
  TRACKMOUSEEVENT T = {};
  T.cbSize = sizeof(T);
  T.dwFlags = TME_LEAVE;
  T.hwndTrack = W(Window);
  TrackMouseEvent(&T);
}

namespace {
struct TCursorId {
  TCursor Cursor;
  LPCWSTR Id;
};
const TCursorId kCursors[] = {{crArrow, IDC_ARROW},       {crCross, IDC_CROSS},       {crIBeam, IDC_IBEAM},
                              {crSizeNESW, IDC_SIZENESW}, {crSizeNS, IDC_SIZENS},     {crSizeNWSE, IDC_SIZENWSE},
                              {crSizeWE, IDC_SIZEWE},     {crHandPoint, IDC_HAND}};
}  // namespace

void SetCursor(TCursor Cursor) {
  if (Cursor == crNone) {
    ::SetCursor(nullptr);
    return;
  }
  // A cursor missing from the table is shown as the arrow, so CurrentCursor then reports crArrow.
  LPCWSTR Id = IDC_ARROW;
  for (const TCursorId& C : kCursors)
    if (C.Cursor == Cursor) Id = C.Id;
  ::SetCursor(LoadCursorW(nullptr, Id));
}

TCursor CurrentCursor() {
  HCURSOR Now = ::GetCursor();
  if (!Now) return crNone;
  // The system's own cursors are shared: loading one again gives the same handle, which makes the
  // comparison work and leaves nothing to destroy.
  for (const TCursorId& C : kCursors)
    if (LoadCursorW(nullptr, C.Id) == Now) return C.Cursor;
  return crDefault;
}

void SetCursorPos(TPoint P) { ::SetCursorPos(P.X, P.Y); }

TPoint CursorPos() {
  POINT P = {0, 0};
  GetCursorPos(&P);
  return Point(P.x, P.y);
}

THandle WindowFromPoint(TPoint P) { return AsHandle(::WindowFromPoint(POINT{P.X, P.Y})); }

int32_t ScreenPixelsPerInch() {
  HDC DC = GetDC(nullptr);
  // 96 is the fallback when the screen's DC cannot be had.
  int32_t R = DC ? GetDeviceCaps(DC, LOGPIXELSY) : 96;
  if (DC) ReleaseDC(nullptr, DC);
  return R;
}

int32_t DesktopHeight() { return GetSystemMetrics(SM_CYSCREEN); }

}  // namespace sys
}  // namespace kp
