// The settings of the vector frame styles, one row per style: which body it
// paints, how its base colour and rim are made, and the shade offsets of its
// two states (at rest and pressed, Amount > 0). Offsets are in units of the
// contrast factor (ShadeContrast of the base colour).
#pragma once
#include <cstdint>

namespace kp {

// The families of bodies painted inside the outline; one function each.
enum class TVectorBody : uint8_t {
  Sober,          // rim and fill in vertical gradients, pressed variant
  Combo,          // the same, shaded more strongly
  DistinctArrow,  // Combo with a darker piece left of the arrow
  Flat,           // plain fill, rim in one shade
  Glass,          // translucent fill
  Pad,            // radial gradients
  Pad2Color,      // Sober with a rail and two coloured pads
  Outline,        // the rim only
  OutlineFill,    // the rim over a fill in the outline colour
  DigiWheel,      // radial gradients lit from the left
  Sunken,         // radial fill, darker rim
  Channel,        // Sober with a flatter fill
  TitleBar,       // one radial gradient, no rim
  Fill,           // the base colour, no rim
};

// Where the base colour comes from.
enum class TVectorBase : uint8_t {
  Frame,   // the frame colour
  PadMix,  // the second colour brightened, or mixed with the frame colour by Amount
  Rail,    // a fixed dark grey under two pads
};

// How the base colour follows Amount.
enum class TVectorTint : uint8_t {
  None,
  DarkerPressed,     // pressed: 5 units darker
  LighterPressed,    // pressed: brighter by Amount, and the contrast raised with it
  ScaleByAmount,     // scaled up to 1.5 times by Amount
  BrighterByAmount,  // up to 20 levels brighter
  DarkerByAmount,    // up to 5 units darker
  FadeOut,           // opacity falls with Amount
  FadeIn,            // opacity rises with Amount; at rest only the content rectangle is taken
};

// The width of the rim stroked inside the outline.
enum class TVectorRim : uint8_t {
  Line,     // the line width, grown and limited per state
  None,     // no rim
  Glass,    // a little under the line width
  Pad,      // from the frame's size (double borders) or the amount
  Outline,  // a thin or (double borders) scaled line
};

// Traits of a style.
constexpr uint8_t VS_OwnBorder = 1;   // ignores the border settings (draws its own outline or none)
constexpr uint8_t VS_NoEdge = 2;      // no gap between outline and rim
constexpr uint8_t VS_NeedsBorder = 4;  // without a border set nothing is drawn and the frame is kept
constexpr uint8_t VS_DropWhenPressed = 8;  // a double border keeps its drop shadow when pressed
constexpr uint8_t VS_GradientOutlineWhenPressed = 16;  // pressed: outline shades into the base colour

// The shading of one state.
struct TVectorShade {
  float Fill;       // shift of the fill gradient's centre
  float RimTop;     // shade of the rim at the top (and of a gradient outline's top)
  float RimBottom;  // shade of the rim at the bottom (and what the outline contrasts with)
  float Grow;       // a Line rim is widened by Grow line widths
  float MinWidth;   // a Line rim is at least this wide (0: no limit)
  int16_t RimContrast;  // how far the outline is darkened against the rim (of 256)
};

struct TVectorStyle {
  uint8_t Style;
  TVectorBody Body;
  TVectorBody Rimless;  // painted instead of Body when the rim has no width
  TVectorBase Base;
  TVectorTint Tint;
  TVectorRim Rim;
  uint8_t Traits;
  float PerAmount;            // added per unit of Amount to the fill shift and both rim shades
  int16_t SelfContrast;       // how far the outline is darkened against its own colour (of 256)
  int16_t GradientRimContrast;  // RimContrast of both states with a gradient border (0: unchanged)
  TVectorShade Rest, Pressed;
};

// The row of Style; null for a style that is not a vector style.
const TVectorStyle* FindVectorStyle(uint8_t Style);

}  // namespace kp
