// The form base: hit testing by the drawn border and the size limits, the
// frame and tracking sizes it reports, position adjustment, and the plugin
// form's construction and background.
#include <gtest/gtest.h>

#include "controls/forms/FormSizingSnap.h"
#include "controls/forms/FormWindowPlatform.h"
#include "controls/forms/PluginSupportForm.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;

namespace {

// Sets a frame, scaling and 144 PPI in its own constructor, which runs after the base class's. Any
// override of these values must therefore be applied once construction is over, which is why the
// tests make it through CreateForm and not with plain new.
struct TEditor : TPluginSupportForm {
  explicit TEditor(TComponent* Owner) : TPluginSupportForm(Owner) {
    // The layout asks for a frame; a plugin editor has none.
    SetBorderStyle(TFormBorderStyle::bsSingle);
    Scaled = true;
    PixelsPerInch = 144;
    SetBounds(0, 0, 200, 100);
    SetColor(0x00336699);
  }
};

// Builds a 200 x 100 form with a 4 pixel border on all four sides, so columns 0 to 3 and 196 to
// 199, and rows 0 to 3 and 96 to 99, are border. Owner owns the form; a test may still delete it
// earlier.
TCustomWPForm* SizedForm(TComponent* Owner, TRect MinMax) {
  auto* F = new TCustomWPForm(Owner);
  F->SetBounds(0, 0, 200, 100);
  F->SetWindowBorder(Rect(4, 4, 4, 4));
  F->SetMinMax(MinMax);
  return F;
}

// A form whose window state the test chooses.
struct TStateForm : TCustomWPForm {
  using TCustomWPForm::TCustomWPForm;
  uint8_t State = formwnd::ssNormalWindow;
  uint8_t ShowState() const override { return State; }
  TRect MaximizedArea() const override { return Rect(0, 20, 640, 480); }
};

}  // namespace

TEST(WPForm, MinimizedAndMaximizedFormsSwitchTheirBorder) {
  TComponent Owner(nullptr);
  auto* F = new TStateForm(&Owner);
  F->SetBounds(50, 60, 200, 100);
  F->SetWindowBorder(Rect(4, 5, 6, 7));
  F->MaximizedBorder = Rect(1, 1, 1, 1);
  const struct {
    const char* Name;
    uint8_t State;
    TWPControlOptions Extra;
    TRect Border;
    bool Active, Maximized;
    TRect Place;  // the position and size the system is handed
  } Rows[] = {
      {"normal", formwnd::ssNormalWindow, 0, Rect(4, 5, 6, 7), true, false, Bounds(50, 60, 200, 100)},
      {"minimized", formwnd::ssMinimizedWindow, 0, TRect(), false, false, Bounds(50, 60, 200, 100)},
      {"maximized", formwnd::ssMaximizedWindow, 0, Rect(1, 1, 1, 1), true, true, Rect(0, 20, 640, 480)},
      {"maximized, no border", formwnd::ssMaximizedWindow, wpNoMaximizedBorder, TRect(), true, true,
       Rect(0, 20, 640, 480)},
      {"normal again", formwnd::ssNormalWindow, 0, Rect(4, 5, 6, 7), true, false, Bounds(50, 60, 200, 100)},
  };
  for (const auto& R : Rows) {
    F->State = R.State;
    F->Options = wpPlainBackground | wpMovable | R.Extra;
    TWindowPos P{0, 0, 50, 60, 200, 100, 0};
    F->Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<intptr>(&P));
    EXPECT_EQ(F->NCBorder(), R.Border) << R.Name;
    EXPECT_EQ(F->BorderActive(), R.Active) << R.Name;
    EXPECT_EQ(F->Maximized(), R.Maximized) << R.Name;
    EXPECT_EQ(Bounds(P.X, P.Y, P.CX, P.CY), R.Place) << R.Name;
  }
  // The frame the system computes follows the border in effect.
  F->State = formwnd::ssMinimizedWindow;
  TWindowPos P{0, 0, 50, 60, 200, 100, 0};
  F->Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<intptr>(&P));
  TRect W = Bounds(0, 0, 200, 100);
  F->Perform(WM_NCCALCSIZE, 0, reinterpret_cast<intptr>(&W));
  EXPECT_EQ(W, Bounds(0, 0, 200, 100));
}

TEST(WPForm, SizingSnapsToStepsAndToTheWorkAreasEdges) {
  TSizingSnapRules K;
  K.Step = Point(10, 8);
  K.Base = Point(100, 50);
  K.Border = Rect(4, 4, 4, 4);
  K.WorkArea = Rect(0, 0, 800, 600);
  K.SnapDistance = 8;
  const struct {
    const char* Name;
    int32_t Edge;
    TRect In, Want;
    bool SnapH, SnapV;
  } Rows[] = {
      // client width 100 + 24 = 124: to 120 (the right edge moves)
      {"right, down to a step", seRight, Rect(100, 100, 232, 200), Rect(100, 100, 228, 200), false, false},
      {"right, up to a step", seRight, Rect(100, 100, 234, 200), Rect(100, 100, 238, 200), false, false},
      {"left moves the left edge", seLeft, Rect(100, 100, 232, 200), Rect(104, 100, 232, 200), false, false},
      // client height 92 - 50 = 42: to 40 or 48
      {"bottom", seBottom, Rect(100, 100, 232, 200), Rect(100, 100, 232, 198), false, false},
      {"top-left corner", seTopLeft, Rect(100, 95, 232, 200), Rect(104, 94, 232, 200), false, false},
      {"below the base no step", seRight, Rect(100, 100, 150, 200), Rect(100, 100, 150, 200), false, false},
      // near the work area's right edge: it sticks, whatever the step
      {"sticks right", seRight, Rect(600, 100, 794, 200), Rect(600, 100, 800, 200), true, false},
      {"too far to stick", seRight, Rect(600, 100, 780, 200), Rect(600, 100, 778, 200), true, false},
      {"only with the option", seRight, Rect(600, 100, 794, 200), Rect(600, 100, 798, 200), false, false},
      {"sticks to the bottom", seBottomRight, Rect(600, 100, 794, 595), Rect(600, 100, 798, 600), false, true},
      {"sticks to the top", seTop, Rect(100, 5, 232, 200), Rect(100, 0, 232, 200), false, true},
  };
  for (const auto& R : Rows) {
    K.SnapH = R.SnapH;
    K.SnapV = R.SnapV;
    EXPECT_EQ(SnapSizingRect(R.In, R.Edge, K), R.Want) << R.Name;
  }
  // Steps of one leave the size as it is.
  K.Step = Point(1, 1);
  K.SnapH = K.SnapV = false;
  EXPECT_EQ(SnapSizingRect(Rect(3, 4, 257, 301), seBottomRight, K), Rect(3, 4, 257, 301));
  // The form hands the system's sizing message to the same rules.
  TComponent Owner(nullptr);
  TCustomWPForm* F = SizedForm(&Owner, Rect(100, 50, 1000, 1000));
  F->SizingSnap = Point(10, 8);
  TRect S = Rect(100, 100, 232, 200);
  EXPECT_EQ(F->Perform(0x0214, seRight, reinterpret_cast<intptr>(&S)), 1);
  EXPECT_EQ(S, Rect(100, 100, 228, 200));
}

TEST(WPForm, AnErrorHitTestUnderAModalFormShowsTheArrow) {
  TComponent Owner(nullptr);
  TCustomWPForm* F = SizedForm(&Owner, Rect(0, 0, 1000, 1000));
  F->HandleNeeded();
  F->SetCursor(crHandPoint);
  auto* Modal = new TCustomWPForm(&Owner);
  const intptr Error = 0xFFFE | (0x0201 << 16);  // a left press outside the modal form
  intptr Result = 0;
  auto Ask = [&](intptr HitTest) {
    sys::SetCursor(crIBeam);
    TMessage M{WM_SETCURSOR, static_cast<uintptr>(F->Handle()), HitTest, 0};
    F->WndProc(M);
    Result = M.Result;
    return sys::CurrentCursor();
  };
  // Without a modal form the system decides (the in-memory one of the
  // native build does nothing; Windows shows the arrow itself).
  const TCursor Unset = Ask(Error);
#ifndef _WIN32
  EXPECT_EQ(Unset, crIBeam);
#endif
  BeginModalForm(Modal);
  EXPECT_EQ(ActiveModalForm(), Modal);
  EXPECT_EQ(Ask(Error), crArrow);
  EXPECT_EQ(Result, 1) << "handled: the control under the mouse is not asked";
  // A plain client hit test is the controls' business still.
  EXPECT_NE(Ask(htClient | (0x0200 << 16)), crArrow);
  EndModalForm(Modal);
  EXPECT_EQ(ActiveModalForm(), nullptr);
  EXPECT_EQ(Ask(Error), Unset);
  // A modal form freed inside its loop leaves the list.
  BeginModalForm(Modal);
  delete Modal;
  EXPECT_EQ(ActiveModalForm(), nullptr);
}

TEST(WPForm, HitTestFollowsTheSizeLimits) {
  TComponent Owner(nullptr);
  struct TRow {
    const char* Name;
    TRect MinMax;
    int32_t X, Y;
    intptr Want;
  };
  const TRect Free = Rect(50, 40, 1000, 1000);
  const TRect OnlyV = Rect(100, 50, 100, 400);  // one width: vertical sizing only
  const TRect OnlyH = Rect(50, 80, 400, 80);
  // The corner zone runs further along an edge than the border is thick: at y = 2, x = 12 is still
  // top left and x = 13 is plain top. Where one direction can't be sized, a corner falls back to
  // the edge that can, so (1, 1) gives htTop for OnlyV and htLeft for OnlyH.
  const TRow Rows[] = {
      {"free: inside", Free, 100, 50, htClient},      {"free: top", Free, 100, 1, htTop},
      {"free: bottom", Free, 100, 98, htBottom},      {"free: left", Free, 1, 50, htLeft},
      {"free: right", Free, 198, 50, htRight},        {"free: top left", Free, 1, 1, htTopLeft},
      {"free: top edge near left", Free, 12, 2, htTopLeft}, {"free: top edge past corner", Free, 13, 2, htTop},
      {"free: left edge near bottom", Free, 2, 90, htBottomLeft}, {"free: bottom right", Free, 198, 98, htBottomRight},
      {"one width: top", OnlyV, 100, 1, htTop},       {"one width: bottom", OnlyV, 100, 98, htBottom},
      {"one width: no side", OnlyV, 1, 50, htClient}, {"one width: no corner", OnlyV, 1, 1, htTop},
      {"one height: no top", OnlyH, 100, 1, htClient}, {"one height: left", OnlyH, 1, 50, htLeft},
      {"one height: no corner", OnlyH, 1, 1, htLeft},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Name);
    TCustomWPForm* F = SizedForm(&Owner, R.MinMax);
    EXPECT_EQ(F->HitTestAt(R.X, R.Y), R.Want);
    delete F;
  }
  // No drawn border, or aligned: all client.
  TCustomWPForm* F = SizedForm(&Owner, Free);
  // With the Free limits (1, 1) was htTopLeft in the table, so only the inactive border can turn
  // it into client area here.
  F->SetBorderActive(false);
  EXPECT_EQ(F->HitTestAt(1, 1), htClient);
}

TEST(WPForm, FrameAndTrackingSizesComeFromTheBorderAndLimits) {
  TComponent Owner(nullptr);
  TCustomWPForm* F = SizedForm(&Owner, Rect(60, 30, 9000, 500));
  // Four different widths, so that a swapped side shows up in the sums below.
  F->SetWindowBorder(Rect(1, 2, 3, 4));
  EXPECT_EQ(F->MinMax().Right, 8192);  // held at ScaleRound(8192) at 96 PPI
  EXPECT_EQ(F->MinMax().Bottom, 500);
  TRect R = Rect(10, 10, 110, 60);
  EXPECT_EQ(F->Perform(WM_NCCALCSIZE, 1, reinterpret_cast<intptr>(&R)), 0);
  // Each side moves in by its own border: 10 + 1, 10 + 2, 110 - 3, 60 - 4.
  EXPECT_EQ(R, Rect(11, 12, 107, 56));
  TMinMaxInfo I{};
  F->Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr>(&I));
  // The limits apply to the area inside the border, so tracking sizes add both sides: 1 + 3 = 4
  // across and 2 + 4 = 6 down. The maximum width uses the held 8192, not the 9000 asked for.
  EXPECT_EQ(I.MinTrackSize.X, 4 + 60);
  EXPECT_EQ(I.MinTrackSize.Y, 6 + 30);
  EXPECT_EQ(I.MaxTrackSize.X, 4 + 8192);
  EXPECT_EQ(I.MaxTrackSize.Y, 6 + 500);
}

TEST(WPForm, ScalingKeepsThePositionAndScalesTheLimits) {
  TComponent Owner(nullptr);
  TCustomWPForm* F = SizedForm(&Owner, Rect(60, 30, 400, 500));
  F->SetBounds(33, 44, 200, 100);
  // A factor of 3/2 takes the width from 200 to 300 and the border from 4 to 6, while Left and Top
  // stay as set.
  F->ScaleBy(3, 2);
  EXPECT_EQ(F->Left(), 33);
  EXPECT_EQ(F->Top(), 44);
  EXPECT_EQ(F->Width(), 300);
  EXPECT_EQ(F->MinMax(), Rect(90, 45, 600, 750));
  EXPECT_EQ(F->WindowBorder(), Rect(6, 6, 6, 6));
  EXPECT_EQ(F->SnapDistance, 12);
}

TEST(WPForm, PositionsAreHeldInReachExceptForPluginEditors) {
  TComponent Owner(nullptr);
  auto* Parent = new TWinControl(&Owner);
  Parent->SetBounds(0, 0, 300, 200);
  TCustomWPForm* F = SizedForm(&Owner, Rect(0, 0, 1000, 1000));
  F->SetParent(Parent);
  TWindowPos P{0, 0, 5000, -300, 100, 50, 0};
  F->Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<intptr>(&P));
  // The message edits the structure in place. X = 5000 comes back as 268, which leaves 32 pixels
  // of the form within the 300 wide parent, and Y = -300 comes back as -16.
  EXPECT_EQ(P.X, 300 - 32);
  EXPECT_EQ(P.Y, -16);
  // A move the system is told to ignore is left alone.
  TWindowPos Keep{0, 0, 5000, 5000, 100, 50, 0x0002};
  F->Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<intptr>(&Keep));
  EXPECT_EQ(Keep.X, 5000);

  // Same parent and same requested position as above, so the differing result comes from the
  // form's type alone.
  auto* E = CreateForm<TEditor>(&Owner);
  E->SetParent(Parent);
  TWindowPos Q{0, 0, 5000, -300, 100, 50, 0};
  E->Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<intptr>(&Q));
  EXPECT_EQ(Q.X, 5000);
  EXPECT_EQ(Q.Y, -300);
}

TEST(PluginForm, ConstructionOverridesTheLayoutsFrameAndScaling) {
  TComponent Owner(nullptr);
  auto* E = CreateForm<TEditor>(&Owner);
  EXPECT_EQ(E->BorderStyle(), TFormBorderStyle::bsNone);
  EXPECT_FALSE(E->Scaled);
  EXPECT_EQ(E->PixelsPerInch, 96);
  // Scaling from 144 to 96 PPI would have left about 133 here.
  EXPECT_EQ(E->Width(), 200);  // not scaled from 144 by the framework
  EXPECT_EQ(E->MinMax(), Rect(0, 0, 8192, 8192));
}

TEST(PluginForm, PaintsItsOwnBackgroundUnderItsControls) {
  TComponent Owner(nullptr);
  auto* E = CreateForm<TEditor>(&Owner);
  auto* C = new TQuickGraphicControl(&Owner);
  C->SetBounds(10, 10, 20, 20);
  C->SetParent(E);
  E->Show();  // a hidden form paints nothing
  // The picture has the form's size, and the pixel read below, (100, 50), lies clear of the child
  // at (10, 10) to (30, 30), so it shows the form's own background.
  TDIB D(200, 100, 32, true);
  PaintTreeToDIB(E, D, 0, 0);
  // Colour 0x336699 (red 0x99 in byte 0) as a blue-first pixel.
  EXPECT_EQ(*D.PixelWord(100, 50), 0xFF996633u);
}

// A form that grows paints its background over the part it grew by, also
// when none of its controls moves (their moves would have renewed the
// form's paint list anyway).
TEST(PluginForm, AGrownFormPaintsThePartItGrewBy) {
  TComponent Owner(nullptr);
  auto* E = CreateForm<TEditor>(&Owner);
  auto* C = new TQuickGraphicControl(&Owner);
  C->SetBounds(10, 10, 20, 20);
  C->SetParent(E);
  E->Show();
  TDIB Before(200, 100, 32, true);
  PaintTreeToDIB(E, Before, 0, 0);  // the paint list of this size is built
  E->SetBounds(0, 0, 200, 160);
  TDIB D(200, 160, 32, true);
  D.FillRect(Rect(0, 0, 200, 160), 0xFF000000u, 256);
  PaintTreeToDIB(E, D, 0, 0);
  EXPECT_EQ(*D.PixelWord(100, 50), 0xFF996633u);
  EXPECT_EQ(*D.PixelWord(100, 130), 0xFF996633u) << "the part the form grew by";
}
