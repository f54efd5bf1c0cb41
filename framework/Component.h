// Ownership of components: an owner frees what it owns when it goes, and
// components that hold pointers to others ask to be told when those go
// (free notification), so no pointer outlives its target.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/KP_Types.h"

namespace kp {

enum TOperation { opInsert, opRemove };

// Component state bits.
constexpr uint32_t csLoading = 0x01;
constexpr uint32_t csDestroying = 0x02;
constexpr uint32_t csDesigning = 0x04;

class TPersistent {
 public:
  virtual ~TPersistent() = default;
  // Copies Source into this object. The base knows no source and raises
  // EConvertError-like failure through std::invalid_argument.
  virtual void Assign(const TPersistent* Source);
};

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  int32_t ComponentCount() const { return static_cast<int32_t>(FComponents.size()); }
  TComponent* Components(int32_t Index) const { return FComponents.at(static_cast<size_t>(Index)); }
  // The owned component of that name (case-insensitive ASCII), or null.
  TComponent* FindComponent(const std::u16string& AName) const;

  const std::u16string& Name() const { return FName; }
  void SetName(const std::u16string& Value) { FName = Value; }
  intptr Tag = 0;
  uint32_t ComponentState = 0;

  void InsertComponent(TComponent* C);
  void RemoveComponent(TComponent* C);
  // AComponent will call Notification(this, opRemove) on this object when it
  // is destroyed; works across owners. Symmetric, as free notifications are.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);
  // Frees the owned components, last first.
  void DestroyComponents();
  bool IsDestroying() const { return (ComponentState & csDestroying) != 0; }
  // Marks this object and what it owns as going away.
  virtual void Destroying();
  virtual void Loaded() { ComponentState &= ~csLoading; }

 protected:
  // Told about components inserted into or removed from this owner and about
  // components on the free-notification list going away.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 private:
  void Remove(TComponent* C);
  TComponent* FOwner = nullptr;
  std::u16string FName;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
};

}  // namespace kp
