#include "gallery/GalleryPPI.h"

#include <cstdio>
#include <cstdlib>

#include "base/WinApi.h"
#include "controls/base/QuickMetrics.h"

namespace gallery {

std::vector<int32_t> SheetPPIs() {
  // A program, unlike the plugin, may say that it draws at the screen's PPI.
  SetProcessDPIAware();
  const int32_t PPI = kp::MainMetrics().PPI;
  // A run that expects another PPI (a prefix whose setting did not take, a
  // desktop too small for it) would write sheets under the wrong name.
  if (const char* Expected = std::getenv("KP_GALLERY_PPI")) {
    if (std::atoi(Expected) != PPI) {
      std::fprintf(stderr, "gallery: the screen says %d PPI, the run expects %s\n", int(PPI), Expected);
      std::exit(2);
    }
  }
  return {PPI};
}

std::string SheetTag(int32_t PPI) { return "win_" + std::to_string(PPI); }

}  // namespace gallery
