// Knobs, buttons and the combo box hold their value in the one selector
// base: the same clamping, the same reset, the same silence unless told to
// notify, whichever kind sits behind a TCustomSelector pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "controls/buttons/MyTransBtn.h"
#include "controls/menus/QuickCombo.h"
#include "controls/wheels/QuickValueControls.h"

using namespace kp;

namespace {

enum TKind { kKnob, kButton, kCombo };
const char* const kKindNames[] = {"knob", "button", "combo"};

// One control of a kind with its range set as a form would set it, and the
// counts of its events. A button reports a user change through Click
// (OnClick), the others through OnChange.
struct TProbe {
  TComponent Owner{nullptr};
  TCustomSelector* S = nullptr;
  int Changes = 0, Clicks = 0, Releases = 0;

  explicit TProbe(TKind Kind) {
    switch (Kind) {
      case kKnob: {
        auto* W = new TVectorWheel(&Owner);
        W->SetMax(100);
        S = W;
        break;
      }
      case kButton: {
        auto* B = new TVectorCheckBox(&Owner);
        B->OnClick = MakeNotify<&TProbe::Clicked>(this);
        S = B;
        break;
      }
      case kCombo: {
        auto* C = new TQuickCombo(&Owner);
        for (const char16_t* T : {u"Sine", u"Triangle", u"-", u"Square", u"Saw", u"Random"}) C->Items().Add(T);
        C->ItemsChanged();
        S = C;
        break;
      }
    }
    S->OnChange = MakeNotify<&TProbe::Changed>(this);
    S->OnRelease = MakeNotify<&TProbe::Released>(this);
  }
  void Changed(void*) { ++Changes; }
  void Clicked(void*) { ++Clicks; }
  void Released(void*) { ++Releases; }
  // The kind's user-change event: OnClick for a button, else OnChange.
  int Reported(TKind Kind) const { return Kind == kButton ? Clicks : Changes; }
  // The other one, which must stay silent.
  int Unreported(TKind Kind) const { return Kind == kButton ? Changes : Clicks; }
};

struct TRange {
  TKind Kind;
  int32_t Min, Max, Default;
};
// What each kind starts with: a button is up (0) or down (1) and resets to
// up; the combo counts its five non-separator items.
const TRange kRanges[] = {
    {kKnob, 0, 100, kNoDefaultValue},
    {kButton, 0, 1, 0},
    {kCombo, 0, 4, kNoDefaultValue},
};

TEST(SelectorKinds, RangeAndDefaultLiveInTheSelector) {
  for (const TRange& R : kRanges) {
    TProbe P(R.Kind);
    EXPECT_EQ(P.S->Min(), R.Min) << kKindNames[R.Kind];
    EXPECT_EQ(P.S->Max(), R.Max) << kKindNames[R.Kind];
    EXPECT_EQ(P.S->DefaultValue(), R.Default) << kKindNames[R.Kind];
    EXPECT_EQ(P.S->Value(), 0) << kKindNames[R.Kind];
    EXPECT_EQ(P.S->HighVisibility(), HV_OnDown) << kKindNames[R.Kind];
  }
}

TEST(SelectorKinds, SetValueExHoldsTheValueInTheRange) {
  const struct {
    TKind Kind;
    int32_t V, Expected;
  } Cases[] = {
      {kKnob, 40, 40},          {kKnob, 100, 100},       {kKnob, 101, 100},
      {kKnob, -1, 0},           {kKnob, INT_MIN, 0},     {kKnob, INT_MAX, 100},
      {kButton, 1, 1},          {kButton, 0, 0},         {kButton, 5, 1},
      {kButton, -3, 0},         {kButton, INT_MIN, 0},   {kButton, INT_MAX, 1},
      {kCombo, 3, 3},           {kCombo, 4, 4},          {kCombo, 9, 4},
      {kCombo, -2, 0},          {kCombo, INT_MIN, 0},    {kCombo, INT_MAX, 4},
  };
  for (const auto& C : Cases) {
    TProbe P(C.Kind);
    // Start away from the expected value, so that the value has to move.
    P.S->SetValueEx(C.Expected == 0 ? 1 : 0, false);
    P.S->SetValueEx(C.V, false);
    EXPECT_EQ(P.S->Value(), C.Expected) << kKindNames[C.Kind] << " " << C.V;
    P.S->Value = C.V;  // the property setter: the same rule
    EXPECT_EQ(P.S->Value(), C.Expected) << kKindNames[C.Kind] << " " << C.V;
  }
}

TEST(SelectorKinds, OnlyANotifyingSetReportsAChange) {
  const struct {
    TKind Kind;
    int32_t To;
  } Cases[] = {{kKnob, 70}, {kButton, 1}, {kCombo, 3}};
  for (const auto& C : Cases) {
    TProbe P(C.Kind);
    const char* N = kKindNames[C.Kind];
    P.S->SetValueEx(C.To, false);
    EXPECT_EQ(P.Reported(C.Kind), 0) << N << ": silent without Notify";
    P.S->SetValueEx(0, false);
    P.S->Value = C.To;
    EXPECT_EQ(P.Reported(C.Kind), 0) << N << ": the Value property is silent";
    P.S->SetValueEx(0, true);
    EXPECT_EQ(P.S->Value(), 0) << N;
    EXPECT_EQ(P.Reported(C.Kind), 1) << N << ": reported with Notify";
    P.S->SetValueEx(0, true);
    EXPECT_EQ(P.Reported(C.Kind), 1) << N << ": no change, no report";
    P.S->SetValueEx(C.To, true);
    EXPECT_EQ(P.Reported(C.Kind), 2) << N;
    EXPECT_EQ(P.Unreported(C.Kind), 0) << N;
    EXPECT_EQ(P.Releases, 0) << N << ": setting a value ends no gesture";
  }
}

TEST(SelectorKinds, ResetGoesToTheDefaultOnlyWhenThereIsOne) {
  const struct {
    TKind Kind;
    int32_t Default, From, Expected;
    int Reports, Releases;
  } Cases[] = {
      // No default: nothing at all.
      {kKnob, kNoDefaultValue, 40, 40, 0, 0},
      {kButton, kNoDefaultValue, 1, 1, 0, 0},
      {kCombo, kNoDefaultValue, 2, 2, 0, 0},
      // A default: a user change to it, then the end of the gesture.
      {kKnob, 25, 40, 25, 1, 1},
      {kButton, 0, 1, 0, 1, 1},
      {kCombo, 1, 3, 1, 1, 1},
      // Already there: no change, but the gesture still ends.
      {kKnob, 25, 25, 25, 0, 1},
      {kButton, 1, 1, 1, 0, 1},
      {kCombo, 4, 4, 4, 0, 1},
  };
  for (const auto& C : Cases) {
    TProbe P(C.Kind);
    const char* N = kKindNames[C.Kind];
    P.S->DefaultValue = C.Default;
    EXPECT_EQ(P.S->DefaultValue(), C.Default) << N;
    P.S->SetValue(C.From);
    P.S->ResetToDefault();
    EXPECT_EQ(P.S->Value(), C.Expected) << N << " default " << C.Default;
    EXPECT_EQ(P.Reported(C.Kind), C.Reports) << N << " default " << C.Default;
    EXPECT_EQ(P.Unreported(C.Kind), 0) << N;
    EXPECT_EQ(P.Releases, C.Releases) << N << " default " << C.Default;
  }
}

TEST(SelectorKinds, ADefaultWrittenThroughThePropertyReachesTheKindsOverride) {
  // A knob with detents makes its default the only detent; the property
  // write must land in that override, not just in the field.
  TComponent Owner(nullptr);
  auto* W = new TVectorWheel(&Owner);
  W->SetMax(100);
  W->SetOptions(W->Options() | OptionBit(wwPause));
  TCustomSelector* S = W;
  S->DefaultValue = 30;
  EXPECT_EQ(W->PauseValues(), std::vector<int32_t>{30});
}

}  // namespace
