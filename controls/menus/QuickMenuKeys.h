// Virtual key codes the menus act on (the system's values).
#pragma once
#include <cstdint>

namespace kp {

constexpr uint16_t vkBack = 0x08, vkReturn = 0x0D, vkMenu = 0x12, vkEscape = 0x1B, vkPrior = 0x21,
                   vkNext = 0x22, vkEnd = 0x23, vkHome = 0x24, vkLeft = 0x25, vkUp = 0x26, vkRight = 0x27,
                   vkDown = 0x28, vkNumpad0 = 0x60, vkNumpad9 = 0x69, vkF1 = 0x70, vkF3 = 0x72;

}  // namespace kp
