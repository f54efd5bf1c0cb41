// Lists of 16-bit strings with an object pointer beside each, as file drops
// and menu captions hand them around.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/Component.h"

namespace kp {

class TStrings : public TPersistent {
 public:
  virtual int32_t Count() const = 0;
  virtual const std::u16string& Get(int32_t Index) const = 0;
  virtual void Put(int32_t Index, const std::u16string& S) = 0;
  virtual void* GetObject(int32_t Index) const = 0;
  virtual void PutObject(int32_t Index, void* Object) = 0;
  virtual void Insert(int32_t Index, const std::u16string& S) = 0;
  virtual void Delete(int32_t Index) = 0;
  virtual void Clear() = 0;

  int32_t Add(const std::u16string& S);
  int32_t AddObject(const std::u16string& S, void* Object);
  // Index of S (exact comparison), or -1.
  virtual int32_t IndexOf(const std::u16string& S) const;
  // The lines joined with CR LF, each line ended.
  std::u16string Text() const;
  // Replaces the contents with the lines of Value (CR, LF or CR LF ends).
  void SetText(const std::u16string& Value);
  void Assign(const TPersistent* Source) override;
  const std::u16string& operator[](int32_t Index) const { return Get(Index); }
};

class TStringList : public TStrings {
 public:
  int32_t Count() const override { return static_cast<int32_t>(FItems.size()); }
  const std::u16string& Get(int32_t Index) const override { return FItems.at(Check(Index)).S; }
  void Put(int32_t Index, const std::u16string& S) override {
    FItems.at(Check(Index)).S = S;
    Changed();
  }
  void* GetObject(int32_t Index) const override { return FItems.at(Check(Index)).Object; }
  void PutObject(int32_t Index, void* Object) override { FItems.at(Check(Index)).Object = Object; }
  void Insert(int32_t Index, const std::u16string& S) override;
  void Delete(int32_t Index) override {
    FItems.erase(FItems.begin() + Check(Index));
    Changed();
  }
  void Clear() override {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
  }
  // Raised after the strings changed (once per EndUpdate while updating).
  TNotifyEvent OnChange;
  void BeginUpdate() { ++FUpdating; }
  void EndUpdate() {
    if (FUpdating > 0 && --FUpdating == 0 && FPending) Changed();
  }

 private:
  void Changed() {
    FPending = FUpdating > 0;
    if (!FPending) OnChange(this);
  }
  int32_t FUpdating = 0;
  bool FPending = false;
  // Raises std::out_of_range for an index outside the list.
  size_t Check(int32_t Index) const;
  struct TItem {
    std::u16string S;
    void* Object = nullptr;
  };
  std::vector<TItem> FItems;
};

}  // namespace kp
