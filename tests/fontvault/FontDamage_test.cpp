// Damaged font files: whatever the bytes say, loading and drawing must stay
// inside the file and end. Run under AddressSanitizer, this catches reads
// outside the font image; natively it catches crashes and runaway recursion.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fontvault/FontObject.h"
#include "fontvault/FontSource.h"
#include "tests/fontvault/FontTestUtil.h"

using namespace kp::test;

namespace {

using Bytes = std::vector<uint8_t>;

uint16_t Get16(const Bytes& b, size_t at) { return uint16_t((b[at] << 8) | b[at + 1]); }
uint32_t Get32(const Bytes& b, size_t at) { return (uint32_t(Get16(b, at)) << 16) | Get16(b, at + 2); }
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v >> 16);
  Put16(b, at + 2, v);
}

// A table of the (single-face) file: where its directory record is and what it covers.
struct Table {
  size_t Record = 0, Offset = 0, Length = 0;
  bool Found = false;
};

Table FindTable(const Bytes& b, const char* tag) {
  Table t;
  const uint16_t n = Get16(b, 4);
  for (uint16_t i = 0; i < n; ++i) {
    const size_t rec = 12 + size_t(i) * 16;
    if (std::string(reinterpret_cast<const char*>(&b[rec]), 4) == tag) {
      t.Record = rec;
      t.Offset = Get32(b, rec + 8);
      t.Length = Get32(b, rec + 12);
      t.Found = true;
    }
  }
  return t;
}

// The glyph outlines of the pristine file.
struct Outlines {
  Table Loca, Glyf;
  bool LongLoca = false;
  int NumGlyphs = 0;
  explicit Outlines(const Bytes& b) {
    Loca = FindTable(b, "loca");
    Glyf = FindTable(b, "glyf");
    LongLoca = Get16(b, FindTable(b, "head").Offset + 50) == 1;
    NumGlyphs = Get16(b, FindTable(b, "maxp").Offset + 4);
  }
  size_t LocaEntry(int g) const { return Loca.Offset + size_t(g) * (LongLoca ? 4 : 2); }
  uint32_t Start(const Bytes& b, int g) const {
    return LongLoca ? Get32(b, LocaEntry(g)) : uint32_t(Get16(b, LocaEntry(g))) * 2;
  }
  size_t Data(const Bytes& b, int g) const { return Glyf.Offset + Start(b, g); }
  bool Empty(const Bytes& b, int g) const { return Start(b, g) == Start(b, g + 1); }
  int Contours(const Bytes& b, int g) const { return Empty(b, g) ? 0 : int16_t(Get16(b, Data(b, g))); }
  // The byte offset of the first component's glyph index of a compound glyph.
  size_t FirstComponent(const Bytes& b, int g) const { return Data(b, g) + 12; }
  // A compound glyph whose components are all simple outlines.
  bool FlatCompound(const Bytes& b, int g) const {
    if (Contours(b, g) >= 0) return false;
    size_t p = Data(b, g) + 10;
    while (true) {
      const uint16_t flags = Get16(b, p);
      if (Contours(b, Get16(b, p + 2)) <= 0) return false;
      p += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
      if (!(flags & 0x20)) return true;
    }
  }
};

Bytes ReadFont() {
  std::ifstream f(KP_OPEN_SANS_REGULAR, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Deterministic on every platform (the standard distributions are not).
struct Rng {
  uint64_t S;
  uint32_t Next() {
    S = S * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(S >> 33);
  }
  uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
};

const char16_t kText[] = u"Wave \u00C1\u00C9\u00C5 fi 0.527 \u017E\u20AC&Q\u00E9";

// Draws and measures the text with a font made of `bytes`; returns whether
// the font was accepted. Also shapes a few glyphs picked by `pick`.
bool Exercise(Bytes bytes, Rng* pick = nullptr) {
  std::shared_ptr<const qfv::FontSource> src(qfv::MakeFontSource(std::move(bytes)).release());
  qfv::FontObject font("damaged", Neutral(14), src);
  Canvas canvas(160, 40);
  QFV_TextBlock k = Block(&canvas, kText, 2, 2, 158, 38, QFV_TF_WordWrap);
  font.Render(&k);
  QFV_TextBlock calc = Block(nullptr, kText, 0, 0, 100, 30, QFV_TF_NoTarget | QFV_TF_CalcInk);
  font.Render(&calc);
  if (!src) {
    EXPECT_EQ(calc.Right, calc.Left);
    EXPECT_EQ(calc.Bottom, calc.Top);
  }
  if (pick && src)
    for (int i = 0; i < 4; ++i) font.CachedImage(int(pick->Below(uint32_t(src->GlyphCount()) + 8)), 0);
  if (!src) {
    // A font that cannot be used draws nothing and measures zero.
    EXPECT_EQ(canvas.Ink(), 0);
  }
  return src != nullptr;
}

class FontDamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = ReadFont();
    ASSERT_GT(font.size(), 10000u) << "Open Sans not found";
  }
  Bytes font;
};

TEST_F(FontDamageTest, PristineFontDrawsEveryLetter) {
  std::shared_ptr<const qfv::FontSource> src(qfv::MakeFontSource(font).release());
  ASSERT_NE(src, nullptr);
  qfv::FontObject obj("pristine", Neutral(14), src);
  const std::u16string letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\u00C1\u00C9\u00C5\u00E9\u017E\u20AC";
  for (char16_t c : letters) {
    SCOPED_TRACE(int(c));
    const int g = obj.GlyphFor(c);
    ASSERT_GT(g, 0);
    EXPECT_FALSE(obj.CachedImage(g, 0).Empty());
  }
  EXPECT_TRUE(src->HasKerning());
  EXPECT_NE(src->Kern(obj.GlyphFor('A'), obj.GlyphFor('V')), 0);
}

// Compound glyphs that refer to themselves or to each other would recurse
// without end; they draw empty and the rest of the font stays usable.
TEST_F(FontDamageTest, CompoundCyclesDrawEmpty) {
  std::shared_ptr<const qfv::FontSource> ref(qfv::MakeFontSource(font).release());
  ASSERT_NE(ref, nullptr);
  qfv::FontObject pristine("pristine", Neutral(14), ref);
  const int a = pristine.GlyphFor(0xC1), e = pristine.GlyphFor(0xC9), plain = pristine.GlyphFor('A');
  Outlines o(font);
  ASSERT_LT(o.Contours(font, a), 0);
  ASSERT_LT(o.Contours(font, e), 0);

  struct Case {
    const char* Name;
    int ToA, ToE;  // new first components of the two glyphs (-1: unchanged)
  };
  const Case cases[] = {{"self", a, -1}, {"pair", e, a}, {"past the end", o.NumGlyphs, -1}, {"negative", 0xFFFF, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes b = font;
    if (c.ToA >= 0) Put16(b, o.FirstComponent(b, a), uint32_t(c.ToA));
    if (c.ToE >= 0) Put16(b, o.FirstComponent(b, e), uint32_t(c.ToE));
    std::shared_ptr<const qfv::FontSource> src(qfv::MakeFontSource(b).release());
    ASSERT_NE(src, nullptr);
    qfv::FontObject obj("cycle", Neutral(14), src);
    EXPECT_TRUE(obj.CachedImage(a, 0).Empty());
    EXPECT_EQ(obj.CachedImage(e, 0).Empty(), c.ToE >= 0);
    EXPECT_FALSE(obj.CachedImage(plain, 0).Empty());
    EXPECT_TRUE(Exercise(b));
  }
}

// A chain of ten compound glyphs, each the first component of the one
// before: the glyphs nested deeper than eight levels draw empty.
TEST_F(FontDamageTest, NestingDeeperThanEightDrawsEmpty) {
  Outlines o(font);
  std::vector<int> chain;
  for (int g = 0; g < o.NumGlyphs && chain.size() < 10; ++g)
    if (o.FlatCompound(font, g)) chain.push_back(g);
  ASSERT_EQ(chain.size(), 10u);
  Bytes b = font;
  for (size_t i = 0; i + 1 < chain.size(); ++i) Put16(b, o.FirstComponent(b, chain[i]), uint32_t(chain[i + 1]));
  std::shared_ptr<const qfv::FontSource> src(qfv::MakeFontSource(b).release());
  ASSERT_NE(src, nullptr);
  qfv::FontObject obj("deep", Neutral(14), src);
  for (size_t i = 0; i < chain.size(); ++i) {
    SCOPED_TRACE(i);
    const int depth = int(chain.size() - i);  // compound levels from this glyph down
    EXPECT_EQ(obj.CachedImage(chain[i], 0).Empty(), depth > 8);
  }
}

// Files that fail their checks behave like a missing file.
TEST_F(FontDamageTest, BrokenTablesRejectTheFont) {
  Outlines o(font);
  const Table cmap = FindTable(font, "cmap"), hhea = FindTable(font, "hhea"), maxp = FindTable(font, "maxp");
  struct Case {
    const char* Name;
    void (*Damage)(Bytes&, const Outlines&, const Table&, const Table&, const Table&);
  };
  const Case cases[] = {
      {"truncated", [](Bytes& b, const Outlines&, const Table&, const Table&, const Table&) { b.resize(b.size() / 2); }},
      {"loca backwards",
       [](Bytes& b, const Outlines& o, const Table&, const Table&, const Table&) {
         if (o.LongLoca) {
           Put32(b, o.LocaEntry(5), 0);
           Put32(b, o.LocaEntry(4), 0x7FFF);
         } else {
           Put16(b, o.LocaEntry(5), 0);
           Put16(b, o.LocaEntry(4), 0x7FFF);
         }
       }},
      {"loca past glyf",
       [](Bytes& b, const Outlines& o, const Table&, const Table&, const Table&) {
         const uint32_t big = uint32_t(o.Glyf.Length) + 2;
         if (o.LongLoca)
           Put32(b, o.LocaEntry(o.NumGlyphs), big);
         else
           Put16(b, o.LocaEntry(o.NumGlyphs), big / 2);
       }},
      {"cmap subtable outside",
       [](Bytes& b, const Outlines&, const Table& cmap, const Table&, const Table&) {
         for (uint16_t i = 0; i < Get16(b, cmap.Offset + 2); ++i) Put32(b, cmap.Offset + 8 + i * 8u, 0x7FFFFFF0u);
       }},
      {"no metrics",
       [](Bytes& b, const Outlines&, const Table&, const Table& hhea, const Table&) { Put16(b, hhea.Offset + 34, 0); }},
      {"more glyphs than loca",
       [](Bytes& b, const Outlines&, const Table&, const Table&, const Table& maxp) { Put16(b, maxp.Offset + 4, 0xFFFF); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Bytes b = font;
    c.Damage(b, o, cmap, hhea, maxp);
    EXPECT_FALSE(Exercise(b));
  }
}

// Format-4 segments whose glyph index array points outside the subtable
// map to nothing instead of reading past it.
TEST_F(FontDamageTest, Format4RangeOffsetsStayInside) {
  const Table cmap = FindTable(font, "cmap");
  Bytes b = font;
  int patched = 0;
  for (uint16_t i = 0; i < Get16(b, cmap.Offset + 2); ++i) {
    const size_t sub = cmap.Offset + Get32(b, cmap.Offset + 8 + i * 8u);
    if (Get16(b, sub) != 4) continue;
    const size_t segs = Get16(b, sub + 6) / 2;
    for (size_t s = 0; s < segs; ++s) Put16(b, sub + 16 + segs * 6 + s * 2, 0xFFFE);
    ++patched;
  }
  ASSERT_GT(patched, 0);
  std::shared_ptr<const qfv::FontSource> src(qfv::MakeFontSource(b).release());
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->GlyphIndex('A'), 0);
  for (uint32_t c = 0; c < 0x10000; c += 7) {
    EXPECT_LT(src->GlyphIndex(c), src->GlyphCount());
  }
  EXPECT_TRUE(Exercise(b));
}

// Thousands of seeded random damages, each drawn and measured.
TEST_F(FontDamageTest, RandomDamageNeverCrashes) {
  const Outlines o(font);
  const char* const tags[] = {"cmap", "loca", "glyf", "hmtx", "hhea", "maxp", "head", "kern", "GPOS", "OS/2"};
  std::vector<Table> tables;
  for (const char* t : tags)
    if (FindTable(font, t).Found) tables.push_back(FindTable(font, t));
  std::vector<int> compounds;
  for (int g = 0; g < o.NumGlyphs; ++g)
    if (o.Contours(font, g) < 0) compounds.push_back(g);
  ASSERT_FALSE(compounds.empty());

  Rng rng{20240611};
  int accepted = 0;
  const int kRounds = 3000;
  for (int round = 0; round < kRounds; ++round) {
    Bytes b = font;
    const int damages = 1 + int(rng.Below(3));
    for (int d = 0; d < damages; ++d) {
      const Table& t = tables[rng.Below(uint32_t(tables.size()))];
      switch (rng.Below(7)) {
        case 0:  // bytes anywhere
          for (int i = 0, n = 1 + int(rng.Below(16)); i < n; ++i) b[rng.Below(uint32_t(b.size()))] = uint8_t(rng.Next());
          break;
        case 1:  // bytes inside one table, mostly near its start where the headers are
          for (int i = 0, n = 1 + int(rng.Below(8)); i < n; ++i) {
            const uint32_t span = rng.Below(2) ? std::min<uint32_t>(64, uint32_t(t.Length)) : uint32_t(t.Length);
            b[t.Offset + rng.Below(span)] = uint8_t(rng.Next());
          }
          break;
        case 2:  // truncation
          b.resize(rng.Below(uint32_t(b.size())));
          break;
        case 3:  // table record offset or length
          if (b.size() >= t.Record + 16)
            Put32(b, t.Record + (rng.Below(2) ? 8 : 12),
                  rng.Below(2) ? rng.Next() : uint32_t(Get32(b, t.Record + 12) + rng.Below(64) - 32));
          break;
        case 4:  // one loca entry
          if (b.size() > o.LocaEntry(o.NumGlyphs) + 4) {
            const int g = int(rng.Below(uint32_t(o.NumGlyphs) + 1));
            if (o.LongLoca)
              Put32(b, o.LocaEntry(g), rng.Below(2) ? rng.Next() : Get32(b, o.LocaEntry(g)) + rng.Below(16));
            else
              Put16(b, o.LocaEntry(g), rng.Next());
          }
          break;
        case 5: {  // a compound glyph's first component record
          const int g = compounds[rng.Below(uint32_t(compounds.size()))];
          const size_t at = o.FirstComponent(font, g);
          if (b.size() < at + 2) break;
          switch (rng.Below(4)) {
            case 0: Put16(b, at, uint32_t(g)); break;  // itself
            case 1: Put16(b, at, compounds[rng.Below(uint32_t(compounds.size()))]); break;
            case 2: Put16(b, at, rng.Next()); break;
            default: Put16(b, at - 2, rng.Next()); break;  // the flags
          }
          break;
        }
        default: {  // a 16-bit field of a table header
          const uint32_t span = std::min<uint32_t>(64, uint32_t(t.Length)) & ~1u;
          const size_t at = t.Offset + (rng.Below(span / 2 ? span / 2 : 1) * 2);
          if (b.size() >= at + 2) Put16(b, at, rng.Below(2) ? rng.Next() : Get16(b, at) ^ (1u << rng.Below(16)));
          break;
        }
      }
    }
    if (Exercise(std::move(b), &rng)) ++accepted;
  }
  // Much of the damage leaves a usable font (often only some glyphs lost).
  EXPECT_GT(accepted, kRounds / 10);
  EXPECT_LT(accepted, kRounds);
}

}  // namespace
