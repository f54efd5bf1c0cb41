// The native side of the text unit's system calls: real files are found
// through Windows-style paths, there is no system font folder and no system
// font list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "text/FontPaths.h"
#include "text/FontPathsPlatform.h"
#include "text/SystemFonts.h"

using namespace kp;

namespace {

class NativeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char Name[] = "/tmp/kp_native_files_XXXXXX";
    const int Fd = mkstemp(Name);
    ASSERT_GE(Fd, 0);
    close(Fd);
    File = Name;
  }
  void TearDown() override { std::remove(File.c_str()); }
  std::string File;
};

std::u16string Backslashed(const std::string& Path) {
  std::u16string R = WidenLatin1(Path);
  for (char16_t& c : R)
    if (c == u'/') c = u'\\';
  return R;
}

TEST_F(NativeFiles, ExistingFilesOnlyWhicheverSlashTheyUse) {
  SetFontPathsPlatform(nullptr);
  const struct {
    std::u16string Path;
    bool Exists;
  } kCases[] = {
      {WidenLatin1(File), true},
      {Backslashed(File), true},
      {WidenLatin1(File) + u"_gone", false},
      {u"\\tmp", false},  // a folder is not a font file
      {u"", false},
  };
  for (const auto& C : kCases) EXPECT_EQ(FontFileExists(C.Path), C.Exists) << NarrowLatin1(C.Path);
}

TEST_F(NativeFiles, TheFontCacheIsHandedSlashes) {
  EXPECT_EQ(ToAnsiFileName(Backslashed(File)), File);
  EXPECT_EQ(ToAnsiFileName(u"C:\\Fonts\\caf\u00e9.ttf"), "C:/Fonts/caf\xe9.ttf");
}

TEST(NativeSystem, NoFontFoldersAndNoFontList) {
  FontFolders() = {u"X:\\Stale\\"};
  BuildFontFolders();
  EXPECT_TRUE(FontFolders().empty());
  AddSystemFontEntry(u"Arial (TrueType)", u"arial.ttf");
  ASSERT_FALSE(SystemFonts().empty());
  ScanSystemFonts();
  EXPECT_TRUE(SystemFonts().empty());
}

}  // namespace
