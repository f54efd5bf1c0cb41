// The label's size from its caption (keeping its left edge, right edge or
// centre by alignment) and the area its ink may cover.
#include <cmath>

#include "controls/base/QuickPaintRoot.h"
#include "controls/labels/QuickLabel.h"

namespace kp {

namespace {

constexpr double kOpen = 0x100000;

TRect UnionOf(const TRect& A, const TRect& B) {
  return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
              std::max(A.Bottom, B.Bottom));
}

}  // namespace

void TQuickLabel::AutoSizeLabel() {
  if ((ComponentState & csLoading) || !HasQuickFont() || QuickFont().Name().empty()) return;
  if (Has(loAutoSize) || Has(loAutoWidth)) {
    int32_t Wt = 0, Ht = 0;
    QuickFont().MeasureText(FCaption, Wt, Ht, (TextFlags & 0x2000000) | 0x308000);
    // The engraved copy of a disabled look sits one pixel lower; only a
    // measured height makes room for it (a kept height already has it, and
    // adding it again would grow the label at every caption change).
    if (!Has(loAutoSize))
      Ht = Height();
    else if (Has(loShowDisabled))
      Ht += 1;
    int32_t L = Left();
    if (FAlignment == taRightJustify) L = Left() + Width() - Wt;
    if (FAlignment == taCenter) L = Left() - (Wt - Width()) / 2;
    if (L != Left() || Wt != Width() || Ht != Height()) SetBounds(L, Top(), Wt, Ht);
  }
  UpdateOutsideRect();
}

void TQuickLabel::UpdateOutsideRect() {
  TRect R = Rect(0, 0, Width(), Height());
  const bool Auto = Has(loAutoSize) || Has(loAutoWidth);
  if (Auto && !FCaption.empty() && HasQuickFont() && !QuickFont().Name().empty()) {
    // The rectangle the paint hands to the text renderer, opened where the
    // flags leave the text free to go.
    TRectD T{TextOffsetX + 0.0, Has(loNoMoveUp) ? 0.0 : -1.0, Width() + double(TextOffsetX),
             Height() - (Has(loShowDisabled) ? 1.0 : 0.0)};
    if (FAlignment != taLeftJustify) T.Left -= kOpen;
    if (FAlignment != taRightJustify) T.Right += kOpen;
    const uint32_t V = TextFlags & 0x38;
    if (V == 0x00 || V == 0x08) T.Bottom += kOpen;
    if (V == 0x10) T.Top -= kOpen;
    QuickFont().MeasureInRect(FCaption, -1, T, TextFlags | (Has(loAutoSize) ? 0x380000u : 0x280000u));
    R = Rect(int32_t(std::floor(T.Left)), int32_t(std::floor(T.Top)), int32_t(std::ceil(T.Right)),
             int32_t(std::ceil(T.Bottom)));
    if (Has(loShowDisabled)) R.Bottom += 1;
  } else {
    R.Left -= 1;
    R.Right += 1;
  }
  if (!Has(loTransparent)) R = UnionOf(R, Rect(0, 0, Width(), Height()));
  if (R == FOutsideRect) return;
  Invalidate();
  FOutsideRect = R;
  MarkPaintListStale(this);
  Invalidate();
}

}  // namespace kp
