// Checks a TrueType face before stb_truetype may touch it, and the bounded
// readers for the parts of the file the cache reads itself (character map,
// kerning). stb_truetype reads offsets and counts from the file without
// checking them; everything it can reach is proven to lie inside the file
// here, and every glyph it would recurse into is proven to end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qfv {

struct TableSpan {
  uint32_t Offset = 0, Length = 0;  // from the start of the file; Length 0: absent
  bool Present() const { return Length != 0; }
};

struct ValidFace {
  uint32_t FaceStart = 0;
  int NumGlyphs = 0;
  TableSpan Cmap, Kern, Gpos;
  uint32_t CmapSub = 0;   // the subtable stb_truetype would pick, from the start of the file
  uint32_t CmapEnd = 0;   // its end, from the start of the file
  uint16_t CmapFormat = 0;
  bool KernUsable = false, GposUsable = false;
  // Per glyph: 1 when its outline (with every component) can be handed to
  // stb_truetype; 0 draws it empty.
  std::vector<uint8_t> GlyphOk;
};

// The offset of the first face of a font file or collection; false when the
// file is neither.
bool FaceOffset(const uint8_t* data, size_t size, uint32_t& offset);

// Validates the face at `faceStart`. False: the font must not be used.
bool ValidateFace(const uint8_t* data, size_t size, uint32_t faceStart, ValidFace& out);

// The first table with this tag (as stb_truetype finds it); call only on a
// face whose table directory lies inside the file.
TableSpan FindTableSpan(const uint8_t* data, size_t size, uint32_t faceStart, const char* tag);

// Character to glyph through the validated subtable; 0 when unmapped or the
// mapped glyph does not exist.
int CmapLookup(const uint8_t* data, const ValidFace& face, uint32_t code);

// Pair adjustment in font units from the kern table (first subtable,
// horizontal format 0) and from GPOS pair positioning (x advance of the
// first glyph only). Every read is bounded by the table.
int KernTableAdvance(const uint8_t* data, const ValidFace& face, int left, int right);
int GposPairAdvance(const uint8_t* data, const ValidFace& face, int left, int right);

// Deepest nesting of compound glyphs that is drawn, and the most outline
// points one glyph may expand to.
constexpr int kMaxCompoundDepth = 8;
constexpr uint32_t kMaxGlyphVertices = 1u << 18;

}  // namespace qfv
