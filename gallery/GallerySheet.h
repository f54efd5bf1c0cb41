// A picture sheet: an opaque surface with text labels, saved as PNG.
#pragma once
#include <memory>
#include <string>

#include "graphics/surface/DIBmp.h"

namespace gallery {

class TSheet {
 public:
  TSheet(int W, int H, uint32_t Background = 0xFF2B2E33);
  kp::TDIB& Dib() { return *Surface; }
  // Text in a small bitmap font; Colour is a pixel word.
  void Label(int X, int Y, const std::string& Text, uint32_t Colour = 0xFFC8CCD0);
  // Writes the sheet; false when the file cannot be written.
  bool Save(const std::string& Path);

 private:
  std::unique_ptr<kp::TDIB> Surface;
};

// Binds the built-in vector renderer to the surfaces made afterwards.
void BindRenderer();

}  // namespace gallery
