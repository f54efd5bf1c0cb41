// The native build has no primitive library: the built-ins stay bound and
// the loader reports that nothing was found.
#include <cstdio>

#include "dsp/DspLibraryPlatform.h"

namespace kp {

namespace {
class TNoDspLibrary : public TDspLibraryPlatform {
 public:
  THandle Open() override { return 0; }
  void* Lookup(THandle, const char*) override { return nullptr; }
  void Close(THandle) override {}
  void DebugOutput(const char* Text) override { std::fprintf(stderr, "%s\n", Text); }
};
}  // namespace

TDspLibraryPlatform& SystemDspLibraryPlatform() {
  static TNoDspLibrary P;
  return P;
}

}  // namespace kp
