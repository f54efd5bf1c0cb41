// The knob's drag: detents, passing them with Shift or Ctrl at the press,
// fine motion, the linked wheel, endless wrap, the cursor wrap and what a
// release reports.
#include <stdexcept>

#include "WheelTestRig.h"

using namespace kp;
using namespace kp::test;

namespace {

struct DetentRig : WheelRig {
  void SetUp() override {
    WheelRig::SetUp();
    W->SetOptions(W->Options() | OptionBit(wwPause));
    W->SetMin(-256);
    W->SetMax(256);
    W->SetDefaultValue(0);
    W->SetValue(-10);
  }
};

}  // namespace

TEST_F(DetentRig, ZeroHoldsForTwentyPixelsOnTheWayUp) {
  ASSERT_EQ(W->PauseValues(), std::vector<int32_t>{0});
  EXPECT_EQ(W->PauseZoneWidth(), 32 * 20 * 4);
  Press(W);
  ASSERT_EQ(W->DragState(), 1);
  // Pixels moved up since the press, and the value then: 2 values a pixel,
  // 0 from pixel 5 to pixel 25, then on again.
  const struct {
    int Pixels;
    int32_t Value;
  } Cases[] = {{1, -8}, {4, -2}, {5, 0}, {6, 0}, {15, 0}, {24, 0}, {25, 0}, {26, 2}, {30, 10}};
  int Moved = 0;
  for (const auto& C : Cases) {
    MoveBy(W, 0, -(C.Pixels - Moved));
    Moved = C.Pixels;
    EXPECT_EQ(W->Value(), C.Value) << "after " << C.Pixels << " pixels";
  }
  Release(W);
  EXPECT_EQ(W->DragState(), 0);
  EXPECT_EQ(Releases, 1);
}

TEST_F(DetentRig, FromExactlyZeroADragDownLeavesAtOnce) {
  W->SetValue(0);
  Press(W);
  EXPECT_TRUE(W->AtPause());
  MoveBy(W, 0, 1);
  EXPECT_EQ(W->Value(), -2);
  Release(W);
  // And upwards it leaves at once too: the press sits at the zone's top.
  W->SetValue(0);
  Press(W);
  MoveBy(W, 0, -1);
  EXPECT_EQ(W->Value(), 2);
  Release(W);
}

TEST_F(DetentRig, ShiftOrCtrlAtThePressPassesThePause) {
  for (uintptr Key : {kMkShift, kMkCtrl}) {
    W->SetValue(-10);
    Press(W, WM_LBUTTONDOWN, kMkLeft | Key);
    EXPECT_TRUE(W->IgnorePauses());
    // Ctrl held during the drag is fine motion, so move without it.
    MoveBy(W, 0, -6);
    EXPECT_EQ(W->Value(), 2) << "key " << Key;
    Release(W);
    EXPECT_FALSE(W->IgnorePauses());
  }
}

TEST_F(WheelRig, CtrlDuringTheDragIsAQuarterOfTheSpeed) {
  W->SetValue(1000);
  Press(W);
  MoveBy(W, 0, -8, kMkLeft | kMkCtrl);
  EXPECT_EQ(W->Value(), 1004);  // 2 values a pixel / 4
  MoveBy(W, 0, -8);
  EXPECT_EQ(W->Value(), 1020);
  Release(W);
}

TEST_F(WheelRig, ALinkedWheelTakesTheHorizontalPartOfADiagonalDrag) {
  TVectorWheel* X = MakeWheel(Point(150, 40));
  W->SetLinkedWheel(X);
  W->SetValue(100);
  X->SetValue(200);
  Press(W);
  MoveBy(W, 3, -5);  // right and up
  EXPECT_EQ(W->Value(), 110);
  EXPECT_EQ(X->Value(), 206);
  MoveBy(W, -4, 0);
  EXPECT_EQ(W->Value(), 110);
  EXPECT_EQ(X->Value(), 198);
  Release(W);
  delete X;  // the link goes with it
  EXPECT_EQ(W->LinkedWheel(), nullptr);
}

TEST_F(WheelRig, EndlessDragPast99ContinuesAt0) {
  W->SetOptions(W->Options() | OptionBit(wwEndless));
  W->SetMax(99);
  W->SetMoveSpeed(16);  // one value a pixel
  W->SetValue(97);
  Press(W);
  const int32_t Expected[] = {98, 99, 0, 1};
  for (int32_t E : Expected) {
    MoveBy(W, 0, -1);
    EXPECT_EQ(W->Value(), E);
  }
  // And back down across the seam.
  MoveBy(W, 0, 3);
  EXPECT_EQ(W->Value(), 98);
  Release(W);
}

TEST_F(WheelRig, TheCursorWrapsAtTheScreenEdgeAndTheDragGoesOn) {
  Input.Screen = Rect(0, 0, 400, 300);  // wraps inside 32..368, 32..268
  W->SetValue(0);
  W->SetMoveSpeed(16);
  Press(W);
  const TPoint Start = Input.Pos;
  EXPECT_EQ(Input.Hidden, 1);
  int Travel = 0;
  // A long drag upwards: far more than the screen is high.
  for (int i = 0; i < 100; ++i) {
    MoveBy(W, 0, -7);
    Travel += 7;
    ASSERT_GE(Input.Pos.Y, 32 - 7) << "the cursor left the wrap area";
  }
  EXPECT_EQ(W->Value(), Travel);
  EXPECT_FALSE(Input.Moves.empty());
  Release(W);
  EXPECT_EQ(Input.Pos.X, Start.X);  // back where the press was
  EXPECT_EQ(Input.Pos.Y, Start.Y);
  EXPECT_EQ(Input.Hidden, 0);
}

TEST(RelativeDragWrap, PointsPastAnEdgeComeInFromTheOtherSide) {
  const TRect A = Rect(32, 32, 368, 268);
  const struct {
    TPoint In, Out;
  } Cases[] = {{{100, 100}, {100, 100}}, {{20, 100}, {356, 100}}, {{380, 100}, {44, 100}},
               {{100, 10}, {100, 246}},  {{100, 280}, {100, 44}}, {{0, 0}, {336, 236}}};
  for (const auto& C : Cases) {
    const TPoint P = WrapIntoArea(C.In, A);
    EXPECT_EQ(P.X, C.Out.X) << C.In.X << "," << C.In.Y;
    EXPECT_EQ(P.Y, C.Out.Y) << C.In.X << "," << C.In.Y;
  }
}

TEST_F(WheelRig, AReleaseReportsOnlyAChangedValueUnlessAskedToAlways) {
  W->SetValue(500);
  Press(W);
  MoveBy(W, 0, -3);
  MoveBy(W, 0, 3);
  Release(W);
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(Releases, 0);  // back where it started
  W->SetOptions(W->Options() | OptionBit(wwNeedRelease));
  Press(W);
  Release(W);
  EXPECT_EQ(Releases, 1);
}

TEST_F(WheelRig, OnlyOneDragAtATime) {
  TVectorWheel* X = MakeWheel(Point(150, 40));
  Press(W);
  Press(X);
  EXPECT_EQ(X->DragState(), 0);
  EXPECT_FALSE(X->Pressed());
  Release(X);
  Release(W);
}

TEST_F(WheelRig, AWheelDestroyedWhilePressedEndsItsDrag) {
  W->SetValue(10);
  Press(W);
  MoveBy(W, 0, -2);
  delete W;
  EXPECT_EQ(Releases, 1);
  EXPECT_EQ(Input.Hidden, 0);
}

// Going with its owner (a form being torn down) or its parent, a pressed
// wheel still ends its drag and puts the cursor back, but runs no handler:
// the object that handles them is partly gone.
TEST_F(WheelRig, AWheelGoingWithItsOwnerOrParentRunsNoHandler) {
  for (bool ByParent : {false, true}) {
    SCOPED_TRACE(ByParent ? "parent" : "owner");
    auto* Form = new TComponent(nullptr);
    auto* Panel = new TWinControl(ByParent ? nullptr : Form);
    Panel->SetBounds(0, 0, 200, 100);
    Panel->SetParent(Host);
    auto* K = new TVectorWheel(ByParent ? nullptr : Form);
    K->SetBounds(10, 10, 38, 38);
    K->SetParent(Panel);
    K->OnChange = MakeNotify<&WheelRig::Changed>(this);
    K->OnRelease = MakeNotify<&WheelRig::Released>(this);
    int Ups = 0;
    K->OnMouseUp = TMouseEvent([](void* D, void*, TMouseButton, TShiftState, int32_t, int32_t) { ++*static_cast<int*>(D); }, &Ups);
    Press(K);
    const TPoint Start = Input.Pos;
    MoveBy(K, 0, -5);
    Changes = Releases = 0;
    if (ByParent) delete Panel;
    delete Form;
    EXPECT_EQ(Changes + Releases + Ups, 0);
    EXPECT_EQ(Input.Hidden, 0);
    EXPECT_FALSE(RelativeDrag().Active());
    EXPECT_EQ(Input.Pos.X, Start.X);
    EXPECT_EQ(Input.Pos.Y, Start.Y);
  }
}

// A release handler that fails while its knob is destroyed cannot leave the
// destructor, and is not lost either: the failure goes to the framework's
// exception handler.
int gReported = 0;
void CountReport(void*) { ++gReported; }

TEST_F(WheelRig, AReleaseHandlerFailingInTheDestructorIsReported) {
  SetExceptionHandler(&CountReport);
  gReported = 0;
  W->OnRelease = TNotifyEvent([](void*, void*) { throw std::runtime_error("release failed"); }, nullptr);
  Press(W);
  MoveBy(W, 0, -2);
  delete W;
  SetExceptionHandler(nullptr);
  EXPECT_EQ(gReported, 1);
  EXPECT_FALSE(RelativeDrag().Active());
}

// The two extra mouse buttons reach a knob through its window, as every other
// button does: the fourth steps down, the fifth up, and the release ends it.
TEST_F(WheelRig, ExtraButtonsStepThroughTheWindow) {
  W->SetValueEx(32768, false);
  const TPoint C = Point(50 + 19, 40 + 19);  // the knob's centre in its window
  struct Case {
    uintptr Button;  // the high word of the message's first parameter
    int Direction;
  } Cases[] = {{1, -1}, {2, +1}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Button);
    const int32_t Before = W->Value();
    Input.Pos = Centre(W);
    Host->Perform(WM_XBUTTONDOWN, K.Button << 16, PackPoint(C.X, C.Y));
    const int32_t After = W->Value();
    Host->Perform(WM_XBUTTONUP, K.Button << 16, PackPoint(C.X, C.Y));
    EXPECT_EQ((After > Before) - (After < Before), K.Direction) << Before << " -> " << After;
  }
}
