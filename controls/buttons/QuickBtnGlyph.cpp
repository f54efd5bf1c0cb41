// The glyph strip: which frame shows for each state, and the cross-fades of
// the blend animations.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickControlCanvas.h"
#include "controls/buttons/CustomQuickBtn.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

void TCustomQuickBtn::SetGlyph(std::unique_ptr<TDIBmp> Strip) {
  FGlyph = std::move(Strip);
  if (FGlyph && (FFXType == FX_Blend || FFXType == FX_HRasterBlend) && FGlyph->BitCount() != 32)
    FGlyph->SetBitCount(32);
  // Fitting comes before UpdateGlyphIndices(), which reads the frame size that the resampling may
  // change; the automatic size below then uses the final numbers.
  FitGlyphToPPI();
  UpdateGlyphIndices();
  if (FStyle == FS_Bitmap && Has(tbAutoSize) && FGlyphW > 0) SetBounds(Left(), Top(), FGlyphW, FGlyphH);
  Invalidate();
}

void TCustomQuickBtn::FitGlyphToPPI() {
  // A strip drawn at another resolution is resampled once to the button's.
  if (!FGlyph || FGlyph->Empty()) return;
  const int32_t Ppi = MetricsOf(this).PPI;
  if (FGlyph->DPI() != Ppi) FGlyph->SetDPI(Ppi);
}

void TCustomQuickBtn::ChangeScale(int32_t M, int32_t D) {
  TCustomSelector::ChangeScale(M, D);
  FitGlyphToPPI();
  UpdateGlyphIndices();
}

TDIBmp* TCustomQuickBtn::Glyph() const {
  // A source button lends its strip, following its own source chain.
  const TCustomQuickBtn* B = this;
  // The hop limit ends the walk if source buttons refer to each other in a circle.
  for (int Hops = 0; B->SourceButton && Hops < 16; ++Hops) B = B->SourceButton;
  return B->FGlyph.get();
}

int32_t TCustomQuickBtn::NumGlyphs() const { return FGlyph ? FGlyph->CvCount : 1; }

// Frames are numbered in the order down, disabled, over, skipping absent ones. With all three
// options they are 1, 2 and 3; with only disabled and over, they are 1 and 2, and the down state
// borrows 2. An index of 0 shows the normal frame.
void TCustomQuickBtn::UpdateGlyphIndices() {
  DownGlyph = DisabledGlyph = OverGlyph = 0;
  int32_t N = 0;
  if (Has(tbHasDownGlyph)) DownGlyph = N = 1;
  if (Has(tbHasDisabledGlyph)) DisabledGlyph = ++N;
  if (Has(tbHasOnOverGlyph)) {
    OverGlyph = ++N;
    if (!Has(tbHasDownGlyph)) DownGlyph = OverGlyph;
  }
  const TDIBmp* G = Glyph();
  if (G && !G->Empty()) {
    FGlyphW = G->FrameWidth();
    FGlyphH = G->Height();
  } else {
    FGlyphW = FGlyphH = 0;
  }
}

void TCustomQuickBtn::DrawGlyph(const TRect& R) {
  TDIBmp* G = Glyph();
  TDIB* D = QuickCanvas()->DIB;
  if (!G || G->Empty() || !D) return;
  const int32_t Frames = std::max(1, G->FrameCount());
  // Offsets count from FCvIndex and stay inside the strip: with 2 frames, FCvIndex 1 and offset 1
  // give frame 1, not 2.
  auto Frame = [&](int32_t Offset) { return G->FrameBounds(std::clamp(FCvIndex + Offset, 0, Frames - 1)); };
  const TRect Normal = Frame(0);
  if (FFXType == FX_Blend || FFXType == FX_HRasterBlend) {
    const bool UseDisabled = !Enabled() && Has(tbHasDisabledGlyph);
    const TRect Other = Frame(UseDisabled ? DisabledGlyph : DownGlyph);
    G->DrawTo(*D, R.Left, R.Top, Normal);
    if (FFXType == FX_Blend) {
      // The disabled frame goes on at a fixed 256. Otherwise integer division decides: levels
      // below 48 draw nothing, and one default attack step of 85 gives 1.
      const int32_t W = UseDisabled ? 256 : FFXLevel / 48;
      if (W > 0) G->BlendTo(*D, R.Left, R.Top, Other, W);
      return;
    }
    // A bright band sweeps down the glyph as the level rises.
    const double L = double(FFXLevel) / FXFull, H = std::max(1, Other.Height());
    for (int32_t y = 0; y < Other.Height(); ++y) {
      // The band peaks where t is half of pi. At L = 1 that is y = 0.2 H, where W is (3 - 1) * 0.5
      // * 255 = 255; at L = 0.5 it is y = 0.8 H with about half that weight. The clamp makes W
      // zero outside the band.
      const double t = std::clamp((y * 5.0 / (4 * H) + 0.25 - (1 - L) * 1.5) * kPi, 0.0, kPi);
      const int32_t W = Round((std::exp(std::log(3.0) * std::sin(t)) - 1) * L * 0.5 * 255);
      const TRect Row = Rect(Other.Left, Other.Top + y, Other.Right, Other.Top + y + 1);
      if (W >= 255)
        G->CopyTo(*D, R.Left, R.Top + y, Row);
      else if (W > 0)
        G->BlendTo(*D, R.Left, R.Top + y, Row, W);
    }
    return;
  }
  int32_t Index = 0;
  // Disabled comes before down, and down before hover. A state without its own frame falls back
  // through index 0.
  if (!Enabled() && Has(tbHasDisabledGlyph))
    Index = DisabledGlyph;
  else if (FDown)
    Index = DownGlyph;
  else if (FHovered)
    Index = OverGlyph;
  G->DrawTo(*D, R.Left, R.Top, Frame(Index));
}

}  // namespace kp
