// The engine reads its editor's sizes and meter scale as plain values. The
// headless stand-in must hand out exactly what the toolkit's display metrics
// give the real editor at every display scale, or the history layout and the
// size answer of the engine's tests would differ from the shipped plugin's.
#include <gtest/gtest.h>

#include "FakeHost.h"
#include "controls/base/QuickDispMetrics.h"
#include "engine/HeadlessEditor.h"

using namespace kp::test;

// A fresh instance on a fake host for every test.
class EditorScale : public ::testing::Test, public PlugFixture {};

TEST_F(EditorScale, HeadlessSizesAndMeterScaleMatchTheToolkitMetrics) {
  for (int32_t ppi : {96, 120, 144, 168, 192, 240, 288, 384}) {
    TDispMetrics m;
    m.SetPPI(ppi);
    THeadlessEditor ed;
    ed.SetScale(m.Scale);
    TEditorSizeRange r = ed.SizeRange();
    EXPECT_EQ(r.MinWidth, m.ScaleRound(521)) << ppi;
    EXPECT_EQ(r.MinHeight, m.ScaleRound(186)) << ppi;
    EXPECT_EQ(r.MaxWidth, m.ScaleRound(521)) << ppi;
    EXPECT_EQ(r.MaxHeight, m.ScaleRound(582)) << ppi;
    EXPECT_EQ(ed.MeterInvScale(), m.InvScale) << ppi << ": bit for bit";
  }
}

TEST_F(EditorScale, SizeRequestAnswersTheEditorsScaledSizes) {
  auto* ed = static_cast<THeadlessEditor*>(Plug->Editor());
  struct Case {
    float Scale;
    int32_t Sizes[4];
  } cases[] = {
      {1.0f, {521, 186, 521, 582}},
      {1.25f, {651, 232, 651, 727}},  // 651.25, 232.5, 727.5 round down
      {1.5f, {781, 279, 781, 873}},
      {2.0f, {1042, 372, 1042, 1164}},
  };
  for (const Case& c : cases) {
    ed->SetScale(c.Scale);
    int32_t sizes[4] = {}, flags[2] = {};
    Plug->HandleRequest(prEditorSizes, reinterpret_cast<intptr>(sizes), reinterpret_cast<intptr>(flags));
    EXPECT_EQ(std::vector<int32_t>(sizes, sizes + 4), std::vector<int32_t>(c.Sizes, c.Sizes + 4)) << c.Scale;
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 1);
  }
}

TEST_F(EditorScale, MeterRecordsFollowTheScale) {
  auto* ed = static_cast<THeadlessEditor*>(Plug->Editor());
  // PPQ 96 gives two ticks per record at scale 1; from 1.5 on, 2 / scale rounds to 1.
  struct Case {
    float Scale;
    int32_t TicksPerEntry;
  } cases[] = {{1.0f, 2}, {1.25f, 2}, {1.5f, 1}, {1.75f, 1}, {2.0f, 1}};
  for (const Case& c : cases) {
    ed->SetScale(c.Scale);
    Plug->ResizeHistory();
    EXPECT_EQ(Plug->TicksPerEntry, c.TicksPerEntry) << c.Scale;
  }
}
