// The native build has no primitive library: the built-ins stay bound and
// the loader reports that nothing was found.
#include <cstdio>

#include "dsp/DspLibrary.h"

namespace kp {

namespace {
THandle OpenNothing() { return 0; }
void* LookupNothing(THandle, const char*) { return nullptr; }
void CloseNothing(THandle) {}
const TLibraryAccess kAccess = {&OpenNothing, &LookupNothing, &CloseNothing};
}  // namespace

void DefaultDebugOutput(const char* Text) { std::fprintf(stderr, "%s\n", Text); }

bool LoadDspLibrary() { return LoadDspLibraryWith(kAccess); }
void UnloadDspLibrary() { UnloadDspLibraryWith(kAccess); }

}  // namespace kp
