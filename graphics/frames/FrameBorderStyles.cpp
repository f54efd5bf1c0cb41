/*
 * Translates between single border style values and sets of border bits through one table, and
 * derives the number of lines from a set. The table is read by index one way and searched the
 * other way.
 */
#include "graphics/frames/FrameBorderStyles.h"

namespace kp {

namespace {

// The index is the TQuickBorderStyle value, so the rows must keep the enum's order.
const TQuickBorderStyleEx kBorderSets[BorderStyleCount] = {
    0,                                             // bsNone
    0,                                             // bsUnknown
    BsxSet(bsxOldRaised),                          // bsRaised
    BsxSet(bsxSingle, bsxOldRounded),              // bsRounded
    BsxSet(bsxSingle, bsxBlackFill),               // bsBlack
    BsxSet(bsxSingle),                             // bsSingle
    BsxSet(bsxSingle, bsxOldFlat),                 // bsFlatSingle
    BsxSet(bsxSingle, bsxOpaque),                  // bsOpaqueSingle
    BsxSet(bsxSingle, bsxMiter),                   // bsMiterSingle
    BsxSet(bsxSingle, bsxOpaque, bsxMiter),        // bsOpaqueMiterSingle
    BsxSet(bsxSingle, bsxColor),                   // bsColorSingle
    BsxSet(bsxSingle, bsxColor, bsxMiter),         // bsColorMiterSingle
    BsxSet(bsxSingle, bsxRoom),                    // bsRoomSingle
    BsxSet(bsxDouble),                             // bsDouble
    BsxSet(bsxDouble, bsxOldFlat),                 // bsFlatDouble
    BsxSet(bsxDouble, bsxOpaque),                  // bsOpaqueDouble
    BsxSet(bsxDouble, bsxMiter),                   // bsMiterDouble
    BsxSet(bsxDouble, bsxColor),                   // bsColorDouble
    BsxSet(bsxDoubleOutline, bsxOpaque),           // bsOutlineDouble
    BsxSet(bsxDoubleAlt, bsxOpaque),               // bsOpaqueDoubleAlt
};

}  // namespace

TQuickBorderStyleEx BorderStyleToEx(uint8_t Style) {
  return Style < BorderStyleCount ? kBorderSets[Style] : 0;
}

TQuickBorderStyle BorderStyleFromEx(TQuickBorderStyleEx Set) {
  // The match must be exact: 129 (bsxSingle with bsxMiter) gives bsMiterSingle, but one more bit
  // gives bsUnknown. The empty set finds bsNone first, so bsUnknown does not survive a round trip.
  for (int s = 0; s < BorderStyleCount; ++s)
    if (kBorderSets[s] == Set) return static_cast<TQuickBorderStyle>(s);
  return bsUnknown;
}

int BorderLines(TQuickBorderStyleEx Set) {
  // Single wins when a set also holds a double member.
  if (BsxHas(Set, bsxSingle)) return 1;
  if (Set & BsxDoubleMembers) return 2;
  return 0;
}

}  // namespace kp
