// The plumbing of the composited paint: the paint root of a control, the
// staleness and locking of its paint list, invalidation through the root,
// paint alpha, and painting a control or a whole tree into a given surface.
#pragma once
#include <cstdint>

#include "controls/base/QuickPaintList.h"
#include "framework/Messages.h"
#include "framework/WinControl.h"

namespace kp {

class TDIB;

// The first window from C upwards with qcPaintRoot, and C's origin in it.
// Without one, the window where the walk started (C's parent for a control
// without a window), with C's origin in that window.
TWinControl* PaintRootOf(const TControl* C, TPoint& Offset);
// A windowed toolkit control that its root paints, never itself.
bool IsRootPainted(const TControl* C);
void MarkPaintListStale(const TControl* C);
void LockPaintList(const TControl* C);
void UnlockPaintList(const TControl* C);
// Rebuilds the root's list when it is stale.
void EnsurePaintList(TWinControl* Root);
// Invalidates Rect (Parent's coordinates) of Control, only its visible part
// when Parent's list can say; never touches child windows.
void InvalidateThroughRoot(TWinControl* Parent, const TControl* Control, const TRect& Rect);
// Invalidates C's outside area in its root window.
void InvalidateControlArea(const TControl* C);
void SetPaintAlpha(TControl* C, int32_t Alpha);

// Scrolls Rect (C's coordinates) of C's area in its root window by (DX, DY).
// Rect is first narrowed to C's visible part unless Mode has 4. Mode 2:
// invalidate instead; 1: what is pending moves along (nothing is scrolled
// when all of Rect is pending); 0: plain scroll.
void ScrollArea(const TControl* C, const TRect& Rect, int32_t DX, int32_t DY, uint32_t Mode);

// The paint of a windowed toolkit control (its WM_PAINT): a DIB in the
// message's LParam and its DC in WParam, a DC alone, or neither (a paint
// request from the window system).
void PaintControlTree(TWinControl* W, TMessage& Message);
// The body of that paint: Area (W's coordinates) of W's tree into Dib, or
// through a scratch surface into DC, only UpdateClip of it when given.
void PaintTreeArea(TWinControl* W, TDIB* Dib, THandle DC, const TRect& Area, const TRegion* UpdateClip);
// Paints C's visible part at once through the DC its root's window keeps,
// for a control that changes every frame: no invalidation, no paint
// message, and whatever else is pending stays pending; nothing while the
// window shows none of it. False when it cannot (no window, hidden,
// painting locked or copied): the caller invalidates instead. With Part
// (C's coordinates), only that part of it.
bool PaintControlNow(const TControl* C, const TRect* Part = nullptr);
// Paints one item of a list (Kind from the item) with C's paint alpha.
void PaintItem(TControl* C, uint32_t Kind);
// Paints a windowless control into Dib with its origin at (X, Y).
void PaintToDIB(TControl* C, TDIB& Dib, int32_t X, int32_t Y);
// Paints C and everything its root composes over it into Dib, C's origin
// at (X, Y).
void PaintTreeToDIB(TControl* C, TDIB& Dib, int32_t X, int32_t Y);

// The toolkit's mouse capture and context-menu bookkeeping.
TControl* CaptureOwner();
TControl* ContextMenuOwner();
void SetContextMenuOwner(TControl* C);
void BeginMouseCapture(TControl* C);
void EndMouseCapture(TControl* C);
// Drops what the bookkeeping holds of a control being destroyed.
void ForgetQuickControl(TControl* C);

}  // namespace kp
