/*
 * Makes, labels and saves the gallery's picture sheets. A TSheet owns one 32-bit surface, filled
 * with an opaque colour when it is made. Painters draw into it through Dib(), Label adds captions,
 * and Save turns the result into a PNG. BindRenderer has to run before the first sheet that needs
 * vector drawing.
 */
#include "gallery/GallerySheet.h"

#include <vector>

#include "graphics/vector/VectorRenderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_easy_font.h>

namespace gallery {

using namespace kp;

TSheet::TSheet(int W, int H, uint32_t Background) : Surface(new TDIB(W, H, 32, true)) {
  Surface->FillRect(Surface->BoundsRect(), Background, 256);
}

void TSheet::Label(int X, int Y, const std::string& Text, uint32_t Colour) {
  std::vector<char> text(Text.begin(), Text.end());
  // stb_easy_font_print takes a writable text that ends in zero.
  text.push_back(0);
  struct Vertex {
    float X, Y, Z;
    unsigned char C[4];
  };
  // Four vertices make a quad, so 70 a character leave room for 17 quads.
  std::vector<Vertex> buf(Text.size() * 70 + 64);
  const int quads = stb_easy_font_print(float(X), float(Y), text.data(), nullptr, buf.data(),
                                        int(buf.size() * sizeof(Vertex)));
  for (int q = 0; q < quads; ++q) {
    const Vertex* v = &buf[q * 4];
    // Vertices 0 and 2 are opposite corners, enough for a rectangle.
    Surface->FillRect(Rect(int(v[0].X), int(v[0].Y), int(v[2].X), int(v[2].Y)), Colour, 256);
  }
}

bool TSheet::Save(const std::string& Path) {
  const int w = Surface->Width(), h = Surface->Height();
  std::vector<unsigned char> rgb(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = *Surface->PixelWord(x, y);  // opaque: the background is opaque
      unsigned char* o = &rgb[(size_t(y) * w + x) * 3];
      // PNG rows want red first, and the pixel word holds it in bits 16 to 23.
      o[0] = (p >> 16) & 0xFF;
      o[1] = (p >> 8) & 0xFF;
      o[2] = p & 0xFF;
    }
  return stbi_write_png(Path.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
}

void BindRenderer() {
  TVectorRendererOps o;
  o.AggCreateInstance = []() -> IVectorRenderer* { return AggCreateInstance(); };
  o.Release = [](IVectorRenderer* R) { R->Release(); };
  o.Attach = [](IVectorRenderer* R, void* B, int32_t W, int32_t H, int32_t S) { R->Attach(B, W, H, S); };
  o.ResetTransform = [](IVectorRenderer* R) { R->ResetTransform(); };
  o.Translate = [](IVectorRenderer* R, double X, double Y) { R->Translate(X, Y); };
  o.SetClipBox = [](IVectorRenderer* R, double a, double b, double c, double d) { R->SetClipBox(a, b, c, d); };
  BindVectorRenderer(o);
}

}  // namespace gallery
