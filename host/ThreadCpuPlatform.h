// CPU time the calling thread has used, for the editor run's report of what
// the user-interface thread costs while audio plays.
#pragma once

namespace kp {
namespace sys {

// Seconds of CPU (user and kernel) used by the calling thread so far.
double ThreadCpuSeconds();

}  // namespace sys
}  // namespace kp
