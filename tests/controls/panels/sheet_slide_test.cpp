// The slide from one sheet to the next, on an animation clock the test
// ticks by hand: who owns the snapshot, the contents' offset frame by frame
// at 96 and 144 PPI, the mix of the snapshot over the new contents, the end
// (snapshot freed, pixels those of a plain switch), a switch in the middle
// of a slide, the cases without a slide, and disabled sheets.
#include <gtest/gtest.h>

#include <memory>

#include "FormRoot.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickSettings.h"
#include "controls/panels/QuickTabSelector.h"
#include "controls/panels/SheetSlide.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "tests/common/FakeAnimClock.h"
#include "tests/common/TestFonts.h"

using namespace kp;
using kp::test::TFormRoot;
using kp::test::FakeAnimClock;

namespace {

auto* const gFonts = ::testing::AddGlobalTestEnvironment(new kp::test::ControlFonts(&FakeAnimClock::Acquire));

uint32_t PixelOf(TColor C) { return ColorToOpaquePixel(static_cast<uint32_t>(C)); }

constexpr TColor kSheetColors[] = {0x203040, 0x6080A0, 0x408020};
constexpr int32_t kFrameMs = 16;

// Each sheet holds a child aligned to its top, a free child and one
// anchored to both sides, each in a colour of its own.
struct TSheetKids {
  TVectorPanel* Aligned;
  TVectorPanel* Free;
  TVectorPanel* Stretched;
};

// Pixels that differ in R (the whole picture when R is empty).
int32_t CountDifferences(const TDIB& A, const TDIB& B, TRect R = TRect()) {
  if (R.IsEmpty()) R = A.BoundsRect();
  int32_t N = 0;
  for (int32_t y = R.Top; y < R.Bottom; ++y)
    for (int32_t x = R.Left; x < R.Right; ++x) N += *A.PixelWord(x, y) != *B.PixelWord(x, y);
  return N;
}

class SheetSlide : public ::testing::Test {
 public:
  void SetUp() override { Build(96); }
  void TearDown() override {
    Owner.reset();
    Clock().Pairs.clear();
    Clock().Frames = 1;
    Clock().Period = 0;
    ToolkitSettings().FancyAnimations = Fancy;
  }
  static FakeAnimClock& Clock() { return FakeAnimClock::Get(); }

  // A form at PPI with a selector (tsFadeAnim) over three sheets; the first
  // is active.
  void Build(int32_t PPI) {
    Owner.reset();
    Clock().Pairs.clear();
    Clock().Period = kFrameMs;
    Owner = std::make_unique<TComponent>(nullptr);
    Metrics.SetPPI(PPI);
    Form = new TFormRoot(Owner.get());
    AssignMetrics(Form, Metrics);
    Form->SetBounds(0, 0, 240, 150);
    Form->SetColor(0x3B3731);
    Form->HandleNeeded();
    Sel = new TQuickSheetSelector(Owner.get());
    Sel->SetParent(Form);
    Sel->SetBounds(10, 8, 200, 22);
    Sel->SetOptions(Sel->Options() | tsFadeAnim);
    for (int32_t i = 0; i < 3; ++i) {
      auto* S = new TVectorSheet(Owner.get());
      S->SetBounds(10, 34, 200, 100);
      S->SetColor(kSheetColors[i]);
      S->SetStyle(psSober);
      S->SetSheetIndex(i);
      S->SetCaption(i == 0 ? u"A" : i == 1 ? u"B" : u"C");
      S->SetParent(Form);
      TSheetKids& K = Kids[i];
      K.Aligned = Child(S, Bounds(0, 0, 10, 12), 0x00C0C0 + i * 0x200000);
      K.Aligned->SetAlign(alTop);
      K.Free = Child(S, Bounds(30 + 20 * i, 40, 30, 20), 0xC000C0 + i * 0x002000);
      K.Stretched = Child(S, Bounds(100, 70, 80, 14), 0xC0C000 + i * 0x000020);
      K.Stretched->SetAnchors(akLeft | akTop | akRight);
      S->SetSelector(Sel);
      Sheets[i] = S;
    }
  }
  TVectorPanel* Child(TVectorSheet* S, TRect R, TColor C) {
    auto* P = new TVectorPanel(Owner.get());
    P->SetBoundsRect(R);
    P->SetColor(C);
    P->SetBorderStyle(bsNone);
    P->SetParent(S);
    return P;
  }
  // The sheets' area with their borders, form coordinates (the tabs above
  // change at once).
  TRect SheetArea() const {
    TRect O;
    Sheets[0]->GetRect_Outside(O);
    return OffsetRect(O, Sheets[0]->Left(), Sheets[0]->Top());
  }
  std::unique_ptr<TDIB> Picture() {
    auto D = std::make_unique<TDIB>(Form->Width(), Form->Height(), 32, true);
    D->FillRect(D->BoundsRect(), 0xFFFF00FF);
    PaintTreeToDIB(Form, *D, 0, 0);
    return D;
  }
  // Ticks until the slide of S ends; the number of ticks it took.
  int32_t RunOut(TVectorSheet* S) {
    int32_t N = 0;
    while (Clock().Registered(S) && N < 1000) {
      Clock().Tick();
      ++N;
    }
    return N;
  }
  // Where each child of sheet i stands with no slide.
  void ExpectAtRest(int32_t i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Kids[i].Aligned->BoundsRect(), Bounds(0, 0, 200, 12));
    EXPECT_EQ(Kids[i].Free->BoundsRect(), Bounds(30 + 20 * i, 40, 30, 20));
    EXPECT_EQ(Kids[i].Stretched->BoundsRect(), Bounds(100, 70, 80, 14));
  }
  void ExpectOffset(int32_t i, int32_t Offset) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Sheets[i]->SlideOffset(), Offset);
    EXPECT_EQ(Kids[i].Aligned->BoundsRect(), Bounds(Offset, 0, 200, 12)) << "aligned: the client area moves";
    EXPECT_EQ(Kids[i].Free->BoundsRect(), Bounds(30 + 20 * i + Offset, 40, 30, 20)) << "free: scrolled";
    EXPECT_EQ(Kids[i].Stretched->BoundsRect(), Bounds(100 + Offset, 70, 80, 14)) << "anchored: keeps its width";
  }

  const int32_t Fancy = ToolkitSettings().FancyAnimations;
  std::unique_ptr<TComponent> Owner;
  TDispMetrics Metrics;
  TFormRoot* Form = nullptr;
  TQuickSheetSelector* Sel = nullptr;
  TVectorSheet* Sheets[3] = {};
  TSheetKids Kids[3] = {};
};

TEST(SheetSlideMath, ReachOffsetOpacityAndStep) {
  EXPECT_EQ(SheetSlideReach(1.0f), 12);   // rnd(11.5), ties to even
  EXPECT_EQ(SheetSlideReach(1.25f), 14);  // rnd(14.5)
  EXPECT_EQ(SheetSlideReach(1.5f), 18);   // rnd(17.5)
  EXPECT_EQ(SheetSlideReach(2.0f), 24);
  EXPECT_EQ(SheetSlideOpacity(1.0f), -256);
  EXPECT_EQ(SheetSlideOpacity(-0.5f), -64);
  EXPECT_EQ(SheetSlideOpacity(0.0f), 0);
  struct Case {
    float Slide;
    int32_t Frames, Ms;
    float After;
  } Cases[] = {
      {1.0f, 1, 15, 0.9f},        {-1.0f, 1, 15, -0.9f},     {1.0f, 3, 10, 0.8f},
      {0.5f, 10, 15, 0.0f},       // overshoot stops at 0
      {-0.05f, 1, 30, 0.0f},      // from either side
      {0.02f, 1, 1, 0.0133333f},  // still above 1/256
      {0.01f, 1, 1, 0.0f},        // 0.0033 is below 1/256: the end
  };
  for (const Case& C : Cases)
    EXPECT_NEAR(SheetSlideAdvance(C.Slide, C.Frames, C.Ms), C.After, 1e-6)
        << C.Slide << " " << C.Frames << " x " << C.Ms << " ms";
}

TEST_F(SheetSlide, SwitchingHandsTheOldSheetsSnapshotToTheNewOne) {
  TVectorSheet *A = Sheets[0], *B = Sheets[1];
  ASSERT_EQ(Sel->ActiveSheet(), A);
  ASSERT_TRUE(Form->IsShowing());
  const auto Before = Picture();
  Sel->SetActiveSheet(B);
  EXPECT_FALSE(A->Visible());
  EXPECT_EQ(A->Snapshot(), nullptr) << "taken over";
  ASSERT_TRUE(B->Sliding());
  ASSERT_NE(B->Snapshot(), nullptr);
  TRect Outside;
  A->GetRect_Outside(Outside);
  EXPECT_GT(Outside.Width(), A->Width()) << "the border is part of the picture";
  EXPECT_EQ(B->Snapshot()->Width(), Outside.Width());
  EXPECT_EQ(B->Snapshot()->Height(), Outside.Height());
  EXPECT_TRUE(Clock().Registered(B));
  EXPECT_FALSE(Clock().Registered(A));
  EXPECT_EQ(B->SlideAmount(), 1.0f) << "B lies to the right: its contents come in from the right";
  ExpectOffset(1, 12);
  ExpectAtRest(0);
  EXPECT_EQ(CountDifferences(*Before, *Picture(), SheetArea()), 0) << "the first frame is the old sheet, pixel for pixel";

  RunOut(B);
  Sel->SetActiveSheet(A);
  ASSERT_TRUE(A->Sliding());
  EXPECT_EQ(A->SlideAmount(), -1.0f) << "back to the left";
  ExpectOffset(0, -12);
}

TEST_F(SheetSlide, TheOffsetFollowsTheSlideFrameByFrame) {
  struct Case {
    int32_t PPI, Frames, Offset;
    bool Left;
  } Cases[] = {
      // 96 PPI, reach 12; one frame is 16 ms, a slide 150 ms.
      {96, 0, 12, false},
      {96, 1, 11, false},  // 1 - 16/150 = 0.893
      {96, 2, 9, false},   // 0.787
      {96, 4, 7, false},   // 0.573
      {96, 8, 2, false},   // 0.147
      {96, 9, 0, false},   // 0.04: offset 0, the snapshot still there
      {96, 3, -8, true},   // -0.68 toward the left
      // 144 PPI, reach 18.
      {144, 0, 18, false},
      {144, 1, 16, false},
      {144, 2, 14, false},
      {144, 4, 10, false},
      {144, 8, 3, false},  // 2.64
      {144, 9, 1, false},  // 0.72
      {144, 3, -12, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.PPI << " PPI, " << C.Frames << " frames" << (C.Left ? ", left" : ""));
    Build(C.PPI);
    const int32_t To = C.Left ? 0 : 1;
    if (C.Left) {
      Sel->SetActiveSheet(Sheets[1]);
      RunOut(Sheets[1]);
    }
    Sel->SetActiveSheet(Sheets[To]);
    ASSERT_TRUE(Sheets[To]->Sliding());
    EXPECT_EQ(Sheets[To]->SlideReach(), C.PPI == 96 ? 12 : 18);
    if (C.Frames > 0) {
      Clock().Frames = C.Frames;
      Clock().Tick();
    }
    EXPECT_TRUE(Sheets[To]->Sliding());
    ExpectOffset(To, C.Offset);
  }
}

TEST_F(SheetSlide, TheSnapshotIsMixedOverTheNewContents) {
  Sel->SetActiveSheet(Sheets[1]);
  Clock().Frames = 4;
  Clock().Tick();  // slide 0.573: opacity rnd(0.329 * 256) = 84
  const auto D = Picture();
  // Where both sheets show only their background: B's colour mixed toward A's.
  const uint32_t S = PixelOf(kSheetColors[0]), N = PixelOf(kSheetColors[1]);
  uint32_t Want = 0;
  for (int32_t Shift = 0; Shift < 32; Shift += 8) {
    const int32_t s = (S >> Shift) & 0xFF, d = (N >> Shift) & 0xFF;
    Want |= static_cast<uint32_t>(d + (s - d) * 84 / 256) << Shift;
  }
  EXPECT_EQ(*D->PixelWord(10 + 20, 34 + 90), Want);
  EXPECT_EQ(*D->PixelWord(10 + 190, 34 + 30), Want);
  // B's free child stands 7 pixels right of its place (sheet x 57..86),
  // under the fading snapshot of A's background.
  const uint32_t Kid = PixelOf(0xC000C0 + 0x002000);
  uint32_t KidMix = 0;
  for (int32_t Shift = 0; Shift < 32; Shift += 8) {
    const int32_t s = (S >> Shift) & 0xFF, d = (Kid >> Shift) & 0xFF;
    KidMix |= static_cast<uint32_t>(d + (s - d) * 84 / 256) << Shift;
  }
  EXPECT_EQ(*D->PixelWord(10 + 70, 34 + 45), KidMix);
  EXPECT_EQ(*D->PixelWord(10 + 86, 34 + 45), KidMix);
  EXPECT_EQ(*D->PixelWord(10 + 87, 34 + 45), Want) << "right of the moved child: background";
}

TEST_F(SheetSlide, TheSlideEndsWithTheSnapshotFreedAndThePixelsOfAPlainSwitch) {
  Sel->SetOptions(Sel->Options() & ~tsFadeAnim);
  Sel->SetActiveSheet(Sheets[1]);
  ASSERT_FALSE(Sheets[1]->Sliding());
  const auto Plain = Picture();
  Sel->SetActiveSheet(Sheets[0]);
  Sel->SetOptions(Sel->Options() | tsFadeAnim);
  Sel->SetActiveSheet(Sheets[1]);
  ASSERT_TRUE(Sheets[1]->Sliding());
  EXPECT_NE(CountDifferences(*Plain, *Picture()), 0);
  // 16 ms frames: 0.04 is left after nine, the tenth ends it.
  for (int32_t i = 0; i < 9; ++i) Clock().Tick();
  EXPECT_TRUE(Sheets[1]->Sliding());
  EXPECT_NEAR(Sheets[1]->SlideAmount(), 0.04f, 1e-5);
  Clock().Tick();
  EXPECT_FALSE(Sheets[1]->Sliding());
  EXPECT_EQ(Sheets[1]->Snapshot(), nullptr);
  EXPECT_EQ(Sheets[1]->SlideAmount(), 0.0f);
  EXPECT_FALSE(Clock().Registered(Sheets[1]));
  EXPECT_EQ(Sheets[1]->QuickFlags() & qcPaintOverChildren, 0u);
  ExpectAtRest(1);
  EXPECT_EQ(CountDifferences(*Plain, *Picture()), 0);
}

TEST_F(SheetSlide, ASwitchInTheMiddleOfASlideStartsFromWhatIsOnScreen) {
  Sel->SetActiveSheet(Sheets[1]);
  Clock().Tick(3);
  const auto Mid = Picture();
  Sel->SetActiveSheet(Sheets[2]);
  EXPECT_FALSE(Sheets[1]->Visible());
  EXPECT_EQ(Sheets[1]->Snapshot(), nullptr);
  EXPECT_FALSE(Clock().Registered(Sheets[1]));
  ExpectAtRest(1);
  ASSERT_TRUE(Sheets[2]->Sliding());
  EXPECT_EQ(CountDifferences(*Mid, *Picture(), SheetArea()), 0) << "no jump: the snapshot is the half-done slide";
  // Chosen and then turned away to no sheet at all: nobody takes the
  // snapshot, and it does not stay behind.
  RunOut(Sheets[2]);
  struct TNone {
    void Changing(void*, TQuickCustomControl*& S) { S = nullptr; }
  } None;
  Sel->OnChanging = MakeMethod<&TNone::Changing>(&None);
  Sel->SetActiveSheet(Sheets[0]);
  EXPECT_EQ(Sel->ActiveSheet(), nullptr);
  for (TVectorSheet* S : Sheets) EXPECT_EQ(S->Snapshot(), nullptr);
  EXPECT_TRUE(Clock().Pairs.empty());
}

TEST_F(SheetSlide, NoSlideWithoutFadeAnimWhileLoadingWithAnimationsOffOrAHiddenForm) {
  struct Case {
    const char* Name;
    void (*Set)(SheetSlide& T);
  } Cases[] = {
      {"no tsFadeAnim", [](SheetSlide& T) { T.Sel->SetOptions(T.Sel->Options() & ~tsFadeAnim); }},
      {"form loading", [](SheetSlide& T) { T.Owner->ComponentState |= csLoading; }},
      {"animations off", [](SheetSlide&) { ToolkitSettings().FancyAnimations = 0; }},
      {"form hidden", [](SheetSlide& T) { T.Form->Hide(); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Build(96);
    C.Set(*this);
    Sel->SetActiveSheet(Sheets[1]);
    EXPECT_TRUE(Sheets[1]->Visible());
    EXPECT_FALSE(Sheets[0]->Visible());
    for (TVectorSheet* S : Sheets) EXPECT_EQ(S->Snapshot(), nullptr);
    EXPECT_TRUE(Clock().Pairs.empty());
    ExpectAtRest(1);
    Owner->ComponentState &= ~csLoading;
    ToolkitSettings().FancyAnimations = Fancy;
  }
}

TEST_F(SheetSlide, ADisabledSheetHidesItself) {
  TVectorSheet *A = Sheets[0], *B = Sheets[1];
  A->SetEnabled(false);
  EXPECT_FALSE(A->Visible());
  EXPECT_FALSE(Sel->Tab(0).Enabled);
  EXPECT_EQ(A->Snapshot(), nullptr) << "no slide for a sheet that goes by itself";
  A->SetEnabled(true);
  EXPECT_TRUE(A->Visible()) << "the active sheet comes back";
  EXPECT_TRUE(Sel->Tab(0).Enabled);
  // Chosen while disabled: it stays hidden, and A's snapshot is not kept.
  B->SetEnabled(false);
  Sel->SetActiveSheet(B);
  EXPECT_FALSE(B->Visible());
  EXPECT_FALSE(A->Visible());
  for (TVectorSheet* S : Sheets) EXPECT_EQ(S->Snapshot(), nullptr);
  // Disabled in the middle of its slide: hidden, slide over.
  B->SetEnabled(true);
  Sel->SetActiveSheet(Sheets[2]);
  ASSERT_TRUE(Sheets[2]->Sliding());
  Sheets[2]->SetEnabled(false);
  EXPECT_FALSE(Sheets[2]->Visible());
  EXPECT_EQ(Sheets[2]->Snapshot(), nullptr);
  EXPECT_FALSE(Clock().Registered(Sheets[2]));
  ExpectAtRest(2);
}

}  // namespace
