// The meter graph and the two tension previews: drawn from the plugin's
// state on every repaint, with no allocation but the readout's text.
#include <algorithm>
#include <climits>

#include "controls/base/QuickControlCanvas.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickPaintList.h"
#include "controls/base/QuickPaintRoot.h"
#include "editor/SynthForm.h"
#include "editor/SynthLayout.h"
#include "editor/SynthMeterStrip.h"
#include "engine/TestPlug.h"
#include "framework/WindowPlatform.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"
#include "graphics/vector/VectorRenderer.h"

namespace kp {

namespace {

// These trace colours are ready-made pixels with full alpha, so they skip the ColorToOpaquePixel
// step that the shades derived from the background go through.
constexpr uint32_t kPeakTracePixel = 0xFFFFA830;  // RGB 255, 168, 48
constexpr uint32_t kLFOTracePixel = 0xFFBCFF31;   // RGB 188, 255, 49
constexpr uint32_t kPreviewPixel = 0xFFC3BFB9;    // the labels' colour, opaque

}  // namespace

// Picks the live or frozen background, then derives the first trace, the sum trace and the grid
// from it as brightness offsets. It has to run again when MeterLive changes, or those shades stay
// tied to the old background.
void TSynthEditorForm::UpdateMeterColors() {
  MeterVisual->SetColor(MeterLive ? kMeterLiveColor : kMeterFrozenColor);
  const uint32_t B = static_cast<uint32_t>(MeterVisual->Color());
  TraceColors[0] = ColorToOpaquePixel(AddBrightness(B, -24));
  TraceColors[1] = kPeakTracePixel;
  TraceColors[2] = kLFOTracePixel;
  TraceColors[3] = ColorToOpaquePixel(AddBrightness(B, 136));
  GridColor = ColorToOpaquePixel(AddBrightness(B, -7));
}

// Copies the plugin's state into a TMeterLook and lets the strip draw only the columns that are
// new. Any field that differs from the last paint makes the strip start over. Without a plugin the
// ring stays null, leaving background, grid and a zero readout.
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
  // If a tick lands between these two reads, the position no longer matches the advance count and
  // the strip redraws whole instead of scrolling wrongly.
  const int32_t Pos = P ? P->HistoryPos : 0;
  FMeterStrip.Draw(*S, Look, Pos, Advances);
  // The readout goes on the target, not into the strip, so it never scrolls along. Its font and
  // right margin must match MeterReadoutBox.
  TRect T = Rect(0, 0, W - MetricsOf(MeterVisual).ScaleRound(8), H);
  DrawText(S, &CommentsSheet->QuickFont(), FormatReadout(P ? P->SumLevel : 0.0f), T, QFV_TF_Bottom | QFV_TF_Right,
           AddBrightness(GridColor, -32), 272);
  S->SetClipRect(Saved);
}

// The corner the readout may touch, running to the right and bottom edges. At scale 1 with W = 493
// and a measured width of 30, the left edge is 493 - 8 - 30 - 4 = 451.
TRect TSynthEditorForm::MeterReadoutBox() {
  const int32_t W = MeterVisual->Width(), H = MeterVisual->Height();
  const TDispMetrics& M = MetricsOf(MeterVisual);
  // One digit more than the text of now: the level may move before the
  // paint reads it again.
  int32_t TW = 0, TH = 0;
  CommentsSheet->QuickFont().MeasureText(FormatReadout(FPlug ? FPlug->SumLevel : 0.0f) + u"0", TW, TH, 0);
  const int32_t Margin = M.ScaleRound(4);
  return Rect(std::max(0, W - M.ScaleRound(8) - TW - Margin), std::max(0, H - TH - Margin), W, H);
}

// Paints only the readout's box the normal way, which also brings the whole strip up to date, then
// copies the rest of the strip straight to the window.
void TSynthEditorForm::PaintMeterNow() {
  TQuickPaintBox* G = MeterVisual;
  // Taken before the repaint: an unchanged count afterwards means the strip was not drawn.
  const uint32_t Drawn = FMeterStrip.DrawCount();
  const TRect Box = MeterReadoutBox();
  if (!G->RepaintNow(&Box)) return;  // repainted whole, the usual way
  TWinControl* P = G->Parent();
  TQuickControlCanvasEx* Cv = P ? QuickCanvasOf(P) : nullptr;
  TPoint O;
  TWinControl* Root = P ? PaintRootOf(P, O) : nullptr;
  const TRect Whole = Bounds(G->Left(), G->Top(), G->Width(), G->Height());
  TRect Shown = Whole;
  TRegion Part;
  THandle DC = 0;
  // The copy stands for a paint only where nothing covers or blends the
  // graph and its strip was just brought up to date.
  if (FMeterStrip.DrawCount() == Drawn || G->PaintAlpha < 256 || !Cv || !Cv->HasPaintList() ||
      Cv->PaintList().LockCount || FindVisiblePart(Cv->PaintList(), G, Shown, Part) != vpBox || !(Shown == Whole) ||
      !Root || !sys::KeptWindowDC(Root->Handle(), DC)) {
    G->RepaintNow();
    return;
  }
  const int32_t X = O.X + G->Left(), Y = O.Y + G->Top();
  // Left of the box at full height, then above the box; with the box itself these tile the graph
  // without overlap, so the copy never covers the readout.
  FMeterStrip.DrawToDC(DC, X, Y, Rect(0, 0, Box.Left, G->Height()));
  FMeterStrip.DrawToDC(DC, X, Y, Rect(Box.Left, 0, G->Width(), Box.Top));
}

// Draws a tension knob's curve from bottom left to top right. The sender's Tag is the parameter
// index; one out of range, or whose control is no wheel, draws nothing.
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
  // The inset grows with the effect level, from 0.3 of the height at 0 to 0.325 at 1, so the curve
  // shrinks slightly.
  const float d = (0.3f + 0.025f * f) * H;
  const float L = d, Tp = d, Rt = W - d, Bt = H - d;
  V->SetLineWidth(1.3333334f * MetricsOf(Box).Scale);
  V->SetLineColor(kPreviewPixel);
  V->ResetPath();
  V->MoveTo(L, Bt);
  // Slides the control point down the diagonal from the top left. In a 40 by 40 box with f = 0 the
  // inset is 12: position 0.5 gives k = 8 and the point (20, 20), a straight line; position 1
  // gives (12, 12), bowed to the top left.
  const float k = (Bt - Tp) * b;
  V->QuadTo(L + k, Tp + k, Rt, Tp);
  V->DrawPath(1);
}

}  // namespace kp
