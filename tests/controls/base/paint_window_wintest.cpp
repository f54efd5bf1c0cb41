// The paint root's own paint in a real window: what the window shows after
// the system's paint message, that only the pending area is repainted, and
// that a real child window (painting itself) is left alone by the root.
#include "QuickTestTree.h"
#include "base/WinApi.h"

using namespace kp;
using namespace kp::test;

namespace {

// The window's pixel as a blue-first word.
uint32_t WindowPixel(TWinControl* W, int X, int Y) {
  HWND H = AsWin<HWND>(W->Handle());
  HDC DC = GetDC(H);
  COLORREF C = GetPixel(DC, X, Y);
  ReleaseDC(H, DC);
  return Px(GetRValue(C), GetGValue(C), GetBValue(C));
}

// A plain window that paints itself with the system's brush.
class TSystemPainted : public TWinControl {
  KP_MESSAGES();

 public:
  using TWinControl::TWinControl;
  COLORREF Colour = RGB(0, 200, 0);
  int Paints = 0;
  void WMPaint(TMessage& M) {
    ++Paints;
    PAINTSTRUCT PS;
    HDC DC = BeginPaint(AsWin<HWND>(Handle()), &PS);
    HBRUSH B = CreateSolidBrush(Colour);
    RECT R = {0, 0, Width(), Height()};
    FillRect(DC, &R, B);
    DeleteObject(B);
    EndPaint(AsWin<HWND>(Handle()), &PS);
  }
};

KP_BEGIN_MESSAGES(TSystemPainted, TWinControl)
KP_MESSAGE(WM_PAINT, WMPaint)
KP_END_MESSAGES(TSystemPainted, TWinControl)

// A windowless toolkit control that draws with the system's brush through
// its canvas handle, deliberately past its own bounds.
class TGdiFill : public TQuickGraphicControl {
 public:
  TGdiFill(TComponent* Owner, TWinControl* Parent, TRect R) : TQuickGraphicControl(Owner) {
    SetBoundsRect(R);
    SetParent(Parent);
  }
  void Paint() override {
    HBRUSH B = CreateSolidBrush(RGB(250, 200, 0));
    RECT R = {-10, -10, Width() + 10, Height() + 10};
    FillRect(AsWin<HDC>(FCanvas->Handle), &R, B);
    DeleteObject(B);
  }
};

}  // namespace

TEST_F(RootFixture, DrawingThroughTheCanvasHandleIsPlacedAndClipped) {
  new TGdiFill(&Owner, Root, Bounds(20, 20, 30, 20));
  new TFill(&Owner, Root, Bounds(40, 30, 30, 30), Px(0, 255, 0));
  sys::InvalidateRect(Root->Handle(), nullptr, true);
  sys::UpdateWindow(Root->Handle());
  EXPECT_EQ(WindowPixel(Root, 25, 25), Px(250, 200, 0));
  // Outside its bounds the drawing is clipped away...
  EXPECT_EQ(WindowPixel(Root, 15, 25), Px(0, 0, 255));
  EXPECT_EQ(WindowPixel(Root, 25, 45), Px(0, 0, 255));
  // ...and under the opaque sibling the sibling shows.
  EXPECT_EQ(WindowPixel(Root, 45, 35), Px(0, 255, 0));
  // The same through a bitmap read-back (the system's brush leaves the
  // alpha byte at 0, so only the colour is compared).
  auto P = Picture();
  EXPECT_EQ(*P->PixelWord(25, 25) & 0xFFFFFF, Px(250, 200, 0) & 0xFFFFFF);
  EXPECT_EQ(*P->PixelWord(15, 25), Px(0, 0, 255));
}

TEST_F(RootFixture, TheWindowShowsTheComposedTree) {
  auto* A = new TFill(&Owner, Root, Bounds(10, 10, 30, 30), Px(255, 0, 0));
  auto* Panel = new TPanelFill(&Owner, Root, Bounds(50, 10, 60, 60), Px(80, 80, 80), qcSolid);
  new TFill(&Owner, Panel, Bounds(10, 10, 20, 20), Px(0, 255, 0));
  auto* Half = new TFill(&Owner, Root, Bounds(20, 50, 20, 20), Px(255, 255, 255));
  SetPaintAlpha(Half, 128);
  sys::InvalidateRect(Root->Handle(), nullptr, true);
  RedrawWindow(AsWin<HWND>(Root->Handle()), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(WindowPixel(Root, 15, 15), Px(255, 0, 0));
  EXPECT_EQ(WindowPixel(Root, 65, 25), Px(0, 255, 0));
  EXPECT_EQ(WindowPixel(Root, 55, 65), Px(80, 80, 80));
  EXPECT_EQ(WindowPixel(Root, 100, 75), Px(0, 0, 255));
  // White at half over the root's blue.
  const uint32_t H = WindowPixel(Root, 30, 60);
  EXPECT_NEAR(static_cast<int>((H >> 16) & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<int>(H & 0xFF), 255, 1);

  // Only what is pending is repainted: a colour changed without an
  // invalidation stays unseen until the control is invalidated.
  A->Pixel = Px(0, 0, 0);
  Half->Invalidate();
  sys::UpdateWindow(Root->Handle());
  EXPECT_EQ(WindowPixel(Root, 15, 15), Px(255, 0, 0));
  A->Invalidate();
  sys::UpdateWindow(Root->Handle());
  EXPECT_EQ(WindowPixel(Root, 15, 15), Px(0, 0, 0));
}

TEST_F(RootFixture, RealChildWindowsAreCutFromTheRootsPaint) {
  auto* Real = new TSystemPainted(&Owner);
  Real->SetBounds(60, 20, 30, 30);
  Real->SetParent(Root);
  ASSERT_TRUE(Real->HandleAllocated());
  RedrawWindow(AsWin<HWND>(Root->Handle()), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_GT(Real->Paints, 0);
  EXPECT_EQ(WindowPixel(Real, 5, 5), Px(0, 200, 0));
  // The root has no clip-children style; its list's base clip keeps it off.
  EXPECT_FALSE(GetWindowLongW(AsWin<HWND>(Root->Handle()), GWL_STYLE) & WS_CLIPCHILDREN);
  EnsurePaintList(Root);
  ASSERT_TRUE(QuickCanvasOf(Root)->PaintList().HasBaseClip);
  const int Before = Real->Paints;
  sys::InvalidateRect(Root->Handle(), nullptr, false);
  sys::UpdateWindow(Root->Handle());
  EXPECT_EQ(Real->Paints, Before);
  EXPECT_EQ(WindowPixel(Root, 75, 35), Px(0, 200, 0));
  EXPECT_EQ(WindowPixel(Root, 50, 35), Px(0, 0, 255));
}

TEST_F(RootFixture, EachControlTakingTheDCGetsItsOwnPlaceAndClip) {
  // Drawing-through-the-handle controls with surface-only ones between
  // them: each of the former finds the DC set up for itself, whatever the
  // control painted before it left behind.
  new TGdiFill(&Owner, Root, Bounds(5, 5, 20, 20));
  auto* Between = new TFill(&Owner, Root, Bounds(35, 5, 20, 20), Px(0, 255, 0));
  Between->SetQuickFlags(Between->QuickFlags() | qcKeepCanvasHandle);
  new TGdiFill(&Owner, Root, Bounds(65, 35, 20, 20));
  new TFill(&Owner, Root, Bounds(95, 5, 20, 20), Px(255, 0, 0));
  sys::InvalidateRect(Root->Handle(), nullptr, true);
  sys::UpdateWindow(Root->Handle());
  struct {
    int X, Y;
    uint32_t Expected;
  } Cases[] = {
      {10, 10, Px(250, 200, 0)}, {2, 10, Px(0, 0, 255)},    {27, 10, Px(0, 0, 255)},
      {40, 10, Px(0, 255, 0)},   {70, 40, Px(250, 200, 0)}, {62, 40, Px(0, 0, 255)},
      {70, 32, Px(0, 0, 255)},   {87, 40, Px(0, 0, 255)},   {100, 10, Px(255, 0, 0)},
  };
  for (const auto& C : Cases) EXPECT_EQ(WindowPixel(Root, C.X, C.Y), C.Expected) << C.X << "," << C.Y;
}

TEST_F(RootFixture, APaintNowShowsAtOnceAndLeavesThePendingAreaAndChildWindowsAlone) {
  auto* Graph = new TFill(&Owner, Root, Bounds(10, 10, 60, 40), Px(255, 0, 0));
  auto* Apart = new TFill(&Owner, Root, Bounds(90, 50, 20, 20), Px(0, 0, 0));
  auto* Real = new TSystemPainted(&Owner);
  Real->SetBounds(50, 20, 30, 20);  // a real window over the graph's right part
  Real->SetParent(Root);
  RedrawWindow(AsWin<HWND>(Root->Handle()), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_EQ(WindowPixel(Root, 20, 20), Px(255, 0, 0));
  const int RealPaints = Real->Paints;

  Graph->Pixel = Px(0, 255, 255);
  Apart->Pixel = Px(255, 255, 255);
  Apart->Invalidate();
  Graph->RepaintNow();
  // No message was handled in between: the new colour is on screen already.
  EXPECT_EQ(WindowPixel(Root, 20, 20), Px(0, 255, 255));
  EXPECT_EQ(WindowPixel(Root, 60, 30), Px(0, 200, 0)) << "the real window keeps its own pixels";
  EXPECT_EQ(Real->Paints, RealPaints);
  // The other control's invalidation still waits for its paint message.
  EXPECT_EQ(WindowPixel(Root, 100, 60), Px(0, 0, 0));
  EXPECT_FALSE(Pending().IsEmpty());
  sys::UpdateWindow(Root->Handle());
  EXPECT_EQ(WindowPixel(Root, 100, 60), Px(255, 255, 255));
}

TEST_F(RootFixture, APaintNowInAMinimisedWindowPaintsNothing) {
  auto* Graph = new TFill(&Owner, Root, Bounds(10, 10, 60, 40), Px(255, 0, 0));
  sys::InvalidateRect(Root->Handle(), nullptr, true);
  sys::UpdateWindow(Root->Handle());
  const int Before = Graph->Paints;
  HWND Top = AsWin<HWND>(Host->Handle());
  ShowWindow(Top, SW_MINIMIZE);
  Graph->RepaintNow();
  const int WhileMinimised = Graph->Paints;
  ShowWindow(Top, SW_RESTORE);
  Graph->RepaintNow();
  EXPECT_EQ(WhileMinimised, Before) << "painted in a minimised window";
  EXPECT_EQ(Graph->Paints, Before + 1);
}
