/*
 * Runs the script straight after opening the menu; the pointer stays put.
 */
#include "gallery/GalleryMenuLoop.h"

namespace gallery {

void WhileOpen(const std::function<void()>& Open, const std::function<void()>& Script) {
  Open();
  Script();
}

void PointerAway() {}

}  // namespace gallery
