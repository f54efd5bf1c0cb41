// The option word of every toolkit control: how it paints, whether it is
// see-through, whether it takes the mouse and touch, and how it scrolls.
#pragma once
#include <cstdint>

namespace kp {

// Windowless: paint through a scratch surface, then copy to the device
// context. Windowed: paint through a surface even without a paint list.
constexpr uint32_t qcNoFlicker = 0x0001;
// Paint once for every rectangle of the current clip region.
constexpr uint32_t qcPaintByRects = 0x0002;
// The canvas handle is not pointed at the paint DC (the control draws
// through the surface only).
constexpr uint32_t qcKeepCanvasHandle = 0x0004;
// See-through: csQuickTransparent instead of csOpaque; a windowless control
// paints its parent's background first; a window moves without copying bits.
constexpr uint32_t qcTransparent = 0x0008;
// A window that composes all toolkit controls below it itself.
constexpr uint32_t qcPaintRoot = 0x0010;
// Windowed: no background item of its own; windowless: not painted at all.
constexpr uint32_t qcNoSelfPaint = 0x0020;
// Windowed: an extra front pass painted above its children.
constexpr uint32_t qcPaintOverChildren = 0x0040;
// Windowed: the window system erases the background (otherwise erase
// requests are answered as done).
constexpr uint32_t qcEraseBackground = 0x0080;
// Takes mouse hits.
constexpr uint32_t qcSolid = 0x0200;
// Takes part in touch proximity hit testing.
constexpr uint32_t qcTouchTarget = 0x0400;
// Hit testing follows the drawn shape (knobs, buttons).
constexpr uint32_t qcPreciseHitTest = 0x0800;
// Stays put when the parent scrolls its children.
constexpr uint32_t qcNoScroll = 0x1000;
// The client bounds of a windowless control reach out by its margins.
constexpr uint32_t qcHotMargins = 0x2000;

constexpr uint32_t qcGraphicDefault = qcSolid | qcTouchTarget;
constexpr uint32_t qcWindowedDefault = qcSolid;

}  // namespace kp
