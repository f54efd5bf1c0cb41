#include "dsp/DspLibrary.h"

#include "dsp/FpControl.h"
#include "dsp/IppPrims.h"

namespace kp {

TTextSink DebugOutputSink = &DefaultDebugOutput;
uint16_t StoredX87ControlWord = 0x033F;
int64_t StoredSseControlWord = 0x9F80;

namespace {
THandle DspLibrary = 0;
}  // namespace

THandle DspLibraryHandle() { return DspLibrary; }

bool LoadDspLibraryWith(const TLibraryAccess& Access) {
  if (DspLibrary) return true;
  DspLibrary = Access.Open();
  if (!DspLibrary) return false;
  const int missing = BindPrimitives(Access.Lookup, DspLibrary, DebugOutputSink);
  // Both are always bound: to the library's export or to our built-in.
  ippSetFlushToZero(1, nullptr);
  ippSetDenormAreZeros(1);
  LoadFpControl(StoredX87ControlWord, StoredSseControlWord);
  return missing == 0;
}

// The variables must not point into a library that is gone.
void UnloadDspLibraryWith(const TLibraryAccess& Access) {
  if (!DspLibrary) return;
  RestoreBuiltInPrimitives();
  Access.Close(DspLibrary);
  DspLibrary = 0;
}

}  // namespace kp
