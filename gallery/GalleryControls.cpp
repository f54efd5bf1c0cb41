// gallery_controls OUTDIR: the paint root's composition for a person to look
// at: overlapping windowless and windowed controls at paint alpha 0, 128,
// 255 and 256, a control with a shadow outside its bounds and a transparent
// panel, at 96 and 144 PPI, read back through PaintTreeToDIB.
#include <cstdio>
#include <string>

#include "controls/base/QuickPaintRoot.h"
#include "framework/WindowPlatform.h"
#include "gallery/GalleryControlsTree.h"
#include "gallery/GallerySheet.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;
using gallery::kTreeH;
using gallery::kTreeW;
using gallery::TSheet;

namespace {

// Builds the tree scaled to Metrics and paints it into Sheet at (X, Y).
void DrawTree(TSheet& Sheet, TWinControl* Host, TDispMetrics& Metrics, int32_t X, int32_t Y) {
  TComponent Owner(nullptr);
  TQuickCustomControl* Root = gallery::BuildControlsTree(&Owner, Host, Metrics);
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
