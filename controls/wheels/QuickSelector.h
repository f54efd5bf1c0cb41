// The windowless base of every control that holds one integer value in a
// range: knobs, buttons and selectors such as the combo box. Setting Value
// from code never raises OnChange; only SetValueEx with Notify does, and only
// a concrete selector knows how its value is shown, so SetValueEx is left to
// each of them.
#pragma once
#include <climits>
#include <cstdint>

#include "base/Event.h"
#include "controls/base/QuickControls.h"
#include "controls/base/QuickFXTypes.h"

namespace kp {

class TCustomWheel;


// DefaultValue meaning "there is no default".
constexpr int32_t kNoDefaultValue = INT32_MAX;

class TCustomSelector;

// A published property of a selector. It reads as the stored field, called
// (S.Value()) or used as a number (S.Value == 1), and writes through the
// selector's setter (S.Value = V is SetValueEx(V, false), S.DefaultValue = V
// is SetDefaultValue(V)), so a descendant's override always sees the write.
template <typename T>
class TSelectorProperty {
 public:
  using TSetter = void (TCustomSelector::*)(T);
  TSelectorProperty(TCustomSelector& Owner, const T& Field, TSetter Setter)
      : FOwner(Owner), FField(Field), FSetter(Setter) {}
  TSelectorProperty(const TSelectorProperty&) = delete;

  T operator()() const { return FField; }
  operator T() const { return FField; }
  TSelectorProperty& operator=(T V) {
    (FOwner.*FSetter)(V);
    return *this;
  }
  // One property from another copies the value, not the binding.
  TSelectorProperty& operator=(const TSelectorProperty& Other) { return *this = Other(); }

 private:
  TCustomSelector& FOwner;
  const T& FField;
  TSetter FSetter;
};

class TCustomSelector : public TQuickGraphicControl {
 public:
  explicit TCustomSelector(TComponent* AOwner);
  ~TCustomSelector() override;

  TNotifyEvent OnChange;   // a user change of Value
  TNotifyEvent OnRelease;  // the end of one user gesture

  TSelectorProperty<int32_t> Min{*this, FMin, &TCustomSelector::SetMin};
  TSelectorProperty<int32_t> Max{*this, FMax, &TCustomSelector::SetMax};
  TSelectorProperty<int32_t> Value{*this, FValue, &TCustomSelector::SetValue};
  TSelectorProperty<int32_t> DefaultValue{*this, FDefaultValue, &TCustomSelector::SetDefaultValue};
  TSelectorProperty<THighVisibilityMode> HighVisibility{*this, FHighVisibility, &TCustomSelector::SetHighVisibility};
  // 1 / (Max - Min), or 0 for an empty range.
  double InvRange() const { return FInvRange; }
  TCustomWheel* LinkedWheel() const { return FLinkedWheel; }

  void SetMin(int32_t V) { SetRangeBound(0, V); }
  void SetMax(int32_t V) { SetRangeBound(1, V); }
  // From code: the same as SetValueEx(V, false).
  void SetValue(int32_t V) { SetValueEx(V, false); }

  virtual void SetDefaultValue(int32_t V);
  // Which 0 sets Min, 1 sets Max; the reciprocals follow. Value is left as
  // it is: a range is often set one bound at a time.
  virtual void SetRangeBound(int32_t Which, int32_t V);
  virtual void SetHighVisibility(THighVisibilityMode V);
  // Stores V (each selector clamps or wraps it its own way) and raises
  // OnChange when Notify and the value changed.
  virtual void SetValueEx(int32_t V, bool Notify) = 0;
  // Nothing without a default; otherwise the default as a user change,
  // then OnRelease.
  virtual void ResetToDefault();

 protected:
  virtual void UpdateReciprocals();

  int32_t FMin = 0;
  int32_t FMax = 0;
  int32_t FValue = 0;
  int32_t FDefaultValue = kNoDefaultValue;
  THighVisibilityMode FHighVisibility = HV_OnDown;
  double FInvRange = 0;
  TCustomWheel* FLinkedWheel = nullptr;
};

}  // namespace kp
