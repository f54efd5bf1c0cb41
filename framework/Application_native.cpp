// Natively there is no message loop to hook and no queue: nothing waits.
#include "framework/ApplicationPlatform.h"

namespace kp {
namespace sys {

void SetSystemIdleHook(bool) {}
bool ThreadQueueEmpty() { return true; }

}  // namespace sys
}  // namespace kp
