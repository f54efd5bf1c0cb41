// The glyph font format ".cvfont": outline glyphs for symbols and marks,
// drawn by the font cache like any TrueType font.
//
// All numbers little-endian. Coordinates in font units, y up, baseline at 0.
//
//   offset size  field
//   0      8     Magic "CVFONT\x1A\0"
//   8      4     Version (1)
//   12     4     UnitsPerEm (16..16384)
//   16     4     Ascent    (int32, above the baseline, positive)
//   20     4     Descent   (int32, below the baseline, positive)
//   24     4     LineGap   (int32, >= 0)
//   28     4     XHeight   (int32)
//   32     4     CapHeight (int32)
//   36     4     GlyphCount (<= 65535)
//   40     4     CommandCount (total over all glyphs, <= 4,000,000)
//   44     4     Checksum: FNV-1a (32-bit) of every byte from offset 48 to the end
//   48     16*G  glyph records, sorted by Code, codes unique:
//                  uint32 Code; int16 Advance; uint16 Reserved (0);
//                  uint32 FirstCommand; uint32 CommandCount
//   ..     10*C  commands: uint8 Op; uint8 Reserved (0); int16 X, Y, CX, CY
//                  Op 1 move to (X, Y): starts a contour (the previous one
//                       closes implicitly); 2 line to (X, Y);
//                  3 quadratic curve to (X, Y) with control point (CX, CY).
//                  Every glyph's first command is a move. Filled non-zero.
// The file ends right after the commands.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cvfont {

enum : uint8_t { OpMove = 1, OpLine = 2, OpQuad = 3 };

struct Command {
  uint8_t Op = OpMove;
  int16_t X = 0, Y = 0, CX = 0, CY = 0;
};

struct Glyph {
  uint32_t Code = 0;
  int16_t Advance = 0;
  std::vector<Command> Commands;
};

struct Font {
  uint32_t UnitsPerEm = 1000;
  int32_t Ascent = 800, Descent = 200, LineGap = 0, XHeight = 500, CapHeight = 700;
  std::vector<Glyph> Glyphs;  // sorted by Code once written or read

  const Glyph* Find(uint32_t code) const;
};

constexpr size_t HeaderSize = 48;
constexpr size_t GlyphRecordSize = 16;
constexpr size_t CommandSize = 10;

uint32_t Fnv1a(const uint8_t* data, size_t size);

// Serialises the font (glyphs are sorted by code first). Throws
// std::invalid_argument for duplicate codes, empty contours or a glyph whose
// first command is not a move.
std::vector<uint8_t> Write(Font font);

// Parses a file image; throws std::runtime_error ("cvfont: ...") for anything
// malformed. Never reads outside [data, data + size).
Font Read(const uint8_t* data, size_t size);

// True when the bytes start with the cvfont magic.
bool HasMagic(const uint8_t* data, size_t size);

}  // namespace cvfont
