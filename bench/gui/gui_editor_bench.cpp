// A full repaint of the real editor (every knob, label, switch, panel and
// the meter graph with all four traces over a filled history) against one
// fill of the editor's area and one blit of it, at 96 and at 192 PPI: the
// vector drawing grows with the area, so the ratio should not.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "BenchTextFonts.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickPaintRoot.h"
#include "editor/SynthFormSeam.h"
#include "engine/EditorFactory.h"
#include "engine/TestPlug.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"
#include "plugin/KP_PlugRequests.h"
#include "plugin/PlugHelper.h"

using namespace kp;

namespace {

struct TNullHost {
  TKestroPlugHost Object{};
  THostOps Ops{};
  TNullHost() {
    Ops.HostRequest = &Request;
    Ops.ParamChanged = &Changed;
    Object.Ops = &Ops;
  }
  static intptr KP_STDCALL Request(TKestroPlugHost*, int32_t, int32_t, intptr, intptr) { return 0; }
  static void KP_STDCALL Changed(TKestroPlugHost*, int32_t, int32_t, int32_t) {}
};

// Drum-like decays on the Peak trace, a slow wave on the LFO trace, their
// sum and the input level: every column drawn, beat bands every other beat.
void FillHistory(TTestPlug& P) {
  const int32_t N = P.HistoryLength;
  for (int32_t i = 0; i < N; ++i) {
    THMinMax& e = P.History[i];
    const float peak = std::exp(-float(i % 48) / 12.0f);
    const float lfo = 0.3f + 0.25f * std::sin(float(i) * 0.02f);
    const float v[4] = {0.8f * peak, peak * 0.7f, lfo, std::min(1.0f, peak * 0.7f + lfo)};
    for (int t = 0; t < kMeterSeries; ++t) {
      e.Min[t] = v[t] * 0.9f;
      e.Max[t] = v[t];
    }
    e.Position = i * 4;
  }
  P.HistoryPos = N / 2;
  P.SumLevel = 0.527f;
}

// Paints the form as the preview request does: the form is a paint root,
// so its tree holds every control.
void PaintEditor(TSynthEditorForm* F, TDIB& D) { PaintTreeToDIB(F, D, 0, 0); }

}  // namespace

int main() {
  bench::StartBenchFonts();
  LibraryStartup(u"");
  SetEditorMaker(&MakeSynthFormSeam);
  TNullHost Host;
  TDispMetrics& M = MainMetrics();
  const TDispMetrics Saved = M;
  std::vector<kpbench::Case> Cases;
  // Kept alive until the cases have run.
  std::vector<TTestPlug*> Plugs;
  TComponent Owner(nullptr);
  std::vector<std::unique_ptr<TDIB>> Frames, Screens;
  for (int ppi : {96, 192}) {
    M.SetPPI(ppi);
    auto* P = new TTestPlug(1, &Host.Object);
    Plugs.push_back(P);
    TSynthEditorForm* F = static_cast<TSynthFormSeam*>(P->Editor())->Form();
    // Shown in a host window, as a host shows it.
    auto* Window = new TWinControl(&Owner);
    Window->SetBounds(0, 0, 1200, 600);
    Window->HandleNeeded();
    P->HandleRequest(prEditorParent, 0, intptr(Window->Handle()));
    FillHistory(*P);
    const int32_t W = F->Width(), H = F->Height();
    Frames.push_back(std::make_unique<TDIB>(W, H, 32, true));
    Screens.push_back(std::make_unique<TDIB>(W, H, 32, true));
    TDIB* Frame = Frames.back().get();
    TDIB* Screen = Screens.back().get();
    kpbench::Case C;
    C.Name = "editor full repaint " + std::to_string(W) + "x" + std::to_string(H) + " at " + std::to_string(ppi) +
             " PPI";
    C.Ours = [F, Frame, Screen, W, H] {
      PaintEditor(F, *Frame);
      Frame->CopyTo(*Screen, 0, 0, Rect(0, 0, W, H));
      kpbench::DoNotOptimize(*Screen->PixelWord(W / 2, H / 2));
    };
    C.Reference = [Frame, Screen, W, H] {
      Frame->FillRect(Rect(0, 0, W, H), 0xFF31373B, 256);
      Frame->CopyTo(*Screen, 0, 0, Rect(0, 0, W, H));
      kpbench::DoNotOptimize(*Screen->PixelWord(W / 2, H / 2));
    };
    // A repaint that drew nothing would measure nothing: the Peak panel's
    // colour must be where the layout puts the panel.
    Frame->FillRect(Rect(0, 0, W, H), 0xFF000000, 256);
    PaintEditor(F, *Frame);
    if ((*Frame->PixelWord(100 * ppi / 96, 50 * ppi / 96) & 0xFFFFFF) != 0x363C40) {
      std::fprintf(stderr, "bench_gui_editor: the editor painted nothing at %d PPI\n", ppi);
      return 1;
    }
    C.Goal = 10;
    C.GoalText = "<= 10";
    Cases.push_back(C);

    // What the editor costs per frame while audio plays: the ring moves on
    // by one entry, the meter is invalidated and the window repaints what
    // that left pending, against one fill and one blit of the graph's area.
    TQuickPaintBox* G = F->MeterVisual;
    const int32_t GW = G->Width(), GH = G->Height();
    kpbench::Case T;
    T.Name = "editor meter graph, one tick's repaint " + std::to_string(GW) + "x" + std::to_string(GH) + " at " +
             std::to_string(ppi) + " PPI";
    T.Ours = [P, F] {
      P->History[P->HistoryPos] = P->History[(P->HistoryPos + 7) % P->HistoryLength];
      P->HistoryPos = (P->HistoryPos + 1) % P->HistoryLength;
      P->HistoryAdvances = P->HistoryAdvances + 1u;
      F->MeterVisual->Invalidate();
      sys::UpdateWindow(F->Handle());
    };
    T.Reference = [Frame, Screen, GW, GH] {
      Frame->FillRect(Rect(0, 0, GW, GH), 0xFF31373B, 256);
      Frame->CopyTo(*Screen, 0, 0, Rect(0, 0, GW, GH));
      kpbench::DoNotOptimize(*Screen->PixelWord(GW / 2, GH / 2));
    };
    Cases.push_back(T);
  }
  M = Saved;
  kpbench::RunCases("gui", Cases);
  for (TTestPlug* P : Plugs) {
    P->HandleRequest(prEditorParent, 0, 0);
    P->Ops->DestroyPlugin(P);
  }
  SetEditorMaker(nullptr);
  // The plugin's helper and timers go before the font cache, which owns the
  // animation clock they are registered with.
  LibraryShutdown();
  bench::StopBenchFonts();
  return 0;
}
