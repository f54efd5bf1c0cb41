// Build-time generator: writes the glyph font "CvGlyphsEx.cvfont".
// Usage: cvfontgen <output file>
#include <cstdio>
#include <exception>

#include "fontvault/CvFontFormat.h"
#include "tools/CvGlyphDesigns.h"

// Exits with 2 for a wrong argument count, 1 when building or writing fails, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cvfontgen <output.cvfont>\n");
    return 2;
  }
  try {
    // The whole font is built in memory before the output is opened, so an exception here leaves
    // an existing file untouched.
    std::vector<uint8_t> bytes = cvfont::Write(cvglyphs::BuildGlyphFont());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
      std::fprintf(stderr, "cvfontgen: cannot write %s\n", argv[1]);
      return 1;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that it runs even after a short write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
      std::fprintf(stderr, "cvfontgen: write failed for %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cvfontgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
