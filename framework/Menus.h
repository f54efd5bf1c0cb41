// Menus as data: items with caption, check mark, default mark, image index
// and click handler, in a tree under a popup menu. Showing a popup hands the
// tree to the menu seam (MenusPlatform.h); the system posts the chosen
// item's command number to the popup list window, which finds the item and
// clicks it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/Component.h"

namespace kp {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  std::u16string Caption;
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  bool Default = false;
  int32_t ImageIndex = -1;
  // The help topic of the item (0: none; F1 then asks its parents').
  int32_t HelpContext = 0;
  TNotifyEvent OnClick;  // Sender: the item

  // A separator is an item with the caption "-".
  bool IsLine() const { return Caption == u"-"; }
  // The number the system reports when this item is chosen; unique in the process.
  uint32_t Command() const { return FCommand; }
  TMenuItem* Parent() const { return FParent; }
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TMenuItem* Items(int32_t Index) const { return FItems.at(static_cast<size_t>(Index)); }
  // Takes the item into this submenu (it keeps its owner).
  void Add(TMenuItem* Item);
  void Insert(int32_t Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);
  // Frees every sub-item.
  void Clear();
  // The item of that command in this tree, or null.
  TMenuItem* Find(uint32_t ACommand);
  virtual void Click();

 private:
  TMenuItem* FParent = nullptr;
  std::vector<TMenuItem*> FItems;
  uint32_t FCommand;
};

// Where a popup menu stands against its point: to its right (paLeft), to
// its left (paRight) or centred on it.
enum TPopupAlignment : uint8_t { paLeft, paRight, paCenter };

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  TMenuItem* Items() const { return FItems; }
  // The control the menu was shown for (set by the control before Popup).
  TComponent* PopupComponent = nullptr;
  TNotifyEvent OnPopup;  // Sender: the menu
  int32_t HelpContext = 0;
  TPopupAlignment Alignment = paLeft;
  // Raises OnPopup, then shows the menu at the screen point.
  virtual void Popup(int32_t X, int32_t Y);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TMenuItem* FItems;
};

// The window that receives the commands of shown popup menus.
class TPopupList {
 public:
  void Add(TPopupMenu* Menu);
  void Remove(TPopupMenu* Menu);
  // Clicks the item of ACommand in any listed menu; true when one was found.
  bool DispatchCommand(uint32_t ACommand);
  // Clicks the item of ACommand later, once the current message is done
  // (natively: at once). An item freed meanwhile is not found: nothing runs.
  void PostCommand(uint32_t ACommand);
  // Runs Call(Target) later, from the list's own window, so that no window
  // of the caller is on the stack while it runs (natively: at once).
  // Calls for a Target are dropped by CancelCalls (its destructor calls it).
  void PostCall(void* Target, TNotifyEvent Call);
  void CancelCalls(void* Target);
  // Runs the posted call of that number, when it is still wanted.
  bool RunCall(uint32_t Id);
  int32_t PendingCalls() const { return static_cast<int32_t>(FCalls.size()); }
  THandle Window();
  // Frees the window (and its class) before the library unloads.
  void Release();

 private:
  struct TCall {
    uint32_t Id;
    void* Target;
    TNotifyEvent Call;
  };
  std::vector<TPopupMenu*> FMenus;
  std::vector<TCall> FCalls;
  uint32_t FNextCall = 1;
  THandle FWindow = 0;
};

TPopupList& PopupList();

}  // namespace kp
