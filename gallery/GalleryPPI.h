// The PPIs a sheet program draws at and the tag its file names carry, so that
// the two trees' sheets lie side by side in one folder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gallery {

// Natively the fixed set 96, 144 and 192. On Windows only the screen's PPI as
// the toolkit's metrics start-up reads it (the process says it draws at the
// screen's PPI first): run in prefixes at 96, 144 and 192 PPI, the program
// draws each sheet through the same path as the plugin finds its PPI. When
// KP_GALLERY_PPI is set and names another PPI, the program stops with an error.
std::vector<int32_t> SheetPPIs();

// "144" natively, "win_144" on Windows.
std::string SheetTag(int32_t PPI);

}  // namespace gallery
