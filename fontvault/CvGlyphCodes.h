// Character codes of the glyph font "CvGlyphsEx.cvfont".
#pragma once
#include <cstdint>

namespace cvglyphs {

constexpr uint32_t Space = 0x0020;
constexpr uint32_t Sine = 0xF063;
constexpr uint32_t Triangle = 0xF064;
constexpr uint32_t Square = 0xF065;
constexpr uint32_t Saw = 0xF410;
constexpr uint32_t Random = 0xF0C2;
// Popup menu marks.
constexpr uint32_t Check = 0xF00C;
constexpr uint32_t RadioDot = 0xF111;
constexpr uint32_t SubmenuArrow = 0xF105;
constexpr uint32_t DragMark = 0xF0C9;

}  // namespace cvglyphs
