// A small 5 x 7 dot font drawn with filled pixels, for the captions of the
// host's plot: the host stays free of the font cache library and of any
// display, so its pictures look the same in every tree.
#pragma once
#include <cstdint>
#include <string>

#include "graphics/surface/DIBmp.h"

namespace kp {

constexpr int32_t kPlotGlyphWidth = 5;
constexpr int32_t kPlotGlyphHeight = 7;   // capitals and digits
constexpr int32_t kPlotGlyphDescent = 2;  // below the base line: g j p q y ,
constexpr int32_t kPlotGlyphAdvance = 6;

// Width in pixels of Text set in the dot font (the last column of space cut).
int32_t PlotTextWidth(const std::string& Text);

// Draws ASCII Text with the top left corner of its capitals at (X, Y) in the pixel word
// Colour; characters the font lacks leave a blank cell.
void DrawPlotText(TDIB& Dib, int32_t X, int32_t Y, const std::string& Text, uint32_t Colour);

}  // namespace kp
