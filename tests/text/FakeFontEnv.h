// A pretend file system and font folder list for the text unit's tests.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "text/FontPaths.h"
#include "text/FontPathsPlatform.h"
#include "text/QuickFont.h"
#include "text/SystemFonts.h"

namespace kp {
namespace test {

inline std::set<std::u16string>& FakeFiles() {
  static std::set<std::u16string> Files;
  return Files;
}

inline bool FakeFileExists(const std::u16string& Path) { return FakeFiles().count(Path) != 0; }

// The font paths' platform over FakeFiles; the folders stay the system's
// (SetUpFontEnv sets the list itself).
class TFakeFontPaths : public TFontPathsPlatform {
 public:
  bool FontFileExists(const std::u16string& Path) override { return FakeFileExists(Path); }
  void SystemFontFolders(std::vector<std::u16string>& Folders) override {
    SystemFontPathsPlatform().SystemFontFolders(Folders);
  }
};

inline TFakeFontPaths& FakeFontPaths() {
  static TFakeFontPaths Paths;
  return Paths;
}

constexpr const char16_t* kSysFonts = u"C:\\Windows\\Fonts\\";
constexpr const char16_t* kArtFonts = u"D:\\Shared\\Artwork\\Fonts\\";

// Two folders as on a real machine; the shipped fonts in the artwork folder,
// Segoe UI in the system folder only when asked.
inline void SetUpFontEnv(bool WithSegoe, bool WithSegoeLight = false) {
  kp::SetFontPathsPlatform(&FakeFontPaths());
  kp::FontFolders() = {kSysFonts, kArtFonts};
  auto& F = FakeFiles();
  F.clear();
  const std::u16string Sys = kSysFonts, Art = kArtFonts;
  for (const char16_t* N : {u"arial.ttf", u"tahoma.ttf", u"consola.ttf", u"lucon.ttf"}) F.insert(Sys + N);
  for (const char16_t* N : {u"OpenSans-Regular.ttf", u"OpenSans-CondLight.ttf", u"CvGlyphsEx.cvfont"})
    F.insert(Art + N);
  if (WithSegoe) F.insert(Sys + u"segoeui.ttf");
  if (WithSegoeLight) F.insert(Sys + u"segoeuisl.ttf");
  kp::SystemFonts().clear();
  kp::BuildPresets();
}

inline void TearDownFontEnv() {
  kp::FreePresets();
  kp::SystemFonts().clear();
  kp::FontFolders().clear();
  kp::SetFontPathsPlatform(nullptr);
}

}  // namespace test
}  // namespace kp
