// Between the files of the timer unit: its end frees the shared timer.
#pragma once

namespace kp {

// Destroys the shared timer (SharedTimer() is nullptr afterwards).
void FreeSharedTimer();

}  // namespace kp
