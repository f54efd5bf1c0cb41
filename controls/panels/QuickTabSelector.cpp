// The row of tabs: keeping them, laying them out and taking presses.
#include "controls/panels/QuickTabSelector.h"

#include <algorithm>

#include "base/KPMath.h"

namespace kp {

// The font is created in the initializer list because SetBounds below can lead to Arrange, which
// measures with it.
TQuickCustomTabSelector::TQuickCustomTabSelector(TComponent* AOwner)
    : TQuickGraphicControl(AOwner), FQuickFont(std::make_unique<TQuickFont>()) {
  FQuickFont->SetName("P_Normal");
  SetQuickFlags(FQuickFlags | qcTransparent);
  SetBounds(0, 0, 200, 22);
}

TQuickCustomTabSelector::~TQuickCustomTabSelector() = default;

void TQuickCustomTabSelector::SetStyle(TTabSelectorStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Arrange();
}

void TQuickCustomTabSelector::SetOptions(TTabSelectorOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  Arrange();
}

void TQuickCustomTabSelector::InsertTab(int32_t Index, const TTabButton& Tab) {
  // An index out of range is pulled to the nearest end, while DeleteTab ignores one.
  Index = std::clamp(Index, 0, TabCount());
  FTabs.insert(FTabs.begin() + Index, Tab);
  Arrange();
}

void TQuickCustomTabSelector::DeleteTab(int32_t Index) {
  if (Index < 0 || Index >= TabCount()) return;
  FTabs.erase(FTabs.begin() + Index);
  Arrange();
}

void TQuickCustomTabSelector::SetTabDown(int32_t Index, bool Down) {
  if (Index < 0 || Index >= TabCount() || FTabs[size_t(Index)].Down == Down) return;
  FTabs[size_t(Index)].Down = Down;
  Invalidate();
}

// Runs from the last tab back, so where tabs overlap the later one wins. Right and bottom edges
// are outside, so touching tabs don't share a pixel.
int32_t TQuickCustomTabSelector::TabAt(int32_t X, int32_t Y) const {
  for (int32_t i = TabCount() - 1; i >= 0; --i)
    if (X >= FTabs[size_t(i)].Bounds.Left && X < FTabs[size_t(i)].Bounds.Right && Y >= FTabs[size_t(i)].Bounds.Top && Y < FTabs[size_t(i)].Bounds.Bottom) return i;
  return -1;
}

// The captions' font is the selector's own, so it scales here with the tabs.
void TQuickCustomTabSelector::ChangeScale(int32_t M, int32_t D) {
  ScaleFontSize(*FQuickFont, M, D);
  TQuickGraphicControl::ChangeScale(M, D);
  // Needed even if the size stayed the same, since the font and the scaled gaps have changed.
  Arrange();
}

// Measures first, then adjusts the widths, then places the tabs from left to right. Gap, padding
// and the width limit are stored unscaled and scaled here; a MaxWidth of 0 means practically no
// limit.
void TQuickCustomTabSelector::Arrange() {
  const TDispMetrics& M = MetricsOf(this);
  const int32_t N = TabCount();
  if (N > 0) {
    const int32_t Gap = M.ScaleRound(static_cast<float>(BtnGap));
    const int32_t Pad = M.ScaleRound(static_cast<float>(TextSpacing));
    const int32_t Cap = MaxWidth > 0 ? M.ScaleRound(static_cast<float>(MaxWidth)) : 0x3FFFFFFF;
    std::vector<int32_t> W(static_cast<size_t>(N));
    int32_t Widest = 0;
    for (int32_t i = 0; i < N; ++i) {
      int32_t Tw = 0, Th = 0;
      FQuickFont->MeasureText(FTabs[size_t(i)].Caption, Tw, Th, 0x8018);
      W[size_t(i)] = std::min(Cap, Tw + 2 * Pad);
      Widest = std::max(Widest, W[size_t(i)]);
    }
    const int32_t Room = FWidth - Gap * (N - 1);
    if (FOptions & tsFillWidth) {
      // Subtracting running totals hands out the rounding rest, so the tabs fill the row exactly:
      // 100 pixels for 3 tabs give 33, 33 and 34. This replaces the measured widths and the limit,
      // and goes before tsFixedWidth.
      for (int32_t i = 0; i < N; ++i) W[size_t(i)] = Room * (i + 1) / N - Room * i / N;
    } else if (FOptions & tsFixedWidth) {
      std::fill(W.begin(), W.end(), Widest);
    }
    int32_t Total = Gap * (N - 1);
    for (int32_t w : W) Total += w;
    // Tabs wider than the row start at a negative X here, so it is the first ones that are cut
    // off.
    int32_t X = (FOptions & tsRightAlign) ? FWidth - Total : 0;
    for (int32_t i = 0; i < N; ++i) {
      FTabs[size_t(i)].Bounds = Rect(X, 0, X + W[size_t(i)], FHeight);
      X += W[size_t(i)] + Gap;
    }
  }
  // Told after the bounds are final, and also when there are no tabs.
  OnArrange(this);
  Invalidate();
}

void TQuickCustomTabSelector::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  const bool Resized = AWidth != FWidth || AHeight != FHeight;
  TQuickGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Tab bounds are in the selector's own coordinates, so a mere move leaves them valid.
  if (Resized) Arrange();
}

void TQuickCustomTabSelector::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TQuickGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !FEnabled) return;
  const int32_t I = TabAt(X, Y);
  if (I >= 0 && FTabs[size_t(I)].Enabled) TabPressed(I);
}

}  // namespace kp
