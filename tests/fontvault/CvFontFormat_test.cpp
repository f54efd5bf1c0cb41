// The glyph font format: round trip, malformed files, and the generated font.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "fontvault/CvFontFormat.h"
#include "fontvault/CvGlyphCodes.h"
#include "tests/fontvault/FontTestUtil.h"
#include "tools/CvGlyphDesigns.h"

using namespace kp::test;

namespace {

// Writes fonts to bytes, reads them back and damages the bytes to see them refused, then checks
// the generated glyph font file and draws from it. Sample provides the small font behind the
// format tests: two glyphs with five commands between them, holding values at the limits of the
// signed 16-bit range. Write sorts glyphs by code and rejects invalid ones with invalid_argument.
// Read reports malformed data with runtime_error.
cvfont::Font Sample() {
  cvfont::Font f;
  f.UnitsPerEm = 1000;
  f.Ascent = 800;
  f.Descent = 200;
  f.LineGap = 40;
  f.XHeight = 480;
  f.CapHeight = 690;
  cvfont::Glyph b;
  b.Code = 0xF065;
  b.Advance = 900;
  // The first two numbers of a quad are its end point and the last two its control point.
  b.Commands = {{cvfont::OpMove, 100, 0, 0, 0}, {cvfont::OpLine, 800, 0, 0, 0}, {cvfont::OpQuad, 450, 700, 800, 700}};
  cvfont::Glyph a;
  a.Code = 0x41;
  a.Advance = -12;
  a.Commands = {{cvfont::OpMove, -5, -6, 0, 0}, {cvfont::OpLine, 32767, -32768, 0, 0}};
  f.Glyphs = {b, a};  // unsorted on purpose
  return f;
}

TEST(CvFontFormatTest, WriteThenReadGivesTheSameFont) {
  std::vector<uint8_t> bytes = cvfont::Write(Sample());
  ASSERT_EQ(bytes.size(), cvfont::HeaderSize + 2 * cvfont::GlyphRecordSize + 5 * cvfont::CommandSize);
  cvfont::Font r = cvfont::Read(bytes.data(), bytes.size());
  EXPECT_EQ(r.UnitsPerEm, 1000u);
  EXPECT_EQ(r.LineGap, 40);
  EXPECT_EQ(r.XHeight, 480);
  EXPECT_EQ(r.CapHeight, 690);
  ASSERT_EQ(r.Glyphs.size(), 2u);
  // Code 0x41 was added second but comes first here, because the written order goes by code.
  EXPECT_EQ(r.Glyphs[0].Code, 0x41u);
  EXPECT_EQ(r.Glyphs[0].Advance, -12);
  EXPECT_EQ(r.Glyphs[0].Commands[1].X, 32767);
  EXPECT_EQ(r.Glyphs[0].Commands[1].Y, -32768);
  const cvfont::Glyph* g = r.Find(0xF065);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Commands.size(), 3u);
  EXPECT_EQ(g->Commands[2].Op, cvfont::OpQuad);
  EXPECT_EQ(g->Commands[2].CX, 800);
  EXPECT_EQ(g->Commands[2].CY, 700);
  EXPECT_EQ(r.Find(0x42), nullptr);
  // Writing the font again and comparing all bytes also covers the fields not checked one by one
  // above, such as Ascent and Descent.
  EXPECT_EQ(cvfont::Write(r), bytes);
}

TEST(CvFontFormatTest, WriterRejectsBadGlyphs) {
  cvfont::Font dup = Sample();
  // Two glyphs with one code would leave Find without a single answer.
  dup.Glyphs[1].Code = dup.Glyphs[0].Code;
  EXPECT_THROW(cvfont::Write(dup), std::invalid_argument);
  cvfont::Font noMove = Sample();
  // An outline has to begin with a move, since a line needs a point to start from.
  noMove.Glyphs[0].Commands[0].Op = cvfont::OpLine;
  EXPECT_THROW(cvfont::Write(noMove), std::invalid_argument);
}

TEST(CvFontFormatTest, MalformedFilesAreRejected) {
  const std::vector<uint8_t> good = cvfont::Write(Sample());
  // Each case breaks one thing in a valid file. For the truncations, Offset is the number of bytes
  // kept, so good.size() - 1 loses just the last byte of the last command.
  struct Case {
    const char* Name;
    size_t Offset;  // byte to change, or the new size when Truncate
    uint8_t Value;
    bool Truncate;
  } cases[] = {
      {"empty", 0, 0, true},
      {"short header", 20, 0, true},
      {"missing command", good.size() - 1, 0, true},
      {"magic", 0, 'X', false},
      {"version", 8, 2, false},
      {"units", 14, 0x7F, false},
      {"glyph count", 36, 3, false},
      {"checksum", 44, 0x5A, false},
      {"command op", good.size() - 10, 9, false},
      {"record range", cvfont::HeaderSize + 8, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<uint8_t> bad(good);
    if (c.Truncate) {
      bad.resize(c.Offset);
    } else {
      bad[c.Offset] = c.Value;
      if (c.Offset >= cvfont::HeaderSize) {  // keep the checksum right so the field itself is checked
        // The sum covers the bytes after the header and is stored at offset 44, low byte first.
        // Damage in the header therefore leaves it matching, and those cases fail on their own
        // field without this repair.
        uint32_t s = cvfont::Fnv1a(bad.data() + cvfont::HeaderSize, bad.size() - cvfont::HeaderSize);
        for (int i = 0; i < 4; ++i) bad[44 + size_t(i)] = uint8_t(s >> (8 * i));
      }
    }
    EXPECT_THROW(cvfont::Read(bad.data(), bad.size()), std::runtime_error);
  }
  // A null pointer has to be refused even when the size claims there is data to read.
  EXPECT_THROW(cvfont::Read(nullptr, 100), std::runtime_error);
}

TEST(CvFontFormatTest, GeneratedGlyphFontHoldsEveryGlyphTheToolkitAsksFor) {
  std::ifstream in(KP_GLYPH_FONT, std::ios::binary);
  ASSERT_TRUE(in.good()) << KP_GLYPH_FONT;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  cvfont::Font f = cvfont::Read(bytes.data(), bytes.size());
  // The file is compared with a font built on the spot, so changing a design without generating
  // the file again fails here.
  EXPECT_EQ(bytes, cvfont::Write(cvglyphs::BuildGlyphFont())) << "the file is what the designs make";
  const uint32_t codes[] = {cvglyphs::Sine,  cvglyphs::Triangle, cvglyphs::Square,       cvglyphs::Saw,
                            cvglyphs::Random, cvglyphs::Check,   cvglyphs::RadioDot, cvglyphs::SubmenuArrow};
  for (uint32_t code : codes) {
    SCOPED_TRACE(code);
    const cvfont::Glyph* g = f.Find(code);
    ASSERT_NE(g, nullptr);
    // A move and a single line enclose no area, so a usable outline takes at least three commands.
    EXPECT_GT(g->Commands.size(), 2u);
  }
}

TEST(CvFontFormatTest, TheCacheDrawsGlyphFontsLikeAnyOther) {
  QFV_FontDescriptor d = Neutral(16);
  d.Options = QFV_OPT_GlyphFont;
  d.Filter = QFV_FILTER_Sharper;
  d.Hinting = QFV_HINT_Internal;
  QFV_FontObject* f = FontCache_AcquireFont(KP_GLYPH_FONT, &d);
  long ink[5];
  const char16_t shapes[5] = {0xF063, 0xF064, 0xF065, 0xF410, 0xF0C2};
  for (int i = 0; i < 5; ++i) {
    Canvas c(24, 24);
    std::u16string t(1, shapes[i]);
    QFV_TextBlock k = Block(&c, t, 0, 0, 24, 24, QFV_TF_VCentreGlyph | QFV_TF_HCentre);
    f->Ops->Render(f, &k);
    ink[i] = c.Ink();
    // The threshold, 255 * 12 = 3060, keeps an empty or nearly empty cell from passing as a drawn
    // shape.
    EXPECT_GT(ink[i], 255 * 12) << i;
    int x0, y0, x1, y1;
    ASSERT_TRUE(c.Changed(0xFFFFFFFF, x0, y0, x1, y1));
    // 12 is the middle of the 24-pixel cell. The tolerance leaves room for edges that fall between
    // pixels and is wider across than down.
    EXPECT_NEAR((x0 + x1) / 2.0, 12, 1.5);
    EXPECT_NEAR((y0 + y1) / 2.0, 12, 1.0);
  }
  for (int i = 1; i < 5; ++i) EXPECT_NE(ink[i], ink[0]) << "each shape is its own";
  // This gives back the reference taken by FontCache_AcquireFont, so it must come after the last
  // Render.
  f->Ops->Release(f);
}

}  // namespace
