/*
 * Keeps the ownership tree of components and the links by which they hear of each other's end. An
 * owner deletes its components when it is destroyed, and Notification passes insertions and
 * removals down the tree. Free-notification links are held on both sides, so whichever object goes
 * first can be removed from the other's list.
 */
#include "framework/Component.h"

#include <algorithm>
#include <stdexcept>

namespace kp {

namespace {
// Only A to Z are folded; other letters must match exactly.
char16_t AsciiLower(char16_t C) { return (C >= 'A' && C <= 'Z') ? static_cast<char16_t>(C + 32) : C; }
bool SameText(const std::u16string& A, const std::u16string& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (AsciiLower(A[i]) != AsciiLower(B[i])) return false;
  return true;
}
void Erase(std::vector<TComponent*>& List, TComponent* C) {
  auto It = std::find(List.begin(), List.end(), C);
  if (It != List.end()) List.erase(It);
}
}  // namespace

void TPersistent::Assign(const TPersistent* Source) {
  throw std::invalid_argument("cannot assign to this object");
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Everyone who asked to hear about this object going hears it now.
  while (!FFreeNotifies.empty()) {
    TComponent* C = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    // Both sides are unlinked before the call, so C keeps no link back to this object and the loop
    // shrinks each time.
    Erase(C->FFreeNotifies, this);
    C->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  // Returning early keeps a marked subtree from being walked again.
  if (IsDestroying()) return;
  ComponentState |= csDestroying;
  for (TComponent* C : FComponents) C->Destroying();
}

TComponent* TComponent::FindComponent(const std::u16string& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (SameText(C->FName, AName)) return C;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* C) {
  if (!C || C->FOwner == this) return;
  if (C->FOwner) C->FOwner->RemoveComponent(C);
  FComponents.push_back(C);
  C->FOwner = this;
  Notification(C, opInsert);
}

void TComponent::RemoveComponent(TComponent* C) {
  if (!C || C->FOwner != this) return;
  // The notification comes before Remove, while C is still in the list and has its owner.
  Notification(C, opRemove);
  Remove(C);
}

void TComponent::Remove(TComponent* C) {
  Erase(FComponents, C);
  C->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
      AComponent->FFreeNotifies.end())
    AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  Erase(FFreeNotifies, AComponent);
  Erase(AComponent->FFreeNotifies, this);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* C = FComponents.back();
    // Detaching first leaves C without an owner, so its destructor does not call back into
    // RemoveComponent. Deletion runs from the newest component to the oldest.
    Remove(C);
    delete C;
  }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // A handler below may remove components, which is why the index is checked again at each step.
  if (Operation == opRemove) Erase(FFreeNotifies, AComponent);
  // Owned components hear what their owner hears, as pointers among
  // siblings are common (a control's PopupMenu on the same form).
  for (size_t i = FComponents.size(); i-- > 0;)
    if (i < FComponents.size() && FComponents[i] != AComponent)
      FComponents[i]->Notification(AComponent, Operation);
}

}  // namespace kp
