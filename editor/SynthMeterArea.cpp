#include "editor/SynthMeterArea.h"

#include <algorithm>
#include <climits>

#include "engine/TestPlug.h"

namespace kp {

namespace {

// Trace colours as TColor (red in the low byte): Peak orange, LFO lime;
// the input and the sum are the background darkened and brightened.
constexpr TColor kPeakTrace = 0x30A8FF;
constexpr TColor kLfoTrace = 0x31FFBC;

TColor Shade(TColor C, int32_t D) {
  auto ch = [&](int s) { return static_cast<TColor>(std::clamp<int32_t>(int32_t((C >> s) & 0xFF) + D, 0, 255)) << s; };
  return ch(0) | ch(8) | ch(16);
}

}  // namespace

void TSynthMeterArea::Paint() {
  const int32_t W = Width(), H = Height();
  if (W <= 0 || H <= 0) return;
  TQuickControlCanvasEx* Cv = QuickCanvas();
  const TColor Back = Color();
  Cv->FillRect(Rect(0, 0, W, H), Back);
  const TColor Grid = Shade(Back, -7);
  for (int i = 1; i <= 3; ++i) {
    const int32_t y = static_cast<int32_t>(0.25f * (H - 1) * i);
    Cv->FillRect(Rect(0, y, W, y + 1), Grid);
  }
  const TTestPlug* P = Plug;
  if (!P || !P->History || P->HistoryLength <= 0) return;
  // Read once: the tick moves these on another thread.
  const THMinMax* Ring = P->History.get();
  const int32_t N = P->HistoryLength;
  const int32_t Pos = std::clamp<int32_t>(P->HistoryPos, 0, N - 1);
  const TColor Colors[kMeterSeries] = {Shade(Back, -24), kPeakTrace, kLfoTrace, Shade(Back, 136)};
  const float Hb = static_cast<float>(H - 1);
  int32_t s0 = Pos - W - 1;
  while (s0 < 0) s0 += N;
  for (int t = 0; t < kMeterSeries; ++t) {
    int32_t i = s0;
    for (int32_t x = -1; x < W; ++x, i = i + 1 == N ? 0 : i + 1) {
      if (x < 0) continue;
      const THMinMax& e = Ring[i];
      if (e.Position == INT_MAX || e.Max[t] < e.Min[t]) continue;
      const int32_t top = std::clamp(static_cast<int32_t>(Hb - Hb * e.Max[t]), 0, H - 1);
      const int32_t bottom = std::clamp(static_cast<int32_t>(Hb - Hb * e.Min[t]), 0, H - 1);
      Cv->FillRect(Rect(x, top, x + 1, bottom + 1), Colors[t]);
    }
  }
}

void TSynthMeterArea::Resize() {
  TQuickGraphicControl::Resize();
  // The history holds one record per column; during construction no
  // instance is there yet.
  if (Plug) Plug->ResizeHistory();
}

void TSynthPanelArea::Paint() { QuickCanvas()->FillRect(Rect(0, 0, Width(), Height()), Color()); }

}  // namespace kp
