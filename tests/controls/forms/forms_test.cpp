// The form base: hit testing by the drawn border and the size limits, the
// frame and tracking sizes it reports, position adjustment, and the plugin
// form's construction and background.
#include <gtest/gtest.h>

#include "controls/forms/PluginSupportForm.h"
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

}  // namespace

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
