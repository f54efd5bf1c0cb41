// Alignment of children without windows: the stacking rules, margins,
// padding, anchors and deferred alignment.
#include <gtest/gtest.h>

#include "framework/WinControl.h"

using namespace kp;

namespace {

struct AlignFixture : ::testing::Test {
  TComponent Owner{nullptr};
  TWinControl* Panel = nullptr;
  void SetUp() override {
    Panel = new TWinControl(&Owner);
    Panel->SetBounds(0, 0, 200, 100);
  }
  TControl* Add(TAlign A, TRect R) {
    auto* C = new TControl(&Owner);
    C->SetBoundsRect(R);
    C->SetParent(Panel);
    C->SetAlign(A);
    return C;
  }
};

}  // namespace

TEST_F(AlignFixture, EdgesStackThenClientFillsTheRest) {
  // Built with alignment disabled, as a form's layout code does.
  Panel->DisableAlign();
  TControl* Client = Add(alClient, Rect(0, 0, 5, 5));
  TControl* Top2 = Add(alTop, Bounds(0, 50, 10, 20));
  TControl* Top1 = Add(alTop, Bounds(0, 10, 10, 10));
  TControl* Bottom = Add(alBottom, Bounds(0, 0, 10, 15));
  TControl* Left = Add(alLeft, Bounds(0, 0, 30, 10));
  TControl* Right = Add(alRight, Bounds(0, 0, 40, 10));
  Panel->EnableAlign();
  // Top ones keep their order of position, not of insertion.
  EXPECT_EQ(Top1->BoundsRect(), Bounds(0, 0, 200, 10));
  EXPECT_EQ(Top2->BoundsRect(), Bounds(0, 10, 200, 20));
  EXPECT_EQ(Bottom->BoundsRect(), Bounds(0, 85, 200, 15));
  EXPECT_EQ(Left->BoundsRect(), Rect(0, 30, 30, 85));
  EXPECT_EQ(Right->BoundsRect(), Rect(160, 30, 200, 85));
  EXPECT_EQ(Client->BoundsRect(), Rect(30, 30, 160, 85));

  // Growing a top control pushes what follows; hiding one closes the gap.
  Top1->SetHeight(25);
  EXPECT_EQ(Top2->Top(), 25);
  EXPECT_EQ(Client->BoundsRect(), Rect(30, 45, 160, 85));
  Top2->Hide();
  EXPECT_EQ(Client->BoundsRect(), Rect(30, 25, 160, 85));
  // The parent resized: everything follows.
  Panel->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(Bottom->BoundsRect(), Bounds(0, 185, 300, 15));
  EXPECT_EQ(Client->BoundsRect(), Rect(30, 25, 260, 185));
}

TEST_F(AlignFixture, TheMovedControlWinsATie) {
  TControl* A = Add(alTop, Bounds(0, 0, 10, 10));
  TControl* B = Add(alTop, Bounds(0, 10, 10, 10));
  EXPECT_EQ(A->Top(), 0);
  EXPECT_EQ(B->Top(), 10);
  // Dragging B to A's place puts it first.
  B->SetTop(0);
  EXPECT_EQ(B->Top(), 0);
  EXPECT_EQ(A->Top(), 10);
}

TEST_F(AlignFixture, MarginsAndPadding) {
  Panel->SetPadding(TPadding{5, 6, 7, 8});
  TControl* Top = Add(alTop, Bounds(0, 0, 10, 10));
  Top->SetMargins(TMargins{1, 2, 3, 4});
  // Margins count only with AlignWithMargins.
  EXPECT_EQ(Top->BoundsRect(), Rect(5, 6, 193, 16));
  Top->SetAlignWithMargins(true);
  EXPECT_EQ(Top->BoundsRect(), Rect(6, 8, 190, 18));
  TControl* Client = Add(alClient, Bounds(0, 0, 1, 1));
  Client->SetAlignWithMargins(true);
  // Below the top one's bottom margin, inside its own default margins of 3.
  EXPECT_EQ(Client->BoundsRect(), Rect(8, 25, 190, 89));
}

TEST_F(AlignFixture, AnchorsKeepDistancesToTheRightAndBottom) {
  TControl* R = Add(alNone, Bounds(150, 10, 40, 20));
  R->SetAnchors(akRight | akTop);
  TControl* S = Add(alNone, Bounds(10, 10, 100, 20));
  S->SetAnchors(akLeft | akRight | akTop | akBottom);
  TControl* Fixed = Add(alNone, Bounds(10, 60, 20, 20));
  Panel->SetBounds(0, 0, 260, 150);
  EXPECT_EQ(R->BoundsRect(), Bounds(210, 10, 40, 20));
  EXPECT_EQ(S->BoundsRect(), Rect(10, 10, 170, 80));
  EXPECT_EQ(Fixed->BoundsRect(), Bounds(10, 60, 20, 20));
  // Narrower than the distances allow: the size stops at zero.
  Panel->SetBounds(0, 0, 50, 150);
  EXPECT_EQ(S->Width(), 0);
}

TEST_F(AlignFixture, DisabledAlignmentWaitsForTheLastEnable) {
  TControl* A = Add(alTop, Bounds(0, 0, 10, 10));
  Panel->DisableAlign();
  Panel->DisableAlign();
  TControl* B = Add(alTop, Bounds(0, 0, 10, 30));
  A->SetHeight(20);
  EXPECT_EQ(B->BoundsRect(), Bounds(0, 0, 10, 30));  // nothing moved yet
  Panel->EnableAlign();
  EXPECT_EQ(B->Width(), 10);
  Panel->EnableAlign();
  // A was resized after B's insertion at the top; B, at 0, sorts first
  // only on strictly smaller positions, so A (0) stays first.
  EXPECT_EQ(A->BoundsRect(), Bounds(0, 0, 200, 20));
  EXPECT_EQ(B->BoundsRect(), Bounds(0, 20, 200, 30));
}

TEST(Scaling, BoundsMarginsAndFontsScaleByTheirEdges) {
  TComponent Owner(nullptr);
  auto* P = new TWinControl(&Owner);
  P->SetBounds(0, 0, 100, 100);
  auto* C = new TControl(&Owner);
  C->SetParent(P);
  C->SetBounds(3, 5, 7, 9);
  C->SetMargins(TMargins{2, 2, 2, 2});
  TFont F;
  F.Size = 10;
  C->SetFont(F);
  C->ScaleBy(3, 2);
  // Edges scale (3*1.5=4, 10*1.5=15), so the width is 11, not 7*1.5.
  EXPECT_EQ(C->BoundsRect(), Rect(4, 7, 15, 21));
  EXPECT_EQ(C->Margins().Left, 3);
  EXPECT_EQ(C->Font().Size, 15);
  C->ScaleBy(0, 0);  // no divisor: nothing
  EXPECT_EQ(C->Left(), 4);
}

// A scaled parent keeps its anchored children at their scaled distances
// from its edges, also those whose scaled bounds reach past the parent's
// unscaled size while the children are scaled first; a later resize moves
// and stretches them by those distances.
TEST(Scaling, AnchoredChildrenKeepTheirScaledDistancesToTheEdges) {
  struct Case {
    int32_t M, D;
  } cases[] = {{3, 2}, {2, 1}, {4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.M);
    TComponent Owner(nullptr);
    auto* Form = new TWinControl(&Owner);
    Form->SetBounds(0, 0, 200, 100);
    auto* Sheet = new TWinControl(&Owner);
    Sheet->SetBounds(10, 50, 180, 30);
    Sheet->SetParent(Form);
    Sheet->SetAnchors(akLeft | akTop | akRight | akBottom);
    auto* Graph = new TControl(&Owner);
    Graph->SetBounds(5, 5, 170, 20);
    Graph->SetParent(Sheet);
    Graph->SetAnchors(akLeft | akTop | akRight | akBottom);
    auto* Switch = new TControl(&Owner);
    Switch->SetBounds(150, 85, 40, 10);
    Switch->SetParent(Form);
    Switch->SetAnchors(akRight | akBottom);
    Form->ScaleBy(c.M, c.D);
    const auto S = [&](int32_t V) { return V * c.M / c.D; };
    ASSERT_EQ(Form->BoundsRect(), Rect(0, 0, S(200), S(100)));
    ASSERT_EQ(Switch->BoundsRect(), Rect(S(150), S(85), S(190), S(95)));
    Form->SetBounds(0, 0, S(200) + 60, S(100) + 40);
    EXPECT_EQ(Sheet->BoundsRect(), Rect(S(10), S(50), S(190) + 60, S(80) + 40));
    EXPECT_EQ(Graph->BoundsRect(), Rect(S(5), S(5), S(175) + 60, S(25) + 40));
    EXPECT_EQ(Switch->BoundsRect(), Rect(S(150) + 60, S(85) + 40, S(190) + 60, S(95) + 40));
  }
}
