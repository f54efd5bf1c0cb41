// The floating-point control registers of the loading thread: the x87
// control word and the SSE control/status register.
#pragma once
#include <cstdint>

namespace kp {

// Clears pending x87 exceptions and loads the x87 control word; loads the
// SSE register unless Sse is -1.
void LoadFpControl(uint16_t X87, int64_t Sse);
uint16_t ReadX87ControlWord();
uint32_t ReadSseControlWord();

}  // namespace kp
