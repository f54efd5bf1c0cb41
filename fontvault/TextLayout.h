// Laying out a UTF-16 text in a rectangle by the flag bits of the text
// block: lines, word wrap, ellipses, spacing, alignment, accelerator marks,
// and the two boxes that calc modes report.
#pragma once
#include <cstdint>
#include <vector>

#include "fontvault/GlyphRaster.h"

namespace qfv {

// What layout needs to know of a font, in pixels.
class LayoutFont {
 public:
  virtual ~LayoutFont() = default;
  virtual int Glyph(uint32_t code) = 0;  // 0: none
  virtual float Advance(int glyph) = 0;
  virtual float Kern(int left, int right) = 0;
  virtual const GlyphImage& Image(int glyph, int phase) = 0;
  virtual bool WholePixel() const = 0;
  virtual bool DrawsGlyph(int glyph) const = 0;  // false: glyph 0 of a font without a missing-glyph shape
  virtual int Baseline() const = 0;      // whole pixels from a line's top
  virtual float LineHeight() const = 0;
  virtual float CapHeight() const = 0;
  virtual float Descent() const = 0;
  virtual float EmHeight() const = 0;
};

struct LayoutInput {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  uint32_t Flags = 0;
  double XSpacing = 0, YSpacing = 1, MaxXSpacing = 0;
  int32_t Extra = 0;
  bool WantInk = true;  // compute LayoutResult::Ink (calc modes need it, drawing does not)
};

struct PlacedGlyph {
  int Glyph;
  int X;      // whole-pixel pen
  int Phase;  // sub-pixel phase of the pen
  int Baseline;
};

struct PixelRect {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
};

struct LayoutResult {
  std::vector<PlacedGlyph> Glyphs;
  std::vector<PixelRect> Underlines;
  double BoxLeft = 0, BoxTop = 0, BoxRight = 0, BoxBottom = 0;  // laid-out lines
  PixelRect Ink;                                                 // pixels drawing touches
  bool HasInk = false;
};

// Scratch kept between calls so that drawing a label allocates nothing once warm.
struct LayoutScratch;

void LayoutText(LayoutFont& font, const uint16_t* text, const LayoutInput& in, LayoutResult& out,
                LayoutScratch& scratch);

struct LayoutChar {
  uint32_t Code;
  int Glyph;
  float Advance;
  int Source;  // index of the UTF-16 unit it came from
  bool Underline;
  float Kern = 0;  // kerning against the character before it in the line
};

struct LayoutLine {
  int First = 0, Count = 0;  // range in LayoutScratch::Chars
  double X = 0, Width = 0, Gap = 0;
};

struct LayoutScratch {
  std::vector<LayoutChar> Chars;
  std::vector<LayoutLine> Lines;
  // Pools reused from call to call (only the first n of each are in use).
  std::vector<std::vector<LayoutChar>> Paras, LineChars;
  std::vector<bool> Broken;
};

}  // namespace qfv
