/*
 * Draws at three fixed PPIs and tags files with the plain number.
 */
#include "gallery/GalleryPPI.h"

namespace gallery {

std::vector<int32_t> SheetPPIs() { return {96, 144, 192}; }

std::string SheetTag(int32_t PPI) { return std::to_string(PPI); }

}  // namespace gallery
