/*
 * Converts glyph fonts between the in-memory Font and the little-endian byte image described in
 * the header. Write sorts and checks the glyphs, emits header, glyph records and commands in that
 * order, then fills in the checksum. Read goes the other way and settles the sizes and the
 * checksum before it touches the tables. Both keep glyph codes strictly ascending, which the
 * binary search in Find depends on.
 */
#include "fontvault/CvFontFormat.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace cvfont {
namespace {

const char kMagic[8] = {'C', 'V', 'F', 'O', 'N', 'T', 0x1A, 0};

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before shifting, since shifting a high byte by 24 as an int
// would reach the sign bit.
uint32_t Get32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("cvfont: ") + what); }

}  // namespace

// Needs Glyphs sorted by Code, so a Font filled by hand must be sorted before lookups. Returns
// null for an absent code; the pointer is valid until Glyphs changes.
const Glyph* Font::Find(uint32_t code) const {
  auto it = std::lower_bound(Glyphs.begin(), Glyphs.end(), code,
                             [](const Glyph& g, uint32_t c) { return g.Code < c; });
  return it != Glyphs.end() && it->Code == code ? &*it : nullptr;
}

// The multiplication wraps modulo 2^32 by design. Empty input returns the starting value,
// 2166136261.
uint32_t Fnv1a(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

bool HasMagic(const uint8_t* data, size_t size) {
  return data && size >= sizeof(kMagic) && std::memcmp(data, kMagic, sizeof(kMagic)) == 0;
}

// Takes the font by value, so sorting leaves the caller's glyph order alone. All checks run before
// the first byte is emitted.
std::vector<uint8_t> Write(Font font) {
  std::sort(font.Glyphs.begin(), font.Glyphs.end(),
            [](const Glyph& a, const Glyph& b) { return a.Code < b.Code; });
  size_t total = 0;
  for (size_t i = 0; i < font.Glyphs.size(); ++i) {
    const Glyph& g = font.Glyphs[i];
    // Comparing neighbours is enough to find duplicates because the glyphs have just been sorted.
    if (i > 0 && font.Glyphs[i - 1].Code == g.Code) throw std::invalid_argument("cvfont: duplicate glyph code");
    if (!g.Commands.empty() && g.Commands[0].Op != OpMove)
      throw std::invalid_argument("cvfont: a glyph must start with a move");
    for (const Command& c : g.Commands)
      if (c.Op < OpMove || c.Op > OpQuad) throw std::invalid_argument("cvfont: bad command");
    total += g.Commands.size();
  }
  std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
  Put32(out, 1);
  Put32(out, font.UnitsPerEm);
  Put32(out, uint32_t(font.Ascent));
  Put32(out, uint32_t(font.Descent));
  Put32(out, uint32_t(font.LineGap));
  Put32(out, uint32_t(font.XHeight));
  Put32(out, uint32_t(font.CapHeight));
  Put32(out, uint32_t(font.Glyphs.size()));
  Put32(out, uint32_t(total));
  Put32(out, 0);  // checksum, patched below
  // Counts commands, not bytes: glyphs with 5 and 3 commands get first indices 0 and 5. The
  // command loop below must walk the glyphs in the same order for these indices to hold.
  uint32_t first = 0;
  for (const Glyph& g : font.Glyphs) {
    Put32(out, g.Code);
    Put16(out, uint16_t(g.Advance));
    Put16(out, 0);
    Put32(out, first);
    Put32(out, uint32_t(g.Commands.size()));
    first += uint32_t(g.Commands.size());
  }
  for (const Glyph& g : font.Glyphs)
    for (const Command& c : g.Commands) {
      out.push_back(c.Op);
      out.push_back(0);
      Put16(out, uint16_t(c.X));
      Put16(out, uint16_t(c.Y));
      Put16(out, uint16_t(c.CX));
      Put16(out, uint16_t(c.CY));
    }
  uint32_t sum = Fnv1a(out.data() + HeaderSize, out.size() - HeaderSize);
  // Offset 44 is the 8 magic bytes plus nine 4-byte fields. The sum starts after the header, so
  // patching it here does not alter what it covers.
  for (int i = 0; i < 4; ++i) out[44 + i] = uint8_t(sum >> (8 * i));
  return out;
}

Font Read(const uint8_t* data, size_t size) {
  if (!data || size < HeaderSize) Fail("file too short");
  if (!HasMagic(data, size)) Fail("not a cvfont file");
  if (Get32(data + 8) != 1) Fail("unsupported version");
  Font f;
  f.UnitsPerEm = Get32(data + 12);
  if (f.UnitsPerEm < 16 || f.UnitsPerEm > 16384) Fail("bad units per em");
  f.Ascent = int32_t(Get32(data + 16));
  f.Descent = int32_t(Get32(data + 20));
  f.LineGap = int32_t(Get32(data + 24));
  f.XHeight = int32_t(Get32(data + 28));
  f.CapHeight = int32_t(Get32(data + 32));
  // Metrics may reach four times the em: 1000 units allow 0 to 4000. Descent is stored as a
  // positive distance, so a negative one is refused too.
  const int32_t lim = int32_t(f.UnitsPerEm) * 4;
  for (int32_t v : {f.Ascent, f.Descent, f.LineGap, f.XHeight, f.CapHeight})
    if (v < 0 || v > lim) Fail("bad vertical metrics");
  uint32_t glyphs = Get32(data + 36), commands = Get32(data + 40);
  // These caps come before the size arithmetic and keep it small: the largest file they allow is
  // 41048608 bytes, which fits a 32-bit size_t.
  if (glyphs > 65535 || commands > 4000000) Fail("too many glyphs or commands");
  size_t expect = HeaderSize + size_t(glyphs) * GlyphRecordSize + size_t(commands) * CommandSize;
  // Two glyphs and eight commands need exactly 48 + 32 + 80 = 160 bytes. This equality is what
  // keeps the record and command reads below inside the buffer.
  if (size != expect) Fail("file size does not match its tables");
  if (Fnv1a(data + HeaderSize, size - HeaderSize) != Get32(data + 44)) Fail("checksum mismatch");
  const uint8_t* rec = data + HeaderSize;
  const uint8_t* cmd = rec + size_t(glyphs) * GlyphRecordSize;
  f.Glyphs.resize(glyphs);
  for (uint32_t i = 0; i < glyphs; ++i, rec += GlyphRecordSize) {
    Glyph& g = f.Glyphs[i];
    g.Code = Get32(rec);
    g.Advance = int16_t(Get16(rec + 4));
    uint32_t first = Get32(rec + 8), count = Get32(rec + 12);
    if (i > 0 && f.Glyphs[i - 1].Code >= g.Code) Fail("glyph codes not sorted");
    // Written as a subtraction because first + count can wrap. With 8 commands, first 5 and count
    // 4294967293, the sum would wrap to 2 and pass, whereas count > 3 is caught.
    if (first > commands || count > commands - first) Fail("glyph commands out of range");
    g.Commands.resize(count);
    for (uint32_t k = 0; k < count; ++k) {
      const uint8_t* c = cmd + size_t(first + k) * CommandSize;
      Command& o = g.Commands[k];
      o.Op = c[0];
      if (o.Op < OpMove || o.Op > OpQuad) Fail("bad command");
      if (k == 0 && o.Op != OpMove) Fail("glyph does not start with a move");
      o.X = int16_t(Get16(c + 2));
      o.Y = int16_t(Get16(c + 4));
      o.CX = int16_t(Get16(c + 6));
      o.CY = int16_t(Get16(c + 8));
    }
  }
  return f;
}

}  // namespace cvfont
