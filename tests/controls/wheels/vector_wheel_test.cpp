// The vector knob's side of the value model: what it hands the painter
// (the pause markers while Shift or Ctrl is held at the press), the ruler's
// pauses, the point set, the stepping zones and the even size on scaling.
#include <cmath>

#include "WheelTestRig.h"
#include "controls/base/QuickPaintRoot.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

namespace {

// Pixels the knob paints beyond its rail (radius 20.5 around its centre),
// where only pause markers go: painted alone at (21, 21) of a clear surface.
int MarkerPixels(TVectorWheel* K) {
  TDIB D(80, 80, 32, true);
  for (int32_t y = 0; y < 80; ++y)
    for (int32_t x = 0; x < 80; ++x) *D.PixelWord(x, y) = 0;
  PaintToDIB(K, D, 21, 21);
  int N = 0;
  for (int32_t y = 0; y < 80; ++y)
    for (int32_t x = 0; x < 80; ++x)
      if ((*D.PixelWord(x, y) >> 24) != 0 && std::hypot(x - 39.5, y - 39.5) > 20.5) ++N;
  return N;
}

}  // namespace

TEST_F(WheelRig, RulerMarkersHideWhileShiftOrCtrlIsHeldAtThePress) {
  W->EditLook([&](TVectorWheelLook& L) { L.PauseStepStyle = VWPS_Ruler; });
  W->SetPauses({0, 32768});
  EXPECT_EQ(PauseMarkerState(W->PaintInputs()), 2);
  const int Shown = MarkerPixels(W);
  EXPECT_GT(Shown, 4);
  for (uintptr Key : {kMkShift, kMkCtrl}) {
    Press(W, WM_LBUTTONDOWN, kMkLeft | Key);
    EXPECT_EQ(PauseMarkerState(W->PaintInputs()), 1) << "key " << Key;
    EXPECT_EQ(MarkerPixels(W), 0);
    MoveBy(W, 0, -3);
    EXPECT_EQ(PauseMarkerState(W->PaintInputs()), 1);
    Release(W);
    EXPECT_EQ(PauseMarkerState(W->PaintInputs()), 2);
    EXPECT_EQ(MarkerPixels(W), Shown);
  }
  Press(W);  // a plain press keeps them
  EXPECT_EQ(PauseMarkerState(W->PaintInputs()), 2);
  Release(W);
  W->EditLook([&](TVectorWheelLook& L) { L.PauseStepStyle = VWPS_None; });
  EXPECT_EQ(W->PauseMarkerState(), 0);
}

TEST_F(WheelRig, TheOutsideRectTakesInThePauseMarkers) {
  EXPECT_EQ(W->OutsideRect(), Rect(0, 0, 38, 38));
  W->EditLook([&](TVectorWheelLook& L) { L.PauseStepStyle = VWPS_Ruler; });
  W->SetPauses({100});  // measured again: a marker just left of the bottom
  TRect R = W->OutsideRect();
  EXPECT_GT(R.Bottom, 38);
  W->SetPauses({32768});  // and at the top
  R = W->OutsideRect();
  EXPECT_LT(R.Top, 0);
  EXPECT_EQ(R.Bottom, 38);
  TRect Told;
  W->GetRect_Outside(Told);
  EXPECT_EQ(Told, R);
}

TEST_F(WheelRig, RulerTicksBecomePausesSnappedToValues) {
  W->SetMax(100);
  W->SetOptions(W->Options() | OptionBit(wwRulerPauses));
  W->SetRulerSmallSteps(3);
  W->SetRulerBigSteps(4);  // 12 small steps, big every 3
  EXPECT_EQ(W->RulerTicks().size(), 13u);
  // Big ticks at 0, 1/4, 1/2, 3/4, 1; the ends are no pauses.
  EXPECT_EQ(W->PauseValues(), (std::vector<int32_t>{25, 50, 75}));
  W->SetOptions((W->Options() & ~OptionBit(wwRulerPauses)) | OptionBit(wwRulerPauses_Small));
  ASSERT_EQ(W->PauseValues().size(), 11u);
  EXPECT_EQ(W->PauseValues()[0], 8);  // Round(100 / 12)
  EXPECT_NEAR(W->RulerTicks()[1].Position, 0.08, 1e-6);  // snapped to its value
  // Endless: the period is 101 values and the start is a pause too.
  W->SetOptions(W->Options() | OptionBit(wwEndless));
  EXPECT_EQ(W->PauseValues().front(), 0);
}

TEST_F(WheelRig, ARightClickSetsTheValueUnderThePointer) {
  W->SetMax(100);
  W->EditLook([](TVectorWheelLook& L) { L.StartAngle = L.EndAngle = float(1.5 * 3.14159265358979323846); });  // full circle from the bottom
  const struct {
    int32_t X, Y, Value;
  } Cases[] = {{19, 37, 0}, {1, 19, 25}, {19, 1, 50}, {37, 19, 75}};
  for (const auto& C : Cases) {
    Releases = 0;
    W->SetValue(-1);
    Input.Pos = W->ClientToScreen(Point(C.X, C.Y));
    W->Perform(WM_RBUTTONDOWN, kMkRight, PackPoint(C.X, C.Y));
    W->Perform(WM_RBUTTONUP, 0, PackPoint(C.X, C.Y));
    EXPECT_NEAR(W->Value(), C.Value, 1) << C.X << "," << C.Y;
    EXPECT_EQ(Releases, 1);
  }
  W->SetOptions(W->Options() | OptionBit(wwNoRightClick));
  int32_t V = 7;
  EXPECT_EQ(W->ValueAtPoint(19, 1, V), 0);
  EXPECT_EQ(V, 7);
}

TEST_F(WheelRig, SteppingZonesAtTheTopAndBottom) {
  EXPECT_EQ(W->HoverStep(0), 0);  // only with wwIncMode
  W->SetOptions(W->Options() | OptionBit(wwIncMode));
  // A 38-pixel square: thirds of 12, bands of 4.
  const struct {
    int32_t C, Step;
  } Cases[] = {{0, 4}, {3, 1}, {4, 0}, {11, 0}, {12, 0}, {25, 0}, {33, 0}, {34, -1}, {37, -4}};
  for (const auto& C : Cases) EXPECT_EQ(W->HoverStep(C.C), C.Step) << C.C;
  // While stepping the outer third keeps at least one step going.
  W->Perform(WM_MOUSEMOVE, 0, PackPoint(19, 2));
  ASSERT_EQ(W->StepDir(), 2);
  Press(W);
  EXPECT_EQ(W->DragState(), 2);
  EXPECT_EQ(W->Value(), 2);  // the first step at the press
  EXPECT_EQ(W->HoverStep(8), 1);
  EXPECT_EQ(W->HoverStep(30), -1);
  Release(W);
  EXPECT_EQ(W->DragState(), 0);
  EXPECT_EQ(W->StepDir(), 0);
  EXPECT_EQ(Releases, 1);  // stepping always ends with a release
}

TEST_F(WheelRig, PreciseHitTestFollowsTheRailAndTheHotSides) {
  W->PreciseHitTest = true;
  EXPECT_TRUE(W->HitTest(19, 19));
  EXPECT_TRUE(W->HitTest(0, 19));
  EXPECT_FALSE(W->HitTest(1, 1));  // a corner outside the disc
  W->SetHotSideX(4);
  EXPECT_EQ(W->GetClientRect(), Rect(-4, 0, 42, 38));
  EXPECT_TRUE(W->HitTest(-4, 19));
  EXPECT_FALSE(W->HitTest(19, -4));
}

TEST_F(WheelRig, AScaleChangeKeepsTheWidthsParity) {
  W->ScaleBy(150, 100);  // 38 * 1.5 = 57
  EXPECT_EQ(W->Width() % 2, 0);
  EXPECT_EQ(W->Height() % 2, 0);
  EXPECT_NEAR(W->Width(), 57, 1);
}

// A random look stays inside the ranges of a well-formed knob, keeps the
// line rail for the one cap it suits, and the same source gives the same look.
TEST_F(WheelRig, RandomLooksStayWellFormed) {
  bool SawPointerOnCap = false, SawPlainPointer = false;
  for (uint32_t Seed = 1; Seed <= 300; ++Seed) {
    std::mt19937 Rng(Seed);
    W->RandomizeStyle(Rng);
    SCOPED_TRACE(Seed);
    EXPECT_LE(W->Look().PauseStepStyle, VWPS_Ruler);
    EXPECT_GE(W->Look().RailStyle, VWR_RulerIn);
    EXPECT_LE(W->Look().RailStyle, VWR_RulerInDeep);
    if (W->Look().RailStyle == VWR_Line) {
      EXPECT_EQ(W->Look().CapStyle, VWC_BevelledDeep);
      EXPECT_EQ(W->Look().GearSize, 1.0f);
    } else {
      EXPECT_GE(W->Look().GearSize, 0.7f);
      EXPECT_LE(W->Look().GearSize, 0.9f);
    }
    EXPECT_LE(W->Look().GearStyle, VWG_Dented);
    EXPECT_LE(W->Look().GearTexture, VWGT_BevelledGlossy);
    EXPECT_GE(W->Look().CapStyle, VWC_SoftBump);
    EXPECT_LE(W->Look().CapStyle, VWC_Flat);
    EXPECT_LE(W->Look().PointerStyle, VWP_LongLineDeep);
    EXPECT_GE(W->Look().CapSize, 0.8f);
    EXPECT_LE(W->Look().CapSize, 1.0f);
    EXPECT_GE(W->Look().DentSize, 0.0f);
    EXPECT_LE(W->Look().DentSize, 0.3f);
    EXPECT_GE(W->Look().DentGap, -1.0f);
    EXPECT_LE(W->Look().DentGap, 1.0f);
    EXPECT_GE(W->Look().DentCount, 3);
    EXPECT_LE(W->Look().DentCount, 12);
    EXPECT_GE(W->RulerBigSteps(), 1);
    EXPECT_LE(W->RulerBigSteps(), 8);
    EXPECT_EQ(W->RulerSmallSteps(), 16 / W->RulerBigSteps());
    EXPECT_EQ(W->Look().FillPressedColor, AddBrightness(W->Look().FillColor, 64) & 0xFFFFFFu);
    (HasOption(W->VectorOptions(), vwPointerOnCap) ? SawPointerOnCap : SawPlainPointer) = true;
  }
  EXPECT_TRUE(SawPointerOnCap && SawPlainPointer) << "the pointer option comes both ways";
  std::mt19937 A(7), B(7);
  W->RandomizeStyle(A);
  const uint32_t Fill = W->Look().FillColor;
  const auto Cap = W->Look().CapStyle;
  W->RandomizeStyle(B);
  EXPECT_EQ(W->Look().FillColor, Fill);
  EXPECT_EQ(W->Look().CapStyle, Cap);
}

// With vwAutoGearOutColor the outline follows the colours around the knob:
// the gear against the parent, else the cap against a gauge's rail or, for
// other rails, against the parent; without it the rail's own rule holds.
TEST_F(WheelRig, AutoGearOutlineFollowsTheColoursAroundTheKnob) {
  const uint32_t Parent = 0x404850;
  struct Case {
    TVectorWheelGearStyle Gear;
    TVectorWheelRailStyle Rail;
    bool Auto;
  } Cases[] = {
      {VWG_None, VWR_FlatGauge, true}, {VWG_None, VWR_Gauge, true}, {VWG_None, VWR_RulerIn, true},
      {VWG_Cog, VWR_RulerIn, true},     {VWG_None, VWR_FlatGauge, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(int(C.Gear) * 100 + int(C.Rail) * 10 + int(C.Auto));
    W->EditLook([&](TVectorWheelLook& L) { L.GearStyle = C.Gear; });
    W->EditLook([&](TVectorWheelLook& L) { L.RailStyle = C.Rail; });
    W->SetVectorOptions(C.Auto ? OptionBit(vwAutoGearOutColor) : 0);
    W->SetRailColor(0x2A2E31);
    const uint32_t RailRule = W->AutoOutlineColor();
    Host->SetColor(TColor(Parent));
    Host->SetColor(TColor(Parent));  // unchanged: no second notification needed
    uint32_t Want = RailRule;
    if (C.Auto) {
      const uint32_t Against = C.Gear != VWG_None ? ContrastColor(W->Look().GearColor & 0xFFFFFFu, Parent, 100, 60)
                               : (C.Rail == VWR_FlatGauge || C.Rail == VWR_Gauge)
                                   ? ContrastColor(W->Look().CapColor, W->RailColor(), 60, 90)
                                   : ContrastColor(W->Look().CapColor, Parent, 60, 60);
      Want = (Against & 0xFFFFFFu) | 0xFF000000u;
    }
    EXPECT_EQ(W->AutoOutlineColor(), Want);
    Host->SetColor(TColor(0));
  }
}

// Every change of the knob's look repaints it and measures its reach again,
// whichever field it touches; so do the rail colours and the options.
TEST_F(WheelRig, EveryLookSetterRepaints) {
  struct Case {
    const char* Name;
    std::function<void(TVectorWheel*)> Change;
  } const Cases[] = {
      {"cap colour", [](TVectorWheel* K) { K->EditLook([](TVectorWheelLook& L) { L.CapColor = 0x102030; }); }},
      {"pointer", [](TVectorWheel* K) { K->EditLook([](TVectorWheelLook& L) { L.PointerStyle = VWP_LongLine; }); }},
      {"shadow", [](TVectorWheel* K) { K->EditLook([](TVectorWheelLook& L) { L.CapShadowSize = 0.9f; }); }},
      {"whole look", [](TVectorWheel* K) { K->SetLook(TVectorWheelLook()); }},
      {"wheel colour", [](TVectorWheel* K) { K->SetWheelColor(0x405060); }},
      {"rail colour", [](TVectorWheel* K) { K->SetRailColor(0x112233); }},
      {"rail ring colour", [](TVectorWheel* K) { K->SetRailRingColor(0x332211); }},
      {"vector options", [](TVectorWheel* K) { K->SetVectorOptions(OptionBit(vwFillRuler)); }},
  };
  for (const Case& C : Cases) {
    const uint32_t Before = W->PaintStamp();
    C.Change(W);
    EXPECT_NE(W->PaintStamp(), Before) << C.Name;
  }
  // The shadow's depth reaches the measured area at once.
  W->EditLook([](TVectorWheelLook& L) {
    L.CapShadowSize = 1.0f;
    L.CapStyle = VWC_SoftBump;
  });
  EXPECT_GT(W->OutsideRect().Bottom, W->Height());
  // A dent count out of range is held to 1..28.
  W->EditLook([](TVectorWheelLook& L) { L.DentCount = 99; });
  EXPECT_EQ(W->Look().DentCount, 28);
}

// With vwAutoRailColor the rail takes the parent's background, darkened by
// 8/256 of its luminance, and follows it when it changes.
TEST_F(WheelRig, TheRailColourFollowsTheParent) {
  W->SetVectorOptions(OptionBit(vwAutoRailColor));
  for (uint32_t Back : {0x403020u, 0xFFFFFFu, 0x000000u, 0x3B3731u}) {
    Host->SetColor(TColor(Back));
    const int32_t Y = 19595 * int32_t(Back & 0xFF) + 38470 * int32_t((Back >> 8) & 0xFF) +
                      7471 * int32_t((Back >> 16) & 0xFF);
    EXPECT_EQ(W->RailColor(), AddBrightness(Back, MulDivInt(Y, -8, 1 << 24))) << std::hex << Back;
  }
  // Without it the rail keeps its own colour.
  W->SetVectorOptions(0);
  W->SetRailColor(0x123456);
  Host->SetColor(TColor(0x654321));
  EXPECT_EQ(W->RailColor(), 0x123456u);
}
