#include "dsp/DspLibrary.h"

#include "dsp/DspLibraryPlatform.h"
#include "dsp/FpControl.h"
#include "dsp/IppPrims.h"

namespace kp {

TTextSink DebugOutputSink = &DefaultDebugOutput;
uint16_t StoredX87ControlWord = 0x033F;
int64_t StoredSseControlWord = 0x9F80;

namespace {
THandle DspLibrary = 0;
TDspLibraryPlatform* gReplacement = nullptr;

// The binding takes a plain function: the lookup of the platform in use.
void* LookupExport(THandle Module, const char* Name) { return DspLibraryPlatform().Lookup(Module, Name); }
}  // namespace

TDspLibraryPlatform& DspLibraryPlatform() { return gReplacement ? *gReplacement : SystemDspLibraryPlatform(); }
void SetDspLibraryPlatform(TDspLibraryPlatform* Replacement) { gReplacement = Replacement; }

void DefaultDebugOutput(const char* Text) { SystemDspLibraryPlatform().DebugOutput(Text); }

THandle DspLibraryHandle() { return DspLibrary; }

bool LoadDspLibrary() {
  if (DspLibrary) return true;
  DspLibrary = DspLibraryPlatform().Open();
  if (!DspLibrary) return false;
  const int missing = BindPrimitives(&LookupExport, DspLibrary, DebugOutputSink);
  // Both are always bound: to the library's export or to our built-in.
  ippSetFlushToZero(1, nullptr);
  ippSetDenormAreZeros(1);
  LoadFpControl(StoredX87ControlWord, StoredSseControlWord);
  return missing == 0;
}

// The variables must not point into a library that is gone.
void UnloadDspLibrary() {
  if (!DspLibrary) return;
  RestoreBuiltInPrimitives();
  DspLibraryPlatform().Close(DspLibrary);
  DspLibrary = 0;
}

}  // namespace kp
