/*
 * Sizes and colours a lamp and has it painted in the place where the button would draw its glyph.
 * The lamp's side is stored as the inherited glyph width and height, so the button's own layout
 * positions it, and Paint refreshes that size before the inherited painting runs. DrawGlyph then
 * picks a painter by check style and hands it colours blended by the current FX level.
 */
#include "controls/buttons/VectorCheckBox.h"

#include <algorithm>

#include "controls/base/QuickLooksDigest.h"
#include "controls/buttons/VectorCheckLeds_p.h"
#include "controls/labels/QuickColors.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

TVectorCheckBox::TVectorCheckBox(TComponent* AOwner) : TQuickCheckBox(AOwner) {
  SetStyle(FS_VectorTransparent);
  ExtraColor = clNone;
  SetOptions(Options() | TbBit(tbTransparent));
  UpdateCheckSize();
}

void TVectorCheckBox::SetCheckSize(int32_t Value) {
  FCheckSize = std::max(0, Value);
  UpdateCheckSize();
  Invalidate();
}

void TVectorCheckBox::SetCheckStyle(TVectorCheckBoxCheckStyle Value) {
  FCheckStyle = Value;
  Invalidate();
}

// A set size of 0 means automatic: the larger of the font's height and a quarter of the control's.
// A font height of 13 in a control 80 high gives 20. Either way the result is kept between 0 and
// the control's height.
void TVectorCheckBox::UpdateCheckSize() {
  int32_t S = FCheckSize;
  if (S == 0) {
    const int32_t FromFont = QuickFont().Name().empty() ? 0 : QuickFont().OddHeight(1.0);
    S = std::max(FromFont, Height() / 4);
  }
  S = std::min(S, Height());
  FGlyphW = FGlyphH = std::max(0, S);
}

void TVectorCheckBox::Resize() {
  UpdateCheckSize();
  TQuickCheckBox::Resize();
}

void TVectorCheckBox::Loaded() {
  TQuickCheckBox::Loaded();
  UpdateCheckSize();
}

void TVectorCheckBox::ChangeScale(int32_t M, int32_t D) {
  if (FCheckSize && D) FCheckSize = int32_t(int64_t(FCheckSize) * M / D);
  TQuickCheckBox::ChangeScale(M, D);
  UpdateCheckSize();
}

uint32_t TVectorCheckBox::PaintLooksDigest() const {
  return TLooksDigest()
      .Add({TCustomQuickBtn::PaintLooksDigest(), uint32_t(CheckOffColor), uint32_t(CheckOnColor),
            uint32_t(CheckGlossColor)})
      .Value();
}

void TVectorCheckBox::Paint() {
  // The font may have changed since the size was last taken.
  UpdateCheckSize();
  TQuickCheckBox::Paint();
}

TLedColors TVectorCheckBox::LedColors() const {
  // Brings the level to the 0 to 256 blend range: 12288 / 48 is 256.
  const int32_t A = std::clamp(FXLevel() / 48, 0, 256);
  const uint32_t On = ColorToRGB(CheckOnColor), Off = ColorToRGB(CheckOffColor);
  TLedColors C;
  C.Body = LerpColor(On, Off, A) | 0xFF000000u;
  C.Edge = AddBrightness(C.Body, -176) | 0xFF000000u;
  // The weights add up to 1000, so dividing by 256000 gives the off colour's brightness from 0 to
  // just under 1.
  const double L = (299.0 * (Off & 0xFF) + 587.0 * ((Off >> 8) & 0xFF) + 114.0 * ((Off >> 16) & 0xFF)) / 256000;
  C.Gloss = LerpColor(ColorToRGB(CheckGlossColor), AddBrightness(Off, int32_t(L * 256 + 0.5)), A) | 0xFF000000u;
  return C;
}

void TVectorCheckBox::DrawGlyph(const TRect& R) {
  TDIB* D = QuickCanvas()->DIB;
  const TLedPainter Painter = LedPainter(FCheckStyle);
  if (!D || !Painter || R.IsEmpty()) return;
  TLedPaint P{*D, R, LedColors(), ExtraColor == clNone ? uint32_t(clNone) : ColorToRGB(ExtraColor), MetricsOf(this)};
  Painter(P);
}

}  // namespace kp
