// Turning one outline into coverage bitmaps, with what the font descriptor
// asks for: horizontal scale, slant, emboldening, vertical hinting, the
// sharpness curve and the filters.
#pragma once
#include <cstdint>
#include <vector>

#include "fontvault/FontSource.h"

namespace qfv {

constexpr int kPhases = 4;  // horizontal sub-pixel positions per pixel

// What a back plane under the glyph is drawn in.
enum class BackKind : uint8_t { None, Shadow, Glow };

struct GlyphImage {
  int Left = 0, Top = 0;  // first column relative to the whole-pixel pen, first row relative to the baseline
  int Width = 0, Height = 0;
  int Pitch = 0;              // bytes from row to row: Width rounded up to 4, zero padded
  std::vector<uint8_t> Mask;  // Pitch * Height coverage, rows top-down
  std::vector<uint8_t> Back;  // same size when the filter draws a back plane, else empty
  bool Empty() const { return Width <= 0 || Height <= 0; }
  size_t Bytes() const { return Mask.size() + Back.size(); }
};

struct RasterParams {
  float ScaleX = 1, ScaleY = 1;  // pixels per font unit
  float Shear = 0;               // x += Shear * y
  float WeightX = 0, WeightY = 0;  // emboldening in pixels (negative thins)
  bool SnapGlyphBox = false;     // QFV_HINT_Internal
  int Filter = 0;
  BackKind Back = BackKind::None;
  uint8_t Curve[256];            // sharpness curve

  void SetSharpness(float s);
};

// Rasterises the outline for every sub-pixel phase at once (phase p: the pen
// sits p / kPhases of a pixel right of a whole pixel).
void RasterGlyph(const std::vector<OutlinePoint>& outline, const RasterParams& params, GlyphImage (&phases)[kPhases]);

}  // namespace qfv
