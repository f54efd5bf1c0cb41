// The native build has no primitive library and no shared DLL folders: the
// built-ins stay bound and the loader reports that nothing was found.
#ifndef _WIN32
#include <cstdio>

#include "dsp/DllLoader.h"
#include "dsp/DspLibrary.h"

namespace kp {

namespace {
const std::u16string kEmpty;
TModuleHandle OpenNothing() { return nullptr; }
void* LookupNothing(void*, const char*) { return nullptr; }
void CloseNothing(TModuleHandle) {}
const TLibraryAccess kAccess = {&OpenNothing, &LookupNothing, &CloseNothing};
}  // namespace

void DefaultDebugOutput(const char* Text) { std::fprintf(stderr, "%s\n", Text); }

void InitDllFolders() {}
void ResetDllFolders() {}
const std::u16string& HostExeFolder() { return kEmpty; }
const std::u16string& EngineFolder() { return kEmpty; }
const std::u16string& SharedDllFolder() { return kEmpty; }
TModuleHandle LoadNamedLibrary(const std::u16string&, bool) { return nullptr; }

bool LoadDspLibrary() { return LoadDspLibraryWith(kAccess); }
void UnloadDspLibrary() { UnloadDspLibraryWith(kAccess); }

}  // namespace kp
#endif
