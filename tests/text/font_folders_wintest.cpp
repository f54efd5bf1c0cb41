// The font folders and the system font table as Windows gives them.
#include <gtest/gtest.h>

#include "QuickFontTestPeer.h"
#include "base/DllLoader.h"
#include "base/WinApi.h"
#include "text/FontPaths.h"
#include "text/QuickFont.h"
#include "text/SystemFonts.h"
#include "tests/text/FontCacheMessageCatcher.h"

using namespace kp;

namespace {

// Runs the font unit's real start-up and shut-down against the machine's own folders, cache
// library and font table. The tests that call InitQuickFonts install gCatchBox first, because
// start-up may already report a problem, and NoBox drops the text. What can be checked depends on
// whether the cache library was found, so some checks are conditional.
void NoBox(const char16_t*, const char16_t*) {}
kp::test::TFontCacheMessageCatcher gCatchBox(&NoBox);

// The cast relies on wchar_t being 16 bits wide, as it is on Windows.
std::u16string Str(const wchar_t* S) { return std::u16string(reinterpret_cast<const char16_t*>(S)); }

TEST(WinFontFolders, SystemFontsThenArtworkBesideTheLibrary) {
  SetFontCacheLibraryPlatform(&gCatchBox);
  InitQuickFonts();
  // Stops the test here on failure, because entries 0 and 1 are indexed below.
  ASSERT_EQ(FontFolders().size(), 2u);
  wchar_t Win[MAX_PATH];
  ASSERT_GT(GetWindowsDirectoryW(Win, MAX_PATH), 0u);
  EXPECT_TRUE(SameTextAscii(FontFolders()[0], IncludeTrailingBackslash(Str(Win)) + u"Fonts\\"));
  std::u16string Base = SharedDllFolder();
  if (Base.empty() && FontCache()) {
    // The library was found beside this test: the artwork is expected there too.
    wchar_t Exe[MAX_PATH];
    GetModuleFileNameW(nullptr, Exe, MAX_PATH);
    Base = ExtractFilePath(Str(Exe));
  }
  // With neither a shared folder nor a loaded library there is nothing to compare the artwork
  // folder with.
  if (!Base.empty()) {
    EXPECT_TRUE(SameTextAscii(FontFolders()[1], IncludeTrailingBackslash(Base) + u"Artwork\\Fonts\\"));
  }
  for (const std::u16string& F : FontFolders()) EXPECT_EQ(F.back(), u'\\');
  FreeQuickFonts();
  EXPECT_TRUE(FontFolders().empty());
  SetFontCacheLibraryPlatform(nullptr);
}

TEST(WinFontFolders, FontsOutliveAnUnloadedLibrary) {
  SetFontCacheLibraryPlatform(&gCatchBox);
  InitQuickFonts();
  if (!FontCache()) GTEST_SKIP() << "no font cache beside the test";
  // On the heap, so that the font can be deleted after the last FreeQuickFonts, when its library
  // is already gone.
  auto* F = new TQuickFont;
  F->SetHeight(20);
  // Asking for the line height is what makes the font acquire its object.
  EXPECT_GT(F->LineHeight(), 0);
  ASSERT_NE(TQuickFontTestPeer::FontObject(*F), nullptr);
  FreeQuickFonts();  // the library is gone; its objects must not be called
  EXPECT_EQ(F->LineHeight(), 0);
  EXPECT_EQ(TQuickFontTestPeer::FontObject(*F), nullptr);
  InitQuickFonts();
  // No setter ran in between: the font must notice by itself that it needs an object from the
  // newly loaded library.
  EXPECT_GT(F->LineHeight(), 0);
  FreeQuickFonts();
  delete F;
  SetFontCacheLibraryPlatform(nullptr);
}

TEST(WinFontFolders, SystemFontTableHoldsOnlyOutlineFonts) {
  ScanSystemFonts();
  for (const TSystemFont& R : SystemFonts()) {
    const std::u16string Ext = LowerCaseAscii(ExtractFileExt(R.FileName));
    EXPECT_TRUE(Ext == u".ttf" || Ext == u".ttc" || Ext == u".otf");
    EXPECT_FALSE(R.FaceName.empty());
    // The type suffix must be stripped, or a plain face name would not match its entry.
    EXPECT_EQ(R.FaceName.find(u"(TrueType)"), std::u16string::npos);
  }
  ScanSystemFonts();  // a second scan starts afresh
  const size_t N = SystemFonts().size();
  ScanSystemFonts();
  EXPECT_EQ(SystemFonts().size(), N);
}

}  // namespace
