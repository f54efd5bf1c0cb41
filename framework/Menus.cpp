#include "framework/Menus.h"

#include <algorithm>

#include "framework/MenusPlatform.h"

namespace kp {

namespace {
// Starting at 100 keeps 0 free, which TrackPopup takes to mean that nothing was chosen.
uint32_t g_nextCommand = 100;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(g_nextCommand++) {
  // Command numbers are 16 bits in the system's message.
  if (g_nextCommand > 0xFFF0) g_nextCommand = 100;
}

TMenuItem::~TMenuItem() {
  Clear();
  if (FParent) FParent->Remove(this);
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int32_t Index, TMenuItem* Item) {
  if (!Item || Item == this) return;
  if (Item->FParent) Item->FParent->Remove(Item);
  // Clamped only after the removal above, which may have shortened this same list: moving item 0
  // of three to index 3 finds two left and inserts at 2.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It == FItems.end()) return;
  FItems.erase(It);
  Item->FParent = nullptr;
}

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();  // each removes itself
}

TMenuItem* TMenuItem::Find(uint32_t ACommand) {
  if (FCommand == ACommand) return this;
  for (TMenuItem* I : FItems)
    if (TMenuItem* R = I->Find(ACommand)) return R;
  return nullptr;
}

void TMenuItem::Click() {
  if (Enabled) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
  PopupList().Add(this);
}

TPopupMenu::~TPopupMenu() {
  PopupList().Remove(this);
  delete FItems;
}

void TPopupMenu::Popup(int32_t X, int32_t Y) {
  OnPopup(this);
  sys::TrackPopupMenuTree(FItems, X, Y, PopupList().Window());
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == PopupComponent) PopupComponent = nullptr;
}

void TPopupList::Add(TPopupMenu* Menu) { FMenus.push_back(Menu); }

void TPopupList::Remove(TPopupMenu* Menu) {
  FMenus.erase(std::remove(FMenus.begin(), FMenus.end(), Menu), FMenus.end());
}

bool TPopupList::DispatchCommand(uint32_t ACommand) {
  for (TPopupMenu* M : FMenus)
    if (TMenuItem* I = M->Items()->Find(ACommand)) {
      // The search ends with the click, so the list is not walked further after a handler that may
      // have changed it.
      I->Click();
      return true;
    }
  return false;
}

void TPopupList::PostCommand(uint32_t ACommand) { sys::PostMenuCommand(Window(), ACommand); }

void TPopupList::PostCall(void* Target, TNotifyEvent Call) {
  const uint32_t Id = FNextCall++;
  if (FNextCall == 0) FNextCall = 1;
  FCalls.push_back({Id, Target, Call});
  sys::PostPopupListCall(Window(), Id);
}

void TPopupList::CancelCalls(void* Target) {
  FCalls.erase(std::remove_if(FCalls.begin(), FCalls.end(), [Target](const TCall& C) { return C.Target == Target; }),
               FCalls.end());
}

bool TPopupList::RunCall(uint32_t Id) {
  auto At = std::find_if(FCalls.begin(), FCalls.end(), [Id](const TCall& C) { return C.Id == Id; });
  if (At == FCalls.end()) return false;
  const TNotifyEvent Call = At->Call;
  void* Target = At->Target;
  FCalls.erase(At);
  Call(Target);
  return true;
}

void TPopupList::Release() {
  FCalls.clear();
  if (FWindow) sys::DestroyPopupListWindow(FWindow);
  FWindow = 0;
}

THandle TPopupList::Window() {
  if (!FWindow) FWindow = sys::CreatePopupListWindow();
  return FWindow;
}

TPopupList& PopupList() {
  static TPopupList List;
  return List;
}

}  // namespace kp
