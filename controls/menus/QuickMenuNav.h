// Moving the hot row of a menu window: steps over selectable rows (never
// separators, disabled or hidden items), pages, ends, neighbouring columns
// and accelerator letters.
#pragma once
#include <cstdint>

#include "controls/menus/QuickMenuLayout.h"

namespace kp {

// Count selectable rows forward (Count > 0) or back from From (-1: before
// the first / after the last). Wrap: one step past an end goes round;
// otherwise the walk stops at the last selectable row on the way. -1 when
// nothing is selectable.
int32_t StepSelectable(const TMenuLayout& L, int32_t From, int32_t Count, bool Wrap);
int32_t FirstSelectable(const TMenuLayout& L);
int32_t LastSelectable(const TMenuLayout& L);
// The selectable row of the column Dir (+-1) away at the height nearest to
// From's, or -1.
int32_t NeighbourColumnRow(const TMenuLayout& L, int32_t From, int32_t Dir);
// The next selectable row after From whose accelerator (or, without any,
// first letter) is Letter, wrapping; Unique tells whether it is the only one.
int32_t AcceleratorRow(const TMenuLayout& L, int32_t From, char16_t Letter, bool& Unique);
// The row at a point (window coordinates, scroll applied), or -1.
int32_t RowAt(const TMenuLayout& L, int32_t X, int32_t Y, int32_t ScrollX);

}  // namespace kp
