// Drawing coverage masks into pixel rows: 32-bit premultiplied words or
// 24-bit pixels, at a colour and an opacity on the 256 scale.
#pragma once
#include <cstdint>

namespace qfv {

struct BlendTarget {
  uint8_t* Pixels = nullptr;  // row 0, column 0
  int Stride = 0;
  bool Bits24 = false;
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // drawable box, end exclusive
};

// Blends a Width x Height mask (rows `pitch` bytes apart, pitch >= width;
// the bytes between width and pitch must be zero) whose top-left pixel
// lands at (x, y). Coverage a = min(255, mask * opacity / 256); colour is
// B, G, R in bytes 0..2 (byte 3 ignored); 32-bit targets become opaque where
// a is 255.
void BlendMask(const BlendTarget& t, const uint8_t* mask, int width, int height, int pitch, int x, int y,
               uint32_t color, int opacity);

// Blends a rectangle of full coverage (underlines).
void BlendRect(const BlendTarget& t, int x0, int y0, int x1, int y1, uint32_t color, int opacity);

}  // namespace qfv
