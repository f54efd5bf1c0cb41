// The bases' option word, hit testing, context-menu and capture bookkeeping,
// and the fade.
#include "QuickTestTree.h"

#include <cmath>

using namespace kp;
using namespace kp::test;

namespace {

struct TUpLog : TQuickCustomControl {
  using TQuickCustomControl::TQuickCustomControl;
  int Ups = 0;
  TPoint Last;
  void MouseUp(TMouseButton B, TShiftState, int32_t X, int32_t Y) override {
    ++Ups;
    Last = Point(X, Y);
  }
};

}  // namespace

TEST(QuickFlags, DefaultsAndDerivedStyles) {
  TComponent Owner(nullptr);
  auto* G = new TQuickGraphicControl(&Owner);
  auto* W = new TQuickCustomControl(&Owner);
  EXPECT_EQ(G->QuickFlags(), 0x600u);
  EXPECT_EQ(W->QuickFlags(), 0x200u);
  EXPECT_TRUE(G->ControlStyle & csOpaque);
  EXPECT_TRUE(W->ControlStyle & csOpaque);
  EXPECT_EQ(G->QuickCanvas()->QuickFlags, G->QuickFlags());

  G->SetQuickFlags(G->QuickFlags() | qcTransparent);
  EXPECT_FALSE(G->ControlStyle & csOpaque);
  EXPECT_TRUE(G->ControlStyle & csQuickTransparent);
  EXPECT_EQ(G->QuickCanvas()->QuickFlags, G->QuickFlags());
  TRect O;
  G->SetBounds(0, 0, 10, 10);
  G->GetRect_Opacity(O);
  EXPECT_TRUE(O.IsEmpty());  // see-through hides nothing

  G->SetSolid(false);
  EXPECT_TRUE(G->ControlStyle & csNoStdEvents);
  G->SetSolid(true);
  EXPECT_FALSE(G->ControlStyle & csNoStdEvents);

  W->SetQuickFlags(W->QuickFlags() | qcPaintRoot);
  EXPECT_EQ(W->QuickCanvas()->QuickFlags & qcPaintRoot, qcPaintRoot);
  EXPECT_TRUE(W->QuickCanvas()->HasPaintList());
  EXPECT_FALSE(IsRootPainted(W));
}

TEST(QuickFlags, HotMarginsWidenTheClientBounds) {
  TComponent Owner(nullptr);
  auto* G = new TQuickGraphicControl(&Owner);
  G->SetBounds(0, 0, 30, 20);
  G->SetMargins(TMargins{2, 3, 4, 5});
  EXPECT_EQ(G->GetClientRect(), Rect(0, 0, 30, 20));
  G->SetQuickFlags(G->QuickFlags() | qcHotMargins);
  EXPECT_EQ(G->GetClientRect(), Rect(-2, -3, 34, 25));
  G->SetBounds(0, 0, 40, 20);
  EXPECT_EQ(G->GetClientRect(), Rect(-2, -3, 44, 25));
  G->ScaleBy(2, 1);
  EXPECT_EQ(G->GetClientRect(), Rect(-4, -6, 88, 50));
}

TEST_F(RootFixture, NonSolidControlsLetTheMouseThrough) {
  auto* Under = new TFill(&Owner, Root, Bounds(10, 10, 40, 40), Px(1, 1, 1));
  auto* Over = new TFill(&Owner, Root, Bounds(10, 10, 40, 40), Px(2, 2, 2));
  EXPECT_EQ(Root->ControlAtPos(Point(20, 20), false), Over);
  Over->SetSolid(false);
  EXPECT_EQ(Root->ControlAtPos(Point(20, 20), false), Under);
  EXPECT_EQ(Root->Perform(WM_NCHITTEST, 0, 0), htClient);
  Root->SetQuickFlags(Root->QuickFlags() & ~qcSolid);
  EXPECT_EQ(Root->Perform(WM_NCHITTEST, 0, 0), htTransparent);
}

TEST_F(RootFixture, ContextMenuOnlyForTheControlPressedLast) {
  auto* A = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(1, 1, 1));
  auto* B = new TFill(&Owner, Root, Bounds(50, 10, 20, 20), Px(2, 2, 2));
  int Asked = 0;
  struct TAsk {
    int* N;
    void Ctx(void*, TPoint, bool& Handled) {
      ++*N;
      Handled = true;
    }
  } Ask{&Asked};
  A->OnContextPopup = MakeMethod<&TAsk::Ctx>(&Ask);
  B->OnContextPopup = MakeMethod<&TAsk::Ctx>(&Ask);
  Root->Perform(WM_RBUTTONDOWN, 0, PackPoint(15, 15));
  EXPECT_EQ(ContextMenuOwner(), A);
  // A request reaching B is answered as handled and shows nothing.
  EXPECT_EQ(B->Perform(WM_CONTEXTMENU, 0, PackPoint(-1, -1)), 1);
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(A->Perform(WM_CONTEXTMENU, 0, PackPoint(-1, -1)), 1);
  EXPECT_EQ(Asked, 1);
  delete A;
  EXPECT_EQ(ContextMenuOwner(), nullptr);
}

TEST_F(RootFixture, CaptureBookkeepingAndLostCapture) {
  auto* W = new TUpLog(&Owner);
  W->SetBounds(10, 10, 30, 30);
  W->SetParent(Root);
  auto* G = new TFill(&Owner, Root, Bounds(50, 10, 20, 20), Px(1, 1, 1));
  BeginMouseCapture(G);
  EXPECT_EQ(CaptureOwner(), G);
  EXPECT_EQ(GetCaptureControl(), G);
  EndMouseCapture(W);  // not the owner: nothing
  EXPECT_EQ(GetCaptureControl(), G);
  EndMouseCapture(G);
  EXPECT_EQ(CaptureOwner(), nullptr);
  EXPECT_EQ(GetCaptureControl(), nullptr);

  // A window losing a capture it did not take through the bookkeeping
  // gets a button release at (-1, -1).
  SetCaptureControl(W);
  SetCaptureControl(nullptr);
  EXPECT_EQ(W->Ups, 1);
  EXPECT_EQ(W->Last.X, -1);
  EXPECT_EQ(W->Last.Y, -1);
  // Its own capture lost through the bookkeeping: no release.
  BeginMouseCapture(W);
  EXPECT_EQ(CaptureOwner(), W);
  W->Perform(WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(W->Ups, 1);
  EndMouseCapture(W);
}

TEST_F(RootFixture, FadeOutTakesTwiceAsLongAsFadingBack) {
  auto* G = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(1, 1, 1));
  G->FadeLevel = 0;
  int Frames = 0;
  while (G->FadeStep(10) && Frames < 1000) ++Frames;
  ++Frames;
  EXPECT_FLOAT_EQ(G->FadeLevel, 1);
  EXPECT_EQ(G->PaintAlpha, 100);
  // 99 % of the way takes 600 ms; the snap comes at 1 - 1/156, which the
  // same curve reaches after 600 * ln 156 / ln 100 = 658 ms: frame 66.
  EXPECT_EQ(Frames, 66);
  // Back: the sign turns, the size stays.
  G->FadeLevel = -G->FadeLevel;
  Frames = 0;
  while (G->FadeStep(10) && Frames < 1000) ++Frames;
  ++Frames;
  EXPECT_FLOAT_EQ(G->FadeLevel, 0);
  EXPECT_EQ(G->PaintAlpha, 256);
  EXPECT_EQ(Frames, 33);  // half the time constant
}

TEST_F(RootFixture, CursorsFollowTheControlThatHasTheMouse) {
  auto* Hand = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(1, 1, 1));
  auto* Other = new TFill(&Owner, Root, Bounds(50, 10, 20, 20), Px(2, 2, 2));
  Hand->SetCursor(crHandPoint);
  sys::SetCursor(crArrow);
  // The system asks for the cursor over the client area.
  sys::SetCursorPos(Root->ClientToScreen(Point(15, 15)));
  Root->Perform(WM_SETCURSOR, Root->Handle(), htClient);
  EXPECT_EQ(sys::CurrentCursor(), crHandPoint);
  sys::SetCursorPos(Root->ClientToScreen(Point(100, 70)));
  Root->Perform(WM_SETCURSOR, Root->Handle(), htClient);
  EXPECT_EQ(sys::CurrentCursor(), crArrow);

  // A change shows at once only on the control under the mouse.
  sys::SetCursor(crArrow);
  Root->Perform(WM_MOUSEMOVE, 0, PackPoint(15, 15));
  ASSERT_EQ(MouseControl(), Hand);
  Other->SetCursor(crIBeam);
  EXPECT_EQ(sys::CurrentCursor(), crArrow);
  Hand->SetCursor(crCross);
  EXPECT_EQ(sys::CurrentCursor(), crCross);
  Root->Perform(WM_MOUSELEAVE, 0, 0);
}
