#include "framework/SysColorPlatform.h"

namespace kp {
namespace sys {

namespace {

// The classic scheme's colours (TColor order: red in byte 0), by index.
constexpr uint32_t kClassic[] = {
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x808080, 0x000000, 0x000000, 0xFFFFFF, 0x404040, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xF0F0F0,
};

}  // namespace

uint32_t SysColor(int32_t Index) {
  if (Index < 0 || Index >= int32_t(sizeof kClassic / sizeof kClassic[0])) return 0;
  return kClassic[Index];
}

}  // namespace sys
}  // namespace kp
