/*
 * Splits and joins font paths, converts their strings and keeps the process-wide folder list. The
 * splitting helpers all rest on FileNameStart, so they agree on where a name begins.
 * BuildFontFolders fills the list from the platform, and ResolveFontFileName searches it. Build it
 * after the font cache library has loaded, since the Windows platform may derive a folder from the
 * DLL's location.
 */
#include "text/FontPaths.h"

#include "text/FontPathsPlatform.h"

namespace kp {

namespace {
TFontPathsPlatform* gReplacement = nullptr;
std::vector<std::u16string> gFontFolders;
}  // namespace

size_t FileNameStart(const std::u16string& Path) {
  size_t i = Path.find_last_of(u"\\/:");
  return i == std::u16string::npos ? 0 : i + 1;
}

std::u16string ExtractFileName(const std::u16string& Path) {
  return Path.substr(FileNameStart(Path));
}

std::u16string ExtractFilePath(const std::u16string& Path) {
  return Path.substr(0, FileNameStart(Path));
}

std::u16string ExtractFileExt(const std::u16string& Path) {
  size_t start = FileNameStart(Path);
  size_t dot = Path.find_last_of(u'.');
  // A dot before the name belongs to a folder: in "C:\v1.2\arial" the dot is at 5 and the name
  // starts at 8, so there is no extension.
  if (dot == std::u16string::npos || dot < start) return u"";
  return Path.substr(dot);
}

bool HasFolder(const std::u16string& Path) { return FileNameStart(Path) != 0; }

std::u16string IncludeTrailingBackslash(const std::u16string& Folder) {
  if (!Folder.empty() && Folder.back() == u'\\') return Folder;
  return Folder + u"\\";
}

std::u16string LowerCaseAscii(std::u16string S) {
  for (char16_t& c : S)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return S;
}

bool SameTextAscii(const std::u16string& A, const std::u16string& B) {
  return A.size() == B.size() && LowerCaseAscii(A) == LowerCaseAscii(B);
}

std::u16string WidenLatin1(const std::string& S) {
  std::u16string R;
  R.reserve(S.size());
  // Reading as unsigned char keeps 0xE9 at U+00E9; a signed char would extend to 0xFFE9.
  for (unsigned char c : S) R.push_back(static_cast<char16_t>(c));
  return R;
}

std::string NarrowLatin1(const std::u16string& S) {
  std::string R;
  R.reserve(S.size());
  for (char16_t c : S) R.push_back(c < 256 ? static_cast<char>(c) : '?');
  return R;
}

std::vector<std::u16string>& FontFolders() { return gFontFolders; }

std::u16string FirstFontFolder() { return gFontFolders.empty() ? u"" : gFontFolders.front(); }

void BuildFontFolders() {
  std::vector<std::u16string> Folders;
  FontPathsPlatform().SystemFontFolders(Folders);
  gFontFolders.clear();
  // Empty names are skipped because IncludeTrailingBackslash would turn them into "\".
  for (const std::u16string& F : Folders)
    if (!F.empty()) gFontFolders.push_back(IncludeTrailingBackslash(F));
}

TFontPathsPlatform& FontPathsPlatform() { return gReplacement ? *gReplacement : SystemFontPathsPlatform(); }
void SetFontPathsPlatform(TFontPathsPlatform* Replacement) { gReplacement = Replacement; }

bool FontFileExists(const std::u16string& Path) { return FontPathsPlatform().FontFileExists(Path); }

std::u16string ResolveFontFileName(const std::u16string& F) {
  std::u16string R = F;
  if (ExtractFileExt(R).empty()) R += u".ttf";
  if (!HasFolder(R)) R = FirstFontFolder() + R;
  if (!FontFileExists(R) && !gFontFolders.empty()) {
    const std::u16string Bare = ExtractFileName(R);
    // Counts down without wrapping the unsigned index: two folders are tried as 1, then 0. If
    // neither has the file, R keeps the path in folder 0.
    for (size_t i = gFontFolders.size(); i-- > 0;) {
      R = gFontFolders[i] + Bare;
      if (FontFileExists(R)) break;
    }
  }
  return R;
}

}  // namespace kp
