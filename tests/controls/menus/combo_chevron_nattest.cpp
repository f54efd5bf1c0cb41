// The combo's drop-down chevron: at rest it points where its list opens
// (below, with Popup_Normal as with Popup_Bottom); lit (hot, or down with its
// list open) it has turned a quarter turn outward, to the right, never into
// the caption; with animations off it does not turn and points below. Each
// alignment's two angles.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuTestTree.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "controls/base/QuickSettings.h"
#include "controls/menus/QuickCombo.h"
#include "graphics/draw/ColorFuncs.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using namespace kp::test;

namespace {

constexpr double kPi = 3.14159265358979323846;

class TRoot : public TQuickCustomControl {
 public:
  explicit TRoot(TComponent* Owner) : TQuickCustomControl(Owner) {
    SetQuickFlags(qcPaintRoot | qcSolid);
    ControlStyle |= csAcceptsControls;
  }
  void Paint() override {
    if (TDIB* D = QuickCanvas()->DIB) D->FillRect(Rect(0, 0, Width(), Height()), 0xFF000000u);
  }
};

class ComboChevron : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartTestFonts(); }
  static void TearDownTestSuite() { StopTestFonts(); }
  void TearDown() override { ToolkitSettings().FancyAnimations = 2; }
};

// The way the chevron points, as a unit vector with y up: from the centre
// of its ink box away from its centroid (a triangle's centroid lies
// towards its base).
void TipDirection(TQuickCombo* C, TRoot* Root, double& DX, double& DY) {
  TDIB D(Root->Width(), Root->Height(), 32, true);
  PaintTreeToDIB(Root, D, 0, 0);
  // The chevron's place: the right end of the combo, in the caption's colour
  // (white here), away from the frame.
  const int32_t L = C->Left() + C->Width() - 22, R = C->Left() + C->Width() - 4;
  double SX = 0, SY = 0, SW = 0;
  int32_t X0 = 1 << 20, X1 = -1, Y0 = 1 << 20, Y1 = -1;
  for (int32_t y = C->Top() + 3; y < C->Top() + C->Height() - 3; ++y)
    for (int32_t x = L; x < R; ++x) {
      const uint32_t P = *D.PixelWord(x, y);
      const double W = std::min({(P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF}) / 255.0;
      if (W < 0.5) continue;
      SX += W * x, SY += W * y, SW += W;
      X0 = std::min(X0, x), X1 = std::max(X1, x), Y0 = std::min(Y0, y), Y1 = std::max(Y1, y);
    }
  ASSERT_GT(SW, 4) << "a chevron is drawn";
  DX = (X0 + X1) / 2.0 - SX / SW;
  DY = -((Y0 + Y1) / 2.0 - SY / SW);
  const double N = std::hypot(DX, DY);
  ASSERT_GT(N, 0.2);
  DX /= N, DY /= N;
}

TEST_F(ComboChevron, ItPointsDownAtRestAndTurnsRightWhenLit) {
  ConfigureMetrics(96, 96, 96, 96, 96);
  TComponent Owner(nullptr);
  auto* Root = new TRoot(&Owner);
  AssignMetrics(Root, MainMetrics());
  Root->SetBounds(0, 0, 160, 40);
  auto* C = new TQuickCombo(&Owner);
  C->SetParent(Root);
  C->SetBounds(10, 6, 130, 28);
  C->SetStyle(FS_SoberCombo);
  C->SetColor(3091238);
  C->QuickFont().SetHeight(14);
  C->QuickFont().SetColor(0xFFFFFF);
  for (const char16_t* T : {u"Sine", u"Saw"}) C->Items().Add(T);
  C->ItemsChanged();
  C->PopupAlign = Popup_Normal;
  Root->HandleNeeded();
  struct Case {
    int32_t Fancy;
    bool Hot;
    double DX, DY;
  } Cases[] = {{2, false, 0, -1}, {2, true, 1, 0}, {0, false, 0, -1}, {0, true, 0, -1}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << "fancy " << K.Fancy << " hot " << K.Hot);
    ToolkitSettings().FancyAnimations = K.Fancy;
    C->SetFXLevel(K.Hot ? FXFull : 0);
    C->Invalidate();
    double DX = 0, DY = 0;
    TipDirection(C, Root, DX, DY);
    EXPECT_GT(DX * K.DX + DY * K.DY, 0.9) << "points " << DX << ", " << DY;
  }
}

TEST_F(ComboChevron, EachAlignmentPointsWhereItsMenuOpensAtRest) {
  const double Q = kPi / 2;
  struct Case {
    TPopupAlign Align;
    double Rest, Hot;
  } Cases[] = {{Popup_Right, 0, -Q}, {Popup_Bottom, 3 * Q, 4 * Q}, {Popup_Normal, 3 * Q, 4 * Q},
               {Popup_Left, 2 * Q, 3 * Q}, {Popup_Top, Q, 0}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(int(K.Align));
    EXPECT_NEAR(DownArrowAngle(K.Align, 0, true), K.Rest, 1e-5);
    EXPECT_NEAR(DownArrowAngle(K.Align, 1, true), K.Hot, 1e-5);
    EXPECT_NEAR(DownArrowAngle(K.Align, 0.5f, true), (K.Rest + K.Hot) / 2, 1e-5);
    EXPECT_NEAR(DownArrowAngle(K.Align, 1, false), K.Rest, 1e-5) << "fixed without animations";
  }
}

}  // namespace
