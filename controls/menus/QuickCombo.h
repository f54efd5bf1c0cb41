// A combo box: a button holding a list of strings and a selected value,
// which opens a toolkit popup menu to choose. Items beginning with "-" are
// separators and take no value: value v is the v-th other item. The value
// model is the selector's: Min 0, Max = values - 1 (-1 without items),
// DefaultValue (none at first), OnChange for user changes only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/QuickControls.h"
#include "controls/buttons/QuickBtnTypes.h"
#include "controls/menus/QuickPopup.h"
#include "controls/wheels/QuickSelector.h"
#include "framework/Strings.h"
#include "text/QuickFont.h"

namespace kp {

using TGetTextEvent = TMethod<void(void* Sender, int32_t Value, std::u16string& Text)>;
using TGetItemFlagsEvent = TMethod<void(void* Sender, int32_t Value, uint32_t& Flags)>;

class TQuickCombo : public TCustomSelector {
  KP_MESSAGES();

 public:
  explicit TQuickCombo(TComponent* AOwner);
  ~TQuickCombo() override;

  TStringList& Items() { return FItems; }
  TStringList& Hints() { return FHints; }
  // Call after changing Items: recomputes the range and the caption.
  void ItemsChanged();
  // The button family's option sets: the combo acts on tbNoText,
  // tbLeftPopupAlign and tbDownArrow in Options and on tbSorted in Options2.
  TTransBtnOptions Options = TbBit(tbDownArrow);
  TTransBtnOptions2 Options2 = 0;
  TPopupAlign PopupAlign = Popup_Normal;
  TQuickFont& QuickFont() { return *FQuickFont; }

  // V held in Min..Max; the caption follows even when the value stays.
  void SetValueEx(int32_t V, bool Notify) override;
  const std::u16string& Caption() const { return FCaption; }

  int32_t ValueToItem(int32_t V) const;
  int32_t ItemToValue(int32_t I) const;

  TGetTextEvent OnGetText;
  TGetItemFlagsEvent OnGetItemFlags;
  TOpenWindowEvent OnOpenWindow;

  // Builds the list into Menu and opens it under (or above) the combo.
  void OpenList();
  // The process's combo menu (made on first use).
  static TQuickPopupMenu& ComboMenu();
  void Paint() override;
  // The combo's font is its own: it scales with the control.
  void ChangeScale(int32_t M, int32_t D) override;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void WMMouseWheel(TMessage& M);
  void ItemClick(void* Sender);
  void BuildList(TQuickPopupMenu& Menu);

 private:
  TStringList FItems, FHints;
  std::unique_ptr<TQuickFont> FQuickFont;
  std::vector<int32_t> FSortMap;  // shown position -> stored item index
  std::u16string FCaption;
};

}  // namespace kp
