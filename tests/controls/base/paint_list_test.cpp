// The occlusion pass and invalidation through the paint root, on a real
// (Windows) or in-memory (native) window: hidden controls get no item and
// no invalidation; a partly covered one is invalidated exactly where it shows.
#include "QuickTestTree.h"

using namespace kp;
using namespace kp::test;

namespace {

const TQuickPaintItem* ItemOf(TWinControl* W, const TControl* C) {
  for (const TQuickPaintItem& I : QuickCanvasOf(W)->PaintList().Items)
    if (I.Control == C) return &I;
  return nullptr;
}

}  // namespace

TEST_F(RootFixture, OpaqueSiblingsHideAndCutWhatLiesBelow) {
  auto* Hidden = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(255, 0, 0));
  auto* Cover = new TFill(&Owner, Root, Bounds(5, 5, 30, 30), Px(0, 255, 0));
  auto* Corner = new TFill(&Owner, Root, Bounds(60, 10, 40, 40), Px(0, 0, 0));
  auto* CornerCover = new TFill(&Owner, Root, Bounds(80, 30, 30, 30), Px(9, 9, 9));
  auto* Side = new TFill(&Owner, Root, Bounds(10, 50, 40, 20), Px(1, 1, 1));
  auto* SideCover = new TFill(&Owner, Root, Bounds(30, 45, 30, 30), Px(2, 2, 2));
  EnsurePaintList(Root);
  const auto& Items = QuickCanvasOf(Root)->PaintList().Items;
  EXPECT_EQ(ItemOf(Root, Hidden), nullptr);
  ASSERT_NE(ItemOf(Root, Cover), nullptr);
  EXPECT_FALSE(ItemOf(Root, Cover)->HasRegion);
  // A corner cut away leaves an L: a region, boxed by the whole control.
  const TQuickPaintItem* C = ItemOf(Root, Corner);
  ASSERT_NE(C, nullptr);
  EXPECT_TRUE(C->HasRegion);
  EXPECT_EQ(C->Box, Bounds(60, 10, 40, 40));
  EXPECT_FALSE(C->Region.Contains(85, 35));
  EXPECT_TRUE(C->Region.Contains(65, 45));
  // A side cut away leaves a rectangle: only a box.
  const TQuickPaintItem* S = ItemOf(Root, Side);
  ASSERT_NE(S, nullptr);
  EXPECT_FALSE(S->HasRegion);
  EXPECT_EQ(S->Box, Rect(10, 50, 30, 70));
  // Front to back: the topmost first, the root's own background last.
  EXPECT_EQ(Items.front().Control, SideCover);
  EXPECT_EQ(Items.back().Control, Root);
  EXPECT_EQ(Items.back().Kind, pkSelf);
  // The background shows only where nothing opaque lies.
  EXPECT_TRUE(Items.back().HasRegion);
  EXPECT_FALSE(Items.back().Region.Contains(15, 15));
  EXPECT_TRUE(Items.back().Region.Contains(115, 5));
  (void)CornerCover;
}

TEST_F(RootFixture, InvalidationTouchesOnlyTheVisiblePart) {
  auto* Hidden = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(255, 0, 0));
  new TFill(&Owner, Root, Bounds(5, 5, 30, 30), Px(0, 255, 0));
  auto* Corner = new TFill(&Owner, Root, Bounds(60, 10, 40, 40), Px(0, 0, 0));
  new TFill(&Owner, Root, Bounds(80, 30, 30, 30), Px(9, 9, 9));
  Flush();
  ASSERT_TRUE(Pending().IsEmpty());

  Hidden->Invalidate();
  EXPECT_TRUE(Pending().IsEmpty());

  Corner->Invalidate();
  TRegion Want(Bounds(60, 10, 40, 40));
  Want.Subtract(Bounds(80, 30, 30, 30));
  EXPECT_TRUE(Pending() == Want);

  // Making the cover translucent makes the hidden one show again.
  Flush();
  TControl* Cover = Root->GraphicChildren()[1];
  SetPaintAlpha(Cover, 255);
  Flush();
  Hidden->Invalidate();
  EXPECT_TRUE(Pending() == TRegion(Bounds(10, 10, 20, 20)));
}

TEST_F(RootFixture, LockedListFallsBackToWholeRectangles) {
  auto* Hidden = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(255, 0, 0));
  new TFill(&Owner, Root, Bounds(5, 5, 30, 30), Px(0, 255, 0));
  Flush();
  LockPaintList(Hidden);
  Hidden->Invalidate();
  EXPECT_TRUE(Pending() == TRegion(Bounds(10, 10, 20, 20)));
  UnlockPaintList(Hidden);
  Flush();
  Hidden->Invalidate();
  EXPECT_TRUE(Pending().IsEmpty());
}

TEST_F(RootFixture, RootPaintedWindowsJoinTheRootsList) {
  // A windowed toolkit child without qcPaintRoot: the root paints it.
  auto* Panel = new TPanelFill(&Owner, Root, Bounds(20, 20, 60, 40), Px(50, 50, 50), qcSolid);
  auto* Inner = new TFill(&Owner, Panel, Bounds(10, 10, 10, 10), Px(60, 60, 60));
  ASSERT_TRUE(Panel->HandleAllocated());
  EXPECT_TRUE(IsRootPainted(Panel));
  TPoint O;
  EXPECT_EQ(PaintRootOf(Inner, O), Root);
  EXPECT_EQ(O.X, 30);
  EXPECT_EQ(O.Y, 30);
  EnsurePaintList(Root);
  const TQuickPaintItem* P = ItemOf(Root, Panel);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Kind, pkChildWindow);
  // The panel's own list holds its child and itself, in its coordinates.
  ASSERT_NE(ItemOf(Panel, Inner), nullptr);
  EXPECT_EQ(ItemOf(Panel, Inner)->Box, Bounds(10, 10, 10, 10));
  // The opaque panel hides the root's background under it.
  EXPECT_FALSE(ItemOf(Root, Root)->Region.Contains(50, 40));

  Flush();
  sys::ValidateRect(Panel->Handle(), nullptr);
  Inner->Invalidate();
  EXPECT_TRUE(Pending() == TRegion(Bounds(30, 30, 10, 10)));
  EXPECT_TRUE(sys::GetUpdateRegion(Panel->Handle()).IsEmpty());
}

TEST_F(RootFixture, ScrollingChildrenLeavesAlignedAndPinnedOnesInPlace) {
  auto* Free = new TFill(&Owner, Root, Bounds(10, 10, 10, 10), Px(1, 1, 1));
  auto* Pinned = new TFill(&Owner, Root, Bounds(30, 10, 10, 10), Px(2, 2, 2));
  Pinned->SetNoScroll(true);
  auto* Bar = new TFill(&Owner, Root, Bounds(0, 0, 10, 8), Px(3, 3, 3));
  Bar->SetAlign(alTop);
  auto* Panel = new TPanelFill(&Owner, Root, Bounds(50, 30, 30, 30), Px(4, 4, 4), qcSolid);
  EnsurePaintList(Root);
  Root->ScrollChildren(5, -3);
  EXPECT_EQ(Free->BoundsRect(), Bounds(15, 7, 10, 10));
  EXPECT_EQ(Pinned->BoundsRect(), Bounds(30, 10, 10, 10));
  EXPECT_EQ(Bar->BoundsRect(), Bounds(0, 0, 120, 8));
  EXPECT_EQ(Panel->BoundsRect(), Bounds(55, 27, 30, 30));
  EXPECT_EQ(sys::GetBounds(Panel->Handle()), Bounds(55, 27, 30, 30));
  EXPECT_FALSE(QuickCanvasOf(Root)->PaintList().Valid);
  Root->ScrollChildren(0, 0);
  EXPECT_EQ(Free->Left(), 15);
}

TEST_F(RootFixture, ScrollAreaModes) {
  auto* C = new TFill(&Owner, Root, Bounds(10, 10, 40, 40), Px(1, 1, 1));
  new TFill(&Owner, Root, Bounds(40, 10, 20, 40), Px(2, 2, 2));  // covers C's right part
  const TRect Whole = Rect(0, 0, 40, 40);
  // Plain: only the uncovered strip of C's visible part is repainted.
  Flush();
  ScrollArea(C, Whole, 0, 5, 0);
  EXPECT_TRUE(Pending() == TRegion(Rect(10, 10, 40, 15)));
  // Invalidate instead, all of the visible part; with mode 4 the rectangle as given.
  Flush();
  ScrollArea(C, Whole, 0, 5, 2);
  EXPECT_TRUE(Pending() == TRegion(Rect(10, 10, 40, 50)));
  Flush();
  ScrollArea(C, Whole, 0, 5, 2 | 4);
  EXPECT_TRUE(Pending() == TRegion(Rect(10, 10, 50, 50)));
  // Pending paint moves along with the scroll.
  Flush();
  TRect Spot = Rect(12, 12, 16, 16);
  sys::InvalidateRect(Root->Handle(), &Spot, false);
  ScrollArea(C, Whole, 0, 5, 1);
  TRegion Want(Rect(10, 10, 40, 15));
  Want.Union(Rect(12, 17, 16, 21));
  EXPECT_TRUE(Pending() == Want);
}
