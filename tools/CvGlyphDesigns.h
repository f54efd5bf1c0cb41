// The outlines of our glyph font, designed in code.
#pragma once
#include "fontvault/CvFontFormat.h"

namespace cvglyphs {

// Builds every glyph of "CvGlyphsEx.cvfont" (1000 units per em).
cvfont::Font BuildGlyphFont();

}  // namespace cvglyphs
