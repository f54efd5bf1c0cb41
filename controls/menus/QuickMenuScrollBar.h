// The horizontal scroll bar of a menu window whose columns are wider than
// the work area: where its arrows, track and handle are, which part a point
// hits, and the scroll offsets the parts give. The offset runs from 0 to the
// columns' width less the window's; the handle's share of the track is the
// window's share of the columns.
#pragma once
#include <cstdint>

#include "framework/GraphicsTypes.h"

namespace kp {

enum TMenuScrollPart : uint8_t { mspNone, mspLeftArrow, mspRightArrow, mspPageLeft, mspPageRight, mspHandle };

// One arrow press moves a line, a press in the track beside the handle a
// page of four lines; a wheel notch moves a line.
constexpr int32_t MenuScrollLine = 50;
constexpr int32_t MenuScrollPage = 4 * MenuScrollLine;

struct TMenuScrollBar {
  TRect Bar, LeftArrow, RightArrow, Track, Handle;
  int32_t Range = 0;  // the largest offset

  TMenuScrollPart PartAt(TPoint P) const;
  // The offset (held in 0..Range) that puts the handle's left edge at X.
  int32_t OffsetForHandleAt(int32_t X) const;
};

// The bar in Bar (window coordinates) for columns ContentWidth wide seen
// through a window ViewWidth wide at offset ScrollX.
TMenuScrollBar MenuScrollBar(const TRect& Bar, int32_t ArrowWidth, int32_t ContentWidth, int32_t ViewWidth,
                             int32_t ScrollX);

// How far a press on Part moves the offset (0 for the handle and none).
int32_t MenuScrollStep(TMenuScrollPart Part);

}  // namespace kp
