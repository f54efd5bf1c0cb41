// The run as a picture: the input peak per tick as a grey area and the three
// controllers as anti-aliased lines over time, 0..65536 upwards, on a grid of
// beats and quarter ranges, with a legend and axis captions. Drawn with our
// own graphics code into a 32-bit surface and saved as PNG.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/surface/DIBmp.h"
#include "host/AudioRun.h"

namespace kp {

struct TPlotSettings {
  int32_t Width = 1200;
  int32_t Height = 400;
  int32_t Rate = 44100;
  double Bpm = 120;
  int32_t Ppq = 96;
  // Length of the run; the time axis spans 0..Seconds (0: up to the last tick).
  double Seconds = 0;
};

// Pixel words of the picture (blue in byte 0, opaque).
constexpr uint32_t kPlotBackground = 0xFFFFFFFF;
constexpr uint32_t kPlotPeakArea = 0xFFCDCDCD;
constexpr uint32_t kPlotTraceColours[3] = {0xFFD62728, 0xFF1F6FB4, 0xFF2CA02C};  // Peak+LFO, Peak, LFO
constexpr const char* kPlotTraceNames[3] = {"Peak+LFO", "Peak", "LFO"};

// Where the data goes: the plot area and the mappings into it. Pixel centres
// sit on whole coordinates; 65536 maps onto the top row of the area, 0 onto
// its bottom row, time 0 onto its left column and the end onto its right one.
struct TPlotLayout {
  TRect Area;
  double Seconds = 1;
  float ValueY(double Value) const;
  float TimeX(double Time) const;
};

// The layout for a picture of S.Width x S.Height showing Rows (throws
// std::invalid_argument when the picture is too small for a plot area).
TPlotLayout PlotLayoutOf(const std::vector<TTickRow>& Rows, const TPlotSettings& S);

// Draws the picture. More ticks than columns fold into one column each as
// the range from their smallest to their largest value (and the largest
// peak), so short spikes stay visible.
std::unique_ptr<TDIB> DrawTickPlot(const std::vector<TTickRow>& Rows, const TPlotSettings& S);

// DrawTickPlot saved as PNG to Path (throws std::runtime_error when the file
// cannot be written).
void WriteTickPlotPng(const std::string& Path, const std::vector<TTickRow>& Rows, const TPlotSettings& S);

}  // namespace kp
