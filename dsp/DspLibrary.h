// The primitive library "dsp_vecprim2.dll": loading it, binding its exports
// over our built-ins, and the floating-point state set afterwards.
#pragma once
#include <cstdint>

#include "base/DllLoader.h"
#include "dsp/PrimBinding.h"

namespace kp {

// Loads (through DspLibraryPlatform) and binds once: true when every name was resolved, and true at once
// on later calls (touching neither the library nor the control registers).
// False when the library is not found; the built-ins then stay bound.
bool LoadDspLibrary();
// Binds the built-ins again and frees the library.
void UnloadDspLibrary();
THandle DspLibraryHandle();

// Where the loader's diagnostic lines go; by default the debugger output
// (on Windows) or the standard error stream.
extern TTextSink DebugOutputSink;
void DefaultDebugOutput(const char* Text);

// The control values loaded after a successful load: the x87 control word
// (all exceptions masked, 64-bit precision, round to nearest) and the SSE
// control/status value (all exceptions masked, flush to zero, round to
// nearest); -1 in the SSE value leaves that register unchanged.
extern uint16_t StoredX87ControlWord;
extern int64_t StoredSseControlWord;

}  // namespace kp
