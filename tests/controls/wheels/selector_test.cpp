// The selector base: range reciprocals, the Value property staying silent,
// and reset to the default.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/wheels/QuickSelector.h"

using namespace kp;

namespace {

// The least a concrete selector must add: how it stores a value.
class TClampSelector : public TCustomSelector {
 public:
  using TCustomSelector::TCustomSelector;
  int Changes = 0, Releases = 0;
  void SetValueEx(int32_t V, bool Notify) override {
    V = std::clamp(V, FMin, FMax);
    if (V == FValue) return;
    FValue = V;
    if (Notify) OnChange(this);
  }
  void Changed(void*) { ++Changes; }
  void Released(void*) { ++Releases; }
};

struct SelectorFixture : ::testing::Test {
  TComponent Owner{nullptr};
  TClampSelector* S = new TClampSelector(&Owner);
  void SetUp() override {
    S->OnChange = MakeNotify<&TClampSelector::Changed>(S);
    S->OnRelease = MakeNotify<&TClampSelector::Released>(S);
  }
};

}  // namespace

TEST_F(SelectorFixture, RangeBoundsSetTheReciprocalAndLeaveTheValue) {
  EXPECT_EQ(S->InvRange(), 0);  // 0..0 is empty
  EXPECT_EQ(S->DefaultValue(), kNoDefaultValue);
  EXPECT_EQ(S->HighVisibility(), HV_OnDown);
  S->SetMax(200);
  EXPECT_DOUBLE_EQ(S->InvRange(), 1.0 / 200);
  S->SetValue(150);
  S->SetMax(100);  // not clamped by the bound
  EXPECT_EQ(S->Value(), 150);
  S->SetMin(100);
  EXPECT_EQ(S->InvRange(), 0);
  S->SetRangeBound(0, -100);
  EXPECT_DOUBLE_EQ(S->InvRange(), 1.0 / 200);
}

TEST_F(SelectorFixture, ValueFromCodeIsSilentAndResetIsAUserChange) {
  S->SetMax(100);
  S->SetValue(40);
  EXPECT_EQ(S->Changes, 0);
  S->ResetToDefault();  // no default: nothing at all
  EXPECT_EQ(S->Value(), 40);
  EXPECT_EQ(S->Releases, 0);
  S->SetDefaultValue(10);
  S->ResetToDefault();
  EXPECT_EQ(S->Value(), 10);
  EXPECT_EQ(S->Changes, 1);
  EXPECT_EQ(S->Releases, 1);
  S->ResetToDefault();  // unchanged: no change, but the gesture still ends
  EXPECT_EQ(S->Changes, 1);
  EXPECT_EQ(S->Releases, 2);
}

TEST_F(SelectorFixture, PropertiesReadTheFieldAndWriteThroughTheSetters) {
  S->Max = 100;
  EXPECT_EQ(S->Max(), 100);
  EXPECT_DOUBLE_EQ(S->InvRange(), 1.0 / 100) << "the bound's setter ran";
  S->Value = 500;  // SetValueEx(500, false): the selector's own clamp
  EXPECT_EQ(S->Value(), 100);
  EXPECT_EQ(S->Changes, 0) << "setting Value from code is silent";
  const int32_t AsNumber = S->Value;
  EXPECT_EQ(AsNumber, 100);
  S->DefaultValue = 7;
  EXPECT_EQ(S->DefaultValue(), 7);
  S->HighVisibility = HV_Always;
  EXPECT_EQ(S->HighVisibility(), HV_Always);
  S->Min = 20;
  EXPECT_DOUBLE_EQ(S->InvRange(), 1.0 / 80);

  // One property from another copies the value and keeps each binding.
  TClampSelector Other(&Owner);
  Other.SetMax(1000);
  Other.SetValue(30);
  S->Value = Other.Value;
  EXPECT_EQ(S->Value(), 30);
  Other.SetValue(40);
  EXPECT_EQ(S->Value(), 30);
  EXPECT_EQ(Other.Value(), 40);
}
