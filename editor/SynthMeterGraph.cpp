// The meter graph and the two tension previews: drawn from the plugin's
// state on every repaint, with no allocation but the readout's text.
#include <climits>

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickMetrics.h"
#include "editor/SynthForm.h"
#include "editor/SynthLayout.h"
#include "engine/TestPlug.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/draw/DrawSpans.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

constexpr uint32_t kPeakTracePixel = 0xFFFFA830;  // RGB 255, 168, 48
constexpr uint32_t kLFOTracePixel = 0xFFBCFF31;   // RGB 188, 255, 49
constexpr uint32_t kPreviewPixel = 0xFFC3BFB9;    // the labels' colour, opaque
constexpr float kTraceHalfWidth[kMeterSeries] = {0, 0, 0, 0.25f};

}  // namespace

void TSynthEditorForm::UpdateMeterColors() {
  MeterVisual->SetColor(MeterLive ? kMeterLiveColor : kMeterFrozenColor);
  const uint32_t B = static_cast<uint32_t>(MeterVisual->Color());
  TraceColors[0] = ColorToOpaquePixel(AddBrightness(B, -24));
  TraceColors[1] = kPeakTracePixel;
  TraceColors[2] = kLFOTracePixel;
  TraceColors[3] = ColorToOpaquePixel(AddBrightness(B, 136));
  GridColor = ColorToOpaquePixel(AddBrightness(B, -7));
}

void TSynthEditorForm::MeterVisualPaint(void*) {
  TDIB* S = QuickCanvasOf(MeterVisual)->DIB;
  if (!S) return;
  MeterVisual->DrawBorder();
  const int32_t W = MeterVisual->Width(), H = MeterVisual->Height();
  const TRect R = Rect(0, 0, W, H);
  TRect Saved;
  S->GetClipRect(Saved);
  S->IntersectClip(R);
  S->FillRect(R, ColorToOpaquePixel(static_cast<uint32_t>(MeterVisual->Color())), 256);
  const float q = 0.25f * static_cast<float>(H - 1);
  for (int i = 1; i <= 3; ++i) {
    const float y = static_cast<float>(i) * q;
    S->FillRectF(TRectF{0, y, static_cast<float>(W), y + 1}, GridColor, 256, 2);
  }
  const TTestPlug* P = FPlug;
  // Read once: the tick moves these on another thread.
  const THMinMax* Ring = P ? P->History.get() : nullptr;
  const int32_t N = P ? P->HistoryLength : 0;
  if (Ring && N > 0) {
    const float Hb = static_cast<float>(H - 1);
    const int32_t PPQ = P->PPQ > 0 ? P->PPQ : 96;
    int32_t s0 = P->HistoryPos - W - 2;
    while (s0 < 0) s0 += N;
    s0 %= N;
    const int First = SoloTrace >= 1 ? SoloTrace : 0;
    const int Last = SoloTrace >= 1 ? SoloTrace : kMeterSeries - 1;
    for (int t = First; t <= Last; ++t) {
      int32_t i = s0;
      int32_t Skip = 1;
      TSpanTracker Tracker;
      for (int32_t x = -2; x <= W - 1; ++x) {
        const THMinMax& e = Ring[i];
        if (e.Position == INT_MAX) Skip = 2;
        const float yMin = Hb - Hb * e.Min[t];
        const float yMax = Hb - Hb * e.Max[t];
        TrackSpan(Tracker, Skip > 0 ? 1 : 0, yMin, yMax, kTraceHalfWidth[t]);
        if (Skip > 0) {
          --Skip;
        } else {
          if (t == First && ((e.Position / PPQ) & 1)) S->FillRect(Rect(x, 0, x + 1, H), 0xFF000000, 12);
          S->DrawVSpanAA(x, TraceColors[t], Tracker.PrevTop, Tracker.Top, Tracker.PrevBottom, Tracker.Bottom, 0,
                         256);
        }
        if (++i >= N) i = 0;
      }
    }
  }
  TRect T = Rect(0, 0, W - MetricsOf(MeterVisual).ScaleRound(8), H);
  DrawText(S, &CommentsSheet->QuickFont(), FormatReadout(P ? P->SumLevel : 0.0f), T, 0x11,
           AddBrightness(GridColor, -32), 272);
  S->SetClipRect(Saved);
}

void TSynthEditorForm::PeakLogVisPaint(void* Sender) {
  auto* Box = static_cast<TQuickPaintBox*>(Sender);
  const intptr Tag = Box->Tag;
  auto* K = Tag >= 0 && Tag < kNumParams ? dynamic_cast<TCustomWheel*>(ParamControls[static_cast<size_t>(Tag)])
                                         : nullptr;
  TDIB* S = QuickCanvasOf(Box)->DIB;
  if (!K || !S) return;
  const float b = 1.0f - static_cast<float>(K->DisplayPos());
  const float f = K->FXLevel();
  IVectorRenderer* V = S->Renderer();
  if (!V) return;
  const float W = static_cast<float>(Box->Width()), H = static_cast<float>(Box->Height());
  const float d = (0.3f + 0.025f * f) * H;
  const float L = d, Tp = d, Rt = W - d, Bt = H - d;
  V->SetLineWidth(1.3333334f * MetricsOf(Box).Scale);
  V->SetLineColor(kPreviewPixel);
  V->ResetPath();
  V->MoveTo(L, Bt);
  const float k = (Bt - Tp) * b;
  V->QuadTo(L + k, Tp + k, Rt, Tp);
  V->DrawPath(1);
}

}  // namespace kp
