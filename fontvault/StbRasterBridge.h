// Our window on stb_truetype's exact-area scanline rasteriser.
#pragma once
#include <cstdint>

namespace qfv {

struct RasterVertex {
  uint8_t Op;  // 1 move, 2 line, 3 quadratic
  int16_t X, Y, CX, CY;  // y up
};

// Fills a one-channel coverage image: the point (x, y) maps to the pixel
// position (x * scale - offX, -y * scale - offY). Pixels are written, not
// accumulated.
void RasterizeOutline(const RasterVertex* verts, int count, float scale, int width, int height, int stride,
                      int offX, int offY, uint8_t* pixels);

}  // namespace qfv
