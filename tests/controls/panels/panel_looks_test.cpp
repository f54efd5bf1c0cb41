// A panel's translucency toward a translucent form (sbParentAlpha and
// sbParentAlphaAlt scale its colours by the opacity the form shows) and
// the psSoberFocus ring that follows the panel's focus on the clock.
#include <gtest/gtest.h>

#include <memory>

#include "FormRoot.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/forms/VectorForms.h"
#include "controls/panels/VectorPanel.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "tests/common/FakeAnimClock.h"
#include "tests/common/TestFonts.h"

using namespace kp;
using kp::test::FakeAnimClock;
using kp::test::TFormRoot;

namespace {

auto* const gFonts = ::testing::AddGlobalTestEnvironment(new kp::test::ControlFonts(&FakeAnimClock::Acquire));

constexpr TColor kColor = 0x406080;

TEST(PanelLooks, TranslucencyTowardATranslucentForm) {
  TComponent Owner(nullptr);
  auto* Form = new TVectorForm(&Owner);
  Form->SetBounds(0, 0, 300, 200);
  Form->Opacity = 0.5f;
  const struct {
    TQuickScrollBoxOptions Options;
    int32_t Alpha;
    int32_t Scale;  // what the colours are scaled by (256: untouched)
  } Cases[] = {
      {0, 256, 256},                     // no option: the form's opacity is not its business
      {sbParentAlpha, 256, 256},         // grows by Alpha x (256 - 128): opaque again
      {sbParentAlpha, 128, 128 + 64},    // grows by half the rest
      {sbParentAlpha, 0, 128},
      {sbParentAlphaAlt, 128, 128},      // the form's opacity alone
      {sbParentAlphaAlt, 256, 128},
  };
  for (const auto& K : Cases) {
    auto* P = new TVectorPanel(&Owner);
    P->SetBounds(10, 10, 100, 80);
    P->SetColor(kColor);
    P->SetScrollOptions(sbScrollChildren | K.Options);
    P->SetAlpha(K.Alpha);
    P->SetParent(Form);
    P->UpdateColors();
    EXPECT_EQ(static_cast<uint32_t>(P->BackColor()), ScaleColor(kColor, K.Scale))
        << "options " << K.Options << ", alpha " << K.Alpha;
    int32_t Opacity = 0;
    P->ParentBackColor(Opacity);
    EXPECT_EQ(Opacity, 128);
    delete P;
  }
  // An opaque form leaves the colours alone whatever the options say.
  Form->Opacity = 1.0f;
  auto* P = new TVectorPanel(&Owner);
  P->SetColor(kColor);
  P->SetScrollOptions(sbScrollChildren | sbParentAlpha);
  P->SetAlpha(100);
  P->SetParent(Form);
  P->UpdateColors();
  EXPECT_EQ(P->BackColor(), kColor);
}

TEST(PanelLooks, TheSoberFocusRingFollowsTheFocusOnTheClock) {
  FakeAnimClock& Clock = FakeAnimClock::Get();
  Clock.Pairs.clear();
  Clock.Period = 16;
  TComponent Owner(nullptr);
  auto* Form = new TFormRoot(&Owner);
  Form->SetBounds(0, 0, 200, 150);
  Form->SetColor(0x3B3731);
  Form->HandleNeeded();
  auto* P = new TVectorPanel(&Owner);
  P->SetBounds(20, 20, 100, 80);
  P->SetColor(kColor);
  P->SetBorderStyle(bsSingle);
  P->SetStyle(psSoberFocus);
  P->SetParent(Form);
  auto Picture = [&] {
    auto D = std::make_unique<TDIB>(200, 150, 32, true);
    PaintTreeToDIB(Form, *D, 0, 0);
    return D;
  };
  // The ring's place: two pixels outside the one-pixel line.
  auto Ring = [&](TDIB& D) { return *D.PixelWord(20 + 50, 20 - 2) & 0xFFFFFF; };
  const uint32_t Ground = ColorToOpaquePixel(0x3B3731) & 0xFFFFFF;
  auto Before = Picture();
  EXPECT_EQ(Ring(*Before), Ground) << "no ring without the focus";
  EXPECT_EQ(P->FocusRingWidth(), 0);
  P->SetFocused(true);
  EXPECT_EQ(P->FocusAmount(), 0.0f) << "it grows on the clock";
  int32_t Frames = 0;
  float Last = 0;
  while (Clock.Registered(P) && Frames < 100) {
    Clock.Tick();
    ++Frames;
    EXPECT_GT(P->FocusAmount(), Last);
    Last = P->FocusAmount();
  }
  EXPECT_EQ(P->FocusAmount(), 1.0f);
  EXPECT_GT(Frames, 3);
  EXPECT_EQ(P->FocusRingWidth(), 2);
  auto Focused = Picture();
  EXPECT_NE(Ring(*Focused), Ground) << "the ring is drawn";
  // The line brightens toward the focus.
  EXPECT_NE(*Focused->PixelWord(20 + 50, 19), *Before->PixelWord(20 + 50, 19));
  P->SetFocused(false);
  while (Clock.Registered(P) && Frames < 200) Clock.Tick(), ++Frames;
  EXPECT_EQ(P->FocusAmount(), 0.0f);
  auto After = Picture();
  EXPECT_EQ(Ring(*After), Ground);
  EXPECT_EQ(*After->PixelWord(20 + 50, 19), *Before->PixelWord(20 + 50, 19));
  Clock.Pairs.clear();
  Clock.Period = 0;
}

}  // namespace
