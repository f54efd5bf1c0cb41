// The surface operations built on the renderer (checked through a renderer
// that records its calls) and the gradient-table runs with their curves.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/surface/DIBmp.h"
#include "base/KPMath.h"
#include "graphics/draw/DrawGradientRuns_p.h"
#include "frames_recorder.h"

namespace kp {
namespace {

using kp::test::TRecordingRenderer;

// Checks which renderer calls the surface operations make, what the gradient tables contain and,
// in one test, the pixels of the real renderer. The fixture saves the global renderer binding,
// installs the recorder, and only then creates a surface and asks for its renderer, because the
// recorder is looked up as the last one made. It clears the log so that set-up calls don't count.
// Teardown destroys the surface before it puts the old binding back.
class PrimsVector : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = VectorRendererOps();
    kp::test::BindRecorder();
    Dib = std::make_unique<TDIB>(40, 30, 32, true);
    // A non-zero origin makes it visible whether an operation adds the origin to its coordinates.
    Dib->MoveOrigin(5, 7);
    ASSERT_NE(Dib->Renderer(), nullptr);
    Rec = TRecordingRenderer::Last();
    Rec->Clear();
  }
  void TearDown() override {
    Dib.reset();
    BindVectorRenderer(Saved);
  }
  TVectorRendererOps Saved;
  std::unique_ptr<TDIB> Dib;
  TRecordingRenderer* Rec = nullptr;
};

TEST_F(PrimsVector, TransformAndRotateAboutAPoint) {
  Dib->TransformAbout(10, 20, 2, 3, 1, -1);
  Dib->RotateAbout(1, 2, 0.5, 0, 4);
  ASSERT_EQ(Rec->Names(), "Translate Scale Translate Translate Rotate Translate");
  // The pivot is moved to zero and back with the origin (5, 7) added: (10, 20) becomes -15, -27,
  // and the way back adds the shift (1, -1), giving 16, 26.
  const std::vector<std::vector<double>> want = {{-15, -27}, {2, 3}, {16, 26}, {-6, -9}, {0.5}, {6, 13}};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(Rec->Calls[i].Args, want[i]) << i;
}

TEST_F(PrimsVector, DiscWithRing) {
  Dib->FillDiscWithRing(10, 12, 6, 2);
  ASSERT_EQ(Rec->Names(), "ResetPath AddEllipse AddEllipse DrawPath ResetPath AddEllipse DrawPath");
  EXPECT_EQ(Rec->Calls[1].Args, (std::vector<double>{10, 12, 8, 8, 1}));
  // The hole is smaller than the disc by the square root of one half, so ring and disc overlap and
  // no seam shows between them.
  EXPECT_NEAR(Rec->Calls[2].Args[2], 6 - 0.70710678, 1e-12);
  EXPECT_EQ(Rec->Calls[2].Args[4], 0);
  EXPECT_EQ(Rec->Calls[3].Args[0], 3);
  EXPECT_EQ(Rec->Calls[5].Args, (std::vector<double>{10, 12, 6, 6, 1}));
  EXPECT_EQ(Rec->Calls[6].Args[0], 0);
}

// An entry is four 16-bit values, one per colour byte from the lowest up, each scaled by 128.
int16_t Entry(const TRecordingRenderer& R, int Table, int I, int K) { return R.Tables[Table][4 * I + K]; }

TEST_F(PrimsVector, LinearGradientTable) {
  Dib->SetGradient(0x00000000u, 0xFF8040FFu, 0, 0, 1);
  for (int i : {0, 1, 128, 255}) {
    EXPECT_EQ(Entry(*Rec, 1, i, 0), Round(255.0 * 128 * i / 255)) << i;
    EXPECT_EQ(Entry(*Rec, 1, i, 1), Round(64.0 * 128 * i / 255)) << i;
    EXPECT_EQ(Entry(*Rec, 1, i, 3), Round(255.0 * 128 * i / 255)) << i;
  }
  EXPECT_EQ(Entry(*Rec, 0, 255, 0), 0);  // the other table is untouched
}

// The numbers are offsets to the base colour: 128 + 60 = 188 and 128 - 8 = 120. The step table
// holds 64 up to entry 100 and ends at 64 + 40 = 104. The three-colour table holds the middle
// colour twice, at 127 and 128, where its two runs meet.
TEST_F(PrimsVector, ShadeStepAndThreeColourTables) {
  Dib->SetGradientShade(0x80808080u, 0, 60, -8, 0, 0);
  EXPECT_EQ(Entry(*Rec, 0, 0, 0), 188 * 128);
  EXPECT_EQ(Entry(*Rec, 0, 255, 2), 120 * 128);
  EXPECT_EQ(Entry(*Rec, 0, 255, 3), 128 * 128);  // opacity unchanged

  Dib->SetGradientStep(0x00404040u, 100, 0, 40, 0, 1);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(Entry(*Rec, 1, i, 0), 64 * 128) << i;
  EXPECT_EQ(Entry(*Rec, 1, 255, 0), 104 * 128);

  Dib->SetGradient3(0x00000000u, 0x00000064u, 0x000000C8u, 128, 0, 0, 0, 0);
  EXPECT_EQ(Entry(*Rec, 0, 0, 0), 0);
  EXPECT_EQ(Entry(*Rec, 0, 127, 0), 100 * 128);
  EXPECT_EQ(Entry(*Rec, 0, 128, 0), 100 * 128);
  EXPECT_EQ(Entry(*Rec, 0, 255, 0), 200 * 128);
}

// Entry 51 of 256 is t = 51 / 255 = 0.2, and entry 204 is 0.8. Without flags a curve of 0.5 mixes
// in the cube, giving 0.104 for 0.2; a negative curve does the same from the far end.
TEST(PrimsGradientRuns, Curves) {
  struct Case {
    double Curve;
    uint32_t Flags;
    int I;
    double T;  // expected t at entry I of a 256-entry run
  } cases[] = {
      {0, 0, 51, 0.2},
      {0.5, 0, 51, 0.2 + 0.5 * (0.008 - 0.2)},
      {-0.5, 0, 51, 1 - (0.8 + 0.5 * (0.512 - 0.8))},
      {1, 2, 51, (1 - std::exp(0.8)) / (1 - std::exp(4.0))},
      {-1, 2, 204, (1 - std::exp(-3.2)) / (1 - std::exp(-4.0))},
      {0, 1, 51, std::pow(0.2 * (0.2 - 2), 2)},
      {0, 1, 255, 1},
  };
  for (const auto& c : cases) {
    int16_t e[256 * 4];
    FillGradientRun(e, 256, 0, 0x000000FFu, c.Curve, c.Flags);
    EXPECT_EQ(e[4 * c.I], Round(c.T * 255 * 128)) << c.Curve << " flags " << c.Flags;
    EXPECT_EQ(e[4 * c.I + 1], 0);
  }
  // A single entry has no span to divide by.
  int16_t one[4] = {1, 1, 1, 1};
  FillGradientRun(one, 1, 0x00000010u, 0x000000FFu, 0, 0);  // a single entry takes the start
  EXPECT_EQ(one[0], 16 * 128);
  // Passes by returning without a write through the null pointer.
  FillGradientRun(nullptr, 256, 0, 0, 0, 0);
}

TEST(PrimsVectorReal, DiscWithRingPaintsRingAndDisc) {
  const TVectorRendererOps saved = VectorRendererOps();
  kp::test::BindRealRenderer();
  {
    TDIB d(40, 40, 32, true);
    d.FillRect(Rect(0, 0, 40, 40), 0, 256);
    IVectorRenderer* r = d.Renderer();
    ASSERT_NE(r, nullptr);
    r->SetLineColor(0xFF0000FFu);  // red, in the renderer's byte order
    r->SetFillColor(0xFF00FF00u);  // green
    d.FillDiscWithRing(20, 20, 10, 3);
    EXPECT_EQ(*d.PixelWord(20, 20), 0xFF00FF00u);
    EXPECT_EQ(*d.PixelWord(20, 8), 0xFFFF0000u);  // ring at radius 11.5, as a pixel word
    EXPECT_EQ(*d.PixelWord(2, 2), 0u);
  }
  BindVectorRenderer(saved);
}

}  // namespace
}  // namespace kp
