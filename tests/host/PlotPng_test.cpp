#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "framework/GraphicsStreams.h"
#include "host/PlotGlyphs.h"
#include "host/PlotPng.h"
#include "host/WavReader.h"

using namespace kp;

namespace {

// The picture of 1200 x 400 leaves a plot area of 1133 x 345 pixels at (56, 28):
// 65536 on row 28, 0 on row 372, time 0 on column 56, the end on column 1188.
constexpr int32_t kLeft = 56, kTop = 28, kRight = 1189, kBottom = 373;
constexpr uint32_t kWhite = 0xFFFFFFFF;

TPlotSettings Settings(double Seconds) {
  TPlotSettings s;
  s.Rate = 1000;
  s.Bpm = 60;  // one beat a second
  s.Ppq = 4;
  s.Seconds = Seconds;
  return s;
}

TTickRow Row(int64_t Sample, int32_t A, int32_t B, int32_t C, float Peak) {
  return {Sample, 0, 0, {A, B, C}, Peak};
}

double RowOf(double Value) { return kTop + (65536.0 - Value) * (kBottom - kTop - 1) / 65536.0; }

int32_t ColumnOf(double Time, double Seconds) {
  return int32_t(std::lround(kLeft + Time / Seconds * (kRight - kLeft - 1)));
}

uint32_t At(const TDIB& D, int32_t X, int32_t Y) { return *D.PixelWord(X, Y); }

// How far a pixel has moved from white towards Colour, by the channel that
// differs most (0: white, 1: Colour).
double WeightOf(uint32_t Pixel, uint32_t Colour) {
  int best = 0;
  for (int k = 1; k < 3; ++k)
    if (((Colour >> (8 * k)) & 0xFF) < ((Colour >> (8 * best)) & 0xFF)) best = k;
  const double c = (Colour >> (8 * best)) & 0xFF, p = (Pixel >> (8 * best)) & 0xFF;
  return (255 - p) / (255 - c);
}

bool IsGrey(uint32_t P) {
  return (P & 0xFF) == ((P >> 8) & 0xFF) && (P & 0xFF) == ((P >> 16) & 0xFF) && P != kWhite;
}

}  // namespace

TEST(PlotPng, LayoutMapsTheRangeOntoTheArea) {
  const TPlotLayout l = PlotLayoutOf({}, Settings(11.32));
  EXPECT_EQ(l.Area.Left, kLeft);
  EXPECT_EQ(l.Area.Top, kTop);
  EXPECT_EQ(l.Area.Right, kRight);
  EXPECT_EQ(l.Area.Bottom, kBottom);
  EXPECT_FLOAT_EQ(l.ValueY(65536), kTop);
  EXPECT_FLOAT_EQ(l.ValueY(0), kBottom - 1);
  EXPECT_FLOAT_EQ(l.ValueY(32768), 200);
  EXPECT_FLOAT_EQ(l.ValueY(-5), kBottom - 1);  // held to the range
  EXPECT_FLOAT_EQ(l.TimeX(0), kLeft);
  EXPECT_FLOAT_EQ(l.TimeX(11.32), kRight - 1);
  // Without a length the last tick ends the axis; without ticks one second.
  EXPECT_DOUBLE_EQ(PlotLayoutOf({Row(2500, 0, 0, 0, 0)}, Settings(0)).Seconds, 2.5);
  EXPECT_DOUBLE_EQ(PlotLayoutOf({}, Settings(0)).Seconds, 1);
  TPlotSettings tiny = Settings(1);
  tiny.Width = 60;
  EXPECT_THROW(PlotLayoutOf({}, tiny), std::invalid_argument);
}

// One tick per column: a ramp for Peak+LFO, 32768 for Peak, 49152 for LFO and
// a quarter-scale input peak.
TEST(PlotPng, TracesLieAtTheirValues) {
  const int32_t n = kRight - kLeft;  // 1133 ticks, 10 ms apart
  const double seconds = (n - 1) * 0.01;
  std::vector<TTickRow> rows;
  auto ramp = [&](int32_t i) { return int32_t(int64_t(i) * 65536 / (n - 1)); };
  for (int32_t i = 0; i < n; ++i) rows.push_back(Row(int64_t(i) * 10, ramp(i), 32768, 49152, 0.25f));
  const auto d = DrawTickPlot(rows, Settings(seconds));
  ASSERT_EQ(d->Width(), 1200);
  ASSERT_EQ(d->Height(), 400);
  ASSERT_EQ(d->BitCount(), 32);

  // The flat traces: their own colour on their row, white three rows off
  // (columns away from beat lines and from where the ramp crosses).
  for (int32_t x : {70, 130, 345, 480, 555, 700, 780, 1050, 1180}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(At(*d, x, 200), kPlotTraceColours[1]);
    EXPECT_EQ(At(*d, x, 114), kPlotTraceColours[2]);
    for (int32_t y : {111, 117, 197, 203}) EXPECT_EQ(At(*d, x, y), kWhite) << y;
  }
  // The ramp: the pixel nearest its centre mostly its colour, white 4 rows off.
  for (int32_t x : {420, 500, 560, 720, 800, 850, 980, 1100, 1170}) {
    SCOPED_TRACE(x);
    const double y = RowOf(ramp(x - kLeft));
    const int32_t row = int32_t(std::lround(y));
    EXPECT_GE(WeightOf(At(*d, x, row), kPlotTraceColours[0]), 0.45);
    EXPECT_EQ(At(*d, x, row - 4), kWhite);
    EXPECT_EQ(At(*d, x, row + 4), kWhite);
  }
  // The input peak fills from 16384 down: grey inside, white just above.
  for (int32_t x : {300, 345, 555, 1050}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(At(*d, x, 330), kPlotPeakArea);
    EXPECT_EQ(At(*d, x, kBottom - 2), kPlotPeakArea);
    EXPECT_EQ(At(*d, x, 282), kWhite);
  }
  // Beat lines every 100 columns, darker at the start of a bar; nothing
  // beside them.
  const uint32_t beat = At(*d, ColumnOf(1, seconds), 160), bar = At(*d, ColumnOf(4, seconds), 160);
  EXPECT_TRUE(IsGrey(beat));
  EXPECT_TRUE(IsGrey(bar));
  EXPECT_LT(bar & 0xFF, beat & 0xFF);
  EXPECT_EQ(At(*d, ColumnOf(1, seconds) + 2, 160), kWhite);
  // The plot's frame, and the margin right of it stays white.
  EXPECT_TRUE(IsGrey(At(*d, kLeft - 1, 160)));
  EXPECT_EQ(At(*d, kRight + 3, 160), kWhite);
  // The legend starts with a stroke of the first trace's colour.
  EXPECT_EQ(At(*d, kLeft + 8, 13), kPlotTraceColours[0]);
}

// Ten ticks per column fold into their range: single-tick spikes survive.
TEST(PlotPng, FoldingKeepsSpikes) {
  const int32_t n = 10 * (kRight - kLeft);
  const double seconds = (n - 1) * 0.001;
  std::vector<TTickRow> rows;
  const int32_t up = 5050, down = 8050, loud = 3050;
  for (int32_t i = 0; i < n; ++i)
    rows.push_back(Row(i, i == down ? 0 : 65536, 16384, i == up ? 65536 : 0, i == loud ? 1.0f : 0.0f));
  const auto d = DrawTickPlot(rows, Settings(seconds));
  const struct {
    int32_t Tick;
    uint32_t Colour;
  } spikes[] = {{up, kPlotTraceColours[2]}, {down, kPlotTraceColours[0]}, {loud, kPlotPeakArea}};
  for (const auto& s : spikes) {
    SCOPED_TRACE(s.Tick);
    const int32_t x = ColumnOf(s.Tick * 0.001, seconds);
    for (int32_t y : {60, 150, 250, 330}) EXPECT_EQ(At(*d, x, y), s.Colour) << y;
    for (int32_t y : {60, 150, 250, 330}) {
      EXPECT_EQ(At(*d, x - 3, y), kWhite) << y;
      EXPECT_EQ(At(*d, x + 3, y), kWhite) << y;
    }
  }
  // The steady traces.
  for (int32_t x : {100, 600, 1100}) {
    EXPECT_EQ(At(*d, x, kTop), kPlotTraceColours[0]);
    EXPECT_EQ(At(*d, x, 286), kPlotTraceColours[1]);
    EXPECT_EQ(At(*d, x, kBottom - 1), kPlotTraceColours[2]);
  }
}

TEST(PlotPng, EmptyRunWritesAValidPng) {
  const std::string path = testing::TempDir() + "plot_empty_" + std::to_string(getpid()) + ".png";
  WriteTickPlotPng(path, {}, Settings(0));
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  std::remove(path.c_str());
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
  TMemoryStream m(bytes.data(), int64_t(bytes.size()));
  TDIB back;
  back.LoadFromPNG(m);
  ASSERT_EQ(back.Width(), 1200);
  ASSERT_EQ(back.Height(), 400);
  // No traces and no peak: the area is white between its grid lines.
  EXPECT_EQ(*back.PixelWord(kLeft + 50, 160), kWhite);
  EXPECT_EQ(*back.PixelWord(kLeft + 50, kBottom - 2), kWhite);
  EXPECT_THROW(WriteTickPlotPng(testing::TempDir() + "no/such/dir/plot.png", {}, Settings(1)), std::runtime_error);
}

// The captions' dot font: an unknown character keeps its cell, "L" is its
// left column and its base row, "p" reaches two rows below the base line.
TEST(PlotPng, DotFontCells) {
  EXPECT_EQ(PlotTextWidth(""), 0);
  EXPECT_EQ(PlotTextWidth("Peak"), 23);
  TDIB d(40, 20, 32, true);
  d.FillRect(d.BoundsRect(), kWhite);
  DrawPlotText(d, 2, 3, "~Lp", 0xFF000000);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      const bool l = (x == 8 && y >= 3 && y <= 9) || (y == 9 && x >= 8 && x <= 12);
      const bool p = x >= 14 && x <= 18 && y >= 5 && y <= 11;
      if (p) continue;  // its own shape
      EXPECT_EQ(*d.PixelWord(x, y), l ? 0xFF000000u : kWhite) << x << "," << y;
    }
  EXPECT_EQ(*d.PixelWord(14, 11), 0xFF000000u);  // the descender
  EXPECT_EQ(*d.PixelWord(15, 11), kWhite);
}
