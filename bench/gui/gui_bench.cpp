// A tree the size of the editor (521 x 209) with 40 controls that each fill
// their bounds, opaque and see-through, repainted in full through the paint
// root; the reference does the same fills into one surface and one blit.
#include <memory>
#include <vector>

#include "BenchHarness.h"
#include "controls/base/QuickControls.h"
#include "controls/base/QuickPaintRoot.h"
#include "framework/WindowPlatform.h"
#include "graphics/surface/DIBmp.h"

using namespace kp;

namespace {

constexpr int32_t W = 521, H = 209;

struct TBoxFill {
  TRect R;
  uint32_t Pixel;
  int32_t Alpha;  // 256 opaque; below: see-through fill
};

class TBenchFill : public TQuickGraphicControl {
 public:
  TBenchFill(TComponent* Owner, TWinControl* Parent, const TBoxFill& S, bool SurfaceOnly)
      : TQuickGraphicControl(Owner), Box(S) {
    uint32_t F = QuickFlags();
    if (S.Alpha < 256) F |= qcTransparent;
    // Drawing through the surface alone, as toolkit controls do.
    if (SurfaceOnly) F |= qcKeepCanvasHandle;
    SetQuickFlags(F);
    SetBoundsRect(S.R);
    SetParent(Parent);
  }
  void Paint() override { QuickCanvas()->DIB->FillRect(Rect(0, 0, Width(), Height()), Box.Pixel, Box.Alpha); }
  TBoxFill Box;
};

class TBenchRoot : public TQuickCustomControl {
 public:
  explicit TBenchRoot(TComponent* Owner) : TQuickCustomControl(Owner) { SetQuickFlags(QuickFlags() | qcPaintRoot); }
  void Paint() override { QuickCanvas()->DIB->FillRect(Rect(0, 0, Width(), Height()), 0xFF202428, 256); }
};

// Two panels of knob-like squares with labels over them, and a few
// see-through overlays, as the editor lays them out.
std::vector<TBoxFill> Layout() {
  std::vector<TBoxFill> L;
  L.push_back({Bounds(4, 4, 252, 150), 0xFF303438, 256});
  L.push_back({Bounds(264, 4, 253, 150), 0xFF303438, 256});
  for (int i = 0; i < 4; ++i) L.push_back({Bounds(12 + i * 60, 30, 52, 52), 0xFF5080B0, 256});
  for (int i = 0; i < 6; ++i) L.push_back({Bounds(270 + i * 40, 30, 36, 52), 0xFF50B080, 256});
  for (int i = 0; i < 10; ++i) L.push_back({Bounds(i < 4 ? 12 + i * 60 : 270 + (i - 4) * 40, 86, 40, 14), 0x80808080, 128});
  L.push_back({Bounds(4, 158, 513, 47), 0xFF101214, 256});
  for (int i = 0; i < 12; ++i) L.push_back({Bounds(10 + i * 42, 162, 38, 38), 0xFF706050, 256});
  for (int i = 0; i < 4; ++i) L.push_back({Bounds(100 + i * 100, 120, 90, 60), 0x40204060, 64});
  L.push_back({Bounds(0, 0, 521, 20), 0xFF181A1C, 256});
  return L;
}

}  // namespace

// The tree in a window of its own; the controls draw through the surface
// alone, or also take the device context (which costs its clip per control).
struct TTree {
  TComponent Owner{nullptr};
  TBenchRoot* Root;
  TTree(TWinControl* Host, int32_t Y, const std::vector<TBoxFill>& Boxes, bool SurfaceOnly) {
    Root = new TBenchRoot(&Owner);
    Root->SetBounds(10, Y, W, H);
    Root->SetParent(Host);
    for (const TBoxFill& S : Boxes) new TBenchFill(&Owner, Root, S, SurfaceOnly);
  }
};

int main() {
  TComponent Owner(nullptr);
  auto* Host = new TWinControl(&Owner);
  Host->SetBounds(0, 0, W + 40, 2 * H + 40);
  Host->HandleNeeded();
  const std::vector<TBoxFill> Boxes = Layout();
  TTree Surface(Host, 10, Boxes, true);
  TTree WithDC(Host, H + 20, Boxes, false);

  TDIB Direct(W, H, 32, false);
  // The root's paint handler on a pending full area, as the system's paint
  // message runs it; the reference runs the same paint session.
  auto Repaint = [](TWinControl* Root) {
    return [Root] {
      sys::InvalidateRect(Root->Handle(), nullptr, false);
      Root->Perform(WM_PAINT, 0, 0);
    };
  };
  auto Reference = [&](TWinControl* Root) {
    return [&Direct, &Boxes, Root] {
      Direct.FillRect(Rect(0, 0, W, H), 0xFF202428, 256);
      for (const TBoxFill& S : Boxes) Direct.FillRect(S.R, S.Pixel, S.Alpha);
      // The same paint session as the root's: pending area, then one blit.
      sys::InvalidateRect(Root->Handle(), nullptr, false);
      TRect R;
      THandle DC = sys::BeginPaint(Root->Handle(), R);
      Direct.DrawToDC(DC, 0, 0, Rect(0, 0, W, H));
      sys::EndPaint(Root->Handle());
    };
  };
  std::vector<kpbench::Case> Cases;
  Cases.push_back({"full repaint, 40 controls, 521x209", Repaint(Surface.Root), Reference(Surface.Root), 1.5,
                   "<= 1.5"});
  Cases.push_back({"full repaint, 40 controls taking the DC", Repaint(WithDC.Root), Reference(WithDC.Root), 1.5,
                   "<= 1.5"});
  kpbench::RunCases("gui", Cases);
  return 0;
}
