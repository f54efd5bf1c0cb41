// The frame description that buttons, combo boxes, panels and scroll bars hand
// to the frame painters, with the enumerations of corner, frame and border
// styles it is made of.
#pragma once
#include <cstdint>

namespace kp {

// Corner styles of a frame outline (one byte per corner).
enum TBtnCornerStyle : uint8_t {
  BC_Square = 0,
  BC_Rounded_Light,
  BC_Rounded_Medium,
  BC_Rounded_Full,
  BC_Rounded_Full_MoreRoom,
  BC_Rounded_Full_H,
  BC_Rounded_Full_V,
  BC_Rounded_Rel_Light,
  BC_Balloon_Light,
  BC_Balloon_Medium,
  BC_Balloon_Full,  // 10
  BC_CRT,
  BC_Pad_Soft,
  BC_Pad_Light,
  BC_Pad_Medium,
  BC_Pad_Full,
  BC_Pad_Cut,
  BC_Bulge_H,
  BC_Bulge_V,
  BC_Drop_H,
  BC_Drop_V,  // 20
  BC_Bean,
  BC_Bean_H,
  BC_Bean_V,
  BC_Bean_Alt_H,
  BC_Cushion_Light_H,
  BC_Cushion_Medium_H,
  BC_Drop_In_H,
  BC_Arrow_In_H,
  BC_Arrow_In_V,
  BC_Arrow_Out_H,  // 30
  BC_Arrow_Out_V,
  BC_Skew_H,
  BC_Skew_V,
  BC_AltSkew_H,
  BC_AltSkew_V,
  BC_SharpSkew_H,
  BC_SharpSkew_V,  // 37
};
constexpr int CornerStyleCount = 38;
// All four corner bytes set to this value mean "no outline path".
constexpr uint8_t NoCorner = 0xFF;

// Frame styles: 0..13 are classic (GDI) styles, 14 draws no frame and 15..37
// are vector styles painted through the renderer.
enum TBtnFrameStyle : uint8_t {
  FS_Transparent = 0,
  FS_Bitmap,
  FS_Classic3D,
  FS_Classic3D2,
  FS_ClassicFlat,
  FS_ClassicFlat2,
  FS_ClassicGradient,
  FS_Raised,
  FS_Engraved,
  FS_Plain,
  FS_FlatBorder,  // 10
  FS_Glass,
  FS_Glass2,
  FS_ClassicFlatOld,
  FS_VectorTransparent,
  FS_Sober,  // 15
  FS_SoberCombo,
  FS_SoberDarkBottom,
  FS_SoberFlat,
  FS_SoberLight,
  FS_SoberLightFill,  // 20
  FS_SoberGlass,
  FS_SoberPlain,
  FS_Pad,
  FS_TitleBar,
  FS_DigiWheel,  // 25
  FS_SoberSunken,
  FS_SoberOutline,
  FS_SoberOutlineSwitch,
  FS_SoberOutlineColor,
  FS_SoberOutlineTransparent,  // 30
  FS_SoberOutlineFill,
  FS_SoberPlainFadeIn,
  FS_Channel,
  FS_PanelTab,
  FS_DistinctArrow,  // 35
  FS_ColorBtn,
  FS_Pad2Color,  // 37
};
constexpr int FrameStyleCount = 38;

// Members of the border style set; bit n of the 16-bit set is member n.
enum TQuickBorderStyleExMember : uint8_t {
  bsxSingle = 0,
  bsxDouble,
  bsxDoubleAlt,
  bsxDoubleOutline,
  bsxRoom,
  bsxOpaque,
  bsxColor,
  bsxMiter,
  bsxBlackFill,
  bsxGradient,
  bsxOldRaised,
  bsxOldFlat,
  bsxOldRounded,
};
using TQuickBorderStyleEx = uint16_t;

constexpr TQuickBorderStyleEx BsxBit(TQuickBorderStyleExMember M) {
  return static_cast<TQuickBorderStyleEx>(1u << M);
}
template <typename... Members>
constexpr TQuickBorderStyleEx BsxSet(Members... M) {
  return static_cast<TQuickBorderStyleEx>((0u | ... | (1u << M)));
}
constexpr bool BsxHas(TQuickBorderStyleEx Set, TQuickBorderStyleExMember M) {
  return (Set >> M) & 1u;
}
constexpr TQuickBorderStyleEx BsxDoubleMembers =
    BsxSet(bsxDouble, bsxDoubleAlt, bsxDoubleOutline);

// The single-valued border style.
enum TQuickBorderStyle : uint8_t {
  bsNone = 0,
  bsUnknown,
  bsRaised,
  bsRounded,
  bsBlack,
  bsSingle,
  bsFlatSingle,
  bsOpaqueSingle,
  bsMiterSingle,
  bsOpaqueMiterSingle,
  bsColorSingle,  // 10
  bsColorMiterSingle,
  bsRoomSingle,
  bsDouble,
  bsFlatDouble,
  bsOpaqueDouble,
  bsMiterDouble,
  bsColorDouble,
  bsOutlineDouble,
  bsOpaqueDoubleAlt,  // 19
};
constexpr int BorderStyleCount = 20;

// The values of the control's display metrics the frame code reads: Scale
// (S), LineWidthF (U), LineWidth (LW) and IntScale (IS). The toolkit fills
// it from its display metrics; the graphics layer cannot see those.
struct TFrameMetrics {
  float Scale = 1.0f;
  float LineWidthF = 1.0f;
  int32_t LineWidth = 1;
  int32_t IntScale = 1;

  // Round(X * Scale - 0.49999997), ties to even.
  int32_t ScaleRound(float X) const;
  // The metrics of a display at PPI / 96 with the line scale equal to the
  // scale, as a fresh set of display metrics computes them.
  static TFrameMetrics ForScale(float Scale);
  // Taken from any metrics record with these four fields (the toolkit's
  // display metrics), without this layer depending on it.
  template <class TMetrics>
  static TFrameMetrics From(const TMetrics& M) {
    TFrameMetrics F;
    F.Scale = M.Scale;
    F.LineWidthF = M.LineWidthF;
    F.LineWidth = M.LineWidth;
    F.IntScale = M.IntScale;
    return F;
  }
};

// One frame to paint or measure. Colours are TColor values (red in byte 0).
struct TFrameDesc {
  uint32_t FrameColor = 0;
  uint32_t OutlineColor = 0;
  uint32_t SecondColor = 0;
  float Amount = 0;
  float Amount2 = 0;
  float Brightness = 0;
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint8_t Corners[4] = {0, 0, 0, 0};  // top-left, top-right, bottom-right, bottom-left
  uint8_t FrameStyle = FS_Sober;
  TQuickBorderStyleEx BorderStyleEx = 0;
  TFrameMetrics Metrics;
};

// The corner computation's result and the path builder's input.
struct TCornerShape {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  float RX[4] = {0, 0, 0, 0};
  float RY[4] = {0, 0, 0, 0};
  float Factor[4] = {1, 1, 1, 1};
  uint8_t Shape[4] = {0, 0, 0, 0};  // 0 cut, 1 quarter ellipse, 2..13 two-curve shapes
};

void SetAllCorners(uint8_t (&Corners)[4], uint8_t Style);
void SetCorner(uint8_t (&Corners)[4], int Index, uint8_t Style);
void ClearCorners(uint8_t (&Corners)[4]);
// True when all four corner bytes are NoCorner.
bool HasNoOutline(const uint8_t (&Corners)[4]);

}  // namespace kp
