// The knob's value without a drag: wheel notches, steps and jumps that stop
// on pauses, reset clicks, wrapping, and what the display does meanwhile.
#include <cmath>
#include <string>

#include "WheelTestRig.h"
#include "controls/base/QuickMetricsAssign.h"
#include "../FakeTimerPlatform.h"
#include "controls/base/QuickTimers.h"
#include "controls/base/QuickTimersPlatform.h"

using namespace kp;
using namespace kp::test;

// At speed 4096 a plain notch is worth 2048, half the speed: 32768 becomes 34816. Ctrl halves that
// to 1024 and Shift doubles it to 4096. Results are held to the range, so 65000 + 2048 = 67048
// ends at 65536.
TEST_F(WheelRig, WheelNotchesByModifierAndReleaseOnEveryNotch) {
  W->SetMoveSpeed(4096);
  const struct {
    int32_t Start, Delta;
    uintptr Keys;
    TShiftState Alt;
    int32_t Value;
  } Cases[] = {
      {32768, 120, 0, 0, 34816},          {32768, -120, 0, 0, 30720},
      {32768, 120, kMkCtrl, 0, 33792},    {32768, 120, kMkShift, 0, 36864},
      {32768, 120, kMkCtrl | kMkShift, 0, 33792},  // Ctrl wins
      {65000, 120, 0, 0, 65536},          {65536, 120, 0, 0, 65536},  // at the limit
      {0, -120, 0, 0, 0},
  };
  for (const auto& C : Cases) {
    W->SetValue(C.Start);
    // Releases runs on through all cases, so each is checked against its own starting count. Even
    // a notch that cannot move the value, such as one up from 65536, has to add one.
    const int Before = Releases;
    Wheel(W, C.Delta, C.Keys);
    EXPECT_EQ(W->Value(), C.Value) << C.Start << " " << C.Delta << " keys " << C.Keys;
    EXPECT_EQ(Releases, Before + 1) << "every notch ends a gesture";
  }
}

// A notch is 2048 here. From 32768 it would reach 34816 and pass 33000, so it stops there. The
// next one starts on that pause and must not be held by it: 33000 + 2048 = 35048. Downwards, 42000
// - 2048 = 39952 would pass 40000.
TEST_F(WheelRig, ANotchStopsOnAPauseItWouldJumpOver) {
  W->SetMoveSpeed(4096);
  W->SetPauses({33000, 40000});
  W->SetValue(32768);
  Wheel(W, 120);
  EXPECT_EQ(W->Value(), 33000);
  Wheel(W, 120);
  EXPECT_EQ(W->Value(), 35048);
  W->SetValue(42000);
  Wheel(W, -120);
  EXPECT_EQ(W->Value(), 40000);
}

TEST_F(WheelRig, AltWithTheWheelJumpsFromPauseToPause) {
  W->SetPauses({100, 200});
  Input.Keys = ssAlt;
  const struct {
    // Past the last pause in the direction of travel the jump goes to the end of the range: 200
    // upwards gives 65536, 100 downwards gives 0.
    int32_t Start, Delta, Value;
  } Cases[] = {{150, 120, 200}, {200, 120, 65536}, {150, -120, 100}, {100, -120, 0}};
  for (const auto& C : Cases) {
    W->SetValue(C.Start);
    Wheel(W, C.Delta);
    EXPECT_EQ(W->Value(), C.Value) << C.Start << " " << C.Delta;
  }
  // An endless knob has no end to stop at, so the search carries on from the other side: 250
  // upwards finds 100, 50 downwards finds 200.
  W->SetOptions(W->Options() | OptionBit(wwEndless));
  W->SetValue(250);
  Wheel(W, 120);
  EXPECT_EQ(W->Value(), 100);  // round to the first
  W->SetValue(50);
  Wheel(W, -120);
  EXPECT_EQ(W->Value(), 200);
}

TEST_F(WheelRig, NoNotchWhileDragging) {
  W->SetValue(1000);
  // The press stays held while the notch arrives; the notch must leave the value to the drag.
  Press(W);
  Wheel(W, 120);
  EXPECT_EQ(W->Value(), 1000);
  Release(W);
}

TEST_F(WheelRig, ResetByMiddleClickAndAltClick) {
  W->SetDefaultValue(300);
  struct Case {
    uint32_t Msg;
    uintptr Keys;
    TShiftState Alt;
  };
  // Both ways of resetting must behave alike: one change, one release, and neither a drag nor a
  // mouse capture left behind.
  for (const Case& C : {Case{WM_MBUTTONDOWN, kMkMiddle, 0}, Case{WM_LBUTTONDOWN, kMkLeft, ssAlt}}) {
    W->SetValue(1000);
    Changes = Releases = 0;
    Input.Keys = C.Alt;
    Press(W, C.Msg, C.Keys);
    EXPECT_EQ(W->Value(), 300);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Releases, 1);
    EXPECT_EQ(W->DragState(), 0) << "a reset starts no drag";
    EXPECT_FALSE(RelativeDrag().Active());
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // The button that went down is the one let go, so the next case starts with no button held.
    Release(W, C.Msg == WM_MBUTTONDOWN ? WM_MBUTTONUP : WM_LBUTTONUP);
  }
  // At the default already: no change, the gesture still ends.
  Changes = Releases = 0;
  Input.Keys = 0;
  Press(W, WM_MBUTTONDOWN, kMkMiddle);
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Releases, 1);
}

TEST_F(WheelRig, WithoutADefaultResetDoesNothing) {
  // The cases below rest on the rig's knob having no default value, so this is checked before
  // anything is pressed.
  ASSERT_EQ(W->DefaultValue(), kNoDefaultValue);
  W->SetValue(1000);
  Press(W, WM_MBUTTONDOWN, kMkMiddle);
  EXPECT_EQ(W->Value(), 1000);
  EXPECT_EQ(Changes + Releases, 0);
  EXPECT_EQ(W->DragState(), 0);
  // Alt+click without a default is an ordinary press.
  Input.Keys = ssAlt;
  Press(W);
  EXPECT_EQ(W->DragState(), 1);
  Release(W);
  TGestureEventInfo Tap;
  Tap.GestureID = kGestureTwoFingerTap;
  // The tap counts as handled even though there is no default to go back to and nothing changes.
  EXPECT_TRUE(W->DoGesture(Tap));
  EXPECT_EQ(W->Value(), 1000);
  EXPECT_EQ(Changes + Releases, 0);
}

// The period is Max - Min + 1 = 100, and a value wraps by its distance from Min. For INT32_MAX
// that distance is 2147483697, too big for 32 bits; its remainder 97 gives -50 + 97 = 47. Negative
// distances need a remainder brought back to 0 or more: -51 is -1 from Min, which becomes 99 and
// gives 49.
TEST_F(WheelRig, EndlessValuesWrapInSixtyFourBits) {
  W->SetOptions(W->Options() | OptionBit(wwEndless));
  W->SetMin(-50);
  W->SetMax(49);  // a period of 100
  const struct {
    int32_t In, Out;
  } Cases[] = {{0, 0}, {49, 49}, {50, -50}, {-51, 49}, {149, 49}, {-6600049, -49}, {INT32_MAX, 47}, {INT32_MIN, -48}};
  for (const auto& C : Cases) {
    W->SetValueWrapped(C.In, false, false);
    EXPECT_EQ(W->Value(), C.Out) << C.In;
  }
  // Without wwEndless: clamped.
  W->SetOptions(W->Options() & ~OptionBit(wwEndless));
  W->SetValueWrapped(50, false, false);
  EXPECT_EQ(W->Value(), 49);
}

// At speed 32 one step is worth 2. From 0, 8 steps would reach 16 and stop on 10; from 20 nothing
// lies ahead, so they reach 36. Back from 36, 16 steps would reach 4 but stop on 20. One step down
// from 21 would give 19, so even a single step is caught.
TEST_F(WheelRig, AStepNeverJumpsADetent) {
  W->SetMoveSpeed(32);
  W->SetPauses({10, 20});
  const struct {
    int32_t Start, N, Value;
  } Cases[] = {{0, 8, 10}, {10, 8, 20}, {20, 8, 36}, {36, -16, 20}, {21, -1, 20}, {5, 1, 7}, {0, -8, 0}};
  for (const auto& C : Cases) {
    W->SetValue(C.Start);
    W->Step(C.N);
    EXPECT_EQ(W->Value(), C.Value) << C.Start << " by " << C.N;
  }
}

TEST_F(WheelRig, RepeatStepsSpeedUpDeeperInTheZone) {
  W->SetMoveSpeed(32);
  EXPECT_EQ(W->RepeatInterval(0), 30);
  EXPECT_EQ(W->RepeatInterval(1), 30);
  // With Max at 20 the repeat is slower, and the argument now matters: 60 for 0 and 240 for 1,
  // where the wide range gives 30 for both.
  W->SetMax(20);
  EXPECT_EQ(W->RepeatInterval(0), 60);
  EXPECT_EQ(W->RepeatInterval(1), 240);
}

namespace {

// Smoothing is switched on after the base SetUp, which provides W. The knob has to be showing,
// because a hidden one takes its new position without animating.
struct SmoothRig : WheelRig {
  void SetUp() override {
    WheelRig::SetUp();
    W->SetOptions(W->Options() | OptionBit(wwSmoothing));
    W->SetValue(0);
    ASSERT_TRUE(W->IsShowing());
  }
};

}  // namespace

TEST_F(SmoothRig, CodeSetValuesAnimateOnlyWhenVisible) {
  W->SetValue(32768);
  EXPECT_EQ(Changes, 0);
  // The value is already set, but the display has not moved: it only advances with the ticks of
  // the fake clock, on which the knob is now registered.
  EXPECT_EQ(W->DisplayPos(), 0);
  EXPECT_TRUE(TFakeClock::Get().Has(W));
  double Last = 0;
  int Frames = 0;
  // The cap of 200 frames keeps a knob that never settles from hanging the test; the exact check
  // of the final position then fails instead.
  while (TFakeClock::Get().Has(W) && Frames < 200) {
    TFakeClock::Get().Tick();
    ++Frames;
    EXPECT_GE(W->DisplayPos(), Last);  // straight towards the target
    Last = W->DisplayPos();
  }
  EXPECT_GT(Frames, 3);
  EXPECT_DOUBLE_EQ(W->DisplayPos(), 0.5);

  // Once hidden, the knob shows 65536 / 65536 = 1.0 at once and does not ask for the clock.
  W->Hide();
  W->SetValue(65536);
  EXPECT_DOUBLE_EQ(W->DisplayPos(), 1.0);
  EXPECT_FALSE(TFakeClock::Get().Has(W));
}

TEST_F(SmoothRig, AMouseDragShowsTheValueAtOnce) {
  W->SetValue(100);
  while (TFakeClock::Get().Has(W)) TFakeClock::Get().Tick();
  Press(W);
  MoveBy(W, 0, -10);
  // No tick is run between the move and this check, so the display must have reached its target
  // within the mouse move itself.
  EXPECT_DOUBLE_EQ(W->DisplayPos(), W->DisplayTarget());
  Release(W);
}

TEST_F(SmoothRig, EndlessSmoothingGoesForwardAcrossOne) {
  W->SetOptions(W->Options() | OptionBit(wwEndless));
  W->SetMax(99);
  // This call puts the display at 99 / 100 = 0.99 with no tick, which gives the animation started
  // by SetValue below a known start.
  W->SetValueWrapped(99, false, false);
  EXPECT_DOUBLE_EQ(W->DisplayPos(), 0.99);
  W->SetValue(1);
  int Frames = 0;
  bool Wrapped = false;
  while (TFakeClock::Get().Has(W) && Frames < 200) {
    TFakeClock::Get().Tick();
    ++Frames;
    const double P = W->DisplayPos();
    // From 0.99 to 0.01 the short way is 0.02 forward across 1. Any position between the two, such
    // as 0.5, means the display ran backwards. The 1e-12 allows for rounding at the target.
    EXPECT_TRUE(P > 0.99 || P <= 0.01 + 1e-12) << "went the long way: " << P;
    Wrapped |= P <= 0.01;
  }
  EXPECT_TRUE(Wrapped);
  EXPECT_DOUBLE_EQ(W->DisplayPos(), 0.01);
}

TEST_F(WheelRig, LoadedWideRangesSmoothAnyway) {
  W->ComponentState |= csLoading;
  // This set leaves wwSmoothing out, so the option found after Loaded was added there on account
  // of the wide range. The second knob, with Max at 32, must not get it.
  W->SetOptions(OptionBit(wwAutoSize));
  W->Loaded();
  EXPECT_TRUE(W->HasOpt(wwSmoothing));
  TVectorWheel* Narrow = MakeWheel(Point(150, 40));
  Narrow->SetMax(32);
  Narrow->Loaded();
  EXPECT_FALSE(Narrow->HasOpt(wwSmoothing));
}

TEST_F(WheelRig, ThePressHighlightRisesAndFalls) {
  ASSERT_EQ(W->FXLevel(), 0);
  Press(W);
  EXPECT_TRUE(W->Pressed());
  float Last = W->FXLevel();
  // The first part of the rise comes with the press itself, before any tick.
  EXPECT_GT(Last, 0);
  while (TFakeClock::Get().Has(W)) {
    TFakeClock::Get().Tick();
    EXPECT_GE(W->FXLevel(), Last);
    Last = W->FXLevel();
  }
  EXPECT_EQ(W->FXLevel(), 1);
  Release(W);
  // Last still holds the level reached by the rise, so the first falling frame is compared with
  // full light.
  while (TFakeClock::Get().Has(W)) {
    TFakeClock::Get().Tick();
    EXPECT_LE(W->FXLevel(), Last);
    Last = W->FXLevel();
  }
  EXPECT_EQ(W->FXLevel(), 0);
  // Disabled-looking knobs do not light up.
  W->SetOptions(W->Options() | OptionBit(wwShowDisabled));
  Press(W);
  EXPECT_EQ(W->FXLevel(), 0);
  Release(W);
}

// Gestures go through the same scale as a drag, 2 units per pixel here. A zoom counts half the
// change in distance: (110 - 100) / 2 = 5 pixels, so 1000 becomes 1010.
TEST_F(WheelRig, ZoomAndRotateGesturesTurnTheKnob) {
  W->SetValue(1000);
  TGestureEventInfo G;
  G.GestureID = kGestureZoom;
  G.Flags = kGestureBegin;
  G.Distance = 100;
  EXPECT_TRUE(W->DoGesture(G));
  EXPECT_TRUE(W->Pressed());
  G.Flags = 0;
  G.Distance = 110;  // 5 drag pixels
  W->DoGesture(G);
  EXPECT_EQ(W->Value(), 1010);
  G.Flags = kGestureEnd;
  // The distance is the same as in the last event, so the end adds no movement and only reports
  // the release.
  G.Distance = 110;
  W->DoGesture(G);
  EXPECT_FALSE(W->Pressed());
  EXPECT_EQ(Releases, 1);

  G = TGestureEventInfo();
  G.GestureID = kGestureRotate;
  G.Flags = kGestureBegin;
  W->DoGesture(G);
  G.Flags = kGestureEnd;
  // The whole turn comes with the end event, which must therefore still move the value before it
  // releases: 8 pixels of 2 units take 1010 to 1026.
  G.Angle = -0.125;  // clockwise: 8 drag pixels up
  W->DoGesture(G);
  EXPECT_EQ(W->Value(), 1026);
  EXPECT_EQ(Releases, 2);
}

namespace {

// A knob whose step direction the test sets, as a press in a stepping zone
// or on an X button would.
struct TStepProbe : TVectorWheel {
  using TVectorWheel::TVectorWheel;
  // The sign gives the direction and the size gives the depth: 97 and -97 lead to the same
  // interval but to changes of 4 and -4.
  void SetStepDir(int32_t D) { FStepDir = D; }
};

}  // namespace

// Deeper in the zone (a larger step count) the repeat comes sooner; below
// 6 ms the step doubles instead, so the interval stays at 6 or more. The
// true scale stretches the depth: twice the pixels at 192 PPI.
TEST_F(WheelRig, TheRepeatSpeedsUpWithTheDepthAndThenStepsFurther) {
  // The numbers fit a halving for every 32 pixels beyond the first: 30 becomes 15 at 33 and 7.5,
  // rounded to 8, at 65. At 97 it would be 3.75, so the interval stays at 8 and the step doubles
  // from 2 to 4. At 161 three doublings give 16, and a depth of 100000 goes no higher.
  struct Case {
    int32_t Ppi, StepDir, IntervalIn, IntervalOut, Change;
  } const Cases[] = {
      {96, 1, 30, 30, 2},   {96, 33, 30, 15, 2},   {96, 65, 30, 8, 2},      {96, 97, 30, 8, 4},
      {96, 161, 30, 8, 16}, {96, -97, 30, 8, -4},  {96, 100000, 30, 8, 16}, {96, 2, 240, 235, 2},
      {192, 65, 30, 15, 2}, {192, 129, 30, 8, 2},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Ppi) + " dir " + std::to_string(C.StepDir));
    auto* K = new TStepProbe(&Owner);
    K->SetBounds(150, 40, 38, 38);
    K->SetParent(Host);
    TDispMetrics M;
    M.SetPPI(C.Ppi);
    AssignMetrics(K, M);
    K->SetMoveSpeed(32);
    K->SetValue(1000);
    K->SetStepDir(C.StepDir);
    int32_t Interval = C.IntervalIn;
    // Interval is both read and rewritten, and the same call moves the value.
    K->RepeatStep(Interval);
    EXPECT_EQ(Interval, C.IntervalOut);
    EXPECT_EQ(K->Value(), 1000 + C.Change);
    delete K;
  }
}

// With wwDelayedChange a drag reports its release 60 ms after the last
// movement, once, each movement putting it off again; the release of the
// press still reports the change.
TEST_F(WheelRig, ADelayedChangeReportsSixtyMillisecondsAfterTheLastMove) {
  // System timers the test fires by hand.
  kp::test::FakeTimerPlatform Timers;
  SetQuickTimersPlatform(&Timers);
  // Declared after Timers and so destroyed before it: the platform pointer is cleared while Timers
  // still exists, even when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() { SetQuickTimersPlatform(nullptr); }
  } R;
  W->SetOptions(W->Options() | OptionBit(wwDelayedChange));
  W->SetValue(1000);
  Press(W);
  for (int i = 0; i < 3; ++i) {
    MoveBy(W, 0, -3);
    TQuickTimer* T = SharedTimer();
    ASSERT_NE(T, nullptr);
    EXPECT_TRUE(T->Enabled);
    EXPECT_EQ(T->Interval, TCustomWheel::kDelayedReleaseMs);
  }
  EXPECT_EQ(Releases, 0);
  TQuickTimer* T = SharedTimer();
  // Calling the handler stands in for the 60 ms running out. It reports one release and switches
  // the timer off, though the button is still down.
  T->OnTimer(T);
  EXPECT_EQ(Releases, 1);
  EXPECT_FALSE(T->Enabled) << "once";
  // Another move arms the timer again, so a report is pending when the button comes up; if it were
  // kept, the same change would be reported twice.
  MoveBy(W, 0, -3);
  EXPECT_TRUE(T->Enabled);
  Release(W);
  EXPECT_EQ(Releases, 2) << "the release reports the change";
  EXPECT_FALSE(T->Enabled) << "and the pending report is dropped";
}

// FX_OnOver lights the knob while the mouse is over it and lets it fade when
// it leaves; with FX_BlinkOnOver it pulses while hovered, and stops when the
// mouse goes.
TEST_F(WheelRig, HoverLightsAndBlinksTheKnob) {
  auto& Clock = TFakeClock::Get();
  W->FXWhen = FX_OnOver;
  W->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(W->Hovered());
  for (int i = 0; i < 200 && Clock.Has(W); ++i) Clock.Tick();
  // A steady highlight leaves the clock once it is full, so resting the mouse on the knob costs no
  // further frames.
  EXPECT_FALSE(Clock.Has(W));
  EXPECT_EQ(W->FXLevel(), 1);
  W->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(W->Hovered());
  for (int i = 0; i < 400 && Clock.Has(W); ++i) Clock.Tick();
  EXPECT_EQ(W->FXLevel(), 0);

  W->FXBlink = FX_BlinkOnOver;
  W->Perform(CM_MOUSEENTER, 0, 0);
  int Peaks = 0, Troughs = 0;
  bool Rising = true;
  float Last = W->FXLevel();
  for (int i = 0; i < 2000; ++i) {
    Clock.Tick();
    const float L = W->FXLevel();
    // A turning point is counted only when the level reverses, so frames that hold the same level
    // at the top or bottom add nothing.
    if (Rising && L < Last) {
      ++Peaks;
      Rising = false;
    } else if (!Rising && L > Last) {
      ++Troughs;
      Rising = true;
    }
    Last = L;
  }
  EXPECT_GE(Peaks, 3) << "it pulses while hovered";
  EXPECT_GE(Troughs, 3);
  // Unlike the steady highlight, the pulse keeps the knob on the clock for as long as the mouse
  // stays.
  EXPECT_TRUE(Clock.Has(W));
  W->Perform(CM_MOUSELEAVE, 0, 0);
  for (int i = 0; i < 400 && Clock.Has(W); ++i) Clock.Tick();
  EXPECT_FALSE(Clock.Has(W)) << "and stops when the mouse goes";
  EXPECT_EQ(W->FXLevel(), 0);
}
