#include "base/WinApi.h"
#include "framework/SysColorPlatform.h"

namespace kp {
namespace sys {

uint32_t SysColor(int32_t Index) { return static_cast<uint32_t>(GetSysColor(Index)); }

}  // namespace sys
}  // namespace kp
