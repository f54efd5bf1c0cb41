// What the primitive library's loader asks of the system: opening
// "dsp_vecprim2.dll", looking up its exports, freeing it, and the debugger
// output its diagnostic lines go to by default. DspLibrary_win.cpp is the
// system's; natively (DspLibrary_native.cpp) no library is ever found and
// the lines go to the standard error stream. Tests replace it with a
// library of their own.
#pragma once
#include "base/KP_Types.h"

namespace kp {

class TDspLibraryPlatform {
 public:
  virtual ~TDspLibraryPlatform() = default;
  // The loaded library; 0 when it cannot be found.
  virtual THandle Open() = 0;
  // The address of an export; nullptr when the library has none of that name.
  virtual void* Lookup(THandle Module, const char* Name) = 0;
  virtual void Close(THandle Module) = 0;
  virtual void DebugOutput(const char* Text) = 0;
};

// The platform in use: the system's own unless a test replaced it.
TDspLibraryPlatform& DspLibraryPlatform();
// Replaces it (tests); nullptr restores the system's.
void SetDspLibraryPlatform(TDspLibraryPlatform* Replacement);
// The system's own implementation.
TDspLibraryPlatform& SystemDspLibraryPlatform();

}  // namespace kp
