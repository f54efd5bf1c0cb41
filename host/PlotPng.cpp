/*
 * Turns tick rows into a picture. PlotLayoutOf fixes the plot area and time span, each row is
 * folded into the pixel column of its time, and the layers are painted back to front: peak area,
 * grid, frame, traces, captions. ValueY and TimeX are the shared mapping that keeps data, grid and
 * captions aligned. The peak area is drawn from the folded columns, while the traces use them only
 * when there are more rows than columns and otherwise join the rows themselves.
 */
#include "host/PlotPng.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "framework/GraphicsStreams.h"
#include "host/PlotGlyphs.h"
#include "host/TickSchedule.h"
#include "host/WavWriter.h"

namespace kp {

namespace {

// Room around the plot area: the value captions on the left, the legend on
// top, the time captions below.
constexpr int32_t kMarginLeft = 56, kMarginTop = 28, kMarginRight = 11, kMarginBottom = 27;
// The sum is drawn first and wider, so that it shows as a border along its
// parts where they coincide (an LFO amount of zero) instead of hiding them.
constexpr float kTraceRadius[3] = {2.0f, 1.2f, 1.2f};
constexpr uint32_t kInk = 0xFF404040;
constexpr uint32_t kFrame = 0xFF8C8C8C;
constexpr uint32_t kGridInk = 0xFF000000;
constexpr int32_t kGridAlpha = 24, kBarAlpha = 48;
// Beat lines closer than this are thinned to every second, fourth, ... beat.
constexpr double kMinBeatSpacing = 8;
constexpr double kMinLabelSpacing = 60;
constexpr int32_t kBeatsPerBar = 4;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int32_t RoundI(double V) { return int32_t(std::floor(V + 0.5)); }

std::string Num(const char* F, double V) {
  char b[48];
  std::snprintf(b, sizeof b, F, V);
  return b;
}

// A rate below 1 counts as 1, which keeps the divisor from being zero.
double TimeOf(const TTickRow& Row, int32_t Rate) { return double(Row.Sample) / std::max(Rate, 1); }

// What one column of the area shows: the range of every controller over the
// ticks that fall into it, the value of its last tick and the largest peak.
struct TColumn {
  // The arrays below hold no usable values until Has is set.
  bool Has = false;
  int32_t Lo[3], Hi[3], Last[3];
  float Peak = 0;
};

void DrawGrid(TDIB& D, const TPlotLayout& L, const TPlotSettings& S) {
  const TRect& A = L.Area;
  for (int32_t q = 0; q <= 4; ++q) {
    const int32_t y = RoundI(L.ValueY(q * 16384.0));
    D.FillRect(Rect(A.Left, y, A.Right, y + 1), kGridInk, q == 2 ? kBarAlpha : kGridAlpha);
  }
  // Beats at the ticks that start them.
  const TTickSchedule sched(std::max(S.Rate, 1), S.Bpm, std::max(S.Ppq, 1));
  const double beatSeconds = double(sched.SampleOf(std::max(S.Ppq, 1))) / std::max(S.Rate, 1);
  // A beat that rounds to no samples gives no spacing to thin by, so only the value lines are
  // drawn.
  if (!(beatSeconds > 0)) return;
  const double spacing = beatSeconds / L.Seconds * (A.Width() - 1);
  // Beats 3 pixels apart double to 6 and then 12, so step ends at 4 and the lines left are all bar
  // lines. The cap ends the doubling when the spacing is tiny.
  int64_t step = 1;
  while (step * spacing < kMinBeatSpacing && step < (int64_t(1) << 40)) step *= 2;
  for (int64_t b = 0;; b += step) {
    const double t = double(sched.SampleOf(b * S.Ppq)) / S.Rate;
    if (t > L.Seconds) break;
    const int32_t x = RoundI(L.TimeX(t));
    D.FillRect(Rect(x, A.Top, x + 1, A.Bottom), kGridInk, b % kBeatsPerBar == 0 ? kBarAlpha : kGridAlpha);
  }
}

void DrawCaptions(TDIB& D, const TPlotLayout& L, const TPlotSettings& S) {
  const TRect& A = L.Area;
  for (int32_t q = 0; q <= 4; ++q) {
    const std::string t = std::to_string(q * 16384);
    const int32_t y = RoundI(L.ValueY(q * 16384.0));
    D.FillRect(Rect(A.Left - 4, y, A.Left - 1, y + 1), kFrame);
    DrawPlotText(D, A.Left - 6 - PlotTextWidth(t), y - kPlotGlyphHeight / 2, t, kInk);
  }
  // Seconds at a round step that leaves room for the numbers.
  static const double kSteps[] = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1800, 3600};
  // The longest step is the fallback when none leaves enough room. For 10 s at the default width,
  // 0.5 s would take 56.6 pixels, so 1 s is chosen at 113.2.
  double step = kSteps[sizeof kSteps / sizeof kSteps[0] - 1];
  for (double s : kSteps)
    if (s / L.Seconds * (A.Width() - 1) >= kMinLabelSpacing) {
      step = s;
      break;
    }
  // The small addend keeps the last caption when a quotient falls just short of a whole number, as
  // 0.3 / 0.1 does in doubles.
  const int64_t count = int64_t(std::floor(L.Seconds / step + 1e-9));
  for (int64_t k = 0; k <= count; ++k) {
    const double t = double(k) * step;
    const int32_t x = RoundI(L.TimeX(t));
    D.FillRect(Rect(x, A.Bottom, x + 1, A.Bottom + 4), kFrame);
    const std::string label = Num("%g", t);
    const int32_t w = PlotTextWidth(label);
    // Centred under its mark, but moved inwards where it would cross the picture's edge.
    DrawPlotText(D, std::clamp(x - w / 2, 0, D.Width() - w), A.Bottom + 6, label, kInk);
  }
  const std::string unit = "time (s)";
  DrawPlotText(D, A.Right - PlotTextWidth(unit), A.Bottom + 17, unit, kInk);

  // Legend: a stroke of each trace's colour, then the peak area's swatch.
  int32_t x = A.Left;
  const int32_t y = (kMarginTop - kPlotGlyphHeight) / 2;
  for (int c = 0; c < 3; ++c) {
    D.DrawLineAA(kPlotTraceColours[c], 0, float(x + 2), float(y + 3), float(x + 16), float(y + 3), kTraceRadius[c],
                 1.0f);
    DrawPlotText(D, x + 22, y, kPlotTraceNames[c], kInk);
    x += 22 + PlotTextWidth(kPlotTraceNames[c]) + 18;
  }
  D.FillRect(Rect(x, y, x + 18, y + kPlotGlyphHeight), kPlotPeakArea);
  DrawPlotText(D, x + 22, y, "input peak", kInk);
  const std::string grid = Num("%g BPM", S.Bpm) + ", " + std::to_string(S.Ppq) +
                           " PPQ; lines: beats, darker: bars of " + std::to_string(kBeatsPerBar);
  // Aligned to the right, but in a narrow picture it starts after the peak caption and runs off
  // the edge instead of covering it.
  DrawPlotText(D, std::max(x + 100, A.Right - PlotTextWidth(grid)), y, grid, kInk);
}

void DrawPeakArea(TDIB& D, const TPlotLayout& L, const std::vector<TColumn>& Cols) {
  const TRect& A = L.Area;
  // A column without ticks repeats the last peak, so ticks more than a pixel apart still form a
  // solid area. Columns before the first tick stay blank.
  float held = 0;
  bool started = false;
  for (size_t i = 0; i < Cols.size(); ++i) {
    if (Cols[i].Has) {
      held = Cols[i].Peak;
      started = true;
    }
    if (!started || !(held > 0)) continue;
    const int32_t x = A.Left + int32_t(i);
    const int32_t top = RoundI(L.ValueY(std::min(1.0, double(held)) * 65536.0));
    D.FillRect(Rect(x, top, x + 1, A.Bottom), kPlotPeakArea);
  }
}

void DrawTrace(TDIB& D, const TPlotLayout& L, const std::vector<TTickRow>& Rows, const std::vector<TColumn>& Cols,
               int C, int32_t Rate) {
  const uint32_t colour = kPlotTraceColours[C];
  if (Rows.size() > Cols.size()) {
    // Folded: one vertical stroke per column over its range, joined to the
    // previous column's last value.
    bool first = true;
    int32_t prev = 0;
    for (size_t i = 0; i < Cols.size(); ++i) {
      const TColumn& col = Cols[i];
      if (!col.Has) continue;
      int32_t lo = col.Lo[C], hi = col.Hi[C];
      // Reaching back to the previous last value closes the gap between strokes: a range of
      // 100..200 after a last value of 50 is drawn as 50..200.
      if (!first) {
        lo = std::min(lo, prev);
        hi = std::max(hi, prev);
      }
      const float x = float(L.Area.Left + int32_t(i));
      D.DrawLineAA(colour, 0, x, L.ValueY(hi), x, L.ValueY(lo), kTraceRadius[C], 1.0f);
      prev = col.Last[C];
      first = false;
    }
    return;
  }
  for (size_t i = 0; i < Rows.size(); ++i) {
    // The first row is joined to itself, so a run of one tick is passed to the line drawing too.
    const size_t j = i == 0 ? 0 : i - 1;
    D.DrawLineAA(colour, 0, L.TimeX(TimeOf(Rows[j], Rate)), L.ValueY(Rows[j].Controllers[C]),
                 L.TimeX(TimeOf(Rows[i], Rate)), L.ValueY(Rows[i].Controllers[C]), kTraceRadius[C], 1.0f);
  }
}

}  // namespace

float TPlotLayout::ValueY(double Value) const {
  // Values outside the range are held at the edge rows. At the default height the area's rows run
  // from 28 to 372, so 65536 gives 28, 32768 gives 200 and 0 gives 372.
  const double v = std::clamp(Value, 0.0, 65536.0);
  return float(Area.Top + (65536.0 - v) * (Area.Height() - 1) / 65536.0);
}

float TPlotLayout::TimeX(double Time) const { return float(Area.Left + Time / Seconds * (Area.Width() - 1)); }

TPlotLayout PlotLayoutOf(const std::vector<TTickRow>& Rows, const TPlotSettings& S) {
  TPlotLayout L;
  L.Area = Rect(kMarginLeft, kMarginTop, S.Width - kMarginRight, S.Height - kMarginBottom);
  // Two pixels each way keep the Width - 1 and Height - 1 scales above zero; the smallest picture
  // is 69 x 57.
  if (L.Area.Width() < 2 || L.Area.Height() < 2)
    throw std::invalid_argument("a plot needs at least " + std::to_string(kMarginLeft + kMarginRight + 2) + " x " +
                                std::to_string(kMarginTop + kMarginBottom + 2) + " pixels");
  double seconds = S.Seconds;
  if (!(seconds > 0) && !Rows.empty()) seconds = TimeOf(Rows.back(), S.Rate);
  // TimeX divides by Seconds, so it must be positive. No rows, or a single tick at sample 0, gives
  // an axis of 1 s.
  L.Seconds = seconds > 0 && std::isfinite(seconds) ? seconds : 1;
  return L;
}

std::unique_ptr<TDIB> DrawTickPlot(const std::vector<TTickRow>& Rows, const TPlotSettings& S) {
  const TPlotLayout L = PlotLayoutOf(Rows, S);
  auto D = std::make_unique<TDIB>(S.Width, S.Height, 32, true);
  D->FillRect(D->BoundsRect(), kPlotBackground);

  std::vector<TColumn> cols(size_t(L.Area.Width()));
  for (const TTickRow& r : Rows) {
    // A tick beyond the time axis is counted in the nearest edge column, which keeps the index in
    // range.
    const int32_t i = std::clamp(RoundI(L.TimeX(TimeOf(r, S.Rate))) - L.Area.Left, 0, L.Area.Width() - 1);
    TColumn& col = cols[size_t(i)];
    for (int c = 0; c < 3; ++c) {
      const int32_t v = r.Controllers[c];
      col.Lo[c] = col.Has ? std::min(col.Lo[c], v) : v;
      col.Hi[c] = col.Has ? std::max(col.Hi[c], v) : v;
      col.Last[c] = v;
    }
    col.Peak = col.Has ? std::max(col.Peak, r.InputPeak) : r.InputPeak;
    // Set last, because the lines above read it to tell a column's first tick from later ones.
    col.Has = true;
  }

  DrawPeakArea(*D, L, cols);
  DrawGrid(*D, L, S);
  const TRect& A = L.Area;
  D->FrameRect(Rect(A.Left - 1, A.Top - 1, A.Right + 1, A.Bottom + 1), kFrame, 256, 1);
  // Thick lines would spill over the area's edges, and ticks beyond Seconds further still. The
  // captions lie outside this rectangle, so the clip is lifted before they are drawn.
  D->SetClipRect(Rect(A.Left - 1, A.Top - 1, A.Right + 1, A.Bottom + 1));
  for (int c = 0; c < 3; ++c) DrawTrace(*D, L, Rows, cols, c, S.Rate);
  D->ResetClip();
  DrawCaptions(*D, L, S);
  return D;
}

void WriteTickPlotPng(const std::string& Path, const std::vector<TTickRow>& Rows, const TPlotSettings& S) {
  std::unique_ptr<TDIB> d = DrawTickPlot(Rows, S);
  TMemoryStream m;
  d->SaveToPNG(m);
  // Drawing and encoding finish in memory before the file is written.
  WriteFileBytes(Path, std::vector<uint8_t>(m.Memory(), m.Memory() + m.GetSize()));
}

}  // namespace kp
