// The primitive library through the suite's DLL locator and the Win32 loader.
#include "base/DllLoader.h"
#include "base/WinApi.h"
#include "dsp/DspLibraryPlatform.h"

namespace kp {

namespace {
class TWinDspLibrary : public TDspLibraryPlatform {
 public:
  THandle Open() override { return LoadNamedLibrary(u"dsp_vecprim2.dll", true); }
  void* Lookup(THandle Module, const char* Name) override {
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(Module), Name));
  }
  void Close(THandle Module) override { FreeLibrary(reinterpret_cast<HMODULE>(Module)); }
  void DebugOutput(const char* Text) override { OutputDebugStringA(Text); }
};
}  // namespace

TDspLibraryPlatform& SystemDspLibraryPlatform() {
  static TWinDspLibrary P;
  return P;
}

}  // namespace kp
