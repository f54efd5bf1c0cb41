#include "controls/menus/QuickCombo.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "framework/Menus.h"

namespace kp {

KP_BEGIN_MESSAGES(TQuickCombo, TCustomQuickBtn)
KP_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel)
KP_END_MESSAGES(TQuickCombo, TCustomQuickBtn)

namespace {

bool IsSeparator(const std::u16string& S) { return !S.empty() && S[0] == u'-'; }

TQuickPopupMenu* gComboMenu = nullptr;
// The combo whose items the combo menu holds now (their clicks name it).
TQuickCombo* gListOwner = nullptr;

}  // namespace

TQuickCombo::TQuickCombo(TComponent* AOwner) : TCustomQuickBtn(AOwner) {
  // No items yet: no value to choose, and no default.
  FMax = -1;
  FDefaultValue = kNoDefaultValue;
  UpdateReciprocals();
  SetOptions(Options() | TbSet(tbShowPressed, tbOnOver, tbBorder, tbDownArrow));
  SetOptions2(0);
  SetStyle(FS_Glass);
  // Built in code, a combo is as one loaded from a form: a right click
  // shows its context menu, a left press opens the list.
  PopupAlign = Popup_Normal;
  QuickFont().SetName("P_Normal");
  SetBounds(0, 0, 96, 22);
  SetButtonColor(0x2F2B26);
  // The range, the arrow and the caption follow the items by themselves.
  FItems.OnChange = MakeNotify<&TQuickCombo::ItemsChangedEvent>(this);
  ItemsChanged();
}

TQuickCombo::~TQuickCombo() {
  PopupList().CancelCalls(this);
  // The list shown for this combo goes with it: its items' clicks name it.
  if (gComboMenu && gListOwner == this) {
    if (gComboMenu->PopupComponent == this) gComboMenu->CloseAll();
    gComboMenu->Items()->Clear();
    gListOwner = nullptr;
  }
}

TQuickPopupMenu& TQuickCombo::ComboMenu() {
  if (!gComboMenu) {
    gComboMenu = new TQuickPopupMenu(nullptr);
    gComboMenu->Options |= poHideGutter | poHideSubArrows;
  }
  return *gComboMenu;
}

bool TQuickCombo::HasComboMenu() { return gComboMenu != nullptr; }

void TQuickCombo::ReleaseComboMenu() {
  TQuickPopupMenu* M = gComboMenu;
  gComboMenu = nullptr;
  gListOwner = nullptr;
  delete M;
}

void TQuickCombo::ItemsChangedEvent(void*) { ItemsChanged(); }

void TQuickCombo::ItemsChanged() {
  FSortMap.clear();
  if (Options2() & Tb2Bit(tbSorted)) {
    FSortMap.resize(static_cast<size_t>(FItems.Count()));
    std::iota(FSortMap.begin(), FSortMap.end(), 0);
    std::stable_sort(FSortMap.begin(), FSortMap.end(),
                     [this](int32_t A, int32_t B) { return FItems[A] < FItems[B]; });
  }
  int32_t N = 0;
  for (int32_t i = 0; i < FItems.Count(); ++i)
    if (!IsSeparator(FItems[i])) ++N;
  TTransBtnOptions O = Options();
  O = N >= 2 ? (O | TbBit(tbDownArrow)) : (O & ~TbBit(tbDownArrow));
  if (O != Options()) SetOptions(O);
  // A drop-down button lights up while the mouse is over it.
  if (Has(tbDownArrow) && FXType() == FX_None) {
    SetFXType(FX_Color);
    FXWhen = FX_OnOver;
    FXAttack = 85;
    FXRelease = 64;
    SetOptions(Options() & ~TbBit(tbOnOver));
  }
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
  V = std::clamp(V, FMin, std::max(FMin, FMax));
  if (!Has(tbNoText)) {
    std::u16string C;
    if (V <= FMax && FMax >= 0) C = DoubleAmpersands(FItems[ValueToItem(V)]);
    OnGetText(this, V, C);
    SetCaption(C);
  }
  if (Has(tbGlyphFromValue)) SetCvIndex(V);
  if (V != FValue) {
    FValue = V;
    Invalidate();
    if (Notify) OnChange(this);
  }
}

void TQuickCombo::BuildList(TQuickPopupMenu& Menu) {
  Menu.Items()->Clear();
  gListOwner = this;
  const bool Tree = !(Options2() & Tb2Bit(tbNoTree)) && !PathSeparator.empty();
  const int32_t N = FItems.Count();
  for (int32_t k = 0; k < N; ++k) {
    const int32_t i = FSortMap.empty() ? k : FSortMap[size_t(k)];
    const std::u16string& S = FItems[i];
    TMenuItem* Parent = Menu.Items();
    std::u16string Leaf = S;
    if (Tree && !IsSeparator(S)) {
      // "A\B\C": C in the submenu B of the submenu A, made on first use.
      size_t From = 0, At;
      while ((At = S.find(PathSeparator, From)) != std::u16string::npos) {
        const std::u16string Part = S.substr(From, At - From);
        TMenuItem* Sub = nullptr;
        for (int32_t c = 0; c < Parent->Count() && !Sub; ++c)
          if (Parent->Items(c)->Caption == Part && Parent->Items(c)->Tag < 0) Sub = Parent->Items(c);
        if (!Sub) {
          TQuickMenuItem* Made = Menu.CreateMenuItem();
          Made->Caption = Part;
          Made->Flags |= qmfNormalCaption;
          Made->Tag = -1;
          Parent->Add(Made);
          Sub = Made;
        }
        Parent = Sub;
        From = At + PathSeparator.size();
      }
      Leaf = S.substr(From);
    }
    TQuickMenuItem* Item = Menu.CreateMenuItem();
    Item->Caption = Leaf;
    if (!IsSeparator(S)) {
      const int32_t V = ItemToValue(i);
      // Shown as it stands: an "&" in a combo item is no accelerator.
      Item->Flags |= qmfNormalCaption;
      Item->Tag = V;
      if (V < FHints.Count()) Item->Hint = FHints[V];
      Item->Default = V == FValue;
      uint32_t Flags = 0;
      OnGetItemFlags(this, V, Flags);
      if (Flags & 1) Item->Enabled = false;
      if (Flags & 2) Item->Visible = false;
      if (Flags & 4) Item->Break = mbBarBreak;
      if (Flags & 8) Item->Checked = true;
      if (Flags & 16) Item->AutoCheck = true;
      Item->OnClick = MakeNotify<&TQuickCombo::ItemClick>(this);
    }
    Parent->Add(Item);
  }
}

void TQuickCombo::ItemClick(void* Sender) {
  auto* Item = static_cast<TMenuItem*>(Sender);
  SetValueEx(static_cast<int32_t>(Item->Tag), true);
}

void TQuickCombo::ComboOpenWindow(void* Sender, TQuickPopupMenuWindow* Window) { OnOpenWindow(this, Window); }

void TQuickCombo::OpenList() {
  if (FMax < 1) return;
  TQuickPopupMenu& Menu = ComboMenu();
  Menu.CloseAll();
  BuildList(Menu);
  Menu.OnOpenWindow = OnOpenWindow ? MakeMethod<&TQuickCombo::ComboOpenWindow>(this) : TOpenWindowEvent();
  Menu.Alignment = Has(tbLeftPopupAlign) ? paRight : paLeft;
  // Flags 1: the list is at least as wide as the combo's content.
  OpenPopup(&Menu, PopupAlign == Popup_Top ? Popup_Top : Popup_Bottom, 1);
}

void TQuickCombo::OpenListCall(void*) { OpenList(); }

void TQuickCombo::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // The framework's OnMouseDown; the press logic is the combo's own.
  TCustomSelector::MouseDown(Button, Shift, X, Y);
  if (!HandlePress || !Enabled()) return;
  if (Button == mbLeft && (Shift & ssTouch)) return;
  if (PopupPress(Button)) return;
  if (Button == mbMiddle || (Button == mbLeft && (Shift & ssAlt) && FDefaultValue != kNoDefaultValue)) {
    ResetToDefault();
    SetCaptureControl(nullptr);
    StartPressFlash();
    return;
  }
  const int32_t N = FMax + 1;
  if ((Button == mbX1 || Button == mbX2) && N > 0) {
    SetValueEx(Button == mbX1 ? (FValue + 1) % N : (FValue - 1 + N) % N, true);
    return;
  }
  // The list opens once this press is handled, from the popup list's own
  // window: while it is open no window of the combo's form is on the stack,
  // so that the form may go (the host closing the editor) without pulling
  // the ground from under the list. The button stays held: press, drag
  // onto an item and release chooses it.
  if (Button == mbLeft && FMax >= 1) PopupList().PostCall(this, MakeNotify<&TQuickCombo::OpenListCall>(this));
}

void TQuickCombo::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  // No press state: the framework's event only.
  TCustomSelector::MouseMove(Shift, X, Y);
}

void TQuickCombo::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomSelector::MouseUp(Button, Shift, X, Y);
}

void TQuickCombo::WMMouseWheel(TMessage& M) {
  M.Result = 1;
  if (GetCaptureControl() || FMax < 0) return;
  const int32_t Delta = static_cast<int16_t>((M.WParam >> 16) & 0xFFFF);
  if (Delta == 0) return;
  const int32_t D = Delta > 0 ? 1 : -1;
  const int32_t N = FMax + 1;
  // Sorted position of the value, and the value at the position D before it.
  std::vector<int32_t> Order;  // shown position -> value
  for (int32_t k = 0; k < FItems.Count(); ++k) {
    const int32_t i = FSortMap.empty() ? k : FSortMap[size_t(k)];
    if (!IsSeparator(FItems[i])) Order.push_back(ItemToValue(i));
  }
  const auto P = static_cast<int32_t>(std::find(Order.begin(), Order.end(), FValue) - Order.begin());
  SetValueEx(Order[size_t(((P - D) % N + N) % N)], true);
  StartPressFlash();
}

uint32_t TQuickCombo::CaptionFlags() const {
  const uint32_t F = TCustomQuickBtn::CaptionFlags();
  return Caption().size() == 1 ? (F & ~uint32_t(QFV_TF_EndEllipsis | QFV_TF_PathEllipsis)) : F;
}

}  // namespace kp
