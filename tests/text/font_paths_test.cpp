// File-name helpers and font file resolution.
#include <gtest/gtest.h>

#include "FakeFontEnv.h"
#include "QuickFontTestPeer.h"

using namespace kp;

namespace {

// Tests the splitting of paths, then the way from a font name to a full path over the fake files.
// Folder list, file set and platform are global, so tests that build the fake environment also
// tear it down. The last test ties resolution to the dirty flag.
TEST(FontPaths, NameParts) {
  // A drive colon ends the folder part just as a slash does, a dot inside a folder name starts no
  // extension, and letter case is kept.
  const struct {
    std::u16string Path, Name, Folder, Ext;
  } Cases[] = {
      {u"C:\\Windows\\Fonts\\arial.ttf", u"arial.ttf", u"C:\\Windows\\Fonts\\", u".ttf"},
      {u"arial", u"arial", u"", u""},
      {u"C:arial.TTF", u"arial.TTF", u"C:", u".TTF"},
      {u"dir.d\\file", u"file", u"dir.d\\", u""},
      {u"a/b.otf", u"b.otf", u"a/", u".otf"},
      {u"", u"", u"", u""},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ExtractFileName(C.Path), C.Name);
    EXPECT_EQ(ExtractFilePath(C.Path), C.Folder);
    EXPECT_EQ(ExtractFileExt(C.Path), C.Ext);
    EXPECT_EQ(HasFolder(C.Path), !C.Folder.empty());
  }
  EXPECT_EQ(IncludeTrailingBackslash(u"C:\\x"), u"C:\\x\\");
  EXPECT_EQ(IncludeTrailingBackslash(u"C:\\x\\"), u"C:\\x\\");
}

TEST(FontPaths, ResolutionSearchesFromTheLastFolder) {
  kp::test::SetUpFontEnv(false);
  FontFolders().push_back(u"E:\\Third\\");
  auto& Files = kp::test::FakeFiles();
  Files.insert(u"E:\\Third\\OpenSans-Regular.ttf");  // also in the second folder: the last wins
  Files.insert(u"E:\\Third\\only.ttf");
  const std::u16string Sys = kp::test::kSysFonts, Art = kp::test::kArtFonts;
  // A name without an extension gets .ttf, and an existing full path is kept. Otherwise only the
  // file name is looked up, from the last folder to the first. If no folder has it, the first
  // folder's path is the answer: Z:\gone\x.otf loses its folder and becomes x.otf under kSysFonts.
  const struct {
    std::u16string In, Out;
  } Cases[] = {
      {u"arial", Sys + u"arial.ttf"},
      {u"OpenSans-Regular", u"E:\\Third\\OpenSans-Regular.ttf"},
      {u"only.ttf", u"E:\\Third\\only.ttf"},
      {u"CvGlyphsEx.cvfont", Art + u"CvGlyphsEx.cvfont"},
      {u"nowhere", Sys + u"nowhere.ttf"},
      {u"Z:\\gone\\x.otf", Sys + u"x.otf"},
      {Sys + u"tahoma.ttf", Sys + u"tahoma.ttf"},
  };
  for (const auto& C : Cases) EXPECT_EQ(ResolveFontFileName(C.In), C.Out);
  kp::test::TearDownFontEnv();
}

TEST(FontPaths, NoFoldersKeepsTheName) {
  // With no folder to put in front, only the extension is added.
  FontFolders().clear();
  EXPECT_EQ(ResolveFontFileName(u"arial"), u"arial.ttf");
}

TEST(FontPaths, SettingAResolvedFileMarksTheFontDirty) {
  kp::test::SetUpFontEnv(false);
  TQuickFont F;
  F.SetName("tahoma");
  // The first SetName changed the file and so set the flag; clearing it shows what the repeated
  // name does.
  TQuickFontTestPeer::SetDirty(F, false);
  F.SetName("tahoma");  // same file: nothing to re-acquire
  EXPECT_FALSE(TQuickFontTestPeer::Dirty(F));
  F.SetName("consola");
  EXPECT_TRUE(TQuickFontTestPeer::Dirty(F));
  kp::test::TearDownFontEnv();
}

}  // namespace
