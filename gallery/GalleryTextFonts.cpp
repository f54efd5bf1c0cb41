#include "gallery/GalleryTextFonts.h"

#include <cmath>
#include <cstdio>

#include "text/FontCacheLibrary.h"
#include "text/FontCacheLibraryPlatform.h"
#if defined(KP_FONTVAULT_LINKED)
#include "text/FontCacheLinked.h"
#endif
#include "text/FontPaths.h"

namespace gallery {

using namespace kp;

namespace {

// The system's library, but a missing one is reported on the error stream
// rather than in a message box that would wait for a click.
class TGalleryFontCacheLibrary : public TFontCacheLibraryPlatform {
 public:
  bool FontCacheLibraryLoaded() override { return SystemFontCacheLibraryPlatform().FontCacheLibraryLoaded(); }
  bool LoadFontCacheLibraryEntries() override {
    return SystemFontCacheLibraryPlatform().LoadFontCacheLibraryEntries();
  }
  void FreeFontCacheLibrary() override { SystemFontCacheLibraryPlatform().FreeFontCacheLibrary(); }
  std::u16string FontCacheLibraryFolder() override {
    return SystemFontCacheLibraryPlatform().FontCacheLibraryFolder();
  }
  void ShowSystemMessage(const char16_t*, const char16_t*) override {
    std::fprintf(stderr, "gallery: the font cache is not available\n");
  }
};

TGalleryFontCacheLibrary gFontCacheLibrary;

// The folder part of a path, with "/" or "\" as delimiter.
std::u16string FolderOf(const std::string& File) {
  const size_t Cut = File.find_last_of("/\\");
  return Cut == std::string::npos ? std::u16string() : WidenLatin1(File.substr(0, Cut));
}

}  // namespace

bool StartTextUnit(const std::string& OpenSansDir, const std::string& GlyphFontFile) {
  SetFontCacheLibraryPlatform(&gFontCacheLibrary);
#if defined(KP_FONTVAULT_LINKED)
  SetFontCacheEntries(LinkedFontCacheEntries());
#endif
  // On Windows the library is loaded by name from the program's folder.
  InitQuickFonts();
  // The shipped fonts stand in for the system fonts folder (natively there is
  // none; on Windows both trees then draw with the same files), and the glyph
  // font is found in the second folder like the artwork folder.
  FontFolders().clear();
  FontFolders().push_back(IncludeTrailingBackslash(WidenLatin1(OpenSansDir)));
  const std::u16string GlyphDir = FolderOf(GlyphFontFile);
  if (!GlyphDir.empty()) FontFolders().push_back(IncludeTrailingBackslash(GlyphDir));
  BuildPresets();
  return FontCache() != nullptr;
}

void StopTextUnit() {
  FreeQuickFonts();
  SetFontCacheEntries(nullptr);
  SetFontCacheLibraryPlatform(nullptr);
}

std::u16string U16(const std::string& Text) { return WidenLatin1(Text); }

TRectD DrawIn(TDIB& D, TQuickFont& Font, const std::u16string& Text, const TRect& R, uint32_t Flags,
              uint32_t Colour, int32_t Opacity) {
  TRectD F{double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)};
  const TRectD Given = F;
  DrawTextF(&D, &Font, Text, F, Flags, Colour, Opacity);
  return Given;
}

TRectD CalcIn(TDIB& D, TQuickFont& Font, const std::u16string& Text, const TRect& R, uint32_t Flags,
              uint32_t CalcMode) {
  TRectD F{double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)};
  DrawTextF(&D, &Font, Text, F, (Flags & ~static_cast<uint32_t>(QF_CalcMask)) | CalcMode, 0, 256);
  return F;
}

void OutlineD(TDIB& D, const TRectD& R, uint32_t Colour, int32_t Alpha) {
  const int L = int(std::floor(R.Left)) - 1, T = int(std::floor(R.Top)) - 1;
  const int Ri = int(std::ceil(R.Right)) + 1, B = int(std::ceil(R.Bottom)) + 1;
  if (Ri <= L || B <= T) return;
  D.FrameRect(Rect(L, T, Ri, B), Colour, Alpha, 1);
}

}  // namespace gallery
