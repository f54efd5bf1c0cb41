// The system font table: reading the font list and looking faces up.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "text/SystemFonts.h"

using namespace kp;

namespace {

class FakeReader : public TRegistryValueReader {
 public:
  bool CanOpen = true;
  std::u16string AskedKey;
  std::vector<std::pair<std::u16string, std::u16string>> Values;
  // The key is recorded before the refusal, and a refusal visits no value. Otherwise the pairs
  // arrive in the order listed, which the tests rely on when they compare by index.
  bool ReadValues(const std::u16string& KeyPath, const TVisit& Visit) override {
    AskedKey = KeyPath;
    if (!CanOpen) return false;
    for (const auto& V : Values) Visit(V.first, V.second);
    return true;
  }
};

// Nine values give seven records: the two .fon files and the "(Plotter)" entry are dropped, though
// the latter names a .ttf, and the Cambria entry splits at "&" into two faces sharing one file.
TEST(SystemFonts, EntriesAreFilteredAndSplit) {
  FakeReader R;
  R.Values = {
      {u"Arial (TrueType)", u"arial.ttf"},
      {u"Arial Bold Italic (TrueType)", u"ARIALBI.TTF"},
      {u"Cambria & Cambria Math (TrueType)", u"cambria.ttc"},
      {u"Gabriola (OpenType)", u"Gabriola.otf"},
      {u"Courier 10,12,15", u"COURE.FON"},
      {u"Symbol (TrueType)", u"symbol.fon"},
      {u"Modern (Plotter)", u"modern.ttf"},
      {u"Segoe UI Semibold (TrueType)", u"seguisb.ttf"},
      {u"Foo Underline Strikeout (TrueType)", u"foo.ttf"},
  };
  ScanSystemFonts(R);
  EXPECT_EQ(R.AskedKey, u"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");
  // Style is a bit sum: bold 1, italic 2, underline 4, strikeout 8. "Bold Italic" gives 3 and
  // "Underline Strikeout" 12. "Semibold" is no style word and stays in the face name.
  const struct {
    std::u16string Face, File;
    int Style;
  } Want[] = {
      {u"Arial", u"arial.ttf", 0},         {u"Arial", u"ARIALBI.TTF", 3},
      {u"Cambria", u"cambria.ttc", 0},     {u"Cambria Math", u"cambria.ttc", 0},
      {u"Gabriola", u"Gabriola.otf", 0},   {u"Segoe UI Semibold", u"seguisb.ttf", 0},
      {u"Foo", u"foo.ttf", 12},
  };
  // Must stop the test on a mismatch, since the loop indexes the table by the expected count.
  ASSERT_EQ(SystemFonts().size(), std::size(Want));
  for (size_t i = 0; i < std::size(Want); ++i) {
    EXPECT_EQ(SystemFonts()[i].FaceName, Want[i].Face) << i;
    EXPECT_EQ(SystemFonts()[i].FileName, Want[i].File) << i;
    EXPECT_EQ(SystemFonts()[i].Style, Want[i].Style) << i;
  }
}

TEST(SystemFonts, AKeyThatCannotBeOpenedLeavesTheTableEmpty) {
  // An entry left from before shows that the scan empties the table even when the key cannot be
  // opened.
  AddSystemFontEntry(u"Arial (TrueType)", u"arial.ttf");
  FakeReader R;
  R.CanOpen = false;
  R.Values = {{u"Arial (TrueType)", u"arial.ttf"}};
  ScanSystemFonts(R);
  EXPECT_TRUE(SystemFonts().empty());
}

TEST(SystemFonts, FindByStyle) {
  SystemFonts().clear();
  AddSystemFontEntry(u"Face (TrueType)", u"regular.ttf");
  AddSystemFontEntry(u"Face Bold (TrueType)", u"bold.ttf");
  AddSystemFontEntry(u"Face Bold Italic (TrueType)", u"bolditalic.ttf");
  AddSystemFontEntry(u"Face Italic (TrueType)", u"italic.ttf");
  AddSystemFontEntry(u"Face (OpenType)", u"regular2.otf");
  AddSystemFontEntry(u"Heavy Bold (TrueType)", u"heavyb.ttf");
  AddSystemFontEntry(u"Heavy Bold Italic (TrueType)", u"heavybi.ttf");
  // Result is 0 for an unknown face, 1 for an exact style and 2 for a substitute, with Found
  // giving the style of the chosen record. Face names match by case, so "face" finds nothing. Two
  // plain records exist for Face, and the exact match takes the first, regular.ttf.
  const struct {
    std::u16string Face;
    int Style;
    int Result;
    std::u16string File;
    int Found;
  } Cases[] = {
      {u"Face", 0, 1, u"regular.ttf", 0},
      {u"Face", 1, 1, u"bold.ttf", 1},
      {u"Face", 3, 1, u"bolditalic.ttf", 3},
      {u"Face", 2, 1, u"italic.ttf", 2},
      // Underline is not in the table: bold alone is as near as it gets.
      {u"Face", 1 | 4, 2, u"bold.ttf", 1},
      {u"Face", 4, 2, u"regular.ttf", 0},
      // Heavy has no plain style: the nearest count wins, the first on ties.
      {u"Heavy", 0, 2, u"heavyb.ttf", 1},
      {u"Heavy", 2, 2, u"heavyb.ttf", 1},
      {u"Heavy", 3, 1, u"heavybi.ttf", 3},
      {u"face", 0, 0, u"", -1},
      {u"Other", 0, 0, u"", -1},
  };
  for (const auto& C : Cases) {
    std::u16string File;
    int Found = -1;
    EXPECT_EQ(FindSystemFont(C.Face, C.Style, File, Found), C.Result);
    EXPECT_EQ(File, C.File);
    EXPECT_EQ(Found, C.Found);
  }
}

TEST(SystemFonts, NearestStillDifferentFallsBackToTheLastPlainRecord) {
  SystemFonts().clear();
  AddSystemFontEntry(u"Face Italic (TrueType)", u"italic.ttf");
  AddSystemFontEntry(u"Face (TrueType)", u"regular1.ttf");
  // Underline is neither bold nor italic, so this record counts as plain and, being last, beats
  // regular1.ttf.
  AddSystemFontEntry(u"Face Underline (TrueType)", u"regular2.ttf");
  std::u16string File;
  int Found = -1;
  // Bold italic wanted: italic is nearest but still differs, so the last
  // record with neither bold nor italic wins.
  EXPECT_EQ(FindSystemFont(u"Face", 3, File, Found), 2);
  EXPECT_EQ(File, u"regular2.ttf");
  // The style reported is that of the record taken, 4, not the 3 that was asked for.
  EXPECT_EQ(Found, 4);
  SystemFonts().clear();
}

}  // namespace
