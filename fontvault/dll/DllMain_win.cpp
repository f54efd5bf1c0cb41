// The DLL's entry: when the library is unloaded while the process goes on
// (a host unloading the plugin), every font object and file is freed, so
// that loading it again does not add to the process's memory.
#include "fontvault/FontObjectCache.h"
#include "base/WinApi.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) qfv::FontCache::Instance().Shutdown();
  return TRUE;
}
