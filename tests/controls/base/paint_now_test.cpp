// Painting a control at once, as the scrolling graph does every frame: only
// the tree over its visible part is painted, nothing is invalidated, what
// was pending elsewhere stays pending, and where the root cannot paint now
// the control falls back to the usual invalidation.
#include "QuickTestTree.h"

using namespace kp;
using namespace kp::test;

namespace {

struct PaintNow : RootFixture {
  TFill* Graph = nullptr;
  TFill* Above = nullptr;  // see-through, over the graph's right edge (a readout)
  TFill* Apart = nullptr;  // shares nothing with the graph
  void SetUp() override {
    RootFixture::SetUp();
    Graph = new TFill(&Owner, Root, Bounds(10, 10, 40, 30), Px(255, 0, 0));
    Above = new TFill(&Owner, Root, Bounds(40, 20, 20, 20), Px(0, 255, 0));
    Above->ControlStyle &= ~csOpaque;
    Apart = new TFill(&Owner, Root, Bounds(80, 50, 20, 20), Px(0, 0, 0));
    sys::InvalidateRect(Root->Handle(), nullptr, true);
    Flush();
    Graph->Paints = Above->Paints = Apart->Paints = Root->Paints = 0;
  }
};

}  // namespace

TEST_F(PaintNow, PaintsTheTreeOverTheControlAndInvalidatesNothing) {
  const uint32_t Stamp = Graph->PaintStamp();
  Graph->RepaintNow();
  EXPECT_EQ(Graph->Paints, 1);
  EXPECT_EQ(Above->Paints, 1) << "what lies over the graph is painted over it again";
  EXPECT_EQ(Apart->Paints, 0);
  EXPECT_TRUE(Pending().IsEmpty());
  EXPECT_NE(Graph->PaintStamp(), Stamp) << "a remembered paint of it must not be replayed";
}

TEST_F(PaintNow, APartlyCoveredControlPaintsOnlyTheRestOfItself) {
  // An opaque sibling over the graph's top left corner leaves an L-shaped
  // part visible: the graph is painted there, the sibling not at all.
  auto* Corner = new TFill(&Owner, Root, Bounds(5, 5, 20, 15), Px(9, 9, 9));
  Flush();
  Graph->Paints = Corner->Paints = 0;
  Graph->RepaintNow();
  EXPECT_EQ(Graph->Paints, 1);
  EXPECT_EQ(Corner->Paints, 0);
  EXPECT_TRUE(Pending().IsEmpty());
}

TEST_F(PaintNow, WhatWasPendingElsewhereStaysPending) {
  Apart->Invalidate();
  const TRegion Before = Pending();
  ASSERT_FALSE(Before.IsEmpty());
  Graph->RepaintNow();
  EXPECT_EQ(Apart->Paints, 0);
  EXPECT_EQ(Pending().BoundingBox(), Before.BoundingBox());
  Flush();
  EXPECT_EQ(Apart->Paints, 1);
}

TEST_F(PaintNow, ACoveredHiddenOrUnpaintableControlTakesTheUsualRoad) {
  // Covered by an opaque sibling: nothing of it shows, nothing is painted.
  auto* Cover = new TFill(&Owner, Root, Bounds(0, 0, 70, 50), Px(9, 9, 9));
  Cover->SetQuickFlags(Cover->QuickFlags() | qcSolid);
  Flush();
  Graph->Paints = 0;
  EXPECT_TRUE(PaintControlNow(Graph));
  EXPECT_EQ(Graph->Paints, 0);
  delete Cover;
  Flush();

  // Painting held off: nothing is painted now; the control repaints through
  // an invalidation and the paint message instead.
  LockPaintList(Graph);
  Graph->Paints = 0;
  EXPECT_FALSE(PaintControlNow(Graph));
  EXPECT_EQ(Graph->Paints, 0);
  Graph->RepaintNow();
  UnlockPaintList(Graph);
  EXPECT_EQ(Graph->Paints, 1);
  EXPECT_TRUE(Pending().IsEmpty());

  // A hidden root window: nothing to paint into.
  sys::Show(Root->Handle(), false);
  EXPECT_FALSE(PaintControlNow(Graph));
  sys::Show(Root->Handle(), true);

  // A control without a parent.
  EXPECT_FALSE(PaintControlNow(new TFill(&Owner, nullptr, Bounds(0, 0, 5, 5), Px(1, 2, 3))));
}
