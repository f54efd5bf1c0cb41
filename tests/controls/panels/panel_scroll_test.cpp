// A panel's scrolling and collapsing, on an animation clock the test ticks
// by hand: every child (aligned or not) stands exactly HPos/VPos from its
// place, the bars appear, size and go at the content's edge, the wheel,
// pages, endless wrap, elastic ends and inertia move as they should, and a
// collapse takes its time, ends at the tab's height and keeps each child's
// own visibility.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FormRoot.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/panels/QuickScrollBoxScroller.h"
#include "controls/panels/VectorPanel.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "tests/common/FakeAnimClock.h"
#include "tests/common/TestFonts.h"
#include "text/QuickFont.h"

using namespace kp;
using kp::test::FakeAnimClock;
using kp::test::TFormRoot;

namespace {

auto* const gFonts = ::testing::AddGlobalTestEnvironment(new kp::test::ControlFonts(&FakeAnimClock::Acquire));

constexpr int32_t kFrameMs = 16;

class PanelScroll : public ::testing::Test {
 protected:
  void SetUp() override { Build(96); }
  void TearDown() override {
    Owner.reset();
    Clock().Pairs.clear();
    Clock().Frames = 1;
    Clock().Period = 0;
  }
  static FakeAnimClock& Clock() { return FakeAnimClock::Get(); }

  void Build(int32_t PPI) {
    Owner.reset();
    Clock().Pairs.clear();
    Clock().Period = kFrameMs;
    Owner = std::make_unique<TComponent>(nullptr);
    Metrics.SetPPI(PPI);
    Form = new TFormRoot(Owner.get());
    AssignMetrics(Form, Metrics);
    Form->SetBounds(0, 0, 400, 300);
    Form->HandleNeeded();
    Panel = new TVectorPanel(Owner.get());
    Panel->SetBounds(10, 10, 200, 150);
    Panel->SetBorderStyle(bsNone);
    Panel->SetParent(Form);
  }
  TVectorPanel* Child(TRect R, TAlign A = alNone) {
    auto* C = new TVectorPanel(Owner.get());
    C->SetBoundsRect(R);
    C->SetBorderStyle(bsNone);
    C->SetAlign(A);
    C->SetParent(Panel);
    return C;
  }
  // Ticks until the panel's motion or collapse ends; the ticks it took.
  int32_t RunOut(int32_t Limit = 1000) {
    int32_t N = 0;
    while (Clock().Registered(Panel) && N < Limit) {
      Clock().Tick();
      ++N;
    }
    EXPECT_LT(N, Limit) << "the animation never ended";
    return N;
  }
  bool Shown(bool H) const { return Panel->ScrollerShown(H); }

  std::unique_ptr<TComponent> Owner;
  TDispMetrics Metrics;
  TFormRoot* Form = nullptr;
  TVectorPanel* Panel = nullptr;
};

TEST_F(PanelScroll, EveryChildMovesByExactlyThePosition) {
  // Two aligned to the top, one aligned to the bottom, one free, one
  // anchored on both sides: the content is 220 high and 300 wide.
  std::vector<TControl*> Kids = {Child(Bounds(0, 0, 10, 60), alTop), Child(Bounds(0, 60, 10, 60), alTop),
                                 Child(Bounds(0, 0, 10, 20), alBottom), Child(Bounds(20, 180, 50, 40)),
                                 Child(Bounds(250, 10, 50, 30))};
  Kids[4]->SetAnchors(akLeft | akTop | akRight);
  ASSERT_TRUE(Shown(false));
  ASSERT_TRUE(Shown(true));
  std::vector<TRect> At0;
  for (TControl* C : Kids) At0.push_back(C->BoundsRect());
  const int32_t HR = Panel->ScrollRange(true), VR = Panel->ScrollRange(false);
  ASSERT_GT(HR, 30);
  ASSERT_GT(VR, 40);
  const struct {
    int32_t H, V;
  } Cases[] = {{0, 10}, {30, 0}, {25, 17}, {HR, VR}, {1, 1}, {0, 0}};
  for (const auto& K : Cases) {
    Panel->SetHPos(K.H);
    Panel->SetVPos(K.V);
    ASSERT_EQ(Panel->HPos(), K.H);
    ASSERT_EQ(Panel->VPos(), K.V);
    for (size_t i = 0; i < Kids.size(); ++i) {
      EXPECT_EQ(Kids[i]->Left(), At0[i].Left - K.H) << "child " << i << " at " << K.H << "," << K.V;
      EXPECT_EQ(Kids[i]->Top(), At0[i].Top - K.V) << "child " << i << " at " << K.H << "," << K.V;
      EXPECT_EQ(Kids[i]->Width(), At0[i].Width()) << "child " << i;
      EXPECT_EQ(Kids[i]->Height(), At0[i].Height()) << "child " << i;
    }
    // The bars stay at their edges.
    EXPECT_EQ(Panel->VScroller()->Left() + Panel->VScroller()->Width(), Panel->Width());
    EXPECT_EQ(Panel->HScroller()->Top() + Panel->HScroller()->Height(), Panel->Height());
  }
  // Positions are held to the range; a realignment (the panel resized)
  // keeps every child where the position puts it.
  Panel->SetVPos(VR + 50);
  EXPECT_EQ(Panel->VPos(), VR);
  Panel->SetVPos(-5);
  EXPECT_EQ(Panel->VPos(), 0);
  Panel->SetVPos(12);
  Panel->SetHPos(7);
  Panel->SetBounds(10, 10, 200, 151);
  EXPECT_EQ(Kids[0]->Top(), -12);
  EXPECT_EQ(Kids[3]->Left(), 20 - 7);
  EXPECT_EQ(Kids[3]->Top(), 180 - 12);
  // A child that is qcNoScroll stays.
  Panel->SetVPos(0);
  auto* Fixed = Child(Bounds(5, 5, 10, 10));
  Fixed->SetNoScroll(true);
  Panel->SetVPos(20);
  EXPECT_EQ(Fixed->Top(), 5);
}

TEST_F(PanelScroll, BarsAppearSizeAndGoAtTheContentsEdge) {
  auto* C = Child(Bounds(0, 0, 100, 100));
  const int32_t S = 17;
  const struct {
    int32_t Right, Bottom;
    bool H, V;
  } Cases[] = {
      {200, 150, false, false},  // exactly the panel: nothing
      {150, 151, false, true},   // one pixel taller
      {201, 100, true, false},   // one pixel wider
      {200 - S, 151, false, true},
      {200, 151, true, true},  // taller, and then too wide for the narrowed view
      {200 - S + 1, 151, true, true},  // the vertical bar narrows the view
      {201, 150 - S + 1, true, true},  // and the horizontal one lowers it
      {201, 150 - S, true, false},
      {50, 50, false, false},
  };
  for (const auto& K : Cases) {
    C->SetBounds(0, 0, K.Right, K.Bottom);
    EXPECT_EQ(Shown(true), K.H) << K.Right << "x" << K.Bottom;
    EXPECT_EQ(Shown(false), K.V) << K.Right << "x" << K.Bottom;
    const TRect View = Panel->ScrollView();
    EXPECT_EQ(View.Right, 200 - (K.V ? S : 0));
    EXPECT_EQ(View.Bottom, 150 - (K.H ? S : 0));
    EXPECT_EQ(Panel->ScrollRange(false), std::max(0, K.Bottom - View.Bottom));
    EXPECT_EQ(Panel->ScrollRange(true), std::max(0, K.Right - View.Right));
    if (K.V) {
      EXPECT_EQ(Panel->VScroller()->BoundsRect(), Rect(200 - S, 0, 200, 150)) << "with the corner";
      EXPECT_EQ(Panel->VScroller()->BarRect(), Rect(0, 0, S, View.Bottom));
    }
    if (K.H) {
      EXPECT_EQ(Panel->HScroller()->BoundsRect(), Rect(0, 150 - S, View.Right, 150));
    }
  }
  // The handle's share of the track is the view's share of the content.
  C->SetBounds(0, 0, 100, 300);
  Panel->ScrollerStyle = ssSimple;
  TScrollerParts P = Panel->VScroller()->Parts();
  EXPECT_EQ(P.Track, Rect(0, 0, S, 150));
  EXPECT_EQ(P.Handle, Rect(0, 0, S, 75));
  Panel->SetVPos(150);
  P = Panel->VScroller()->Parts();
  EXPECT_EQ(P.Handle, Rect(0, 75, S, 150));
  // Arrow styles take a square at each end.
  Panel->ScrollerStyle = ssArrowEnds;
  P = Panel->VScroller()->Parts();
  EXPECT_EQ(P.ArrowLow, Rect(0, 0, S, S));
  EXPECT_EQ(P.ArrowHigh, Rect(0, 150 - S, S, 150));
  EXPECT_EQ(P.Track, Rect(0, S, S, 150 - S));
  // The bars' thickness follows the size settings and the scale.
  Panel->SetScrollerSize(20);
  Panel->Realign();
  EXPECT_EQ(Panel->VScroller()->Width(), 20);
  Build(144);
  Child(Bounds(0, 0, 100, 400));
  EXPECT_EQ(Panel->VScroller()->Width(), 25);  // 17 at 1.5, rounded down
  // An explicit maximum wins over the content.
  Panel->SetVMax(0);
  EXPECT_FALSE(Shown(false));
  Panel->SetVMax(40);
  EXPECT_TRUE(Shown(false));
  EXPECT_EQ(Panel->ScrollRange(false), 40);
  // With sbAutoVMax the maximum is measured and reports what was measured.
  Panel->SetScrollOptions(Panel->ScrollOptions() | sbAutoVMax);
  Panel->Realign();
  EXPECT_EQ(Panel->ScrollRange(false), 400 - 150);
  EXPECT_EQ(Panel->VMax(), 400 - 150);
}

// The arrow buttons of the styles that have them wear ScrollerBtnStyle: a
// vector or a classic frame changes the arrows' boxes and nothing else of
// the bar.
TEST_F(PanelScroll, TheArrowsWearTheScrollerButtonStyle) {
  Child(Bounds(0, 0, 100, 400));
  Panel->ScrollerStyle = ssArrowEnds;
  Panel->SetColor(0x504840);
  Panel->SetScrollerColor(0x504840);
  ASSERT_TRUE(Shown(false));
  TQuickScrollBoxScroller* Bar = Panel->VScroller();
  const TScrollerParts Parts = Bar->Parts();
  ASSERT_FALSE(Parts.ArrowLow.IsEmpty());
  auto Picture = [&](TBtnFrameStyle Style) {
    Panel->SetScrollerBtnStyle(Style);
    auto D = std::make_unique<TDIB>(400, 300, 32, true);
    PaintTreeToDIB(Form, *D, 0, 0);
    return D;
  };
  const TPoint At = Point(10 + Bar->Left(), 10 + Bar->Top());
  auto Differ = [&](const TDIB& A, const TDIB& B, const TRect& R) {
    int32_t N = 0;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x) N += *A.PixelWord(At.X + x, At.Y + y) != *B.PixelWord(At.X + x, At.Y + y);
    return N;
  };
  EXPECT_EQ(Panel->ScrollerBtnStyle(), FS_VectorTransparent) << "the default";
  const auto Plain = Picture(FS_VectorTransparent);
  for (const TBtnFrameStyle Style : {FS_Sober, FS_SoberLightFill, FS_Classic3D}) {
    SCOPED_TRACE(static_cast<int>(Style));
    const auto Framed = Picture(Style);
    EXPECT_GT(Differ(*Plain, *Framed, Parts.ArrowLow), 0);
    EXPECT_GT(Differ(*Plain, *Framed, Parts.ArrowHigh), 0);
    // Nothing else of the picture changes.
    int32_t Elsewhere = 0;
    const TRect Low = OffsetRect(Parts.ArrowLow, At.X, At.Y), High = OffsetRect(Parts.ArrowHigh, At.X, At.Y);
    auto In = [](const TRect& R, int32_t x, int32_t y) { return x >= R.Left && x < R.Right && y >= R.Top && y < R.Bottom; };
    for (int32_t y = 0; y < 300; ++y)
      for (int32_t x = 0; x < 400; ++x)
        if (!In(Low, x, y) && !In(High, x, y)) Elsewhere += *Plain->PixelWord(x, y) != *Framed->PixelWord(x, y);
    EXPECT_EQ(Elsewhere, 0);
  }
}

TEST_F(PanelScroll, TheWheelGlidesOnTheClockAndPagesEndsAndWrapsApply) {
  Child(Bounds(0, 0, 100, 1000));
  const int32_t Line = 16, Page = 150, Range = 850;
  ASSERT_EQ(Panel->ScrollRange(false), Range);
  const TPoint At = Point(50, 50);
  // One notch down: three lines, reached frame by frame, never overshot.
  EXPECT_TRUE(Panel->DoMouseWheel(0, -120, At));
  EXPECT_EQ(Panel->VPos(), 0);
  int32_t Last = 0, Frames = 0;
  while (Clock().Registered(Panel) && Frames < 100) {
    Clock().Tick();
    ++Frames;
    EXPECT_GE(Panel->VPos(), Last);
    EXPECT_LE(Panel->VPos(), 3 * Line);
    Last = Panel->VPos();
  }
  EXPECT_EQ(Panel->VPos(), 3 * Line);
  EXPECT_GT(Frames, 3);
  // Up at the top goes to the parent.
  Panel->SetVPos(0);
  EXPECT_FALSE(Panel->DoMouseWheel(0, 120, At));
  // Pages: a notch is a view.
  Panel->SetScrollOptions(Panel->ScrollOptions() | sbPages);
  EXPECT_TRUE(Panel->DoMouseWheel(0, -120, At));
  RunOut();
  EXPECT_EQ(Panel->VPos(), Page);
  // Endless: down from the end comes round to the start.
  Panel->SetScrollOptions((Panel->ScrollOptions() & ~sbPages) | sbEndless);
  Panel->SetVPos(Range);
  EXPECT_TRUE(Panel->DoMouseWheel(0, -120, At));
  RunOut();
  EXPECT_EQ(Panel->VPos(), 3 * Line - 1);
}

TEST_F(PanelScroll, PansStopAtTheEndsPullElasticallyAndGlide) {
  Child(Bounds(0, 0, 100, 1000));
  const int32_t Range = Panel->ScrollRange(false);
  // Plain pan: follows the pointer and stops at the end.
  Panel->SetScrollOptions(sbScrollChildren | sbPan);
  Panel->PanBegin(Point(50, 100));
  Panel->PanMove(Point(50, 60));
  EXPECT_EQ(Panel->VPos(), 40);
  Panel->PanMove(Point(50, 300));
  EXPECT_EQ(Panel->VPos(), 0);
  Panel->PanEnd();
  RunOut();
  EXPECT_EQ(Panel->VPos(), 0);
  // Elastic: past the top it follows less and less, then springs back.
  Panel->SetScrollOptions(sbScrollChildren | sbPan | sbElastic);
  Panel->PanBegin(Point(50, 100));
  Panel->PanMove(Point(50, 140));
  const int32_t Pulled40 = Panel->VPos();
  Panel->PanMove(Point(50, 180));
  const int32_t Pulled80 = Panel->VPos();
  EXPECT_LT(Pulled40, 0);
  EXPECT_GT(Pulled40, -40);
  EXPECT_LT(Pulled80, Pulled40);
  EXPECT_GT(Pulled80 - Pulled40, -40 + (0 - Pulled40));  // the second 40 pull less than the first
  Panel->PanEnd();
  EXPECT_GT(RunOut(), 2);
  EXPECT_EQ(Panel->VPos(), 0);
  // Inertia: a quick flick goes on after the release and slows down.
  Panel->SetScrollOptions(sbScrollChildren | sbPan | sbInertia);
  Panel->PanBegin(Point(50, 140));
  for (int i = 1; i <= 4; ++i) {
    Panel->PanMove(Point(50, 140 - 16 * i));
    Clock().Tick();
  }
  const int32_t Released = Panel->VPos();
  EXPECT_EQ(Released, 64);
  Panel->PanEnd();
  Clock().Tick();
  const int32_t D1 = Panel->VPos() - Released;
  Clock().Tick();
  const int32_t D2 = Panel->VPos() - Released - D1;
  EXPECT_GT(D1, 8);
  EXPECT_LT(D2, D1);
  RunOut();
  EXPECT_GT(Panel->VPos(), Released + 2 * D1);
  EXPECT_LE(Panel->VPos(), Range);
}

class PanelCollapse : public PanelScroll {
 protected:
  void SetUp() override {
    PanelScroll::SetUp();
    Panel->SetStyle(psSober);
    Panel->SetScrollOptions(sbScrollChildren | sbAutoPadding | sbCollapsible);
    Panel->QuickFont().SetName("P_TitleBar");
    Panel->SetCaption(u"Peak");
  }
};

TEST_F(PanelCollapse, TakesItsTimeOnTheClockAndEndsAtTheTabsHeight) {
  const int32_t Tab = Panel->CaptionRect().Bottom;
  ASSERT_GT(Tab, 10);
  const int32_t Frames = (TCustomVectorPanel::CollapseTimeMs + kFrameMs - 1) / kFrameMs;
  Panel->SetCollapsed(true);
  EXPECT_TRUE(Panel->Collapsed());
  EXPECT_EQ(Panel->Height(), 150) << "a collapse starts on the next frame";
  int32_t Last = 150;
  for (int32_t i = 1; i < Frames; ++i) {
    Clock().Tick();
    EXPECT_LE(Panel->Height(), Last);
    EXPECT_GT(Panel->Height(), Tab) << "frame " << i;
    Last = Panel->Height();
  }
  Clock().Tick();
  EXPECT_EQ(Panel->Height(), Tab);
  EXPECT_FALSE(Clock().Registered(Panel));
  EXPECT_FLOAT_EQ(Panel->CollapseAmount(), 1.0f);
  // And back, in the same time, to the height it had.
  Panel->SetCollapsed(false);
  EXPECT_EQ(RunOut(), Frames);
  EXPECT_EQ(Panel->Height(), 150);
  EXPECT_FLOAT_EQ(Panel->CollapseAmount(), 0.0f);
  // Turned round halfway, it goes back from where it stood.
  Panel->SetCollapsed(true);
  Clock().Tick(Frames / 2);
  const int32_t Half = Panel->Height();
  EXPECT_LT(Half, 150);
  EXPECT_GT(Half, Tab);
  Panel->SetCollapsed(false);
  EXPECT_EQ(RunOut(), Frames / 2);
  EXPECT_EQ(Panel->Height(), 150);
}

TEST_F(PanelCollapse, OpeningShowsOnlyTheChildrenThatWereVisible) {
  TControl* Kids[] = {Child(Bounds(5, 30, 20, 20)), Child(Bounds(40, 30, 20, 20)), Child(Bounds(0, 0, 20, 20), alTop)};
  Kids[1]->SetVisible(false);
  Panel->SetCollapsed(true);
  RunOut();
  for (TControl* C : Kids) EXPECT_FALSE(C->Visible());
  Panel->SetCollapsed(false);
  RunOut();
  EXPECT_TRUE(Kids[0]->Visible());
  EXPECT_FALSE(Kids[1]->Visible());
  EXPECT_TRUE(Kids[2]->Visible());
  // A panel told to keep its children shown does not touch them.
  Panel->SetScrollOptions(Panel->ScrollOptions() | sbCollapseNoHideChildren);
  Panel->SetCollapsed(true);
  RunOut();
  EXPECT_TRUE(Kids[0]->Visible());
  EXPECT_FALSE(Kids[1]->Visible());
  // A collapsed panel shows no bars, and they come back with the content.
  Panel->SetCollapsed(false);
  RunOut();
  Panel->SetScrollOptions(Panel->ScrollOptions() & ~sbCollapseNoHideChildren);
  Kids[0]->SetBounds(5, 30, 20, 400);
  EXPECT_TRUE(Shown(false));
  Panel->SetCollapsed(true);
  RunOut();
  EXPECT_FALSE(Shown(false));
  Panel->SetCollapsed(false);
  RunOut();
  EXPECT_TRUE(Shown(false));
}

// Half closed, every child (aligned or not) stands as far above its open
// place as the panel lost height and keeps its open size; held still, it
// stays; open again, it is back.
TEST_F(PanelCollapse, ChildrenRideUpWithTheEdgeUnlessHeldStill) {
  TControl* Kids[] = {Child(Bounds(0, 0, 20, 20), alTop), Child(Bounds(5, 70, 20, 20)), Child(Bounds(0, 0, 20, 20), alClient)};
  TRect Open[3];
  for (int i = 0; i < 3; ++i) Open[i] = Kids[i]->BoundsRect();
  ASSERT_EQ(Open[2].Bottom, 150);
  for (const bool Still : {false, true}) {
    SCOPED_TRACE(Still ? "sbCollapseNoMoveChildren" : "moving");
    Panel->SetScrollOptions(Still ? (Panel->ScrollOptions() | sbCollapseNoMoveChildren)
                                  : (Panel->ScrollOptions() & ~sbCollapseNoMoveChildren));
    for (const float A : {0.25f, 0.5f, 0.9f}) {
      Panel->ShowCollapseAt(A);
      const int32_t Lost = 150 - Panel->Height();
      ASSERT_GT(Lost, 0);
      EXPECT_EQ(Panel->CollapseShift(), Still ? 0 : Lost);
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Kids[i]->BoundsRect(), OffsetRect(Open[i], 0, Still ? 0 : -Lost)) << "child " << i << " at " << A;
    }
    Panel->SetCollapsed(true);
    RunOut();
    Panel->SetCollapsed(false);
    RunOut();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Kids[i]->BoundsRect(), Open[i]) << "child " << i << " open again";
    EXPECT_EQ(Panel->CollapseShift(), 0);
  }
}

// A windowed child rising into the tab's band never shows there: an opaque
// panel paints the band over it, a translucent one hides it while it is
// under the tab and shows it again once it is out.
TEST_F(PanelCollapse, WhatRisesUnderTheTabStaysUnderIt) {
  constexpr TColor kRed = 0x0000FF;
  Form->SetColor(0x3B3731);
  Panel->SetColor(0x403C36);
  auto* Kid = Child(Bounds(0, 0, 20, 100), alTop);
  Kid->SetColor(kRed);
  Kid->SetStyle(psPaintBg);
  const int32_t Band = Panel->CaptionRect().Bottom;
  const uint32_t Red = ColorToOpaquePixel(kRed) & 0xFFFFFF;
  auto RedRows = [&](int32_t From, int32_t To) {
    auto D = std::make_unique<TDIB>(400, 300, 32, true);
    PaintTreeToDIB(Form, *D, 0, 0);
    int32_t N = 0;
    for (int32_t y = From; y < To; ++y)
      for (int32_t x = 0; x < Panel->Width(); ++x) N += (*D->PixelWord(10 + x, 10 + y) & 0xFFFFFF) == Red;
    return N;
  };
  ASSERT_GT(RedRows(Band, Band + 100), 0);
  for (const int32_t Alpha : {256, 160}) {
    SCOPED_TRACE(Alpha);
    Panel->SetAlpha(Alpha);
    Panel->ShowCollapseAt(0.5f);
    ASSERT_LT(Kid->Top(), 0) << "the child has risen past the tab";
    EXPECT_EQ(RedRows(0, Band), 0) << "nothing of it in the tab's band";
    if (Alpha == 256) {
      EXPECT_TRUE(Kid->Visible());
      EXPECT_GT(RedRows(Band, Panel->Height()), 0) << "below the tab it shows";
    } else {
      EXPECT_FALSE(Kid->Visible());
    }
    Panel->ShowCollapseAt(0.0f);
    EXPECT_TRUE(Kid->Visible());
    EXPECT_EQ(Kid->Top(), Band);
    EXPECT_GT(RedRows(Band, Band + 100), 0);
  }
}

// While it closes, a caption too long for the tab ends in dots before the
// chevron (late in a collapse the tab is the panel's width): the band shows
// the text as drawn shortened into that room.
TEST_F(PanelCollapse, ACaptionTooLongEndsInDotsWhileClosing) {
  Panel->SetBounds(10, 10, 90, 150);
  Panel->SetCaption(u"Peak level and tension");
  Panel->ShowCollapseAt(0.9f);
  const TRect Chev = Panel->ChevronRect();
  const TRect CR = Panel->CaptionRect();
  const TDispMetrics& M = MetricsOf(Panel);
  const double L = CR.Left + M.ThinLineWidthF, Tp = CR.Top + M.ThinLineWidthF, B = CR.Bottom - M.ThinLineWidthF;
  int32_t Wt = 0, Ht = 0;
  Panel->QuickFont().MeasureText(Panel->Caption(), Wt, Ht, 0x8018);
  ASSERT_GT(L + Panel->TextLeft() + Wt, Chev.Left + 10.0) << "the caption would not fit";
  ASSERT_LE(Chev.Right, Panel->Width());
  auto D = std::make_unique<TDIB>(400, 300, 32, true);
  PaintTreeToDIB(Form, *D, 0, 0);
  // The same text drawn into its room on the tab's colour, with and
  // without the dots.
  auto Expect = [&](uint32_t Flags) {
    auto E = std::make_unique<TDIB>(400, 300, 32, true);
    E->FillRect(Rect(0, 0, 400, 300), ColorToOpaquePixel(static_cast<uint32_t>(Panel->TitleColor())), 256);
    E->MoveOrigin(10, 10);
    TRectD TR{L + Panel->TextLeft(), Tp, static_cast<double>(Chev.Left), B};
    DrawTextF(E.get(), &Panel->QuickFont(), Panel->Caption(), TR, Flags,
              ColorToOpaquePixel(static_cast<uint32_t>(Panel->QuickFont().Color())), 272);
    E->MoveOrigin(-10, -10);
    return E;
  };
  auto Differ = [&](const TDIB& E) {
    int32_t N = 0;
    for (int32_t y = CR.Top + 2; y < CR.Bottom - 2; ++y)
      for (int32_t x = CR.Left + 2 + Panel->TextLeft(); x < Chev.Left; ++x)
        N += *D->PixelWord(10 + x, 10 + y) != *E.PixelWord(10 + x, 10 + y);
    return N;
  };
  EXPECT_EQ(Differ(*Expect(0x8058)), 0);
  EXPECT_GT(Differ(*Expect(0x8018)), 0) << "the dots show";
}

TEST_F(PanelCollapse, TheChevronSitsInTheTabAndAClickThereToggles) {
  const TRect Tab = Panel->CaptionRect();
  const TRect Chev = Panel->ChevronRect();
  ASSERT_FALSE(Chev.IsEmpty());
  EXPECT_GE(Chev.Left, Tab.Left);
  EXPECT_LE(Chev.Right, Tab.Right);
  EXPECT_GE(Chev.Top, Tab.Top);
  EXPECT_LE(Chev.Bottom, Tab.Bottom);
  // The whole tab is the target, or the chevron alone.
  EXPECT_EQ(Panel->CollapseTarget(), Tab);
  Panel->SetScrollOptions(Panel->ScrollOptions() | sbCollapseArrowOnly);
  EXPECT_EQ(Panel->CollapseTarget(), Chev);
  // Without sbCollapsible there is neither.
  Panel->SetScrollOptions(sbScrollChildren);
  EXPECT_TRUE(Panel->ChevronRect().IsEmpty());
  Panel->SetCollapsed(true);
  EXPECT_FALSE(Panel->Collapsed());
}

}  // namespace
