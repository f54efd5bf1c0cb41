// The fake plugin's DLL entry. Built a second time with KP_FAKE_WRONG_EXPORT
// to give a library that lacks the export a host looks for.
#include "tests/host/FakePlug.h"

using kp::TKestroPlugHeader;
using kp::TKestroPlugHost;

#ifdef KP_FAKE_WRONG_EXPORT
extern "C" __declspec(dllexport) TKestroPlugHeader* KP_STDCALL CreatePlugInstanceEx(TKestroPlugHost* Host,
                                                                                   int32_t Tag) {
  return kp::fakeplug::Create(Host, Tag);
}
#else
extern "C" __declspec(dllexport) TKestroPlugHeader* KP_STDCALL CreatePlugInstance(TKestroPlugHost* Host,
                                                                                 int32_t Tag) {
  return kp::fakeplug::Create(Host, Tag);
}
#endif
