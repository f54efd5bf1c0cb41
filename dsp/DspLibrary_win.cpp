/*
 * Hands the shared load and unload steps a Windows access table: the named-library loader opens
 * the DLL, GetProcAddress finds its exports and FreeLibrary releases it.
 */
#include "dsp/DspLibrary.h"

#include "base/WinApi.h"

namespace kp {

namespace {
THandle Open() { return LoadNamedLibrary(u"dsp_vecprim2.dll", true); }
void* Lookup(THandle module, const char* name) {
  // A name the module does not export comes back as null.
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(module), name));
}
void Close(THandle module) { FreeLibrary(reinterpret_cast<HMODULE>(module)); }
const TLibraryAccess kAccess = {&Open, &Lookup, &Close};
}  // namespace

void DefaultDebugOutput(const char* Text) { OutputDebugStringA(Text); }

bool LoadDspLibrary() { return LoadDspLibraryWith(kAccess); }
void UnloadDspLibrary() { UnloadDspLibraryWith(kAccess); }

}  // namespace kp
