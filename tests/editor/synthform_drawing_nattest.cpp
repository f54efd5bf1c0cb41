// What the editor draws from the plugin's state, checked at pixels the
// layout fixes, with the real fonts: the tension previews over their knobs,
// the beat bands of the meter graph, the readout's place and colour; and
// the editor form passing key notifications to the focused control first.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/base/QuickPaintRoot.h"
#include "framework/Messages.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"
#include "tests/editor/RealFontEditor.h"

using namespace kp;

namespace {

struct Drawing : test::RealFontEditor {
  // C painted alone into a surface of its size, over Under.
  static std::unique_ptr<TDIB> Paint(TControl* C, uint32_t Under = 0xFF000000u) {
    auto D = std::make_unique<TDIB>(C->Width(), C->Height(), 32, true);
    D->FillRect(Rect(0, 0, C->Width(), C->Height()), Under, 256);
    PaintToDIB(C, *D, 0, 0);
    return D;
  }
  static uint32_t Rgb(const TDIB& D, int X, int Y) { return *D.PixelWord(X, Y) & 0xFFFFFF; }
  // Every record of the history at value 0 for every trace, at Position.
  void FillHistory(int32_t (*Position)(int32_t X)) {
    const int32_t N = P->HistoryLength, W = F->MeterVisual->Width();
    P->HistoryPos = 0;
    const int32_t s0 = (0 - W - 2 + 2 * N) % N;  // the record drawn at x = -2
    for (int32_t i = 0; i < N; ++i) {
      THMinMax& e = P->History[(s0 + i) % N];
      for (int t = 0; t < kMeterSeries; ++t) e.Min[t] = e.Max[t] = 0;
      e.Position = Position(i - 2);
    }
  }
};

// The preview's curve over the tension knob runs from the bottom-left to
// the top-right of its box: straight at tension 0, bent toward the top-left
// at +128 and toward the bottom-right at -128. On a 38 x 38 preview the box
// is (11.4, 11.4)-(26.6, 26.6); the curve's middle lies at the box centre
// (19, 19), at (15.2, 15.2) or at (22.8, 22.8).
TEST_F(Drawing, TheTensionPreviewsFollowTheirKnobs) {
  struct Case {
    int32_t Tension;
    int LitAt;  // where the curve's middle is, on the diagonal
  } cases[] = {{0, 19}, {128, 15}, {-128, 22}};
  const auto light = [](uint32_t P) { return (P & 0xFF) + ((P >> 8) & 0xFF) + (P >> 16); };
  for (TQuickPaintBox* Vis : {F->PeakLogVis, F->LFOLogVis}) {
    auto* Knob = static_cast<TCustomWheel*>(F->ParamControls[Vis->Tag]);
    ASSERT_EQ(Vis->Width(), 38);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Tension);
      Knob->SetValueWrapped(c.Tension, false, false);
      ASSERT_NEAR(Knob->DisplayPos(), (c.Tension + 128) / 256.0, 1e-9);
      auto D = Paint(Vis);
      // The brightest of the three candidate points (the most light in the
      // 3 x 3 pixels around each) is the curve's.
      const auto around = [&](int X, int Y) {
        uint32_t m = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) m = std::max(m, light(Rgb(*D, X + dx, Y + dy)));
        return m;
      };
      int best = -1;
      uint32_t most = 0;
      for (int p : {15, 19, 22})
        if (around(p, p) > most) most = around(p, p), best = p;
      EXPECT_EQ(best, c.LitAt);
      EXPECT_GT(most, 450u) << "the curve in the label colour (185, 191, 195: 571 in all)";
      for (int p : {15, 19, 22})
        if (p != best) EXPECT_LT(around(p, p), 150u) << p;
      // Its ends: the box's bottom-left and top-right corners.
      EXPECT_GT(light(Rgb(*D, 11, 26)), 250u);
      EXPECT_GT(light(Rgb(*D, 26, 11)), 250u);
      EXPECT_EQ(Rgb(*D, 3, 3), 0u) << "nothing outside the box: the preview is transparent";
    }
  }
}

// Every other beat darkens its columns faintly (black at 12 of 256) under
// the traces; the even beats keep the bare background.
TEST_F(Drawing, OddBeatsShowAsFaintBands) {
  P->PPQ = 96;
  // Ten columns per beat, beat 100 starting at x = 0.
  FillHistory([](int32_t X) { return ((X + 1000) / 10) * 96 + 5; });
  auto D = Paint(F->MeterVisual);
  const uint32_t Back = 0x424E50;
  for (int x = 0; x < 200; ++x) {
    SCOPED_TRACE(x);
    const bool odd = ((x + 1000) / 10) % 2 == 1;
    const uint32_t p = Rgb(*D, x, 5);  // above the grid, away from the traces at the bottom
    if (!odd) {
      EXPECT_EQ(p, Back);
      continue;
    }
    for (int shift : {0, 8, 16}) {
      const int have = int((p >> shift) & 0xFF), back = int((Back >> shift) & 0xFF);
      EXPECT_LT(have, back);
      EXPECT_GE(have, back - back * 12 / 256 - 1) << "faint: 12 of 256";
    }
  }
}

// The readout: the sum level with three decimals, right and bottom aligned
// in (0, 0, W - 8, H), in the grid colour 32 darker (RGB 27, 39, 41).
TEST_F(Drawing, TheReadoutSitsBottomRightInADarkerGridColour) {
  FillHistory([](int32_t) { return INT32_MAX; });  // no traces, no bands
  P->SumLevel = 0.527f;
  auto D = Paint(F->MeterVisual);
  const int W = F->MeterVisual->Width(), Hh = F->MeterVisual->Height();
  const uint32_t Back = 0x424E50, Grid = 0x3B4749, Text = 0x1B2729;
  int left = W, right = -1, top = Hh, bottom = -1;
  uint32_t darkest = 0xFFFFFF;
  int darkestSum = 3 * 255;
  for (int y = 0; y < Hh; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t p = Rgb(*D, x, y);
      if (p == Back || p == Grid) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      const int sum = int(p & 0xFF) + int((p >> 8) & 0xFF) + int(p >> 16);
      if (sum < darkestSum) darkestSum = sum, darkest = p;
    }
  ASSERT_GE(right, 0) << "no readout drawn";
  EXPECT_EQ(darkest, Text) << std::hex << darkest;
  EXPECT_LT(right, W - 8) << "just inside the right edge, 8 pixels in";
  EXPECT_GE(right, W - 8 - 3);
  EXPECT_GE(bottom, Hh - 8) << "at the bottom";
  EXPECT_GT(top, Hh / 3) << "a number low in the graph, not a line across it";
  EXPECT_GT(left, W / 2) << "on the right";
  EXPECT_GT(right - left, 3 * (bottom - top) / 2) << "five characters wide";
}

// A control of ours with a window, answering key notifications as told.
struct KeyProbe : TWinControl {
  explicit KeyProbe(TWinControl* Parent) : TWinControl(nullptr) {
    SetParent(Parent);
    SetBounds(0, 0, 10, 10);
  }
  std::vector<uint32_t> Got;
  intptr Answer = 0;
  void WndProc(TMessage& M) override {
    if (M.Msg >= CN_KEYFIRST && M.Msg <= CN_KEYLAST) {
      Got.push_back(M.Msg);
      M.Result = Answer;
      return;
    }
    TWinControl::WndProc(M);
  }
};

// The form hands the ten key notifications to the control that has the
// focus first; an answer other than 0 is the form's answer. With the focus
// on the form itself nothing is passed on.
TEST_F(Drawing, TheFormPassesKeyNotificationsToTheFocusedControlFirst) {
  KeyProbe Probe(F);
  Probe.HandleNeeded();
  sys::SetFocus(Probe.Handle());
  ASSERT_EQ(sys::GetFocus(), Probe.Handle());
  Probe.Answer = 7;
  for (uint32_t Msg = CN_KEYFIRST; Msg <= CN_KEYLAST; ++Msg) EXPECT_EQ(F->Perform(Msg, 'Q', 0), 7) << Msg;
  EXPECT_EQ(Probe.Got.size(), 10u);
  EXPECT_EQ(F->Perform(CN_KEYLAST + 1, 'Q', 0), 0) << "no key notification: not passed on";
  EXPECT_EQ(Probe.Got.size(), 10u);
  // Unanswered, the form's own handling decides (no shortcut for Q: 0).
  Probe.Answer = 0;
  EXPECT_EQ(F->Perform(CN_KEYDOWN, 'Q', 0), 0);
  EXPECT_EQ(Probe.Got.size(), 11u);
  // Focus on the form: nothing goes to the probe.
  F->HandleNeeded();
  sys::SetFocus(F->Handle());
  F->Perform(CN_KEYDOWN, 'Q', 0);
  EXPECT_EQ(Probe.Got.size(), 11u);
  Probe.SetParent(nullptr);
}

}  // namespace
