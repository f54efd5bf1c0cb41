// Every step of a sheet's slide asks for the sheet's area to be painted
// again, the last one included: that step frees the snapshot, and without a
// repaint its faint last frame would stay on screen. The pictures of the
// other slide tests are painted whether or not anything asked, so this test
// reads what the window was asked to repaint instead.
#include <gtest/gtest.h>

#include <memory>

#include "FormRoot.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickSettings.h"
#include "controls/panels/QuickTabSelector.h"
#include "framework/WindowPlatform.h"
#include "tests/common/FakeAnimClock.h"
#include "tests/common/TestFonts.h"

using namespace kp;
using kp::test::FakeAnimClock;
using kp::test::TFormRoot;

namespace {

auto* const gFonts = ::testing::AddGlobalTestEnvironment(new kp::test::ControlFonts(&FakeAnimClock::Acquire));

class SheetRepaint : public ::testing::Test {
 public:
  void SetUp() override {
    Clock().Pairs.clear();
    Clock().Period = 16;
    Owner = std::make_unique<TComponent>(nullptr);
    Metrics.SetPPI(96);
    Form = new TFormRoot(Owner.get());
    AssignMetrics(Form, Metrics);
    Form->SetBounds(0, 0, 240, 150);
    Form->HandleNeeded();
    Sel = new TQuickSheetSelector(Owner.get());
    Sel->SetParent(Form);
    Sel->SetBounds(10, 8, 200, 22);
    Sel->SetOptions(Sel->Options() | tsFadeAnim);
    for (int32_t i = 0; i < 2; ++i) {
      auto* S = new TVectorSheet(Owner.get());
      S->SetBounds(10, 34, 200, 100);
      S->SetColor(i ? 0x6080A0 : 0x203040);
      S->SetSheetIndex(i);
      S->SetCaption(i ? u"B" : u"A");
      S->SetParent(Form);
      S->SetSelector(Sel);
      Sheets[i] = S;
    }
  }
  void TearDown() override {
    Owner.reset();
    Clock().Pairs.clear();
    Clock().Frames = 1;
    Clock().Period = 0;
    ToolkitSettings().FancyAnimations = Fancy;
  }
  static FakeAnimClock& Clock() { return FakeAnimClock::Get(); }

  // The sheet's area with its border, in the form's window.
  TRect SheetArea(TVectorSheet* S) const {
    TRect O;
    S->GetRect_Outside(O);
    return OffsetRect(O, S->Left(), S->Top());
  }
  // Whether all of R waits in the form window's update region.
  bool Pending(const TRect& R) const {
    TRegion Missing(R);
    Missing.Subtract(sys::GetUpdateRegion(Form->Handle()));
    return Missing.IsEmpty();
  }

  const int32_t Fancy = ToolkitSettings().FancyAnimations;
  std::unique_ptr<TComponent> Owner;
  TDispMetrics Metrics;
  TFormRoot* Form = nullptr;
  TQuickSheetSelector* Sel = nullptr;
  TVectorSheet* Sheets[2] = {};
};

TEST_F(SheetRepaint, EveryStepOfASlideInvalidatesTheSheetTheLastOneToo) {
  ToolkitSettings().FancyAnimations = 1;
  TVectorSheet* B = Sheets[1];
  Sel->SetActiveSheet(B);
  ASSERT_TRUE(B->Sliding());
  const TRect Area = SheetArea(B);
  int32_t Steps = 0;
  while (Clock().Registered(B)) {
    ASSERT_LT(Steps, 100) << "the slide never ends";
    sys::ValidateRect(Form->Handle(), nullptr);
    Clock().Tick();
    ++Steps;
    EXPECT_TRUE(Pending(Area)) << "step " << Steps << (Clock().Registered(B) ? "" : ", the last");
  }
  EXPECT_GT(Steps, 2);
  EXPECT_FALSE(B->Sliding());
  EXPECT_EQ(B->Snapshot(), nullptr);
}

}  // namespace
