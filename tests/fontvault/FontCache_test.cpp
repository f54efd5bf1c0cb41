// Sharing of font objects, reference counts, clean-up, statistics, and
// files that cannot be used.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fontvault/FontTestUtil.h"

using namespace kp::test;

namespace {

// Checks how the font cache shares objects, counts references, keeps unreferenced objects as
// spares and frees them on clean-up. The cache is common to the tests in this process, so a test
// that expects exact totals empties it first, and the glyph test compares two snapshots instead.
// That works only while each test releases what it acquires. The later tests feed in bad files and
// extreme descriptors and expect a usable object that draws nothing or stays within limits.
QFV_CacheStats Stats() {
  QFV_CacheStats s{};
  // The size must be filled in before the call, because the function checks it.
  s.Size = sizeof s;
  EXPECT_EQ(FontCache_GetStats(&s), 1);
  return s;
}

TEST(FontCacheTest, SameFileAndDescriptorShareOneObject) {
  QFV_FontDescriptor d = Neutral(13);
  QFV_FontObject* a = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  QFV_FontObject* b = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  EXPECT_EQ(a, b);
  QFV_FontDescriptor d2 = d;
  // One differing field is enough for a separate object, just as a different file is.
  d2.Weight = 0.5f;
  QFV_FontObject* c = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d2);
  QFV_FontObject* e = FontCache_AcquireFont(KP_OPEN_SANS_CONDLIGHT, &d);
  EXPECT_NE(a, c);
  EXPECT_NE(a, e);
  // Both pointers name one object with two references, and Release returns how many remain.
  EXPECT_EQ(a->Ops->Release(a), 1);
  EXPECT_EQ(b->Ops->Release(b), 0);
  // The pointer may still be used at zero references only because no clean-up has run since.
  EXPECT_EQ(a->Ops->Release(a), 0) << "a release beyond the last reference changes nothing";
  // A released object waits as a spare and comes back on the next acquire.
  QFV_FontObject* again = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->Ops->Release(again), 0);
  c->Ops->Release(c);
  e->Ops->Release(e);
}

TEST(FontCacheTest, CleanUpFreesUnreferencedObjectsOnly) {
  // Drops spares left by earlier tests, so that the exact counts below hold.
  FontCache_CleanUp();
  QFV_FontDescriptor d = Neutral(17);
  QFV_FontObject* kept = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  // The new height makes a second object, while the file is still loaded once.
  d.Height = 19;
  QFV_FontObject* gone = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  QFV_CacheStats s = Stats();
  EXPECT_EQ(s.Fonts, 2u);
  EXPECT_EQ(s.Files, 1u) << "both objects share the file";
  gone->Ops->Release(gone);
  EXPECT_EQ(FontCache_CleanUp(), 1);
  EXPECT_EQ(Stats().Fonts, 1u);
  // The remaining object is still referenced, so there is nothing to free.
  EXPECT_EQ(FontCache_CleanUp(), 0);
  kept->Ops->Release(kept);
  EXPECT_EQ(FontCache_CleanUp(), 1);
  s = Stats();
  EXPECT_EQ(s.Fonts, 0u);
  // The file goes once the last font using it has been freed.
  EXPECT_EQ(s.Files, 0u);
}

TEST(FontCacheTest, GlyphsAreCachedAfterTheFirstDrawing) {
  QFV_FontDescriptor d = Neutral(12);
  QFV_FontObject* f = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  Canvas c(100, 20);
  QFV_TextBlock k = Block(&c, u"Cache", 0, 0, 100, 20, 0);
  f->Ops->Render(f, &k);
  QFV_CacheStats first = Stats();
  f->Ops->Render(f, &k);
  QFV_CacheStats second = Stats();
  EXPECT_EQ(second.Misses, first.Misses);
  // The text has five letters, so the second drawing must find at least five glyphs in the cache.
  EXPECT_GE(second.Hits, first.Hits + 5);
  EXPECT_GT(second.Glyphs, 0u);
  EXPECT_GT(second.GlyphBytes, 0u);
  f->Ops->Release(f);
}

TEST(FontCacheTest, StatsHonourTheCallersSize) {
  EXPECT_EQ(FontCache_GetStats(nullptr), 0);
  QFV_CacheStats s{};
  s.Size = 4;
  EXPECT_EQ(FontCache_GetStats(&s), 0);
  // Three 32-bit values are exactly the 12 bytes announced in the first one. Writing the whole
  // structure would run past the array.
  uint32_t small[3] = {12, 0xDEAD, 0xBEEF};
  ASSERT_EQ(FontCache_GetStats(reinterpret_cast<QFV_CacheStats*>(small)), 1);
  EXPECT_EQ(small[0], 12u);
}

TEST(FontCacheTest, UnusableFilesGiveAFontThatDrawsNothing) {
  const std::string junk = testing::TempDir() + "fv_junk.ttf";
  {
    // The inner scope closes the stream, so the text is on disk before the font is loaded.
    std::ofstream o(junk, std::ios::binary);
    o << "this is not a font at all, only text pretending to be one........";
  }
  const std::string names[] = {"no/such/file.ttf", "", junk};
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    QFV_FontDescriptor d = Neutral(11);
    QFV_FontObject* f = FontCache_AcquireFont(n.c_str(), &d);
    // A failed load still yields an object, so callers can draw and measure without a special
    // case.
    ASSERT_NE(f, nullptr);
    Canvas c(50, 20);
    QFV_TextBlock k = Block(&c, u"abc", 0, 0, 50, 20, 0);
    f->Ops->Render(f, &k);
    EXPECT_EQ(c.Ink(), 0);
    Rect r = Calc(f, k, QFV_TF_CalcBox);
    EXPECT_EQ(r.R - r.L, 0);
    QFV_FontMetrics m;
    f->Ops->Metrics(f, &m);
    // The metrics fall back on the requested height.
    EXPECT_FLOAT_EQ(m.EmHeight, 11);
    f->Ops->Release(f);
  }
  std::remove(junk.c_str());
  // A null descriptor, unlike a bad file, does give a null pointer.
  EXPECT_EQ(FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, nullptr), nullptr);
  FontCache_CleanUp();
}

TEST(FontCacheTest, TruncatedAndDamagedFontFilesNeverCrash) {
  std::ifstream in(KP_OPEN_SANS_REGULAR, std::ios::binary);
  std::vector<char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(font.size(), 10000u);
  const std::string path = testing::TempDir() + "fv_damaged.ttf";
  std::vector<std::vector<char>> variants;
  // The cuts fall inside the 12-byte header, right after it, at points further in, and one byte
  // before the end.
  for (size_t n : {size_t(4), size_t(12), size_t(200), size_t(5000), font.size() / 2, font.size() - 1})
    variants.emplace_back(font.begin(), font.begin() + long(n));
  std::vector<char> badTable(font);
  // After the 12-byte header, a table record holds its big-endian offset at byte 8. Setting byte
  // 20 to 0x7F makes that offset at least 0x7F000000.
  badTable[12 + 8] = char(0x7F);  // first table's offset far past the end
  variants.push_back(badTable);
  std::vector<char> noTables(font);
  // Byte 4 is the high half of the table count, so the file now claims at least 0xFF00 = 65280
  // tables of 16 bytes each.
  noTables[4] = char(0xFF);  // more tables than the directory holds
  variants.push_back(noTables);
  for (size_t i = 0; i < variants.size(); ++i) {
    SCOPED_TRACE(i);
    {
      std::ofstream o(path, std::ios::binary | std::ios::trunc);
      o.write(variants[i].data(), long(variants[i].size()));
    }
    QFV_FontDescriptor d = Neutral(11 + float(i));  // a new object (and load) each time
    QFV_FontObject* f = FontCache_AcquireFont(path.c_str(), &d);
    ASSERT_NE(f, nullptr);
    Canvas c(60, 20);
    QFV_TextBlock k = Block(&c, u"Wave", 0, 0, 60, 20, QFV_TF_VCentre);
    f->Ops->Render(f, &k);
    // Even the file that lacks only its last byte must be refused as a whole.
    EXPECT_EQ(c.Ink(), 0);
    f->Ops->Release(f);
    // Every variant is written to the same path, so the cached file must go before the next round
    // or the old bytes could be used again.
    FontCache_CleanUp();
  }
  std::remove(path.c_str());
}

TEST(FontCacheTest, OddDescriptorValuesAreHeldInRange) {
  QFV_FontDescriptor d = Neutral(-5000);
  d.Aspect = -1;
  d.Sharpness = 0;
  d.Weight = 1e30f;
  // NaN fails every ordered comparison, so a simple range check can let it through.
  d.Italic = std::nanf("");
  d.Filter = 77;
  d.Hinting = 99;
  QFV_FontObject* f = FontCache_AcquireFont(KP_OPEN_SANS_REGULAR, &d);
  QFV_FontMetrics m;
  f->Ops->Metrics(f, &m);
  // A height of -5000 ends up as an em height of 1000: the size is limited and the sign is
  // dropped.
  EXPECT_FLOAT_EQ(m.EmHeight, 1000);
  QFV_TextBlock k = Block(nullptr, u"Wg", 0, 0, 3000, 3000, 0);
  Rect r = Calc(f, k, QFV_TF_CalcInk);
  // Two letters at this size must be wider than 500 pixels, which shows that the corrected fields
  // still give real outlines.
  EXPECT_GT(r.R - r.L, 500);
  f->Ops->Release(f);
  FontCache_CleanUp();
}

}  // namespace
