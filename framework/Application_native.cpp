// Natively there is no message loop to hook: idle time is never raised.
#include "framework/ApplicationPlatform.h"

namespace kp {

void InstallIdleHook() {}
void RemoveIdleHook() {}

}  // namespace kp
