#include "dsp/DspLibrary.h"

#include "framework/WinApi.h"

namespace kp {

namespace {
TModuleHandle Open() { return LoadNamedLibrary(u"dsp_vecprim2.dll", true); }
void* Lookup(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
void Close(TModuleHandle module) { FreeLibrary(static_cast<HMODULE>(module)); }
const TLibraryAccess kAccess = {&Open, &Lookup, &Close};
}  // namespace

void DefaultDebugOutput(const char* Text) { OutputDebugStringA(Text); }

bool LoadDspLibrary() { return LoadDspLibraryWith(kAccess); }
void UnloadDspLibrary() { UnloadDspLibraryWith(kAccess); }

}  // namespace kp
