// A combo box: a button holding a list of strings and a selected value,
// which opens a toolkit popup menu to choose. Items beginning with "-" are
// separators and take no value: value v is the v-th other item. The value
// model is the combo's own (Min 0, Max = values - 1, DefaultValue).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/QuickControls.h"
#include "controls/buttons/QuickBtnTypes.h"
#include "controls/menus/QuickPopup.h"
#include "framework/Strings.h"
#include "text/QuickFont.h"

namespace kp {

using TQuickComboOptions = uint32_t;
constexpr TQuickComboOptions cboSorted = 1u << 0, cboNoText = 1u << 1, cboNoTree = 1u << 2,
                             cboLeftPopupAlign = 1u << 3, cboDownArrow = 1u << 4;

// TPopupAlign: the buttons' (a combo takes Popup_Normal, Popup_Top or Popup_Bottom).

using TGetTextEvent = TMethod<void(void* Sender, int32_t Value, std::u16string& Text)>;
using TGetItemFlagsEvent = TMethod<void(void* Sender, int32_t Value, uint32_t& Flags)>;

class TQuickCombo : public TQuickGraphicControl {
  KP_MESSAGES();

 public:
  explicit TQuickCombo(TComponent* AOwner);
  ~TQuickCombo() override;

  TStringList& Items() { return FItems; }
  TStringList& Hints() { return FHints; }
  // Call after changing Items: recomputes the range and the caption.
  void ItemsChanged();
  TQuickComboOptions Options = cboDownArrow;
  TPopupAlign PopupAlign = Popup_Normal;
  TQuickFont& QuickFont() { return *FQuickFont; }

  int32_t Min() const { return 0; }
  int32_t Max() const { return FMax; }
  int32_t Value() const { return FValue; }
  int32_t DefaultValue = 0x7FFFFFFF;
  void SetValue(int32_t V) { SetValueEx(V, false); }
  void SetValueEx(int32_t V, bool Notify);
  void ResetToDefault();
  const std::u16string& Caption() const { return FCaption; }

  int32_t ValueToItem(int32_t V) const;
  int32_t ItemToValue(int32_t I) const;

  TNotifyEvent OnChange;
  TGetTextEvent OnGetText;
  TGetItemFlagsEvent OnGetItemFlags;
  TOpenWindowEvent OnOpenWindow;

  // Builds the list into Menu and opens it under (or above) the combo.
  void OpenList();
  // The process's combo menu (made on first use).
  static TQuickPopupMenu& ComboMenu();
  void Paint() override;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void WMMouseWheel(TMessage& M);
  void ItemClick(void* Sender);
  void BuildList(TQuickPopupMenu& Menu);

 private:
  TStringList FItems, FHints;
  std::unique_ptr<TQuickFont> FQuickFont;
  std::vector<int32_t> FSortMap;  // shown position -> stored item index
  int32_t FMax = -1;
  int32_t FValue = 0;
  std::u16string FCaption;
};

}  // namespace kp
