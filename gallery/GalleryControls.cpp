// gallery_controls OUTDIR: the paint root's composition for a person to look
// at: overlapping windowless and windowed controls at paint alpha 0, 128,
// 255 and 256, a control with a shadow outside its bounds and a transparent
// panel, at 96 and 144 PPI, read back through PaintTreeToDIB.
#include <cstdio>
#include <string>

#include "controls/base/QuickControls.h"
#include "controls/base/QuickMetricsAssign.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/WindowPlatform.h"
#include "gallery/GallerySheet.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using gallery::TSheet;

namespace {

constexpr int32_t kTreeW = 300, kTreeH = 150;  // at 96 PPI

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

// Builds the tree at 96 PPI, scales it to Metrics, paints it into Sheet at (X, Y).
void DrawTree(TSheet& Sheet, TWinControl* Host, TDispMetrics& Metrics, int32_t X, int32_t Y) {
  TComponent Owner(nullptr);
  auto* Root = new TPanel(&Owner, Host, Bounds(0, 0, kTreeW, kTreeH), 0xFF3A4048, qcSolid | qcPaintRoot);
  // Four pairs: a white swatch at paint alpha 0, 128, 255, 256 over a red one.
  const int32_t Alphas[] = {0, 128, 255, 256};
  for (int i = 0; i < 4; ++i) {
    new TSwatch(&Owner, Root, Bounds(10 + i * 70, 10, 40, 40), 0xFFD04040);
    auto* Top = new TSwatch(&Owner, Root, Bounds(30 + i * 70, 25, 40, 40), 0xFFF0F0F0);
    SetPaintAlpha(Top, Alphas[i]);
  }
  // A windowed panel over a windowless swatch, itself translucent.
  new TSwatch(&Owner, Root, Bounds(10, 80, 60, 50), 0xFF40A040);
  auto* Win = new TPanel(&Owner, Root, Bounds(40, 90, 60, 50), 0xFF4060C0, qcSolid);
  new TSwatch(&Owner, Win, Bounds(10, 10, 20, 20), 0xFFF0C040);
  SetPaintAlpha(Win, 160);
  // A swatch with a shadow reaching outside its bounds.
  new TSwatch(&Owner, Root, Bounds(130, 85, 50, 40), 0xFFC0C0C0, 6);
  // A transparent panel: only its child shows, the root around it.
  auto* Glass = new TPanel(&Owner, Root, Bounds(210, 80, 80, 60), 0xFFFF00FF, qcSolid | qcTransparent | qcNoSelfPaint);
  new TSwatch(&Owner, Glass, Bounds(20, 15, 40, 30), 0xFF40C0C0);
  ScaleToMetrics(Root, Metrics);
  PaintTreeToDIB(Root, Sheet.Dib(), X, Y);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Out = argc > 1 ? argv[1] : ".";
  TComponent Owner(nullptr);
  auto* Host = new TWinControl(&Owner);
  Host->SetBounds(0, 0, 1000, 600);
  Host->HandleNeeded();
  TDispMetrics At96, At144;
  At96.SetPPI(96);
  At144.SetPPI(144);
  TSheet Sheet(24 + kTreeW + 24 + kTreeW * 3 / 2 + 24, 40 + kTreeH * 3 / 2 + 24);
  Sheet.Label(24, 12, "96 PPI: paint alpha 0, 128, 255, 256; windowed at 160; shadow; transparent panel");
  Sheet.Label(24 + kTreeW + 24, 24, "144 PPI");
  DrawTree(Sheet, Host, At96, 24, 40);
  DrawTree(Sheet, Host, At144, 24 + kTreeW + 24, 40);
  const std::string Path = Out + "/controls_paint_root.png";
  if (!Sheet.Save(Path)) {
    std::fprintf(stderr, "cannot write %s\n", Path.c_str());
    return 1;
  }
  std::printf("wrote %s\n", Path.c_str());
  return 0;
}
