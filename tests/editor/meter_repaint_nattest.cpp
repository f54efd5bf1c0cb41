// The graph's repaint after a tick, with the real editor form shown in a
// memory window: the engine's idle call must end in the graph painted now
// or its area waiting in the window's update region. The other editor tests
// read pixels through PaintToDIB, which paints whether or not anything asked
// for it, so only this one sees a repaint request that went missing.
#include <gtest/gtest.h>

#include "editor/SynthFormSeam.h"
#include "engine/EditorFactory.h"
#include "engine/TestPlug.h"
#include "framework/WindowPlatform.h"
#include "plugin/PlugHelper.h"

using namespace kp;

namespace {

struct HostWindow : TWinControl {
  HostWindow() : TWinControl(nullptr) { SetBounds(0, 0, 600, 300); }
};

// Counts the graph's paints and hands each on to the form's own handler.
struct PaintCounter {
  TNotifyEvent Inner;
  int Paints = 0;
  static void Run(void* Self, void* Sender) {
    auto* C = static_cast<PaintCounter*>(Self);
    ++C->Paints;
    C->Inner(Sender);
  }
};

struct MeterRepaint : ::testing::Test {
  TKestroPlugHost Host{};
  THostOps Ops{};
  TTestPlug* P = nullptr;
  TSynthEditorForm* F = nullptr;
  HostWindow W;
  PaintCounter Counter;
  void SetUp() override {
    Host.Ops = &Ops;
    LibraryStartup(u"");
    SetEditorMaker(&MakeSynthFormSeam);
    P = new TTestPlug(1, &Host);
    F = static_cast<TSynthFormSeam*>(P->Editor())->Form();
    Counter.Inner = F->MeterVisual->OnPaint;
    F->MeterVisual->OnPaint = TNotifyEvent(&PaintCounter::Run, &Counter);
    P->HandleRequest(prEditorParent, 0, intptr(W.Handle()));
    ASSERT_NE(P->EditorHandle, 0u);
  }
  void TearDown() override {
    P->HandleRequest(prEditorParent, 0, 0);
    P->Ops->DestroyPlugin(P);
    SetEditorMaker(nullptr);
  }
  // Everything painted and nothing pending, as after the message loop ran.
  void Settle() {
    sys::UpdateWindow(F->Handle());
    sys::ValidateRect(F->Handle(), nullptr);
    Counter.Paints = 0;
  }
  // Whether the graph was painted since Settle, or its whole area waits.
  ::testing::AssertionResult GraphRepainted() {
    if (Counter.Paints > 0) return ::testing::AssertionSuccess();
    TRect Graph = F->MeterVisual->BoundsRect();
    for (TControl* C = F->MeterVisual->Parent(); C && C != F; C = C->Parent())
      Graph = OffsetRect(Graph, C->Left(), C->Top());
    TRegion Pending = sys::GetUpdateRegion(F->Handle());
    TRegion Missing(Graph);
    Missing.Subtract(Pending);
    if (Missing.IsEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the graph was neither painted nor invalidated";
  }
};

TEST_F(MeterRepaint, IdleAfterATickRepaintsTheGraph) {
  Settle();
  P->Tick();
  ASSERT_TRUE(P->MeterDirty);
  P->DoEditorIdle();
  EXPECT_FALSE(P->MeterDirty);
  EXPECT_TRUE(GraphRepainted());
  // Nothing new: the next idle asks for nothing.
  Settle();
  P->DoEditorIdle();
  EXPECT_EQ(Counter.Paints, 0);
}

TEST_F(MeterRepaint, TheSeamsInvalidationRepaintsTheGraph) {
  Settle();
  P->Editor()->InvalidateMeter();
  EXPECT_TRUE(GraphRepainted());
}

}  // namespace
