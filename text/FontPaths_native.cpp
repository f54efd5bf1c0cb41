// The native half of the font paths: a path is taken with "/" for "\", and
// there is no system font folder.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "text/FontPaths.h"
#include "text/FontPathsPlatform.h"

namespace kp {

namespace {

std::string SlashPath(const std::u16string& Path) {
  std::string P = NarrowLatin1(Path);
  for (char& c : P)
    if (c == '\\') c = '/';
  return P;
}

class TNativeFontPaths : public TFontPathsPlatform {
 public:
  bool FontFileExists(const std::u16string& Path) override {
    const std::string P = SlashPath(Path);
    struct stat st;
    return !P.empty() && stat(P.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  void SystemFontFolders(std::vector<std::u16string>& Folders) override { Folders.clear(); }
};

}  // namespace

TFontPathsPlatform& SystemFontPathsPlatform() {
  static TNativeFontPaths Platform;
  return Platform;
}

// The font cache opens files through the C library: "/" it is.
std::string ToAnsiFileName(const std::u16string& Path) { return SlashPath(Path); }

}  // namespace kp
