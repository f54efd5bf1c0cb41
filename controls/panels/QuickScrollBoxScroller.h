// The number bar a panel shows along its right or bottom edge while its
// content is larger than it: arrows (in the styles that have them), a track
// and a handle whose share of the track is the view's share of the content.
// The bar knows nothing of children; it tells its panel the position a
// press or a drag asks for, and the panel moves.
#pragma once
#include <cstdint>

#include "controls/base/QuickControls.h"
#include "controls/panels/VectorPanel.h"

namespace kp {

enum TScrollerPart : uint8_t { spNone, spArrowLow, spArrowHigh, spPageLow, spPageHigh, spHandle };

struct TScrollerParts {
  TRect ArrowLow, ArrowHigh, Track, Handle;
  TScrollerPart PartAt(TPoint P) const;
};

// Whether a style draws arrows at its ends.
bool ScrollerHasArrows(TQuickScrollerStyle Style);

// The parts of a bar filling Bar (own coordinates). Range is the largest
// position, Page the view's length along the bar, Pos the position (beyond
// 0..Range while an elastic end is pulled: the handle then shrinks).
// MinHandle is the shortest handle.
TScrollerParts ScrollerPartsOf(const TRect& Bar, bool Horizontal, TQuickScrollerStyle Style, int32_t Range,
                               int32_t Page, int32_t Pos, int32_t MinHandle);

// The position that a handle dragged by Delta pixels from StartPos gives.
int32_t ScrollerPosForDrag(const TScrollerParts& Parts, bool Horizontal, int32_t Range, int32_t StartPos,
                           int32_t Delta);

// Windowed, so that it stands above the panel's windowed children too.
class TQuickScrollBoxScroller : public TQuickCustomControl {
 public:
  TQuickScrollBoxScroller(TCustomVectorPanel* Panel, bool Horizontal);
  ~TQuickScrollBoxScroller() override;

  bool Horizontal() const { return FHorizontal; }
  // The bar itself (own coordinates), less the corner it covers.
  TRect BarRect() const;
  // The parts as they stand now.
  TScrollerParts Parts() const;
  TScrollerPart HotPart() const { return FHot; }
  TScrollerPart PressedPart() const { return FPressed; }
  void Paint() override;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void WndProc(TMessage& M) override;

 private:
  void StepPart(TScrollerPart Part);
  void RepeatTick(void* Sender);
  void SetHot(TScrollerPart Part);

  TCustomVectorPanel* FPanel;
  bool FHorizontal;
  TScrollerPart FHot = spNone, FPressed = spNone;
  int32_t FDragStart = 0, FDragStartPos = 0;
  TPoint FLastMouse;
};

}  // namespace kp
