// The meter graph and the two tension previews: drawn from the plugin's
// state on every repaint, with no allocation but the readout's text.
#include <climits>

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickMetrics.h"
#include "editor/SynthForm.h"
#include "editor/SynthLayout.h"
#include "editor/SynthMeterStrip.h"
#include "engine/TestPlug.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

constexpr uint32_t kPeakTracePixel = 0xFFFFA830;  // RGB 255, 168, 48
constexpr uint32_t kLFOTracePixel = 0xFFBCFF31;   // RGB 188, 255, 49
constexpr uint32_t kPreviewPixel = 0xFFC3BFB9;    // the labels' colour, opaque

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
  const TTestPlug* P = FPlug;
  TMeterLook Look;
  Look.Width = W;
  Look.Height = H;
  Look.Back = ColorToOpaquePixel(static_cast<uint32_t>(MeterVisual->Color()));
  Look.Grid = GridColor;
  for (int t = 0; t < kMeterSeries; ++t) Look.Trace[t] = TraceColors[t];
  Look.Solo = SoloTrace;
  if (P) {
    Look.PPQ = P->PPQ;
    Look.Ring = P->History.get();
    Look.RingLength = P->HistoryLength;
  }
  // Read once: the tick moves these on another thread.
  const uint32_t Advances = P ? P->HistoryAdvances.Get() : 0;
  const int32_t Pos = P ? P->HistoryPos : 0;
  FMeterStrip.Draw(*S, Look, Pos, Advances);
  TRect T = Rect(0, 0, W - MetricsOf(MeterVisual).ScaleRound(8), H);
  DrawText(S, &CommentsSheet->QuickFont(), FormatReadout(P ? P->SumLevel : 0.0f), T, QFV_TF_Bottom | QFV_TF_Right,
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
