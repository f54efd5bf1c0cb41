/*
 * Bounds-checks a font image, then answers character and kerning lookups from it. FaceOffset gives
 * a face start to ValidateFace, which checks the table directory, metrics sizes, character map and
 * outlines, and records what it found in a ValidFace. CmapLookup, KernTableAdvance and
 * GposPairAdvance depend on that record and on the same unchanged bytes, because they take no file
 * size of their own. Window keeps its failure flag once set, so code can read several fields and
 * test Ok afterwards. A damaged glyph costs that glyph and the compounds built on it; damage to
 * the directory or a required table rejects the face.
 */
#include "fontvault/FontValidate.h"

#include <algorithm>
#include <cmath>

namespace qfv {
namespace {

// A window on part of the file; reads outside it give 0 and clear Ok.
struct Window {
  const uint8_t* Data;
  uint64_t Size;
  // Stays false after the first bad read, so one test at the end covers a whole run of reads. A
  // copy of the window has its own flag.
  bool Ok = true;
  Window(const uint8_t* d, uint64_t n) : Data(d), Size(n) {}
  // Compares by subtraction because off + n could wrap for large values; the first test keeps Size
  // - off from going below zero.
  bool Has(uint64_t off, uint64_t n) const { return off <= Size && n <= Size - off; }
  uint8_t U8(uint64_t off) {
    if (!Has(off, 1)) return Fail();
    return Data[off];
  }
  uint16_t U16(uint64_t off) {
    if (!Has(off, 2)) return Fail();
    return uint16_t((Data[off] << 8) | Data[off + 1]);
  }
  int16_t S16(uint64_t off) { return int16_t(U16(off)); }
  uint32_t U32(uint64_t off) {
    if (!Has(off, 4)) return Fail();
    return (uint32_t(Data[off]) << 24) | (uint32_t(Data[off + 1]) << 16) | (uint32_t(Data[off + 2]) << 8) |
           Data[off + 3];
  }
  uint8_t Fail() {
    Ok = false;
    return 0;
  }
};

// The span must already be known to lie inside the file, as spans from FindTableSpan do. An absent
// table gives a window of size 0, in which any read fails.
Window TableWindow(const uint8_t* data, TableSpan t) { return Window(data + t.Offset, t.Length); }

// The range of a glyph's outline coordinates (control points and the
// origin, which stb_truetype stores for lines, included).
struct Box {
  // Starting at zero rather than at the first point is what keeps the origin in the range. An
  // empty glyph therefore still has the box (0,0)-(0,0), and placing it as a component still tests
  // its offset.
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  void Add(double x, double y) {
    X0 = std::min(X0, x), X1 = std::max(X1, x);
    Y0 = std::min(Y0, y), Y1 = std::max(Y1, y);
  }
};

// One component as stb_truetype applies it.
struct Component {
  int Glyph;
  // Two columns of the 2x2 matrix, then the offset: x' uses M[0], M[2], M[4] and y' uses M[1],
  // M[3], M[5].
  float M[6];
};

// stb_truetype converts transformed component points to 16 bits; beyond
// that range the conversion is undefined.
constexpr double kMaxTransformed = 32766;

// Maps the four corners of `in`, which is enough because an affine map takes its extremes at
// corners. `out` is extended, not reset, so one box can collect all components of a glyph.
bool Transform(const Box& in, const float* mtx, Box& out) {
  // The lengths m and n scale the offset as well as the point. With a scale of 0.5, x = 1000 and
  // an offset of 100, m is 0.5 and tx is 0.5 * (500 + 100) = 300.
  const float m = std::sqrt(mtx[0] * mtx[0] + mtx[1] * mtx[1]);
  const float n = std::sqrt(mtx[2] * mtx[2] + mtx[3] * mtx[3]);
  const double xs[2] = {in.X0, in.X1}, ys[2] = {in.Y0, in.Y1};
  for (double x : xs)
    for (double y : ys) {
      const double tx = double(m) * (double(mtx[0]) * x + double(mtx[2]) * y + double(mtx[4]));
      const double ty = double(n) * (double(mtx[1]) * x + double(mtx[3]) * y + double(mtx[5]));
      // Written as a negated <= so that a NaN fails too.
      if (!(std::fabs(tx) <= kMaxTransformed && std::fabs(ty) <= kMaxTransformed)) return false;
      // The converted points truncate by up to a unit.
      out.Add(tx - 1, ty - 1);
      out.Add(tx + 1, ty + 1);
    }
  return true;
}

// Reads a simple glyph exactly as stb_truetype does and reports whether all
// of it lies inside the glyph; `vertices` gets stb's allocation bound.
bool SimpleGlyphOk(Window g, int contours, std::vector<uint8_t>& flags, uint32_t& vertices, Box& box) {
  // The contour end points follow the 10-byte glyph header, and the instruction length follows
  // them. The caller passes contours > 0.
  const uint64_t endPts = 10;
  const uint16_t ins = g.U16(endPts + uint64_t(contours) * 2);
  if (!g.Ok) return false;
  uint32_t prev = 0;
  for (int i = 0; i < contours; ++i) {
    uint32_t e = g.U16(endPts + uint64_t(i) * 2);
    // End points may repeat but not fall, so the last one is the largest and gives the point count
    // n, at most 65536.
    if (i > 0 && e < prev) return false;
    prev = e;
  }
  const uint32_t n = prev + 1;
  uint64_t p = endPts + uint64_t(contours) * 2 + 2 + ins;
  flags.resize(n);
  uint8_t f = 0, repeat = 0;
  for (uint32_t i = 0; i < n; ++i) {
    // A flag with bit 8 set is followed by a count of further points that share it. A count of 3
    // covers four points: the one that read it and the next three, which consume no bytes.
    if (repeat == 0) {
      f = g.U8(p++);
      if (f & 8) repeat = g.U8(p++);
    } else {
      --repeat;
    }
    flags[i] = f;
  }
  // Coordinates are deltas, summed and kept to 16 bits as stb_truetype does.
  int32_t v = 0;
  // The x values are kept because all x deltas are stored before the first y delta, and the box
  // needs both for a point.
  std::vector<int16_t> xs(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t fl = flags[i];
    // Bit 2 means a one-byte delta whose sign is bit 16. Without bit 2, bit 16 means the same x as
    // before and takes no bytes; otherwise a signed 16-bit delta follows. The y loop does the same
    // with bits 4 and 32.
    if (fl & 2) {
      const int d = g.U8(p++);
      v += (fl & 16) ? d : -d;
    } else if (!(fl & 16)) {
      v += g.S16(p);
      p += 2;
    }
    // Only the stored copy is cut to 16 bits. The running sum stays in 32 bits, which at most
    // 65536 deltas of 16 bits cannot overflow.
    xs[i] = int16_t(v);
  }
  v = 0;
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t fl = flags[i];
    if (fl & 4) {
      const int d = g.U8(p++);
      v += (fl & 32) ? d : -d;
    } else if (!(fl & 32)) {
      v += g.S16(p);
      p += 2;
    }
    box.Add(xs[i], int16_t(v));
  }
  // The loops run on past a failed read with zeros, so the verdict comes here, after all n points.
  // The box may hold such zeros by then and counts only when this returns true.
  if (!g.Ok || p > g.Size) return false;
  vertices = n + 2 * uint32_t(contours);
  return true;
}

// Walks the component records of a compound glyph the way stb_truetype
// does (it skips no argument bytes for point-matched components, so neither
// do we) and collects the component glyphs.
bool CompoundGlyphOk(Window g, int numGlyphs, std::vector<Component>& children) {
  // The caller reuses one vector for all glyphs, so components of the previous one must go first.
  children.clear();
  uint64_t p = 10;
  bool more = true;
  // Ends on any data: each record moves p on by at least 4 bytes, and a read beyond the glyph
  // clears Ok, which returns below.
  while (more) {
    const uint16_t flags = g.U16(p);
    const int16_t index = g.S16(p + 2);
    p += 4;
    Component c{index, {1, 0, 0, 1, 0, 0}};
    // Bit 2 marks the arguments as an x and y offset. Without it the offset stays 0.
    if (flags & 2) {
      if (flags & 1) {  // ARG_1_AND_2_ARE_WORDS
        c.M[4] = g.S16(p);
        c.M[5] = g.S16(p + 2);
        p += 4;
      } else {
        c.M[4] = int8_t(g.U8(p));
        c.M[5] = int8_t(g.U8(p + 1));
        p += 2;
      }
    }
    if (flags & (1 << 3)) {  // WE_HAVE_A_SCALE
      // Scales are signed fixed point with 14 fraction bits, so a stored 8192 becomes 0.5 and the
      // range is -2 to just under 2.
      c.M[0] = c.M[3] = g.S16(p) / 16384.0f;
      p += 2;
    } else if (flags & (1 << 6)) {  // WE_HAVE_AN_X_AND_Y_SCALE
      c.M[0] = g.S16(p) / 16384.0f;
      c.M[3] = g.S16(p + 2) / 16384.0f;
      p += 4;
    } else if (flags & (1 << 7)) {  // WE_HAVE_A_TWO_BY_TWO
      for (int k = 0; k < 4; ++k) c.M[k] = g.S16(p + uint64_t(k) * 2) / 16384.0f;
      p += 8;
    }
    if (!g.Ok || p > g.Size) return false;
    // stb_truetype reads the index as signed and checks only the upper end.
    if (index < 0 || index >= numGlyphs) return false;
    children.push_back(c);
    more = (flags & (1 << 5)) != 0;  // MORE_COMPONENTS
  }
  return true;
}

// Needs f.Cmap set. Picks one subtable, checks that its arrays fit its own stated length and that
// this length fits the table, then stores the place for CmapLookup.
bool ValidCmap(const uint8_t* data, ValidFace& f) {
  Window c = TableWindow(data, f.Cmap);
  const uint16_t n = c.U16(2);
  if (!c.Ok || !c.Has(4, uint64_t(n) * 8)) return false;
  // stb_truetype takes the last Unicode record it understands.
  uint64_t sub = 0;
  bool found = false;
  for (uint16_t i = 0; i < n; ++i) {
    const uint64_t rec = 4 + uint64_t(i) * 8;
    const uint16_t platform = c.U16(rec), encoding = c.U16(rec + 2);
    if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) {
      // No break here: a later matching record replaces an earlier one.
      sub = c.U32(rec + 4);
      found = true;
    }
  }
  if (!found || sub == 0 || !c.Has(sub, 4)) return false;
  const uint16_t format = c.U16(sub);
  uint64_t length = 0;
  switch (format) {
    case 0:
      length = c.U16(sub + 2);
      // CmapLookup subtracts these 6 header bytes from the length without a test, so a shorter
      // subtable must not get through.
      if (length < 6) return false;
      break;
    case 6:
      length = c.U16(sub + 2);
      if (length < 10 || 10 + uint64_t(c.U16(sub + 8)) * 2 > length) return false;
      break;
    case 4: {
      length = c.U16(sub + 2);
      const uint64_t segs = c.U16(sub + 6) / 2;
      // Four arrays of 2 bytes per segment plus 16 bytes of header and padding: 3 segments need 16
      // + 24 = 40 bytes. A glyph id array behind them is not measured here; CmapLookup bounds
      // those reads by the subtable.
      if (length < 14 || segs == 0 || 16 + segs * 8 > length) return false;
      break;
    }
    case 12:
    case 13:
      length = c.U32(sub + 4);
      if (length < 16 || 16 + uint64_t(c.U32(sub + 12)) * 12 > length) return false;
      break;
    default:
      return false;  // nothing stb_truetype can map
  }
  if (!c.Ok || !c.Has(sub, length)) return false;
  f.CmapFormat = format;
  f.CmapSub = uint32_t(f.Cmap.Offset + sub);
  f.CmapEnd = uint32_t(f.CmapSub + length);
  return true;
}

// A false result switches off this kerning source but does not reject the face. The word at offset
// 8 must be exactly 1, and the pairs start at 18 with 6 bytes each.
bool ValidKern(const uint8_t* data, const ValidFace& f) {
  if (!f.Kern.Present()) return false;
  Window k = TableWindow(data, f.Kern);
  if (k.U16(2) < 1 || k.U16(8) != 1) return false;
  const uint64_t pairs = k.U16(10);
  return k.Ok && k.Has(18, pairs * 6);
}

// The outline check of every glyph: each on its own, then the compound
// nesting in rounds, one level of depth per round, so that a cycle (which
// never settles) and a chain deeper than the limit both stay rejected.
bool ValidGlyphs(const uint8_t* data, size_t size, uint32_t face, ValidFace& f) {
  const TableSpan head = FindTableSpan(data, size, face, "head");
  const TableSpan loca = FindTableSpan(data, size, face, "loca");
  const TableSpan glyf = FindTableSpan(data, size, face, "glyf");
  if (!loca.Present() || !glyf.Present()) return false;  // outlines other than TrueType are not drawn
  Window h = TableWindow(data, head);
  const uint16_t locFormat = h.U16(50);
  if (!h.Ok || locFormat > 1) return false;
  const int n = f.NumGlyphs;
  Window l = TableWindow(data, loca);
  // There is one entry more than there are glyphs, so that the last glyph has an end.
  if (!l.Has(0, uint64_t(n + 1) * (locFormat ? 4 : 2))) return false;
  std::vector<uint32_t> start(size_t(n) + 1);
  for (int i = 0; i <= n; ++i) {
    // Short entries hold half the offset: a stored 50 means byte 100.
    start[size_t(i)] = locFormat ? l.U32(uint64_t(i) * 4) : uint32_t(l.U16(uint64_t(i) * 2)) * 2;
    // Offsets that never fall and stay within glyf keep the length subtraction below from wrapping
    // and each glyph's window inside the table.
    if (start[size_t(i)] > glyf.Length || (i > 0 && start[size_t(i)] < start[size_t(i) - 1])) return false;
  }

  enum : uint8_t { kBad, kLeaf, kCompound };
  // Glyphs start as kBad, so every path below that leaves early keeps the glyph out.
  std::vector<uint8_t> kind(size_t(n), kBad);
  std::vector<uint32_t> verts(size_t(n), 0);
  std::vector<std::vector<Component>> kids(static_cast<size_t>(n));
  std::vector<Box> boxes(static_cast<size_t>(n));
  std::vector<uint8_t> flags;
  std::vector<Component> children;
  for (int i = 0; i < n; ++i) {
    const uint32_t len = start[size_t(i) + 1] - start[size_t(i)];
    if (len == 0) {
      kind[size_t(i)] = kLeaf;  // an empty glyph
      continue;
    }
    Window g(data + glyf.Offset + start[size_t(i)], len);
    const int contours = g.S16(0);
    // Too short for the glyph header; the glyph stays kBad and the face goes on.
    if (len < 10) continue;
    if (contours > 0) {
      uint32_t v = 0;
      if (SimpleGlyphOk(g, contours, flags, v, boxes[size_t(i)])) {
        kind[size_t(i)] = kLeaf;
        verts[size_t(i)] = v;
      }
    } else if (contours == 0) {
      kind[size_t(i)] = kLeaf;
    } else if (CompoundGlyphOk(g, n, children)) {
      kind[size_t(i)] = kCompound;
      kids[size_t(i)] = children;
    }
  }
  // settled[i]: the glyph is known good, with its nesting at most `round`.
  std::vector<uint8_t> settled(size_t(n), 0);
  for (int i = 0; i < n; ++i) settled[size_t(i)] = kind[size_t(i)] == kLeaf;
  for (int round = 1; round <= kMaxCompoundDepth; ++round) {
    // Results go into a copy so that a round sees only what earlier rounds settled. Written in
    // place, a chain with rising glyph numbers would settle in a single round and escape the depth
    // limit.
    std::vector<uint8_t> next = settled;
    for (int i = 0; i < n; ++i) {
      if (settled[size_t(i)] || kind[size_t(i)] != kCompound) continue;
      uint64_t total = 0;
      bool ok = true;
      Box box;
      for (const Component& c : kids[size_t(i)]) {
        // The bounds check earlier on c.Glyph makes these indexes valid. A component not settled
        // yet only postpones this glyph to a later round.
        if (!settled[size_t(c.Glyph)] || !Transform(boxes[size_t(c.Glyph)], c.M, box)) {
          ok = false;
          break;
        }
        // A component used twice counts twice. The total is what limits nested compounds that
        // multiply their points at each level.
        total += verts[size_t(c.Glyph)];
      }
      if (ok && total <= kMaxGlyphVertices) {
        next[size_t(i)] = 1;
        verts[size_t(i)] = uint32_t(total);
        boxes[size_t(i)] = box;
      }
    }
    settled.swap(next);
  }
  f.GlyphOk.assign(settled.begin(), settled.end());
  for (int i = 0; i < n; ++i)
    if (verts[size_t(i)] > kMaxGlyphVertices) f.GlyphOk[size_t(i)] = 0;
  return true;
}

}  // namespace

// Reads only the signature, and for a collection the first face offset, which is left for
// ValidateFace to check against the file.
bool FaceOffset(const uint8_t* data, size_t size, uint32_t& offset) {
  Window w(data, size);
  const uint32_t tag = w.U32(0);
  if (!w.Ok) return false;
  if (tag == 0x74746366u) {  // 'ttcf'
    const uint32_t fonts = w.U32(8);
    offset = w.U32(12);
    return w.Ok && fonts >= 1;
  }
  offset = 0;
  // An 'OTTO' file passes this test but is still turned down by ValidGlyphs when it has no glyf
  // and loca tables.
  return tag == 0x00010000u || tag == 0x74727565u /* 'true' */ || tag == 0x4F54544Fu /* 'OTTO' */ ||
         tag == 0x31000000u;
}

// `tag` must point to at least four characters. A table that reaches outside the file is reported
// as absent.
TableSpan FindTableSpan(const uint8_t* data, size_t size, uint32_t faceStart, const char* tag) {
  Window w(data, size);
  const uint16_t n = w.U16(uint64_t(faceStart) + 4);
  for (uint16_t i = 0; i < n; ++i) {
    const uint64_t rec = uint64_t(faceStart) + 12 + uint64_t(i) * 16;
    if (!w.Has(rec, 16)) break;
    if (std::equal(tag, tag + 4, data + rec)) {
      TableSpan t;
      t.Offset = w.U32(rec + 8);
      t.Length = w.U32(rec + 12);
      if (!w.Has(t.Offset, t.Length)) return TableSpan();
      return t;
    }
  }
  return TableSpan();
}

bool ValidateFace(const uint8_t* data, size_t size, uint32_t faceStart, ValidFace& out) {
  // Clears results of an earlier call, so a failed validation leaves no old spans or glyph
  // verdicts behind.
  out = ValidFace();
  out.FaceStart = faceStart;
  Window w(data, size);
  const uint16_t tables = w.U16(uint64_t(faceStart) + 4);
  if (!w.Ok || !w.Has(uint64_t(faceStart) + 12, uint64_t(tables) * 16)) return false;
  // Every entry is checked, not just the tables used here, so one bad entry of any kind rejects
  // the face.
  for (uint16_t i = 0; i < tables; ++i) {
    const uint64_t rec = uint64_t(faceStart) + 12 + uint64_t(i) * 16;
    if (!w.Has(w.U32(rec + 8), w.U32(rec + 12))) return false;
  }
  const TableSpan head = FindTableSpan(data, size, faceStart, "head");
  const TableSpan maxp = FindTableSpan(data, size, faceStart, "maxp");
  const TableSpan hhea = FindTableSpan(data, size, faceStart, "hhea");
  const TableSpan hmtx = FindTableSpan(data, size, faceStart, "hmtx");
  out.Cmap = FindTableSpan(data, size, faceStart, "cmap");
  // The minimum lengths cover the fields read at fixed places, such as the glyph count at 4 in
  // maxp and the metrics count at 34 in hhea. An absent table has length 0 and fails too.
  if (head.Length < 54 || maxp.Length < 6 || hhea.Length < 36 || !hmtx.Present() || !out.Cmap.Present())
    return false;
  out.NumGlyphs = TableWindow(data, maxp).U16(4);
  if (out.NumGlyphs < 1) return false;
  // Metrics: long records for the first glyphs, then bare side bearings.
  const uint32_t longs = TableWindow(data, hhea).U16(34);
  if (longs < 1) return false;
  const uint64_t shortCount = longs < uint32_t(out.NumGlyphs) ? uint64_t(out.NumGlyphs) - longs : 0;
  const uint64_t longCount = std::min<uint64_t>(longs, uint64_t(out.NumGlyphs));
  // With 100 glyphs and 10 long records, 10 * 4 + 90 * 2 = 220 bytes are needed. The second test
  // covers a count of long records above the glyph count.
  if (longCount * 4 + shortCount * 2 > hmtx.Length || uint64_t(longs) * 4 > hmtx.Length) return false;
  if (!ValidCmap(data, out)) return false;
  if (!ValidGlyphs(data, size, faceStart, out)) return false;
  // Kerning is optional, so its checks set flags instead of failing the face. Kern must be filled
  // in before ValidKern looks at it.
  out.Kern = FindTableSpan(data, size, faceStart, "kern");
  out.Gpos = FindTableSpan(data, size, faceStart, "GPOS");
  out.KernUsable = ValidKern(data, out);
  out.GposUsable = out.Gpos.Length >= 10;
  return true;
}

int CmapLookup(const uint8_t* data, const ValidFace& f, uint32_t code) {
  // A ValidFace that was never filled in has both at 0 and maps every code to 0.
  if (f.CmapEnd <= f.CmapSub) return 0;
  Window s(data + f.CmapSub, f.CmapEnd - f.CmapSub);
  uint64_t glyph = 0;
  switch (f.CmapFormat) {
    case 0:
      if (code < s.Size - 6) glyph = s.U8(6 + code);
      break;
    case 6: {
      const uint32_t first = s.U16(6), count = s.U16(8);
      if (code >= first && code - first < count) glyph = s.U16(10 + uint64_t(code - first) * 2);
      break;
    }
    case 4: {
      if (code > 0xFFFF) return 0;
      const uint32_t segs = s.U16(6) / 2;
      // The first segment whose end is at or past the code.
      uint32_t lo = 0, hi = segs;
      // Leaves lo at the first end code not below the code, or at segs when there is none.
      while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        if (s.U16(14 + uint64_t(mid) * 2) < code)
          lo = mid + 1;
        else
          hi = mid;
      }
      if (lo >= segs) return 0;
      const uint64_t startAt = 16 + uint64_t(segs) * 2 + uint64_t(lo) * 2;
      const uint64_t deltaAt = startAt + uint64_t(segs) * 2, rangeAt = deltaAt + uint64_t(segs) * 2;
      const uint16_t first = s.U16(startAt);
      if (code < first) return 0;
      const uint16_t delta = s.U16(deltaAt), range = s.U16(rangeAt);
      if (range == 0) {
        // The sum wraps at 16 bits, which is how negative deltas work: code 65 with delta 65507
        // gives 65572 - 65536 = 36.
        glyph = uint16_t(code + delta);
      } else {
        // The range value counts bytes from its own position in the file, not from the subtable
        // start. A stored 0 means no glyph and must not have the delta added.
        const uint16_t g = s.U16(rangeAt + range + uint64_t(code - first) * 2);
        glyph = g ? uint16_t(g + delta) : 0;
      }
      break;
    }
    case 12:
    case 13: {
      uint64_t lo = 0, hi = s.U32(12);
      // Groups are 12 bytes: first code, last code, glyph. Format 12 counts glyphs up from there,
      // while format 13 gives the whole group one glyph.
      while (lo < hi) {
        const uint64_t mid = lo + (hi - lo) / 2, rec = 16 + mid * 12;
        const uint32_t first = s.U32(rec), last = s.U32(rec + 4);
        if (!s.Ok) return 0;
        if (code < first) {
          hi = mid;
        } else if (code > last) {
          lo = mid + 1;
        } else {
          const uint64_t g0 = s.U32(rec + 8);
          glyph = f.CmapFormat == 12 ? g0 + (code - first) : g0;
          break;
        }
      }
      break;
    }
    default:
      return 0;
  }
  // Callers can use the result as a glyph number without another range test; a failed read also
  // ends as 0.
  if (!s.Ok || glyph >= uint64_t(f.NumGlyphs)) return 0;
  return int(glyph);
}

int KernTableAdvance(const uint8_t* data, const ValidFace& f, int left, int right) {
  if (!f.KernUsable || left < 0 || right < 0 || left > 0xFFFF || right > 0xFFFF) return 0;
  Window k = TableWindow(data, f.Kern);
  // Left and right glyph form one key in the same order as the file's first four record bytes, so
  // one comparison orders by left, then right. The search expects the pairs sorted by it.
  const uint32_t needle = (uint32_t(left) << 16) | uint32_t(right);
  int lo = 0, hi = int(k.U16(10)) - 1;
  while (lo <= hi && k.Ok) {
    const int mid = (lo + hi) / 2;
    const uint32_t straw = k.U32(18 + uint64_t(mid) * 6);
    if (needle < straw)
      hi = mid - 1;
    else if (needle > straw)
      lo = mid + 1;
    else
      return k.S16(22 + uint64_t(mid) * 6);
  }
  return 0;
}

namespace {

// Format 2 of coverage and class tables: sorted (first, last, value) range
// records after a count at offset 2. Returns the offset of the record that
// holds glyph, or 0 when none does (a record never starts at offset 0).
uint64_t FindRangeRecord(Window& t, uint64_t at, int glyph) {
  // A count of 0 makes hi -1 and skips the loop.
  int lo = 0, hi = int(t.U16(at + 2)) - 1;
  while (lo <= hi && t.Ok) {
    const int mid = (lo + hi) / 2;
    const uint64_t rec = at + 4 + uint64_t(mid) * 6;
    const int first = t.U16(rec), last = t.U16(rec + 2);
    if (glyph < first)
      hi = mid - 1;
    else if (glyph > last)
      lo = mid + 1;
    else
      return rec;
  }
  return 0;
}

// Returns the glyph's position in the coverage list, or -1 when it is not covered.
int32_t CoverageIndex(Window& t, uint64_t at, int glyph) {
  const uint16_t format = t.U16(at);
  if (format == 1) {
    int lo = 0, hi = int(t.U16(at + 2)) - 1;
    while (lo <= hi && t.Ok) {
      const int mid = (lo + hi) / 2;
      const int g = t.U16(at + 4 + uint64_t(mid) * 2);
      if (glyph < g)
        hi = mid - 1;
      else if (glyph > g)
        lo = mid + 1;
      else
        return mid;
    }
  } else if (format == 2) {
    const uint64_t rec = FindRangeRecord(t, at, glyph);
    // A range record holds the index of its first glyph: for glyph 42 in the record (40, 49, 7)
    // the index is 7 + 42 - 40 = 9.
    if (rec) return int32_t(t.U16(rec + 4)) + glyph - t.U16(rec);
  }
  return -1;
}

// A glyph that no entry lists belongs to class 0, which is a real class with its own values. An
// unknown format gives -1, which the caller must refuse.
int32_t GlyphClass(Window& t, uint64_t at, int glyph) {
  const uint16_t format = t.U16(at);
  if (format == 1) {
    const int first = t.U16(at + 2), count = t.U16(at + 4);
    if (glyph >= first && glyph < first + count) return t.U16(at + 6 + uint64_t(glyph - first) * 2);
    return 0;
  }
  if (format == 2) {
    const uint64_t rec = FindRangeRecord(t, at, glyph);
    return rec ? t.U16(rec + 4) : 0;
  }
  return -1;
}

}  // namespace

// The first subtable that covers `left` normally decides. The search moves on to later ones only
// when a format 1 pair set lacks `right`.
int GposPairAdvance(const uint8_t* data, const ValidFace& f, int left, int right) {
  if (!f.GposUsable || left < 0 || right < 0) return 0;
  Window t = TableWindow(data, f.Gpos);
  if (t.U16(0) != 1 || t.U16(2) != 0) return 0;
  const uint64_t list = t.U16(8);
  const uint16_t lookups = t.U16(list);
  for (uint16_t i = 0; i < lookups && t.Ok; ++i) {
    // Offsets nest: lookups count from the list, subtables from their lookup, and coverage,
    // classes and pair sets from their subtable.
    const uint64_t lookup = list + t.U16(list + 2 + uint64_t(i) * 2);
    if (t.U16(lookup) != 2) continue;  // pair adjustment only
    const uint16_t subtables = t.U16(lookup + 4);
    for (uint16_t s = 0; s < subtables && t.Ok; ++s) {
      const uint64_t sub = lookup + t.U16(lookup + 6 + uint64_t(s) * 2);
      const uint16_t format = t.U16(sub);
      const int32_t cover = CoverageIndex(t, sub + t.U16(sub + 2), left);
      if (!t.Ok) return 0;
      if (cover < 0) continue;
      // Only an x advance on the first glyph is applied.
      if (t.U16(sub + 4) != 4 || t.U16(sub + 6) != 0) return 0;
      if (format == 1) {
        if (cover >= t.U16(sub + 8)) return 0;
        const uint64_t set = sub + t.U16(sub + 10 + uint64_t(cover) * 2);
        int lo = 0, hi = int(t.U16(set)) - 1;
        while (lo <= hi && t.Ok) {
          const int mid = (lo + hi) / 2;
          // Records are 4 bytes, second glyph and advance, which holds only because other value
          // formats were turned away above.
          const uint64_t rec = set + 2 + uint64_t(mid) * 4;
          const int second = t.U16(rec);
          if (right < second)
            hi = mid - 1;
          else if (right > second)
            lo = mid + 1;
          else
            return t.Ok ? t.S16(rec + 2) : 0;
        }
      } else if (format == 2) {
        const int32_t c1 = GlyphClass(t, sub + t.U16(sub + 8), left);
        const int32_t c2 = GlyphClass(t, sub + t.U16(sub + 10), right);
        const int32_t n1 = t.U16(sub + 12), n2 = t.U16(sub + 14);
        if (c1 < 0 || c1 >= n1 || c2 < 0 || c2 >= n2) return 0;
        // The values form a table with one row of n2 entries per left class. For c1 = 2, n2 = 5
        // and c2 = 3 the entry is 2 * 5 + 3 = 13, at byte 26 after the header.
        const int v = t.S16(sub + 16 + (uint64_t(c1) * uint64_t(n2) + uint64_t(c2)) * 2);
        return t.Ok ? v : 0;
      } else {
        return 0;
      }
    }
  }
  return 0;
}

}  // namespace qfv
