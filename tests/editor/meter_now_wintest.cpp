// The graph's repaint of every frame in a real window: only the readout's
// corner is composed; the rest is copied from the graph's strip straight to
// the window. After every frame the window must show exactly what a whole
// paint of the editor gives, whatever number of columns the frame added,
// and a graph drawn translucent takes the whole paint.
#include <gtest/gtest.h>

#include "base/WinApi.h"
#include "controls/base/QuickPaintRoot.h"
#include "editor/SynthFormSeam.h"
#include "engine/EditorFactory.h"
#include "engine/TestPlug.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"
#include "plugin/PlugHelper.h"

using namespace kp;

namespace {

struct HostWindow : TWinControl {
  HostWindow() : TWinControl(nullptr) { SetBounds(0, 0, 600, 300); }
};

struct MeterNow : ::testing::Test {
  TKestroPlugHost Host{};
  THostOps Ops{};
  TTestPlug* P = nullptr;
  TSynthEditorForm* F = nullptr;
  HostWindow W;
  void SetUp() override {
    Host.Ops = &Ops;
    LibraryStartup(u"");
    SetEditorMaker(&MakeSynthFormSeam);
    P = new TTestPlug(1, &Host);
    F = static_cast<TSynthFormSeam*>(P->Editor())->Form();
    ShowWindow(AsWin<HWND>(W.Handle()), SW_SHOWNOACTIVATE);
    P->HandleRequest(prEditorParent, 0, intptr(W.Handle()));
    ASSERT_NE(P->EditorHandle, 0u);
    sys::UpdateWindow(F->Handle());
  }
  void TearDown() override {
    P->HandleRequest(prEditorParent, 0, 0);
    P->Ops->DestroyPlugin(P);
    SetEditorMaker(nullptr);
  }
  // One tick after a block of audio whose level changes from tick to tick,
  // so that neighbouring columns differ.
  int Steps = 0;
  void Step() {
    float In[128], Out[128];
    const float Level = 0.05f + 0.9f * float((Steps++ * 37) % 100) / 100.0f;
    for (float& v : In) v = Level;
    P->RenderEffect(In, Out, 64);
    P->Tick();
  }
  // The graph's rectangle in the form.
  TRect Graph() const {
    TRect R = F->MeterVisual->BoundsRect();
    for (TControl* C = F->MeterVisual->Parent(); C && C != F; C = C->Parent()) R = OffsetRect(R, C->Left(), C->Top());
    return R;
  }
  // The pixels of the form's window as shown, and as a whole paint of the
  // editor gives them; the number of graph pixels that differ.
  int Differences() {
    const TRect R = Graph();
    TDIB Shown(F->Width(), F->Height(), 32, true);
    HWND H = AsWin<HWND>(F->Handle());
    HDC DC = GetDC(H);
    BitBlt(AsWin<HDC>(Shown.DC()), 0, 0, F->Width(), F->Height(), DC, 0, 0, SRCCOPY);
    ReleaseDC(H, DC);
    GdiFlush();
    TDIB Whole(F->Width(), F->Height(), 32, true);
    PaintTreeToDIB(F, Whole, 0, 0);
    int N = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x)
        if ((*Shown.PixelWord(x, y) & 0xFFFFFF) != (*Whole.PixelWord(x, y) & 0xFFFFFF)) ++N;
    return N;
  }
};

}  // namespace

TEST_F(MeterNow, EveryFrameShowsWhatAWholePaintGives) {
  // Columns per frame: one, a few, none, more than the readout is wide,
  // and more than the graph is wide (the strip starts over).
  for (int Ticks : {1, 3, 0, 2, 120, 700, 1}) {
    SCOPED_TRACE(Ticks);
    for (int i = 0; i < Ticks; ++i) Step();
    P->Editor()->InvalidateMeter();
    EXPECT_EQ(Differences(), 0);
  }
}

TEST_F(MeterNow, ATranslucentGraphTakesTheWholePaint) {
  for (int Alpha : {255, 256}) {
    SCOPED_TRACE(Alpha);
    SetPaintAlpha(F->MeterVisual, Alpha);
    sys::UpdateWindow(F->Handle());
    for (int i = 0; i < 5; ++i) Step();
    P->Editor()->InvalidateMeter();
    EXPECT_EQ(Differences(), 0);
  }
}
