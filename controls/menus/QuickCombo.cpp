/*
 * Implements a drop-down selector whose value counts the items that are not separators. Three
 * numberings meet here: the item index, the value, and the shown position, which differs from the
 * item index when the list is sorted. ItemsChanged rebuilds the sort map and the range and must
 * run after the items change, because the wheel and the list rely on both. Clicks in the list and
 * wheel steps both end in SetValueEx, which refreshes the caption and raises OnChange.
 */
#include "controls/menus/QuickCombo.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/KPMath.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

KP_BEGIN_MESSAGES(TQuickCombo, TCustomSelector)
KP_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
KP_END_MESSAGES(TQuickCombo, TCustomSelector)

namespace {
bool IsSeparator(const std::u16string& S) { return !S.empty() && S[0] == u'-'; }
}  // namespace

TQuickCombo::TQuickCombo(TComponent* AOwner) : TCustomSelector(AOwner), FQuickFont(std::make_unique<TQuickFont>()) {
  // No items yet: no value to choose.
  FMax = -1;
  // FMax was written directly, so what is derived from the range is recomputed here.
  UpdateReciprocals();
  FQuickFont->SetName("P_Normal");
  SetBounds(0, 0, 96, 22);
  FColor = 0x2F2B26;
}

TQuickCombo::~TQuickCombo() = default;

// One menu, created on first use and never freed, serves all combos. OpenList therefore closes it
// and sets it up afresh each time.
TQuickPopupMenu& TQuickCombo::ComboMenu() {
  static TQuickPopupMenu* Menu = [] {
    auto* M = new TQuickPopupMenu(nullptr);
    M->Options |= poHideGutter | poHideSubArrows;
    return M;
  }();
  return *Menu;
}

// FSortMap maps shown position to item index and stays empty when unsorted. The stable sort keeps
// equal texts in item order. Items "A", "-", "B" give N = 2 and a maximum of 1; no items give -1.
void TQuickCombo::ItemsChanged() {
  FSortMap.clear();
  if (Options2 & Tb2Bit(tbSorted)) {
    FSortMap.resize(static_cast<size_t>(FItems.Count()));
    std::iota(FSortMap.begin(), FSortMap.end(), 0);
    std::stable_sort(FSortMap.begin(), FSortMap.end(),
                     [this](int32_t A, int32_t B) { return FItems[A] < FItems[B]; });
  }
  int32_t N = 0;
  for (int32_t i = 0; i < FItems.Count(); ++i)
    if (!IsSeparator(FItems[i])) ++N;
  if (N >= 2)
    Options |= TbBit(tbDownArrow);
  else
    Options &= ~TbBit(tbDownArrow);
  SetMax(N - 1);
  const int32_t V = FValue;
  FValue = -1;  // re-applied: the caption refreshes
  SetValueEx(V, false);
}

// Skips separators while counting: in "A", "-", "B" value 1 is item 2. A value out of range yields
// item 0, so callers check for an empty list first.
int32_t TQuickCombo::ValueToItem(int32_t V) const {
  int32_t Seen = 0;
  for (int32_t i = 0; i < FItems.Count(); ++i) {
    if (IsSeparator(FItems[i])) continue;
    if (Seen++ == V) return i;
  }
  return 0;
}

// The inverse of ValueToItem for a non-separator item: in "A", "-", "B" item 2 has one separator
// before it and becomes value 1. A separator counts itself too, so callers test for one
// beforehand.
int32_t TQuickCombo::ItemToValue(int32_t I) const {
  int32_t Sep = 0;
  for (int32_t i = 0; i <= I && i < FItems.Count(); ++i)
    if (IsSeparator(FItems[i])) ++Sep;
  return I - Sep;
}

void TQuickCombo::SetValueEx(int32_t V, bool Notify) {
  // std::clamp needs its upper bound not below the lower one, which an empty list with FMax = -1
  // would break; the value then settles at FMin.
  V = std::clamp(V, FMin, std::max(FMin, FMax));
  // Done even when the value stays the same, since the item's text may have changed. OnGetText
  // comes last and can replace the text.
  if (!(Options & TbBit(tbNoText))) {
    std::u16string C;
    if (V <= FMax && FMax >= 0) C = DoubleAmpersands(FItems[ValueToItem(V)]);
    OnGetText(this, V, C);
    if (C != FCaption) {
      FCaption = C;
      Invalidate();
    }
  }
  if (V != FValue) {
    // Stored before OnChange, so a handler reading the value sees the new one.
    FValue = V;
    Invalidate();
    if (Notify) OnChange(this);
  }
}

void TQuickCombo::BuildList(TQuickPopupMenu& Menu) {
  Menu.Items()->Clear();
  const int32_t N = FItems.Count();
  for (int32_t k = 0; k < N; ++k) {
    const int32_t i = FSortMap.empty() ? k : FSortMap[size_t(k)];
    TQuickMenuItem* Item = Menu.CreateMenuItem();
    Item->Caption = FItems[i];
    if (!IsSeparator(FItems[i])) {
      const int32_t V = ItemToValue(i);
      // Shown as it stands: an "&" in a combo item is no accelerator.
      Item->Flags |= qmfNormalCaption;
      // Carries the value rather than the shown position, so ItemClick needs no sort map.
      Item->Tag = V;
      // Hints are indexed by value, so separators take up no hint.
      if (V < FHints.Count()) Item->Hint = FHints[V];
      Item->Default = V == FValue;
      uint32_t Flags = 0;
      // The bits are independent: 9 (1 + 8) makes an item both disabled and checked.
      OnGetItemFlags(this, V, Flags);
      if (Flags & 1) Item->Enabled = false;
      if (Flags & 2) Item->Visible = false;
      if (Flags & 4) Item->Break = mbBarBreak;
      if (Flags & 8) Item->Checked = true;
      if (Flags & 16) Item->AutoCheck = true;
      Item->OnClick = MakeNotify<&TQuickCombo::ItemClick>(this);
    }
    Menu.Items()->Add(Item);
  }
}

void TQuickCombo::ItemClick(void* Sender) {
  auto* Item = static_cast<TMenuItem*>(Sender);
  SetValueEx(static_cast<int32_t>(Item->Tag), true);
}

void TQuickCombo::OpenList() {
  if (FMax < 1) return;
  TQuickPopupMenu& Menu = ComboMenu();
  // The shared menu may still be open for another combo, so it closes before its items are
  // replaced.
  Menu.CloseAll();
  BuildList(Menu);
  Menu.PopupComponent = this;
  Menu.OnOpenWindow = OnOpenWindow;
  Menu.Alignment = (Options & TbBit(tbLeftPopupAlign)) ? paRight : paLeft;
  Menu.MinWidth = FWidth;
  const bool Above = PopupAlign == Popup_Top;
  const TPoint P = ClientToScreen(Point(0, Above ? 0 : FHeight));
  Menu.Popup(P.X, P.Y);
}

void TQuickCombo::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomSelector::MouseDown(Button, Shift, X, Y);
  if (Shift & ssTouch) return;
  if (Button == mbMiddle || (Button == mbLeft && (Shift & ssAlt) && FDefaultValue != kNoDefaultValue)) {
    ResetToDefault();
    return;
  }
  // The count includes separators; OpenList still refuses a list with fewer than two values.
  if (Button == mbLeft && FItems.Count() >= 2) OpenList();
}

void TQuickCombo::WMMouseWheel(TMessage& M) {
  // Set before the early returns, so the message gets this result even when the value doesn't
  // move.
  M.Result = 1;
  if (GetCaptureControl() || FMax < 0) return;
  const int32_t Delta = static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
  if (Delta == 0) return;
  // One message moves one step, however large its delta.
  const int32_t D = Delta > 0 ? 1 : -1;
  const int32_t N = FMax + 1;
  // Sorted position of the value, and the value at the position D before it.
  std::vector<int32_t> Order;  // shown position -> value
  for (int32_t k = 0; k < FItems.Count(); ++k) {
    const int32_t i = FSortMap.empty() ? k : FSortMap[size_t(k)];
    if (!IsSeparator(FItems[i])) Order.push_back(ItemToValue(i));
  }
  // Steps follow the shown order. Sorted items "C", "A", "B" give Order {1, 2, 0}; value 0 stands
  // at position 2, and a wheel down moves to position 0, value 1.
  const auto P = static_cast<int32_t>(std::find(Order.begin(), Order.end(), FValue) - Order.begin());
  // Adding N before the second remainder keeps the index from going negative: P = 0, D = 1, N = 3
  // gives -1, then 2, so the ends wrap around.
  SetValueEx(Order[size_t(((P - D) % N + N) % N)], true);
}

void TQuickCombo::ChangeScale(int32_t M, int32_t D) {
  // As every control's font: the size becomes |M * Size / D| in 1..1000.
  if (D != 0) {
    // Size 10 with M = 3 and D = 2 becomes 15; with M = 1 and D = 20 the result 0.5 is raised to
    // 1.
    const double S = std::clamp(std::fabs(double(M) * FQuickFont->Size() / D), 1.0, 1000.0);
    if (S != FQuickFont->Size()) FQuickFont->SetSize(S);
  }
  TCustomSelector::ChangeScale(M, D);
}

void TQuickCombo::Paint() {
  TDIB* D = QuickCanvas()->DIB;
  if (!D || D->ClipIsEmpty()) return;
  const TDispMetrics& M = MetricsOf(this);
  const TRect R = Rect(0, 0, FWidth, FHeight);
  const int32_t Radius = M.ScaleRound(3);
  D->FillRoundRect(R, Radius, ColorToOpaquePixel(static_cast<uint32_t>(FColor)), 256, true, true, true, true);
  D->FrameRoundRect(R, Radius, M.ThinLineWidth, ColorToOpaquePixel(AddBrightness(static_cast<uint32_t>(FColor), 40)),
                    256, true, true, true, true);
  const int32_t ArrowW = (Options & TbBit(tbDownArrow)) ? M.ScaleRound(14) : 0;
  // A negative font colour is no plain RGB value, so the default text colour replaces it.
  const TColor TextC = FQuickFont->Color() >= 0 ? FQuickFont->Color() : static_cast<TColor>(0xCBC7C1);
  // Leaves room for the arrow: at scale 1, width 96 and a 14 pixel arrow, the text runs from 6 to
  // 79.
  TRectD T{double(M.ScaleRound(6)), 0, double(FWidth - ArrowW - M.ScaleRound(3)), double(FHeight)};
  // A single character (a symbol of a glyph font) is never traded for an
  // ellipsis, which would be all that shows of it, nor cut at the text
  // area: it stands centred there and may reach into the margins.
  const bool Symbol = FCaption.size() == 1;
  DrawTextF(D, FQuickFont.get(), FCaption, T, Symbol ? 0x18 | 0x02 : 0x18 | 0x40 | QF_ClipToRect,
            ColorToOpaquePixel(static_cast<uint32_t>(TextC)), FEnabled ? 272 : 120);
  if (ArrowW > 0)
    if (IVectorRenderer* V = D->Renderer()) {
      // A triangle pointing down: at scale 1 in a 96 by 22 combo its centre is (87, 11), its top
      // edge runs from 83.5 to 90.5 at y 9.25, and its tip is at y 13.25.
      const double cx = FWidth - ArrowW / 2.0 - M.ScaleF(2), cy = FHeight / 2.0, s = M.ScaleF(3.5);
      V->ResetPath();
      V->MoveTo(cx - s, cy - s / 2);
      V->LineTo(cx + s, cy - s / 2);
      V->LineTo(cx, cy + s / 2 + 0.5);
      V->ClosePolygon();
      V->SetFillColor((static_cast<uint32_t>(TextC) & 0xFFFFFF) | 0xFF000000u);
      V->DrawPath(0);
    }
}

}  // namespace kp
