// The knob painter against the geometry it is defined by: which pixels the
// value sector covers, colours at points the radii fix, mirror symmetry,
// layers that are one primitive call compared with that call, the measuring
// pass, the hit test and the even-size rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/base/QuickDispMetrics.h"
#include "controls/wheels/VectorWheelPaint.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kFullTurn = float(1.5 * kPi);

TDispMetrics Metrics(int32_t PPI) {
  TDispMetrics m;
  m.SetPPI(PPI);
  return m;
}

// An editor knob: flat gauge over the full circle, soft cap, no shadow
// unless a case asks for one.
TVectorWheelInputs Knob(int32_t Side, double Pos = 0) {
  TVectorWheelInputs w;
  w.Width = w.Height = Side;
  w.Max = 1000;
  w.RailStyle = VWR_FlatGauge;
  w.CapStyle = VWC_SoftBump;
  w.PointerStyle = VWP_None;
  w.StartAngle = w.EndAngle = kFullTurn;
  w.DentSize = 0.08f;
  w.CapShadowSize = 0;
  w.FillColor = 0x3010E0;  // distinct from every grey
  w.FillPressedColor = 0x20F040;
  w.CapColor = 0x4D4740;
  w.VectorOptions = OptionBit(vwPointerOnCap);
  w.SetRailColor(0x605850);
  w.DisplayPos = Pos;
  w.Value = int32_t(std::lround(Pos * w.Max));
  return w;
}

std::unique_ptr<TDIB> Paint(const TVectorWheelInputs& W, const TDispMetrics& M, int32_t Margin = 0) {
  auto d = std::make_unique<TDIB>(W.Width + 2 * Margin, W.Height + 2 * Margin, 32, true);
  d->FillRect(d->BoundsRect(), 0, 256);
  d->SetOrigin(Margin, Margin, DF_Renderer);
  PaintVectorWheel(*d, W, M, nullptr);
  d->SetOrigin(0, 0, DF_Renderer);
  return d;
}

uint32_t Px(const TDIB& D, int32_t X, int32_t Y) { return *D.PixelWord(X, Y); }
uint32_t PixelOf(uint32_t TColor) { return ColorToPixel(TColor | 0xFF000000u); }
uint32_t RailDarkOf(uint32_t Rail) {
  const int32_t y = 19595 * int32_t(Rail & 0xFF) + 38470 * int32_t((Rail >> 8) & 0xFF) + 7471 * int32_t((Rail >> 16) & 0xFF);
  return AddBrightness(Rail, MulDivInt(y, -80, 1 << 24));
}

int32_t MaxChannelDiff(uint32_t A, uint32_t B) {
  int32_t m = 0;
  for (int k = 0; k < 32; k += 8) m = std::max(m, std::abs(int32_t((A >> k) & 0xFF) - int32_t((B >> k) & 0xFF)));
  return m;
}

// The colour of a premultiplied pixel with its coverage taken out.
uint32_t Unpremultiplied(uint32_t P) {
  const uint32_t a = P >> 24;
  if (a == 0) return 0;
  uint32_t r = 0xFF000000u;
  for (int k = 0; k < 24; k += 8) r |= std::min<uint32_t>(255, (((P >> k) & 0xFF) * 255 + a / 2) / a) << k;
  return r;
}

// Largest channel difference between two surfaces (and between B mirrored).
int32_t MaxDiff(const TDIB& A, const TDIB& B, bool Mirror = false) {
  int32_t m = 0;
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x)
      m = std::max(m, MaxChannelDiff(Px(A, x, y), Px(B, Mirror ? B.Width() - 1 - x : x, y)));
  return m;
}

// The pixel at radius Radius and angle A (counter-clockwise, y up) from the
// knob's centre.
uint32_t At(const TDIB& D, const TVectorWheelInputs& W, double Radius, double A) {
  const double cx = W.Width / 2.0 - 0.5, cy = std::min(W.Width, W.Height) / 2.0 - 0.5;
  return Px(D, int32_t(std::lround(cx + Radius * std::cos(A))), int32_t(std::lround(cy - Radius * std::sin(A))));
}

// --- The value sector ------------------------------------------------------

enum TProbe : uint8_t { Rail, Fill, Back };

struct TSectorCase {
  const char* Name;
  bool FullCircle;
  uint32_t Options;
  double Pos;
  std::vector<std::pair<double, TProbe>> Probes;  // angle (radians), what lies there
};

TEST(WheelPaint, ValueSectorCoversWhatTheValueSays) {
  // A full circle starts and ends at the bottom (1.5 pi) and grows
  // clockwise: position 0.25 is at the left, 0.5 at the top, 0.75 at the right.
  const double p = kPi;
  const TSectorCase cases[] = {
      {"empty at min", true, 0, 0, {{p, Rail}, {0.5 * p, Rail}, {0, Rail}, {1.4 * p, Rail}, {1.6 * p, Rail}}},
      {"whole disc at max", true, 0, 1, {{p, Fill}, {0.5 * p, Fill}, {0, Fill}, {1.47 * p, Fill}, {1.53 * p, Fill}}},
      {"half: the left side", true, 0, 0.5, {{p, Fill}, {0.75 * p, Fill}, {1.25 * p, Fill}, {0, Rail}, {0.25 * p, Rail}, {1.75 * p, Rail}}},
      {"centred at the centre is empty", true, OptionBit(wwCentered), 0.5, {{p, Rail}, {0.45 * p, Rail}, {0.55 * p, Rail}, {0, Rail}}},
      {"centred below: top to left", true, OptionBit(wwCentered), 0.25, {{0.75 * p, Fill}, {0.25 * p, Rail}, {1.25 * p, Rail}}},
      {"centred above: top to right", true, OptionBit(wwCentered), 0.75, {{0.25 * p, Fill}, {0.75 * p, Rail}, {1.75 * p, Rail}}},
      {"right: from the value to the end", true, OptionBit(wwRight), 0.25, {{0.75 * p, Fill}, {0.25 * p, Fill}, {1.75 * p, Fill}, {1.25 * p, Rail}}},
      {"endless: a short arc about the pointer", true, OptionBit(wwEndless), 0.3,
       {{0.9 * p, Fill}, {0.9 * p + 0.17, Fill}, {0.9 * p - 0.17, Fill}, {0.9 * p + 0.35, Rail}, {0.9 * p - 0.35, Rail}, {-0.1 * p, Rail}}},
      {"endless near 1 reaches across the start", true, OptionBit(wwEndless), 0.999,
       {{1.5 * p + 0.17, Fill}, {1.5 * p - 0.17, Fill}, {1.5 * p + 0.35, Rail}, {p, Rail}}},
      {"endless at 0 likewise", true, OptionBit(wwEndless), 0, {{1.5 * p + 0.17, Fill}, {1.5 * p - 0.17, Fill}, {p, Rail}}},
      {"sweep with a gap: empty", false, 0, 0, {{p, Rail}, {0, Rail}, {1.5 * p, Back}}},
      {"sweep with a gap: full leaves the gap", false, 0, 1, {{p, Fill}, {0, Fill}, {0.5 * p, Fill}, {1.5 * p, Back}}},
      {"sweep with a gap: half", false, 0, 0.5, {{p, Fill}, {0.6 * p, Fill}, {0, Rail}, {0.4 * p, Rail}}},
  };
  const TDispMetrics m = Metrics(96);
  for (const TSectorCase& c : cases) {
    TVectorWheelInputs w = Knob(76, c.Pos);
    w.Options |= c.Options;
    if (!c.FullCircle) {
      w.StartAngle = TVectorWheelInputs().StartAngle;
      w.EndAngle = TVectorWheelInputs().EndAngle;
    }
    const auto d = Paint(w, m);
    // Between the cap's outline (radius 33.5) and the rail's edge (37).
    for (const auto& [a, what] : c.Probes) {
      const uint32_t got = At(*d, w, 35, a);
      const uint32_t want = what == Fill ? PixelOf(w.FillColor) : what == Rail ? PixelOf(w.RailColor) : 0;
      EXPECT_LE(MaxChannelDiff(got, want), 2) << c.Name << " at " << a / p << " pi: " << std::hex << got;
    }
  }
}

TEST(WheelPaint, EndlessKnobLooksTheSameOnEitherSideOfTheWrap) {
  const TDispMetrics m = Metrics(144);
  TVectorWheelInputs a = Knob(56, 0), b = Knob(56, 1), c = Knob(56, 0.9999);
  for (TVectorWheelInputs* w : {&a, &b, &c}) {
    w->Options |= OptionBit(wwEndless);
    w->PointerStyle = VWP_ShortLine;
  }
  const auto da = Paint(a, m), db = Paint(b, m), dc = Paint(c, m);
  EXPECT_LE(MaxDiff(*da, *db), 1);
  // A ten-thousandth of a turn moves no edge by more than a fraction of a pixel.
  EXPECT_LE(MaxDiff(*da, *dc), 24);
}

// --- Colours at fixed points -------------------------------------------------

TEST(WheelPaint, ColoursWhereTheRadiiPutThem) {
  for (int32_t ppi : {96, 144, 192}) {
    const TDispMetrics m = Metrics(ppi);
    const int32_t side = EvenSizeAfterScale(38, m.ScaleRound(38), m.ScaleRound(38)).X;
    SCOPED_TRACE("PPI " + std::to_string(ppi) + ", side " + std::to_string(side));
    const TVectorWheelInputs idle = Knob(side, 0), full = Knob(side, 1);
    const auto d0 = Paint(idle, m), d1 = Paint(full, m);
    const int32_t row = side / 2;  // the row just below the centre line
    // Outside the round knob: nothing.
    EXPECT_EQ(Px(*d0, 0, 0), 0u);
    EXPECT_EQ(Px(*d0, side - 1, side - 1), 0u);
    // The outermost column is the dark rim, nearly fully covered.
    const uint32_t rim = Px(*d0, side - 1, row);
    EXPECT_GE(rim >> 24, 0xF0u);
    EXPECT_LE(MaxChannelDiff(Unpremultiplied(rim), PixelOf(RailDarkOf(idle.RailColor))), 3);
    // Two pixels in: the rail at rest, the value colour at max.
    EXPECT_EQ(Px(*d0, side - 3, row), PixelOf(idle.RailColor));
    EXPECT_LE(MaxChannelDiff(Px(*d1, side - 3, row), PixelOf(full.FillColor)), 1);
    // The cap's middle is the cap's own shade, opaque.
    EXPECT_EQ(Px(*d0, side / 2, side / 2) >> 24, 0xFFu);
  }
}

TEST(WheelPaint, TheCapShadowIsFullyTransparentButMeasured) {
  // Its colour is 0: whatever its depth and the cap, no pixel changes, and
  // the knob's area still reaches as deep as the shadow would.
  const TDispMetrics m = Metrics(96);
  for (TVectorWheelCapStyle Cap : {VWC_SoftBump, VWC_None, VWC_Flat, VWC_Nothing}) {
    for (double Pos : {0.0, 0.5}) {
      TVectorWheelInputs w = Knob(76, Pos);
      w.CapStyle = Cap;
      const auto plain = Paint(w, m);
      for (float Depth : {0.2f, 0.4f, 1.0f}) {
        w.CapShadowSize = Depth;
        EXPECT_EQ(MaxDiff(*Paint(w, m), *plain), 0) << int(Cap) << " " << Depth;
      }
    }
  }
}

struct TFillColourCase {
  const char* Name;
  float FX;
  bool OnPause, IgnorePauses;
  bool Pressed;  // the pressed colour, else the plain fill colour
};

TEST(WheelPaint, HighlightTurnsTheFillToThePressedColourExceptOnADetent) {
  const TFillColourCase cases[] = {
      {"at rest", 0, false, false, false},
      {"highlighted", 1, false, false, true},
      {"highlighted on a detent", 1, true, false, false},
      {"highlighted on a detent this press passes", 1, true, true, true},
  };
  const TDispMetrics m = Metrics(96);
  for (const TFillColourCase& c : cases) {
    TVectorWheelInputs w = Knob(38, 1);
    w.FXLevel = c.FX;
    w.IgnorePauses = c.IgnorePauses;
    w.PauseStepStyle = VWPS_None;
    w.PauseValues = {c.OnPause ? 1000 : 500};
    const auto d = Paint(w, m);
    const uint32_t want = PixelOf(c.Pressed ? w.FillPressedColor : w.FillColor);
    EXPECT_LE(MaxChannelDiff(Px(*d, 35, 19), want), 1) << c.Name;
  }
  // Half way the colours mix; a handler may replace the result.
  TVectorWheelInputs w = Knob(38, 1);
  w.FXLevel = 0.5f;
  EXPECT_LE(MaxChannelDiff(Px(*Paint(w, m), 35, 19), PixelOf(LerpColor(w.FillPressedColor, w.FillColor, 128))), 1);
  w.OnAdjustParams = [](TParams_VectorWheel& P) { P.FillColor = 0xFF00FFFF; };
  EXPECT_LE(MaxChannelDiff(Px(*Paint(w, m), 35, 19), PixelOf(0x00FFFF)), 1);
}

// --- Symmetry -------------------------------------------------------------------

TEST(WheelPaint, KnobAtTheCentreIsMirrorSymmetric) {
  for (int32_t ppi : {96, 144, 192}) {
    const TDispMetrics m = Metrics(ppi);
    const int32_t side = EvenSizeAfterScale(38, m.ScaleRound(38), m.ScaleRound(38)).X;
    for (TVectorWheelPointerStyle p : {VWP_Dot, VWP_ShortLine}) {
      TVectorWheelInputs w = Knob(side, 0.5);
      w.Options |= OptionBit(wwCentered);
      w.PointerStyle = p;
      w.CapShadowSize = 0.2f;
      w.PauseValues = {250, 500, 750};
      w.PauseStepStyle = VWPS_Ruler;
      const auto d = Paint(w, m, side / 3);
      EXPECT_LE(MaxDiff(*d, *d, true), 2) << "PPI " << ppi << " pointer " << int(p);
    }
  }
}

TEST(WheelPaint, ValueFromTheStartMirrorsValueToTheEnd) {
  // Mirrored left-right, a knob at P filled from the start is the knob at
  // 1 - P filled to the end (wwRight), on the default sweep with its gap.
  const TDispMetrics m = Metrics(144);
  for (TVectorWheelRailStyle rail : {VWR_FlatGauge, VWR_Gauge}) {
    TVectorWheelInputs a = Knob(56, 0.3), b = Knob(56, 0.7);
    for (TVectorWheelInputs* w : {&a, &b}) {
      w->StartAngle = TVectorWheelInputs().StartAngle;
      w->EndAngle = TVectorWheelInputs().EndAngle;
      w->RailStyle = rail;
      w->PointerStyle = VWP_ShortLine;
    }
    b.Options |= OptionBit(wwRight);
    EXPECT_LE(MaxDiff(*Paint(a, m), *Paint(b, m), true), 3) << int(rail);
  }
}

// --- Layers that are one primitive ---------------------------------------------

// The worked 38-pixel knob at 96 PPI: centre (18.5, 18.5) for the primitives,
// rail radius 18, cap radius 16, outline width 1.4.
struct TPrimitiveCase {
  const char* Name;
  std::function<void(TVectorWheelInputs&)> Setup;
  std::function<void(TDIB&, const TVectorWheelInputs&)> Reference;
};

void RailDiscs(TDIB& D, const TVectorWheelInputs& W) {
  D.FillCircleAA(PixelOf(RailDarkOf(W.RailColor)), 18.5f, 18.5f, 18 + 0.5f - 0.70710678f, 19.5f, 1);
  D.FillCircleAA(PixelOf(W.RailColor), 18.5f, 18.5f, 0, 18.5f, 1);
}

void CapRings(TDIB& D, const TVectorWheelInputs& W) {
  D.FillCircleAA(PixelOf(W.AutoOutlineColor), 18.5f, 18.5f, 16 + 0.125f - 1.0f / 6 - 1 - 0.7f, 16 + 0.125f + 1.0f / 3, 1);
  D.FillCircleAA(0xFF000000, 18.5f, 18.5f, 16 + 0.5f - 1.5f, 16.5f, 0.5f);
}

TEST(WheelPaint, LayersMatchThePrimitivesTheyAreMadeOf) {
  const float rt = 16 + 0.125f - 1.0f / 6 - 1 - 0.7f;  // the pointer track
  const TPrimitiveCase cases[] = {
      {"flat gauge rail", [](TVectorWheelInputs& W) { W.CapStyle = VWC_Nothing; }, RailDiscs},
      {"outline ring and plain cap ring",
       [](TVectorWheelInputs& W) { W.CapStyle = VWC_None; },
       [](TDIB& D, const TVectorWheelInputs& W) {
         RailDiscs(D, W);
         CapRings(D, W);
       }},
      {"dot pointer at the bottom",
       [](TVectorWheelInputs& W) {
         W.CapStyle = VWC_None;
         W.PointerStyle = VWP_Dot;
       },
       [rt](TDIB& D, const TVectorWheelInputs& W) {
         RailDiscs(D, W);
         CapRings(D, W);
         D.FillCircleAA(PixelOf(W.FillColor), 18.5f, 18.5f + (0.975f * rt - 1.5f - 1), 0, 1.5f, 1);
       }},
      {"cap shadow absent",
       [](TVectorWheelInputs& W) {
         W.CapStyle = VWC_None;
         W.CapShadowSize = 0.4f;
       },
       [](TDIB& D, const TVectorWheelInputs& W) {
         RailDiscs(D, W);
         CapRings(D, W);
       }},
      {"outline ring alone for the gear outline cap",
       [](TVectorWheelInputs& W) { W.CapStyle = VWC_GearOutline; },
       [](TDIB& D, const TVectorWheelInputs& W) {
         RailDiscs(D, W);
         D.FillCircleAA(PixelOf(W.AutoOutlineColor), 18.5f, 18.5f, 16 + 0.125f - 1.0f / 6 - 1 - 0.7f,
                        16 + 0.125f + 1.0f / 3, 1);
       }},
      {"rim in the rail ring colour",
       [](TVectorWheelInputs& W) {
         W.CapStyle = VWC_Nothing;
         W.RailRingColor = 0x2080C0;
       },
       [](TDIB& D, const TVectorWheelInputs& W) {
         D.FillCircleAA(PixelOf(W.RailRingColor), 18.5f, 18.5f, 18 + 0.5f - 0.70710678f, 19.5f, 1);
         D.FillCircleAA(PixelOf(W.RailColor), 18.5f, 18.5f, 0, 18.5f, 1);
       }},
      {"partial sweep outlined one thin line wide",
       [](TVectorWheelInputs& W) {
         W.CapStyle = VWC_Nothing;
         W.StartAngle = float((1.5 - 1.0 / 7) * kPi);
         W.EndAngle = float((1.5 + 1.0 / 7) * kPi);
       },
       [](TDIB& D, const TVectorWheelInputs& W) {
         // The sector from the start clockwise over the top to the end, radius 18.
         IVectorRenderer* R = D.Renderer();
         ASSERT_NE(R, nullptr);
         const double a = W.StartAngle, b = W.EndAngle - 2 * kPi;
         R->ResetPath();
         R->MoveTo(19 + 18 * std::cos(a), 19 - 18 * std::sin(a));
         R->ArcTo(18, 18, 0, true, true, 19 + 18 * std::cos(b), 19 - 18 * std::sin(b));
         R->LineTo(19, 19);
         R->LineTo(19 + 18 * std::cos(a), 19 - 18 * std::sin(a));
         R->ClosePolygon();
         R->SetLineWidth(1);
         R->SetLineColor(RailDarkOf(W.RailColor) | 0xFF000000u);
         R->DrawPath(VR_Stroke);
         R->SetFillColor(W.RailColor | 0xFF000000u);
         R->DrawPath(VR_Fill);
       }},
      {"short line pointer at the bottom",
       [](TVectorWheelInputs& W) {
         W.CapStyle = VWC_None;
         W.PointerStyle = VWP_ShortLine;
       },
       [rt](TDIB& D, const TVectorWheelInputs& W) {
         RailDiscs(D, W);
         CapRings(D, W);
         const float wl = std::clamp(0.1f * rt, 0.8333f, 1.16667f);
         D.DrawLineAA(PixelOf(W.FillColor), 0, 18.5f, 18.5f + rt / 3, 18.5f, 18.5f + (rt - rt / 24), wl + 0.5f, 1);
       }},
  };
  const TDispMetrics m = Metrics(96);
  for (const TPrimitiveCase& c : cases) {
    TVectorWheelInputs w = Knob(38, 0);
    c.Setup(w);
    const auto got = Paint(w, m);
    TDIB want(38, 38, 32, true);
    want.FillRect(want.BoundsRect(), 0, 256);
    c.Reference(want, w);
    EXPECT_LE(MaxDiff(*got, want), 1) << c.Name;
  }
}

// Pause markers at 0 (bottom), 1/4 (left), 1/2 (top); the value on the middle one.
TEST(WheelPaint, PauseMarkersMatchTheirPrimitiveOutsideTheKnob) {
  struct TCase {
    TVectorWheelPauseStepStyle Style;
    std::function<void(TDIB&, uint32_t, double)> Mark;  // colour, angle
  } cases[] = {
      {VWPS_Dot,
       [](TDIB& D, uint32_t C, double A) {
         // 0.1 R = 1.9 wins over 2 LU = 1.5: radius 1.45 at 21 + 0.95 from the centre.
         const double r = 21 + 1.45 - 0.5;
         D.FillCircleAA(C, float(18.5 + r * std::cos(A)), float(18.5 - r * std::sin(A)), 0, 1.45f, 1);
       }},
      {VWPS_Ruler,
       [](TDIB& D, uint32_t C, double A) {
         // From 21.75 to 23.5, half-width 1.25 (the worked example).
         D.DrawLineAA(C, 0, float(18.5 + 21.75 * std::cos(A)), float(18.5 - 21.75 * std::sin(A)),
                      float(18.5 + 23.5 * std::cos(A)), float(18.5 - 23.5 * std::sin(A)), 1.25f, 1);
       }},
  };
  const TDispMetrics m = Metrics(96);
  for (const TCase& c : cases) {
    TVectorWheelInputs w = Knob(38, 0.5);
    w.RailStyle = VWR_None;
    w.CapStyle = VWC_Nothing;
    w.PauseStepStyle = c.Style;
    w.PauseValues = {0, 250, 500};
    const int32_t margin = 8;
    const auto got = Paint(w, m, margin);
    TDIB want(38 + 2 * margin, 38 + 2 * margin, 32, true);
    want.FillRect(want.BoundsRect(), 0, 256);
    want.SetOrigin(margin, margin);
    const uint32_t dark = PixelOf(RailDarkOf(w.RailColor));
    c.Mark(want, dark, 1.5 * kPi);
    c.Mark(want, dark, kPi);
    c.Mark(want, PixelOf(w.FillColor), 0.5 * kPi);
    want.SetOrigin(0, 0);
    EXPECT_LE(MaxDiff(*got, want), 1) << int(c.Style);
  }
}

// --- Pause marker state ----------------------------------------------------------

TEST(WheelPaint, MarkerState) {
  struct TCase {
    TVectorWheelPauseStepStyle Style;
    bool Pauses, Ignore;
    int32_t State;
  } cases[] = {
      {VWPS_Dot, false, false, 0}, {VWPS_InRuler, true, false, 0}, {VWPS_None, true, false, 0},
      {VWPS_Dot, true, true, 1},   {VWPS_Ruler, true, false, 2},   {VWPS_Arc, true, false, 2},
  };
  for (const TCase& c : cases) {
    TVectorWheelInputs w;
    w.PauseStepStyle = c.Style;
    if (c.Pauses) w.PauseValues = {100};
    w.IgnorePauses = c.Ignore;
    EXPECT_EQ(PauseMarkerState(w), c.State) << int(c.Style) << c.Pauses << c.Ignore;
  }
}

TEST(WheelPaint, RulerMarkersHideWhileAPressPassesThePauses) {
  const TDispMetrics m = Metrics(96);
  TVectorWheelInputs plain = Knob(38, 0.6);
  TVectorWheelInputs marked = plain;
  marked.PauseStepStyle = VWPS_Ruler;
  marked.PauseValues = {500};
  TVectorWheelInputs passing = marked;
  passing.Pressed = passing.IgnorePauses = true;
  const auto dp = Paint(plain, m, 8), dm = Paint(marked, m, 8), dh = Paint(passing, m, 8);
  EXPECT_EQ(MaxDiff(*dp, *dh), 0);
  // Shown: the tick above the top holds the dark rail shade (R + 2 LW + ~1.6).
  const uint32_t tick = Px(*dm, 8 + 19, 8 + 18 - 21 - 1);
  EXPECT_LE(MaxChannelDiff(Unpremultiplied(tick), PixelOf(RailDarkOf(marked.RailColor))), 3);
  EXPECT_GT(tick >> 24, 0x80u);
  // Kept in the outside rectangle all the same, so they reappear inside it.
  EXPECT_EQ(VectorWheelOutsideRect(passing, m), VectorWheelOutsideRect(marked, m));
}

TEST(WheelPaint, RulerTickOfTheDetentTheValueRestsOnIsLit) {
  // The phase knob: ruler rail, detents on the big ticks, marked in the ruler.
  const TDispMetrics m = Metrics(144);
  TVectorWheelInputs w = Knob(56, 0.25);
  w.RailStyle = VWR_RulerIn;
  w.PauseStepStyle = VWPS_InRuler;
  w.GearSize = 0.75f;
  w.Options |= OptionBit(wwEndless);
  w.Max = 999;  // range 1000 with the wrap
  w.Value = 250;
  w.RulerTicks = BuildRulerSteps(4, 4, 0);
  w.PauseValues = {0, 250, 500, 750};
  const TDispMetrics& mm = m;
  auto lit = [&](const TVectorWheelInputs& W, double A) {
    const auto d = Paint(W, mm);
    return MaxChannelDiff(Unpremultiplied(At(*d, W, 26, A)), PixelOf(W.FillColor)) <= 3;
  };
  EXPECT_TRUE(lit(w, kPi));         // the value's tick, at the left
  EXPECT_FALSE(lit(w, 0.5 * kPi));  // another big tick
  TVectorWheelInputs passing = w;
  passing.IgnorePauses = true;
  EXPECT_FALSE(lit(passing, kPi));
  TVectorWheelInputs between = w;
  between.Value = 260;
  EXPECT_FALSE(lit(between, kPi));
}

// --- Measuring pass ------------------------------------------------------------

TEST(WheelPaint, MeasuringPassDrawsNothing) {
  const TDispMetrics m = Metrics(96);
  TVectorWheelInputs w = Knob(38, 0.4);
  w.PointerStyle = VWP_Dot;
  w.PauseValues = {100, 600};
  TDIB d(38, 38, 32, true);
  d.FillRect(d.BoundsRect(), 0x12345678, 256);
  TRect outside = Rect(0, 0, 38, 38);
  PaintVectorWheel(d, w, m, &outside);
  for (int32_t y = 0; y < 38; ++y)
    for (int32_t x = 0; x < 38; ++x) ASSERT_EQ(Px(d, x, y), 0x12345678u);
}

TEST(WheelPaint, OutsideRectHoldsEverythingTheKnobPaints) {
  struct TCase {
    const char* Name;
    std::function<void(TVectorWheelInputs&)> Setup;
    bool Grows;
  } cases[] = {
      {"no pauses", [](TVectorWheelInputs&) {}, false},
      {"dot markers", [](TVectorWheelInputs& W) { W.PauseStepStyle = VWPS_Dot; }, true},
      {"arc markers", [](TVectorWheelInputs& W) { W.PauseStepStyle = VWPS_Arc; }, true},
      {"arrow markers", [](TVectorWheelInputs& W) { W.PauseStepStyle = VWPS_Arrow; }, true},
      {"ruler markers", [](TVectorWheelInputs& W) { W.PauseStepStyle = VWPS_Ruler; }, true},
      {"deep cap shadow", [](TVectorWheelInputs& W) { W.CapShadowSize = 1.0f; W.RailStyle = VWR_None; }, true},
  };
  for (int32_t ppi : {96, 192}) {
    const TDispMetrics m = Metrics(ppi);
    const int32_t side = m.ScaleRound(38);
    for (const TCase& c : cases) {
      TVectorWheelInputs w = Knob(side, 0.5);
      w.PointerStyle = VWP_Dot;
      if (std::string(c.Name) != "no pauses" && std::string(c.Name) != "deep cap shadow")
        w.PauseValues = {0, 125, 250, 375, 500, 625, 750, 875};
      c.Setup(w);
      const TRect o = VectorWheelOutsideRect(w, m);
      SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(ppi));
      EXPECT_EQ(o != Rect(0, 0, side, side), c.Grows);
      const int32_t margin = side;
      const auto d = Paint(w, m, margin);
      for (int32_t y = 0; y < d->Height(); ++y)
        for (int32_t x = 0; x < d->Width(); ++x) {
          const bool inside = x - margin >= o.Left && x - margin < o.Right && y - margin >= o.Top && y - margin < o.Bottom;
          if (!inside) {
            ASSERT_EQ(Px(*d, x, y), 0u) << x - margin << "," << y - margin;
          }
        }
    }
  }
}

TEST(WheelPaint, OutsideRectGrowsEvenlyForMarkersAndDownForTheShadow) {
  const TDispMetrics m = Metrics(96);
  TVectorWheelInputs w = Knob(38, 0.5);
  w.PauseStepStyle = VWPS_Ruler;
  w.PauseValues = {0, 250, 500, 750};
  const TRect o = VectorWheelOutsideRect(w, m);
  // The ruler marks reach 23.5 + 1.25 from the centre at 18.5.
  EXPECT_LT(o.Left, -3);
  EXPECT_EQ(o.Top, o.Left);
  EXPECT_EQ(o.Right - 38, -o.Left);
  EXPECT_EQ(o.Bottom - 38, -o.Left);
  // A shadow as deep as the cap: 19 + 2 * (16 - 1) = 49.
  TVectorWheelInputs s = Knob(38, 0.5);
  s.CapShadowSize = 1.0f;
  EXPECT_EQ(VectorWheelOutsideRect(s, m), Rect(0, 0, 38, 49));
}

// --- Shape of the control --------------------------------------------------------

TEST(WheelPaint, TallKnobSitsAtTheTopAndWideKnobInTheMiddle) {
  const TDispMetrics m = Metrics(96);
  const auto square = Paint(Knob(38, 0.3), m);
  TVectorWheelInputs tall = Knob(38, 0.3), wide = Knob(38, 0.3);
  tall.Height = 76;
  wide.Width = 76;
  const auto dt = Paint(tall, m), dw = Paint(wide, m);
  int32_t worst = 0;
  for (int32_t y = 0; y < 38; ++y)
    for (int32_t x = 0; x < 38; ++x) {
      worst = std::max(worst, MaxChannelDiff(Px(*dt, x, y), Px(*square, x, y)));
      worst = std::max(worst, MaxChannelDiff(Px(*dw, x + 19, y), Px(*square, x, y)));
    }
  EXPECT_LE(worst, 1);
  for (int32_t y = 38; y < 76; ++y)
    for (int32_t x = 0; x < 38; ++x) ASSERT_EQ(Px(*dt, x, y), 0u);
}

TEST(WheelPaint, PrimitiveLayersStillDrawWithoutARenderer) {
  const TVectorRendererOps saved = VectorRendererOps();
  BindVectorRenderer(TVectorRendererOps{});
  const TDispMetrics m = Metrics(96);
  const TVectorWheelInputs w = Knob(38, 1);
  const auto d = Paint(w, m);
  BindVectorRenderer(saved);
  // The rail disc is a primitive; the value sector needs the renderer.
  EXPECT_EQ(Px(*d, 35, 19), PixelOf(w.RailColor));
}

// --- Hit test and size -------------------------------------------------------------

TEST(WheelPaint, PreciseHitTest) {
  struct TCase {
    int32_t W, H, HotX, HotY, X, Y;
    bool Hit;
  } cases[] = {
      // 38 x 38 flat gauge: centre 18.5, rail edge 19 from it; a hit up to 20.
      {38, 38, 0, 0, 18, 18, true},
      {38, 38, 0, 0, 37, 18, true},
      {38, 38, 0, 0, 38, 18, true},   // one pixel outside the rail
      {38, 38, 0, 0, 39, 18, false},  // two
      {38, 38, 0, 0, -1, 18, true},
      {38, 38, 0, 0, -2, 18, false},
      {38, 38, 0, 0, 18, 39, false},
      {38, 38, 0, 0, 33, 33, false},  // the square's corner is outside the circle
      {38, 38, 4, 0, 42, 18, true},   // HotSideX widens the zone left and right
      {38, 38, 4, 0, -5, 18, true},
      {38, 38, 4, 0, 43, 18, false},
      {38, 38, 4, 0, 18, 39, false},  // but not up and down
      {38, 38, 4, 8, 18, 46, true},
      {38, 38, 4, 8, 18, 47, false},
      {38, 76, 0, 0, 18, 50, false},  // a tall knob is hit at the top only
      {38, 76, 0, 0, 18, 30, true},
  };
  const TDispMetrics m = Metrics(96);
  for (const TCase& c : cases) {
    TVectorWheelInputs w = Knob(c.W, 0);
    w.Height = c.H;
    w.HotSideX = c.HotX;
    w.HotSideY = c.HotY;
    EXPECT_EQ(VectorWheelHit(w, m, c.X, c.Y), c.Hit) << c.W << "x" << c.H << " hot " << c.HotX << "," << c.HotY
                                                     << " at " << c.X << "," << c.Y;
  }
}

TEST(WheelPaint, EvenSizeRuleOnScaleChanges) {
  struct TCase {
    int32_t Old, W, H, WantW, WantH;
  } cases[] = {
      {38, 47, 47, 46, 46},  // 38 at 125 %: an odd width loses its extra pixel
      {38, 57, 57, 56, 56},  // at 150 %
      {38, 76, 76, 76, 76},  // even stays
      {38, 57, 115, 56, 114},
      {29, 36, 36, 37, 37},  // an odd knob stays odd
      {29, 43, 43, 43, 43},
  };
  for (const TCase& c : cases) {
    const TPoint p = EvenSizeAfterScale(c.Old, c.W, c.H);
    EXPECT_EQ(p.X, c.WantW) << c.Old << " -> " << c.W;
    EXPECT_EQ(p.Y, c.WantH) << c.Old << " -> " << c.W;
  }
}

TEST(WheelPaint, RulerSteps) {
  const std::vector<TRulerStep> t = BuildRulerSteps(4, 4, 0);
  ASSERT_EQ(t.size(), 17u);
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_FLOAT_EQ(t[i].Position, float(i) / 16);
    EXPECT_EQ(t[i].Size, i % 4 == 0 ? -1.0f : 1.0f) << i;
  }
  EXPECT_TRUE(BuildRulerSteps(0, 0, 0).empty());
  // Shape 1 grows the ticks along the sweep.
  const std::vector<TRulerStep> g = BuildRulerSteps(0, 2, 1);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_FLOAT_EQ(g[0].Size, 0.1f);
  EXPECT_FLOAT_EQ(g[2].Size, 1.0f);
}

// Large but legal counts neither overflow nor allocate without bound: the
// tick count is held to what a rim can show, small ticks merged first, and
// the big ticks keep their places while they fit.
TEST(WheelPaint, RulerStepsAreHeldToWhatCanBeDrawn) {
  struct Case {
    int32_t Big, Small;
    size_t Ticks;
    int32_t BigEvery;  // big ticks every this many ticks, 0: none
  } const Cases[] = {
      {65536, 65536, kMaxRulerTicks + 1u, 1},         // 2^32: overflowed 32 bits
      {INT32_MAX, INT32_MAX, kMaxRulerTicks + 1u, 1},
      {8, INT32_MAX, kMaxRulerTicks + 1u, kMaxRulerTicks / 8},
      {0, INT32_MAX, kMaxRulerTicks + 1u, 0},
      {64, 64, kMaxRulerTicks + 1u, 64},             // exactly at the limit
      {3, 2000, 3 * 1365 + 1u, 1365},
  };
  for (const Case& c : Cases) {
    const std::vector<TRulerStep> t = BuildRulerSteps(c.Big, c.Small, 0);
    ASSERT_EQ(t.size(), c.Ticks) << c.Big << " x " << c.Small;
    EXPECT_FLOAT_EQ(t.back().Position, 1.0f);
    for (size_t i = 0; i < t.size(); ++i) {
      const bool Big = c.BigEvery && i % size_t(c.BigEvery) == 0;
      ASSERT_EQ(t[i].Size, Big ? -1.0f : 1.0f) << c.Big << " x " << c.Small << " tick " << i;
    }
  }
}

}  // namespace
}  // namespace kp

namespace kp {
namespace {

// The cap's gradient tables come from a small cache of recent shades: a
// knob painted again after others, with other colours and after enough of
// them to push its shades out, looks exactly as it did.
TEST(WheelPaint, CachedShadesPaintAsFreshOnes) {
  const TDispMetrics m = Metrics(96);
  TVectorWheelInputs a = Knob(38, 0.3);
  a.CapColor = 0x4D4740;
  const auto first = Paint(a, m);
  for (uint32_t c = 0; c < 12; ++c) {
    TVectorWheelInputs b = Knob(38, 0.3);
    b.CapColor = 0x203040 + c * 0x050301;
    b.RailStyle = c % 2 ? VWR_Gauge : VWR_FlatGauge;
    const auto other = Paint(b, m);
    EXPECT_GT(MaxDiff(*other, *first), 0) << "another colour looks different";
    EXPECT_EQ(MaxDiff(*Paint(a, m), *first), 0) << c;
  }
}

}  // namespace
}  // namespace kp
