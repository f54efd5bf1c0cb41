// The composited paint: one paint per control per repaint, hidden ones never,
// paint alpha, controls without their own paint, shadows outside the
// bounds, and a windowed child's own paint request.
#include "QuickTestTree.h"
#include "graphics/vector/VectorRenderer.h"

using namespace kp;
using namespace kp::test;

namespace {

uint8_t Red(uint32_t P) { return (P >> 16) & 0xFF; }
uint8_t Green(uint32_t P) { return (P >> 8) & 0xFF; }

}  // namespace

TEST_F(RootFixture, OneRepaintPaintsEveryVisibleControlOnce) {
  auto* Hidden = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(255, 0, 0));
  auto* Cover = new TFill(&Owner, Root, Bounds(5, 5, 30, 30), Px(0, 255, 0));
  auto* Corner = new TFill(&Owner, Root, Bounds(60, 10, 40, 40), Px(0, 0, 0));
  auto* Panel = new TPanelFill(&Owner, Root, Bounds(20, 45, 60, 30), Px(50, 50, 50), qcSolid);
  auto* Inner = new TFill(&Owner, Panel, Bounds(5, 5, 10, 10), Px(60, 60, 60));
  auto* Gone = new TFill(&Owner, Root, Bounds(100, 60, 10, 10), Px(70, 70, 70));
  Gone->Hide();
  Flush();
  for (TFill* F : {Hidden, Cover, Corner, Inner, Gone}) F->Paints = 0;
  Root->Paints = Panel->Paints = 0;

  sys::InvalidateRect(Root->Handle(), nullptr, true);
  sys::UpdateWindow(Root->Handle());
  sys::UpdateWindow(Panel->Handle());  // its own request paints nothing
  EXPECT_EQ(Hidden->Paints, 0);
  EXPECT_EQ(Gone->Paints, 0);
  for (int N : {Cover->Paints, Corner->Paints, Inner->Paints, Panel->Paints, Root->Paints}) EXPECT_EQ(N, 1);

  // A repaint of one control paints it and what shows through its area.
  Flush();
  for (TFill* F : {Hidden, Cover, Corner, Inner}) F->Paints = 0;
  Root->Paints = Panel->Paints = 0;
  Corner->Invalidate();
  sys::UpdateWindow(Root->Handle());
  EXPECT_EQ(Corner->Paints, 1);
  EXPECT_EQ(Cover->Paints + Inner->Paints + Panel->Paints + Hidden->Paints, 0);

  // Two areas pending at once: what lies between them, inside their
  // bounding box but outside both, is not painted.
  auto* Between = new TFill(&Owner, Root, Bounds(40, 5, 15, 15), Px(90, 90, 90));
  Flush();
  Between->Paints = Cover->Paints = Corner->Paints = 0;
  Cover->Invalidate();
  Corner->Invalidate();
  sys::UpdateWindow(Root->Handle());
  EXPECT_EQ(Cover->Paints, 1);
  EXPECT_EQ(Corner->Paints, 1);
  EXPECT_EQ(Between->Paints, 0);
}

TEST_F(RootFixture, AWindowedChildsOwnPaintRequestPaintsNothing) {
  auto* Panel = new TPanelFill(&Owner, Root, Bounds(20, 20, 60, 40), Px(50, 50, 50), qcSolid);
  Flush();
  Panel->Paints = 0;
  sys::InvalidateRect(Panel->Handle(), nullptr, false);
  ASSERT_FALSE(sys::GetUpdateRegion(Panel->Handle()).IsEmpty());
  Panel->Perform(WM_PAINT, 0, 0);
  EXPECT_EQ(Panel->Paints, 0);
  EXPECT_TRUE(sys::GetUpdateRegion(Panel->Handle()).IsEmpty());
}

TEST_F(RootFixture, PictureShowsTheTopmostOpaqueControl) {
  new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(255, 0, 0));
  new TFill(&Owner, Root, Bounds(20, 20, 20, 20), Px(0, 255, 0));
  auto P = Picture();
  EXPECT_EQ(*P->PixelWord(12, 12), Px(255, 0, 0));
  EXPECT_EQ(*P->PixelWord(25, 25), Px(0, 255, 0));
  EXPECT_EQ(*P->PixelWord(100, 70), Px(0, 0, 255));  // the root's own background
}

TEST_F(RootFixture, PaintAlphaMixesWithWhatLiesBelow) {
  auto* Under = new TFill(&Owner, Root, Bounds(10, 10, 40, 40), Px(0, 0, 0));
  auto* Top = new TFill(&Owner, Root, Bounds(10, 10, 40, 40), Px(255, 255, 255));
  struct TCase {
    int32_t Alpha;
    int Want;      // expected grey level of a top pixel over black
    int Slack;
    bool UnderPainted;
  };
  // 256 hides what lies below; 255 is blended; 0 is not painted at all.
  const TCase Cases[] = {{256, 255, 0, false}, {255, 254, 1, true}, {128, 128, 1, true}, {0, 0, 0, true}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Alpha);
    SetPaintAlpha(Top, C.Alpha);
    Under->Paints = Top->Paints = 0;
    auto P = Picture();
    const uint32_t Pix = *P->PixelWord(30, 30);
    EXPECT_NEAR(Red(Pix), C.Want, C.Slack);
    EXPECT_NEAR(Green(Pix), C.Want, C.Slack);
    EXPECT_EQ(Under->Paints, C.UnderPainted ? 1 : 0);
    EXPECT_EQ(Top->Paints, C.Alpha > 0 ? 1 : 0);
    // Outside both, the root's background is untouched.
    EXPECT_EQ(*P->PixelWord(100, 70), Px(0, 0, 255));
  }
}

TEST_F(RootFixture, ControlsWithoutTheirOwnPaintShowTheirParent) {
  // A windowless control that paints nothing of its own.
  auto* Ghost = new TFill(&Owner, Root, Bounds(10, 10, 20, 20), Px(255, 0, 0));
  Ghost->SetQuickFlags(Ghost->QuickFlags() | qcNoSelfPaint);
  // A transparent panel: its children show, around them the root.
  auto* Panel = new TPanelFill(&Owner, Root, Bounds(40, 10, 60, 60), Px(50, 50, 50),
                               qcSolid | qcTransparent | qcNoSelfPaint);
  auto* Inner = new TFill(&Owner, Panel, Bounds(10, 10, 10, 10), Px(0, 255, 0));
  auto P = Picture();
  EXPECT_EQ(Ghost->Paints, 0);
  EXPECT_EQ(Panel->Paints, 0);
  EXPECT_EQ(Inner->Paints, 1);
  EXPECT_EQ(*P->PixelWord(15, 15), Px(0, 0, 255));
  EXPECT_EQ(*P->PixelWord(45, 15), Px(0, 0, 255));
  EXPECT_EQ(*P->PixelWord(55, 25), Px(0, 255, 0));
}

TEST_F(RootFixture, ShadowsPaintOutsideTheBounds) {
  auto* S = new TFill(&Owner, Root, Bounds(30, 30, 20, 20), Px(10, 10, 10));
  S->Shadow = 4;
  MarkPaintListStale(S);
  auto P = Picture();
  EXPECT_EQ(*P->PixelWord(27, 27), Px(10, 10, 10));
  EXPECT_EQ(*P->PixelWord(25, 25), Px(0, 0, 255));
  // Its invalidation covers the shadow too.
  Flush();
  S->Invalidate();
  EXPECT_TRUE(Pending() == TRegion(Bounds(26, 26, 28, 28)));
}

TEST_F(RootFixture, PaintTreeToDIBPlacesAChildAtTheGivenPoint) {
  auto* Panel = new TPanelFill(&Owner, Root, Bounds(20, 20, 60, 40), Px(50, 50, 50), qcSolid);
  new TFill(&Owner, Panel, Bounds(10, 10, 10, 10), Px(0, 255, 0));
  TDIB D(100, 100, 32, true);
  for (int32_t y = 0; y < 100; ++y)
    for (int32_t x = 0; x < 100; ++x) *D.PixelWord(x, y) = 0;
  PaintTreeToDIB(Panel, D, 5, 5);
  EXPECT_EQ(*D.PixelWord(16, 16), Px(0, 255, 0));
  EXPECT_EQ(*D.PixelWord(6, 6), Px(50, 50, 50));
  // The origin and clip of the target are as they were.
  EXPECT_EQ(D.OriginX(), 0);
  EXPECT_EQ(D.ClipRect(), Rect(0, 0, 100, 100));
}

namespace {

// Fills its bounds through the vector renderer, as knobs and frames do.
class TPathFill : public TQuickGraphicControl {
 public:
  TPathFill(TComponent* Owner, TWinControl* Parent, TRect R) : TQuickGraphicControl(Owner) {
    SetBoundsRect(R);
    SetParent(Parent);
  }
  void Paint() override {
    IVectorRenderer* V = QuickCanvas()->DIB->Renderer();
    ASSERT_NE(V, nullptr);
    V->ResetPath();
    V->MoveTo(0, 0);
    V->LineTo(Width(), 0);
    V->LineTo(Width(), Height());
    V->LineTo(0, Height());
    V->ClosePolygon();
    V->SetFillColor(0xFF00FF00u);  // opaque green
    V->DrawPath(VR_Fill);
  }
};

}  // namespace

// The renderer belongs to the surface, not to one control: the second
// control to draw paths must get its own origin and clip, not the first's.
TEST_F(RootFixture, EveryControlDrawsPathsAtItsOwnPlace) {
  new TPathFill(&Owner, Root, Bounds(0, 0, 40, 40));
  new TPathFill(&Owner, Root, Bounds(60, 20, 40, 40));
  auto D = Picture();
  EXPECT_EQ(*D->PixelWord(20, 20), Px(0, 255, 0));
  EXPECT_EQ(*D->PixelWord(80, 40), Px(0, 255, 0)) << "the second control's paths";
  EXPECT_EQ(*D->PixelWord(50, 10), Px(0, 0, 255)) << "nothing between them";
}
