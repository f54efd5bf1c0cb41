#include "gallery/GalleryControlsTree.h"

#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;

namespace gallery {

namespace {

// A windowless control that fills its bounds; with a shadow it also
// darkens a band outside them.
class TSwatch : public TQuickGraphicControl {
 public:
  TSwatch(TComponent* Owner, TWinControl* Parent, TRect R, uint32_t Pixel, int32_t Shadow = 0)
      : TQuickGraphicControl(Owner), Pixel(Pixel), Shadow(Shadow) {
    SetBoundsRect(R);
    SetParent(Parent);
  }
  void GetRect_Outside(TRect& R) const override {
    const int32_t S = MetricsOf(this).ScaleRound(static_cast<float>(Shadow));
    R = Rect(0, 0, Width() + S, Height() + S);
  }
  void Paint() override {
    TDIB* D = QuickCanvas()->DIB;
    if (Shadow) {
      const int32_t S = MetricsOf(this).ScaleRound(static_cast<float>(Shadow));
      D->FillRect(Rect(S, S, Width() + S, Height() + S), 0xFF000000, 96);
    }
    D->FillRect(Rect(0, 0, Width(), Height()), Pixel, 256);
  }
  uint32_t Pixel;
  int32_t Shadow;
};

class TPanel : public TQuickCustomControl {
 public:
  TPanel(TComponent* Owner, TWinControl* Parent, TRect R, uint32_t Pixel, uint32_t Flags)
      : TQuickCustomControl(Owner), Pixel(Pixel) {
    SetQuickFlags(Flags);
    SetBoundsRect(R);
    if (Parent) SetParent(Parent);
  }
  void Paint() override { QuickCanvas()->DIB->FillRect(Rect(0, 0, Width(), Height()), Pixel, 256); }
  uint32_t Pixel;
};

}  // namespace

TQuickCustomControl* BuildControlsTree(TComponent* Owner, TWinControl* Host, TDispMetrics& Metrics) {
  auto* Root = new TPanel(Owner, Host, Bounds(0, 0, kTreeW, kTreeH), 0xFF3A4048, qcSolid | qcPaintRoot);
  // Four pairs: a white swatch at paint alpha 0, 128, 255, 256 over a red one.
  const int32_t Alphas[] = {0, 128, 255, 256};
  for (int i = 0; i < 4; ++i) {
    new TSwatch(Owner, Root, Bounds(10 + i * 70, 10, 40, 40), 0xFFD04040);
    auto* Top = new TSwatch(Owner, Root, Bounds(30 + i * 70, 25, 40, 40), 0xFFF0F0F0);
    SetPaintAlpha(Top, Alphas[i]);
  }
  // A windowed panel over a windowless swatch, itself translucent.
  new TSwatch(Owner, Root, Bounds(10, 80, 60, 50), 0xFF40A040);
  auto* Win = new TPanel(Owner, Root, Bounds(40, 90, 60, 50), 0xFF4060C0, qcSolid);
  new TSwatch(Owner, Win, Bounds(10, 10, 20, 20), 0xFFF0C040);
  SetPaintAlpha(Win, 160);
  // A swatch with a shadow reaching outside its bounds.
  new TSwatch(Owner, Root, Bounds(130, 85, 50, 40), 0xFFC0C0C0, 6);
  // A transparent panel: only its child shows, the root around it.
  auto* Glass = new TPanel(Owner, Root, Bounds(210, 80, 80, 60), 0xFFFF00FF, qcSolid | qcTransparent | qcNoSelfPaint);
  new TSwatch(Owner, Glass, Bounds(20, 15, 40, 30), 0xFF40C0C0);
  ScaleToMetrics(Root, Metrics);
  return Root;
}

}  // namespace gallery
