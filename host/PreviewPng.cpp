/*
 * Has the plugin draw its editor into a buffer of 3-byte pixels, then encodes that picture as an
 * opaque PNG.
 */
#include "host/PreviewPng.h"

#include "framework/GraphicsStreams.h"
#include "graphics/surface/DIBmp.h"

namespace kp {

TPreviewImage TakePreview(const TPlugInstance& Plug, int32_t MaxWidth, int32_t MaxHeight) {
  TPreviewImage img;
  img.Bits.assign(size_t(MaxWidth) * MaxHeight * 3, 0);
  TEditorPreview rec{};
  rec.Bits = img.Bits.data();
  rec.MaxWidth = MaxWidth;
  rec.MaxHeight = MaxHeight;
  Plug.Request(prEditorPreview, 0, reinterpret_cast<intptr>(&rec));
  // The record starts zeroed, so a plugin that ignores the request ends up here as 0 x 0.
  if (rec.Width <= 0 || rec.Height <= 0 || rec.Width > MaxWidth || rec.Height > MaxHeight)
    throw TPlugError("the plugin gave no editor preview (" + std::to_string(rec.Width) + " x " +
                     std::to_string(rec.Height) + ")");
  img.Width = rec.Width;
  img.Height = rec.Height;
  // Rows are packed at the reported width, so the picture fills the front of the buffer and only
  // the unused tail is cut.
  img.Bits.resize(size_t(img.Width) * img.Height * 3);
  return img;
}

std::vector<uint8_t> EncodePreviewPng(const TPreviewImage& Image) {
  TDIB d(Image.Width, Image.Height, 32, true);
  for (int32_t y = 0; y < Image.Height; ++y) {
    // Rows are stored bottom up: at height 100, output row 0 comes from stored row 99.
    const uint8_t* row = Image.Bits.data() + size_t(Image.Height - 1 - y) * 3 * Image.Width;
    uint32_t* out = d.PixelWord(0, y);
    for (int32_t x = 0; x < Image.Width; ++x)
      out[x] = 0xFF000000u | uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
  }
  TMemoryStream m;
  d.SaveToPNG(m);
  return std::vector<uint8_t>(m.Memory(), m.Memory() + m.GetSize());
}

}  // namespace kp
