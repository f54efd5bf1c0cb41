// The cache of GDI palettes shared by indexed surfaces with equal colour
// tables.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/surface/DIBmp.h"

namespace kp {

class TPaletteItem {
 public:
  THandle Palette = 0;
  int32_t RefCount = 0;
  int32_t Count = 0;
  uint32_t Checksum = 0;
  TRGBQuad Colors[256] = {};
};

class TPaletteManager {
 public:
  ~TPaletteManager();
  // A palette for Count entries (1..256): an equal cached one gains a
  // reference, else a new one is made. Null when Count is out of range.
  TPaletteItem* Acquire(const TRGBQuad* Entries, int32_t Count);
  // Drops one reference; the item and its GDI palette go at zero.
  void Release(TPaletteItem* Item);
  int32_t ItemCount() const { return static_cast<int32_t>(Items.size()); }

 private:
  std::vector<TPaletteItem*> Items;
};

TPaletteManager& PaletteManager();

}  // namespace kp
