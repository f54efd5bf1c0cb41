// A combo box: a button (the button family's look, hover, FX and popup
// mechanics) holding a list of strings and a selected value, which opens a
// toolkit popup menu to choose. Items beginning with "-" are separators and
// take no value: value v is the v-th other item. The value model is the
// selector's: Min 0, Max = values - 1 (-1 without items), DefaultValue
// (none at first), OnChange for user changes only. The down state is the
// button's own: it shows the list open.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/QuickControls.h"
#include "controls/buttons/CustomQuickBtn.h"
#include "controls/menus/QuickPopup.h"
#include "framework/Strings.h"

namespace kp {

using TGetTextEvent = TOnVectorDigiGetText;
using TGetItemFlagsEvent = TMethod<void(void* Sender, int32_t Value, uint32_t& Flags)>;

class TQuickCombo : public TCustomQuickBtn {
  KP_MESSAGES();

 public:
  explicit TQuickCombo(TComponent* AOwner);
  ~TQuickCombo() override;

  TStringList& Items() { return FItems; }
  TStringList& Hints() { return FHints; }
  // Recomputes the range, the down arrow and the caption; Items' change
  // event calls it.
  void ItemsChanged();
  // Strings holding it form submenus (unless tbNoTree).
  std::u16string PathSeparator = u"\\";

  // V held in Min..Max; the caption follows even when the value stays.
  void SetValueEx(int32_t V, bool Notify) override;

  int32_t ValueToItem(int32_t V) const;
  int32_t ItemToValue(int32_t I) const;

  TGetItemFlagsEvent OnGetItemFlags;
  TOpenWindowEvent OnOpenWindow;

  // Builds the list into the combo menu and opens it under (or above) the
  // combo; returns when it has closed.
  void OpenList();
  // The process's combo menu (made on first use, freed by ReleaseComboMenu).
  static TQuickPopupMenu& ComboMenu();
  static bool HasComboMenu();
  static void ReleaseComboMenu();
  // The combo's font is its own: it scales with the control.
  // A single character (a symbol of a glyph font) is never traded for an
  // ellipsis, which would be all that shows of it.
  uint32_t CaptionFlags() const override;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void WMMouseWheel(TMessage& M);
  void ItemClick(void* Sender);
  void ItemsChangedEvent(void* Sender);
  void OpenListCall(void* Sender);
  void BuildList(TQuickPopupMenu& Menu);
  void ComboOpenWindow(void* Sender, TQuickPopupMenuWindow* Window);

 private:
  TStringList FItems, FHints;
  std::vector<int32_t> FSortMap;  // shown position -> stored item index
};

}  // namespace kp
