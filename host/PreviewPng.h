// The editor's pixels as the plugin hands them over (request 35) and as
// kphost saves them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/PlugInstance.h"

namespace kp {

struct TPreviewImage {
  int32_t Width = 0, Height = 0;
  std::vector<uint8_t> Bits;  // 24 bits, blue first, bottom row first, rows of 3 * Width bytes
};

// Asks the plugin for a preview into a buffer of MaxWidth x MaxHeight.
// Throws TPlugError when the plugin writes none.
TPreviewImage TakePreview(const TPlugInstance& Plug, int32_t MaxWidth, int32_t MaxHeight);
// The preview as a PNG file's bytes (top row first, RGB).
std::vector<uint8_t> EncodePreviewPng(const TPreviewImage& Image);

}  // namespace kp
