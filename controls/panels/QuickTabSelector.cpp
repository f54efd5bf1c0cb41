// The row of tabs: keeping them and their buttons, laying them out and
// taking presses.
#include "controls/panels/QuickTabSelector.h"

#include <algorithm>

#include "base/KPMath.h"
#include "controls/base/QuickFlags.h"

namespace kp {

TTabSelectorBtn::TTabSelectorBtn(TQuickCustomTabSelector* Selector) : TQuickBtn(Selector), FSelector(Selector) {
  // A tab selects on the press; which tab is down is the selector's.
  SetOptions(TbSet(tbDirectClick, tbTransparent));
  SetStayDown(false);
  FXWhen = FX_OnOver;
  SetFXType(FX_Blend);
  ShowHint = true;
  ParentShowHint = false;
  SetParent(Selector);
}

TQuickCustomTabSelector::TQuickCustomTabSelector(TComponent* AOwner)
    : TQuickBorderedControl(AOwner), FQuickFont(std::make_unique<TQuickFont>()) {
  ControlStyle |= csAcceptsControls;
  FQuickFont->SetName("P_Normal");
  SetTransparent(true);
  SetBounds(0, 0, 200, 22);
}

TQuickCustomTabSelector::~TQuickCustomTabSelector() {
  // TTabButton is a plain record with a raw pointer, so the row deletes the buttons itself, here
  // and in DeleteTab.
  for (TTabButton& T : FTabs) delete T.Button;
}

int32_t TQuickCustomTabSelector::IndexOfButton(const TControl* Button) const {
  for (int32_t i = 0; i < TabCount(); ++i)
    if (FTabs[size_t(i)].Button == Button) return i;
  return -1;
}

void TQuickCustomTabSelector::TabClick(void* Sender) {
  // Looked up at each click, because inserting or deleting tabs shifts the indexes.
  const int32_t I = IndexOfButton(static_cast<TControl*>(Sender));
  if (I >= 0 && FEnabled && FTabs[size_t(I)].Enabled) TabPressed(I);
}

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
  Index = std::clamp(Index, 0, TabCount());
  TTabButton T = Tab;
  T.Button = new TTabSelectorBtn(this);
  T.Button->SetCaption(T.Caption);
  T.Button->Hint = T.Hint;
  T.Button->SetEnabled(T.Enabled);
  T.Button->OnClick = MakeNotify<&TQuickCustomTabSelector::TabClick>(this);
  FTabs.insert(FTabs.begin() + Index, T);
  Arrange();
}

void TQuickCustomTabSelector::DeleteTab(int32_t Index) {
  if (Index < 0 || Index >= TabCount()) return;
  delete FTabs[size_t(Index)].Button;
  FTabs.erase(FTabs.begin() + Index);
  Arrange();
}

void TQuickCustomTabSelector::SetTabDown(int32_t Index, bool Down) {
  // A tab's place does not depend on Down, so a change redraws just its button. An index out of
  // range does nothing.
  if (Index < 0 || Index >= TabCount() || FTabs[size_t(Index)].Down == Down) return;
  FTabs[size_t(Index)].Down = Down;
  if (FTabs[size_t(Index)].Button) FTabs[size_t(Index)].Button->Invalidate();
}

int32_t TQuickCustomTabSelector::TabAt(int32_t X, int32_t Y) const {
  // The last tab wins where bounds overlap, as with a negative BtnGap. The right edge is
  // exclusive: of tabs 0 to 50 and 50 to 100, X 50 hits the second.
  for (int32_t i = TabCount() - 1; i >= 0; --i)
    if (X >= FTabs[size_t(i)].Bounds.Left && X < FTabs[size_t(i)].Bounds.Right && Y >= FTabs[size_t(i)].Bounds.Top && Y < FTabs[size_t(i)].Bounds.Bottom) return i;
  return -1;
}

// The captions' font is the selector's own, so it scales here with the tabs.
void TQuickCustomTabSelector::ChangeScale(int32_t M, int32_t D) {
  // Scaled first, so that any Arrange caused by a resize in the base call measures with the new
  // font size; the one below covers unchanged bounds.
  ScaleFontSize(*FQuickFont, M, D);
  TQuickBorderedControl::ChangeScale(M, D);
  Arrange();
}

// BtnGap, TextSpacing and MaxWidth are plain fields, so a caller who changes them must run this
// for the change to show.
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
      FQuickFont->MeasureText(FTabs[size_t(i)].Caption, Tw, Th, QFV_TF_NoPrefix | QFV_TF_VCentre);
      // At scale 1 a 40 pixel caption with TextSpacing 10 gets 60, or MaxWidth if that is set and
      // smaller. The cap also bounds the fixed width below, but not the filled one.
      W[size_t(i)] = std::min(Cap, Tw + 2 * Pad);
      Widest = std::max(Widest, W[size_t(i)]);
    }
    const int32_t Room = FWidth - Gap * (N - 1);
    if (FOptions & tsFillWidth) {
      // Differences of running totals leave no rounding gap: Room 100 for 3 tabs gives 33, 33 and
      // 34. This option wins when tsFixedWidth is set too.
      for (int32_t i = 0; i < N; ++i) W[size_t(i)] = Room * (i + 1) / N - Room * i / N;
    } else if (FOptions & tsFixedWidth) {
      std::fill(W.begin(), W.end(), Widest);
    }
    int32_t Total = Gap * (N - 1);
    for (int32_t w : W) Total += w;
    // Right-aligned tabs wider than the row start to the left of it: Total 250 in a width of 200
    // gives X -50.
    int32_t X = (FOptions & tsRightAlign) ? FWidth - Total : 0;
    for (int32_t i = 0; i < N; ++i) {
      TTabButton& T = FTabs[size_t(i)];
      T.Bounds = Rect(X, 0, X + W[size_t(i)], FHeight);
      if (T.Button) {
        T.Button->SetBoundsRect(T.Bounds);
            }
      X += W[size_t(i)] + Gap;
    }
  }
  // Raised even without tabs, and after the bounds are set. A handler must not call Arrange, which
  // would recurse.
  OnArrange(this);
  Invalidate();
}

void TQuickCustomTabSelector::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Compared before the base call stores the new size. A pure move needs no layout, since tab
  // bounds are relative to the row.
  const bool Resized = AWidth != FWidth || AHeight != FHeight;
  TQuickBorderedControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (Resized) Arrange();
}

void TQuickCustomTabSelector::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TQuickBorderedControl::MouseDown(Button, Shift, X, Y);
  // Takes presses that land on the row itself, with the same enabled checks TabClick makes for the
  // buttons.
  if (Button != mbLeft || !FEnabled) return;
  const int32_t I = TabAt(X, Y);
  if (I >= 0 && FTabs[size_t(I)].Enabled) TabPressed(I);
}

}  // namespace kp
