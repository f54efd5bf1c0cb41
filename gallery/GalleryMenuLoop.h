// Driving an open menu from a sheet program in both trees.
#pragma once
#include <functional>

namespace gallery {

// Opens a menu with Open and runs Script, which closes it, while it is open.
// Natively a menu's loop returns at once and leaves the menu open; on Windows
// it runs until the menu closes, so Script runs from a timer inside it.
void WhileOpen(const std::function<void()>& Open, const std::function<void()>& Script);

// On Windows the pointer to the screen's far corner, away from where the
// menus open, so that no row turns hot under it; nothing natively.
void PointerAway();

}  // namespace gallery
