// The editor closed by its host in the middle of a gesture: the host takes
// the editor's parent away (request 0 with 0) and destroys the instance
// while a knob or a switch is still held. The knob's drag ends (cursor shown
// again, back where the press was), nothing reaches the host after the
// close, and no handler runs on the form being torn down (the sanitizer
// tree runs this same sequence).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/wheels/RelativeDrag.h"
#include "controls/wheels/WheelInputPlatform.h"
#include "editor/SynthFormSeam.h"
#include "engine/EditorFactory.h"
#include "engine/TestPlug.h"
#include "framework/Application.h"
#include "framework/WindowPlatform.h"
#include "plugin/PlugHelper.h"

using namespace kp;

namespace {

struct Host {
  TKestroPlugHost Object{};
  THostOps Ops{};
  std::vector<std::pair<int32_t, int32_t>> Changes;
  Host() {
    Ops.HostRequest = &Request;
    Ops.ParamChanged = &Changed;
    Object.Ops = &Ops;
  }
  static Host* Of(TKestroPlugHost* H) { return reinterpret_cast<Host*>(H); }
  static intptr KP_STDCALL Request(TKestroPlugHost*, int32_t, int32_t, intptr, intptr) { return 0; }
  static void KP_STDCALL Changed(TKestroPlugHost* H, int32_t, int32_t I, int32_t V) { Of(H)->Changes.push_back({I, V}); }
};

// A cursor the test moves and whose hiding it counts.
struct TInput : TWheelInputPlatform {
  TPoint Pos;
  int Hidden = 0;
  bool GetCursorPos(TPoint& P) override {
    P = Pos;
    return true;
  }
  bool SetCursorPos(TPoint P) override {
    Pos = P;
    return true;
  }
  void ShowCursor(bool Show) override { Hidden += Show ? -1 : 1; }
  bool LogicalToPhysical(THandle, TPoint&) override { return false; }
  bool CursorArea(TPoint, TRect& R) override {
    R = Rect(0, 0, 1920, 1200);
    return true;
  }
  TShiftState ModifierKeys() override { return 0; }
  bool RightCtrlDown() override { return false; }
};

struct HostWindow : TWinControl {
  HostWindow() : TWinControl(nullptr) { SetBounds(0, 0, 600, 300); }
};

struct CloseMidGesture : ::testing::Test {
  TInput Input;
  void SetUp() override {
    LibraryStartup(u"");
    SetEditorMaker(&MakeSynthFormSeam);
    SetWheelInputPlatform(&Input);
  }
  void TearDown() override {
    SetWheelInputPlatform(nullptr);
    SetEditorMaker(nullptr);
    Application().HintControl = nullptr;
  }
};

TSynthEditorForm* FormOf(TTestPlug* P) { return static_cast<TSynthFormSeam*>(P->Editor())->Form(); }

}  // namespace

TEST_F(CloseMidGesture, HideThenDestroyWhileHeldEndsTheGestureWithoutHandlers) {
  struct Case {
    const char* Name;
    TControl* (*Pick)(TSynthEditorForm*);
    bool Drag;
  } Cases[] = {
      {"knob", [](TSynthEditorForm* F) -> TControl* { return F->PeakLogWheel; }, true},
      {"speed knob", [](TSynthEditorForm* F) -> TControl* { return F->LFOSpeedWheel; }, true},
      {"switch", [](TSynthEditorForm* F) -> TControl* { return F->MuteBtn; }, false},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    Host H;
    auto* P = new TTestPlug(1, &H.Object);
    HostWindow W;
    P->HandleRequest(prEditorParent, 0, intptr(W.Handle()));
    TControl* C = c.Pick(FormOf(P));
    const TPoint Start = C->ClientToScreen(Point(5, 5));
    Input.Pos = Start;
    C->Perform(WM_LBUTTONDOWN, 0x0001, PackPoint(5, 5));
    if (c.Drag) {
      ASSERT_TRUE(RelativeDrag().Active());
      EXPECT_EQ(Input.Hidden, 1);
      Input.Pos = Point(Start.X, Start.Y - 30);
      C->Perform(WM_MOUSEMOVE, 0x0001, PackPoint(5, 5));
      EXPECT_FALSE(H.Changes.empty()) << "the drag moved the knob";
    }
    const size_t Before = H.Changes.size();
    P->HandleRequest(prEditorParent, 0, 0);
    P->Ops->DestroyPlugin(P);
    EXPECT_EQ(H.Changes.size(), Before) << "nothing reaches the host after the close";
    EXPECT_FALSE(RelativeDrag().Active());
    EXPECT_EQ(Input.Hidden, 0) << "the cursor is shown again";
    if (c.Drag) {
      EXPECT_EQ(Input.Pos.X, Start.X);
      EXPECT_EQ(Input.Pos.Y, Start.Y) << "the cursor is back where the press was";
    }
    EXPECT_EQ(GetCaptureControl(), nullptr);
  }
}
