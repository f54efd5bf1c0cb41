// The button's paint: border and classic frame or vector frame, the
// pressed shift, the glyph, the drop-down chevron, the caption.
#include <algorithm>
#include <cmath>

#include "base/KPMath.h"
#include "controls/base/QuickLooksDigest.h"
#include "controls/buttons/CustomQuickBtn.h"
#include "controls/base/QuickMetrics.h"
#include "controls/base/QuickSettings.h"
#include "controls/labels/QuickBorderWidths.h"
#include "controls/labels/QuickColors.h"
#include "graphics/frames/FramePaint.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

namespace {

// Relies on the order of the enumeration: a style declared before FS_VectorTransparent takes the
// classic branch in Paint, a later one the vector branch. A new style's position therefore decides
// how it is painted.
bool IsClassic(TBtnFrameStyle S) { return S < FS_VectorTransparent; }

bool IsOutlineStyle(TBtnFrameStyle S) {
  return S == FS_SoberOutline || S == FS_SoberOutlineColor || S == FS_SoberOutlineTransparent ||
         S == FS_SoberOutlineSwitch || S == FS_SoberOutlineFill;
}

// Styles whose frame colour moves toward the caption colour with the amount.
bool IsLitFrameStyle(TBtnFrameStyle S) {
  return S == FS_Pad || S == FS_TitleBar || S == FS_SoberOutlineColor || S == FS_Pad2Color;
}

bool ShiftsRightWhenPressed(TBtnFrameStyle S) {
  return IsClassic(S) || S == FS_DistinctArrow || S == FS_ColorBtn || S == FS_Pad2Color;
}

// A negative colour value is not looked up here but becomes 0, black; other values keep their low
// 24 bits.
uint32_t FontColour(const TQuickFont& F) { return F.Color() < 0 ? 0 : uint32_t(F.Color()) & 0xFFFFFF; }

}  // namespace

// Gathers what PaintVectorFrame needs from the button's current state. The outline starts as the
// parent's back colour, or opaque black without a parent, and the outline styles then replace it
// with ExtraColor, so that test has to come after the default.
TFrameDesc TCustomQuickBtn::FrameFor(const TRect& R) const {
  TFrameDesc F;
  const uint32_t Own = ColorToRGB(Color());
  const uint32_t Ink = FontColour(QuickFont());
  const uint32_t Extra = ColorToRGB(ExtraColor);
  F.FrameColor = Own;
  F.OutlineColor = Parent() ? ParentBackColor(this, Own) : 0xFF000000u;
  if (IsOutlineStyle(FStyle)) F.OutlineColor = Extra;
  if (FStyle == FS_SoberOutlineSwitch && !FDown) F.FrameColor = Ink;
  F.SecondColor = Extra;
  F.Amount = FXAmount();
  F.Amount2 = FSecondFlash;
  if (IsLitFrameStyle(FStyle)) {
    const uint32_t Lit = AddBrightness(Ink, -144);
    // The two blends use complementary weights: an amount of 0.25 gives 64 here and 192 for the
    // second colour of FS_Pad2Color, so as one colour nears Lit the other leaves it.
    F.FrameColor = LerpColor(Own, Lit, Round(F.Amount * 256));
    if (FStyle == FS_Pad2Color) F.SecondColor = LerpColor(Extra, Lit, Round((1 - F.Amount) * 256));
  }
  F.Left = float(R.Left);
  F.Top = float(R.Top);
  F.Right = float(R.Right);
  F.Bottom = float(R.Bottom);
  for (int i = 0; i < 4; ++i) F.Corners[i] = FCorners[i];
  F.FrameStyle = FStyle;
  F.BorderStyleEx = BorderStyleEx;
  F.Metrics = TFrameMetrics::From(MetricsOf(this));
  return F;
}

// Centres the glyph, then moves it to the edge opposite the caption, separately for each axis.
// With a 100 wide area, a 16 wide glyph and a spacing of 4, X is 42 when centred, 4 for ttaRight
// and 80 for ttaLeft. The corner alignments move it vertically but leave X centred.
TRect TCustomQuickBtn::GlyphRect(const TRect& C) const {
  const int32_t GW = FGlyphW, GH = FGlyphH, S = FSpacing;
  int32_t X = C.Left + (C.Width() - GW) / 2, Y = C.Top + (C.Height() - GH) / 2;
  switch (FTextAlign) {
    case ttaBottomRight: case ttaBottom: case ttaBottomLeft: Y = C.Top + S; break;
    case ttaTopLeft: case ttaTop: case ttaTopRight: Y = C.Bottom - GH - S; break;
    default: break;
  }
  switch (FTextAlign) {
    case ttaRight: case ttaBitmapRight: X = C.Left + S; break;
    case ttaLeft: case ttaBitmapLeft: X = C.Right - GW - S; break;
    default: break;
  }
  return Bounds(X, Y, GW, GH);
}

// Folds these settings into one value, which TVectorCheckBox extends with its lamp colours. A
// setting left out of the list can change without changing the digest.
uint32_t TCustomQuickBtn::PaintLooksDigest() const {
  return TLooksDigest()
      .Add({uint32_t(ExtraColor), AccelKey, uint32_t(DownGlyph), uint32_t(DisabledGlyph), uint32_t(OverGlyph),
            uint32_t(FXWhen), uint32_t(FXBlink), FXAttack, FXRelease, uint32_t(BorderStyleEx), uint32_t(PopupAlign)})
      .Value();
}

// The level is clamped, so the turn stays within a quarter. For Popup_Bottom the angle runs from
// 3pi/2 (down) through 7pi/4 at level 0.5 to 2pi (right); for Popup_Right it runs from 0 to -pi/2
// (down).
float DownArrowAngle(TPopupAlign Align, float Level, bool Animated) {
  const float Quarter = float(kPi / 2);
  float Rest = 3 * Quarter, Turn = Quarter;  // down, turning to the right
  switch (Align) {
    case Popup_Right: Rest = 0, Turn = -Quarter; break;
    case Popup_Left: Rest = 2 * Quarter, Turn = Quarter; break;
    case Popup_Top: Rest = Quarter, Turn = -Quarter; break;
    default: break;
  }
  return Animated ? Rest + Turn * std::clamp(Level, 0.0f, 1.0f) : Rest;
}

void TCustomQuickBtn::Paint() {
  TDIB* D = QuickCanvas()->DIB;
  if (!D) return;
  const TDispMetrics& M = MetricsOf(this);
  TRect R = Rect(0, 0, Width(), Height());
  if (IsClassic(FStyle)) {
    if (Has(tbBorder)) {
      TShadeRec Back;
      InitShade(Back, ParentBackColor(this, ColorToRGB(Color())), 86);
      PaintBorderDIB(BorderStyle(), *D, R, Back);
      const int32_t B = BorderStyleWidth(BorderStyle());
      R = Rect(R.Left + B, R.Top + B, R.Right - B, R.Bottom - B);
    }
    // The bitmap style ends here, with no frame, pressed shift, arrow or caption. FContent is
    // still set, since OpenPopup takes its anchor from it.
    if (FStyle == FS_Bitmap) {
      FContent = R;
      DrawGlyph(GlyphRect(R));
      OnPaint(this);
      return;
    }
    PaintClassicFrame(FStyle, *D, R, FDown, FShade, MetricsOf(this).LineWidth);
  } else if (FStyle != FS_VectorTransparent) {
    TFrameDesc F = FrameFor(R);
    PaintVectorFrame(F, *D);
    // Takes the edges F holds after the frame is painted and rounds them inward, so 2.3 becomes 3
    // on the left and 97.6 becomes 97 on the right, and the content does not touch a partly
    // covered pixel.
    if (!Has(tbNoAutoMargins))
      R = Rect(int32_t(std::ceil(F.Left)), int32_t(std::ceil(F.Top)), int32_t(std::floor(F.Right)),
               int32_t(std::floor(F.Bottom)));
  }
  // The frame is already painted, so only the content moves. The downward step is half the line
  // width rounded up: 1 for widths 1 and 2, and 2 for width 3.
  if (FDown && Has(tbShowPressed)) {
    const int32_t DY = (M.LineWidth + 1) / 2, DX = ShiftsRightWhenPressed(FStyle) ? 1 : 0;
    R = OffsetRect(R, DX, DY);
  }
  FContent = R;
  const TRect G = GlyphRect(R);
  DrawGlyph(G);
  TRect TextArea = R;
  // Handled before the caption because the arrow takes its room out of TextArea: from the bottom
  // for ttaBitmapTop, otherwise from the right.
  if (Has(tbDownArrow) && Enabled()) {
    const float Size = float(std::max<double>(QuickFont().GlyphHeight() + 1, M.ScaleF(9)));
    const bool Below = FTextAlign == ttaBitmapTop;
    const float CX = Below ? (R.Left + R.Right) * 0.5f : R.Right - FSpacing - Size * 0.5f;
    const float CY = Below ? R.Bottom - FSpacing - Size * 0.5f : (R.Top + R.Bottom) * 0.5f;
    const float Angle =
        DownArrowAngle(PopupAlign, float(FFXLevel) / FXFull, ToolkitSettings().FancyAnimations > 0);
    // A filled triangle with a softened tip, at its exact size.
    DrawChevron(*D, ColorToPixel(CaptionColor()) | 0xFF000000u, 2, CX, CY, Size, 1.0f, 0, Angle);
    if (Below)
      TextArea.Bottom = int32_t(CY - Size * 0.5f);
    else
      TextArea.Right = int32_t(CX - Size * 0.5f);
  }
  if (OnPaintCaption)
    OnPaintCaption(this);
  else
    PaintCaption(*D, TextArea, G);
  OnPaint(this);
}

}  // namespace kp
