// The text unit as the sheet programs drive it: natively the font cache's
// core linked in place of the library, on Windows the library itself; the
// shipped fonts found in the folders the build names, and a few drawing
// shorthands for the sheets.
#pragma once
#include <string>

#include "graphics/surface/DIBmp.h"
#include "text/QuickFont.h"

namespace gallery {

// Binds the font cache (linked natively, loaded on Windows), builds the font
// folders (the Open Sans folder first, the glyph font's folder second, as an
// installation lays them out) and the presets. False when the font cache could not be bound.
bool StartTextUnit(const std::string& OpenSansDir, const std::string& GlyphFontFile);
void StopTextUnit();

// ASCII and Latin-1 text as the text calls take it.
std::u16string U16(const std::string& Text);

// Draws Text into R with Flags; returns the rectangle it was drawn in.
kp::TRectD DrawIn(kp::TDIB& D, kp::TQuickFont& Font, const std::u16string& Text, const kp::TRect& R,
                  uint32_t Flags, uint32_t Colour, int32_t Opacity = 256);

// The rectangle a calc mode (QF_CalcMode1 or QF_CalcMode2) writes back for
// the same call; nothing is drawn.
kp::TRectD CalcIn(kp::TDIB& D, kp::TQuickFont& Font, const std::u16string& Text, const kp::TRect& R,
                  uint32_t Flags, uint32_t CalcMode);

// Outline of a double rectangle, widened outwards to whole pixels so that the
// frame never covers what lies inside it.
void OutlineD(kp::TDIB& D, const kp::TRectD& R, uint32_t Colour, int32_t Alpha = 256);

}  // namespace gallery
