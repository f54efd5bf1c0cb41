/*
 * Computes the geometry of a menu's horizontal scroll bar and converts between handle positions
 * and scroll offsets. MenuScrollBar builds the rectangles as a snapshot for one offset, so it must
 * be called again after scrolling. PartAt finds the part under a point, and MenuScrollStep or
 * OffsetForHandleAt turns a press or a drag into movement.
 */
#include "controls/menus/QuickMenuScrollBar.h"

#include <algorithm>

#include "base/KPMath.h"
#include "graphics/draw/ColorFuncs.h"

namespace kp {

namespace {

// Right and bottom edges are excluded, so a point where two parts meet belongs to one of them.
bool Inside(const TRect& R, TPoint P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

}  // namespace

TMenuScrollBar MenuScrollBar(const TRect& Bar, int32_t ArrowWidth, int32_t ContentWidth, int32_t ViewWidth,
                             int32_t ScrollX) {
  TMenuScrollBar S;
  S.Bar = Bar;
  S.Range = std::max(0, ContentWidth - ViewWidth);
  // Arrows never take more than a third of the bar each.
  const int32_t A = std::clamp(ArrowWidth, 0, Bar.Width() / 3);
  S.LeftArrow = Rect(Bar.Left, Bar.Top, Bar.Left + A, Bar.Bottom);
  S.RightArrow = Rect(Bar.Right - A, Bar.Top, Bar.Right, Bar.Bottom);
  S.Track = Rect(Bar.Left + A, Bar.Top, Bar.Right - A, Bar.Bottom);
  const int32_t T = S.Track.Width();
  // Never narrower than the bar is high, so that it stays easy to grab.
  const int32_t Least = std::min(T, std::max(1, Bar.Height()));
  // For a track of 300, a view of 600 and content of 900 the handle is 200 wide; offset 150 of 300
  // puts it 50 into the track.
  const int32_t W = std::clamp(MulDivInt(T, ViewWidth, std::max(1, ContentWidth)), Least, T);
  const int32_t X = S.Track.Left + (S.Range > 0 ? MulDivInt(T - W, std::clamp(ScrollX, 0, S.Range), S.Range) : 0);
  S.Handle = Rect(X, Bar.Top, X + W, Bar.Bottom);
  return S;
}

TMenuScrollPart TMenuScrollBar::PartAt(TPoint P) const {
  if (!Inside(Bar, P)) return mspNone;
  if (Inside(LeftArrow, P)) return mspLeftArrow;
  if (Inside(RightArrow, P)) return mspRightArrow;
  if (P.X < Handle.Left) return mspPageLeft;
  if (P.X >= Handle.Right) return mspPageRight;
  return mspHandle;
}

int32_t TMenuScrollBar::OffsetForHandleAt(int32_t X) const {
  const int32_t Free = Track.Width() - Handle.Width();
  // A handle that fills the track has no room to move, and the division below would be by zero.
  if (Free <= 0 || Range <= 0) return 0;
  return std::clamp(Round(double(X - Track.Left) * Range / Free), 0, Range);
}

int32_t MenuScrollStep(TMenuScrollPart Part) {
  switch (Part) {
    case mspLeftArrow: return -MenuScrollLine;
    case mspRightArrow: return MenuScrollLine;
    case mspPageLeft: return -MenuScrollPage;
    case mspPageRight: return MenuScrollPage;
    default: return 0;
  }
}

}  // namespace kp
