// The paint list of a windowed toolkit control: its windowless children, its
// root-painted windowed children and itself, front to back, each with the
// part of it that nothing opaque above hides. The list is built by one
// front-to-back pass that subtracts each control's opaque part from what is
// still uncovered, so a hidden control gets no item and a control's item
// holds only its visible part.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/GraphicsTypes.h"
#include "framework/Region.h"

namespace kp {

class TControl;
class TWinControl;

// Kind bits of an item.
constexpr uint32_t pkChildWindow = 1;  // a windowed toolkit child painted by the root
constexpr uint32_t pkSelf = 2;         // the list owner's own background
constexpr uint32_t pkFront = 4;        // the owner's front pass
constexpr uint32_t pkNoOcclude = 8;    // hides nothing below

struct TQuickPaintItem {
  TControl* Control = nullptr;
  int32_t OffsetX = 0, OffsetY = 0;  // the control's origin in the owner's coordinates
  TRect Box;                         // bounding box of the visible part
  bool HasRegion = false;            // false: the visible part is exactly Box
  TRegion Region;
  uint32_t Kind = 0;
};

class TQuickPaintList {
 public:
  std::vector<TQuickPaintItem> Items;  // front first
  bool Valid = false;
  uint16_t LockCount = 0;
  bool HasBaseClip = false;
  TRegion BaseClip;

  void Clear() {
    Items.clear();
    HasBaseClip = false;
    BaseClip.Clear();
  }
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
};

// Appends C's visible part of r (the part still in Remaining) and removes
// its opaque part from Remaining, unless Kind says it hides nothing.
void AddPaintItem(TQuickPaintList& List, TControl* C, TPoint Offset, uint32_t Kind, TRegion& Remaining,
                  const TRect& r);

// Builds W's list over R (W's coordinates), Remaining being what nothing
// opaque covers yet; BaseClip, when given, is the root's region of what it
// may paint, from which real child windows are cut.
void BuildPaintList(TWinControl* W, TRegion* BaseClip, TRegion& Remaining, const TRect& R);

enum TVisiblePart { vpHidden, vpBox, vpRegion };
// C's visible part within Rect (owner coordinates): Rect becomes its box;
// with vpRegion, Rgn holds the exact part.
TVisiblePart FindVisiblePart(const TQuickPaintList& List, const TControl* C, TRect& Rect, TRegion& Rgn);

}  // namespace kp
