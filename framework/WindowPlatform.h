// What the framework asks of the window system: windows and their place,
// visibility and parent, invalidation and update regions, painting device
// contexts and their clip and origin, capture, focus and the cursor.
// Window_win.cpp implements it over Win32. Window_native.cpp keeps windows
// as records in memory and delivers their messages by direct calls, so that
// layout, z-order, capture, invalidation and painting can be tested without
// a window system. Coordinates are client coordinates of the window unless
// said otherwise; a window's bounds are in its parent's client coordinates.
#pragma once
#include <cstdint>

#include "framework/Region.h"
#include "framework/WinControl.h"

namespace kp {
namespace sys {

// Position flags of SetBounds (the system's values).
constexpr uint32_t spNoSize = 0x0001;
constexpr uint32_t spNoMove = 0x0002;
constexpr uint32_t spNoZOrder = 0x0004;
constexpr uint32_t spNoRedraw = 0x0008;
constexpr uint32_t spNoActivate = 0x0010;
constexpr uint32_t spNoCopyBits = 0x0100;

// Makes the window for Owner and stores its handle in Handle before the
// first message arrives; every message then goes to Owner->MainWndProc.
// Raises std::runtime_error when the system refuses.
void CreateWindowFor(TWinControl* Owner, const TCreateParams& Params, THandle& Handle);
void DestroyWindow(THandle Window);
// The control a window of ours belongs to, or null.
TWinControl* FindOwner(THandle Window);
void SetBounds(THandle Window, const TRect& R, uint32_t Flags);
TRect GetBounds(THandle Window);
// The window's rectangle on the screen, frame included.
TRect GetScreenRect(THandle Window);
// Asks the system to recompute the window's frame (non-client size).
void FrameChanged(THandle Window);
// The client area's size as (0, 0, width, height).
TRect GetClientRect(THandle Window);
// Places Window above (TopMost) or below all its siblings, or right above
// After when After is given.
void SetZOrder(THandle Window, bool TopMost, THandle After = 0);
void Show(THandle Window, bool Visible);
// Whether the window's painting leaves out its child windows.
void SetClipChildren(THandle Window, bool Clip);
bool IsVisible(THandle Window);
void SetParent(THandle Window, THandle NewParent);
THandle GetParent(THandle Window);
TPoint ClientToScreen(THandle Window, TPoint P);

// Invalidation; R null means the whole client area. Children: whether child
// windows under the area are invalidated too.
void InvalidateRect(THandle Window, const TRect* R, bool Children);
void InvalidateRegion(THandle Window, const TRegion& Rgn, bool Children);
void ValidateRect(THandle Window, const TRect* R);
// Moves the pixels of R by (DX, DY) and invalidates what is uncovered in R.
void ScrollRect(THandle Window, const TRect& R, int32_t DX, int32_t DY);
// The pending update region (empty when none).
TRegion GetUpdateRegion(THandle Window);
// Paints now what is pending (sends the paint message).
void UpdateWindow(THandle Window);

// A paint session: BeginPaint validates and gives a DC clipped to the update
// region and its box; EndPaint ends it. Natively the DC is 0.
THandle BeginPaint(THandle Window, TRect& Area);
// The same, also giving the region the session paints (what was pending),
// read from the session's DC rather than asked of the system beforehand.
THandle BeginPaint(THandle Window, TRect& Area, TRegion& Update);
void EndPaint(THandle Window);
// A DC on the client area for painting outside paint sessions, clipped as
// the window's own painting is; the pending update region stays as it was.
// It is kept for the next call (taking and releasing a DC every frame costs
// more than a frame's paint on some systems) until the window is destroyed
// or ReleaseKeptDC; whoever changes its state puts it back. Natively 0.
// False when the system gives none.
bool KeptWindowDC(THandle Window, THandle& DC);
void ReleaseKeptDC(THandle Window);

// Device-context state the composited painting changes and restores. All do
// nothing for DC 0.
TRect GetClipBox(THandle DC);
// The DC's clip region; false when it has none.
bool GetClipRegion(THandle DC, TRegion& Rgn);
// Sets the clip region (null: no clipping), in device coordinates.
void SetClipRegion(THandle DC, const TRegion* Rgn);
// A system copy of the DC's clip region (0 when it has none), put back by
// SelectClip (0: no clip) and freed by DeleteClip: cheaper than converting
// the region each time when it is restored often.
THandle CopyClip(THandle DC);
void SelectClip(THandle DC, THandle Clip);
void DeleteClip(THandle Clip);
// Narrows the DC's clip to Rgn (device coordinates).
void IntersectClip(THandle DC, const TRegion& Rgn);
// Sets the DC's clip to one rectangle (device coordinates; an empty one
// lets nothing through) with a region kept for the purpose, so that a clip
// set once per painted control costs no region made and freed.
void SelectClipRect(THandle DC, const TRect& R);
TPoint GetWindowOrigin(THandle DC);
void SetWindowOrigin(THandle DC, TPoint P);

intptr Send(THandle Window, uint32_t Msg, uintptr WParam, intptr LParam);
void Post(THandle Window, uint32_t Msg, uintptr WParam, intptr LParam);
intptr DefaultWindowProc(THandle Window, TMessage& Message);

void SetCapture(THandle Window);
void ReleaseCapture();
THandle GetCapture();
void SetFocus(THandle Window);
THandle GetFocus();
// Asks for WM_MOUSELEAVE when the mouse leaves Window.
void TrackMouseLeave(THandle Window);
void SetCursor(TCursor Cursor);
// The cursor shown now, as one of ours (crDefault when it is none of them).
TCursor CurrentCursor();
void SetCursorPos(TPoint P);
TPoint CursorPos();
// The window at a screen point, or 0.
THandle WindowFromPoint(TPoint P);

// Screen facts the display scaling reads.
int32_t ScreenPixelsPerInch();
int32_t DesktopHeight();

}  // namespace sys
}  // namespace kp
