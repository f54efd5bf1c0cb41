// The system's colour for a system colour index (the low byte of a TColor
// whose top byte is 0xFF): the window system's on Windows, the classic
// defaults elsewhere.
#pragma once
#include <cstdint>

namespace kp {
namespace sys {

uint32_t SysColor(int32_t Index);

}  // namespace sys
}  // namespace kp
