// The table of the vector frame styles FS_Sober .. FS_Pad2Color.
#include "graphics/frames/FrameVectorStyles_p.h"

#include "graphics/frames/FrameDesc.h"

namespace kp {

namespace {

using B = TVectorBody;
using C = TVectorBase;
using T = TVectorTint;
using W = TVectorRim;

// Each state: {fill shift, rim top, rim bottom, grow, minimum width, rim contrast}.
constexpr TVectorShade Plain60 = {0, 0, 0, 0, 0, 60};
// Rows with this shade stroke the rim in one colour, the base brightened by 14.4 times the
// contrast factor. The top value of 0 still counts for a gradient outline, whose upper end is then
// contrasted against the unshaded base.
constexpr TVectorShade LitRim = {0, 0, 14.4f, 0, 0, 60};
// Negative shades darken. The sunken body takes a further 4 times contrast times Amount off this,
// so a full press reaches -24 times the contrast.
constexpr TVectorShade DarkRim = {0, 0, -20, 0, 0, 60};
// Grow is a fraction of the line width: a line of 2 gives a rim of 2 + 0.1 * 2 = 2.2. The fill
// shift has no effect here, because the pressed sober body uses fixed fill shades.
constexpr TVectorShade SoberPressed = {0, -18, -22, 0.1f, 0, 35};
// Both states share this shade, so a press shows through the row's per-amount 16: at Amount 1 the
// fill runs from 16 + 9 = 25 down to 16 - 9 = 7 times the contrast, instead of 9 to -9.
constexpr TVectorShade ComboShade = {0, 43.44f, 19.7f, 0, 0, 50};
// The minimum width keeps the rim at 1.1 or more: a line of 1 is widened, a line of 2 stays. The
// rim contrast of 35 gives way to the row's 85 when the border set has bsxGradient.
constexpr TVectorShade DarkBottomRest = {-5, 18.4f, -22, 0, 1.1f, 35};

// SetUpBorder is skipped, so no separate outline is painted and the rim alone draws the frame.
// With an empty border set SetUpStyle stops early, leaving the frame rectangle unshrunk.
constexpr uint8_t Outlined = VS_OwnBorder | VS_NoEdge | VS_NeedsBorder;

// clang-format off
constexpr TVectorStyle kStyles[] = {
  // style                       body              rimless     base       tint                 rim         traits
  //   per amount, self contrast, gradient rim contrast, at rest, pressed
  {FS_Sober,                     B::Sober,         B::Fill,     C::Frame,  T::None,             W::Line,    0,
     0, 60, 0, {-5, 18.4f, -6, 0, 0, 60}, SoberPressed},
  {FS_SoberCombo,                B::Combo,         B::Fill,     C::Frame,  T::None,             W::Line,
     VS_DropWhenPressed | VS_GradientOutlineWhenPressed,
     16, 60, 0, ComboShade, ComboShade},
  {FS_SoberDarkBottom,           B::Sober,         B::Fill,     C::Frame,  T::None,             W::Line,    0,
     0, 60, 85, DarkBottomRest, {0, -18, -26, 0.2f, 0, 35}},
  {FS_SoberFlat,                 B::Flat,          B::Fill,     C::Frame,  T::DarkerPressed,    W::Line,    0,
     0, 60, 0, LitRim, {0, 0, -14, 0, 0, 35}},
  {FS_SoberLight,                B::Flat,          B::Fill,     C::Frame,  T::LighterPressed,   W::Line,    0,
     0, 60, 0, LitRim, LitRim},
  {FS_SoberLightFill,            B::Fill,          B::Fill,     C::Frame,  T::ScaleByAmount,    W::None,    0,
     0, 60, 0, Plain60, Plain60},
  {FS_SoberGlass,                B::Glass,         B::Fill,     C::Frame,  T::BrighterByAmount, W::Glass,   0,
     0, 60, 0, LitRim, LitRim},
  {FS_SoberPlain,                B::Fill,          B::Fill,     C::Frame,  T::DarkerByAmount,   W::None,    0,
     0, 60, 0, Plain60, Plain60},
  {FS_Pad,                       B::Pad,           B::Fill,     C::PadMix, T::None,             W::Pad,     VS_OwnBorder,
     0, 60, 0, Plain60, Plain60},
  {FS_TitleBar,                  B::TitleBar,      B::TitleBar, C::Frame,  T::None,             W::None,    VS_OwnBorder | VS_NoEdge,
     0, 60, 0, Plain60, Plain60},
  {FS_DigiWheel,                 B::DigiWheel,     B::Fill,     C::Frame,  T::None,             W::Line,    0,
     0, 60, 0, DarkRim, DarkRim},
  {FS_SoberSunken,               B::Sunken,        B::Fill,     C::Frame,  T::None,             W::Line,    0,
     0, 60, 0, DarkRim, DarkRim},
  {FS_SoberOutline,              B::Outline,       B::Fill,     C::Frame,  T::FadeOut,          W::Outline, Outlined,
     0, 60, 0, Plain60, Plain60},
  {FS_SoberOutlineSwitch,        B::Outline,       B::Fill,     C::Frame,  T::None,             W::Outline, Outlined,
     0, 60, 0, Plain60, Plain60},
  {FS_SoberOutlineColor,         B::Outline,       B::Fill,     C::Frame,  T::FadeIn,           W::Outline, Outlined,
     0, 60, 0, Plain60, Plain60},
  {FS_SoberOutlineTransparent,   B::Outline,       B::Fill,     C::Frame,  T::FadeIn,           W::Outline, Outlined,
     0, 60, 0, Plain60, Plain60},
  {FS_SoberOutlineFill,          B::OutlineFill,   B::Fill,     C::Frame,  T::FadeIn,           W::Outline, Outlined,
     0, 60, 0, Plain60, Plain60},
  {FS_SoberPlainFadeIn,          B::Fill,          B::Fill,     C::Frame,  T::FadeIn,           W::None,    0,
     0, 60, 0, Plain60, Plain60},
  {FS_Channel,                   B::Channel,       B::Fill,     C::Frame,  T::None,             W::Line,    0,
     0, 70, 0, {-5, 11.2f, -19.4f, 0, 0, 60}, {0, -20.4f, -23.6f, 0.2f, 0, 60}},
  {FS_PanelTab,                  B::Fill,          B::Fill,     C::Frame,  T::None,             W::None,    0,
     0, 60, 0, {0, 0, 0, 0, 0, 43}, Plain60},
  {FS_DistinctArrow,             B::DistinctArrow, B::Fill,     C::Frame,  T::None,             W::Line,
     VS_DropWhenPressed | VS_GradientOutlineWhenPressed,
     16, 60, 0, ComboShade, ComboShade},
  {FS_ColorBtn,                  B::Flat,          B::Fill,     C::Frame,  T::None,             W::Line,    0,
     0, 60, 0, LitRim, LitRim},
  {FS_Pad2Color,                 B::Pad2Color,     B::Fill,     C::Rail,   T::None,             W::Line,    VS_DropWhenPressed,
     0, 60, 85, DarkBottomRest, DarkBottomRest},
};
// clang-format on

constexpr int kStyleCount = sizeof(kStyles) / sizeof(kStyles[0]);
// A missing row would let the lookup read past the end of the table. The count alone can't catch
// swapped rows; the order check below does.
static_assert(kStyleCount == FS_Pad2Color - FS_Sober + 1, "one row per vector style");

// Evaluated at compile time, so a misplaced row stops the build rather than painting another
// style's settings.
constexpr bool RowsInStyleOrder() {
  for (int i = 0; i < kStyleCount; ++i)
    if (kStyles[i].Style != FS_Sober + i) return false;
  return true;
}
static_assert(RowsInStyleOrder(), "the row of a style is found by its value");

}  // namespace

// The row belongs to the static table and must not be freed; TVectorPaint keeps a reference to it.
// For a null result PaintVectorFrame returns with the frame unchanged.
const TVectorStyle* FindVectorStyle(uint8_t Style) {
  if (Style < FS_Sober || Style > FS_Pad2Color) return nullptr;
  // FS_Sober maps to index 0 and FS_Pad2Color to the last row.
  return &kStyles[Style - FS_Sober];
}

}  // namespace kp
