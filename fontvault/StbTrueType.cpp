// The one translation unit that holds stb_truetype's implementation, and the
// TrueType font source built on it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
// Fonts are checked before stb_truetype sees them (FontValidate); its asserts
// guard formats it does not handle and must not take the host down.
#define STBTT_assert(x) ((void)0)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <exception>

#include "fontvault/CvFontFormat.h"
#include "fontvault/FontSource.h"
#include "fontvault/FontValidate.h"
#include "fontvault/StbRasterBridge.h"

namespace qfv {
namespace {

uint16_t Be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

// Serves a TrueType file held in memory. Init must return true before the other public methods are
// used. info_ keeps a pointer into data_, so the bytes must neither move nor change after that.
class TrueTypeSource final : public FontSource {
 public:
  explicit TrueTypeSource(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  // Fills face_, info_ and metrics_, or returns false for a font it refuses. The order matters:
  // FaceOffset and ValidateFace must accept the bytes before stb_truetype parses them.
  bool Init() {
    if (data_.size() < 12 || data_.size() > 0x7FFFFFFFu) return false;
    uint32_t offset = 0;
    if (!FaceOffset(data_.data(), data_.size(), offset)) return false;
    if (!ValidateFace(data_.data(), data_.size(), offset, face_)) return false;
    if (!stbtt_InitFont(&info_, data_.data(), int(offset))) return false;
    // Both views must agree on the glyph count, because Drawable tests against face_ and Advance
    // against info_. A font without a glyf table is refused.
    if (info_.numGlyphs != face_.NumGlyphs || !info_.glyf) return false;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &asc, &desc, &gap);
    int x0, y0, x1, y1;
    stbtt_GetFontBoundingBox(&info_, &x0, &y0, &x1, &y1);
    float upem = 0;
    // unitsPerEm stands 18 bytes into the head table. If the table is absent, upem stays 0 and the
    // range test below rejects the font.
    uint32_t head = FindTable(size_t(offset), "head");
    if (head && head + 20 <= data_.size()) upem = Be16(&data_[head + 18]);
    if (upem < 16 || upem > 16384) return false;
    metrics_.UnitsPerEm = upem;
    metrics_.Ascent = float(asc);
    // The file counts descent as negative below the baseline, while metrics_ holds a positive
    // depth: -200 becomes 200.
    metrics_.Descent = float(-desc);
    metrics_.LineGap = float(gap < 0 ? 0 : gap);
    if (metrics_.Ascent + metrics_.Descent <= 0) {
      metrics_.Ascent = upem * 0.8f;
      metrics_.Descent = upem * 0.2f;
    }
    // x-height and cap height from OS/2 (version 2 and later), else from the glyphs.
    uint32_t os2 = FindTable(size_t(offset), "OS/2");
    float xh = 0, ch = 0;
    // The two heights lie at offsets 86 and 88, so the table must hold 90 bytes. A zero or
    // negative value is replaced by measuring 'x' or 'H' below.
    if (os2 && os2 + 90 <= data_.size() && Be16(&data_[os2]) >= 2) {
      xh = int16_t(Be16(&data_[os2 + 86]));
      ch = int16_t(Be16(&data_[os2 + 88]));
    }
    if (xh <= 0) xh = GlyphTop('x', upem * 0.5f);
    if (ch <= 0) ch = GlyphTop('H', upem * 0.7f);
    metrics_.XHeight = xh;
    metrics_.CapHeight = ch;
    hasKern_ = face_.KernUsable || face_.GposUsable;
    return true;
  }

  int GlyphCount() const override { return info_.numGlyphs; }
  int GlyphIndex(uint32_t code) const override {
    if (code > 0x10FFFF) return 0;
    return CmapLookup(data_.data(), face_, code);
  }
  // A glyph that Drawable rejects gives an empty outline. stb_truetype allocates the vertex array,
  // so it goes back through stbtt_FreeShape.
  void Shape(int glyph, std::vector<OutlinePoint>& out) const override {
    out.clear();
    if (!Drawable(glyph)) return;
    stbtt_vertex* v = nullptr;
    int n = stbtt_GetGlyphShape(&info_, glyph, &v);
    ToOutline(v, n, out);
    stbtt_FreeShape(&info_, v);
  }
  // Tests only the index range, not Drawable, so a glyph with a rejected outline still takes up
  // its width.
  float Advance(int glyph) const override {
    if (glyph < 0 || glyph >= info_.numGlyphs) return 0;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph, &adv, &lsb);
    return float(adv);
  }
  float Kern(int a, int b) const override {
    if (!hasKern_ || a <= 0 || b <= 0) return 0;
    // stb_truetype reads only some GPOS lookup kinds and then ignores the
    // kern table; many fonts carry both, so fall back to the kern table.
    int k = GposPairAdvance(data_.data(), face_, a, b);
    // The two tables are never added together: with -40 from GPOS the kern table is not read.
    if (k == 0) k = KernTableAdvance(data_.data(), face_, a, b);
    return float(k);
  }
  bool HasKerning() const override { return hasKern_; }
  bool DrawsMissingGlyph() const override { return true; }

 private:
  // Walks the table directory: a 12-byte header with the table count at byte 4, then 16-byte
  // records with the tag first and the offset at byte 8. That offset counts from the start of the
  // file, not of the face; 0 means not found.
  uint32_t FindTable(size_t start, const char* tag) const {
    uint16_t n = Be16(&data_[start + 4]);
    for (uint16_t i = 0; i < n; ++i) {
      const uint8_t* rec = &data_[start + 12 + size_t(i) * 16];
      if (rec[0] == uint8_t(tag[0]) && rec[1] == uint8_t(tag[1]) && rec[2] == uint8_t(tag[2]) &&
          rec[3] == uint8_t(tag[3]))
        return Be32(rec + 8);
    }
    return 0;
  }
  // Returns the top of the glyph's box in font units. A missing or rejected glyph, or one that
  // doesn't rise above the baseline, gives the fallback.
  float GlyphTop(int code, float fallback) const {
    int g = CmapLookup(data_.data(), face_, uint32_t(code));
    int x0, y0, x1, y1;
    if (g > 0 && Drawable(g) && stbtt_GetGlyphBox(&info_, g, &x0, &y0, &x1, &y1) && y1 > 0) return float(y1);
    return fallback;
  }
  static void ToOutline(const stbtt_vertex* v, int n, std::vector<OutlinePoint>& out) {
    out.reserve(size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
      OutlinePoint p;
      p.X = v[i].x;
      p.Y = v[i].y;
      p.CX = v[i].cx;
      p.CY = v[i].cy;
      if (v[i].type == STBTT_vmove) {
        p.Op = OutlineMove;
      } else if (v[i].type == STBTT_vline) {
        p.Op = OutlineLine;
      } else if (v[i].type == STBTT_vcurve) {
        p.Op = OutlineQuad;
      } else {
        // A cubic (CFF outlines): approximate by one quadratic through the
        // mean of its two control points.
        p.Op = OutlineQuad;
        p.CX = (3.0f * (v[i].cx + v[i].cx1) - (i > 0 ? v[i - 1].x : v[i].x) - v[i].x) / 4.0f;
        p.CY = (3.0f * (v[i].cy + v[i].cy1) - (i > 0 ? v[i - 1].y : v[i].y) - v[i].y) / 4.0f;
      }
      out.push_back(p);
    }
  }

  // GlyphOk decides which outlines are requested from stb_truetype; the range tests come first so
  // that the index is valid when it is used.
  bool Drawable(int glyph) const {
    return glyph >= 0 && glyph < face_.NumGlyphs && size_t(glyph) < face_.GlyphOk.size() && face_.GlyphOk[size_t(glyph)];
  }

  std::vector<uint8_t> data_;
  ValidFace face_;
  stbtt_fontinfo info_{};
  bool hasKern_ = false;
};

// Serves the cvfont format. Glyph numbers are one higher than positions in font_.Glyphs, so that 0
// can mean missing: 50 entries give a count of 51, and the first is glyph 1.
class CvFontSource final : public FontSource {
 public:
  explicit CvFontSource(cvfont::Font font) : font_(std::move(font)) {
    metrics_.UnitsPerEm = float(font_.UnitsPerEm);
    metrics_.Ascent = float(font_.Ascent);
    metrics_.Descent = float(font_.Descent);
    metrics_.LineGap = float(font_.LineGap);
    metrics_.XHeight = float(font_.XHeight);
    metrics_.CapHeight = float(font_.CapHeight);
    if (metrics_.Ascent + metrics_.Descent <= 0) metrics_.Ascent = metrics_.UnitsPerEm;
  }
  int GlyphCount() const override { return int(font_.Glyphs.size()) + 1; }
  int GlyphIndex(uint32_t code) const override {
    const cvfont::Glyph* g = font_.Find(code);
    // The subtraction yields the entry's position, which relies on Find returning a pointer into
    // font_.Glyphs.
    return g ? int(g - font_.Glyphs.data()) + 1 : 0;
  }
  void Shape(int glyph, std::vector<OutlinePoint>& out) const override {
    out.clear();
    if (glyph <= 0 || glyph > int(font_.Glyphs.size())) return;
    for (const cvfont::Command& c : font_.Glyphs[size_t(glyph - 1)].Commands)
      out.push_back(OutlinePoint{c.Op, float(c.X), float(c.Y), float(c.CX), float(c.CY)});
  }
  float Advance(int glyph) const override {
    if (glyph <= 0 || glyph > int(font_.Glyphs.size())) return 0;
    return font_.Glyphs[size_t(glyph - 1)].Advance;
  }
  float Kern(int, int) const override { return 0; }
  bool HasKerning() const override { return false; }
  bool DrawsMissingGlyph() const override { return false; }

 private:
  cvfont::Font font_;
};

}  // namespace

std::unique_ptr<FontSource> MakeFontSource(std::vector<uint8_t> bytes) {
  // A standard exception, such as one for lack of memory, becomes a null result. The magic is
  // tested while bytes still holds the data; the TrueType path then moves it away.
  try {
    if (cvfont::HasMagic(bytes.data(), bytes.size()))
      return std::make_unique<CvFontSource>(cvfont::Read(bytes.data(), bytes.size()));
    auto tt = std::make_unique<TrueTypeSource>(std::move(bytes));
    if (tt->Init()) return tt;
  } catch (const std::exception&) {
  }
  return nullptr;
}

std::unique_ptr<FontSource> LoadFontSource(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  std::vector<uint8_t> bytes;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    bytes.insert(bytes.end(), buf, buf + n);
    // The limit is 256 << 20 = 268,435,456 bytes. Testing it after each block of up to 65536 bytes
    // drops a huge file early instead of reading it to the end.
    if (bytes.size() > (256u << 20)) {  // no font file is this large
      std::fclose(f);
      return nullptr;
    }
  }
  std::fclose(f);
  return MakeFontSource(std::move(bytes));
}

void RasterizeOutline(const RasterVertex* verts, int count, float scale, int width, int height, int stride,
                      int offX, int offY, uint8_t* pixels) {
  // With nothing to draw, the pixels keep their old values, so a caller has to clear them first,
  // as RasterHiRes does.
  if (count <= 0 || width <= 0 || height <= 0) return;
  std::vector<stbtt_vertex> v(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // An Op other than 1 or 2 is taken as a quadratic curve.
    v[size_t(i)].type = verts[i].Op == 1 ? STBTT_vmove : verts[i].Op == 2 ? STBTT_vline : STBTT_vcurve;
    v[size_t(i)].x = verts[i].X;
    v[size_t(i)].y = verts[i].Y;
    v[size_t(i)].cx = verts[i].CX;
    v[size_t(i)].cy = verts[i].CY;
    v[size_t(i)].cx1 = v[size_t(i)].cy1 = 0;
  }
  stbtt__bitmap bm;
  bm.w = width;
  bm.h = height;
  bm.stride = stride;
  bm.pixels = pixels;
  // Curves are flattened to within 0.35 of a bitmap pixel; in RasterHiRes such a pixel is a
  // quarter as wide as a screen pixel. The 1 is the invert flag, which turns the y-up outline into
  // top-down rows.
  stbtt_Rasterize(&bm, 0.35f, v.data(), count, scale, scale, 0, 0, offX, offY, 1, nullptr);
}

}  // namespace qfv
