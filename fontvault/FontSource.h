// Where glyph outlines come from: a TrueType/OpenType file (through
// stb_truetype) or one of our glyph fonts (.cvfont).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qfv {

// The commands of an outline (the codes of cvfont's commands too).
enum : uint8_t {
  OutlineMove = 1,
  OutlineLine = 2,
  OutlineQuad = 3,  // quadratic curve with its control point at CX, CY
};

// One outline command in font units, y up.
struct OutlinePoint {
  uint8_t Op;
  float X, Y, CX, CY;
};

struct SourceMetrics {
  float UnitsPerEm = 1000;
  float Ascent = 800, Descent = 200, LineGap = 0;  // Descent positive
  float XHeight = 500, CapHeight = 700;
};

class FontSource {
 public:
  virtual ~FontSource() = default;
  virtual int GlyphCount() const = 0;
  // 0 when the font has no glyph for the code.
  virtual int GlyphIndex(uint32_t code) const = 0;
  virtual void Shape(int glyph, std::vector<OutlinePoint>& out) const = 0;
  virtual float Advance(int glyph) const = 0;     // font units
  virtual float Kern(int left, int right) const = 0;  // font units, added between the two
  virtual bool HasKerning() const = 0;
  // Whether glyph 0 is a real glyph to draw for missing codes.
  virtual bool DrawsMissingGlyph() const = 0;
  const SourceMetrics& Metrics() const { return metrics_; }

 protected:
  SourceMetrics metrics_;
};

// Parses a file image (cvfont by its magic, otherwise TrueType/OpenType,
// first face of a collection). Returns null for data it cannot use, which
// includes any file whose tables would lead a reader outside the image; single
// damaged glyphs of an otherwise sound file draw empty instead.
std::unique_ptr<FontSource> MakeFontSource(std::vector<uint8_t> bytes);

// Reads and parses a file; null when it cannot be read or parsed.
std::unique_ptr<FontSource> LoadFontSource(const std::string& path);

}  // namespace qfv
